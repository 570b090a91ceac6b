// The records' person tests: the clear run to goal and its window, the rear
// line predicted ahead, the key attackers, the back-line player free to go
// with the play, and the free lane for a kicked ball.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdint>

#include "match/ai/behaviour.h"
#include "match/ai/schedule.h"
#include "match/camera/aireads/aipredicates.h"
#include "match/camera/aireads/teamlines.h"
#include "match/camera/records/records.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "support/pitchplace.h"
#include "support/reset.h"

namespace {

constexpr float kPi = 3.14159265f;

class AiPredicatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        c9FreshPitch();
        for (SquadParamRecord& r : mtSquad) r.usable = 1;
        for (int i = 1; i < MT_PERSONS; ++i) {
            PersonRecord& p = mtPersons[i];
            p.squadSlot = uint8_t((i - 1) % 11);
            p.actionState = ACT_1_RUN;
            p.motion = mtMotionCtrl(i);
            mtMotionCtrlSetInPlay(p.motion, 1);
            p.behaviour = BEH_8_ATTACK_SHAPE;
            p.fieldZone = 0;
            p.vel[0] = p.vel[1] = 0.0f;
        }
        pitch::ballStill(0.0f, 0.0f);
    }
    void TearDown() override {
        mtGameModeWord = 0;
        mtMode5 = Mode5Words{};
        for (uint8_t& k : KeyAttackers) k = 0;
        SideOutOfPossession[0] = SideOutOfPossession[1] = 0;
        mtEndSwap = 0;
        mtAssignPersonSides();
    }
    // Every person of the group (its keeper too) on the pitch's x, spread
    // across the pitch so none lies near another's lane.
    static void lineUp(int group, float x) {
        for (int i = 1 + 11 * group; i <= 11 + 11 * group; ++i)
            pitch::place(i, x, (float(i % 11) - 5.0f) * 1200.0f);
    }
    // Person at dist from (x, z) in the direction turn (1/65536 of a full
    // turn) counted from the +x direction, as the match measures angles.
    static void placeOff(int person, float x, float z, float dist, float turn) {
        const float a = turn / 65536.0f * 2.0f * kPi;
        const uint32_t want = (mtAngleTo(0.0f, 0.0f, 1000.0f, 0.0f) + uint32_t(int32_t(turn))) & 0xFFFFu;
        for (float side : {1.0f, -1.0f}) {
            const float px = x + dist * std::cos(a), pz = z + side * dist * std::sin(a);
            if (mtAngleDiff(mtAngleTo(x, z, px, pz), want) <= 48 || side < 0.0f) {
                pitch::place(person, px, pz);
                ASSERT_LE(mtAngleDiff(mtAngleTo(x, z, px, pz), want), 48u) << "placed off the asked angle";
                return;
            }
        }
    }
    // Person on a ring of 200 round the centre spot, at that part of a turn.
    static void ring(int person, float part) {
        pitch::place(person, 200.0f * std::cos(part * 2.0f * kPi), 200.0f * std::sin(part * 2.0f * kPi));
    }
};

// The first outfield person of the side with (0) or without (1) the ball:
// the teams' possession bytes tell it when they differ, whichever end each
// team plays; while they agree the latest toucher's group has the ball.
TEST_F(AiPredicatesTest, SideSecondPersonByPossessionThenTheLatestToucher) {
    struct Case {
        const char* what;
        uint8_t endSwap, outOfPossession[2], toucher;
        int withBall;  // the answer for 0; 1 answers the other group's
    };
    const Case cases[] = {
        {"team 1 has it, team 0 at the first end", 0, {1, 0}, 5, 13},
        {"team 0 has it, team 0 at the first end", 0, {0, 1}, 17, 2},
        {"team 1 has it, at the second end", 1, {1, 0}, 17, 2},
        {"team 0 has it, at the second end", 1, {0, 1}, 5, 13},
        {"neither waits: a group-0 toucher", 0, {0, 0}, 5, 2},
        {"neither waits: a group-1 toucher", 1, {0, 0}, 17, 13},
        {"both wait: a group-1 toucher", 0, {1, 1}, 12, 13},
        {"both wait: a group-0 toucher", 1, {1, 1}, 11, 2},
    };
    for (const Case& c : cases) {
        mtEndSwap = c.endSwap;
        mtAssignPersonSides();
        SideOutOfPossession[0] = c.outOfPossession[0];
        SideOutOfPossession[1] = c.outOfPossession[1];
        LastToucherHistory[0] = c.toucher;
        EXPECT_EQ(recGetSideSecondPerson(0), c.withBall) << c.what;
        EXPECT_EQ(recGetSideSecondPerson(1), c.withBall == 2 ? 13 : 2) << c.what;
        EXPECT_EQ(aiSideFirst(0), c.withBall) << c.what << ": the player AI asks the same";
    }
}

