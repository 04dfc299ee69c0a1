// Frames of the level map in a real window while a player flings it from level 1 to the top of
// a long campaign and back down: every frame the view moves far, so the four recycled segments
// are moved and relabelled again and again (each moves up one cycle at least ten times each way).
// Milliseconds per frame, mean and 95th percentile, of the game thread's CPU and of the wall
// clock until the frame is shown. Needs a display; `make bench` gives it a virtual one.
#include <algorithm>
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "data/GameData.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/ScrollView.h"
#include "level/LevelManager.h"
#include "scene/BgSegment.h"
#include "scene/LevelSelectScene.h"
#include "support/BenchWindow.h"
#include "support/FrameTimes.h"

namespace {

// The campaign twice over: twelve cycles of twenty levels, all open, so that the lock lies
// beyond the last cycle.
constexpr int kCampaignCopies = 2;
constexpr int kCyclesAtLeast = 10;
// A fling: this far every frame, about nine thousand units a second.
constexpr float kFlingPerFrame = 150.f;
constexpr int kSettleFrames = 30;

// Empty when the shipped level file cannot be read as one.
std::string longLevelFile() {
    rapidjson::Document file;
    file.Parse(qz::FileUtils::getInstance()->getStringFromFile(LevelManager::kLevelFile).c_str());
    if (file.HasParseError() || !file.IsObject() || !file.HasMember("levels") ||
        !file["levels"].IsArray()) {
        return "";
    }
    rapidjson::Value& levels = file["levels"];
    const rapidjson::SizeType shipped = levels.Size();
    for (int copy = 1; copy < kCampaignCopies; ++copy) {
        for (rapidjson::SizeType i = 0; i < shipped; ++i) {
            rapidjson::Value level(levels[i], file.GetAllocator());
            levels.PushBack(level, file.GetAllocator());
        }
    }
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    file.Accept(writer);
    return text.GetString();
}

// A player who has won every level but the last, with one to three stars each, and was asked
// for a rating today (so no prompt covers the map); the map opens at level 1.
BenchWindow* openMap() {
    static BenchWindow* shared = [] {
        auto* opened = new BenchWindow();
        if (!openBenchGameWindow(*opened, "map scroll bench")) {
            return opened;
        }
        LevelManager* catalogue = LevelManager::getInstance();
        const std::string levels = longLevelFile();
        if (levels.empty()) {
            opened->problem = std::string(QZ_RESOURCE_DIR) + "/" + LevelManager::kLevelFile +
                              " is not a level file; regenerate it with tools/levels/generate.py";
            return opened;
        }
        catalogue->loadFromText(levels, "the campaign twice over");
        GameData* player = GameData::getInstance();
        for (int level = 1; level < catalogue->levelCount; ++level) {
            player->setLevelStar(level, 1 + level % 3);
        }
        player->topLevel = catalogue->levelCount;
        player->setRateAbsDays();
        if (!catalogue->setCurrentLevel(1)) {
            opened->problem = "level 1 of the campaign does not build; run quenzel-sim lint";
            return opened;
        }
        qz::Director::getInstance()->runWithScene(LevelSelectScene::createScene());
        for (int i = 0; i < kSettleFrames; ++i) {
            drawBenchFrame(*opened);
        }
        if (LevelSelectScene::_instance == nullptr ||
            LevelSelectScene::_instance->segments.count == 0) {
            opened->problem = "the level map has no segments; build the assets first (make build)";
        }
        return opened;
    }();
    return shared;
}

// Flings the view by `step` a frame until it reaches `bottom` (the view's lowest content y),
// timing each frame. Returns the highest first level the lowest segment took.
int flingTo(const BenchWindow& window, float bottom, float step, FrameTimes& times) {
    const LevelSelectScene* map = LevelSelectScene::_instance;
    qz::ScrollView* view = map->scrollView;
    int highestFirst = 0;
    for (float at = -view->getInnerContainerPosition().y; at != bottom;) {
        at = step > 0.f ? std::min(at + step, bottom) : std::max(at + step, bottom);
        times.beginFrame();
        view->setInnerContainerPosition(qz::Vec2(0.f, -at));
        drawBenchFrame(window);
        times.endFrame();
        highestFirst = std::max(highestFirst, map->segments[0]->firstLevel);
    }
    return highestFirst;
}

void BM_LevelMapFastScroll(benchmark::State& state) {
    BenchWindow* window = openMap();
    if (!window->problem.empty()) {
        state.SkipWithError(window->problem.c_str());
        return;
    }
    const LevelSelectScene* map = LevelSelectScene::_instance;
    const float top =
        map->scrollView->getInnerContainerSize().height - map->scrollView->getContentSize().height;
    FrameTimes times;
    int cycles = 0;
    long long flings = 0;
    for (auto _ : state) {
        std::fprintf(stderr, "map_scroll_bench: fling %lld of %lld, up to level %d and back\n",
                     ++flings, static_cast<long long>(state.max_iterations),
                     LevelManager::getInstance()->levelCount);
        const int highestFirst = flingTo(*window, top, kFlingPerFrame, times);
        flingTo(*window, 0.f, -kFlingPerFrame, times);
        cycles = (highestFirst - 1) / map->levelsPerCycle;
        if (cycles < kCyclesAtLeast || map->segments[0]->firstLevel != 1) {
            state.SkipWithError(
                "the fling did not recycle the segments through ten cycles and "
                "back to level 1; check the map's layout and the bench levels");
            return;
        }
    }
    times.report(state);
    state.counters["cycles"] = cycles;
}
BENCHMARK(BM_LevelMapFastScroll)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
