// The ball meet point search: the kinds' rule sets on one ball path, the
// stride that shrinks near the person, the height limits, the walk that
// finds nothing or sees the ball leave the pitch, and the front ends' reuse
// of a meet point found in the same step.
#include <gtest/gtest.h>

#include <cmath>

#include "match/control/motion/meetpoint.h"
#include "match/core/seqstate.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/teamai/reach.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/oneperson.h"

namespace {

constexpr int kLast = BALL_PREDICT_STEPS - 1;

class Meet : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        motion.motionId = 554;
        BallTouchTimer = 200.0f;
        BallHolder = BallOwner = 0;
        taiSideActivePair[0][0] = taiSideActivePair[0][1] = 255;
        taiSideActivePair[1][0] = 14;
        taiSideActivePair[1][1] = 15;
        p->distTo[14] = p->distTo[15] = 4000000000u;  // the opponents far away
        p->topSpeed = 6400;
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);  // open play: the search applies its full rule set
        BodyPoint[1] = -100.0f;
        // The ball a few metres off, at rest on the ground, the same in every entry.
        place(300.0f, 0.0f);
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) entry(i, 300.0f, -28.0f, 0.0f, 3000, 0);
    }
    void place(float x, float z) {
        mtBall->pos[0] = x;
        mtBall->pos[1] = -28.0f;
        mtBall->pos[2] = z;
        const double d2 = double(x - p->pos[0]) * (x - p->pos[0]) + double(z - p->pos[2]) * (z - p->pos[2]);
        p->distSqToBall = uint32_t(d2);
        p->ballDist = uint32_t(std::sqrt(d2));
        p->angleToBall = uint16_t(mtAngleTo(p->pos[0], p->pos[2], x, z));
    }
    static void entry(int i, float x, float y, float z, int32_t speed, uint16_t dir) {
        mtBall->predX[i] = x;
        mtBall->predY[i] = y;
        mtBall->predZ[i] = z;
        mtBall->predSpeed[i] = speed;
        mtBall->predDir[i] = dir;
        mtBall->predVertSpeed[i] = 0;
    }
};

// One path for every kind: entries 0-39 up in the air (above the height
// limit), 40-59 a fast ball crossing at 80/256 to the line from the person,
// from 60 on a slow one. The possession countdown is 50, the restart angle
// 4/256 off the line to the ball, the body turned away from it. A kind
// answers the first entry that passed the geometry (result) and leaves the
// entry it accepted in the ball record.
TEST_F(Meet, EachKindAnswersByItsRules) {
    for (int i = 0; i < BALL_PREDICT_STEPS; ++i)
        entry(i, 300.0f, i < 40 ? -1000.0f : -28.0f, 0.0f, i < 60 ? 9000 : 3000, 20480);
    mtBall->possessionCountdown = 50;
    mtBall->dir = 16384;
    mtBall->speed = 9000;
    p->refDir = 1024;
    p->facing = 32768;
    struct Case {
        int kind;
        int32_t result;
        int32_t accepted;  // meetSteps
        int frames;        // meetFrames
        const char* why;
    };
    const Case cases[] = {
        {0, 40, 40, 41, "no approach angle in the strict search: the first entry down"},
        {1, 40, 60, 61, "the fast crossing ball fails the tail; a ball under 4096 is taken"},
        {2, 40, 60, 61, "goal check: a ball under 5121"},
        {3, 40, 60, 61, "no opponent near: the goal check"},
        {4, 40, 40, 41, "no further rules"},
        {5, 40, 60, 61, "after a long untouched spell a slow ground ball"},
        {6, 48, 48, 49, "skipped while the flight lasts past the stride, the run off the restart angle"},
        {7, 40, 40, 41, "no further rules"},
        {8, 40, kLast, kLast, "never away from the goal areas: the walk runs out"},
        {9, 40, kLast, kLast, "never away from the goal areas: the walk runs out"},
        {10, 48, 48, 49, "the ball's way turns off the approach while the flight lasts"},
        {11, 0, 222, kLast, "facing away from a ball along the restart angle: no entry at all, stride 2"},
        {32, 60, 60, 61, "faster than the top speed + 512 is never met"},
        {34, 48, 48, 49, "only once the flight ends within the stride"},
        {35, 40, 40, 41, "the first reachable entry"},
    };
    for (const Case& c : cases) {
        taiReachRecordsReset();
        const int32_t r = plFindBallMeetPoint(5, 5, 6400, c.kind, 100000, -384);
        EXPECT_EQ(r, c.result) << "kind " << c.kind << ": " << c.why;
        EXPECT_EQ(mtBall->meetSteps, c.accepted) << "kind " << c.kind;
        EXPECT_EQ(mtBall->meetFrames, c.frames) << "kind " << c.kind;
        EXPECT_FLOAT_EQ(mtBall->meetX, mtBall->predX[c.accepted]) << "kind " << c.kind;
    }
}

