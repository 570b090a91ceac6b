// The radar in a whole game started from the main menu (the preset pairing,
// the game's own loop with its overlay, pixels discarded): through open play
// the ball's dot and the players' dots stand where the pitch places them,
// frame after frame, by one mapping of the pitch onto the radar.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/overlay/radar.h"
#include "matchui/preset.h"
#include "platform/host/gfx/device.h"
#include "platform/win32/winmain.h"
#include "runtime/modestack.h"
#include "runtime/motion.h"
#include "support/paths.h"
#include "support/reset.h"
#include "ui/nowloading.h"
#include "ui/resultflow.h"
#include "ui/sprite.h"

namespace {

constexpr int kStageInPlay = 4;
constexpr uint32_t kOpenPlayFrames = 300;

struct Sample {
    float ball[2];      // the ball's pitch x and z as the overlay last read them
    float ballDot[2];   // its dot's screen x and y
    int ballDotShown;
    float person[MT_PERSONS][2];
    uint8_t personShown[MT_PERSONS];
    float dots[RADAR_SLOTS][2];
    uint8_t dotShown[RADAR_SLOTS];
    uint32_t placement;
};
std::vector<Sample> gSamples;
Sample gLast;  // the pitch as the frame left it: the next frame's overlay reads it
bool gHaveLast;
uint32_t gOpenPlay;

bool spriteAt(int slot, float out[2]) {
    float p[4] = {};
    if (!mmHudSpriteGetPosition(slot, p)) return false;
    out[0] = p[0];
    out[1] = p[1];
    const Sprite2D* s = mmHudSprite(slot);
    return s && s->visible;
}

void noteFrame(uint32_t) {
    const bool openPlay = sysModeGet(0) == SYS_MODE_8_OFFLINE_MATCH && mnNowloadingGetState() == 1 &&
                          mtGetSeqState(SEQ_0_STAGE) == kStageInPlay && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY;
    if (openPlay && gHaveLast) {
        Sample s = gLast;
        s.ballDotShown = spriteAt(RADAR_SLOT_BALL, s.ballDot) ? 1 : 0;
        for (int slot = 0; slot < RADAR_SLOTS; slot++) s.dotShown[slot] = spriteAt(slot, s.dots[slot]) ? 1 : 0;
        s.placement = hudRadar.placement;
        gSamples.push_back(s);
        if (++gOpenPlay >= kOpenPlayFrames) pcPlatform.leaveLoop = 1;
    }
    gLast = Sample{};
    gLast.ball[0] = mtBall->pos[0];
    gLast.ball[1] = mtBall->pos[2];
    for (int n = 1; n < MT_PERSONS; n++) {
        const PersonRecord& p = mtPersons[n];
        gLast.person[n][0] = p.pos[0];
        gLast.person[n][1] = p.pos[2];
        gLast.personShown[n] = p.motion && p.motion->active == 1 ? 1 : 0;
    }
    gHaveLast = true;
}

// dot = a x pitch + b, from the two samples farthest apart on the axis.
struct Line {
    double a = 0, b = 0;
    bool ok = false;
    double at(double v) const { return a * v + b; }
};
Line fit(const std::vector<Sample>& s, int axis) {
    size_t lo = 0, hi = 0;
    for (size_t i = 0; i < s.size(); i++) {
        if (s[i].ball[axis] < s[lo].ball[axis]) lo = i;
        if (s[i].ball[axis] > s[hi].ball[axis]) hi = i;
    }
    Line l;
    const double span = s[hi].ball[axis] - s[lo].ball[axis];
    if (span < 256) return l;  // less than a metre: nothing to fit
    l.a = (s[hi].ballDot[axis] - s[lo].ballDot[axis]) / span;
    l.b = s[lo].ballDot[axis] - l.a * s[lo].ball[axis];
    l.ok = true;
    return l;
}

TEST(RadarMatch, TheDotsFollowTheBallAndThePlayersThroughOpenPlay) {
    c9Reset();
    pcLaunch.dataDir = c9BuildPath("/dat");
    hostGfxSetDiscardPixels(true);
    mmPreset = MmPresetPairing{1, 3, 7, 0, 0};
    pcLaunch.frameLimit = 30000;
    hudResultReset();
    gSamples.clear();
    gHaveLast = false;
    gOpenPlay = 0;
    pcFrameObserver = noteFrame;
    testing::internal::CaptureStderr();
    const int code = WinMain(nullptr, nullptr, "", 10);
    const std::string err = testing::internal::GetCapturedStderr();
    pcFrameObserver = nullptr;
    EXPECT_EQ(code, 0);
    EXPECT_EQ(err, "");
    ASSERT_GE(gSamples.size(), size_t(kOpenPlayFrames)) << "open play was reached and lasted";
    ASSERT_EQ(gSamples.front().placement / 2, 0u) << "a low camera: the radar's x is the pitch's x";
    const Line lx = fit(gSamples, 0), ly = fit(gSamples, 1);
    ASSERT_TRUE(lx.ok && ly.ok) << "the ball moved about the pitch";
    EXPECT_GT(lx.a, 0.0) << "the pitch's length runs left to right";
    int ballChecked = 0, dotsChecked = 0;
    double offset[2] = {0, 0};
    bool haveOffset = false;
    for (size_t i = 0; i < gSamples.size(); i++) {
        const Sample& s = gSamples[i];
        ASSERT_TRUE(s.ballDotShown) << "frame " << i;
        EXPECT_NEAR(s.ballDot[0], lx.at(s.ball[0]), 0.05) << "the ball's dot, frame " << i;
        EXPECT_NEAR(s.ballDot[1], ly.at(s.ball[1]), 0.05) << "the ball's dot, frame " << i;
        ballChecked++;
        // Each shown player has a dot of the sides' ranges at his mapped
        // place, shifted by the one offset a dot's size gives against the ball's.
        for (int n = 1; n < MT_PERSONS; n++) {
            if (!s.personShown[n]) continue;
            const double ex = lx.at(s.person[n][0]), ey = ly.at(s.person[n][1]);
            double best = 1e9, bx = 0, by = 0;
            for (int slot = RADAR_SLOT_SIDE0; slot < RADAR_SLOT_BALL; slot++) {
                if (!s.dotShown[slot]) continue;
                const double dx = s.dots[slot][0] - ex, dy = s.dots[slot][1] - ey;
                const double d = std::fabs(dx - offset[0]) + std::fabs(dy - offset[1]);
                if (!haveOffset || d < best) {
                    if (!haveOffset) {
                        // The first match fixes the offset: the nearest dot to the first player.
                        if (std::fabs(dx) + std::fabs(dy) >= best) continue;
                        best = std::fabs(dx) + std::fabs(dy);
                    } else {
                        best = d;
                    }
                    bx = dx;
                    by = dy;
                }
            }
            if (!haveOffset) {
                offset[0] = bx;
                offset[1] = by;
                haveOffset = true;
            }
            EXPECT_NEAR(bx, offset[0], 0.05) << "person " << n << ", frame " << i;
            EXPECT_NEAR(by, offset[1], 0.05) << "person " << n << ", frame " << i;
            dotsChecked++;
        }
    }
    EXPECT_NEAR(offset[0], 3.0, 0.05) << "half the ball's 16 less half a dot's 10";
    EXPECT_NEAR(offset[1], 3.0, 0.05);
    EXPECT_EQ(ballChecked, int(gSamples.size()));
    EXPECT_GT(dotsChecked, 20 * int(kOpenPlayFrames)) << "every player's dot, every frame";
}

}  // namespace