// recHasClearRun: attacker 10 at (2000, 0) runs at the goal along +x (the
// aim's z is narrowed toward the centre: on the centre line it is straight).
// Every opponent stands well behind him but the one placed; both offside
// lines lie on him, so the window is the field zone's alone.
TEST_F(AiPredicatesTest, ClearRunWindowByZoneDistanceAndLines) {
    struct Case {
        const char* what;
        float turn, dist;    // the placed opponent (person 16) off the run
        uint8_t zone;
        float ownLine, oppLine;  // rearLine2 of his group and of the other
        bool clear;
    };
    const float x = 2000.0f;
    const Case cases[] = {
        {"nobody near the run", 16000, 5000, 0, x, x, true},
        {"far, inside the base window", 4096 - 128, 5000, 0, x, x, false},
        {"far, outside the base window", 4096 + 128, 5000, 0, x, x, true},
        {"zones 2 and 3 widen to 4352", 4352 - 128, 5000, 2, x, x, false},
        {"zone 3 too", 4352 - 128, 5000, 3, x, x, false},
        {"zone 2 stops at 4352", 4352 + 128, 5000, 2, x, x, true},
        {"zones 4 and 5 widen to 4608", 4608 - 128, 5000, 5, x, x, false},
        {"zone 4 too", 4608 - 128, 5000, 4, x, x, false},
        {"zone 4 stops at 4608", 4608 + 128, 5000, 4, x, x, true},
        {"within 1536: window + 2048", 4096 + 2048 - 128, 1400, 0, x, x, false},
        {"within 1536: not beyond", 4096 + 2048 + 128, 1400, 0, x, x, true},
        {"within 2048: window + 1536", 4096 + 1536 - 128, 1900, 0, x, x, false},
        {"within 2048: not + 2048", 4096 + 1536 + 128, 1900, 0, x, x, true},
        {"just past 2048: the base window", 4096 + 256, 2100, 0, x, x, true},
        // Each line 8 x 512 off him adds 512.
        {"own line 4096 behind widens", 4096 + 384, 5000, 0, x - 4096, x, false},
        {"opponents' line 4096 ahead widens", 4096 + 384, 5000, 0, x, x + 4096, false},
        {"both lines add up", 4096 + 896, 5000, 0, x - 4096, x + 4096, false},
        {"one line is not enough for that", 4096 + 896, 5000, 0, x - 4096, x, true},
    };
    for (const Case& c : cases) {
        SetUp();
        lineUp(1, -8000.0f);
        pitch::place(10, x, 0.0f);
        placeOff(16, x, 0.0f, c.dist, c.turn);
        mtPersons[10].fieldZone = c.zone;
        TeamLines[0].rearLine2 = c.ownLine;
        TeamLines[1].rearLine2 = c.oppLine;
        pitch::refresh();
        EXPECT_EQ(recHasClearRun(10), c.clear) << c.what;
    }
}

