/*
 * Builds a level from JSON text held in the benchmark itself, and exits with status 1 when that
 * text does not parse or init refuses it.
 */
#include "support/BenchLevel.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <rapidjson/document.h>

#include "harness/SimEnvironment.h"
#include "level/Level.h"

std::unique_ptr<Level> benchLevel(const char* levelObject, const char* benchName) {
    // A static's initialiser runs once, so the environment is prepared on the first call only,
    // before any level is built.
    static const bool prepared = [] {
        prepareSimEnvironment(
            {QZ_RESOURCE_DIR, QZ_RESOURCE_DIR "/res", QZ_ASSET_DIR, QZ_ASSET_DIR "/res"});
        return true;
    }();
    (void)prepared;
    rapidjson::Document document;
    document.Parse(levelObject);
    auto level = std::make_unique<Level>();
    std::string problem;
    if (document.HasParseError() || !level->init(1, document, &problem)) {
        std::fprintf(stderr, "%s: the built-in level is not valid: %s\n", benchName,
                     problem.c_str());
        std::exit(1);
    }
    return level;
}
