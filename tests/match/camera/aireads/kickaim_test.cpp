// A user's own aim: the stick-aim command the gate accepts, or the pad's
// analog aim, marks the kick as freely aimed; nothing else touches it.
#include <gtest/gtest.h>

#include <cmath>

#include "match/camera/aireads/kickaim.h"
#include "match/core/actionstates.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/teamai/padsettings.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/reset.h"

namespace {

constexpr int kAimer = 6;
constexpr uint32_t kStickAim = 0x400;
constexpr uint32_t kAnalogButton = 0x2;

struct UserAim : ::testing::Test {
    PersonRecord saved;
    MatchPadSettingsRecord savedPad;
    void SetUp() override {
        saved = mtPersons[kAimer];
        savedPad = MatchPadSettings[2];
    }
    void TearDown() override {
        mtPersons[kAimer] = saved;
        MatchPadSettings[2] = savedPad;
    }
};

TEST_F(UserAim, FreeAimMarkedOnlyForAUsersOwnAim) {
    struct Case {
        const char* name;
        uint8_t slot, analog, stick;
        uint32_t held;
        uint8_t stick2Power;
        int marked;
    };
    const Case cases[] = {
        {"a computer player", 255, 1, 0, kAnalogButton | kStickAim, 9, 0},
        {"analog aim with its button", 2, 1, 0, kAnalogButton, 0, 1},
        {"analog aim without it", 2, 1, 0, 0, 0, 0},
        {"no analog aim: the button alone", 2, 0, 0, kAnalogButton, 0, 0},
        {"the stick-aim command the second stick lets through", 2, 0, 1, kStickAim, 9, 1},
        {"the stick-aim command with no power behind it", 2, 0, 1, kStickAim, 0, 0},
        {"the second stick's power without the command", 2, 0, 1, 0, 9, 0},
    };
    PersonRecord& p = mtPersons[kAimer];
    for (const Case& c : cases) {
        p.controllerSlot = c.slot;
        MatchPadSettings[2].analogAim = c.analog;
        MatchPadSettings[2].stickEnable = c.stick;
        p.heldWord = c.held;
        p.stick2Power = c.stick2Power;
        p.stickHoldTimer = 0;
        p.kickMode = 1;
        EXPECT_EQ(recMarkUserCommand(kAimer), c.marked) << c.name;
        EXPECT_EQ(p.kickMode, c.marked ? 4 : 1) << c.name;
    }
}

}  // namespace

namespace {

// The open line to shoot along: of the five lines 512 apart around the asked
// one, inside the touch lines, the one whose nearest opponent stands farthest
// off while still within 2048; the first of equals; the asked line when no
// opponent is near any of them.
struct ShootingLine : ::testing::Test {
    MotionCtrl motions[MT_PERSONS]{};
    void SetUp() override {
        c9FreshPitch();
        mtGameModeWord = 0;
        for (SquadParamRecord& sq : mtSquad) sq.usable = 1;
        for (int i = 0; i < MT_PERSONS; ++i) {
            motions[i].active = 1;
            motions[i].motionId = MOTION_STAND;
            mtPersons[i].motion = &motions[i];
            mtPersons[i].actionState = ACT_1_RUN;
            // Everybody at the other end, far from the lines tried.
            mtPersons[i].pos[0] = -12000.0f;
            mtPersons[i].pos[2] = float(i) * 300.0f - 3000.0f;
        }
        taiSideActivePair[0][0] = taiSideActivePair[0][1] = 255;
        taiSideActivePair[1][0] = taiSideActivePair[1][1] = 255;
    }
    void TearDown() override {
        for (auto& p : mtPersons) p.motion = nullptr;
    }
};

TEST_F(ShootingLine, TheLineWithTheFarthestNearOpponent) {
    struct Case {
        const char* name;
        float oppZ;  // an opponent at x 5000, none when NAN
        int32_t z, want;
    };
    const Case cases[] = {
        {"no opponent within 2048 of any line", NAN, 300, 300},
        {"one on the asked line: the first of the two outermost", 0.0f, 0, -1024},
        {"one below: the line 2012 above him, the one past 2048 left out", -1500.0f, 0, 512},
        {"one exactly 2048 off the lowest line", -3072.0f, 0, -1024},
        {"one just past 2048 off the lowest line", -3073.0f, 0, 0},
        {"by the touch line: the lines past it are not tried", 8300.0f, 8500, 7476},
        {"by the other touch line", -8300.0f, -8500, -7476},
        {"a line on the touch line is tried", 6681.0f, 7705, 8729},
        {"so is one on the other", -6681.0f, -7705, -8729},
    };
    constexpr int kShooter = 3, kOpponent = 17;
    for (const Case& c : cases) {
        mtPersons[kShooter].pos[0] = 5000.0f;
        mtPersons[kShooter].pos[2] = float(c.z);
        mtPersons[kOpponent].pos[0] = c.oppZ == c.oppZ ? 5000.0f : -12000.0f;
        mtPersons[kOpponent].pos[2] = c.oppZ == c.oppZ ? c.oppZ : 2100.0f;
        EXPECT_EQ(recBestShootingZ(kShooter, 5000, c.z), c.want) << c.name;
    }
}

}  // namespace
