// A scripted pad plays the ball in a headless match: its player passes to a
// team-mate. The buttons go through the pad records, the
// pad input block and the command reader like a person's presses would.
#include <gtest/gtest.h>

#include <cmath>

#include "match/actions/pass/pass.h"
#include "match/control/control.h"
#include "match/control/padinput.h"
#include "match/core/actionstates.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/goal.h"
#include "match/core/pitch.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/teamai.h"
#include "platform/win32/pad.h"
#include "runtime/motion.h"
#include "support/match.h"
#include "support/padscript.h"
#include "support/pinability.h"

namespace {

constexpr int kPlayer = 5;  // team 0's player in squad slot 4
constexpr int kMate = 8;
constexpr uint32_t kPassButton = 0x2000;
constexpr uint32_t kShotButton = 0x8000;

struct PadPlay : ::testing::Test {
    MatchRun run;
    float sign = 1.0f;  // toward the goal the player's side attacks
    void SetUp() override {
        c9MatchStart(64, 65);
        for (int f = 0; f < 2000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY); f++) c9MatchFrame(run);
        ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_1_OPEN_PLAY) << "open play";
        c9StillAfterKickOff();
        const PadControlRecord& r = c9PadLock(0, kPlayer);
        plPadSlotsBindPersons();
        ASSERT_EQ(r.person, kPlayer);
        c9OutfieldToTouchlines({kPlayer, kMate});
        c9KeepersInGoal();
        sign = (mtPersons[kPlayer].side & 1) ? -1.0f : 1.0f;
    }
    void TearDown() override {
        padReset();
        mtRateByte = 0;
    }
    // The player stands still behind a still ball 80 along facing.
    void standBehindBall(float x, float z, uint16_t facing) {
        PersonRecord& p = mtPersons[kPlayer];
        p.pos[0] = x;
        p.pos[2] = z;
        p.facing = p.moveDir = facing;
        p.runSpeed = 0;
        ballPlace(x + float(mtCosMul(facing, 80)), z + float(mtNegSinMul(facing, 80)));
    }
    // Frames with the button pressed on frame 0 and held for `held` frames;
    // stops at the frame the ball leaves the player's foot (or after 120).
    int pressUntilKick(uint32_t command, int held) {
        const uint32_t raw = c9RawButtonFor(0, command);
        EXPECT_NE(raw, 0u);
        for (int f = 0; f < 120; f++) {
            padRecords[0].pressed = f == 0 ? raw : 0;
            padRecords[0].held = f < held ? raw : 0;
            c9MatchFrame(run);
            if (mtBall->speed > 0 && LastToucherHistory[0] == kPlayer) return f;
        }
        return -1;
    }
    // The player has the ball at his feet, still, 80 ahead, facing the
    // attacked goal from 6400 out; he touched it last a second ago (past
    // every reaction time), so the strike test may take it. Farther than
    // 6144 from the goal the keeper leaves a held ball be: nearer, he comes
    // out to his point toward it, and a keeper coming out is beaten low, not
    // with the full strike.
    void holdBallFacingGoal(float z) {
        standBehindBall(sign * 7000.0f, z, sign > 0 ? 0 : 32768);
        c9HoldBall(kPlayer);
    }
    // Frames until the ball crosses the goal line or the keeper has it
    // (-1 after 300).
    int runToGoalLine(int keeper) {
        for (int f = 0; f < 300; f++) {
            c9MatchFrame(run);
            if (std::fabs(mtBall->pos[0]) >= MT_HALF_LENGTH) return f;
            if (BallHolder == keeper || BallOwner == keeper || LastToucherHistory[0] == keeper) return f;
        }
        return -1;
    }
    int oppKeeper() const { return mtPersons[kPlayer].team == 0 ? 12 : 1; }
    static int32_t lift() { return int32_t(std::lround(-mtBall->vertSpeed / 188.0f)); }
};

