// The players' reactions of action state 71: the step each role starts in,
// the step machine's main paths one frame at a time, the exits, and the
// choosers' rules that keep roles apart and stand down in special matches.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "match/camera/camview.h"
#include "match/core/ball.h"
#include "match/core/lookpass.h"
#include "match/core/offside.h"
#include "match/core/openplay.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/programs/waitreaction.h"
#include "net/transport/transport.h"
#include "runtime/motion.h"
#include "support/match.h"
#include "support/seedsearch.h"
#include "support/longclaim.h"

namespace {

class Reactions : public ::testing::Test {
protected:
    MatchRun run;
    void SetUp() override {
        ASSERT_TRUE(c9StillOpenPlay(run));
        reset();
    }
    void reset() {
        std::memset(SceneActors, 0, sizeof SceneActors);
        scrBindActors();
        camViewAnswers.flags = 0;
        ModeFiveMatchFlag = 0;
        mtBallOutByte = 0;
        refOffside.delay = REF_OFFSIDE_NONE;
        OutCulprit = 15;
        SetPieceKicker = 16;
        for (int i = 1; i <= 22; i++) mtPersons[i].actionState = ACT_253_STOPPAGE_STAND;
        netInterimSetActive(0);
    }
    // Person 5 in state 71 at the step, standing in midfield facing +x.
    PersonRecord& person(uint16_t step, uint8_t role, uint16_t motion = MOTION_STAND) {
        PersonRecord& p = mtPersons[5];
        p.actionState = ACT_71_REACTION;
        p.actionStep = step;
        p.pos[0] = 1000.0f;
        p.pos[1] = 0.0f;
        p.pos[2] = 500.0f;
        p.facing = p.moveDir = p.wantDir = 0;
        p.runSpeed = 0;
        p.waitCount = 0;
        SceneActors[5].role = role;
        sysMotionStart(p.motion, motion, 0);
        sysMotionBlendDone(p.motion);
        return p;
    }
    static void situation(uint8_t s, uint8_t step = 0) {
        mtSetSeqState(SEQ_1_SITUATION, s);
        mtSetSeqState(SEQ_2_STEP, step);
    }
};

TEST_F(Reactions, EachRoleStartsInItsGroupsStep) {
    struct Case {
        uint8_t role;
        uint16_t wait;
        uint16_t step;
    } cases[] = {
        {0, 0, 13},  {42, 0, 13}, {68, 0, 13}, {61, 0, 13},  // group A
        {3, 0, 18},  {8, 0, 18},  {34, 0, 18},               // group B
        {4, 0, 15},  {51, 0, 15}, {55, 0, 15},               // group C
        {62, 0, 22}, {73, 0, 22},                            // group D
        {0, 5, 2},   {3, 5, 2},   {51, 1, 2},                // moving on its own first
        {62, 5, 22},                                         // group D never waits
    };
    for (const Case& c : cases) {
        PersonRecord& p = person(0, c.role);
        p.waitCount = c.wait;
        scrReactionNextStep(scrGetContext(5));
        EXPECT_EQ(p.actionStep, c.step) << "role " << int(c.role) << " wait " << c.wait;
    }
}

// One frame of the program from a step, in a situation: where the person goes.
TEST_F(Reactions, StepMachineOneFrameAtATime) {
    struct Case {
        const char* what;
        uint8_t situation;
        uint16_t step;
        uint8_t role;
        int32_t speed;
        uint16_t motion;
        uint8_t stateAfter;
        uint16_t stepAfter;
        int motionAfter;  // -1 unchecked
        int waitAfter;    // -1 unchecked
    } cases[] = {
        {"a standing runner stops first", 3, 0, 0, 1200, MOTION_STAND, 71, 8, -1, -1},
        {"no choice outside the restarts: a still player finishes", 26, 0, 0, 0, MOTION_STAND, 253, 0, -1, -1},
        {"group A starts its motion", 26, 13, 5, 0, MOTION_STAND, 71, 14, 1052, -1},
        {"role 36 loops for ever", 26, 13, 36, 0, MOTION_STAND, 71, 14, 1187, 255},
        {"role 68 loops for ever", 26, 13, 68, 0, MOTION_STAND, 71, 14, 1165, 255},
        {"group C first motion outside a restart", 26, 15, 4, 0, MOTION_STAND, 71, 16, 1048, -1},
        {"roles 54 and 55 in a restart go on to 17", 3, 15, 54, 0, MOTION_STAND, 71, 17, -1, -1},
        {"role 54 outside a restart plays on in 16", 26, 15, 54, 0, MOTION_STAND, 71, 16, -1, -1},
        {"group B first motion", 26, 18, 3, 0, MOTION_STAND, 71, 19, 1047, -1},
        {"role 8 in a restart skips to 20", 9, 18, 8, 0, MOTION_STAND, 71, 20, -1, -1},
        {"group D starts its turning gesture", 26, 22, 64, 0, MOTION_STAND, 71, 23, 1077, -1},
        {"role 68 at step 22 goes on without a motion", 26, 22, 68, 0, MOTION_STAND, 71, 23, MOTION_STAND, -1},
        {"open play without a camera shot: gone at once", 1, 14, 5, 0, 1052, 253, 0, -1, -1},
        {"the throw-in being taken ends it", 3, 14, 5, 0, 1052, 253, 0, -1, -1},
    };
    for (const Case& c : cases) {
        reset();
        situation(c.situation, c.situation == 3 && c.step == 14 ? 2 : 0);
        PersonRecord& p = person(c.step, c.role, c.motion);
        p.runSpeed = c.speed;
        scrReactionProgram(5);
        EXPECT_EQ(p.actionState, c.stateAfter) << c.what;
        EXPECT_EQ(p.actionStep, c.stepAfter) << c.what;
        if (c.motionAfter >= 0) {
            EXPECT_EQ(p.motion->motionId, c.motionAfter) << c.what;
        }
        if (c.waitAfter >= 0) {
            EXPECT_EQ(p.waitCount, c.waitAfter) << c.what;
        }
    }
}

TEST_F(Reactions, Role63DoesNotTurnAndTheOthersTurnOverTheirFrames) {
    struct Case {
        uint8_t role;
        uint16_t want;
        int turnRate;
    } cases[] = {
        {63, 16384, 0},
        {64, 16384, 16384 / 54},
        {73, 8000, 8000 / 10},
    };
    for (const Case& c : cases) {
        situation(26);
        PersonRecord& p = person(22, c.role);
        p.wantDir = c.want;
        scrReactionProgram(5);
        EXPECT_EQ(p.turnRate, c.turnRate) << "role " << int(c.role);
    }
}

// In open play the appeal gestures stay while an offside call is pending,
// and end in the stand of state 7 once none is.
TEST_F(Reactions, AppealsInOpenPlayWaitForTheOffsideCall) {
    struct Case {
        uint16_t motion;
        float frame;
        int32_t delay;
        uint8_t state;
        uint16_t step;
    } cases[] = {
        {1099, 0.0f, 20, 71, 14},
        {1099, 0.0f, REF_OFFSIDE_NONE, 7, 0},
        {1110, 50.0f, REF_OFFSIDE_NONE, 7, 0},
        {1110, 10.0f, 20, 71, 14},
        {1052, 10.0f, 20, 253, 0},  // any other gesture: gone without a camera shot
    };
    for (const Case& c : cases) {
        reset();
        situation(1);
        PersonRecord& p = person(14, 61, c.motion);
        p.motion->frame = c.frame;
        refOffside.delay = c.delay;
        scrReactionExitRules(scrGetContext(5));
        EXPECT_EQ(p.actionState, c.state) << "motion " << c.motion << " delay " << c.delay;
        EXPECT_EQ(p.actionStep, c.step) << "motion " << c.motion;
    }
}

TEST_F(Reactions, AStep2PlayerStaysInOpenPlay) {
    situation(1);
    PersonRecord& p = person(2, 51, 908);
    p.waitCount = 20;
    scrReactionProgram(5);
    EXPECT_EQ(p.actionState, ACT_71_REACTION);
    EXPECT_EQ(p.waitCount, 19) << "counts down";
}

TEST_F(Reactions, FollowUpNeedsACameraShotAndNeverInOpenPlay) {
    struct Case {
        const char* what;
        uint8_t situation;
        uint32_t camera;
        int person;  // 15 the culprit
        uint16_t kind;
        int chose;
    } cases[] = {
        {"no camera shot: never", 3, 0, 5, 4, 0},
        {"a shot in a restart: chooses", 3, 1, 5, 4, 1},
        {"open play: not for anyone else", 1, 1, 5, 4, 0},
        {"open play: the culprit after his own touch", 1, 1, 15, 7, 1},
    };
    for (const Case& c : cases) {
        reset();
        situation(c.situation);
        camViewAnswers.flags = c.camera;
        PersonRecord& p = mtPersons[c.person];
        p.actionState = ACT_71_REACTION;
        p.actionStep = 14;
        sysMotionStart(p.motion, 908, 0);
        mtBall->touchKind = c.kind;
        EXPECT_EQ(scrReactionFollowUp(scrGetContext(uint32_t(c.person))), c.chose) << c.what;
        if (c.chose) {
            EXPECT_EQ(p.actionStep, 3) << c.what << ": walks to his place";
        }
    }
}

TEST_F(Reactions, EdgeTurnFacesBackIntoThePitch) {
    struct Case {
        float x, z;
        uint16_t facing;
        uint16_t want;
    } cases[] = {
        {12000.0f, 0.0f, 0, 32768},          // past the goal-line band, facing out
        {12000.0f, 0.0f, 32768, 1234},       // facing in: unchanged
        {-12000.0f, 0.0f, 32768, 0},
        {0.0f, 7200.0f, 40000, 16384},
        {0.0f, -7200.0f, 10000, 49152},
        {12000.0f, 7200.0f, 0, 24576},       // corners
        {12000.0f, -7200.0f, 0, 40960},
        {12000.0f, -7200.0f, 60000, 40960},  // facing out on the far side too
        {12000.0f, -7200.0f, 40000, 1234},
        {-12000.0f, 7200.0f, 20000, 8192},
        {-12000.0f, -7200.0f, 40000, 57344},
        {-12000.0f, -7200.0f, 60000, 1234},  // facing in from the corner
    };
    for (const Case& c : cases) {
        PersonRecord& p = person(3, 0);
        p.pos[0] = c.x;
        p.pos[2] = c.z;
        p.facing = c.facing;
        p.wantDir = 1234;
        scrReactionEdgeTurn(scrGetContext(5));
        EXPECT_EQ(p.wantDir, c.want) << c.x << ", " << c.z << " facing " << c.facing;
    }
}

// Roles that the choosers count are not given twice.
TEST_F(Reactions, ARoleAlreadyPlayedIsNotGivenTwice) {
    struct Case {
        const char* what;
        int32_t speed;
        uint8_t crowd;  // the role another player in state 71 plays
        uint8_t want;
    } cases[] = {
        {"a fast runner turning away takes 9", 3000, 0, 9},
        {"9 taken: 51", 3000, 9, 51},
        {"a still one takes 34", 0, 0, 34},
        {"34 taken: 54", 0, 34, 54},
    };
    for (const Case& c : cases) {
        reset();
        situation(9);
        PersonRecord& p = person(0, 0);
        p.side = uint8_t(mtPersons[15].side ^ 1);  // opposite to the culprit
        p.runSpeed = c.speed;
        p.formationPos = 1;
        p.facing = 32768;  // away from his place ahead
        p.moveDir = p.facing;
        mtBall->touchKind = 4;
        mtBall->predX[1] = p.pos[0] + 100.0f;
        mtBall->predZ[1] = p.pos[2];
        if (c.crowd) {
            mtPersons[7].actionState = ACT_71_REACTION;
            SceneActors[7].role = c.crowd;
        }
        const int r = scrReactionChooseGoalKick(scrGetContext(5));
        EXPECT_EQ(r, 1) << c.what;
        EXPECT_EQ(SceneActors[5].role, c.want) << c.what;
        p.formationPos = 0;
    }
}

// Near the wanted direction means less than 100 degrees (18204.44) apart:
// a whole difference of 18204 is near, 18205 not; role 8's gesture is
// picked by it.
TEST_F(Reactions, NearTheWantedDirectionIsBelowAHundredDegrees) {
    struct Case {
        uint16_t want;
        int nearWant;
        uint16_t gesture;  // role 8's
    } cases[] = {
        {0, 1, 1056},     {18204, 1, 1056}, {18205, 0, 1055},
        {47332, 1, 1056}, {47331, 0, 1055}, {32768, 0, 1055},
    };
    for (const Case& c : cases) {
        reset();
        situation(26);
        PersonRecord& p = person(18, 8);
        p.wantDir = c.want;
        EXPECT_EQ(scrFacingNearWant(scrGetContext(5)), c.nearWant) << "wanted " << c.want;
        scrReactionProgram(5);
        EXPECT_EQ(p.actionStep, 19) << "wanted " << c.want;
        EXPECT_EQ(p.motion->motionId, c.gesture) << "wanted " << c.want;
    }
}

// Moving on his own a player counts every wait down, 255 included: a role
// the edge guard sends back into the pitch with a looping gesture's 255
// still on him does not walk on in step 2 for ever.
TEST_F(Reactions, Step2CountsEveryWaitDown) {
    struct Case {
        uint16_t wait;
        uint16_t after;
    } cases[] = {{255, 254}, {1, 0}, {0, 0}, {20, 19}};
    for (const Case& c : cases) {
        reset();
        situation(1);
        PersonRecord& p = person(2, 51, 908);
        p.waitCount = c.wait;
        scrReactionProgram(5);
        EXPECT_EQ(p.waitCount, c.after) << "wait " << c.wait;
    }
}

// A player watched in role 27 draws the looks of his team-mates within 2048,
// measured on the truncated differences of the coordinates.
TEST_F(Reactions, TeamMatesWithin2048WatchTheRole27Player) {
    struct Case {
        float dx;
        int watches;
    } cases[] = {{2048.6f, 1}, {2049.0f, 0}, {-2048.9f, 1}, {500.0f, 1}, {3000.0f, 0}};
    for (const Case& c : cases) {
        reset();
        situation(26);
        PersonRecord& p = person(14, 27, 1124);
        p.pos[0] = 1000.6f;
        p.formationPos = 0;
        PersonRecord& o = mtPersons[7];
        o.side = p.side;
        o.pos[0] = p.pos[0] + c.dx;
        o.pos[2] = p.pos[2];
        mtPersonSetAttention(7, 0);
        mtPersonAttendTo(7, 0);
        mtPersonSetAttention(7, 0);
        scrReactionProgram(5);
        EXPECT_EQ(mtPersonGetAttention(7) == 2 && mtPersonGetAttendTarget(7) == 5, c.watches == 1) << "dx " << c.dx;
    }
}

TEST_F(Reactions, SpecialMatchesStandDown) {
    // Mode five: step 0 finishes before any chooser.
    situation(3);
    PersonRecord& p = person(0, 0);
    ModeFiveMatchFlag = 1;
    const uint32_t seed = mtGetRandomSeed();
    scrReactionProgram(5);
    EXPECT_EQ(p.actionState, ACT_253_STOPPAGE_STAND);
    EXPECT_EQ(mtGetRandomSeed(), seed) << "no draws";
    // Online the ball-out choice never gives role 36 whatever the draw.
    reset();
    netInterimSetActive(1);
    for (uint32_t s = 1; s <= 20; s++) {
        situation(3);
        PersonRecord& q = person(0, 0);
        mtBallOutByte = 1;
        mtBall->touchKind = 9;
        mtSetRandomSeed(s);
        scrReactionChooseBallOut(scrGetContext(5));
        EXPECT_NE(SceneActors[5].role, 36) << "seed " << s;
        (void)q;
    }
    netInterimSetActive(0);
}

}  // namespace

