/*
 * Draws the win rates of the report rows as an SVG picture, written directly to the stream in one
 * go. The plot width and slot width are worked out first, and two lambdas then map a share to a
 * height and a row index to a horizontal position. SVG paints in document order, so the order of
 * the blocks matters: background and grid, then bars, then the curve, the threshold lines and the
 * axes on top. Rows are placed by their index in the vector, while the labels show their level
 * numbers.
 */
#include "harness/ReportChart.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr double kLeft = 64.0;
constexpr double kRight = 48.0;
constexpr double kTop = 44.0;
constexpr double kBottom = 48.0;
constexpr double kPlotHeight = 260.0;
constexpr double kMinPlotWidth = 600.0;
// The least width of one level. Up to 100 levels fit in the minimum plot width (100 * 6 = 600) and
// share it evenly; 200 levels widen the plot to 1200.
constexpr double kSlotWidth = 6.0;
// Few levels are numbered one by one.
constexpr size_t kAllLabelsUpTo = 20;
constexpr int kLabelEvery = 10;
constexpr int kBlock = 20;

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string whole(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

// Makes text fit for XML. It goes through the input once and appends to a new string, so the
// ampersand of an inserted entity is not escaped again.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The limits match the report's tables: exactly 0.15 is no longer hard and gets the middle colour,
// exactly 0.90 is already easy.
const char* barColour(double winRate) {
    if (winRate < kHardWinRate) {
        return "#d9534f";
    }
    return winRate >= kEasyWinRate ? "#5cb85c" : "#4a7bd0";
}

}  // namespace

void writeDifficultySvg(std::ostream& out, const std::vector<ReportRow>& rows,
                        const std::string& title) {
    // At least one slot, because the count divides the plot width below. Without rows the result
    // is an empty chart with its grid and axes.
    const size_t count = std::max<size_t>(rows.size(), 1);
    const double plotWidth = std::max(kMinPlotWidth, static_cast<double>(count) * kSlotWidth);
    const double slot = plotWidth / static_cast<double>(count);
    const double width = kLeft + plotWidth + kRight;
    const double height = kTop + kPlotHeight + kBottom;
    const double bottom = kTop + kPlotHeight;
    // SVG's y grows downwards, so a higher share gives a smaller y. With bottom at 44 + 260 = 304,
    // a share of 0 lies at 304, 0.5 at 174 and 1 at 44.
    auto yOf = [&](double share) { return bottom - share * kPlotHeight; };
    auto xOf = [&](size_t index) { return kLeft + slot * static_cast<double>(index); };

    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << number(width) << "\" height=\""
        << number(height) << "\" viewBox=\"0 0 " << number(width) << ' ' << number(height)
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    out << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    out << "<text x=\"" << number(width / 2) << "\" y=\"24\" text-anchor=\"middle\" "
        << "font-size=\"15\">" << escaped(title) << "</text>\n";
    for (int percent = 0; percent <= 100; percent += 25) {
        const std::string y = number(yOf(percent / 100.0));
        out << "<line x1=\"" << number(kLeft) << "\" y1=\"" << y << "\" x2=\""
            << number(kLeft + plotWidth) << "\" y2=\"" << y << "\" stroke=\"#e4e4e4\"/>\n";
        out << "<text x=\"" << number(kLeft - 6) << "\" y=\"" << y
            << "\" text-anchor=\"end\" dominant-baseline=\"middle\">" << percent << " %</text>\n";
    }
    // Starts at the second block and stops before the row count, so no separator falls on either
    // edge of the plot: 40 rows give one line, left of the 21st bar, and 60 rows give two.
    for (size_t block = kBlock; block < rows.size(); block += kBlock) {
        const std::string x = number(xOf(block));
        out << "<line x1=\"" << x << "\" y1=\"" << number(kTop) << "\" x2=\"" << x << "\" y2=\""
            << number(bottom) << "\" stroke=\"#666666\" stroke-dasharray=\"4 3\"/>\n";
    }
    std::string line;
    for (size_t i = 0; i < rows.size(); ++i) {
        const ReportRow& row = rows[i];
        const double top = yOf(row.winRate);
        // The bar fills the middle 70 % of its slot, with 15 % free on each side: in a slot of 6
        // it is 4.2 wide and starts 0.9 in. The title element is what viewers show as a tooltip.
        out << "<rect x=\"" << number(xOf(i) + slot * 0.15) << "\" y=\"" << number(top)
            << "\" width=\"" << number(slot * 0.7) << "\" height=\"" << number(bottom - top)
            << "\" fill=\"" << barColour(row.winRate) << "\"><title>level " << row.level << ": "
            << number(row.winRate * 100.0) << " %</title></rect>\n";
        // Gathers the curve's points while the bars are written. They are drawn after the loop, as
        // later bars would otherwise cover parts of the line.
        line += (i > 0 ? " " : "") + number(xOf(i) + slot / 2) + "," + number(top);
    }
    if (!line.empty()) {
        out << "<polyline points=\"" << line
            << "\" fill=\"none\" stroke=\"#333333\" stroke-width=\"1.2\"/>\n";
    }
    const std::pair<double, const char*> marks[] = {{kHardWinRate, "#b71c1c"},
                                                    {kEasyWinRate, "#1b5e20"}};
    for (const auto& [share, colour] : marks) {
        const std::string y = number(yOf(share));
        out << "<line x1=\"" << number(kLeft) << "\" y1=\"" << y << "\" x2=\""
            << number(kLeft + plotWidth) << "\" y2=\"" << y << "\" stroke=\"" << colour
            << "\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"/>\n";
        out << "<text x=\"" << number(kLeft + plotWidth + 6) << "\" y=\"" << y
            << "\" dominant-baseline=\"middle\" fill=\"" << colour << "\">" << whole(share * 100.0)
            << " %</text>\n";
    }
    out << "<line x1=\"" << number(kLeft) << "\" y1=\"" << number(kTop) << "\" x2=\""
        << number(kLeft) << "\" y2=\"" << number(bottom) << "\" stroke=\"black\"/>\n";
    out << "<line x1=\"" << number(kLeft) << "\" y1=\"" << number(bottom) << "\" x2=\""
        << number(kLeft + plotWidth) << "\" y2=\"" << number(bottom) << "\" stroke=\"black\"/>\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        const int level = rows[i].level;
        // Goes by level number, not index: 25 rows numbered from 1 get the labels 1, 10 and 20.
        if (rows.size() > kAllLabelsUpTo && level != 1 && level % kLabelEvery != 0) {
            continue;
        }
        // The centre of the slot, the same x as the curve's point for this level.
        const double x = xOf(i) + slot / 2;
        out << "<line x1=\"" << number(x) << "\" y1=\"" << number(bottom) << "\" x2=\"" << number(x)
            << "\" y2=\"" << number(bottom + 5) << "\" stroke=\"black\"/>\n";
        out << "<text x=\"" << number(x) << "\" y=\"" << number(bottom + 18)
            << "\" text-anchor=\"middle\">" << level << "</text>\n";
    }
    out << "<text x=\"" << number(kLeft + plotWidth / 2) << "\" y=\"" << number(height - 8)
        << "\" text-anchor=\"middle\">level</text>\n";
    // The rotation turns the text about the translated point, so it reads upwards, centred on the
    // height of the plot.
    out << "<text transform=\"translate(16 " << number(kTop + kPlotHeight / 2)
        << ") rotate(-90)\" text-anchor=\"middle\">win rate</text>\n";
    out << "</svg>\n";
}
