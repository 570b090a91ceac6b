// The referee: thresholds, tallies and classes, cards, the own-area rule, the
// whistle, advantage and its call-back, held restarts and peer packet 25.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstring>
#include <string>

#include "match/camera/records/pendingstops.h"
#include "match/actions/ballcontact.h"
#include "match/control/motion/meetpoint.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/situation.h"
#include "match/core/ballowner.h"
#include "match/core/foul.h"
#include "match/core/later.h"
#include "match/core/openplay.h"
#include "match/core/modefiverules.h"
#include "match/core/motionctl.h"
#include "match/core/officials.h"
#include "match/core/squad.h"
#include "match/camera/camera.h"
#include "match/setpiece/manager/substitution.h"
#include "match/teamai/injury.h"
#include "match/teamai/injuryrecords.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"
#include "matchui/officials.h"
#include "net/transport/peerpacket.h"
#include "net/transport/transport.h"
#include "support/match.h"
#include "support/referee.h"
#include "support/subneed.h"
#include "support/locked.h"

namespace {

constexpr int kOffender = 14;  // pitch group 1, attacks towards -x
constexpr int kVictim = 5;     // pitch group 0, attacks towards +x

class Referee : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        mtFrameReset();
        mtRandomReset();
        mtSetRandomSeed(12345);
        mtAssignPersonSides();
        for (int i = 1; i < MT_PERSONS; ++i) {
            mtPersons[i].squadSlot = uint8_t((i - 1) % 11);
            mtPersons[i].controllerSlot = 8;
            mtPersons[i].actionState = ACT_1_RUN;
            mtPersons[i].targetPerson = 255;
        }
        for (int i = 0; i < MT_PERSONS; ++i) mtPersons[i].motion = mtMotionCtrl(i);
        for (auto& pair : taiSideActivePair) pair[0] = pair[1] = 255;
        for (SquadParamRecord& r : mtSquad) r.usable = 1;
        std::memset(recGetOfficialProfile(0), 49, 38);
        mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        mtClockRunning = 1;
        mtRemainingTicks = recGetPeriodTicks(0);
        place(kVictim, 0.0f, 0.0f);
        place(kOffender, 200.0f, 0.0f);
    }
    static void place(int n, float x, float z) {
        mtPersons[n].pos[0] = x;
        mtPersons[n].pos[2] = z;
    }
    static SquadParamRecord& squad(int n) { return *mtPersonSquad(&mtPersons[n]); }
};

// ---- thresholds ----

struct ThresholdCase {
    uint8_t b14, b15, b16, b17;
    RefThresholds want;
};
// Each product is truncated before the base is added: a lenient referee
// (99) gets 35 - 5 = 30, not the 29 of truncating 29.75.
const ThresholdCase kThresholds[] = {
    {49, 49, 49, 49, {35, 10, 50, 100, 100, 40, 40, 90}},
    {50, 50, 50, 50, {35, 10, 50, 100, 100, 40, 40, 90}},
    {0, 0, 0, 0, {40, 11, 57, 115, 115, 46, 46, 103}},
    {99, 99, 99, 99, {30, 9, 43, 85, 85, 34, 34, 77}},
    {20, 99, 0, 70, {38, 10, 43, 115, 94, 34, 46, 85}},
};

TEST_F(Referee, ThresholdsFromTheProfileTruncateEachProduct) {
    for (const ThresholdCase& c : kThresholds) {
        uint8_t p[38] = {};
        p[14] = c.b14, p[15] = c.b15, p[16] = c.b16, p[17] = c.b17;
        const RefThresholds t = refThresholds(p);
        const int b = c.b14;
        EXPECT_EQ(t.warning, c.want.warning) << b;
        EXPECT_EQ(t.minor, c.want.minor) << b;
        EXPECT_EQ(t.firstCard, c.want.firstCard) << b;
        EXPECT_EQ(t.secondCard, c.want.secondCard) << b;
        EXPECT_EQ(t.sendingOff, c.want.sendingOff) << b;
        EXPECT_EQ(t.firstTol, c.want.firstTol) << b;
        EXPECT_EQ(t.secondTol, c.want.secondTol) << b;
        EXPECT_EQ(t.sendingOffTol, c.want.sendingOffTol) << b;
    }
}

// ---- tallies and classes ----

struct TallyCase {
    const char* what;
    int16_t committed;
    uint8_t yellows;
    int severity;
    int wantClass;
    int16_t wantTally;
};
const TallyCase kTallies[] = {
    {"small foul", 0, 0, 5, 1, 5},
    {"warning crossed by a foul above the minor threshold", 30, 0, 11, 2, 41},
    {"warning crossed by a minor foul", 30, 0, 10, 1, 40},
    {"first card reached by a tolerated foul: capped", 45, 0, 8, 1, 49},
    {"first card reached by a hard foul", 45, 0, 41, 3, 86},
    {"one hard foul from a clean sheet", 0, 0, 95, 3, 95},
    {"past the sending-off line at once: red", 0, 0, 120, 4, 120},
    {"sending-off line crossed by a tolerated foul: yellow", 60, 0, 50, 3, 99},
    {"sending-off line crossed by a brutal foul: red", 60, 0, 95, 4, 155},
    {"booked, second card tolerated: capped", 95, 1, 10, 1, 99},
    {"booked, second card", 95, 1, 45, 3, 99},
    {"booked, well clear of the second card", 20, 1, 20, 2, 40},
};

TEST_F(Referee, TallyCapsAndClasses) {
    for (const TallyCase& c : kTallies) {
        refReset();
        squad(kOffender).committedFouls = c.committed;
        squad(kOffender).tentativeFouls = c.committed;
        squad(kOffender).yellowCards = c.yellows;
        ASSERT_EQ(refRecordFoul(kOffender, kVictim, 0, c.severity, 10), c.severity) << c.what;
        EXPECT_EQ(refFoul.cls, c.wantClass) << c.what;
        EXPECT_EQ(squad(kOffender).tentativeFouls, c.wantTally) << c.what;
        EXPECT_EQ(squad(kOffender).committedFouls, c.committed) << c.what << ": committed only when given";
        EXPECT_EQ(refFoul.delay, 10) << c.what;
    }
}

TEST_F(Referee, WarningsOnlyInTheFirstHalfAndLateInTheSecond) {
    struct Case {
        uint8_t period;
        uint32_t minutesPlayed;
        int wantClass;
    } cases[] = {{0, 1, 2}, {1, 10, 1}, {1, 15, 1}, {1, 16, 2}, {2, 20, 1}};
    const uint32_t tpm = recGetTicksPerMinute(1);
    for (const Case& c : cases) {
        refReset();
        mtSetPeriod(c.period);
        recStartPeriod(c.period);
        mtRemainingTicks = recGetPeriodTicks(1) - c.minutesPlayed * tpm;
        squad(kOffender).committedFouls = 30;
        ASSERT_EQ(refRecordFoul(kOffender, kVictim, 0, 11, 10), 11);
        EXPECT_EQ(refFoul.cls, c.wantClass) << "period " << int(c.period) << " minute " << c.minutesPlayed;
    }
}

// The referee's bias moves the severity: r = the bias draw, q = r / 9 for an
// offender of side 0 (-r for side 1), severity + trunc(-2.5 q). From seed
// 12345 the draw is 12345: 45 for a bias of 100, -45 for -100, 5 for 10,
// -57 for -128.
TEST_F(Referee, BiasMovesTheSeverity) {
    struct Case {
        int8_t bias;
        int offender, victim, severity;
        int want;
    } cases[] = {
        {100, kOffender, kVictim, 5, 17},   // side 1: q = -5, + 12
        {-100, kOffender, kVictim, 5, 0},   // q = 5, - 12: below 1, nothing recorded
        {-100, kOffender, kVictim, 20, 8},
        {100, kVictim, kOffender, 20, 8},   // side 0: q = 5, - 12
        {10, kOffender, kVictim, 5, 5},     // q = -5 / 9 = 0
        {0, kOffender, kVictim, 5, 5},
        {-128, kOffender, kVictim, 20, 5},  // r = -57, q = 6: exactly - 15
    };
    for (const Case& c : cases) {
        SetUp();
        mtRefereeBias = c.bias;
        mtSetRandomSeed(12345);
        EXPECT_EQ(refRecordFoul(c.offender, c.victim, 0, c.severity, 10), c.want)
            << int(c.bias) << " offender " << c.offender << " severity " << c.severity;
        mtRefereeBias = 0;
    }
}

TEST_F(Referee, ModeFiveFoulsAreAlwaysPlainOrNotRecorded) {
    mtGameModeWord = 5;
    mtMode5SetSubMode(4);
    mtMode5SetFoulFlag(1);
    squad(kOffender).committedFouls = 45;
    EXPECT_EQ(refRecordFoul(kOffender, kVictim, 0, 60, 10), 1);
    EXPECT_EQ(refFoul.cls, 1);
    EXPECT_EQ(squad(kOffender).tentativeFouls, 46);

    refReset();
    mtMode5SetFoulFlag(0);  // the exercise does not judge fouls
    EXPECT_EQ(refRecordFoul(kOffender, kVictim, 0, 60, 10), 0);
    EXPECT_EQ(refFoul.delay, REF_NO_FOUL);
}

TEST_F(Referee, OnlyOneFoulPendingAtATime) {
    ASSERT_EQ(refRecordFoul(kOffender, kVictim, 0, 5, 10), 5);
    place(7, 3000.0f, 100.0f);
    EXPECT_EQ(refRecordFoul(kOffender, 7, 0, 30, 10), 0);
    EXPECT_EQ(refFoul.victim, kVictim);
    EXPECT_FLOAT_EQ(RestartPoint[0], 0.0f);
    EXPECT_EQ(refRecordFoul(kOffender, kVictim, 0, 0, 10), 0) << "a severity of 0 is no foul";
}

// ---- the own-area rule ----