namespace {

// What the stoppages of one kind gave over whole matches.
struct StoppageTally {
    uint32_t stoppages = 0;     // stoppages from open play back to open play
    uint32_t withReactions = 0; // ... in which waiting players went into state 71
    uint32_t withGestures = 0;  // ... in which one of them played a role (steps 2, 13-23)
};

// One whole seeded match: its stoppages' reactions added to the tallies.
void playReactions(uint32_t seed, StoppageTally& out, StoppageTally& foul, uint32_t& leftReacting, std::string& what) {
    c9MatchStart(0, 1);
    mtSetRandomSeed(seed);
    MatchRun run;
    const uint32_t limit = 3 * 2 * recGetPeriodTicks(0);
    uint8_t last = SIT_1_OPEN_PLAY;
    StoppageTally* kind = nullptr;
    bool entered[23] = {};
    bool gesture = false;
    while (!run.fullTime && run.frames < limit) {
        c9MatchFrame(run);
        if (mtGetSeqState(SEQ_0_STAGE) != STAGE_4_IN_PLAY) continue;
        const uint8_t s = mtGetSeqState(SEQ_1_SITUATION);
        if (last == SIT_1_OPEN_PLAY && s != SIT_1_OPEN_PLAY) {
            kind = s == SIT_3_THROW_IN || s == SIT_4_CORNER || s == SIT_9_GOAL_KICK || s == SIT_26_CORNER_SCENE ? &out
                   : s == SIT_6_FOUL_WHISTLE || s == SIT_12_FOUL_STOPPAGE                                 ? &foul
                                                                                                      : nullptr;
            std::memset(entered, 0, sizeof entered);
            gesture = false;
        }
        if (kind && s != SIT_1_OPEN_PLAY) {
            for (int i = 1; i <= 22; i++) {
                const PersonRecord& p = mtPersons[i];
                if (p.actionState != ACT_71_REACTION) continue;
                entered[i] = true;
                if (p.actionStep == 2 || (p.actionStep >= 13 && p.actionStep <= 23)) gesture = true;
            }
        }
        if (kind && s == SIT_1_OPEN_PLAY && last != SIT_1_OPEN_PLAY) {
            kind->stoppages++;
            bool any = false;
            for (int i = 1; i <= 22; i++) {
                any = any || entered[i];
                if (entered[i] && mtPersons[i].actionState == ACT_71_REACTION) {
                    leftReacting++;
                    what += " seed " + std::to_string(seed) + " frame " + std::to_string(run.frames) + " person " +
                            std::to_string(i) + " step " + std::to_string(mtPersons[i].actionStep);
                }
            }
            if (any) kind->withReactions++;
            if (gesture) kind->withGestures++;
            kind = nullptr;
        }
        last = s;
    }
}

}  // namespace

