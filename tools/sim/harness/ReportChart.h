#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "harness/ReportRow.h"

// The difficulty curve as an SVG picture: the win rate of each level as a bar, joined by a line,
// with level numbers every 10, lines at the easy and hard win rates and a separator after every
// block of 20 levels. `title` stands above it.
void writeDifficultySvg(std::ostream& out, const std::vector<ReportRow>& rows,
                        const std::string& title);
