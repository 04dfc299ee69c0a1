// Parsing the level file and building levels from it: the cost of opening the map and of
// starting a level.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "level/Level.h"
#include "level/LevelManager.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"

namespace {
constexpr int kLevels = 100;

// The shipped levels repeated up to a campaign-sized file.
std::string hundredLevelFile() {
    std::string shipped = qz::FileUtils::getInstance()->getStringFromFile(LevelManager::kLevelFile);
    size_t open = shipped.find('[');
    size_t close = shipped.rfind(']');
    if (open == std::string::npos || close == std::string::npos || close <= open) {
        std::fprintf(stderr, "levels_bench: %s is missing or has no \"levels\" array\n",
                     LevelManager::kLevelFile);
        std::exit(1);
    }
    std::string body = shipped.substr(open + 1, close - open - 1);
    int perCopy = 0;
    for (size_t at = body.find("\"Height\""); at != std::string::npos;
         at = body.find("\"Height\"", at + 1)) {
        ++perCopy;
    }
    std::string text = "{\"levels\":[";
    for (int copies = 0; copies * perCopy < kLevels; ++copies) {
        text += (copies ? "," : "") + body;
    }
    return text + "]}";
}

// The catalogue reads the player's top level, so it gets a store of its own.
LevelManager* benchCatalogue() {
    static LevelManager* catalogue = [] {
        char dir[] = "/tmp/quenzel-bench-XXXXXX";
        if (!mkdtemp(dir)) {
            std::perror("levels_bench: cannot make a temporary folder");
            std::exit(1);
        }
        qz::UserDefault::setStorePath(std::string(dir) + "/quenzel.db");
        qz::FileUtils::getInstance()->addSearchPath(QZ_RESOURCE_DIR);
        return LevelManager::getInstance();
    }();
    return catalogue;
}

void BM_ParseAndBuildEveryLevel(benchmark::State& state) {
    LevelManager* catalogue = benchCatalogue();
    std::string text = hundredLevelFile();
    int built = 0;
    for (auto _ : state) {
        catalogue->loadFromText(text, "bench");
        for (int index = 0; index < catalogue->levelCount; ++index) {
            std::unique_ptr<Level> level(catalogue->getLevel(index));
            benchmark::DoNotOptimize(level.get());
        }
        built += catalogue->levelCount;
    }
    state.counters["time_per_level"] =
        benchmark::Counter(built, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParseAndBuildEveryLevel)->Unit(benchmark::kMillisecond);

void BM_BuildOneLevel(benchmark::State& state) {
    LevelManager* catalogue = benchCatalogue();
    catalogue->loadFromText(hundredLevelFile(), "bench");
    for (auto _ : state) {
        std::unique_ptr<Level> level(catalogue->getLevel(0));
        benchmark::DoNotOptimize(level.get());
    }
}
BENCHMARK(BM_BuildOneLevel)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
