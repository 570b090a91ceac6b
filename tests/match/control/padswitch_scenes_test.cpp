// Two pads of one team in a headless match switch players through a
// scripted attack: the deal along the chain, the pass that hands the
// receiver to the chain's head, the lock-out after a hand-over and the
// switch button of the other pad. The
// buttons go through the pad records and the match input block as a
// player's presses would.
#include <gtest/gtest.h>

#include "match/control/padcontrol.h"
#include "match/control/padinput.h"
#include "match/control/switching.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/controllers.h"
#include "match/teamai/switchcalls.h"
#include "match/teamai/teamai.h"
#include "platform/win32/pad.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "support/match.h"
#include "support/padscript.h"
#include "support/placing.h"

namespace {

constexpr int kPasser = 5;  // team 0's players
constexpr int kMate = 8;    // straight ahead of the passer's facing
constexpr int kRunner = 9;  // up the pitch, nearer the passer than the mate
constexpr uint32_t kPassButton = 0x2000;
constexpr int kPadA = 0, kPadB = 1;  // records and pad slots

struct PadSwitchScene : ::testing::Test {
    MatchRun run;
    float sign = 1.0f;  // toward the goal team 0 attacks
    uint8_t team = 0;
    void SetUp() override {
        c9MatchStart(64, 65);
        for (int f = 0; f < 2000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY); f++) c9MatchFrame(run);
        ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1) << "open play";
        c9StillAfterKickOff();
        team = mtPersons[kPasser].team;
        // Two switching pads of the passer's team, mode 1: they change
        // players by hand-overs and the button only.
        for (int k : {kPadA, kPadB}) c9PadSwitching(k, team);
        taiLinkPadRecords();
        taiFindFirstPadRecords();
        ASSERT_EQ(PadControlRecords[kPadA].nextInChain, kPadB);
        ASSERT_EQ(PadControlRecords[kPadB].nextInChain, kPadA);
        c9OutfieldToTouchlines({kPasser, kMate, kRunner});
        c9KeepersInGoal();
        sign = (mtPersons[kPasser].side & 1) ? -1.0f : 1.0f;
        const uint16_t up = 16384;  // across the pitch: no shot at goal to pick instead
        c9HoldAtPassFoot(kPasser, sign * 1000.0f, 0.0f, up);
        c9PlaceStanding(kMate, sign * 1000.0f, -3600.0f, up);
        c9PlaceStanding(kRunner, sign * 4000.0f, -1500.0f, up);
    }
    void TearDown() override {
        padReset();
        plPadControlReset();
        mtRateByte = 0;
    }
    static uint8_t personOf(int k) { return PadControlRecords[k].person; }
    // One frame with the pads' newly pressed buttons, then the invariant of
    // the scene: the two pads never hold one person, and each holds one of
    // its team.
    void frame(uint32_t pressA = 0, uint32_t pressB = 0) {
        padRecords[kPadA].pressed = padRecords[kPadA].held = pressA;
        padRecords[kPadB].pressed = padRecords[kPadB].held = pressB;
        c9MatchFrame(run);
        padRecords[kPadA].pressed = padRecords[kPadA].held = 0;
        padRecords[kPadB].pressed = padRecords[kPadB].held = 0;
        const uint8_t a = personOf(kPadA), b = personOf(kPadB);
        EXPECT_NE(a, b) << "frame " << run.frames;
        for (uint8_t who : {a, b}) {
            ASSERT_TRUE(who >= 1 && who <= 22) << "frame " << run.frames;
            EXPECT_EQ(mtPersons[who].team, team) << "frame " << run.frames;
        }
    }
};

TEST_F(PadSwitchScene, TwoPadsSwitchPlayersThroughAnAttack) {
    // The deal from the passer: the chain's head (pad A) gets the nearest
    // (the passer himself), pad B the next (the runner, nearer than the
    // mate), and the head moves on to pad B.
    taiSwitchControlledPlayer(kPasser, 3);
    taiRefreshControlBytes();
    ASSERT_EQ(personOf(kPadA), kPasser);
    ASSERT_EQ(personOf(kPadB), kRunner);
    ASSERT_EQ(ControllerChainHead[team], kPadB);

    // Pad A passes to the mate ahead. The kick hands the receiver to the
    // chain's head, pad B, with the lock-out; the head goes back to pad A.
    const uint32_t pass = c9RawButtonFor(kPadA, kPassButton);
    ASSERT_NE(pass, 0u);
    int kick = -1;
    for (int f = 0; f < 120 && kick < 0; f++) {
        frame(f == 0 ? pass : 0);
        if (mtBall->speed > 0 && LastToucherHistory[0] == kPasser) kick = f;
    }
    ASSERT_GE(kick, 0) << "the pass was never kicked: state " << int(mtPersons[kPasser].actionState);
    EXPECT_EQ(mtPersons[kPasser].passTarget, kMate);
    EXPECT_EQ(personOf(kPadA), kPasser) << "the passer's pad keeps him";
    EXPECT_EQ(personOf(kPadB), kMate) << "the chain's head takes the receiver";
    EXPECT_EQ(ControllerChainHead[team], kPadA);
    const uint8_t lock = PadControlRecords[kPadB].lockOut;
    EXPECT_GT(lock, 0) << "a hand-over locks the button out";
    EXPECT_LE(lock, mtRateByte / 4);

    // Pad B's switch button inside the lock-out is not taken.
    const uint32_t sw = c9RawButtonFor(kPadB, PAD_SWITCH);
    ASSERT_NE(sw, 0u);
    const uint8_t presses = TeamSwitchPressCount[team];
    frame(0, sw);
    frame();
    frame();
    EXPECT_EQ(personOf(kPadB), kMate) << "pressed in the lock-out";
    EXPECT_EQ(TeamSwitchPressCount[team], presses);

    // Pad A's switch while the pass is on its way: the passer has no ball
    // to keep him, so the press is taken and pad A moves to a free
    // team-mate, never the mate pad B holds.
    const uint32_t swA = c9RawButtonFor(kPadA, PAD_SWITCH);
    ASSERT_NE(swA, 0u);
    // (Right after his kick the ball is still at his feet: a press then
    // would be refused.)
    for (int f = 0; f < 60 && taiIsOnBall(kPasser); f++) frame();
    ASSERT_FALSE(taiIsOnBall(kPasser));
    frame(swA);
    EXPECT_EQ(TeamSwitchPressCount[team], presses + 1) << "the press is counted";
    for (int f = 0; f < 2 && personOf(kPadA) == kPasser; f++) frame();
    const uint8_t taken = personOf(kPadA);
    EXPECT_NE(taken, kPasser) << "the switch was served";
    EXPECT_NE(taken, kMate);
    EXPECT_NE(mtPersons[taken].formationPos, 0) << "no keeper without the keeper's buttons";
    EXPECT_EQ(personOf(kPadB), kMate);
    // The attack plays on; the two pads never share a person.
    for (int f = 0; f < 300; f++) frame();

    // Headless, no display pass culls a person: the switching reads every
    // person's object as drawn, as a windowless match defines it.
    for (int i = 1; i <= 22; i++) {
        const MotionCtrl* m = mtPersons[i].motion;
        if (m && m->object) {
            EXPECT_EQ(m->object->culled, 0) << i;
        }
    }
}

}  // namespace