// Far from the person the walk probes one entry per metre of distance; within
// 2 metres every entry. A single entry low enough to play is found near the
// person and jumped over far from him.
TEST_F(Meet, StrideShrinksNearThePerson) {
    struct Case {
        float farX;      // where the ball is for entries 0-99
        int lowEntry;    // the only entry below the height limit among 0-99
        int32_t want;    // accepted entry
    };
    const Case cases[] = {
        {300.0f, 50, 50},    // near: every entry probed
        {5000.0f, 50, 130},  // 19 metres off: probes 0, 19, 38, 57, ... miss 50; then the near entry 130
        {5000.0f, 57, 57},   // ... but 57 is probed
    };
    for (const Case& c : cases) {
        taiReachRecordsReset();
        place(c.farX, 0.0f);
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            const bool low = i == c.lowEntry || i == 130;
            entry(i, i < 100 ? c.farX : 300.0f, low ? -28.0f : -1000.0f, 0.0f, 3000, 0);
        }
        plFindBallMeetPoint(5, 5, 6400, 35, 100000, -384);
        EXPECT_EQ(mtBall->meetSteps, c.want) << "ball at " << c.farX << ", low entry " << c.lowEntry;
    }
}

// At 15 frames a second one frame at 60 is no logic step: a stride taken
// from that table entry would stay on the same entry for ever. The walk
// still steps on and runs out at the 56-step horizon.
TEST_F(Meet, StrideNeverZeroAtLowFrameRates) {
    sysMotionBankPtr->baseFrameStep = 4.0f;
    mtFillFrameStepTable();
    ASSERT_EQ(FrameStepTable[1], 0);
    place(100.0f, 0.0f);  // within a metre: the first stride is the table's entry 1
    p->facing = 32768;    // kind 11 skips every entry before the stride is renewed
    const int32_t r = plFindBallMeetPoint(5, 5, 6400, 11, 100000, -384);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(plMeetHorizon(), 56);
    EXPECT_EQ(mtBall->meetFrames, 55);
    EXPECT_EQ(mtBall->meetSteps, 55) << "one entry a step";
}

// Strict mode (open play) keeps the caller's limit; the loose search (a
// restart, here a throw-in, with the record not marked) replaces it by the
// jumping reach rescale(jump, 50) - 739.
TEST_F(Meet, HeightLimitByMode) {
    struct Case {
        bool strict;
        int32_t limit;
        float y;
        uint32_t jump;
        bool met;
    };
    const Case cases[] = {
        {true, -384, -500.0f, 0, false},  // higher than the caller allows
        {true, -544, -500.0f, 0, true},
        {true, -384, -384.0f, 0, true},   // at the limit
        {false, -384, -500.0f, 0, true},  // loose: up to 739
        {false, -384, -739.0f, 0, true},
        {false, -384, -740.0f, 0, false},
        {false, -384, -700.0f, 90, false},  // rescale(90, 50) = 80: up to 659
        {false, -384, -659.0f, 90, true},
        {false, -384, -660.0f, 90, false},  // the floor of the rescale is 50, not 51
    };
    for (const Case& c : cases) {
        taiReachRecordsReset();
        mtSetSeqState(SEQ_1_SITUATION, c.strict ? 1 : 3);
        mtPersonSquad(p)->ability[2] = c.jump;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) entry(i, 300.0f, c.y, 0.0f, 3000, 0);
        plFindBallMeetPoint(5, 5, 6400, 35, 100000, c.limit);
        EXPECT_EQ(mtBall->meetHeight != 0, c.met) << "strict " << c.strict << " y " << c.y << " jump " << c.jump;
        EXPECT_EQ(taiReachRecordOf(5)->spare, c.strict ? 1 : TAI_REACH_EMPTY) << "the strict search marks the second byte";
        EXPECT_EQ(taiReachRecordOf(5)->state, TAI_REACH_EMPTY) << "and leaves the record's state alone";
    }
    // A marked record keeps the search strict at a restart too.
    mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
    taiReachRecordOf(5)->spare = 1;
    for (int i = 0; i < BALL_PREDICT_STEPS; ++i) entry(i, 300.0f, -500.0f, 0.0f, 3000, 0);
    plFindBallMeetPoint(5, 5, 6400, 35, 100000, -384);
    EXPECT_EQ(mtBall->meetHeight, 0);
}