// Who counts: his own half never runs; opponents up to 1024 behind him count
// (a run near the goal line aims across the pitch), the keeper and inactive
// persons never do; group 1 is the same mirrored.
TEST_F(AiPredicatesTest, ClearRunWhoBlocks) {
    struct Case {
        const char* what;
        int group;
        float px, pz;        // the runner, in his own frame
        int blocker;         // 0 none; in the other group's numbering from 1 (keeper)
        float bx, bz;        // the blocker, in the runner's frame
        bool inactive;
        bool clear;
    };
    const Case cases[] = {
        {"own half, nobody near", 0, -100, 0, 0, 0, 0, false, false},
        {"half a unit into his own half", 0, -0.5f, 0, 0, 0, 0, false, false},
        {"on halfway, nobody near", 0, 0, 0, 0, 0, 0, false, true},
        {"the keeper in the lane is no block", 0, 4000, 0, 1, 9000, 0, false, true},
        {"an outfield player in the lane", 0, 4000, 0, 5, 9000, 0, false, false},
        {"an inactive one is no block", 0, 4000, 0, 5, 9000, 0, true, true},
        // Wide on the goal line the run aims across the goal mouth (dx 65,
        // dz -4389): an opponent a little behind him lies inside the window.
        {"900 behind him, by the aim", 0, 13400, 6000, 5, 12500, 3000, false, false},
        {"1100 behind him is no block", 0, 13400, 6000, 5, 12300, 3000, false, true},
        {"group 1: the same lane", 1, 4000, 0, 5, 9000, 0, false, false},
        {"group 1: own half", 1, -100, 0, 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        const int other = c.group ^ 1;
        const float s = c.group ? -1.0f : 1.0f;
        lineUp(other, -12000.0f * s);  // deep in the runner's back
        const int runner = c.group ? 21 : 10;
        pitch::place(runner, c.px * s, c.pz * s);
        if (c.blocker) {
            const int b = 11 * other + c.blocker;
            pitch::place(b, c.bx * s, c.bz * s);
            if (c.inactive) mtPersons[b].actionState = ACT_255_INACTIVE;
        }
        // The lines on the runner: the window is 4096 (+ 1536 or 2048 near).
        TeamLines[0].rearLine2 = TeamLines[1].rearLine2 = c.px * s;
        pitch::refresh();
        EXPECT_EQ(recHasClearRun(runner), c.clear) << c.what;
    }
}

// recPredictRearLine: the second-rearmost of the group, outfield players moved
// frames x their speed (half going back), the keeper where he stands.
TEST_F(AiPredicatesTest, RearLinePredictedAhead) {
    struct Mover {
        int slot;  // 1 keeper .. 11
        float x, vx;  // own frame: +vx goes forward
    };
    struct Case {
        const char* what;
        int group;
        int frames;
        Mover m[3];
        int active;  // of the group, the first this many movers; -1: all eleven
        float line;  // own frame
    };
    const Case cases[] = {
        {"standing: the line where it stands", 0, 50, {{1, -12000, 0}, {2, -9000, 0}, {3, -8000, 0}}, -1, -9000},
        {"stepping up: the full speed", 0, 50, {{1, -12000, 0}, {2, -9000, 20}, {3, -8000, 0}}, -1, -8000},
        {"stepping up a little", 0, 10, {{1, -12000, 0}, {2, -9000, 20}, {3, -8000, 0}}, -1, -8800},
        {"dropping back: half the speed", 0, 50, {{1, -12000, 0}, {2, -9000, -20}, {3, -8000, 0}}, -1, -9500},
        {"the keeper is not moved", 0, 50, {{1, -9500, 40}, {2, -9000, 0}, {3, -8000, 0}}, -1, -9000},
        {"an outfield player passes the keeper back", 0, 50, {{1, -11000, 0}, {2, -10000, -80}, {3, -8000, 0}}, -1, -11000},
        {"no frames: no move", 0, 0, {{1, -12000, 0}, {2, -9000, 500}, {3, -8000, 0}}, -1, -9000},
        {"group 1 mirrored", 1, 50, {{1, -12000, 0}, {2, -9000, 20}, {3, -8000, 0}}, -1, -8000},
        {"group 1 dropping back", 1, 50, {{1, -12000, 0}, {2, -9000, -20}, {3, -8000, 0}}, -1, -9500},
        {"only one active: his line", 0, 50, {{2, -7000, 0}, {3, 0, 0}, {4, 0, 0}}, 1, -7000},
        {"nobody active: behind the own goal line", 0, 50, {{2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, 0, -14489},
        {"group 1, nobody active", 1, 50, {{2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, 0, -14489},
    };
    for (const Case& c : cases) {
        SetUp();
        const float s = c.group ? -1.0f : 1.0f;
        const int first = 1 + 11 * c.group;
        lineUp(c.group, 0.0f);  // the rest up on halfway: never the line
        if (c.active >= 0)
            for (int i = first; i <= first + 10; ++i) mtPersons[i].actionState = ACT_255_INACTIVE;
        for (int k = 0; k < 3; ++k) {
            PersonRecord& p = mtPersons[first + c.m[k].slot - 1];
            p.pos[0] = c.m[k].x * s;
            p.vel[0] = c.m[k].vx * s;
            if (k < c.active) p.actionState = ACT_1_RUN;
        }
        EXPECT_FLOAT_EQ(recPredictRearLine(c.group, c.frames), c.line * s) << c.what;
    }
}

// Standing still, the prediction is the measured offside line; in mode five
// without offside group 1 has none.
TEST_F(AiPredicatesTest, RearLineAgreesWithTheMeasureAndModeFive) {
    lineUp(0, -6000.0f);
    lineUp(1, 5000.0f);
    pitch::place(1, -12000.0f, 0.0f);
    pitch::place(3, -9000.0f, 100.0f);
    pitch::place(12, 12500.0f, 0.0f);
    pitch::place(18, 8000.0f, 100.0f);
    recMeasureTeamLines();
    EXPECT_FLOAT_EQ(recPredictRearLine(0, 44), TeamLines[0].rearLine2);
    EXPECT_FLOAT_EQ(recPredictRearLine(1, 44), TeamLines[1].rearLine2);
    EXPECT_FLOAT_EQ(recPredictRearLine(1, 44), 8000.0f);
    mtGameModeWord = 5;
    const bool judged = mtMode5TaskTest() != 0;
    ASSERT_FALSE(judged) << "the mode-five words at rest judge no offside";
    EXPECT_FLOAT_EQ(recPredictRearLine(1, 44), 14489.0f);
    EXPECT_FLOAT_EQ(recPredictRearLine(0, 44), -9000.0f) << "group 0 keeps its line";
}

TEST_F(AiPredicatesTest, MarkedTrioIsTheKeyAttackers) {
    KeyAttackers[0] = 7;
    KeyAttackers[1] = 0;
    KeyAttackers[2] = 19;
    struct Case {
        int person, marked;
    };
    const Case cases[] = {{7, 1}, {19, 1}, {8, 0}, {18, 0}, {0, 0}, {1, 0}};
    for (const Case& c : cases) EXPECT_EQ(recIsMarkedTrio(c.person), c.marked) << c.person;
    KeyAttackers[1] = 8;
    EXPECT_EQ(recIsMarkedTrio(8), 1);
}

// recCanJoinAttack: the ball at (1000, 0), on this side of the 3008 focus
// limit; the person stands behind it by the given amount.
TEST_F(AiPredicatesTest, CanJoinAttackBehindTheBall) {
    struct Case {
        const char* what;
        int group;
        float behind;
        uint8_t behaviour;
        bool outOfPossession;
        float ballX;  // own frame
        int expect;
    };
    const Case cases[] = {
        {"2048 behind", 0, 2048, 8, false, 1000, 1},
        {"2047 behind", 0, 2047, 8, false, 1000, 0},
        {"level with the ball", 0, 0, 8, false, 1000, 0},
        {"ahead of the ball", 0, -3000, 8, false, 1000, 0},
        {"far behind", 0, 8000, 8, false, 1000, 1},
        {"holding the line: 2560", 0, 2560, 29, false, 1000, 1},
        {"holding the line: 2559 is not", 0, 2559, 29, false, 1000, 0},
        {"team out of possession", 0, 4000, 8, true, 1000, 0},
        {"a key-attacker behaviour (class 1)", 0, 4000, 9, false, 1000, 0},
        {"a running behaviour (class 2)", 0, 4000, 18, false, 1000, 0},
        {"the focus beyond 3008", 0, 4000, 8, false, 3100, 0},
        {"the focus at 3000", 0, 4000, 8, false, 3000, 1},
        {"group 1: 2048 behind", 1, 2048, 8, false, 1000, 1},
        {"group 1: 2047 behind", 1, 2047, 8, false, 1000, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        const float s = c.group ? -1.0f : 1.0f;
        const int person = c.group ? 14 : 3;
        pitch::ballStill(c.ballX * s, 0.0f);
        pitch::place(person, (c.ballX - c.behind) * s, 3000.0f);
        mtPersons[person].behaviour = c.behaviour;
        SideOutOfPossession[mtPersons[person].team & 1] = c.outOfPossession ? 1 : 0;
        EXPECT_EQ(recCanJoinAttack(person), c.expect) << c.what;
    }
}

// recLaneAngle: kicker 5 of group 0 at (0, 0) facing +x (angle 0), the ball
// at his feet; one opponent (person 15) stands 1200 out along a direction.
// The lane turns by 768 toward the side the asked angle lies from the facing.
TEST_F(AiPredicatesTest, LaneAngleTurnsAwayFromTheOpponent) {
    struct Case {
        const char* what;
        uint32_t asked;
        float oppTurn, oppDist;  // 1/65536 turn off +x; 0 dist: nobody near
        uint32_t expect;
        uint8_t blocker;
    };
    const Case cases[] = {
        {"free lane: as asked", 2000, 0, 0, 2000, 255},
        {"opponent beyond 1536: as asked", 0, 0, 1600, 0, 255},
        // The cone at 1200 is 8/256 wide; stepping 768 up clears it on the third turn.
        {"blocked, asked to the left", 100, 100, 1200, 100 + 3 * 768, 255},
        {"blocked, asked to the right", 65436, 65436, 1200, 65436 - 3 * 768, 255},
        {"straight on turns left", 0, 0, 1200, 3 * 768, 255},
        {"blocked a little off the lane", 100, 800, 1200, 100 + 4 * 768, 255},
    };
    for (const Case& c : cases) {
        SetUp();
        lineUp(1, -12000.0f);
        lineUp(0, -12000.0f);
        pitch::place(5, 0.0f, 0.0f, 0);
        if (c.oppDist > 0.0f) placeOff(15, 0.0f, 0.0f, c.oppDist, c.oppTurn);
        pitch::refresh();
        uint8_t who = 77;
        EXPECT_EQ(recLaneAngle(5, c.asked, &who), c.expect) << c.what;
        EXPECT_EQ(who, c.blocker) << c.what;
    }
}

// Opponents all round: no lane in 32 turns keeps the asked angle and names
// the first one in the way; team-mates never block.
TEST_F(AiPredicatesTest, LaneAngleWithoutAFreeLane) {
    lineUp(1, -12000.0f);
    lineUp(0, -12000.0f);
    pitch::place(5, 0.0f, 0.0f, 0);
    // Ten opponents ringed at 200: inside 256 the cone is 40/256 wide.
    for (int k = 0; k < 10; ++k) ring(13 + k, float(k) / 10.0f);
    pitch::refresh();
    uint8_t who = 0;
    EXPECT_EQ(recLaneAngle(5, 1000, &who), 1000u);
    EXPECT_GE(who, 13);
    EXPECT_LE(who, 22);
    // The same ring of team-mates leaves the lane as asked.
    for (int k = 0; k < 10; ++k) pitch::place(13 + k, -12000.0f, (float(k) - 5.0f) * 1200.0f);
    for (int k = 0; k < 9; ++k) ring(2 + k + (k >= 3 ? 1 : 0), float(k) / 9.0f);
    pitch::refresh();
    EXPECT_EQ(recLaneAngle(5, 1000, &who), 1000u);
    EXPECT_EQ(who, 255);
    EXPECT_EQ(recLaneAngle(5, 0x11000u), 0x1000u) << "the angle is taken as 16 bits";
}

}  // namespace
