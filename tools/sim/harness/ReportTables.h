#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "harness/ReportRow.h"

// How the report's runs were made, for the Markdown header.
struct ReportHeader {
    std::string levelsFile;
    std::string bot;
    int runs = 0;
    unsigned seed = 0;
    // Worker processes the runs went to.
    int jobs = 1;
    double seconds = 0.0;
    // The picture the Markdown shows, relative to it.
    std::string chartFile;
};

// One line per level under a header line: level, mode, limit, goals, runs, wins, win_rate,
// mean_left_on_win, win_score_p10, win_score_p50, win_score_p90, stars_0 ... stars_3, stuck.
// Rates and shares are fractions; what is taken of the won runs is empty for a level never won.
void writeReportCsv(std::ostream& out, const std::vector<ReportRow>& rows);
// The header, the picture and the table of the rows, in percent.
void writeReportMarkdown(std::ostream& out, const ReportHeader& header,
                         const std::vector<ReportRow>& rows);