TEST_F(Referee, OwnAreaFoulsLoseTenUnlessTheDrawKeepsThem) {
    // The offender (group 1) defends the goal at +x; the victim stands in that area.
    place(kVictim, 11000.0f, 300.0f);
    struct Case {
        const char* what;
        uint8_t keepByte;  // profile byte 18
        int severity;
        bool drawIsZero;
        int want;
    } cases[] = {
        {"kept: the draw is under the byte and the foul is 9 or more", 99, 19, false, 19},
        {"lost: a foul under 9 always loses ten", 99, 8, false, 0},
        {"lost: the draw beats the byte", 0, 19, false, 9},
        {"kept: byte 0 only keeps a draw of 0", 0, 19, true, 19},
        {"20 or more skips the rule", 0, 20, false, 20},
    };
    for (const Case& c : cases) {
        // Pick a seed whose own-area draw (after the bias draw) is zero or not, as the case wants.
        uint32_t seed = 1;
        for (;; ++seed) {
            mtSetRandomSeed(seed);
            mtRandom(0);
            if ((mtRandom(99) == 0) == c.drawIsZero) break;
        }
        refReset();
        squad(kOffender) = SquadParamRecord{};
        recGetOfficialProfile(0)[18] = c.keepByte;
        mtSetRandomSeed(seed);
        EXPECT_EQ(refRecordFoul(kOffender, kVictim, 0, c.severity, 10), c.want) << c.what;
    }
    // The same foul outside the area keeps its severity whatever the draw.
    refReset();
    recGetOfficialProfile(0)[18] = 0;
    place(kVictim, 8000.0f, 300.0f);
    EXPECT_EQ(refRecordFoul(kOffender, kVictim, 0, 19, 10), 19);
}

// ---- cards ----

TEST_F(Referee, CardsWhenTheFoulIsGiven) {
    struct Case {
        const char* what;
        uint8_t yellows;
        uint8_t cls;
        uint8_t wantYellow, wantRed, wantUsable;
    } cases[] = {
        {"plain foul", 0, 1, 0, 0, 1},
        {"warning", 0, 2, 0, 0, 1},
        {"first yellow", 0, 3, 1, 0, 1},
        {"second yellow sends off", 1, 3, 2, 0, 0},
        {"red", 0, 4, 0, 1, 0},
    };
    for (const Case& c : cases) {
        refReset();
        SquadParamRecord& sq = squad(kOffender);
        sq = SquadParamRecord{};
        sq.usable = 1;
        sq.yellowCards = c.yellows;
        sq.tentativeFouls = 77;
        refFoul.cls = c.cls;
        refFoul.kind = 0;
        refFoul.offender = kOffender;
        refFoul.victim = kVictim;
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        refGiveFoul(0);
        EXPECT_EQ(sq.yellowCards, c.wantYellow) << c.what;
        EXPECT_EQ(sq.redCard, c.wantRed) << c.what;
        EXPECT_EQ(sq.usable, c.wantUsable) << c.what;
        EXPECT_EQ(sq.committedFouls, 77) << c.what;
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 6) << c.what;
        EXPECT_EQ(refFoulFlag, 1) << c.what;
        EXPECT_EQ(SetPieceKicker, kOffender) << c.what;
        EXPECT_EQ(SetPiecePartner, kVictim) << c.what;
    }
}

TEST_F(Referee, SecondYellowFromTheRecordedFoul) {
    squad(kOffender).yellowCards = 1;
    squad(kOffender).committedFouls = 95;
    ASSERT_EQ(refRecordFoul(kOffender, kVictim, 0, 45, 1), 45);
    ASSERT_EQ(refFoul.cls, 3);
    EXPECT_EQ(refStep(), 1);
    EXPECT_EQ(squad(kOffender).yellowCards, 2);
    EXPECT_EQ(squad(kOffender).usable, 0);
    EXPECT_EQ(squad(kOffender).committedFouls, 99);
}

TEST_F(Referee, IndirectFreeKickForTheFurtherKinds) {
    for (uint8_t kind = 0; kind < 4; ++kind) {
        refReset();
        refFoul.kind = kind;
        refFoul.cls = 1;
        refFoul.offender = kOffender;
        refGiveFoul(0);
        EXPECT_EQ(mtIndirectFreeKick, kind >= 2 ? 1 : 0) << int(kind);
    }
}

// ---- the whistle ----

TEST_F(Referee, WhistleAfterTheReactionDelay) {
    ASSERT_EQ(refRecordFoul(kOffender, kVictim, 0, 5, 3), 5);
    EXPECT_EQ(refStep(), 0);
    EXPECT_EQ(refStep(), 0);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1);
    EXPECT_EQ(refStep(), 1);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 6);
    EXPECT_EQ(refFoul.delay, REF_NO_FOUL);
    EXPECT_EQ(refStep(), 0) << "nothing left to decide";
}

TEST_F(Referee, BallOutOfPlayDecidesAtOnce) {
    ASSERT_EQ(refRecordFoul(kOffender, kVictim, 0, 5, 40), 5);
    EXPECT_EQ(refStep(), 0);
    mtBall->pos[2] = 9000.0f;  // over a touch line
    EXPECT_EQ(refStep(), 1);
}

TEST_F(Referee, PlayOnWhenTheVictimKeepsALooseBall) {
    LastToucherHistory[0] = kVictim;
    struct Case {
        uint16_t touchKind;
        float height;
        int want;
    } cases[] = {{4, -28.0f, 2}, {2, -28.0f, 3}, {3, -28.0f, 3}, {1, -400.0f, 3}, {1, -100.0f, 1}, {0, -28.0f, 1}};
    for (const Case& c : cases) {
        refReset();
        mtBall->touchKind = c.touchKind;
        mtBall->pos[1] = c.height;
        mtPersons[kVictim].distSqToBall = 100;
        ASSERT_EQ(refRecordFoul(kOffender, kVictim, 0, 5, 1), 5);
        EXPECT_EQ(refDecidePending(), c.want) << "touch kind " << c.touchKind << " height " << c.height;
    }
}

TEST_F(Referee, ReactionDelayByWhereTheBallIs) {
    // Ball in midfield: fps / 4 plus a draw below fps / 4.
    for (int i = 0; i < 50; ++i) {
        const int32_t d = refDrawReactionDelay(kOffender);
        EXPECT_GE(d, 15);
        EXPECT_LT(d, 30);
    }
    // Ball in a penalty area: 1 for an offender in the area it attacks.
    mtBall->pos[0] = -10000.0f;
    place(kOffender, -10500.0f, 0.0f);
    EXPECT_EQ(refDrawReactionDelay(kOffender), 1);
    place(kOffender, 0.0f, 0.0f);
    for (int i = 0; i < 50; ++i) {
        const int32_t d = refDrawReactionDelay(kOffender);
        EXPECT_GE(d, 6);
        EXPECT_LT(d, 16);
    }
}

// ---- advantage ----

class Advantage : public Referee {
protected:
    void SetUp() override {
        Referee::SetUp();
        // The victim runs on with the ball in the box it attacks.
        place(kVictim, 10000.0f, 0.0f);
        place(kOffender, 9800.0f, 0.0f);
        mtBall->pos[0] = 10100.0f;
        mtBall->touchKind = 0;
        mtBall->touchDuration = 200;
        BallOwner = kVictim;
        LastToucherHistory[0] = kVictim;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predX[i] = 10100.0f;
    }
    // Fouls in the offender's own area under 20 lose ten points: these are 20 or more.
    void recordAndPlay(int severity) {
        ASSERT_GT(refRecordFoul(kOffender, kVictim, 0, severity, 1), 0);
        ASSERT_EQ(refStep(), 0);
        ASSERT_EQ(refAdvantage.active, 1);
        ASSERT_EQ(refAdvantage.advantageKind, 5u);
        ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1);
    }
};

TEST_F(Advantage, CalledBackWhenTheOffendersWinTheBall) {
    recordAndPlay(20);
    for (int i = 0; i < 5; ++i) ASSERT_EQ(refStep(), 0);
    // The restart spot is taken back to the foul even if someone moved it.
    RestartPoint[0] = 0.0f;
    BallOwner = kOffender;
    LastToucherHistory[0] = kOffender;
    EXPECT_EQ(refStep(), 1);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 6);
    EXPECT_EQ(refGivenAfterAdvantage, 1);
    EXPECT_EQ(refAdvantage.active, 0);
    EXPECT_FLOAT_EQ(RestartPoint[0], 10000.0f);
    EXPECT_EQ(SetPieceKicker, kOffender);
    EXPECT_EQ(squad(kOffender).committedFouls, 20);
}

TEST_F(Advantage, CalledBackWhenNothingHappensForTenSeconds) {
    BallOwner = 0;
    LastToucherHistory[0] = 255;
    taiSideActivePair[0][0] = kVictim;  // the victim is its side's first active person
    recordAndPlay(20);
    int frames = 1;
    while (refStep() == 0 && frames < 60 * 12) ++frames;
    EXPECT_EQ(frames, 60 * 10) << "called back on the frame the timer passes fps x 10";
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 6);
}

TEST_F(Advantage, SignalRaisedAfterASixthOfASecond) {
    recordAndPlay(20);
    EXPECT_EQ(refAdvantageSignal, 0);
    for (int i = 1; i < 10; ++i) refStep();
    EXPECT_EQ(refAdvantageTimer, 10u);
    EXPECT_EQ(refAdvantageSignal, 60);
    EXPECT_EQ(mtHud.w[21], 6u);
}

// Online only the host tells the peer: the whistled decision as packet 25
// (once both peers have stopped) and the advantage signal (its event 10).
TEST_F(Advantage, OnlineOnlyTheHostSendsTheSignalAndTheDecision) {
    struct Case { int role; uint32_t signals, sends; };
    for (const Case c : {Case{0, 0, 0}, Case{1, 1, 1}, Case{2, 0, 0}}) {
        SetUp();
        netInterimSetRole(c.role);
        netPeerSeq[1] = 6;
        recordAndPlay(20);
        for (int i = 1; i < 10; ++i) refStep();
        EXPECT_EQ(netInterimRaises[10], c.signals) << "role " << c.role;
        BallOwner = kOffender;
        LastToucherHistory[0] = kOffender;
        ASSERT_EQ(refStep(), 1) << "called back, role " << c.role;
        EXPECT_EQ(netPacketTrace.sends, c.sends) << "role " << c.role;
        if (c.sends) {
            EXPECT_EQ(netPacketTrace.lastSize, 896u);
            EXPECT_EQ(netPacketTrace.last[0], 25);
        }
    }
    netInterimReset();
}

