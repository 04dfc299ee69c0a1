#pragma once

#include <memory>
#include <string>

#include "backend/headless/HeadlessRunner.h"
#include "support/RecordingHost.h"
#include "support/TempStore.h"

namespace qz {
class AudioRecorder;
class Layer;
class Node;
}  // namespace qz

// The game's world as a screen or dialog meets it on a device: the real resources behind the
// test's own folder, the design resolution, a fixed random seed, a fresh game state, sound effects
// on and played into a recorder, and a host that writes down what it is asked.
class GameWorldTest : public TempStoreTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The folder searched before the real resources.
    virtual std::string ownFolder() const { return dir + "/res"; }

    // Starts the runner on a scene holding only the returned layer.
    qz::Layer* runLayer();
    // A tap on the middle of the node.
    void tap(const qz::Node* node);
    int timesPlayed(int effect) const;

    std::unique_ptr<qz::HeadlessRunner> runner;
    qz::AudioRecorder* audio = nullptr;
    RecordingHost* host = nullptr;
};
