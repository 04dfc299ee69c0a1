"""A figure's budget: how its value is judged, and how numbers read in the table."""

import operator
import re
from dataclasses import dataclass
from typing import Optional

OK, MISS, REPORT = "ok", "MISS", "report"

_COMPARISONS = {">=": operator.ge, "<=": operator.le, ">": operator.gt, "<": operator.lt,
                "=": operator.eq}
_BUDGET = re.compile(r"(>=|<=|>|<|=)\s*(\d+(?:\.\d+)?)(\s*x\s*recorded)?")


def format_number(number):
    """Whole numbers for large figures; small ones to two decimals, or two digits when tiny."""
    size = abs(number)
    if size >= 1000:
        return f"{number:,.0f}"
    if size >= 100:
        return f"{number:.0f}"
    if size >= 0.01 or number == 0:
        return f"{number:.{1 if size >= 10 else 2}f}".rstrip("0").rstrip(".")
    return f"{number:.2g}"


@dataclass(frozen=True)
class Recorded:
    """A figure measured once and kept, to compare later measurements with."""
    value: float
    commit: str
    date: str


@dataclass(frozen=True)
class Budget:
    comparison: Optional[str]  # None: the figure is only reported
    limit: float = 0.0
    of_recorded: bool = False  # the limit is a multiple of the recorded figure

    @staticmethod
    def parse(text):
        """Raises ValueError when the text is neither "report" nor a comparison."""
        if text == "report":
            return Budget(None)
        match = _BUDGET.fullmatch(text.strip())
        if match is None:
            raise ValueError(f'budget "{text}" is not "report", a comparison such as ">= 10000" '
                             'or a multiple of the recorded figure such as "<= 1.10 x recorded"')
        return Budget(match.group(1), float(match.group(2)), match.group(3) is not None)

    def verdict(self, value, recorded=None):
        limit = self._limit(recorded)
        if limit is None:
            return REPORT
        return OK if _COMPARISONS[self.comparison](value, limit) else MISS

    def describe(self, unit, recorded=None):
        if self.comparison is None:
            return "report"
        if not self.of_recorded:
            return f"{self.comparison} {format_number(self.limit)} {unit}"
        if recorded is None:
            return "none recorded yet (--record)"
        return (f"{self.comparison} {self.limit:.2f} x {format_number(recorded.value)} "
                f"(recorded {recorded.date}, {recorded.commit})")

    def _limit(self, recorded):
        if self.comparison is None:
            return None
        if not self.of_recorded:
            return self.limit
        return None if recorded is None else self.limit * recorded.value