// Advantage kind 6 asks whether anybody can get to where the ball crosses
// the goal line: here frame 15 (x 13500), so a player already at full speed
// towards it reaches 33 x 15 = 495 units; a locked one 10 frames fewer.
// The victim playing a ball in state 1 or 8 in the box gets advantage kind 4
// (tested before kind 5); the referee's bias can take it away (a draw of 21
// or more for the victim's side), and the kind-5 test then decides.
TEST_F(Advantage, KindFourForTheVictimsOwnBall) {
    struct Case {
        uint16_t touchKind;
        uint8_t venue;
        int8_t bias;
        uint32_t want;
    } cases[] = {{1, 0, 0, 4}, {8, 0, 0, 4}, {0, 0, 0, 5}, {1, 1, -100, 5}, {1, 1, 100, 4}};
    for (const Case& c : cases) {
        SetUp();
        mtBall->touchKind = c.touchKind;
        mtPersons[kVictim].distSqToBall = 10000;
        ASSERT_GT(refRecordFoul(kOffender, kVictim, 0, 20, 1), 0);
        mtVenueFlag = c.venue;
        mtRefereeBias = c.bias;
        mtSetRandomSeed(12345);  // the first draw: -45 for -100 (the victim's side 0), 45 for 100
        EXPECT_EQ(refStep(), 0);
        EXPECT_EQ(refAdvantage.active, 1) << c.touchKind;
        EXPECT_EQ(refAdvantage.advantageKind, c.want) << "touch kind " << c.touchKind << " bias " << int(c.bias);
        mtVenueFlag = 0;
        mtRefereeBias = 0;
    }
}

TEST_F(Advantage, NoOpponentNearTheGoalLineCrossing) {
    struct Case {
        const char* what;
        float distance;
        uint8_t locked, ballState;
        bool towardsVictimsGoal;
        int want;
    } cases[] = {
        {"nobody can get there", 496.0f, 0, 0, true, 1},
        {"one can", 494.0f, 0, 0, true, 0},
        {"locked in a motion he cannot", 494.0f, 1, 0, true, 1},
        {"locked and close enough", 164.0f, 1, 0, true, 0},
        {"locked, just out of reach (5 x 33)", 166.0f, 1, 0, true, 1},
        {"a loose ball (state 4)", 496.0f, 0, 4, true, 0},
        {"not towards the victim's goal", 496.0f, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        refFoul.victim = kVictim;
        const float s = c.towardsVictimsGoal ? 1.0f : -1.0f;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = s * (12000.0f + 100.0f * float(i));
            mtBall->predY[i] = -28.0f;
            mtBall->predZ[i] = 0.0f;
        }
        mtBall->touchKind = c.ballState;
        for (int i = 1; i <= 22; ++i) {
            place(i, -10000.0f, 8000.0f);
            mtPersons[i].runSpeed = 0;
        }
        const int runner = 18;
        place(runner, 13500.0f - c.distance, 0.0f);
        mtPersons[runner].runSpeed = 8448;  // top speed towards the point: no time to gain
        mtPersons[runner].moveDir = 0;
        mtMotionCtrlSetInPlay(mtPersons[runner].motion, 1);  // in play: only his motion locks him
        c9LockInMotion(runner, c.locked);
        ASSERT_EQ(taiIsPersonLocked(runner), c.locked) << c.what;
        EXPECT_EQ(refNoOpponentNear(), c.want) << c.what;
        c9LockInMotion(runner, false);
    }
}

// A card that would leave a side short stops play at once: no advantage,
// and the offender's card bytes are left as they were.
TEST_F(Advantage, CardForcingASubstitutionIsWhistledAtOnce) {
    struct Case {
        int need, severity;
        int want;
    } cases[] = {{1, 95, 1}, {2, 95, 1}, {0, 95, 0}, {1, 20, 0}};
    for (const Case& c : cases) {
        SetUp();
        c9SetSubstitutionNeed(c.need);
        ASSERT_GT(refRecordFoul(kOffender, kVictim, 0, c.severity, 1), 0);
        EXPECT_EQ(refStep(), c.want) << c.need << " " << c.severity;
        EXPECT_EQ(refAdvantage.active, c.want ? 0 : 1) << c.need << " " << c.severity;
        EXPECT_EQ(squad(kOffender).yellowCards, c.want ? 1 : 0) << "only the given foul books him";
        c9SetSubstitutionNeed(0);
    }
}

TEST_F(Advantage, RealisedYellowIsShownAtTheNextStoppage) {
    recordAndPlay(95);  // a clean sheet and a hard foul: a yellow card
    ASSERT_EQ(refFoul.cls, 3);
    const StoppageEntry* show = recGetStoppageEntry(0);
    EXPECT_EQ(show->kind, 1) << "the card show is queued while advantage runs";
    EXPECT_EQ(show->person, kOffender);
    EXPECT_EQ(show->countdown, 81u);
    EXPECT_EQ(squad(kOffender).yellowCards, 0) << "no card while advantage runs";

    // A team-mate takes a pass: the advantage is realised.
    mtBall->touchKind = 1;
    LastToucherHistory[0] = 7;
    BallOwner = 0;
    EXPECT_EQ(refStep(), 0);
    EXPECT_EQ(refAdvantage.active, 0);
    EXPECT_EQ(refCardPending, 1);
    EXPECT_EQ(refCardPendingAtStop(), 1);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1);

    // The next stoppage holds its restart and shows the card first.
    mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
    mtSetSeqState(SEQ_2_STEP, 4);
    MatchSeqState held;
    std::memcpy(held.level, mtSeqStatePtr(), sizeof held.level);
    SetPieceKicker = 9;
    SetPiecePartner = 17;
    refHoldRestart(&held);
    EXPECT_EQ(taiHasHeldRestart(), 1);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 6);
    EXPECT_EQ(squad(kOffender).yellowCards, 1);
    EXPECT_EQ(SetPieceKicker, kOffender);

    refRestoreHeldRestart();
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 3);
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 4);
    EXPECT_EQ(SetPieceKicker, 9);
    EXPECT_EQ(SetPiecePartner, 17);
    refClearHeldRestart();
    EXPECT_EQ(taiHasHeldRestart(), 0);
    EXPECT_EQ(refCardPendingAtStop(), 0);
    EXPECT_EQ(recGetStoppageEntry(0)->kind, 0);
}

TEST_F(Advantage, NoAdvantageOutsideTheBoxOrWhenPlayStops) {
    place(kVictim, 5000.0f, 0.0f);
    ASSERT_GT(refRecordFoul(kOffender, kVictim, 0, 5, 1), 0);
    EXPECT_EQ(refStep(), 1) << "outside the box: whistled";

    refReset();
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    place(kVictim, 10000.0f, 0.0f);
    ASSERT_GT(refRecordFoul(kOffender, kVictim, 0, 20, 1), 0);
    ASSERT_EQ(refStep(), 0);
    // The ball went in: the advantage ends quietly.
    mtBall->pos[0] = 13600.0f;
    mtBall->pos[1] = mtBall->pos[2] = 0.0f;
    mtBall->goalLinePoint[0] = 13465.0f;
    mtBall->goalLinePoint[1] = mtBall->goalLinePoint[2] = 0.0f;
    EXPECT_EQ(refStep(), 0);
    EXPECT_EQ(refAdvantage.active, 0);
    EXPECT_EQ(refCardPending, 0);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1);
}

TEST_F(Referee, ReachFramesAddTheTimeToGetUpToSpeed) {
    for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predX[i] = 330.0f;  // the ball ahead along +x
    // Frames beyond the meet count: half of the missing speed over the pace step 6400 / 40.
    struct Case {
        int32_t speed;
        int32_t wantExtra;
    } cases[] = {
        {0, 26},     // 8448 missing: 8448 / 160 / 2
        {4000, 13},  // 4448 missing
        {20000, 0},  // already past top speed: nothing to gain
    };
    for (const Case& c : cases) {
        mtPersons[kVictim].runSpeed = c.speed;
        const int32_t t = refReachFrames(kVictim);
        EXPECT_EQ(t - mtBall->meetFrames, c.wantExtra) << c.speed;
    }
    mtPersons[kVictim].runSpeed = 0;
    mtPersons[kVictim].actionState = ACT_4_SHOT;  // a settled action adds no acceleration
    const int32_t t = refReachFrames(kVictim);
    EXPECT_EQ(t, mtBall->meetFrames);
}

// ---- challenges ----

class Challenge : public Referee {
protected:
    // The offender took a free kick (case 10) and the ball left the
    // second-last toucher's foot this very frame; a team-mate of the victim
    // touched it last, in flight.
    static void kickerFollowsUp(int second) {
        mtPlayCase->current.person = kOffender;
        mtPlayCase->current.code = 10;
        mtBall->touchKind = 11;
        mtBall->prevTouchDurations[0] = 0;
        LastToucherHistory[0] = kVictim + 2;
        LastToucherHistory[1] = uint8_t(second);
    }
    // A defender standing in front of the runner, facing him, off the ball
    // of a play the runner's team-mate made: an obstruction for the draw.
    static void stageObstruction() {
        PersonRecord& v = mtPersons[kVictim];
        PersonRecord& o = mtPersons[kOffender];
        place(kOffender, 150.0f, 0.0f);
        o.facing = o.moveDir = 32768;
        o.actionState = ACT_1_RUN;
        o.motion->motionId = 5;
        o.runSpeed = 3000;
        v.runSpeed = 5000;
        v.moveDir = 0;
        v.distSqToBall = 400000;
        o.distTo[kVictim] = 150 * 150;
        LastToucherHistory[0] = 7;
        taiSideActivePair[1][0] = kOffender;  // the defender's side's first man: not off the ball
    }
    void SetUp() override {
        Referee::SetUp();
        // The victim runs along +x towards the ball, the offender close behind.
        PersonRecord& v = mtPersons[kVictim];
        PersonRecord& o = mtPersons[kOffender];
        place(kVictim, 0.0f, 0.0f);
        place(kOffender, -150.0f, 0.0f);
        v.facing = v.aimDir = v.wantDir = v.moveDir = 0;
        o.facing = o.moveDir = 0;
        v.runSpeed = 3000;
        o.runSpeed = 5000;
        v.distSqToBall = 2500;
        o.distSqToBall = 40000;
        o.targetPerson = kVictim;
        o.tackleWord = 1;
        o.actionState = ACT_12_TACKLE;
        o.motion->motionId = 774;
        o.motion->frame = 10.0f;
        mtBall->pos[0] = 50.0f;
        mtBall->predX[0] = 50.0f;
        DirectionLine[1] = 0.0f;
    }
};

