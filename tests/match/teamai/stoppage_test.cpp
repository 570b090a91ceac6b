/*
 * Drives the stoppage for a player lying down through its globals: the tests write touch kind,
 * toucher history, ball position or timer, make one call, and read back the armed flag, phase,
 * request and timer. Arming takes a lying person and a fitting touch kind, so lie, touches and
 * touchKind come before taiStoppageArm. Stepping then advances the timer or disarms, while the
 * request has a life of its own and can outlast the armed state. Time limits are written as
 * multiples of n(), mostly probed at the limit and one step beside it.
 */
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/camera/records/pendingstops.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/squad.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/stoppage.h"
#include "match/control/queries/escape.h"
#include <cstring>
#include "match/teamai/teamai.h"
#include "goalpitch.h"
#include "support/reset.h"

namespace {

class DownedStoppage : public GoalPitch {
protected:
    void SetUp() override {
        GoalPitch::SetUp();
        mtFillFrameStepTable();
        mtBall->touchKind = 0;
    }
    // Both fields are written because the tests use this pair, the fouled state at step 12, as
    // their picture of a person who is down.
    static void lie(int person) {
        mtPersons[person].actionState = ACT_70_FOULED_PLAYER;
        mtPersons[person].actionStep = 12;
    }
    // Slot 0 is the latest toucher. The remaining slots up to ten are filled with 255, the mark
    // for nobody, so that touches from an earlier call don't count: touches({3, 14}) leaves 3, 14
    // and eight times 255.
    static void touches(std::initializer_list<int> newestFirst) {
        int i = 0;
        for (int p : newestFirst) LastToucherHistory[i++] = uint8_t(p);
        while (i < 10) LastToucherHistory[i++] = 255;
    }
    static int n() { return taiFramesToSteps(56); }
};

TEST_F(DownedStoppage, ArmsOnlyWithSomebodyDownAndTheBallInOpenPlay) {
    struct Case {
        const char* what;
        int lying;  // 0 nobody
        uint16_t kind;
        int toucher;
        // Phase is 1 when the person down is on the last toucher's side and 2 when he is on the
        // other: 5 down with 3 touching gives 1, 16 down with 3 touching gives 2.
        uint8_t armed, phase;
    } cases[] = {
        {"nobody down", 0, 0, 3, 0, 0},
        {"own side down, kind 0", 5, 0, 3, 1, 1},
        {"other side down, kind 1", 16, 1, 3, 1, 2},
        {"kind 2", 16, 2, 14, 1, 1},
        {"kind 7", 5, 7, 14, 1, 2},
        {"a restart of kind 3 does not arm", 5, 3, 3, 0, 0},
        {"kind 4 does not arm", 5, 4, 3, 0, 0},
        {"nobody touched: person 1 counts", 5, 0, 255, 1, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.lying) lie(c.lying);
        mtBall->touchKind = c.kind;
        touches({c.toucher});
        // 99 is a marker. Arming sets the timer back to 0, while a refused arming must leave 99
        // standing.
        stoppageTimer = 99;
        taiStoppageArm();
        EXPECT_EQ(taiStoppageArmed(), c.armed) << c.what;
        EXPECT_EQ(stoppagePhase, c.phase) << c.what;
        EXPECT_EQ(stoppageRequest, c.armed) << c.what;
        EXPECT_EQ(stoppageTimer, c.armed ? 0u : 99u) << c.what;
    }
    // The last case of the table arms, so there is a live stoppage to cancel. Cancelling drops the
    // armed flag and the phase but keeps the request, which the reset then clears.
    taiStoppageCancel();
    EXPECT_EQ(stoppageArmed, 0);
    EXPECT_EQ(stoppagePhase, 0);
    EXPECT_EQ(stoppageRequest, 1) << "the request waits for the ball to go out";
    taiStoppageReset();
    EXPECT_EQ(stoppageRequest, 0);
}

TEST_F(DownedStoppage, IdleAndRequestedAnswers) {
    for (int phase = 0; phase <= 6; ++phase) {
        stoppagePhase = uint8_t(phase);
        EXPECT_EQ(taiStoppageIdle(), phase < 4 ? 1 : 0) << phase;
    }
    // While armed, the timer decides and the request is ignored: 5 * n() - 1 still answers 1, 5 *
    // n() answers 0 even with the request set. When not armed, the request itself is the answer.
    struct Case {
        uint8_t armed, request;
        uint32_t timer;
        int want;
    } cases[] = {
        {1, 0, 0, 1}, {1, 0, uint32_t(5 * n() - 1), 1}, {1, 1, uint32_t(5 * n()), 0},
        {0, 1, 0, 1}, {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        stoppageArmed = c.armed;
        stoppageRequest = c.request;
        stoppageTimer = c.timer;
        EXPECT_EQ(taiStoppageRequested(), c.want) << int(c.armed) << " " << c.timer;
    }
}

TEST_F(DownedStoppage, KickOutDirectionAndBallOut) {
    // s is the attacking sign, so x counts as s * x: 6733 for side 1 equals -6733 for side -1.
    // From 6733 on, direction no longer matters. Nearer, the gap between ballDir and goalDir must
    // exceed 12288 in the attacked half and 24576 in the own half.
    struct Dir {
        int s;
        float x;
        uint16_t goalDir, ballDir;
        int want;
    } dirs[] = {
        {1, 6733.0f, 0, 0, 1},        // far enough up the pitch
        {1, 6732.0f, 0, 0, 0},
        {1, 100.0f, 0, 12289, 1},      // in the half, well off the goal line
        {1, 100.0f, 0, 12288, 0},
        {1, -100.0f, 0, 24577, 1},     // anywhere, turned back
        {1, -100.0f, 0, 24576, 0},
        {-1, -6733.0f, 0, 0, 1},
    };
    touches({3});
    for (const Dir& d : dirs) {
        mtBall->pos[0] = d.x;
        mtPersons[3].oppGoalDir = d.goalDir;
        mtBall->dir = d.ballDir;
        EXPECT_EQ(taiKickOutDirOk(d.s), d.want) << d.x << " " << d.ballDir;
    }
    // A ball counts as out only when armed and with kind 2 or 3 here; kind 1 fails even at 13466.
    // Besides the lines there is a nearer limit towards the kicker's attacked end: 5402 counts for
    // person 3, who attacks +x, but for person 14 it takes -5402.
    struct Out {
        uint8_t armed;
        uint16_t kind;
        int toucher;
        int32_t ax, az;
        int want;
    } outs[] = {
        {1, 2, 3, 13466, 0, 1}, {1, 3, 3, 0, -8730, 1}, {1, 2, 3, 5402, 0, 1}, {1, 2, 3, 5401, 0, 0},
        {1, 2, 14, -5402, 0, 1}, {1, 2, 14, 5402, 0, 0}, {0, 2, 3, 13466, 0, 0}, {1, 1, 3, 13466, 0, 0},
    };
    for (const Out& o : outs) {
        stoppageArmed = o.armed;
        mtBall->touchKind = o.kind;
        touches({o.toucher});
        BallAimPoint[0] = o.ax;
        BallAimPoint[1] = o.az;
        EXPECT_EQ(taiStoppageBallOut(), o.want) << o.ax << " " << o.az;
    }
    EXPECT_EQ(taiSameSideCode(3, 5), 2);
    EXPECT_EQ(taiSameSideCode(3, 14), 1);
}

// Each rule that says play has moved on disarms the stoppage.
TEST_F(DownedStoppage, StepDisarmsWhenPlayMovesOn) {
    // Each set function changes a common start: person 16 down, person 3 the last toucher, armed,
    // timer 0.
    struct Case {
        const char* what;
        void (*set)();
        bool disarmed;
    } cases[] = {
        {"nothing yet", [] {}, false},
        {"play kind 4", [] { mtBall->touchKind = 4; }, true},
        {"four touches", [] { touches({3, 4, 5, 6}); }, true},
        {"the other side touched before", [] { touches({3, 14}); }, true},
        {"the referee touched before", [] { touches({3, 0}); }, false},
        {"ten units of time", [] { stoppageTimer = uint32_t(10 * n()); }, true},
        {"deep in the attacked half near the middle", [] { mtBall->pos[0] = 7962.0f; }, true},
        {"deep but wide", [] {
             mtBall->pos[0] = 7962.0f;
             mtBall->pos[2] = 6440.0f;
         }, false},
        {"held long", [] {
             // The longer the holder keeps the ball, the less far up the pitch it must be to
             // disarm: just over n() needs 6733, over 2 * n() is enough at 1, over 3 * n() at
             // -2559, and over 5 * n() even at -9000.
             BallHolder = 3;
             LastToucherAges[0] = uint32_t(5 * n() + 1);
             mtBall->pos[0] = -9000.0f;
         }, true},
        {"held a while in the own half", [] {
             // -3000 lies short of the -2560 limit, so three units of holding don't disarm yet.
             BallHolder = 3;
             LastToucherAges[0] = uint32_t(3 * n() + 1);
             mtBall->pos[0] = -3000.0f;
         }, false},
        {"held a while past -2560", [] {
             BallHolder = 3;
             LastToucherAges[0] = uint32_t(3 * n() + 1);
             mtBall->pos[0] = -2559.0f;
         }, true},
        {"held a little past the middle", [] {
             BallHolder = 3;
             LastToucherAges[0] = uint32_t(2 * n() + 1);
             mtBall->pos[0] = 1.0f;
         }, true},
        {"held briefly, far up", [] {
             BallHolder = 3;
             LastToucherAges[0] = uint32_t(n() + 1);
             mtBall->pos[0] = 6733.0f;
         }, true},
        {"held briefly, not far enough", [] {
             BallHolder = 3;
             LastToucherAges[0] = uint32_t(n() + 1);
             mtBall->pos[0] = 6732.0f;
         }, false},
        {"a pass kind with the holder", [] {
             // The age is the one that disarms in the held long case, but with kind 2 the holding
             // rules don't apply.
             BallHolder = 3;
             mtBall->touchKind = 2;
             LastToucherAges[0] = uint32_t(5 * n() + 1);
         }, false},
        {"kicked the wrong way", [] {
             // From the own half the ball runs straight along person 3's goal direction. That gap
             // of 0 is far below the 24576 a kick out needs there.
             mtBall->touchKind = 1;
             mtBall->pos[0] = -100.0f;
             mtPersons[3].oppGoalDir = 0;
             mtBall->dir = 0;
         }, true},
    };
    for (const Case& c : cases) {
        SetUp();
        lie(16);
        touches({3});
        taiStoppageArm();
        // Without this check a stoppage that never armed would pass each case that expects
        // disarming.
        ASSERT_EQ(stoppageArmed, 1) << c.what;
        stoppageTimer = 0;
        c.set();
        // Read after set, because a case may write the timer itself.
        const uint32_t before = stoppageTimer;
        taiStoppageStep(1);
        EXPECT_EQ(stoppageArmed == 0, c.disarmed) << c.what;
        if (!c.disarmed) {
            EXPECT_EQ(stoppageTimer, before + 1) << c.what;
        }
    }
    // Outside open play the rules wait.
    SetUp();
    lie(16);
    touches({3});
    taiStoppageArm();
    // Kind 4 disarms in the table above. With a throw-in running, the same kind must leave the
    // stoppage armed.
    mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
    mtBall->touchKind = 4;
    taiStoppageStep(1);
    EXPECT_EQ(stoppageArmed, 1);
}

TEST_F(DownedStoppage, TenUnitsOfOpenPlayDisarmWhateverElse) {
    lie(16);
    touches({3});
    mtBall->touchKind = 0;
    taiStoppageArm();
    int frames = 0;
    // The cap ends the loop if the stoppage never disarms, so the count below fails instead of the
    // test hanging.
    while (stoppageArmed && frames < 10000) {
        taiStoppageStep(1);
        frames++;
    }
    // The timer needs 10 * n() steps to climb from 0 to the limit, and the step after that finds
    // it there and disarms, hence the extra one.
    EXPECT_EQ(frames, 10 * n() + 1);
}

TEST_F(DownedStoppage, BallOutClearsTheRequest) {
    lie(16);
    touches({3});
    taiStoppageArm();
    mtBall->touchKind = 2;
    // 6000 is short of the goal line but past 5402 on the end person 3 attacks, so with kind 2 it
    // counts as out. The step drops the request yet leaves the stoppage armed, and the answer
    // below then comes from the timer.
    BallAimPoint[0] = 6000;
    BallAimPoint[1] = 0;
    EXPECT_EQ(taiStoppageStep(1), 1);
    EXPECT_EQ(stoppageRequest, 0);
    EXPECT_EQ(taiStoppageRequested(), 1) << "armed, not yet too long";
}

TEST_F(DownedStoppage, DownedWaitLong) {
    EXPECT_EQ(taiDownedWaitLong(), 0);
    lie(7);
    mtPeriod = 0;
    mtRemainingTicks = 1000;
    // The wait is the current match tick minus the incident time, so now must come from the same
    // period and remaining ticks as set above. A wait of 7 * n() is not long yet; one tick more
    // is.
    const uint32_t now = recGetMatchTick(0, 1000);
    mtAbsenceOf(mtPersonSquad(&mtPersons[7]))->incidentTime = now - uint32_t(7 * n());
    EXPECT_EQ(taiDownedWaitLong(), 0);
    mtAbsenceOf(mtPersonSquad(&mtPersons[7]))->incidentTime = now - uint32_t(7 * n() + 1);
    EXPECT_EQ(taiDownedWaitLong(), 1);
}

// The refresh fills all ten octant lists, of both sides, with octants
// ended by 255, whatever they held.
TEST_F(DownedStoppage, OctantListsRefreshFillsEveryList) {
    // 200 is neither an octant (0 to 7) nor the end mark 255, so a list the refresh skips fails at
    // its first entry.
    std::memset(EscapeLists, 200, sizeof EscapeLists);
    taiRefreshOctantListsAll();
    for (int l = 0; l < 10; l++) {
        int n = 0;
        // The bound stops the scan when no 255 turns up in the first nine entries; n is then 9 and
        // the last check fails. A good list has one to eight octants before its end mark.
        while (n < 9 && EscapeLists[l][n] != 255) {
            EXPECT_LT(EscapeLists[l][n], 8) << "list " << l << " entry " << n;
            n++;
        }
        EXPECT_GE(n, 1) << "list " << l;
        EXPECT_LT(n, 9) << "list " << l << " ends";
    }
}


// The stoppage holds play back only while it is armed and in phases 1 to 3.
TEST_F(DownedStoppage, HoldsWhileArmedInPhasesOneToThree) {
    // Phase 0 is where this differs from taiStoppageIdle: that one answers 1 for it, while here
    // play is not held.
    for (uint8_t armed = 0; armed <= 1; ++armed) {
        for (int phase = 0; phase <= 6; ++phase) {
            stoppageArmed = armed;
            stoppagePhase = uint8_t(phase);
            EXPECT_EQ(taiStoppageHolds(), armed && phase >= 1 && phase <= 3 ? 1 : 0) << int(armed) << " phase " << phase;
        }
    }
}

// The aim point on the goal line or the touch line itself is not out: only
// past them (13465 and 8729) does the ball count as kicked out, whoever
// kicked it and whichever way.
TEST_F(DownedStoppage, BallOutOnlyPastTheLines) {
    struct Out {
        int32_t ax, az;
        int want;
    } outs[] = {{13465, 0, 0}, {13466, 0, 1}, {0, 8729, 0}, {0, 8730, 1}, {0, -8729, 0}};
    // Armed and kind 2 are the same for each row, so the aim point alone decides.
    for (const Out& o : outs) {
        stoppageArmed = 1;
        mtBall->touchKind = 2;
        touches({14});  // side 1 attacks -x: +x aim points are his own end, not the rule of 5401
        BallAimPoint[0] = o.ax;
        BallAimPoint[1] = o.az;
        EXPECT_EQ(taiStoppageBallOut(), o.want) << o.ax << " " << o.az;
    }
}

// Every player of both sides counts for the long wait, the first and the last.
TEST_F(DownedStoppage, DownedWaitLongReadsEveryPlayer) {
    for (int person : {1, 12, 22}) {
        // Starts afresh, since the person of the previous turn would otherwise still be down with
        // a wait past the limit, and the first check would read 1.
        SetUp();
        lie(person);
        mtPeriod = 0;
        mtRemainingTicks = 1000;
        const uint32_t now = recGetMatchTick(0, 1000);
        mtAbsenceOf(mtPersonSquad(&mtPersons[person]))->incidentTime = now - uint32_t(7 * n());
        EXPECT_EQ(taiDownedWaitLong(), 0) << person;
        mtAbsenceOf(mtPersonSquad(&mtPersons[person]))->incidentTime = now - uint32_t(7 * n() + 1);
        EXPECT_EQ(taiDownedWaitLong(), 1) << person;
    }
}

}  // namespace
