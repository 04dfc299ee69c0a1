/*
 * Writes the finished report rows as CSV for programs and as Markdown for people. The CSV keeps
 * fractions and leaves fields empty where a level has no wins; the Markdown shows percentages and
 * dashes there. The Markdown writer goes over the rows twice, first to collect the level lists for
 * its summary and then for the table. In both formats the header text and the row loop must list
 * the same columns in the same order.
 */
#include "harness/ReportTables.h"

#include <cstdio>

namespace {

// Quotes a field just when it holds a comma, a quote or a newline, and doubles inner quotes. The
// goals "30 x red, 10 x ice" need it, since their comma would otherwise start a new column.
std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c == '"' ? "\"\"" : std::string(1, c);
    }
    return quoted + "\"";
}

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string percent(double share) {
    return fixed(share * 100.0, 1) + " %";
}

std::string levelList(const std::vector<int>& levels) {
    std::string text;
    for (size_t i = 0; i < levels.size(); ++i) {
        text += (i > 0 ? ", " : "") + std::to_string(levels[i]);
    }
    return text;
}

// "3 levels (4, 17, 40)", or "none".
std::string countedLevels(const std::vector<int>& levels) {
    if (levels.empty()) {
        return "none";
    }
    return std::to_string(levels.size()) + (levels.size() == 1 ? " level (" : " levels (") +
           levelList(levels) + ")";
}

}  // namespace

void writeReportCsv(std::ostream& out, const std::vector<ReportRow>& rows) {
    out << "level,mode,limit,goals,runs,wins,win_rate,mean_left_on_win,win_score_p10,"
           "win_score_p50,win_score_p90,stars_0,stars_1,stars_2,stars_3,stuck\n";
    for (const ReportRow& row : rows) {
        out << row.level << ',' << (row.moveLimited ? "moves" : "seconds") << ',' << row.limit
            << ',' << csvField(row.goals) << ',' << row.runs << ',' << row.wins << ','
            << fixed(row.winRate, 4);
        if (row.wins > 0) {
            out << ',' << fixed(row.meanLeftOnWin, 2) << ',' << row.scoreP10 << ',' << row.scoreP50
                << ',' << row.scoreP90;
        } else {
            // Stands for the four columns taken from won runs. Each comma opens an empty field,
            // and the star loop brings its own comma, so later columns stay in place.
            out << ",,,,";
        }
        for (double share : row.starShares) {
            out << ',' << fixed(share, 4);
        }
        out << ',' << row.stuck << '\n';
    }
}

void writeReportMarkdown(std::ostream& out, const ReportHeader& header,
                         const std::vector<ReportRow>& rows) {
    std::vector<int> easy;
    std::vector<int> hard;
    std::vector<int> stuck;
    int stuckRuns = 0;
    for (const ReportRow& row : rows) {
        if (row.winRate >= kEasyWinRate) {
            easy.push_back(row.level);
        }
        if (row.winRate < kHardWinRate) {
            hard.push_back(row.level);
        }
        // Counts levels and runs apart: 2 stuck runs in level 4 and 1 in level 17 read as "3, in 2
        // levels (4, 17)".
        if (row.stuck > 0) {
            stuck.push_back(row.level);
            stuckRuns += row.stuck;
        }
    }
    const size_t levels = rows.size();
    out << "# Quenzel difficulty report\n\n";
    out << "- Level file: `" << header.levelsFile << "`, " << levels << " levels\n";
    out << "- Bot: " << header.bot << ", " << header.runs << " runs per level, run i from seed "
        << header.seed << " + i\n";
    out << "- Time taken: " << fixed(header.seconds, 1) << " s for "
        << levels * static_cast<size_t>(header.runs) << " runs on " << header.jobs
        << (header.jobs == 1 ? " process\n" : " processes\n");
    // Easy levels are given as a number alone, while the hard ones below are also listed by level.
    out << "- Won in at least " << fixed(kEasyWinRate * 100.0, 0) << " % of runs: " << easy.size()
        << " of " << levels << " levels\n";
    out << "- Won in fewer than " << fixed(kHardWinRate * 100.0, 0)
        << " % of runs: " << countedLevels(hard) << "\n";
    out << "- Runs stopped before the level ended (counted as played to that point): "
        << (stuckRuns == 0 ? "none" : std::to_string(stuckRuns) + ", in " + countedLevels(stuck))
        << "\n\n";
    out << "![Win rate by level](" << header.chartFile << ")\n\n";
    out << "Mean left on a win: the moves or seconds left when the last goal was met. Win score "
           "percentiles: of the final scores of the won runs, bonus time included. Star shares "
           "are of all runs; a lost run has no stars.\n\n";
    out << "| level | mode | goals | win rate | mean left on a win | win score p10 | win score "
           "p50 | win score p90 | 0 stars | 1 star | 2 stars | 3 stars | stuck |\n";
    // The alignment row needs as many cells as the header above and the rows below, 13 in all;
    // Markdown tables break when it differs from the header. A colon at the right end aligns
    // numbers to the right.
    out << "|---:|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const ReportRow& row : rows) {
        // mode() already holds the limit, as in "moves 20", so the table has no limit column as
        // the CSV does.
        out << "| " << row.level << " | " << row.mode() << " | " << row.goals << " | "
            << percent(row.winRate) << " |";
        if (row.wins > 0) {
            out << ' ' << fixed(row.meanLeftOnWin, 1) << " | " << row.scoreP10 << " | "
                << row.scoreP50 << " | " << row.scoreP90 << " |";
        } else {
            // Four dashes, one for the mean and three for the percentiles, so that the star shares
            // stay under their headings.
            out << " – | – | – | – |";
        }
        for (double share : row.starShares) {
            out << ' ' << percent(share) << " |";
        }
        out << ' ' << row.stuck << " |\n";
    }
}
