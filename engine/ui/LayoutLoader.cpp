/*
 * Turns a layout file into a node tree or a timeline. Both entry points go through parse, which
 * finds the file, reads it as JSON and checks the top level, and then hand one member to the
 * matching reader. Each call parses the file afresh, so asking for both the node and the timeline
 * reads it twice. Faults from parsing or from the readers end in report, which also marks the file
 * as unusable so that later calls stop early.
 */
#include "engine/ui/LayoutLoader.h"

#include <cstdio>

#include <rapidjson/document.h>

#include "engine/actions/Timeline.h"
#include "engine/base/JsonText.h"
#include "engine/platform/ContentReport.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/LayoutNodeReader.h"
#include "engine/ui/LayoutTimelineReader.h"

namespace qz {

namespace {

// A layout is a few kilobytes; anything far larger is not one.
constexpr size_t MAX_LAYOUT_BYTES = 4u << 20;
// Passed as both ends of the range below, so version 1 is the sole value accepted.
constexpr int FORMAT_VERSION = 1;

// Dialogs build their layout each time they open; a broken file is read and reported once.
void report(const std::string& file, const std::string& problem) {
    std::fprintf(stderr, "qz::LayoutLoader: \"%s\": %s; fix the layout file\n", file.c_str(),
                 problem.c_str());
    ContentReport::unusable(file);
}

// Numbers reach the readers as text, which they convert and check themselves.
bool parse(const std::string& file, rapidjson::Document& document) {
    // Comes before any file access, so a file already known to be bad costs no second read and
    // prints no second message.
    if (ContentReport::hasFailed(file)) {
        return false;
    }
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        ContentReport::missing("qz::LayoutLoader", file, "what it lays out is not shown");
        return false;
    }
    JsonTextLimits limits = JsonTextLimits::floats(MAX_LAYOUT_BYTES);
    limits.numbersAsText = true;
    std::string problem;
    if (!parseJsonText(FileUtils::getInstance()->getStringFromFile(path), limits, document,
                       problem)) {
        report(file, problem);
        return false;
    }
    LayoutFields fields(document, "top level", problem);
    int version = 0;
    // fail returns false, so negating it makes a missing version enter this branch with its
    // message noted. A null root with no problem noted can only mean the key is absent, which is
    // why the message for it is supplied in the branch.
    if (!fields.checkKeys({"version", "root", "timeline"}) ||
        (!fields.has("version") && !fields.fail("\"version\": 1 is missing")) ||
        !fields.readInt("version", version, FORMAT_VERSION, FORMAT_VERSION) ||
        fields.object("root") == nullptr || !problem.empty()) {
        report(file, problem.empty() ? "top level: \"root\" (the root node) is missing" : problem);
        return false;
    }
    return true;
}

}  // namespace

Node* LayoutLoader::createNode(const std::string& file) {
    rapidjson::Document document;
    if (!parse(file, document)) {
        return nullptr;
    }
    std::string problem;
    // parse has already proved that "root" exists and is an object, so the lookup needs no check.
    Node* root = LayoutNodeReader(problem).read(document.FindMember("root")->value, "root");
    if (root == nullptr) {
        report(file, problem);
    }
    return root;
}

Timeline* LayoutLoader::createTimeline(const std::string& file) {
    rapidjson::Document document;
    if (!parse(file, document)) {
        return nullptr;
    }
    auto found = document.FindMember("timeline");
    // parse lets "timeline" be absent, and that is not reported as a fault.
    if (found == document.MemberEnd()) {
        return Timeline::create(0);
    }
    std::string problem;
    Timeline* timeline = LayoutTimelineReader(problem).read(found->value, "timeline");
    if (timeline == nullptr) {
        report(file, problem);
    }
    return timeline;
}

}  // namespace qz