TEST_F(Challenge, FromBehindIsAHardFoul) {
    const RefChallengeResult r = taiEvalChallenge(kOffender, kVictim, 1);
    EXPECT_EQ(r.kind, 0u);
    // Tackle from straight behind, half force outside the area, then a clear run (x 1.75, x 2.1).
    EXPECT_EQ(r.impact, 25);
    EXPECT_EQ(r.severity, 88u);
    EXPECT_EQ(r.manHit, 1);
    EXPECT_EQ(refInjury.active, 1);
    EXPECT_EQ(squad(kVictim).knockTally, 25);
    EXPECT_EQ(squad(kOffender).knockTally, 2);
}

TEST_F(Challenge, WhatIsNoFoul) {
    struct Case {
        const char* what;
        void (*setup)();
    } cases[] = {
        {"from the front",
         [] {
             mtPersons[kOffender].pos[0] = 150.0f;
             mtPersons[kOffender].facing = 32768;
         }},
        {"team-mates", [] { mtPersons[kOffender].side = 0; }},
        {"not open play", [] { mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK); }},
        {"the offender holds the ball", [] { BallOwner = kOffender; }},
        {"a foul is already pending", [] { refFoul.delay = 5; }},
        {"the offender touched the ball a moment ago",
         [] {
             LastToucherHistory[0] = kOffender;
             mtBall->touchKind = 1;
             BallTouchTimer = 10.0f;
         }},
        {"the tackle motion outside its window",
         [] {
             mtPersons[kOffender].actionState = ACT_2_FIRST_TOUCH;
             mtPersons[kOffender].motion->frame = 40.0f;
         }},
        {"the victim is in a dive", [] {
             mtPersons[kVictim].actionState = ACT_16_KNOCKED_DOWN;
             mtPersons[kVictim].motion->motionId = 44;
         }},
        {"the set-piece kicker follows up his own short touch", [] { kickerFollowsUp(kOffender); }},
    };
    for (const Case& c : cases) {
        SetUp();
        c.setup();
        EXPECT_EQ(taiEvalChallenge(kOffender, kVictim, 1).severity, 0u) << c.what;
    }
}

// Only the kicker's own follow-up (he is the second-last toucher) is let go:
// with anyone else second-last the fixture's tackle stays a foul.
TEST_F(Challenge, SetPieceFollowUpExcusesOnlyTheKickerAsSecondToucher) {
    kickerFollowsUp(kVictim + 1);
    EXPECT_EQ(taiEvalChallenge(kOffender, kVictim, 1).severity, 88u);
}

TEST_F(Challenge, TackleTakingOnlyTheManCountsHalf) {
    mtPersons[kOffender].tackleWord = 0;
    // Impact 25 halved to 12, weighted to 11, then x 1.75 = 19, x 2.1 = 39.
    EXPECT_EQ(taiEvalChallenge(kOffender, kVictim, 1).severity, 39u);
}

// The classification paths and the factors, each from the fixture's tackle
// from behind (impact 25, severity 88: 25 weighted to 24, x 1.75 = 42,
// x 2.1 = 88), worked out by hand:
// - in the offender's own area A = 0.2: impact 10, 9, 15, 31;
// - a dive tackle (motion 725, sector 0): J = 1.5: impact 37, 36, 63, 132;
// - the last man (R3): 88 x 1.5 = 132;
// - state 138 on the last toucher (K): 88 x 3 = 264;
// - a lunge: impact trunc(10 x 0.1 x 0.5 x 33.333332) = 16, 15, x 1.75 = 26;
// - a default challenge (a state of no tackle, not one of the off-the-ball
//   states) at speed 4609: impact trunc(7 x 0.75 x 0.5) = 2, 1;
//   at 4608 no impact and no foul; below 2560 no foul at all (impact 1);
// - step 13: the offender's own touch this very frame cancels the foul.
TEST_F(Challenge, PathsAndFactorsTable) {
    struct Case {
        const char* what;
        void (*setup)();
        uint32_t kind, severity;
        int32_t impact;
    } cases[] = {
        {"the fixture's tackle", [] {}, 0, 88, 25},
        {"in the offender's own area", [] {
             place(kVictim, 10000.0f, 0.0f);
             place(kOffender, 9850.0f, 0.0f);
             mtBall->pos[0] = mtBall->predX[0] = 10050.0f;
         }, 0, 31, 10},
        {"a dive tackle", [] {
             mtPersons[kOffender].actionState = ACT_13_STRIKE;
             mtPersons[kOffender].motion->motionId = 725;
         }, 0, 132, 37},
        {"the last man", [] {
             DirectionMarker[1] = 20;
             place(20, 0.0f, 0.0f);
         }, 0, 132, 25},
        {"state 138 on the last toucher", [] {
             mtPersons[kOffender].actionState = GK_138_DIVE_SAVE;
             mtPersons[kOffender].motion->motionId = 700;
             LastToucherHistory[0] = kVictim;
         }, 0, 264, 25},
        {"a lunge", [] { mtPersons[kOffender].motion->motionId = 773; }, 0, 26, 16},
        // From 62 units aside the line from the offender is 4080 off the
        // victim's facing: sector (15 + 8) / 16 = 1, impact trunc(9 x 0.1 x
        // 0.5 x 33.333332) = trunc(15.0) = 15 (a factor of 33 would give
        // 14.85, 14), weighted 14.9 = 14, x 1.75 = 24.
        {"a lunge at sector 1", [] {
             mtPersons[kOffender].motion->motionId = 773;
             place(kOffender, -150.0f, 62.0f);
         }, 0, 24, 15},
        {"a default challenge", [] {
             mtPersons[kOffender].actionState = ACT_5_KICK;
             mtPersons[kOffender].motion->motionId = 5;
             mtPersons[kOffender].runSpeed = 4609;
         }, 0, 1, 2},
        {"a default challenge at 4608", [] {
             mtPersons[kOffender].actionState = ACT_5_KICK;
             mtPersons[kOffender].motion->motionId = 5;
             mtPersons[kOffender].runSpeed = 4608;
         }, 0, 0, 0},
        {"a slow default challenge", [] {
             mtPersons[kOffender].actionState = ACT_5_KICK;
             mtPersons[kOffender].motion->motionId = 5;
             mtPersons[kOffender].runSpeed = 2559;
         }, 0, 0, 1},
        {"the offender's touch this frame", [] {
             LastToucherHistory[0] = kOffender;
             mtBall->touchKind = 0;
             BallTouchTimer = 0.0f;
         }, 0, 0, 25},
        {"the offender's touch a frame ago", [] {
             LastToucherHistory[0] = kOffender;
             mtBall->touchKind = 0;
             BallTouchTimer = 1.0f;
         }, 0, 88, 25},
    };
    for (const Case& c : cases) {
        SetUp();
        c.setup();
        const RefChallengeResult r = taiEvalChallenge(kOffender, kVictim, 1);
        EXPECT_EQ(r.kind, c.kind) << c.what;
        EXPECT_EQ(r.severity, c.severity) << c.what;
        EXPECT_EQ(r.impact, c.impact) << c.what;
    }
}

// A default challenge from in front by a player running the same way at
// nearly the same speed is no foul (impact 1): facings and movement within
// 10922 of each other and the victim less than 1280 faster. Otherwise the
// evaluation goes on, and a challenge from in front weighs nothing (impact 0).
TEST_F(Challenge, RunningAlongsideFromInFrontIsNoFoul) {
    struct Case {
        int32_t victimSpeed;
        uint16_t offenderFacing, offenderMove;
        int32_t impact;
        float z = 0.0f;  // the offender's side step
    } cases[] = {
        {6279, 0, 0, 1}, {6280, 0, 0, 0}, {6000, 10921, 0, 1}, {6000, 10922, 0, 0}, {6000, 0, 65536 - 10922, 0},
        {6000, 0, 65536 - 10921, 1},
        // 62 units aside the line to the victim is 4080 off straight ahead:
        // 128 - 15 = 113 of 256, sector (113 + 8) / 16 = 7, still in front;
        // 150 aside it is 8192 off: 96, sector (96 + 8) / 16 = 6, no longer.
        {6000, 0, 0, 1, 62.0f}, {6000, 0, 0, 0, 150.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& v = mtPersons[kVictim];
        PersonRecord& o = mtPersons[kOffender];
        place(kOffender, 150.0f, c.z);  // in front of the victim: sector 8 straight ahead
        o.actionState = ACT_5_KICK;
        o.motion->motionId = 5;
        o.runSpeed = 5000;
        o.facing = c.offenderFacing;
        o.moveDir = c.offenderMove;
        v.runSpeed = c.victimSpeed;
        const RefChallengeResult r = taiEvalChallenge(kOffender, kVictim, 1);
        EXPECT_EQ(r.severity, 0u);
        EXPECT_EQ(r.impact, c.impact) << c.victimSpeed << " " << c.offenderFacing << " " << c.offenderMove << " " << c.z;
    }
}

// Obstruction: a slow defender in front of a faster runner off the ball, on
// the referee's percentage draw (profile byte 8) only.
TEST_F(Challenge, ObstructionOnTheRefereesDraw) {
    struct Case {
        uint8_t chance;
        uint32_t kind, severity;
        bool drew;
    } cases[] = {{100, 3, 1, true}, {0, 0, 0, true}, {70, 3, 1, true}, {69, 0, 0, true}};  // the draw is 69
    for (const Case& c : cases) {
        SetUp();
        stageObstruction();
        recGetOfficialProfile(0)[8] = c.chance;
        mtSetRandomSeed(12345);  // the first draw is 12345: 69 of 99
        const uint32_t seed = mtGetRandomSeed();
        const RefChallengeResult r = taiEvalChallenge(kOffender, kVictim, 1);
        EXPECT_EQ(r.kind, c.kind) << int(c.chance);
        EXPECT_EQ(r.severity, c.severity) << int(c.chance);
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1);
        EXPECT_EQ(mtGetRandomSeed() != seed, c.drew) << "one draw for the call";
    }
}