// Nothing reachable: the walk runs to the horizon and answers the first
// entry that passed the geometry. A ball leaving the pitch ends the walk at
// the first probed entry outside with the time the person needs to get there.
TEST_F(Meet, NoReachableEntryAndTheBallLeavingThePitch) {
    for (int i = 0; i < BALL_PREDICT_STEPS; ++i) entry(i, 5000.0f, i < 30 ? -1000.0f : -28.0f, 0.0f, 3000, 0);
    place(5000.0f, 0.0f);
    // Probes 0, 19, 38, ...: entry 38 is the first one down.
    EXPECT_EQ(plFindBallMeetPoint(5, 5, 0, 35, 0, -384), 38) << "the first entry down, never reached";
    EXPECT_EQ(mtBall->meetFrames, kLast);
    EXPECT_EQ(mtBall->meetHeight, 0);

    // Rolling over the touch line from z = 8000, 10 a step, with the person
    // at the centre running 78 a step: probes 0, 31, 63, 96 (z 8960).
    for (int i = 0; i < BALL_PREDICT_STEPS; ++i) entry(i, 0.0f, -28.0f, 8000.0f + 10.0f * float(i), 2560, 49152);
    place(0.0f, 8000.0f);
    EXPECT_EQ(plFindBallMeetPoint(5, 5, 20000, 35, 32, -384), 8960 / 78);
    EXPECT_EQ(mtBall->meetFrames, 8960 / 78);
    EXPECT_EQ(mtBall->meetSteps, 96);
    EXPECT_EQ(mtBall->meetHeight, -28);
    // A ball already beyond the line is followed on: probes 0, 33, 68, 104
    // and 142, where 32 + 142 x 78 covers the 10120.
    place(0.0f, 8700.0f);
    for (int i = 0; i < BALL_PREDICT_STEPS; ++i) entry(i, 0.0f, -28.0f, 8700.0f + 10.0f * float(i), 2560, 49152);
    plFindBallMeetPoint(5, 5, 20000, 35, 32, -384);
    EXPECT_EQ(mtBall->meetSteps, 142);
    EXPECT_EQ(mtBall->meetHeight, -28);
}

// The speed a chase is searched at never drops below a floor: 2048 in the
// states 7 and 16, (448 - tiredness) x 12 elsewhere. Seen in the reach of
// entry 100 of a ball 2600 away: reach = 32 + 100 x speed / 256.
TEST_F(Meet, SpeedFloorByState) {
    for (int i = 0; i < BALL_PREDICT_STEPS; ++i) entry(i, i < 100 ? 300.0f : 2600.0f, -28.0f, 0.0f, 3000, 0);
    for (int i = 0; i < 100; ++i) mtBall->predY[i] = -1000.0f;
    place(300.0f, 0.0f);
    struct Case {
        uint8_t state;
        uint8_t tiredness;
        bool reached;
    };
    const Case cases[] = {
        {16, 0, false},  // 2048: 8 a step, 832 < 2600
        {7, 0, false},
        {1, 0, true},    // 5376: 21 a step, reached at entry 130
        {1, 100, true},  // 4176: 16 a step, at entry 170
        {1, 250, false}, // 2376: 9 a step
    };
    for (const Case& c : cases) {
        taiReachRecordsReset();
        p->actionState = c.state;
        p->tiredness = c.tiredness;
        plFindBallMeetPoint(5, 5, 0, 35, 32, -384);
        EXPECT_EQ(mtBall->meetHeight != 0, c.reached) << "state " << int(c.state);
    }
}

// The goal check's look a little ahead on the path stays on the path: at the
// last entry it reads the last entry, not what lies after the array.
TEST_F(Meet, GoalCheckLookAheadStaysOnThePath) {
    for (int i = 0; i < BALL_PREDICT_STEPS; ++i) entry(i, 300.0f, i < kLast ? -1000.0f : -28.0f, 0.0f, 9000, 23040);
    mtBall->predZ[15] = 1000.0f;  // what follows predY in the record
    BodyPoint[1] = 0.0f;
    const int32_t r = plFindBallMeetPoint(5, 5, 6400, 2, 100000, -384);
    EXPECT_EQ(r, kLast);
    EXPECT_EQ(mtBall->meetFrames, kLast + 1) << "accepted by the look ahead, not run out";
}

