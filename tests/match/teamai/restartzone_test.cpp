// Players round a restart: the zone kept clear round the ball, the stick walk
// before the kick, the throw-in's runners, the stand-still and the release of
// pad-steered players.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>

#include "match/control/padcommand.h"
#include "match/control/padcontrol.h"
#include "match/core/behaviours.h"
#include "match/core/later.h"
#include "match/core/openplay.h"
#include "match/ai/schedule.h"
#include "match/core/situation.h"
#include "match/setpiece/restart.h"
#include "match/setpiece/taker.h"
#include "match/teamai/restartzone.h"
#include "match/teamai/throwin.h"
#include "support/passpitch.h"

namespace {

float dist(float x0, float z0, float x1, float z1) { return std::hypot(x1 - x0, z1 - z0); }

class RestartZone : public PassPitch {
protected:
    PersonRecord& q = mtPersons[14];  // the person whose target is kept clear (side 1)
    void SetUp() override {
        PassPitch::SetUp();
        SetPieceKicker = 6;
        SetPiecePartner = MT_PERSON_NONE;
        for (int i = 1; i <= 22; i++) mtPersons[i].formationPos = uint8_t(i == 1 || i == 12 ? 0 : (i - 1) % 11 + 6);
        SideOutOfPossession[mtPersons[6].team & 1] = 0;
        SideOutOfPossession[q.team & 1] = 1;
    }
    void situation(int s) { mtSetSeqState(SEQ_1_SITUATION, uint8_t(s)); }
    void target(float x, float z) {
        q.targetX = x;
        q.targetZ = z;
    }
    void spot(float& x, float& z) { taiGetRestartSpot(&x, &z, SetPieceKicker); }
};

TEST_F(RestartZone, RadiusBySituationSideAndSpot) {
    struct Case { int sit; bool defending; float spotX; int32_t want; } cases[] = {
        {SIT_3_THROW_IN, false, 0.0f, 1792},   {SIT_3_THROW_IN, true, 0.0f, 2816},
        {SIT_3_THROW_IN, true, 8216.0f, 2816}, {SIT_3_THROW_IN, true, -8217.0f, 2624},
        {SIT_4_CORNER, true, 13465.0f, 2560},  {SIT_4_CORNER, false, 13465.0f, 1280},
        {SIT_28_PLACED_RESTART, true, 0.0f, 1280}, {SIT_9_GOAL_KICK, false, 0.0f, 2560},
        {SIT_2_FREE_KICK, true, 0.0f, 2560},
    };
    for (const Case& c : cases) {
        situation(c.sit);
        RestartPoint[0] = c.spotX;
        SideOutOfPossession[q.team & 1] = c.defending ? 1 : 0;
        EXPECT_EQ(taiRestartRadius(14), c.want) << "situation " << c.sit << " spot " << c.spotX;
    }
}

TEST_F(RestartZone, NoKickerLeavesTheTargetAloneNotEvenClamped) {
    situation(SIT_3_THROW_IN);
    SetPieceKicker = MT_PERSON_NONE;
    target(20000.0f, -9999.0f);
    EXPECT_EQ(taiKeepOutOfRestartZone(14), 0);
    EXPECT_EQ(q.targetX, 20000.0f);
    EXPECT_EQ(q.targetZ, -9999.0f);
}

TEST_F(RestartZone, ThrowInTargetInsideTheRadiusGoesOutBeyondItFromTheThrower) {
    situation(SIT_3_THROW_IN);
    RestartPoint[0] = 2000.0f;
    RestartPoint[2] = 8729.0f;
    float px = 0.0f, pz = 0.0f;
    spot(px, pz);
    place(6, px, pz);
    place(14, px, pz - 5000.0f);
    target(px + 500.0f, pz - 2000.0f);  // 2062 from the spot: inside the 2816 of the defending side
    EXPECT_EQ(taiKeepOutOfRestartZone(14), 1);
    EXPECT_NEAR(dist(px, pz, q.targetX, q.targetZ), 2816.0f + 128.0f, 2.0f);
    target(px + 500.0f, pz - 2900.0f);  // outside: only the pitch clamp
    EXPECT_EQ(taiKeepOutOfRestartZone(14), 0);
    EXPECT_EQ(q.targetZ, pz - 2900.0f);
    target(px, pz - 2815.0f);
    EXPECT_EQ(taiKeepOutOfRestartZone(14), 1) << "just inside the radius";
}

TEST_F(RestartZone, GoalKickKeepsEachSideOutOfItsOwnBand) {
    situation(SIT_9_GOAL_KICK);
    RestartPoint[0] = -13465.0f;  // side 0 (kicker 6) defends -x: s = +1
    RestartPoint[2] = 3000.0f;
    pitch::ballStill(-12500.0f, 1500.0f);
    place(14, -6000.0f, 0.0f);
    struct Case { bool kickingSide; float x; bool moved; float wantX; } cases[] = {
        {true, -9113.0f, true, -8985.0f}, {true, -9112.0f, false, -9112.0f},
        {false, -7705.0f, true, -7577.0f}, {false, -7704.0f, false, -7704.0f},
        {false, -9500.0f, true, -7577.0f},
    };
    for (const Case& c : cases) {
        SideOutOfPossession[q.team & 1] = c.kickingSide ? 0 : 1;
        target(c.x, 200.0f);
        q.restartLook = 0;
        EXPECT_EQ(taiKeepOutOfRestartZone(14), c.moved ? 1 : 0) << c.x;
        EXPECT_EQ(q.targetX, c.wantX) << c.x;
        if (c.moved) {
            EXPECT_EQ(q.restartLook, FrameStepTable[16]) << "the stick walk waits";
        }
    }
}

TEST_F(RestartZone, CornerTargetNearTheFlagIsPushedRoundTheKickersCorner) {
    situation(SIT_4_CORNER);
    RestartPoint[0] = 13465.0f;
    RestartPoint[2] = -8729.0f;
    pitch::ballStill(13300.0f, -8600.0f);
    SideOutOfPossession[q.team & 1] = 1;  // defending: radius 2560
    target(12000.0f, -7500.0f);           // 1910 from the corner
    EXPECT_EQ(taiKeepOutOfRestartZone(14), 1);
    EXPECT_NEAR(dist(13465.0f, -8729.0f, q.targetX, q.targetZ), 2560.0f + 128.0f, 2.0f);
    target(11000.0f, -7000.0f);  // 3009 away
    EXPECT_EQ(taiKeepOutOfRestartZone(14), 0);
}

TEST_F(RestartZone, FreeKickBeforeTheKickerIsSetKeepsOutsidersOutOfTheCircle) {
    situation(SIT_2_FREE_KICK);
    RestartPoint[0] = 3000.0f;
    RestartPoint[2] = 1000.0f;
    mtPersons[6].actionState = ACT_1_RUN;
    place(14, 7000.0f, 1000.0f);   // outside the circle
    target(4000.0f, 1000.0f);      // walking into it
    EXPECT_EQ(taiKeepOutOfRestartZone(14), 1);
    EXPECT_NEAR(q.targetX, 3000.0f + 2688.0f, 2.0f);
    EXPECT_NEAR(q.targetZ, 1000.0f, 2.0f);
    place(14, 4500.0f, 1000.0f);   // already inside: left alone
    target(4000.0f, 1000.0f);
    EXPECT_EQ(taiKeepOutOfRestartZone(14), 0);
    EXPECT_EQ(q.targetX, 4000.0f);
}

// With the kicker set over the ball, the players keep their own places away
// from him and the ball, and only a place crowding him is moved clear of him:
// left far off, the whole side once walked up to a taker who waited to aim.
TEST_F(RestartZone, FreeKickWithTheKickerSetMovesOnlyThoseCrowdingHim) {
    situation(SIT_2_FREE_KICK);
    PersonRecord& k = mtPersons[6];
    k.actionState = ACT_48_SET_PIECE_TAKER;
    place(6, 2000.0f, 0.0f);
    ball(5000.0f, 0.0f);  // a long run-up: his own space lies out of the ball's
    place(14, -3000.0f, 3000.0f);
    struct Case {
        const char* what;
        float x, z;
        bool moved;
        float wantFromKicker;  // checked when moved
    } cases[] = {
        {"far from both", -4000.0f, 4000.0f, false, 0.0f},
        {"4000 behind the kicker", -2000.0f, 0.0f, false, 0.0f},
        {"500 behind the kicker", 1500.0f, 0.0f, true, 832.0f},
        {"near the ball", 5500.0f, 1000.0f, true, 0.0f},
    };
    for (const Case& c : cases) {
        target(c.x, c.z);
        EXPECT_EQ(taiKeepOutOfRestartZone(14), c.moved ? 1 : 0) << c.what;
        if (c.moved && c.wantFromKicker > 0.0f) {
            EXPECT_NEAR(dist(k.pos[0], k.pos[2], q.targetX, q.targetZ), c.wantFromKicker, 2.0f) << c.what;
        } else if (!c.moved) {
            EXPECT_EQ(q.targetX, c.x) << c.what;
            EXPECT_EQ(q.targetZ, c.z) << c.what;
        }
    }
}

// A place pushed out to the ball's circle and then cut back by a pitch limit
// slides along that limit until it keeps the distance; a man left inside the
// circle holds the kick up for good.
TEST_F(RestartZone, FreeKickTargetCutShortByALimitSlidesAlongItOutOfTheCircle) {
    situation(SIT_2_FREE_KICK);
    mtPersons[6].actionState = ACT_1_RUN;
    struct Case {
        const char* what;
        float spotX, spotZ, standX, standZ, targetX, targetZ;
        bool alongX;     // slides along the touch line (x changes), else along the goal line
        float wantSign;  // side of the spot it ends on along the line
    } cases[] = {
        // The defender beside the foul on the touch line, his place cut short 1390 from the ball.
        {"touch line, towards -x", -1792.0f, -7217.0f, -1959.0f, -8449.0f, -1897.0f, -8681.0f, true, -1.0f},
        {"touch line, towards +x", -1792.0f, -7217.0f, -1500.0f, -8449.0f, -1600.0f, -8681.0f, true, 1.0f},
        {"touch line, past the goal line it turns", 12900.0f, 7900.0f, 13100.0f, 8400.0f, 13200.0f, 8700.0f, true,
         -1.0f},
        {"goal line", 12500.0f, 1000.0f, 12700.0f, 1200.0f, 13500.0f, 1500.0f, false, 1.0f},
    };
    for (const Case& c : cases) {
        RestartPoint[0] = c.spotX;
        RestartPoint[2] = c.spotZ;
        float px = 0.0f, pz = 0.0f;
        spot(px, pz);
        place(14, c.standX, c.standZ);
        target(c.targetX, c.targetZ);
        EXPECT_EQ(taiKeepOutOfRestartZone(14), 0) << c.what;
        EXPECT_NEAR(dist(px, pz, q.targetX, q.targetZ), 2688.0f, 2.0f) << c.what;
        if (c.alongX) {
            EXPECT_EQ(std::fabs(q.targetZ), 8601.0f) << c.what;
            EXPECT_EQ(q.targetX < px ? -1.0f : 1.0f, c.wantSign) << c.what;
        } else {
            EXPECT_EQ(std::fabs(q.targetX), 13337.0f) << c.what;
            EXPECT_EQ(q.targetZ < pz ? -1.0f : 1.0f, c.wantSign) << c.what;
        }
        EXPECT_LE(std::fabs(q.targetX), 13337.0f) << c.what;
    }
    // Inside the circle off the limits, the kicker on his spot, a wall member
    // on his wall spot keep theirs.
    RestartPoint[0] = -1792.0f;
    RestartPoint[2] = -7217.0f;
    place(14, -1959.0f, -8449.0f);
    target(-1897.0f, -8400.0f);
    taiKeepOutOfRestartZone(14);
    EXPECT_EQ(q.targetZ, -8400.0f) << "off the limits";
    target(-1897.0f, -8681.0f);
    const int kicker = SetPieceKicker;
    SetPieceKicker = 14;
    taiKeepOutOfRestartZone(14);
    EXPECT_EQ(q.targetX, -1897.0f) << "the kicker";
    SetPieceKicker = uint8_t(kicker);
    WallList[0] = 14;
    target(-1897.0f, -8681.0f);
    taiKeepOutOfRestartZone(14);
    EXPECT_EQ(q.targetX, -1897.0f) << "a wall member";
    WallList[0] = 255;
}

TEST_F(RestartZone, PlacedRestartSendsTheTargetBesideTheSpot) {
    situation(SIT_28_PLACED_RESTART);
    RestartPoint[0] = 0.0f;
    RestartPoint[2] = 0.0f;  // C = (768, 0) for kicker 6 attacking +x
    place(14, 2000.0f, 100.0f);
    target(1000.0f, 100.0f);
    EXPECT_EQ(taiKeepOutOfRestartZone(14), 1);
    EXPECT_EQ(q.targetX, 768.0f + 1344.0f) << "on his side in x";
    place(14, 1000.0f, -2000.0f);
    q.restartLook = 0;
    target(1000.0f, 100.0f);
    EXPECT_EQ(taiKeepOutOfRestartZone(14), 1);
    EXPECT_EQ(q.targetZ, -768.0f) << "on his side in z";
    EXPECT_EQ(q.restartLook, FrameStepTable[12]);
}

TEST_F(RestartZone, TargetsWithoutAMoveAreKeptOnThePitch) {
    situation(SIT_3_THROW_IN);
    RestartPoint[0] = -3000.0f;
    RestartPoint[2] = 8729.0f;
    target(15000.0f, -9000.0f);
    EXPECT_EQ(taiKeepOutOfRestartZone(14), 0);
    EXPECT_EQ(q.targetX, 13337.0f);
    EXPECT_EQ(q.targetZ, -8601.0f);
}

class RestartRelease : public RestartZone {
protected:
    // Pad records 0..3 steer persons 1 (keeper), 6 (kicker), 7 and 12 (the other keeper).
    void SetUp() override {
        RestartZone::SetUp();
        plPadControlReset();
        const int steered[] = {1, 6, 7, 12};
        for (int r = 0; r < 4; r++) {
            PadControlRecords[r].padSlot = uint8_t(r);
            PadControlRecords[r].team = uint8_t(mtPersons[steered[r]].team);
            PadControlRecords[r].person = uint8_t(steered[r]);
        }
        for (int i = 1; i <= 22; i++) {
            mtPersons[i].actionState = ACT_253_STOPPAGE_STAND;
            mtPersons[i].actionStep = 0;
        }
        SetPiecePartner = 7;
    }
    static bool released(int i) { return mtPersons[i].actionState == ACT_1_RUN || mtPersons[i].actionState == GK_130_READY; }
};

TEST_F(RestartRelease, EachSituationSparesItsKickerPartnerAndKeepers) {
    struct Case { int sit; bool p1, p6, p7, p12; } cases[] = {
        {SIT_0_KICKOFF, false, false, false, false},
        {SIT_3_THROW_IN, false, false, true, false},
        {SIT_9_GOAL_KICK, false, false, true, false},
        {SIT_4_CORNER, true, false, true, false},  // only the defending keeper (side 1) stays
        {SIT_28_PLACED_RESTART, false, false, false, false},
        {SIT_24_PENALTY, false, false, false, false},
        {SIT_1_OPEN_PLAY, true, true, true, true},
    };
    for (const Case& c : cases) {
        SetUp();
        situation(c.sit);
        taiReleaseControlledPlayers();
        EXPECT_EQ(released(1), c.p1) << "situation " << c.sit;
        EXPECT_EQ(released(6), c.p6) << "situation " << c.sit;
        EXPECT_EQ(released(7), c.p7) << "situation " << c.sit;
        EXPECT_EQ(released(12), c.p12) << "situation " << c.sit;
        EXPECT_FALSE(released(8)) << "a computer player is never released";
    }
}

TEST_F(RestartRelease, KeepersGoToTheReadyStateAndOutfieldersRunFree) {
    situation(SIT_1_OPEN_PLAY);
    taiReleaseControlledPlayers();
    EXPECT_EQ(mtPersons[1].actionState, GK_130_READY);
    EXPECT_EQ(mtPersons[1].actionStep, 0);
    EXPECT_EQ(mtPersons[7].actionState, ACT_1_RUN);
    EXPECT_EQ(mtPersons[7].actionStep, 48);
}

TEST_F(RestartRelease, FreeKickSparesTheWallAndTheKickModePartnerAndAnUnavailablePlayerStays) {
    situation(SIT_2_FREE_KICK);
    mtPersons[7].actionState = ACT_48_SET_PIECE_TAKER;  // the partner still by the ball
    taiReleaseControlledPlayers();
    EXPECT_FALSE(released(7));
    SetUp();
    situation(SIT_2_FREE_KICK);
    mtPersons[7].actionState = ACT_53_WALL;  // in the wall
    SetPiecePartner = MT_PERSON_NONE;
    taiReleaseControlledPlayers();
    EXPECT_EQ(mtPersons[7].actionState, ACT_53_WALL);
    SetUp();
    situation(SIT_2_FREE_KICK);
    mtPersonSquad(&mtPersons[7])->unavailable = 1;
    SetPiecePartner = MT_PERSON_NONE;
    taiReleaseControlledPlayers();
    EXPECT_FALSE(released(7));
    EXPECT_TRUE(released(1)) << "the keeper of the side with the kick is released";
    EXPECT_FALSE(released(12)) << "the defending keeper stays";
}

TEST_F(RestartZone, StopAndStandPlaysTheStandMotionAndMarksThePlacement) {
    mtPersons[9].runSpeed = 3000;
    taiStopAndStand(9);
    EXPECT_EQ(mtPersons[9].motion->motionId, 447);
    EXPECT_EQ(mtPersons[9].runSpeed, 0);
    EXPECT_EQ(mtPersons[9].actionState, ACT_253_STOPPAGE_STAND);
    EXPECT_EQ(mtPersons[9].actionStep, 0);
    EXPECT_EQ(mtPersons[9].placedFlag, 1);
}

TEST_F(RestartZone, StickWalkWaitsOutTheLookCountdownAndOnlyRunsAtItsRestarts) {
    situation(SIT_3_THROW_IN);
    RestartPoint[0] = 0.0f;
    RestartPoint[2] = 8729.0f;
    mtPersons[6].controlByte = 0;  // a pad-steered thrower
    place(9, -4000.0f, 0.0f, 0);
    PersonRecord& w = mtPersons[9];
    w.commandWord = taiAngleToPadDir(0);  // the stick towards +x
    w.targetX = w.targetZ = 0.0f;
    w.restartLook = 2;
    taiStickMoveBeforeRestart(9);
    EXPECT_EQ(w.restartLook, 1);
    EXPECT_EQ(w.targetX, 0.0f) << "no walk while the countdown runs";
    w.restartLook = 0;
    ThrowInViewAngle = 0;  // three quarter turns: +x becomes +z
    taiStickMoveBeforeRestart(9);
    EXPECT_NEAR(w.targetX, -4000.0f, 2.0f);
    EXPECT_NEAR(w.targetZ, 320.0f, 2.0f);
    w.commandWord |= 0x800;  // running: a longer stride
    taiStickMoveBeforeRestart(9);
    EXPECT_NEAR(w.targetZ, 512.0f, 2.0f);
    situation(SIT_24_PENALTY);
    w.targetX = w.targetZ = 0.0f;
    taiStickMoveBeforeRestart(9);
    EXPECT_EQ(w.targetX, 0.0f) << "no stick walk at a penalty";
    EXPECT_EQ(w.targetZ, 0.0f);
}

class ThrowInRunners : public RestartZone {
protected:
    void SetUp() override {
        RestartZone::SetUp();
        situation(SIT_3_THROW_IN);
        ThrowInTaker = 6;
        SetPieceKicker = 6;
        RestartPoint[0] = 2000.0f;
        RestartPoint[2] = -8729.0f;  // flank test A holds for side 0
        pitch::ballStill(2000.0f, -8729.0f);
        mtSituationTimer = 0;
        place(6, 2000.0f, -8857.0f);
        for (int i = 2; i <= 11; i++)
            if (i != 6) place(i, 2000.0f - float(i) * 300.0f, -7000.0f);
        refresh();
    }
    void slot(int i, uint8_t s) { mtPersons[i].formationPos = s; }
};

TEST_F(ThrowInRunners, TheNearestEligibleSideMateRunsAndTheFirstBecomesThePartner) {
    // Nearest first: 2 (slot 3: never), 3 (slot 9: flank B), 4 (slot 8: flank A).
    slot(2, 3);
    slot(3, 9);
    slot(4, 8);
    taiPickThrowInRunner();
    EXPECT_EQ(mtPersons[4].behaviour, BEH_3_THROW_IN);
    EXPECT_EQ(mtPersons[4].behaviourSub, 4);
    EXPECT_EQ(SetPiecePartner, 4);
    EXPECT_NE(mtPersons[2].behaviour, BEH_3_THROW_IN);
    EXPECT_NE(mtPersons[3].behaviour, BEH_3_THROW_IN);
}

TEST_F(ThrowInRunners, SlotsThatNeedARunnerAheadWaitAndTheThirdWaitsTwoSeconds) {
    slot(1, 4);   // the keeper's slot 0 would always be eligible: kept out of this case
    slot(2, 7);   // needs one runner already and flank B: never here
    slot(3, 31);  // flank A but needs a runner already
    slot(4, 3);
    slot(5, 3);
    for (int i = 7; i <= 11; i++) slot(i, 3);
    taiPickThrowInRunner();
    EXPECT_NE(mtPersons[3].behaviour, BEH_3_THROW_IN) << "slot 31 only with a runner under way";
    mtPersons[8].formationPos = 12;  // always eligible
    taiPickThrowInRunner();
    EXPECT_EQ(mtPersons[8].behaviour, BEH_3_THROW_IN);
    taiPickThrowInRunner();
    EXPECT_EQ(mtPersons[3].behaviour, BEH_3_THROW_IN) << "with one runner slot 31 may go";
    EXPECT_EQ(SetPiecePartner, 8) << "the partner is the first runner";
    slot(9, 12);
    taiPickThrowInRunner();
    EXPECT_NE(mtPersons[9].behaviour, BEH_3_THROW_IN) << "the third runner waits for two seconds";
    mtSituationTimer = 120;
    taiPickThrowInRunner();
    EXPECT_EQ(mtPersons[9].behaviour, BEH_3_THROW_IN);
    slot(10, 12);
    taiPickThrowInRunner();
    EXPECT_NE(mtPersons[10].behaviour, BEH_3_THROW_IN) << "three runners at most";
}

}  // namespace

