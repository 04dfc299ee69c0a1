/*
 * Writes each level event as one JSON line stamped with the UTC time. The line is built in memory
 * first, then goes to stdout or is appended to the file, which is opened anew for each event.
 */
#include "HostAnalyticsLog.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "engine/platform/Clock.h"

namespace {

// ISO 8601 in UTC, to the second.
std::string utcTime(int64_t secondsSinceEpoch) {
    const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm utc{};
    gmtime_r(&t, &utc);
    // The text takes 20 characters and its terminator for a four-digit year.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

const char* eventName(int kind) {
    switch (kind) {
        case 0:
            return "level_started";
        case 1:
            return "level_won";
        case 2:
            return "level_lost";
        default:
            return "unknown";
    }
}

}  // namespace

void HostAnalyticsLog::append(int level, int kind) {
    rapidjson::StringBuffer line;
    rapidjson::Writer<rapidjson::StringBuffer> writer(line);
    writer.StartObject();
    writer.Key("event");
    writer.String(eventName(kind));
    // An unknown kind keeps its number, since its event name alone would not tell which it was.
    if (kind < 0 || kind > 2) {
        writer.Key("kind");
        writer.Int(kind);
    }
    writer.Key("level");
    writer.Int(level);
    writer.Key("time");
    writer.String(utcTime(qz::Clock::now()).c_str());
    writer.EndObject();

    if (_path.empty()) {
        std::printf("%s\n", line.GetString());
        std::fflush(stdout);
        return;
    }
    // The error is dropped because a folder that could not be made shows up below, when the file
    // does not open.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(_path).parent_path(), ignored);
    std::ofstream file(_path, std::ios::app);
    file << line.GetString() << '\n';
    // Flushed before the test, so that a write failing only when the buffer is emptied is noticed
    // too.
    file.flush();
    if (!file && !_failureReported) {
        _failureReported = true;
        std::fprintf(stderr,
                     "quenzel: cannot append to the analytics log \"%s\"; level events are not "
                     "recorded (check that the data folder is writable, or pick another with "
                     "--data-dir)\n",
                     _path.c_str());
    }
}