// The front ends reuse a meet point kept in this step while the ball is
// farther than 288 (the ensuring one at any distance); the one without save
// leaves the record alone.
TEST_F(Meet, FrontEndsReuseAFreshMeetPoint) {
    struct Case {
        void (*call)(int);
        uint32_t ballDist;
        bool stale;
        bool reused;
        bool saved;
        const char* name;
    };
    const Case cases[] = {
        {plBallMeetPointCached, 289, false, true, true, "cached, far"},
        {plBallMeetPointCached, 288, false, false, true, "cached, at 288"},
        {plBallMeetPointCached, 289, true, false, true, "cached, from an earlier step"},
        {plBallMeetPointEnsure, 100, false, true, true, "ensure, near"},
        {plBallMeetPointEnsure, 100, true, false, true, "ensure, stale"},
        {plBallMeetPointNoSave, 289, false, true, false, "no save, far"},
        {plBallMeetPointNoSave, 288, false, false, false, "no save, near"},
        {[](int n) { plBallMeetPointWith(n, -384); }, 288, false, false, true, "with a limit, near"},
        {[](int n) { plBallMeetPointWith(n, -384); }, 300, false, true, true, "with a limit, far"},
    };
    // The ball right at the person's feet: any search meets it at once.
    place(10.0f, 0.0f);
    for (int i = 0; i < BALL_PREDICT_STEPS; ++i) entry(i, 10.0f, -28.0f, 0.0f, 3000, 0);
    for (const Case& c : cases) {
        taiReachRecordsReset();
        mtFrameCounter = 10;
        mtBall->meetFrames = 77;  // a point kept earlier in this step
        mtBall->meetX = 1234.0f;
        taiSaveReachRecord(5);
        mtBall->meetFrames = 0;
        mtBall->meetX = 0.0f;
        if (c.stale) mtFrameCounter = 10 + FrameStepTable[3] + 1;  // past the freshness of a near run
        p->ballDist = c.ballDist;
        c.call(5);
        if (c.reused) {
            EXPECT_EQ(mtBall->meetFrames, 77) << c.name;
            EXPECT_FLOAT_EQ(mtBall->meetX, 1234.0f) << c.name;
        } else {
            EXPECT_EQ(mtBall->meetFrames, 1) << c.name << ": searched (the ball at once)";
            EXPECT_FLOAT_EQ(mtBall->meetX, 10.0f) << c.name;
            EXPECT_EQ(taiReachRecordOf(5)->ownTime, c.saved ? 1 : 77) << c.name;
        }
    }
    mtFrameCounter = 0;
}

// The front end's speed and reach, seen in the entry where a ball resting
// at a distance is first reached: reach + i x speed / 256, with probes every
// 7 entries at 2000 and every 8 at 2200.
TEST_F(Meet, FrontEndSpeedAndReachBySituation) {
    struct Case {
        bool holder, ready;
        uint8_t state, tiredness;
        uint16_t moveDir;
        float dist;
        int32_t want;
        const char* why;
    };
    const Case cases[] = {
        {true, true, 0, 0, 0, 2000.0f, 70, "the holder: top speed 6400 (25 a step) and reach 256"},
        {false, true, 7, 0, 0, 2200.0f, 80, "state 7 along the ball's line: 6912 (27), reach 64"},
        {false, true, 7, 0, 4096, 2200.0f, 88, "16/256 off the ball's line: 6848 (26), reach 96"},
        {false, true, 7, 100, 0, 2000.0f, 91, "state 7, tiredness 100: 5712 (22)"},
        {false, true, 0, 0, 0, 2000.0f, 84, "ready: 97 % of the top speed, 6208 (24), reach 64"},
        {false, false, 0, 0, 0, 2000.0f, 98, "not ready: 4352 raised to the floor 5376 (21), reach 16"},
    };
    for (const Case& c : cases) {
        taiReachRecordsReset();
        place(c.dist, 0.0f);
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) entry(i, c.dist, -28.0f, 0.0f, 0, 0);
        BallHolder = c.holder ? 5 : 0;
        motion.active = c.ready ? 1 : 0;
        p->actionState = c.state;
        p->tiredness = c.tiredness;
        p->moveDir = c.moveDir;
        plBallMeetPointFor(5, -384, false);
        EXPECT_EQ(mtBall->meetSteps, c.want) << c.why;
        EXPECT_EQ(taiReachRecordOf(5)->state, c.state == 7 ? 0 : TAI_REACH_EMPTY) << c.why << ": state 7 always keeps it";
        EXPECT_EQ(taiReachRecordOf(5)->spare, 1) << c.why << ": the strict search's mark";
    }
    BallHolder = 0;
}

