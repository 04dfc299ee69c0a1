/*
 * Writes a developer's trace line to the platform's debug output.
 */
#include "engine/core/Log.h"

#ifdef __ANDROID__
#include <android/log.h>
#else
#include <cstdio>
#include <cstdlib>
#endif

namespace qz {

void logDebug(const char* tag, const char* text) {
#ifdef __ANDROID__
    __android_log_write(ANDROID_LOG_DEBUG, tag, text);
#else
    // Looked up on each call, and only its presence counts: a value of 0 also turns the trace on.
    if (std::getenv("QUENZEL_DEBUG_LOG") != nullptr) {
        std::fprintf(stderr, "%s: %s\n", tag, text);
    }
#endif
}

}  // namespace qz
