#pragma once

#include <string>

#include <rapidjson/document.h>

namespace qz {

class Timeline;

// Builds a Timeline from a layout file's "timeline" object:
//   {"duration": frames, "tracks": [{"tag": t, "position": [[frame, x, y], ...],
//    "scale": [[frame, sx, sy], ...], "rotation": [[frame, degrees], ...],
//    "opacity": [[frame, 0-255], ...], "visible": [[frame, true|false], ...]}, ...]}
class LayoutTimelineReader {
  public:
    explicit LayoutTimelineReader(std::string& problem) : _problem(problem) {}

    // Null, with the problem noted, when anything in it is malformed.
    Timeline* read(const rapidjson::Value& value, const std::string& where);

  private:
    bool readTrack(const rapidjson::Value& value, const std::string& where, int duration,
                   Timeline* timeline);

    std::string& _problem;
};

}  // namespace qz
