#pragma once

#include <string>

#include <gtest/gtest.h>

// Gives a test its own empty progress store and resource folder, and drops the game's
// singletons afterwards so that the next test starts from a fresh install.
class TempStoreTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes levels/levels.json into this test's resource folder.
    void writeLevelFile(const std::string& text);
    // Closes and reopens the store and the game's singletons, as a restart would.
    void restart();

    std::string dir;
};