TEST_F(Challenge, JudgedChallengeIsRecorded) {
    EXPECT_EQ(refJudgeChallenge(kOffender, kVictim, 1), 1);
    EXPECT_EQ(refFoul.offender, kOffender);
    EXPECT_EQ(refFoul.victim, kVictim);
    EXPECT_EQ(refFoul.cls, 3);
    EXPECT_EQ(squad(kOffender).tentativeFouls, 88);
    EXPECT_EQ(refJudgeChallenge(kOffender, kVictim, 1), 0) << "one foul pending at a time";
}

// A strict referee of the officials' table (53, profile bytes near 82) and a
// lenient one (26, near 35) judge the same fouls, each installed in the
// match's referee slot as a match's set-up installs him, each foul judged
// afresh (no earlier fouls): more weight on each challenge, lower card
// thresholds and more obstructions called give more fouls and more cards.
// The challenges are the fixture's tackle from behind and its variations;
// the weighed fouls come as the contact routines hand them over, their
// weight already set, so only the thresholds decide the card; the
// obstruction is judged on the same twenty draws for both (seeds 5 apart,
// whose first draws spread over the percentage range).
TEST_F(Challenge, AStrictRefereeBooksMoreThanALenientOne) {
    struct Row {
        const char* what;
        void (*setup)();
    };
    const Row kChallenges[] = {
        {"the fixture's tackle from behind", [] {}},
        {"a tackle taking only the man", [] { mtPersons[kOffender].tackleWord = 0; }},
        {"a tackle from behind in the offender's own area", [] {
             place(kVictim, 10000.0f, 0.0f);
             place(kOffender, 9850.0f, 0.0f);
             mtBall->pos[0] = mtBall->predX[0] = 10050.0f;
         }},
        {"a dive tackle", [] {
             mtPersons[kOffender].actionState = ACT_13_STRIKE;
             mtPersons[kOffender].motion->motionId = 725;
         }},
        {"a lunge", [] { mtPersons[kOffender].motion->motionId = 773; }},
        {"a lunge at sector 1", [] {
             mtPersons[kOffender].motion->motionId = 773;
             place(kOffender, -150.0f, 62.0f);
         }},
        {"a default challenge", [] {
             mtPersons[kOffender].actionState = ACT_5_KICK;
             mtPersons[kOffender].motion->motionId = 5;
             mtPersons[kOffender].runSpeed = 4609;
         }},
        {"a default challenge from the side", [] {
             mtPersons[kOffender].actionState = ACT_5_KICK;
             mtPersons[kOffender].motion->motionId = 5;
             mtPersons[kOffender].runSpeed = 4609;
             place(kOffender, 0.0f, -150.0f);
             mtPersons[kOffender].facing = mtPersons[kOffender].moveDir = 16384;
         }},
    };
    const int kWeights[] = {36, 40, 44, 48, 52, 56, 60};
    constexpr uint32_t kDraws = 20;
    struct Judged {
        int given = 0, card = 0, tally = 0;
    };
    constexpr int kStrict = 53, kLenient = 26;
    // weight 0: the challenge is judged; otherwise a foul of that weight.
    auto judge = [&](int referee, void (*setup)(), uint32_t seed, int weight) {
        SetUp();
        setup();
        mtOfficialsApply(referee, 1, 2, 3, 0);
        mtSetRandomSeed(seed);
        Judged j;
        j.given = weight ? taiJudgeFoul(kOffender, kVictim, 0, weight) != 0 : refJudgeChallenge(kOffender, kVictim, 1);
        j.card = j.given && refFoul.cls >= 3;
        j.tally = squad(kOffender).tentativeFouls;
        return j;
    };
    struct Tally {
        int fouls = 0, cards = 0, weight = 0;
        void add(const Judged& j) {
            fouls += j.given;
            cards += j.card;
            weight += j.tally;
        }
    } strict[3], lenient[3];  // challenges, weighed fouls, obstructions
    auto both = [&](int part, const std::string& what, void (*setup)(), uint32_t seed, int weight) {
        const Judged a = judge(kStrict, setup, seed, weight), b = judge(kLenient, setup, seed, weight);
        // The same foul never weighs less with the stricter referee, nor goes
        // unpunished or uncarded by him where the other gives it.
        EXPECT_GE(a.tally, b.tally) << what;
        EXPECT_GE(a.given, b.given) << what;
        EXPECT_GE(a.card, b.card) << what;
        strict[part].add(a);
        lenient[part].add(b);
    };
    for (const Row& r : kChallenges) both(0, r.what, r.setup, 12345, 0);
    for (int w : kWeights) both(1, "a foul of weight " + std::to_string(w), [] {}, 12345, w);
    for (uint32_t k = 1; k <= kDraws; k++) both(2, "obstruction on draw " + std::to_string(k), stageObstruction, k * 5, 0);
    EXPECT_GT(strict[0].weight, lenient[0].weight) << "the challenges weigh more";
    EXPECT_GT(strict[0].fouls, lenient[0].fouls) << "challenges given as fouls";
    EXPECT_GT(strict[1].cards, lenient[1].cards) << "weighed fouls carded";
    EXPECT_GT(strict[2].fouls, lenient[2].fouls) << "obstructions called";
    int fouls[2] = {}, cards[2] = {};
    for (int part = 0; part < 3; part++) {
        fouls[0] += strict[part].fouls, fouls[1] += lenient[part].fouls;
        cards[0] += strict[part].cards, cards[1] += lenient[part].cards;
    }
    EXPECT_GT(cards[0], cards[1]) << cards[0] << " against " << cards[1];
    EXPECT_GT(fouls[0], fouls[1]) << fouls[0] << " against " << fouls[1];
}

// ---- the contact test ----

// refChallengeFromBehind on its own. The predicted ball point lies at the
// origin, so d(P) is the squared distance from P to the origin; the victim's
// facing is set against the offender's line to the ball, the offender's
// against the victim's (f). Nobody has touched the ball lately.
class FromBehind : public Referee {
protected:
    void SetUp() override {
        Referee::SetUp();
        mtBall->predX[0] = mtBall->predZ[0] = 0.0f;
        mtBall->touchKind = 1;
        for (uint8_t& t : LastToucherHistory) t = 7;
        for (uint32_t& a : LastToucherAges) a = 100;
        mtPersons[kVictim].distSqToBall = 4096;
    }
    // The victim faces `fromBall` away from the offender's line to the ball,
    // the offender `f` further on.
    static void face(uint32_t fromBall, uint32_t f) {
        PersonRecord& v = mtPersons[kVictim];
        PersonRecord& o = mtPersons[kOffender];
        const uint32_t toBall = mtAngleTo(o.pos[0], o.pos[2], mtBall->pos[0], mtBall->pos[2]);
        v.facing = uint16_t(toBall + fromBall);
        o.facing = uint16_t(v.facing + f);
    }
    static void ball(float x, float z) {
        mtBall->pos[0] = x;
        mtBall->pos[2] = z;
    }
};

// Step 1 answers 1 at once when the offender runs at the ball along the
// victim's facing, whatever else holds.
TEST_F(FromBehind, OffenderRunningAtTheBallPastTheVictim) {
    place(kVictim, 0.0f, 10.0f);
    place(kOffender, 0.0f, -10.0f);
    ball(20.0f, 0.0f);  // d(V) 100 < d(T) 400, but f 8192 makes r 0
    for (const auto& [fromBall, want] : {std::pair{5375u, 1}, {5376u, 0}, {65536u - 5375u, 1}, {65536u - 5376u, 0}}) {
        face(fromBall, 8192);
        EXPECT_EQ(refChallengeFromBehind(kVictim, kOffender, 1), want) << fromBall;
    }
}

