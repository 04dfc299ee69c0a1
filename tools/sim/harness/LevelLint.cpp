#include "harness/LevelLint.h"

#include <string>

#include <rapidjson/document.h>

#include "harness/LintBoard.h"
#include "harness/LintGoals.h"
#include "harness/LintJson.h"
#include "harness/LintReach.h"
#include "harness/LintReport.h"
#include "harness/LintShape.h"
#include "level/Level.h"

namespace {
void lintLevel(const rapidjson::Value& object, int number, LintReport& report) {
    report.setLevel(number);
    int errorsBefore = report.errors();
    lintLevelShape(object, report);
    if (report.errors() > errorsBefore) {
        return;  // The checks below need a level the game can read.
    }
    Level level;
    std::string problem;
    if (!level.init(number, object, &problem)) {
        report.error("level", "the game refuses the level: " + problem);
        return;
    }
    LintReach reach(level);
    lintLevelBoard(object, level, reach, report);
    lintLevelGoals(object, level, reach, report);
}
}  // namespace

int runLint(const std::string& path, std::ostream& out, std::ostream& err) {
    rapidjson::Document document;
    std::string problem;
    if (!parseLintFile(path, &document, &problem)) {
        err << "quenzel-sim lint: " << path << ": " << problem << "\n";
        return 2;
    }
    LintReport report(out);
    int levelCount = 0;
    const rapidjson::Value* levels = memberOf(&document, "levels");
    if (!document.IsObject()) {
        report.error("root",
                     "must be an object with a \"levels\" array, found " + jsonTypeName(document));
    } else if (!levels || !levels->IsArray()) {
        report.error("levels", "the root needs a \"levels\" array of level objects");
    } else if (levels->Empty()) {
        report.error("levels", "is empty, so the game has no level to play; add a level");
    } else {
        for (const rapidjson::Value& level : levels->GetArray()) {
            lintLevel(level, ++levelCount, report);
        }
    }
    report.setLevel(0);
    report.finish(levelCount);
    return report.errors() > 0 ? 1 : 0;
}