// Whole seeded matches: at a ball out and at a foul the waiting players go
// into their reactions (state 71) and play them; none of them is still in
// them once the restart is taken and play runs again.
TEST(ReactionsInMatch, StoppagesSendTheWaitingPlayersIntoReactionsAndAllAreBackInPlayByTheRestart) {
    C9_LONG_CLAIM();
    StoppageTally out, foul;
    uint32_t leftReacting = 0;
    std::string what;
    c9Reset();
    // Seed 1's balls out give reactions. A foul whose waiting players react
    // is rare, since the foul scene settles and places most of them itself:
    // the second match is the first of a range with a foul whose waiting
    // players went into their reactions and played a role in them, searched
    // now (2 of 131-170: 159 and 162, so the search starts at 155; it was
    // 101-130 until the sharp turn turned the runner and the keeper tests
    // were built, when none of those had one).
    playReactions(1, out, foul, leftReacting, what);
    struct Played {
        StoppageTally out, foul;
        uint32_t leftReacting = 0;
        std::string what;
    };
    const auto found = firstSeedWith(
        155, 194,
        [](uint32_t seed) {
            Played m;
            playReactions(seed, m.out, m.foul, m.leftReacting, m.what);
            return m;
        },
        [](const Played& m) { return m.foul.withGestures > 0; });
    ASSERT_TRUE(found.found()) << found.none() << " has a foul whose waiting players play a role";
    SCOPED_TRACE(found.trace());
    const Played& m = found.results[0];
    out.stoppages += m.out.stoppages;
    out.withReactions += m.out.withReactions;
    out.withGestures += m.out.withGestures;
    foul.stoppages += m.foul.stoppages;
    foul.withReactions += m.foul.withReactions;
    foul.withGestures += m.foul.withGestures;
    leftReacting += m.leftReacting;
    what += m.what;
    EXPECT_GT(out.withReactions, 0u) << out.stoppages << " balls out";
    EXPECT_GT(out.withGestures, 0u) << out.stoppages << " balls out";
    EXPECT_GT(foul.withReactions, 0u) << foul.stoppages << " fouls";
    EXPECT_GT(foul.withGestures, 0u) << foul.stoppages << " fouls";
    EXPECT_EQ(leftReacting, 0u) << "still reacting when play runs again:" << what;
}