// Step 2, answered through step 3 (a lunge, the victim 64 units off the
// ball, neither a toucher): r = d(V) < d(T) when the facings lie within 4096,
// or within 8192 with d(O) - d(V) in 0..4095; else 0.
TEST_F(FromBehind, TheResultByFacingsAndDistances) {
    struct Case {
        const char* what;
        float vx, vz, ox, oz, bx;
        uint32_t f;
        int want;
    } cases[] = {
        //                                       d(V) d(O)  d(T)
        {"facings together, victim nearer", 0, 10, 0, -10, 20, 0, 1},    // 100  100  400
        {"facings together, tie with T", 0, 20, 0, -10, 20, 0, 0},       // 400  100  400
        {"f 4095", 0, 10, 0, -10, 20, 4095, 1},
        {"f 4096, d(O) - d(V) 0", 0, 10, 0, -10, 20, 4096, 1},
        {"f 4096, d(O) - d(V) -1", 10, 1, 0, -10, 20, 4096, 0},          // 101  100
        {"f 4096, d(O) - d(V) 4095", 1, 0, 64, 0, 20, 4096, 1},          // 1    4096
        {"f 4096, d(O) - d(V) 4096", 0, 0, 64, 0, 20, 4096, 0},          // 0    4096
        {"f 8191", 0, 10, 0, -10, 20, 8191, 1},
        {"f 8192", 0, 10, 0, -10, 20, 8192, 0},
        {"f 8191, victim not nearer than T", 0, 20, 0, -10, 20, 8191, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        place(kVictim, c.vx, c.vz);
        place(kOffender, c.ox, c.oz);
        ball(c.bx, 0.0f);
        face(16384, c.f);
        EXPECT_EQ(refChallengeFromBehind(kVictim, kOffender, 1), c.want) << c.what;
    }
}

// Step 3 answers r (here 0: f is 8192) unless one of its conditions fails;
// then steps 4 to 7 find nothing and the answer is 1.
TEST_F(FromBehind, WhenTheResultStandsAtOnce) {
    struct Case {
        const char* what;
        void (*setup)();
        int lunge;
        uint32_t fromBall;
        int want;
    } cases[] = {
        {"a lunge", [] {}, 1, 16384, 0},
        {"the victim touched it last", [] { LastToucherHistory[0] = kVictim; }, 1, 16384, 1},
        {"the victim touched it second-last, 5 frames ago",
         [] {
             LastToucherHistory[1] = kVictim;
             LastToucherAges[0] = 5;
         },
         1, 16384, 1},
        {"the victim touched it second-last, 6 frames ago",
         [] {
             LastToucherHistory[1] = kVictim;
             LastToucherAges[0] = 6;
         },
         1, 16384, 0},
        {"the victim nearer than 64 units", [] { mtPersons[kVictim].distSqToBall = 4095; }, 1, 16384, 1},
        {"no lunge, nobody's touch, a quarter turn", [] {}, 0, 16384, 1},
        {"no lunge, the offender's touch", [] { LastToucherHistory[0] = kOffender; }, 0, 16384, 0},
        {"no lunge, angle 24575", [] {}, 0, 24575, 1},
        {"no lunge, angle 24576", [] {}, 0, 24576, 0},
        {"no lunge, angle 24576 the other way", [] {}, 0, 65536 - 24576, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        place(kVictim, 0.0f, 10.0f);
        place(kOffender, 0.0f, -10.0f);
        ball(20.0f, 0.0f);
        c.setup();
        face(c.fromBall, 8192);
        EXPECT_EQ(refChallengeFromBehind(kVictim, kOffender, c.lunge), c.want) << c.what;
    }
}

// Steps 4 to 6, each reached with step 3 failing (no lunge, no touch of the
// offender's, a quarter turn): each answers r (0 here, the facings lie 8192
// or more apart), and the answer is otherwise 1.
class FromBehindLate : public FromBehind {
protected:
    void SetUp() override {
        FromBehind::SetUp();
        place(kVictim, 0.0f, 100.0f);
        place(kOffender, 0.0f, -100.0f);
        ball(20.0f, 0.0f);
    }
    static int judge(uint32_t f) {
        face(16384, f);
        return refChallengeFromBehind(kVictim, kOffender, 0);
    }
};

// Step 4: with f' = f / 4096 above 6, T within L = 2 + 2 f' + 80 of the
// predicted point: f 28672 gives L 96, f 32768 gives L 98.
TEST_F(FromBehindLate, NearThePredictedBall) {
    struct Case {
        const char* what;
        float tx;
        uint32_t f;
        int want;
    } cases[] = {
        {"f 28672, T 95 units off", 95, 28672, 0}, {"f 28672, T 96 units off", 96, 28672, 1},
        {"f 28671 (f' 6), T 10 units off", 10, 28671, 1}, {"f 32768, T 97 units off", 97, 32768, 0},
        {"f 32768, T 98 units off", 98, 32768, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        ball(c.tx, 0.0f);
        EXPECT_EQ(judge(c.f), c.want) << c.what;
    }
    // T is the offender when the victim aims at him.
    for (const auto& [aim, want] : {std::pair{kOffender, 0}, {255, 1}}) {
        SetUp();
        ball(500.0f, 0.0f);
        place(kOffender, 0.0f, -90.0f);
        mtPersons[kVictim].targetPerson = uint8_t(aim);
        EXPECT_EQ(judge(28672), want) << "aiming at " << aim;
    }
}

// Step 5: the offender's own kick (ball states 10, 11 and 15); the victim
// near the ball lets step 3 pass over the offender's touch.
TEST_F(FromBehindLate, TheOffendersOwnKick) {
    for (const auto& [state, want] : {std::pair{10, 0}, {11, 0}, {15, 0}, {12, 1}, {9, 1}}) {
        SetUp();
        LastToucherHistory[0] = kOffender;
        mtBall->touchKind = uint16_t(state);
        mtPersons[kVictim].distSqToBall = 4095;
        EXPECT_EQ(judge(8192), want) << "ball state " << state;
    }
}

// Step 6: the offender second-last, by the touch ages (fps / 10 = 6).
TEST_F(FromBehindLate, TheOffendersRecentTouch) {
    struct Case {
        uint8_t second;
        uint32_t thirdAge, secondAge;
        uint16_t prevState;
        int want;
    } cases[] = {
        {kOffender, 5, 100, 255, 0}, {kOffender, 6, 100, 255, 1}, {kOffender, 100, 5, 11, 0},
        {kOffender, 100, 6, 11, 1},  {kOffender, 100, 5, 9, 1},   {kOffender, 100, 5, 10, 0},
        {kOffender, 100, 5, 15, 0},  {7, 5, 5, 11, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        LastToucherHistory[1] = c.second;
        LastToucherAges[2] = c.thirdAge;
        LastToucherAges[1] = c.secondAge;
        mtBall->prevTouchKinds[0] = c.prevState;
        EXPECT_EQ(judge(8192), c.want) << int(c.second) << " ages " << c.thirdAge << "/" << c.secondAge << " previous "
                                       << c.prevState;
    }
}

// Step 7: a challenge from the side (f above 8192 and below 20480) with both
// facing within 20480 of the victim's line to T, and the victim no nearer the
// predicted point than T is, plus 64: the result (0 here) stands; else 1.
// The victim stands at the origin, T (the ball) 100 units along +x; the
// predicted point lies at (100, z): d(V) = 10000 + z squared (or T and the
// point nearer, for a d(V) of exactly the bound less one).
TEST_F(FromBehind, ChallengeFromTheSide) {
    struct Case {
        const char* what;
        int32_t vFromT, oFromT;  // facings against the line from V to T
        float pz;
        int want;
        float tx = 100.0f, px = 100.0f;  // T and the predicted point along +x
    } cases[] = {
        {"f 12000, d(V) 10049 below 10064", -6000, 6000, 7, 0},
        {"T 31 along, the point 32: d(V) 1024 below 961 + 64", -6000, 6000, 0, 0, 31.0f, 32.0f},
        {"T 31 along, the point 33: d(V) 1089", -6000, 6000, 0, 1, 31.0f, 33.0f},
        {"d(V) 10064", -6000, 6000, 8, 1},
        {"f 8192", -6000, 2192, 7, 1},
        {"f 8193", -6000, 2193, 7, 0},
        {"f 20479", -6000, 14479, 7, 0},
        {"f 20480", -6000, 14480, 7, 1},
        {"victim 20479 off the line", -20479, -8479, 7, 0},
        {"victim 20480 off the line", -20480, -8480, 7, 1},
        {"offender 20479 off the line", 8479, 20479, 7, 0},
        {"offender 20480 off the line", 8480, 20480, 7, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        place(kVictim, 0.0f, 0.0f);
        place(kOffender, -300.0f, 0.0f);
        ball(c.tx, 0.0f);
        mtBall->predX[0] = c.px;
        mtBall->predZ[0] = c.pz;
        PersonRecord& v = mtPersons[kVictim];
        PersonRecord& o = mtPersons[kOffender];
        const uint32_t toT = mtAngleTo(0.0f, 0.0f, c.tx, 0.0f);
        v.facing = uint16_t(int32_t(toT) + c.vFromT);
        o.facing = uint16_t(int32_t(toT) + c.oFromT);
        // Steps 1 and 3 must let the case through to step 7.
        const uint32_t toBall = mtAngleDiff(mtAngleTo(-300.0f, 0.0f, c.tx, 0.0f), v.facing);
        ASSERT_GE(toBall, 5376u) << c.what;
        ASSERT_LT(toBall, 24576u) << c.what;
        EXPECT_EQ(refChallengeFromBehind(kVictim, kOffender, 0), c.want) << c.what;
    }
}

// ---- handball ----

TEST_F(Referee, HandballLeadingToAGoal) {
    const int attacker = kVictim;  // group 0 attacks the goal at +x
    taiSideActivePair[1][0] = 13;
    place(attacker, 11000.0f, 0.0f);
    mtBall->pos[0] = 11200.0f;
    mtBall->pos[1] = -200.0f;
    for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
        mtBall->predX[i] = 11200.0f + 100.0f * float(i);
        mtBall->predY[i] = -200.0f;
        mtBall->predZ[i] = 0.0f;
    }
    mtBall->speed = 20000;
    mtBall->state = BALL_FLIGHT;
    mtBall->vertSpeed = 0.0f;
    ContactJoint = 3;  // a foot
    EXPECT_EQ(refCheckHandball(attacker), 0);
    ContactJoint = 14;  // a hand
    EXPECT_EQ(refCheckHandball(attacker), 1);
    EXPECT_EQ(refFoul.kind, 1);
    EXPECT_EQ(refFoul.offender, attacker);
    EXPECT_EQ(refFoul.victim, 13);
    EXPECT_FLOAT_EQ(RestartPoint[0], 11000.0f) << "a handball restarts where the offender stood";
}

// ---- peer packet 25 ----

uint16_t u16At(const uint8_t* b, int o) { return uint16_t(b[o] | b[o + 1] << 8); }
uint32_t u32At(const uint8_t* b, int o) { return uint32_t(u16At(b, o)) | uint32_t(u16At(b, o + 2)) << 16; }
float f32At(const uint8_t* b, int o) {
    float f;
    std::memcpy(&f, b + o, 4);
    return f;
}

TEST_F(Referee, FoulPacketLayout) {
    netMatchWord = 0x1234;
    refFoul = RefFoulState{2, 3, REF_NO_FOUL, 0, kOffender, kVictim, 4, 0};
    squad(kOffender).redCard = 1;
    squad(kOffender).yellowCards = 2;
    RestartPoint[0] = 1500.0f;
    RestartPoint[2] = -700.0f;
    taiSideActivePair[0][0] = 6;
    taiSideActivePair[1][0] = 19;
    mtRemainingTicks = 0x01020304;
    setHeldAdvantage({.kind = 5, .cls = 3, .offender = 15, .victim = 8, .victimPad = 2, .holdRemainder = 33,
                      .timer = 0x0a0b0c0d, .savedSeq = {{40, 41, 42, 43, 44, 45, 46, 47, 48, 49}},
                      .savedKickerPair = 0x0e0f});
    BallTouchTimer = 77.9f;
    mtPersons[kVictim].netWordA = 0x2222;
    mtPersons[1].netWordA = 0x1111;
    mtPersons[12].netWordA = 0x3333;
    mtPersons[6].netByteB = 0x61;
    mtPersons[19].netByteB = 0x62;
    mtPersons[6].netByteC = 0x63;
    mtPersons[19].netByteC = 0x64;
    mtPersons[1].netWordD = 0x4444;
    mtPersons[12].netWordD = 0x5555;
    mtPersons[1].netWordE = 0x6666;
    mtPersons[12].netWordE = 0x7777;
    for (int i = 0; i < MT_PERSONS; ++i) {
        mtPersons[i].actionState = uint8_t(100 + i);
        mtPersons[i].actionStep = uint16_t(0x300 + i);
    }
    ASSERT_EQ(refFoulPacketBuild(), 1);
    ASSERT_EQ(netPacketTrace.lastSize, 896u);
    const uint8_t* b = netPacketTrace.last;
    EXPECT_EQ(b[0], 25);
    EXPECT_EQ(b[1], 0);
    EXPECT_EQ(u16At(b, 2), 0x1234);
    EXPECT_EQ(b[4], 0);
    EXPECT_EQ(b[5], 2);
    EXPECT_EQ(b[6], 3);
    EXPECT_EQ(b[7], kOffender);
    EXPECT_EQ(b[8], kVictim);
    EXPECT_EQ(b[9], 4);
    EXPECT_EQ(b[10], 1 * 16 + 2);
    EXPECT_FLOAT_EQ(f32At(b, 12), -700.0f);
    EXPECT_FLOAT_EQ(f32At(b, 16), 1500.0f);
    EXPECT_EQ(b[20], 6);
    EXPECT_EQ(b[21], 19);
    const uint16_t s = u16At(b, 22);
    EXPECT_LT(s, 8191);
    EXPECT_EQ(u16At(b, 24), uint16_t(~s));
    EXPECT_EQ(netSeedPair[0], s) << "the sender re-seeds from the same pair";
    EXPECT_EQ(netSeedPair[1], uint16_t(~s));
    EXPECT_EQ(u32At(b, 28), 0x01020304u);
    EXPECT_EQ(u32At(b, 32), 5u);
    EXPECT_EQ(b[36], 1);
    EXPECT_EQ(b[37], 1);
    EXPECT_EQ(b[38], 3);
    EXPECT_EQ(b[39], 15);
    EXPECT_EQ(b[40], 8);
    EXPECT_EQ(b[41], 2);
    EXPECT_EQ(b[42], 33);
    EXPECT_EQ(u32At(b, 44), 0x0a0b0c0du);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(b[48 + i], 40 + i);
    EXPECT_EQ(u16At(b, 58), 0x0e0f);
    EXPECT_EQ(u16At(b, 60), 77);
    EXPECT_EQ(u16At(b, 62), 0x2222);
    EXPECT_EQ(u16At(b, 64), 0x1111);
    EXPECT_EQ(u16At(b, 66), 0x3333);
    for (int i = 0; i < MT_PERSONS; ++i) {
        EXPECT_EQ(b[68 + i], 100 + i);
        EXPECT_EQ(b[91 + i], i);
    }
    EXPECT_EQ(b[114], 0x61);
    EXPECT_EQ(b[115], 0x62);
    EXPECT_EQ(b[116], 0x63);
    EXPECT_EQ(b[117], 0x64);
    EXPECT_EQ(u16At(b, 118), 0x4444);
    EXPECT_EQ(u16At(b, 120), 0x5555);
    EXPECT_EQ(u16At(b, 122), 0x6666);
    EXPECT_EQ(u16At(b, 124), 0x7777);
    EXPECT_EQ(b[11] | b[26] | b[27] | b[43] | b[126] | b[127], 0) << "unlisted bytes stay zero";
}

TEST_F(Referee, FoulPacketWaitsForBothPeersToStop) {
    struct Case {
        uint8_t mine, peer;
        int ready;
    } cases[] = {{6, 6, 1}, {2, 11, 1}, {11, 2, 1}, {6, 1, 0}, {1, 6, 0}, {12, 12, 0}};
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, c.mine);
        netPeerSeq[1] = c.peer;
        EXPECT_EQ(refFoulPacketReady(), c.ready) << int(c.mine) << " / " << int(c.peer);
    }
}

TEST(RefereeSmallTests, PersonRangeAndSpecialModes) {
    for (int i = -1; i <= 23; ++i) EXPECT_EQ(refPersonValid(i), i >= 1 && i <= 22) << i;
    for (uint32_t m : {0u, 1u, 5u, 7u, 8u, 10u}) {
        mtGameModeWord = m;
        EXPECT_EQ(refIsSpecialMode(), m == 5 || m == 8) << m;
    }
    mtGameModeWord = 0;
}

// ---- the stoppage chain and knocks ----

// The checks run in their order and the first that answers stops the rest: a
// due substitution keeps even a due foul waiting; a whistled foul keeps the
// records' injury stoppage (a keeper lying for a second stops play, situation
// 30) and the out-of-play handler from being asked. A ball over the touch line
// is a throw-in only when the checks before it let it through.
TEST_F(Referee, StopChecksAnswerInTheirOrder) {
    struct Case {
        const char* what;
        int need;
        bool foulDue;
        bool keeperDown;
        bool ballOut;
        int want;
        uint8_t situation;
        bool foulLeft;
    } cases[] = {
        {"substitution first", 1, true, true, true, 1, 10, true},
        {"a substitution to wait for is no stop", 2, false, false, false, 0, 1, false},
        {"a substitution to wait for lets the records stop", 2, false, true, false, 1, 30, false},
        {"then the foul", 0, true, true, true, 1, 6, false},
        {"then the records", 0, false, true, true, 1, 30, false},
        {"then the ball out", 0, false, false, true, 1, SIT_3_THROW_IN, false},
        {"nothing", 0, false, false, false, 0, 1, false},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.foulDue) { ASSERT_EQ(refRecordFoul(kOffender, kVictim, 0, 5, 1), 5); }
        c9SetSubstitutionNeed(c.need);
        if (c.keeperDown) {
            mtPersons[1].actionState = ACT_70_FOULED_PLAYER;
            mtPersons[1].actionStep = 12;
            taiSetIncidentTime(1, recGetMatchTick(mtPeriod, mtRemainingTicks) - mtFramesPerSecond);
        }
        mtBall->pos[0] = 3000.0f;
        mtBall->pos[2] = c.ballOut ? 8900.0f : 2000.0f;
        EXPECT_EQ(refStopChecks(), c.want) << c.what;
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), c.situation) << c.what;
        EXPECT_EQ(refFoul.delay != REF_NO_FOUL, c.foulLeft) << c.what;
    }
}