// Near the goal the person defends: the goal check of kinds 2, 3 and 8 and
// the goal-area rule of kind 9, for a fast ball crossing at 90/256.
TEST_F(Meet, GoalChecksNearTheOwnGoal) {
    p->pos[0] = -12500.0f;
    BodyPoint[1] = -2000.0f;  // no ball is above the prepared body point
    struct Case {
        int kind;
        float x, z, y;
        int32_t vb;
        uint32_t ballDist;
        bool accepted;
        const char* why;
    };
    const Case cases[] = {
        {2, -13000.0f, 0.0f, -28.0f, 9000, 500, true, "within 963 of the goal centre"},
        {2, -12865.0f, 700.0f, -28.0f, 9000, 500, true, "922 from the goal centre"},
        {2, -12865.0f, 760.0f, -28.0f, 9000, 500, false, "968 from the goal centre"},
        {2, -12000.0f, 1500.0f, -28.0f, 9000, 500, false, "farther from the goal centre"},
        {2, -12000.0f, 1500.0f, -28.0f, 8192, 500, true, "a ball under 8193 in the goal area"},
        {2, -13400.0f, 980.0f, -650.0f, 9000, 500, true, "at the goal line at crossbar height"},
        {2, -13400.0f, 980.0f, -600.0f, 9000, 500, false, "below the crossbar band, 982 from the centre"},
        {3, -12000.0f, 1500.0f, -28.0f, 9000, 2049, true, "crossing under 96/256 with the ball over 2048 off"},
        {3, -12000.0f, 1500.0f, -28.0f, 9000, 2048, false, "... not at 2048"},
        {8, -13000.0f, 0.0f, -28.0f, 9000, 500, true, "as kind 3 in the goal area"},
        {9, -13000.0f, 0.0f, -28.0f, 9000, 500, false, "a fast ball fails the tail"},
        {9, -13000.0f, 0.0f, -28.0f, 8191, 500, true, "a ball under 8192"},
    };
    for (const Case& c : cases) {
        taiReachRecordsReset();
        place(-12500.0f + 1.0f, 0.0f);
        p->ballDist = c.ballDist;
        const uint32_t a = mtAngleTo(p->pos[0], p->pos[2], c.x, c.z);
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) entry(i, c.x, c.y, c.z, c.vb, uint16_t(a + 23040u));
        plFindBallMeetPoint(5, 5, 6400, c.kind, 100000, -800);
        EXPECT_EQ(mtBall->meetFrames < kLast, c.accepted) << "kind " << c.kind << ": " << c.why;
    }
}

