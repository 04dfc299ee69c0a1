/*
 * Prints findings as they come, each under the level set last, and keeps counts for the closing
 * summary.
 */
#include "harness/LintReport.h"

namespace {
std::string counted(int n, const char* noun) {
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}
}  // namespace

LintReport::LintReport(std::ostream& out, int shownLimit) : _out(out), _shownLimit(shownLimit) {}

void LintReport::error(const std::string& key, const std::string& what) {
    // Counted before write can drop the line, so errors() stays exact past the limit.
    ++_errors;
    write(key, what);
}

void LintReport::warning(const std::string& key, const std::string& what) {
    ++_warnings;
    write(key, "warning: " + what);
}

void LintReport::write(const std::string& key, const std::string& what) {
    // Findings past the limit are counted too, as finish needs them: with a limit of 500 the 501st
    // sees 500 and is dropped, and 503 findings give "3 more problems".
    if (_shown++ >= _shownLimit) {
        return;
    }
    if (_level > 0) {
        _out << "level " << _level << ": ";
    } else {
        _out << "file: ";
    }
    _out << key << ": " << what << "\n";
}

void LintReport::finish(int levelCount) {
    if (_shown > _shownLimit) {
        _out << "... " << counted(_shown - _shownLimit, "more problem")
             << " not shown; fix the ones above first\n";
    }
    _out << counted(_errors, "error") << ", " << counted(_warnings, "warning") << " in "
         << counted(levelCount, "level") << "\n";
}
