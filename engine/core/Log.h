#pragma once

namespace qz {

// A developer's trace line under `tag`. On Android it goes to the system log at debug level; on
// the desktop it is written as "tag: text" to stderr only while the environment variable
// QUENZEL_DEBUG_LOG is set, so ordinary runs and the tests stay quiet.
void logDebug(const char* tag, const char* text);

}  // namespace qz