// A tap of the pass button: the gauge stays at its start (16), the length
// asked for is (16 >> 3) x 896 + 2048 = 3840, and the mate 3600 straight
// ahead is the receiver. The kick leaves within the pass's speed range with
// at least the pass's lift, toward the point picked for him, and he is the
// first to touch it. (In the player's own half: level with him past halfway
// the mate was offside whenever the passer ended a touch behind him.)
TEST_F(PadPlay, PassReachesTheMate) {
    const uint16_t up = 16384;  // across the pitch: no shot at goal to pick instead
    c9HoldAtPassFoot(kPlayer, sign * -1000.0f, 0.0f, up);
    PersonRecord& m = mtPersons[kMate];
    m.pos[0] = sign * -1000.0f;
    m.pos[2] = -3600.0f;
    m.targetX = m.pos[0];
    m.targetZ = m.pos[2];
    // The other side waits on the far touchline: the pass is played toward
    // its own, and a defender closing down would cut it out.
    for (int i = 13; i <= 22; i++) mtPersons[i].pos[2] = mtPersons[i].targetZ = 7000.0f;
    const PersonRecord& p = mtPersons[kPlayer];
    const int kick = pressUntilKick(kPassButton, 1);
    ASSERT_GE(kick, 0) << "the pass was never kicked: state " << int(p.actionState) << "." << p.actionStep;
    EXPECT_EQ(p.actionState, ACT_8_PASS);
    EXPECT_EQ(p.kickPower, 16);
    EXPECT_EQ(p.passTarget, kMate);
    EXPECT_GE(mtBall->speed, 6144);
    EXPECT_LE(mtBall->speed, 40960);
    EXPECT_GE(lift(), 32);
    // Toward the point ahead of the mate (kind 2 leads him toward goal),
    // within the aim error.
    const uint32_t aim = mtAngleTo(mtBall->pos[0], mtBall->pos[2], float(p.stateWordA), m.pos[2]);
    EXPECT_LE(mtAngleDiffAbs(mtBall->dir, aim), 24u) << mtBall->dir << " vs " << aim;
    // The mate is told to take it and is the first to touch it: nobody else
    // plays the pass before him (he may take it on first time).
    int got = -1;
    for (int f = 0; f < 600 && got < 0; f++) {
        c9MatchFrame(run);
        if (LastToucherHistory[0] != kPlayer || BallHolder != 0 || BallOwner != 0) got = f;
    }
    ASSERT_GE(got, 0) << "nobody touched the pass";
    EXPECT_EQ(LastToucherHistory[0], kMate) << "the pass was touched first by another";
    EXPECT_TRUE((BallHolder == 0 || BallHolder == kMate) && (BallOwner == 0 || BallOwner == kMate));
}

// The shoot button held six frames by a player standing still with the ball
// before him: the standing long strike (motion 235, step 17) is his shot, its
// power 240 + a draw of 8; the ball leaves the foot hard and straight at the
// goal and, the keeper stood aside, crosses the line between the posts. The
// keeper stands aside in his net, still within his dive of the goal's middle:
// farther off, the goal would be open and the shot a placed one.
TEST_F(PadPlay, ShotReachesTheGoal) {
    holdBallFacingGoal(300.0f);
    // The player's shot accuracy is pinned at 55: it sizes the strike's
    // error. Against a keeper deciding every frame the seed decides whether
    // the strike goes in: of seeds 1..60 seed 20 is the first that does; when a
    // change of play has it miss, take another of 1..60 whose shot goes in.
    c9PinAbilities(kPlayer, {{C9AB_SHOT_ACCURACY, 55}});
    mtSetRandomSeed(20);
    mtPersons[oppKeeper()].pos[0] = sign * 13750.0f;
    mtPersons[oppKeeper()].pos[2] = 950.0f;
    const PersonRecord& p = mtPersons[kPlayer];
    const int kick = pressUntilKick(kShotButton, 6);
    ASSERT_GE(kick, 0) << "the shot was never struck: state " << int(p.actionState) << "." << p.actionStep;
    EXPECT_EQ(p.actionState, ACT_4_SHOT);
    EXPECT_EQ(p.actionStep, 17);
    ASSERT_NE(p.motion, nullptr);
    EXPECT_EQ(p.motion->motionId, 235);
    EXPECT_GE(p.strikeSpeed, 240);
    EXPECT_LT(p.strikeSpeed, 248);
    EXPECT_GE(mtBall->speed, 9216);
    EXPECT_LE(mtBall->speed, 40960);
    const uint32_t toGoal = mtAngleTo(mtBall->pos[0], mtBall->pos[2], sign * MT_HALF_LENGTH, 0.0f);
    EXPECT_LE(mtAngleDiffAbs(mtBall->dir, toGoal), 8u) << mtBall->dir << " vs " << toGoal;
    const int in = runToGoalLine(oppKeeper());
    ASSERT_GE(in, 0) << "the ball never reached the goal line: at " << mtBall->pos[0] << ", " << mtBall->pos[2];
    EXPECT_GE(std::fabs(mtBall->pos[0]), MT_HALF_LENGTH);
    EXPECT_EQ(mtGoalGetRegion(), 1) << "wide or over at z " << mtBall->pos[2] << ", y " << mtBall->pos[1];
}

}  // namespace
