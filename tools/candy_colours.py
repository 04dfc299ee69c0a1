"""The candy colours as the game defines them (Classes/core/CandyColours.def), for the tools
that draw, animate or place candies. Import after putting this folder on sys.path."""

import os
import re

DEFINITIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Classes", "core",
                           "CandyColours.def")
FIELD = re.compile(r'"([^"]*)"|(\d+)')


def _rows():
    rows = []
    with open(DEFINITIONS) as f:
        for line in f:
            if not line.startswith("QZ_COLOUR("):
                continue
            fields = [text or int(number) for text, number in FIELD.findall(line)]
            name, numbers, line_name, general_name = fields[0], fields[1:10], fields[10], fields[11]
            rows.append({"name": name, "tint": tuple(numbers[0:3]), "body": tuple(numbers[3:6]),
                         "glow": tuple(numbers[6:9]), "line": line_name, "general": general_name})
    return rows


# By colour; 0 is the colourless white.
ROWS = _rows()
# The colours a candy can have, 1 upwards.
COLOURS = range(1, len(ROWS))
