#include <gtest/gtest.h>

#include "backend/headless/HeadlessBackend.h"

namespace {

// Every test runs on the headless backend, as the simulator does, whether or not it makes a runner.
class HeadlessEnvironment : public ::testing::Environment {
  public:
    void SetUp() override { qz::HeadlessBackend::install(); }
};

const ::testing::Environment* const kHeadless =
    ::testing::AddGlobalTestEnvironment(new HeadlessEnvironment());

}  // namespace