// A carried knock puts a player down once it is older than 135 seconds and
// the injury check agrees (the side keeps more than seven usable players or
// the player's absence is under 21 days), unless he is down, locked, or an
// injury is pending.
TEST_F(Referee, KnockStepPutsDueKnocksDown) {
    struct Case {
        const char* what;
        uint8_t state, locked, knock, pending, period;
        bool seven, longAbsence;  // the side down to seven usable; a 21-day absence
        bool down;
    } cases[] = {
        {"due", 1, 0, 2, 0, 1, false, false, true},
        {"already down", 82, 0, 2, 0, 1, false, false, false},
        {"locked in a motion", 1, 1, 2, 0, 1, false, false, false},
        {"the injury check says play on", 1, 0, 1, 0, 1, true, true, false},
        {"seven left but a short absence", 1, 0, 1, 0, 1, true, false, true},
        {"a long absence but eight left", 1, 0, 1, 0, 1, false, true, true},
        {"no knock", 1, 0, 0, 0, 1, false, false, false},
        {"knock too recent", 1, 0, 2, 0, 0, false, false, false},
        {"another injury pending", 1, 0, 2, 9, 1, false, false, false},
    };
    constexpr int kHurt = 7;
    for (const Case& c : cases) {
        SetUp();
        const uint8_t team = mtPersons[kHurt].team;
        for (int i = 1, out = 0; i <= 22 && c.seven; ++i)
            if (i != kHurt && mtPersons[i].team == team && out < 4) {
                mtPersonSquad(&mtPersons[i])->usable = 0;
                out++;
            }
        if (c.longAbsence)  // category 5, level 3: 30 days
            mtAbsenceOf(mtPersonSquad(&mtPersons[kHurt]))->absence = AbsenceRecord{4, 5, 3, 0};
        mtSetPeriod(c.period);
        mtRemainingTicks = recGetPeriodTicks(c.period);  // the period's first tick
        mtMotionCtrlSetInPlay(mtPersons[kHurt].motion, 1);  // in play: only his state or motion locks him
        mtPersons[kHurt].actionState = c.state;
        mtPersons[kHurt].actionStep = 3;
        c9LockInMotion(kHurt, c.locked);
        if (c.state == 1) {
            ASSERT_EQ(taiIsPersonLocked(kHurt), c.locked) << c.what;
        }
        // The knock is the pending injury status, taken at the match's first tick.
        sqSetStatusByte(mtPersonSquad(&mtPersons[kHurt]), c.knock ? 1 : 0);
        mtAbsenceOf(mtPersonSquad(&mtPersons[kHurt]))->injuryTime = 0;
        FouledPerson = c.pending;
        refKnockStep();
        EXPECT_EQ(mtPersons[kHurt].actionState == ACT_82_INJURY && mtPersons[kHurt].actionStep == 0, c.down) << c.what;
        EXPECT_EQ(FouledPerson, c.down ? kHurt : c.pending) << c.what;
    }
    // Two knocks due at once: the first puts its player down, the pending
    // injury keeps the second up.
    SetUp();
    mtSetPeriod(1);
    mtRemainingTicks = recGetPeriodTicks(1);
    for (int i : {3, 18}) {
        mtMotionCtrlSetInPlay(mtPersons[i].motion, 1);
        sqSetStatusByte(mtPersonSquad(&mtPersons[i]), 1);
        mtAbsenceOf(mtPersonSquad(&mtPersons[i]))->injuryTime = 0;
    }
    refKnockStep();
    EXPECT_EQ(mtPersons[3].actionState, ACT_82_INJURY);
    EXPECT_EQ(mtPersons[18].actionState, ACT_1_RUN);
}