// The strict rules at their bounds, each on a path whose every entry is the
// same point 300 ahead (unless the row moves it): met or not, and which entry.
// Someone holds the ball, so the loose ground-ball shortcut stays out of it;
// the ball's way is 80/256 off the line to it, so the tail's angle test fails.
TEST_F(Meet, StrictRulesAtTheirBounds) {
    struct Case {
        const char* name;
        int kind;
        float dist;         // the point's distance along the line
        int32_t vb, vy;     // its speed and vertical speed
        float y;
        float touch;        // BallTouchTimer
        int highUpTo;       // entries before it fly above the caller's limit
        bool ballTurned;    // the ball's own way 128/256 off the line to it
        int accepted;       // meetSteps, or kLast for none
    };
    const Case cases[] = {
        {"kind 1: a ball under 4096 is taken", 1, 300, 4095, 0, -28, 200, 0, false, 0},
        {"kind 1: at 4096 it is not", 1, 300, 4096, 0, -28, 200, 0, false, kLast},
        // Far off, met late: the run it needs (833 x 256 / 49 = 4352 at
        // entry 48) must be below 4352; entry 51 asks 4100.
        {"kind 1: far, a run of 4352 is too much", 1, 833, 5000, 0, -28, 200, 48, false, 51},
        {"kind 1: far, a run of 4346 will do", 1, 832, 5000, 0, -28, 200, 48, false, 48},
        {"kind 1: the ball coming back, touched 96 ago, dropping", 1, 300, 10000, -1505, -28, 96, 0, true, 0},
        // Touched 95 ago: not yet at entry 0; entry 1 is the result then, and
        // 1 + 95 reaches 96.
        {"kind 1: touched 95 ago", 1, 300, 10000, -1505, -28, 95, 0, true, 1},
        {"kind 1: not dropping fast enough: the tail", 1, 300, 10000, -1504, -28, 96, 0, true, kLast},
        {"kind 2: 256 up and falling is still played", 2, 300, 3000, -3009, -256, 200, 0, false, 0},
        {"kind 2: 257 up and falling fast is not", 2, 300, 3000, -3009, -257, 200, 0, false, kLast},
        {"kind 2: 257 up falling at 3008 is", 2, 300, 3000, -3008, -257, 200, 0, false, 0},
        {"kind 32: at top speed + 512", 32, 300, 6912, 0, -28, 200, 0, false, 0},
        {"kind 32: one faster is never met", 32, 300, 6913, 0, -28, 200, 0, false, kLast},
    };
    for (const Case& c : cases) {
        SetUp();
        BallHolder = 14;
        mtBall->possessionCountdown = 0;
        place(c.dist, 0.0f);
        const uint16_t a = uint16_t(mtAngleTo(p->pos[0], p->pos[2], c.dist, 0.0f));
        mtBall->dir = c.ballTurned ? uint16_t(p->angleToBall + 32768u) : p->angleToBall;
        BallTouchTimer = c.touch;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            entry(i, c.dist, i < c.highUpTo ? -1000.0f : c.y, 0.0f, c.vb, uint16_t(a + 80 * 256));
            mtBall->predVertSpeed[i] = c.vy;
        }
        taiReachRecordsReset();
        plFindBallMeetPoint(5, 5, 6400, c.kind, 100000, -384);
        if (c.accepted == kLast) {
            EXPECT_EQ(mtBall->meetFrames, kLast) << c.name;
        } else {
            EXPECT_EQ(mtBall->meetSteps, c.accepted) << c.name;
            EXPECT_EQ(mtBall->meetFrames, c.accepted + 1) << c.name;
        }
    }
}

// Kinds 4, 7 and 11 reach 896 further for a fast ball crossing their way
// (17..67/256 off the line to it, 40..88/256 off the restart angle) once it
// has run S[16] since its touch: the point 800 off is met at once; without
// the bonus only when the run there takes no longer than the ball (entry 33
// at 25 a frame, probed every third).
TEST_F(Meet, FastCrossingBallReachesFurther) {
    struct Case {
        const char* name;
        int kind;
        int g, h2;
        int32_t vb;
        float touch;
        int accepted;
    };
    const Case cases[] = {
        {"kind 4 within every bound", 4, 40, 60, 9000, 200, 0},
        {"kind 7", 7, 40, 60, 9000, 200, 0},
        {"kind 11", 11, 40, 60, 9000, 200, 0},
        {"kind 1 has no such reach", 1, 40, 60, 9000, 200, 33},
        {"crossing at 17", 4, 17, 60, 9000, 200, 0},
        {"crossing at 16", 4, 16, 60, 9000, 200, 33},
        {"crossing at 67", 4, 67, 60, 9000, 200, 0},
        {"crossing at 68", 4, 68, 60, 9000, 200, 33},
        {"40 off the restart angle", 4, 40, 40, 9000, 200, 0},
        {"39 off it", 4, 40, 39, 9000, 200, 33},
        {"88 off it", 4, 30, 88, 9000, 200, 0},
        {"89 off it", 4, 30, 89, 9000, 200, 33},
        {"at 8193", 4, 40, 60, 8193, 200, 0},
        {"at 8192", 4, 40, 60, 8192, 200, 33},
        {"touched just S[16] ago", 4, 40, 60, 9000, float(FrameStepTable[16]), 0},
        {"touched a step more recently", 4, 40, 60, 9000, float(FrameStepTable[16]) - 1.0f, 33},
    };
    for (const Case& c : cases) {
        SetUp();
        BallHolder = 14;
        place(800.0f, 0.0f);
        const uint16_t a = uint16_t(mtAngleTo(p->pos[0], p->pos[2], 800.0f, 0.0f));
        const uint16_t way = uint16_t(a + c.g * 256);
        p->refDir = uint16_t(way + c.h2 * 256);
        p->facing = p->refDir;  // kind 11 looks for a ball it is not turned from
        mtBall->dir = way;
        BallTouchTimer = c.touch;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) entry(i, 800.0f, -28.0f, 0.0f, c.vb, way);
        taiReachRecordsReset();
        plFindBallMeetPoint(5, 5, 6400, c.kind, 0, -384);
        EXPECT_EQ(mtBall->meetSteps, c.accepted) << c.name;
    }
}

}  // namespace
