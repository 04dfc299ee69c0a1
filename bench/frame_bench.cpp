// One frame of a full 9 x 9 board drawn by the desktop GL renderer in a real window: the cost
// a player's machine pays sixty times a second, in milliseconds of the game thread's CPU and of
// the wall clock until the frame is shown, mean and 95th percentile. Under Xvfb Mesa draws in
// software in threads of its own, so the wall time is mostly theirs. Needs a display; `make
// bench` gives it a virtual one.
#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/BenchWindow.h"
#include "support/FrameTimes.h"

namespace {

// A 9 x 9 level as the board lays it out: 75-unit cells, the top-left cell's centre at (60, 900).
constexpr int kBoardSize = 9;
constexpr float kCell = 75.f;
constexpr float kFirstX = 60.f;
constexpr float kFirstY = 900.f;
// Border pieces are drawn for 99-unit cells.
constexpr float kBorderScale = kCell / 99.f;
constexpr const char* kTiles = "res/pic/ig_tile/";
constexpr const char* kCandies = "res/pic/ig_candy/";

// The window, its context and renderer for the whole program; `problem` says why not when there
// is no display or the assets are missing.
struct Window : BenchWindow {
    int sprites = 0;
};

qz::Vec2 cellCentre(int row, int column) {
    return qz::Vec2(kFirstX + static_cast<float>(column) * kCell,
                    kFirstY - static_cast<float>(row) * kCell);
}

// Null, counted as missing, when the sheets lack the frame.
qz::Sprite* addSprite(qz::Node* parent, const std::string& frame, const qz::Vec2& at, float scale,
                      int& count) {
    qz::Sprite* sprite = qz::Sprite::createWithSpriteFrameName(frame);
    if (sprite != nullptr) {
        sprite->setPosition(at);
        sprite->setScale(scale);
        parent->addChild(sprite);
        ++count;
    }
    return sprite;
}

// The checkerboard of cell tiles; the board draws it once to show and once to clip candies.
qz::Node* tileLayer(int& count, bool& ok) {
    qz::Node* layer = qz::Node::create();
    for (int row = 0; row < kBoardSize; ++row) {
        for (int column = 0; column < kBoardSize; ++column) {
            const char* tile = (row + column) % 2 == 0 ? "tile_top.png" : "tile_bottom1.png";
            qz::Sprite* sprite = addSprite(layer, std::string(kTiles) + tile,
                                           cellCentre(row, column), kCell / 80.f, count);
            ok = ok && sprite != nullptr;
            if (sprite != nullptr) {
                sprite->setOpacity(160);
            }
        }
    }
    return layer;
}

// The edge of a full rectangular board: a straight piece per edge cell, a join between
// neighbours and the four outer corners.
void addBorder(qz::Node* layer, int& count, bool& ok) {
    struct Piece {
        const char* frame;
        int row;
        int column;
        qz::Vec2 offset;
    };
    std::vector<Piece> pieces;
    const int last = kBoardSize - 1;
    for (int i = 0; i < kBoardSize; ++i) {
        pieces.push_back({"tile_1.png", 0, i, {0.f, 0.f}});
        pieces.push_back({"tile_16.png", i, 0, {0.f, 0.f}});
        pieces.push_back({"tile_4.png", last, i, {0.f, 0.f}});
        pieces.push_back({"tile_64.png", i, last, {0.f, 0.f}});
        if (i < last) {
            pieces.push_back({"tile_768.png", 0, i, {kCell, 0.f}});
            pieces.push_back({"tile_12288.png", i, 0, {0.f, 0.f}});
            pieces.push_back({"tile_49152.png", last, i, {0.f, 0.f}});
            pieces.push_back({"tile_3072.png", i, last, {0.f, -kCell}});
        }
    }
    pieces.push_back({"tile_256.png", 0, 0, {0.f, 0.f}});
    pieces.push_back({"tile_4096.png", last, 0, {0.f, 0.f}});
    pieces.push_back({"tile_16384.png", last, last, {0.f, 0.f}});
    pieces.push_back({"tile_1024.png", 0, last, {0.f, 0.f}});
    for (const Piece& piece : pieces) {
        ok = ok && addSprite(layer, std::string(kTiles) + piece.frame,
                             cellCentre(piece.row, piece.column) + piece.offset, kBorderScale,
                             count) != nullptr;
    }
}

// Layers as the board stacks them: tiles, border, drop marks, candies clipped by the tiles,
// covers on the lower half, a match's sparkles; then the bars and their numbers.
bool buildBoard(qz::Scene* scene, int& count) {
    bool ok = true;
    auto loose = [&](const char* file, float x, float y) {
        qz::Sprite* sprite = qz::Sprite::create(file);
        ok = ok && sprite != nullptr;
        if (sprite != nullptr) {
            sprite->setPosition(x, y);
            scene->addChild(sprite);
            ++count;
        }
    };
    loose("res/ui/Game/bj01.jpg", 360.f, 600.f);
    scene->addChild(tileLayer(count, ok));
    qz::Node* border = qz::Node::create();
    addBorder(border, count, ok);
    scene->addChild(border);
    for (int column = 0; column < kBoardSize; ++column) {
        ok = ok && addSprite(scene, std::string(kTiles) + "tile_map_drop_enter.png",
                             cellCentre(0, column) + qz::Vec2(0.f, 0.12f * kCell), 0.85f,
                             count) != nullptr;
    }
    qz::ClippingNode* clip = qz::ClippingNode::create(tileLayer(count, ok));
    scene->addChild(clip);
    const char* kinds[] = {"candy_1_", "candy_2_", "candy_3_", "candy_1_", "candy_12_", "candy_1_"};
    for (int row = 0; row < kBoardSize; ++row) {
        for (int column = 0; column < kBoardSize; ++column) {
            const int colour = (row * 2 + column * 3) % 6 + 1;
            const std::string frame =
                kCandies + std::string(kinds[(row + column) % 6]) + std::to_string(colour) + ".png";
            ok = ok && addSprite(clip, frame, cellCentre(row, column), 0.85f, count) != nullptr;
        }
    }
    // Ice on rows 3 and 4, a lock on row 5, paper on rows 6 and 7.
    const char* covers[] = {"candy_25_ice1.png", "candy_25_ice2.png", "tile_map_lock.png",
                            "tile_map_paper1.png", "tile_map_paper2.png"};
    for (int row = 3; row < 8; ++row) {
        for (int column = 0; column < kBoardSize; ++column) {
            ok = ok && addSprite(scene, kCandies + std::string(covers[row - 3]),
                                 cellCentre(row, column), 0.9f, count) != nullptr;
        }
    }
    for (int i = 0; i < 12; ++i) {
        ok = ok &&
             addSprite(scene, i % 2 ? "res/pic/ig_efx/efx_star.png" : "res/pic/ig_efx/efx_glow.png",
                       cellCentre(2, i % kBoardSize), 1.f, count) != nullptr;
    }
    loose("res/ui/Game/top_bg.png", 360.f, 1090.f);
    loose("res/ui/Game/bottom_bg.png", 360.f, 75.f);
    for (const char* text : {"Score 123450", "Moves 25"}) {
        qz::Label* label = qz::Label::createWithBMFont("res/fonts/fnt_commen.fnt", text);
        ok = ok && label != nullptr;
        if (label != nullptr) {
            label->setScale(0.5f);
            label->setPosition(360.f, text[0] == 'S' ? 1120.f : 1060.f);
            scene->addChild(label);
            ++count;
        }
    }
    return ok;
}

Window* openWindow() {
    static Window* shared = [] {
        auto* opened = new Window();
        if (!openBenchWindow(*opened, "frame bench")) {
            return opened;
        }
        qz::Director* director = qz::Director::getInstance();
        for (const char* sheet :
             {"res/pic/ig_tile.plist", "res/pic/ig_candy.plist", "res/pic/ig_efx.plist"}) {
            qz::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        }
        qz::Scene* scene = qz::Scene::create();
        if (!buildBoard(scene, opened->sprites)) {
            opened->problem = std::string("pictures missing from ") + QZ_ASSET_DIR +
                              "; build the assets first (make build)";
            return opened;
        }
        director->runWithScene(scene);
        // The scene starts running in its first frame.
        drawBenchFrame(*opened);
        return opened;
    }();
    return shared;
}

void BM_DrawBoardFrame(benchmark::State& state) {
    Window* window = openWindow();
    if (!window->problem.empty()) {
        state.SkipWithError(window->problem.c_str());
        return;
    }
    FrameTimes times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        times.beginFrame();
        drawBenchFrame(*window);
        times.endFrame();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
    }
    times.report(state);
    state.counters["draw_calls"] = window->renderer.getDrawCallCount();
    state.counters["sprites"] = window->sprites;
}
BENCHMARK(BM_DrawBoardFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