// The knock a player carries is his squad record's pending injury status,
// taken at his injury's tick; a player off the pitch (not usable) and the
// referee or an index past the players carry none.
TEST_F(Referee, CarriedKnockIsThePendingInjuryStatus) {
    struct Case {
        const char* what;
        int person;
        uint8_t status, usable;
        bool carries;
    } cases[] = {
        {"pending status", 7, 1, 1, true},
        {"pending status, other side", 18, 1, 1, true},
        {"no status", 7, 0, 1, false},
        {"sent off", 7, 1, 0, false},
        {"the referee", 0, 1, 1, false},
        {"past the players", 23, 1, 1, false},
    };
    for (const Case& c : cases) {
        SetUp();
        const int i = c.person % MT_PERSONS;
        SquadParamRecord* sq = mtPersonSquad(&mtPersons[i]);
        if (sq) {
            sqSetStatusByte(sq, c.status);
            sq->usable = c.usable;
            mtAbsenceOf(sq)->injuryTime = 4321u + uint32_t(c.person);
        }
        uint32_t taken = 99;
        EXPECT_EQ(taiCarriedKnock(c.person, &taken), c.carries ? 1 : 0) << c.what;
        EXPECT_EQ(taken, c.carries ? 4321u + uint32_t(c.person) : 99u) << c.what;
    }
    // A knock taken 10 seconds into the second period is due only once more
    // than 135 seconds of match time have passed since it was taken.
    SetUp();
    mtSetPeriod(1);
    const uint32_t f = uint32_t(mtFramesPerSecond);
    const uint32_t full = recGetPeriodTicks(1);
    SquadParamRecord* sq = mtPersonSquad(&mtPersons[7]);
    sqSetStatusByte(sq, 1);
    mtRemainingTicks = full - 10 * f;
    mtAbsenceOf(sq)->injuryTime = recGetMatchTick(mtPeriod, mtRemainingTicks);
    mtRemainingTicks = full - 145 * f;
    EXPECT_EQ(refCarriedKnockDue(7), 0) << "135 s after the knock";
    mtRemainingTicks -= 1;
    EXPECT_EQ(refCarriedKnockDue(7), 1) << "one tick later";
}

TEST_F(Referee, DecisionStepCountsTheRecordsCountdownDown) {
    recMatchCountdown = 2;
    EXPECT_EQ(refStep(), 0);
    EXPECT_EQ(recMatchCountdown, 1) << "also with no foul pending";
    ASSERT_EQ(refRecordFoul(kOffender, kVictim, 0, 5, 30), 5);
    EXPECT_EQ(refStep(), 0);
    EXPECT_EQ(recMatchCountdown, 0);
    EXPECT_EQ(refStep(), 0);
    EXPECT_EQ(recMatchCountdown, 0) << "stays at 0";
}

// A toucher or holder byte of 255 is person 1, not nobody: the keeper of
// group 0 playing last gives the victim's side the ball.
TEST_F(Referee, DirectionOfToucher255IsPersonOnes) {
    ASSERT_EQ(refRecordFoul(kOffender, kVictim, 0, 5, 30), 5);
    LineBeatenFlag[1] = 0;
    struct Case { uint8_t last, holder; int want; } cases[] = {
        {255, 0, 1}, {0, 0, 0}, {0, 255, 1}, {kOffender, 0, 0}, {7, 0, 1},
    };
    for (const Case& c : cases) {
        LastToucherHistory[0] = c.last;
        BallOwner = c.holder;
        EXPECT_EQ(refVictimSideCloser(), c.want) << int(c.last) << " " << int(c.holder);
    }
}

// ---- a headless match ----

TEST(RefereeMatch, ChallengeFromBehindIsWhistledAndCarded) {
    c9MatchStart(0, 1);
    for (SquadParamRecord& r : mtSquad) r.committedFouls = r.tentativeFouls = 60;  // an earlier match's tallies
    MatchRun run;
    while (!(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY) && run.frames < 2000) c9MatchFrame(run);
    ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1) << "open play reached";
    std::memset(recGetOfficialProfile(0), 49, 38);
    mtAssignPersonSides();  // the person set-up the match start does
    ballPlace(4000.0f, 500.0f);

    // A group-0 forward runs at goal; a group-1 defender tackles from behind.
    const int v = 9, o = 16;
    PersonRecord& V = mtPersons[v];
    PersonRecord& O = mtPersons[o];
    V.pos[0] = 3000.0f, V.pos[2] = 500.0f;
    O.pos[0] = 2850.0f, O.pos[2] = 500.0f;
    V.facing = V.aimDir = V.wantDir = V.moveDir = 0;
    O.facing = O.moveDir = 0;
    V.runSpeed = 3000, O.runSpeed = 5000;
    V.distSqToBall = 4000000, O.distSqToBall = 5000000;
    V.actionState = ACT_1_RUN, O.actionState = ACT_12_TACKLE;
    O.targetPerson = v;
    O.tackleWord = 1;
    O.motion->motionId = 774;
    O.motion->frame = 10.0f;
    // He has a clear run: the defender at his back is group 1's last
    // outfield player, the others stand up the pitch, and the line is taken
    // where they stand (the team step takes it each frame).
    for (int i = 13; i <= 22; i++)
        if (i != o) mtPersons[i].pos[0] = 0.0f;
    taiUpdateDirectionLines();
    ASSERT_EQ(DirectionLine[1], 2850.0f);
    const uint8_t yellowsBefore = mtPersonSquad(&O)->yellowCards;
    ASSERT_EQ(mtPersonSquad(&O)->committedFouls, 0) << "tallies start afresh with the match";

    ASSERT_EQ(refJudgeChallenge(o, v, 1), 1);
    const int32_t delay = refFoul.delay;
    EXPECT_GE(delay, 15);
    EXPECT_LT(delay, 30);
    uint32_t frames = 0;
    while (mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY && frames < 200) {
        c9MatchFrame(run);
        ++frames;
    }
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 6) << "the whistle";
    EXPECT_EQ(frames, uint32_t(delay)) << "after the reaction delay";
    EXPECT_EQ(mtPersonSquad(&O)->yellowCards, yellowsBefore + 1);
    EXPECT_EQ(refFoulFlag, 1);
    EXPECT_FLOAT_EQ(RestartPoint[0], 3000.0f);
    EXPECT_FLOAT_EQ(RestartPoint[2], 500.0f);
    EXPECT_EQ(SetPieceKicker, o);
    EXPECT_EQ(mtPersonSquad(&O)->committedFouls, 88);
}

}  // namespace

namespace {

// What is left of the whistle hold when the foul is given holds the pending
// interruptions back while the foul scene settles: an injury queued at the
// whistle is not taken until the hold has run out.
TEST(RefereeMatch, WhistleHoldKeepsInterruptionsWaitingInTheFoulScene) {
    for (const int32_t delay : {1, 12, 40, 90}) {
        c9MatchStart(0, 1);
        MatchRun run;
        while (!(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY) && run.frames < 2000) c9MatchFrame(run);
        ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1) << "open play reached";
        c9MatchFrame(run);  // a frame with nothing pending fills the hold
        const int cap = (mtFramesPerSecond ? mtFramesPerSecond : 60) * 4 / 3;
        ASSERT_EQ(refFoul.whistleHold, cap);
        ASSERT_GT(refRecordFoul(16, 9, 0, 5, delay), 0);
        uint32_t frames = 0;
        while (mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY && frames < 200) {
            c9MatchFrame(run);
            ++frames;
        }
        ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), 6) << "the whistle after " << delay;
        // The hold counted down on every frame the whistle waited.
        const int left = delay - 1 >= cap ? 0 : cap - (delay - 1);
        ASSERT_EQ(refFoul.whistleHold, left) << "delay " << delay;
        StoppageEntry* e = recAllocStoppageEntry();
        ASSERT_NE(e, nullptr);
        e->kind = 2;
        e->countdown = 3;
        e->highlightSlot = 255;
        // The scene's tail holds the check back while more than one frame
        // of the hold is left.
        int waited = 0;
        for (int frame = 0; frame < left + 2 && mtGetSeqState(SEQ_1_SITUATION) == SIT_6_FOUL_WHISTLE; frame++) {
            c9MatchFrame(run);
            ASSERT_LE(mtGetSeqState(SEQ_2_STEP), 1) << "still settling";
            if (!MatchInterruptWait) break;
            EXPECT_EQ(e->countdown, 3) << "held back, delay " << delay << " frame " << frame;
            ++waited;
        }
        EXPECT_EQ(waited, left > 1 ? left - 1 : 0) << "delay " << delay;
        EXPECT_EQ(MatchInterruptWait, 0);
        EXPECT_EQ(e->countdown, 0) << "taken once the hold ran out, delay " << delay;
        recClearStoppageEntries();
    }
}

}  // namespace

// The card's show waits in one of six interruption entries: kind 1, waiting
// for its capture, due after 4/3 s of frames and one more. A seventh request
// gets none; online the peer hears of each, 255 for the refused one.
TEST_F(Referee, CardShowTakesAnEntryAndThePeerHearsOfEveryRequest) {
    recClearStoppageEntries();
    netPeerPacketReset();
    netInterimSetActive(1);
    refFoul.offender = kOffender;
    for (int n = 0; n < REC_STOPPAGE_ENTRIES; n++) {
        refQueueCardShow();
        const StoppageEntry& e = *recGetStoppageEntry(n);
        EXPECT_EQ(e.kind, 1u) << n;
        EXPECT_EQ(e.captureWanted, 1) << n;
        EXPECT_EQ(e.person, kOffender) << n;
        EXPECT_EQ(e.slot, mtPersons[kOffender].squadSlot) << n;
        EXPECT_EQ(e.countdown, uint32_t(mtFramesPerSecond * 4 / 3 + 1)) << n;
        EXPECT_EQ(netPacketTrace.lastShow, n);
    }
    refQueueCardShow();
    EXPECT_EQ(netPacketTrace.shows, uint32_t(REC_STOPPAGE_ENTRIES + 1));
    EXPECT_EQ(netPacketTrace.lastShow, 255) << "the seventh: no entry";
    netInterimSetActive(0);
    netPeerPacketReset();
    recClearStoppageEntries();
}