namespace {

TEST_F(ThrowInRunners, FullBacksRunOnlyFromTheirOwnHalfAndBehindAnotherRunner) {
    for (int i = 1; i <= 11; i++) slot(i, 3);
    slot(2, 1);  // own half and flank A, but only behind a runner already under way
    pitch::ballStill(2000.0f, -8729.0f);
    mtPersons[9].behaviour = BEH_3_THROW_IN;
    mtPersons[9].behaviourSub = 3;  // one runner out
    taiPickThrowInRunner();
    EXPECT_NE(mtPersons[2].behaviour, BEH_3_THROW_IN) << "the ball in the other half";
    pitch::ballStill(-2000.0f, -8729.0f);
    mtPersons[9].behaviour = BEH_0_NONE;
    taiPickThrowInRunner();
    EXPECT_NE(mtPersons[2].behaviour, BEH_3_THROW_IN) << "no runner under way yet";
    mtPersons[9].behaviour = BEH_3_THROW_IN;
    taiPickThrowInRunner();
    EXPECT_EQ(mtPersons[2].behaviour, BEH_3_THROW_IN);
    EXPECT_EQ(mtPersons[2].behaviourSub, 4);
}

// While the thrower holds the ball (step 13) the team step keeps sending his
// side-mates short; before that the set-up alone picks.
TEST_F(ThrowInRunners, WhileTheThrowerHoldsTheBallTheTeamStepSendsRunners) {
    for (int i = 1; i <= 11; i++) slot(i, 3);
    slot(8, 12);  // always eligible
    mtSetSeqState(SEQ_2_STEP, THROW_12_START);
    aiRunTeamSchedule();
    EXPECT_NE(mtPersons[8].behaviour, BEH_3_THROW_IN) << "the ball is not in the thrower's hands yet";
    mtSetSeqState(SEQ_2_STEP, THROW_13_RUN);
    aiRunTeamSchedule();
    EXPECT_EQ(mtPersons[8].behaviour, BEH_3_THROW_IN);
    EXPECT_EQ(mtPersons[8].behaviourSub, 4);
    EXPECT_EQ(SetPiecePartner, 8);
    mtSetSeqState(SEQ_1_SITUATION, SIT_4_CORNER);
    mtSetSeqState(SEQ_2_STEP, CORNER_13_START);
    slot(9, 12);
    aiRunTeamSchedule();
    EXPECT_NE(mtPersons[9].behaviour, BEH_3_THROW_IN) << "no throw-in runners at a corner";
}

}  // namespace
