/*
 * Redraws a counter in place by starting with a carriage return and no newline, which the
 * destructor adds if anything was drawn.
 */
#include "harness/ProgressLine.h"

#include <utility>

ProgressLine::ProgressLine(std::ostream& err, int total, std::string what)
    : _err(err), _total(total), _what(std::move(what)) {}

ProgressLine::~ProgressLine() {
    if (_shown) {
        _err << '\n';
    }
}

void ProgressLine::show(int done) {
    const auto now = std::chrono::steady_clock::now();
    // The first call and the last step skip the time limit, so even a short job shows its final
    // count.
    if (done < _total && _shown && now - _last < std::chrono::milliseconds(100)) {
        return;
    }
    _last = now;
    _shown = true;
    _err << "\rquenzel-sim: played " << done << " of " << _total << " " << _what << std::flush;
}
