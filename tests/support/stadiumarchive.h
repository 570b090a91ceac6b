// A headless match whose language archive 0 holds the generated stadium,
// mounted as the match entry mounts it: the start the stadium's scene,
// picture and effects tests share. Asserts inside: a caller goes on only
// without a fatal failure.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "runtime/file.h"
#include "scenegen.h"
#include "support/archive.h"
#include "support/match.h"

inline void c9MountGeneratedStadium() {
    c9MatchStart(0, 1);
    hostStmSetRoot(c9DataDir().c_str());
    std::vector<PackBytes> vol(11420);
    scenegenBuild([&vol](uint32_t id, const PackBytes& b) { vol[id & 0xffff] = b; });
    c9WriteData("0_text.afs", packAfs(vol));
    fileQueueInit(5);
    ASSERT_EQ(fileMountLangArchive(0, 0, 1), 1);
    ASSERT_EQ(fileMountWait(), 1);
}
