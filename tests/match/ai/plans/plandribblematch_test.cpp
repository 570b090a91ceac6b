// The headless match: a computer ball holder carrying the ball with an
// opponent in his way dribbles through plan 1 and steers away from him; the
// same seed plays the same frames.
#include <gtest/gtest.h>

#include <vector>

#include "match/actions/basic/dribblestate.h"
#include "match/control/padcommand.h"
#include "match/control/queries/escape.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/teamai.h"
#include "support/match.h"
#include "support/pinability.h"

namespace {

constexpr int kHolder = 7, kPresser = 18;
constexpr size_t kFirstPlanFrame = 2;  // frames 0 and 1: the behaviour is not yet given

struct Trace {
    std::vector<uint32_t> commands;  // the holder's command word after each frame
    std::vector<uint16_t> plans;     // plan word x 256 + step
    std::vector<uint32_t> awayFromPresser;  // the command's angle off the line to the presser
    uint32_t seedAfter = 0;
};

Trace play(uint32_t seed, bool pressed, int frames) {
    MatchRun run;
    c9MatchStart(64, 65);
    for (int f = 0; f < 2000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY); f++) c9MatchFrame(run);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1) << "open play";
    c9StillAfterKickOff();
    taiRefreshControlBytes();  // every player the computer's
    c9KeepersInGoal();
    c9OutfieldToTouchlines({kHolder, kPresser});
    PersonRecord& h = mtPersons[kHolder];
    PersonRecord& o = mtPersons[kPresser];
    // Carrying the ball through midfield toward the attacked goal (+x).
    h.pos[0] = 0.0f;
    h.pos[2] = 0.0f;
    h.facing = h.moveDir = 0;
    h.runSpeed = 3000;
    h.actionState = ACT_3_DRIBBLE;
    h.actionStep = 0;
    if (pressed) {
        o.pos[0] = 1200.0f;  // standing in his way
        o.pos[2] = 0.0f;
        o.facing = 32768;
    } else {
        // Alone: his team-mates well behind him, so no forward pass is on.
        for (int i = 2; i <= 11; i++) {
            if (i == kHolder) continue;
            mtPersons[i].pos[0] = mtPersons[i].targetX = -9000.0f;
        }
    }
    mtBall->pos[0] = 60.0f;
    mtBall->pos[1] = -28.0f;
    mtBall->pos[2] = 0.0f;
    mtBall->speed = 0;
    BallHolder = BallOwner = uint8_t(kHolder);
    LastToucherHistory[0] = uint8_t(kHolder);
    // His ball control decides his first way off the presser: below about 81
    // it lies three eighths back, and the dribble state's turn check lets go
    // of the stick until the state's timer runs out; a good dribbler's 85
    // takes him across.
    c9PinAbilities(kHolder, {{C9AB_BALL_CONTROL, 85}});
    mtSetRandomSeed(seed);
    Trace t;
    for (int f = 0; f < frames; f++) {
        // The team step's look-around that fills the holder's octant crowding
        // is not in the harness yet: it runs here before each frame.
        plBuildThreatMap(kHolder);
        // The ball kept at his feet, moving no faster than he does: a fast ball
        // running away from him would have the plan follow it instead.
        mtBall->pos[0] = h.pos[0] + float(mtCosMul(h.facing, 60));
        mtBall->pos[2] = h.pos[2] + float(mtNegSinMul(h.facing, 60));
        mtBall->dir = h.facing;
        mtBall->speed = 0;
        c9MatchFrame(run);
        t.commands.push_back(h.heldWord);
        t.plans.push_back(uint16_t(h.plan * 256 + (h.aiPlanStep & 255)));
        const uint16_t cmd = taiPadDirToAngle(h.heldWord & 0xF0u);
        t.awayFromPresser.push_back(cmd == PAD_NO_ANGLE ? 0 : mtAngleDiff(cmd, h.angleTo[kPresser]));
    }
    t.seedAfter = mtGetRandomSeed();
    return t;
}

// The holder's ball control, pinned, decides his first way off the presser;
// on both seeds below plan 1 runs from his first plan frame. When a change of
// play has one take another plan, take another seed on which plan 1 runs.
TEST(Plan1Match, CarrierUnderPressureDribblesAwayByPlanOne) {
    for (uint32_t seed : {20u, 41u}) {
        const Trace a = play(seed, true, 40);
        // The ball behaviour, and with it the plan, comes at the holder's
        // first think frame after he took the ball.
        for (size_t f = kFirstPlanFrame; f < a.plans.size(); f++) {
            EXPECT_EQ(a.plans[f] >> 8, 1) << "seed " << seed << " frame " << f << ": plan 1 runs";
            EXPECT_NE(a.commands[f] & 0xF0u, 0u) << "seed " << seed << " frame " << f << ": a run command";
            EXPECT_GE(a.awayFromPresser[f], 16384u)
                << "seed " << seed << " frame " << f << ": steers a quarter turn or more off the presser";
        }
        const Trace b = play(seed, true, 40);
        EXPECT_EQ(a.commands, b.commands) << "seed " << seed;
        EXPECT_EQ(a.plans, b.plans) << "seed " << seed;
        EXPECT_EQ(a.seedAfter, b.seedAfter) << "seed " << seed;
    }
    // With nobody in the way and nobody to pass to ahead the same carrier
    // runs straight at the goal.
    const Trace free = play(77, false, 10);
    for (size_t f = kFirstPlanFrame; f < free.commands.size(); f++) {
        EXPECT_EQ(free.plans[f] >> 8, 1) << f;
        EXPECT_EQ(free.commands[f] & 0xF0u, 0x20u) << "frame " << f << ": octant 0, at goal";
    }
}

}  // namespace
