// Parsing the campaign's level file and building each of its levels: the cost of opening the map
// and of starting a level. time_per_level is in microseconds.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "level/Level.h"
#include "level/LevelManager.h"

namespace {
constexpr int kCampaignLevels = 120;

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

// The shipped campaign, checked to be whole so that the figure is per level of the real file.
std::string campaignFile(LevelManager* catalogue) {
    const std::string text =
        qz::FileUtils::getInstance()->getStringFromFile(LevelManager::kLevelFile);
    catalogue->loadFromText(text, LevelManager::kLevelFile);
    if (catalogue->levelCount != kCampaignLevels) {
        std::fprintf(stderr,
                     "levels_bench: %s/%s holds %d levels, the campaign has %d; regenerate it "
                     "with tools/levels/generate.py\n",
                     QZ_RESOURCE_DIR, LevelManager::kLevelFile, catalogue->levelCount,
                     kCampaignLevels);
        std::exit(1);
    }
    for (int index = 0; index < catalogue->levelCount; ++index) {
        if (std::unique_ptr<Level>(catalogue->getLevel(index)) == nullptr) {
            std::fprintf(stderr,
                         "levels_bench: level %d of %s/%s does not build; run quenzel-sim lint\n",
                         index + 1, QZ_RESOURCE_DIR, LevelManager::kLevelFile);
            std::exit(1);
        }
    }
    return text;
}

void BM_ParseAndBuildEveryLevel(benchmark::State& state) {
    LevelManager* catalogue = benchCatalogue();
    const std::string text = campaignFile(catalogue);
    int built = 0;
    std::chrono::duration<double, std::micro> spent{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        catalogue->loadFromText(text, LevelManager::kLevelFile);
        for (int index = 0; index < catalogue->levelCount; ++index) {
            std::unique_ptr<Level> level(catalogue->getLevel(index));
            benchmark::DoNotOptimize(level.get());
        }
        spent += std::chrono::steady_clock::now() - start;
        built += catalogue->levelCount;
    }
    state.counters["time_per_level"] = spent.count() / static_cast<double>(built);
}
BENCHMARK(BM_ParseAndBuildEveryLevel)->Unit(benchmark::kMillisecond);

void BM_BuildOneLevel(benchmark::State& state) {
    LevelManager* catalogue = benchCatalogue();
    campaignFile(catalogue);
    for (auto _ : state) {
        std::unique_ptr<Level> level(catalogue->getLevel(0));
        benchmark::DoNotOptimize(level.get());
    }
}
BENCHMARK(BM_BuildOneLevel)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
