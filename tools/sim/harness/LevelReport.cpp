#include "harness/LevelReport.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "harness/LevelSource.h"
#include "harness/PlaySummary.h"
#include "harness/ReportChart.h"
#include "harness/ReportPlay.h"
#include "harness/ReportTables.h"
#include "harness/SimArguments.h"
#include "level/Level.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// The three files, opened before the runs so that a wrong --out is told at once.
struct ReportFiles {
    std::string csvPath;
    std::string markdownPath;
    std::string chartPath;
    std::ofstream csv;
    std::ofstream markdown;
    std::ofstream chart;
};

bool openFile(const std::filesystem::path& path, std::ofstream& file, std::string* shown,
              std::ostream& err) {
    *shown = path.string();
    file.open(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        err << "quenzel-sim report: cannot write " << *shown << " (" << std::strerror(errno)
            << "); give a writable directory with --out\n";
        return false;
    }
    return true;
}

bool openFiles(const std::string& dir, ReportFiles* files, std::ostream& err) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        err << "quenzel-sim report: cannot create the directory " << dir << " (" << error.message()
            << "); give a writable directory with --out\n";
        return false;
    }
    const std::filesystem::path base(dir);
    return openFile(base / "report.csv", files->csv, &files->csvPath, err) &&
           openFile(base / "report.md", files->markdown, &files->markdownPath, err) &&
           openFile(base / "difficulty.svg", files->chart, &files->chartPath, err);
}

bool closeFile(std::ofstream& file, const std::string& path, std::ostream& err) {
    file.close();
    if (!file) {
        err << "quenzel-sim report: writing " << path
            << " failed; check the space left on the disk and run again\n";
        return false;
    }
    return true;
}

}  // namespace

int runReport(const SimArguments& arguments, const LevelSource& source, std::ostream& out,
              std::ostream& err) {
    std::vector<std::unique_ptr<Level>> levels;
    for (int number = 1; number <= source.count(); ++number) {
        std::string problem;
        levels.push_back(source.make(number, &problem));
        if (levels.back() == nullptr) {
            err << "quenzel-sim report: " << arguments.levels << ": level " << number
                << " is not playable: " << problem << "; fix the level in the file\n";
            return kExitUsage;
        }
    }
    ReportFiles files;
    if (!openFiles(arguments.outDir, &files, err)) {
        return kExitFailed;
    }
    ReportRuns runs;
    if (!playReportRuns(arguments, source, &runs, err)) {
        return kExitFailed;
    }
    std::vector<ReportRow> rows;
    int stuck = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const size_t first = i * static_cast<size_t>(runs.runsPerLevel);
        rows.push_back(ReportRow::of(*levels[i], &runs.results[first], runs.runsPerLevel));
        stuck += rows.back().stuck;
    }
    if (stuck > 0) {
        err << "quenzel-sim report: "
            << stuckRunsWarning(stuck, static_cast<int>(runs.results.size()))
            << "; the tables show them per level\n";
    }
    ReportHeader header;
    header.levelsFile = arguments.levels;
    header.bot = botName(arguments.bot);
    header.runs = arguments.runs;
    header.seed = arguments.seed;
    header.jobs = std::min(arguments.jobs, std::max(1, static_cast<int>(runs.results.size())));
    header.seconds = runs.seconds;
    header.chartFile = "difficulty.svg";
    writeReportCsv(files.csv, rows);
    writeReportMarkdown(files.markdown, header, rows);
    writeDifficultySvg(files.chart, rows,
                       "Win rate by level: " + header.bot + " bot, " +
                           std::to_string(arguments.runs) + " runs per level");
    if (!closeFile(files.csv, files.csvPath, err) ||
        !closeFile(files.markdown, files.markdownPath, err) ||
        !closeFile(files.chart, files.chartPath, err)) {
        return kExitFailed;
    }
    out << "quenzel-sim report: " << rows.size() << " levels, " << runs.results.size()
        << " runs in " << static_cast<int>(runs.seconds + 0.5) << " s; wrote " << files.csvPath
        << ", " << files.markdownPath << " and " << files.chartPath << '\n';
    return 0;
}
