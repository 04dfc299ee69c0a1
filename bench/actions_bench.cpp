// One frame of the action manager with a board's worth of running actions: the cost per action
// and the heap allocations a steady frame makes (there should be none).
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/actions/ActionManager.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"

namespace {
// Constant-initialised, so allocations made while other globals are being constructed are counted
// too. Relaxed order is enough: only the total matters, and no other data is published through it.
std::atomic<long> g_allocations{0};

// Kept out of line so the compiler does not pair an inlined free with operator new.
[[gnu::noinline]] void freeBlock(void* p) noexcept {
    std::free(p);
}
}  // namespace

// Replaces the program's global allocator, so the engine's and the benchmark library's own
// allocations count as well. The array form forwards here and must not count again.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, while operator new has to
    // give a non-null pointer even for size 0. One byte is asked for instead.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return ::operator new(size);
}

// Counts like the throwing form, but passes malloc's null on to the caller on failure.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return ::operator new(size, tag);
}

// Each delete form has to end in free, because every block from the replaced new forms comes from
// malloc. Frees are not counted.
void operator delete(void* p) noexcept {
    freeBlock(p);
}

void operator delete[](void* p) noexcept {
    freeBlock(p);
}

void operator delete(void* p, std::size_t) noexcept {
    freeBlock(p);
}

void operator delete[](void* p, std::size_t) noexcept {
    freeBlock(p);
}

namespace {

constexpr int kNodes = 500;
constexpr float kFrame = 1.0f / 60.0f;

// The kinds of endless motion the game's screens run: nudges, spins, pulses and blinks.
qz::Action* motion(int i) {
    using namespace qz;
    // With 500 nodes, each of the four kinds gets 125.
    switch (i % 4) {
        case 0:
            // The two moves cancel out, so a node does not drift however long the run. A round
            // lasts 1/6 + 1/6 + 0.5 s, about 50 frames.
            return RepeatForever::create(Sequence::create(MoveBy::create(1.0f / 6, Vec2(6, 0)),
                                                          MoveBy::create(1.0f / 6, Vec2(-6, 0)),
                                                          DelayTime::create(0.5f)));
        case 1:
            return RepeatForever::create(RotateBy::create(1.5f, 360));
        case 2:
            return RepeatForever::create(
                Sequence::create(EaseSineInOut::create(ScaleTo::create(0.8f, 1.2f)),
                                 EaseSineInOut::create(ScaleTo::create(0.8f, 1.0f))));
        default:
            return RepeatForever::create(
                Sequence::create(FadeTo::create(0.3f, 125), FadeTo::create(0.3f, 255)));
    }
}

void BM_ActionManagerFrame(benchmark::State& state) {
    qz::Director* director = qz::Director::getInstance();
    qz::ActionManager* manager = director->getActionManager();
    qz::Node* root = qz::Node::create();
    root->retain();
    // No scene holds root, so it is entered by hand before the children join it; onExit and
    // cleanup at the end undo this.
    root->onEnter();
    for (int i = 0; i < kNodes; ++i) {
        qz::Node* node = qz::Node::create();
        root->addChild(node);
        node->runAction(motion(i));
    }
    // Let every action get past its first step and every container reach its size.
    for (int i = 0; i < 120; ++i) {
        // 120 frames are 2 s, longer than the longest round (0.8 + 0.8 s of scaling), so every
        // action has also restarted at least once before the count begins.
        director->mainLoop(kFrame);
    }

    const long allocationsBefore = g_allocations.load(std::memory_order_relaxed);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Only the manager is stepped here, which keeps the rest of the main loop out of both
        // figures.
        manager->update(kFrame);
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const long allocations = g_allocations.load(std::memory_order_relaxed) - allocationsBefore;

    const double frames = static_cast<double>(state.iterations());
    // For example, 1000 frames in 50 ms give 50,000,000 / (1000 * 500) = 100 ns.
    state.counters["ns_per_action"] =
        static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()) /
        (frames * kNodes);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;

    // The library may call this function several times with growing iteration counts, so the nodes
    // and the shared director's state must not carry over into the next call.
    root->onExit();
    root->cleanup();
    root->release();
    director->reset();
    qz::AutoreleasePool::getInstance()->clear();
}

BENCHMARK(BM_ActionManagerFrame);

}  // namespace

BENCHMARK_MAIN();
