// The database lives in the game heaps: every test here starts with the main block up.
#include <gtest/gtest.h>

#include "runtime/memory.h"

namespace {
class GameMemory : public ::testing::Environment {
    void SetUp() override { memInit(); }
};
const auto* const kGameMemory = ::testing::AddGlobalTestEnvironment(new GameMemory);
}  // namespace
