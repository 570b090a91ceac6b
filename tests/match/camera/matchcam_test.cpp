#include <gtest/gtest.h>

#include <cmath>

#include "match/camera/camera.h"
#include "match/camera/director.h"
#include "match/camera/playcam.h"
#include "match/core/match.h"
#include "runtime/view.h"
#include "support/match.h"

namespace {

// A seeded headless match filmed by the side camera (type 2), the director
// run after every frame as the match's frame handler does: while the play
// camera films, its look-at point stays within the type's limits.
TEST(MatchCamera, ASeededMatchKeepsThePlayCamerasLookAtWithinItsLimits) {
    c9MatchStart(0, 1);
    CameraTypeOption = 2;
    CameraLockPad = CAM_LOCK_OFF;
    const CameraTypeRecord& r = CameraTypeTable[2];
    MatchRun run;
    uint32_t filmed = 0, modes = 0;
    uint8_t lastMode = 0;
    for (uint32_t f = 0; f < 12000 && !run.fullTime; f++) {
        c9MatchFrame(run);  // the director films each frame after its logic
        const uint8_t mode = CameraModeByte;
        if (mode != lastMode) modes++;
        lastMode = mode;
        if (mode != 2 && mode != 3 && mode != 10) continue;
        float t[3];
        sysViewGetTarget(t);
        ASSERT_LE(std::fabs(t[0]), float(r.xLimit) + 0.5f) << "frame " << f << " mode " << int(mode);
        ASSERT_GE(t[2], float(r.depthMin) - 0.5f) << "frame " << f << " mode " << int(mode);
        ASSERT_LE(t[2], float(r.depthMax) + 0.5f) << "frame " << f << " mode " << int(mode);
        filmed++;
    }
    EXPECT_GT(filmed, 1000u) << run.frames << " frames, " << modes << " mode changes";  // most of the match is open play
    EXPECT_GT(modes, 1u);      // the restarts changed the mode
    CameraTypeOption = 0;
    CameraModeByte = 0;
}

}  // namespace
