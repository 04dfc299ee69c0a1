#include "ui/LayoutLoader.h"

#include <cstdio>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "actions/Timeline.h"
#include "platform/FileUtils.h"
#include "scene/Node.h"
#include "ui/LayoutFields.h"
#include "ui/LayoutNodeReader.h"
#include "ui/LayoutTimelineReader.h"

namespace qz {

namespace {

// A layout is a few kilobytes; anything far larger is not one.
constexpr size_t MAX_LAYOUT_BYTES = 4u << 20;
constexpr int FORMAT_VERSION = 1;

void report(const std::string& file, const std::string& problem) {
    std::fprintf(stderr, "qz::LayoutLoader: \"%s\": %s; fix the layout file\n", file.c_str(),
                 problem.c_str());
}

// Numbers are kept as text, so no number can trip the parser; the readers convert them.
bool parse(const std::string& file, rapidjson::Document& document) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        report(file, "not found in the search paths");
        return false;
    }
    const std::string text = FileUtils::getInstance()->getStringFromFile(path);
    if (text.size() > MAX_LAYOUT_BYTES) {
        report(file, "larger than 4 MiB, so not a layout");
        return false;
    }
    document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag>(
        text.c_str(), text.size());
    if (document.HasParseError()) {
        report(file, "offset " + std::to_string(document.GetErrorOffset()) + ": " +
                         rapidjson::GetParseError_En(document.GetParseError()));
        return false;
    }
    std::string problem;
    LayoutFields fields(document, "top level", problem);
    int version = 0;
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
    Node* root = LayoutNodeReader(problem).read(document["root"], "root");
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
    if (!document.HasMember("timeline")) {
        return Timeline::create(0);
    }
    std::string problem;
    Timeline* timeline = LayoutTimelineReader(problem).read(document["timeline"], "timeline");
    if (timeline == nullptr) {
        report(file, problem);
    }
    return timeline;
}

}  // namespace qz
