// The injury stoppage of the stop chain: who has lain long enough (an
// outfield player fifteen seconds, a keeper one), who is named the injured
// player, where the ball must not be, and the stoppage data it leaves.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "match/camera/records/injurystop.h"
#include "match/camera/camera.h"
#include "match/camera/records/pendingstops.h"
#include "match/core/ball.h"
#include "match/core/frame.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/teamai/injury.h"
#include "net/transport/peerpacket.h"
#include "net/transport/restartsync.h"
#include "net/transport/snapshot.h"
#include "net/transport/transport.h"
#include "support/reset.h"
#include "match/control/control.h"
#include "match/core/hud.h"
#include "match/core/openplay.h"
#include "match/core/sidecfg.h"
#include "match/core/teamblock.h"
#include "match/setpiece/restart.h"
#include "match/teamai/framesteps.h"
#include "runtime/motion.h"
#include "runtime/objmodel.h"

namespace {

constexpr uint8_t kLying = 70, kLyingStep = 12;

class InjuryStop : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        mtFramesPerSecond = 60;
        mtAssignPersonSides();
        for (int i = 1; i < MT_PERSONS; ++i) {
            mtPersons[i].squadSlot = uint8_t((i - 1) % 11);
            mtPersons[i].actionState = ACT_1_RUN;
            mtPersons[i].actionStep = 0;
            mtPersons[i].motion = mtMotionCtrl(i);
            mtMotionCtrlSetInPlay(mtPersons[i].motion, 1);
        }
        for (SquadParamRecord& r : mtSquad) r.usable = 1;
        mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        mtRemainingTicks = recGetPeriodTicks(0) - 5000;
        mtBall->pos[0] = -3000.0f;
        mtBall->pos[2] = 1000.0f;
    }
    static uint32_t now() { return recGetMatchTick(mtPeriod, mtRemainingTicks); }
    // The person lies (state 70 step 12) since `frames` frames.
    static void lieDown(int person, uint32_t frames) {
        mtPersons[person].actionState = kLying;
        mtPersons[person].actionStep = kLyingStep;
        taiSetIncidentTime(person, now() - frames);
    }
};

TEST_F(InjuryStop, StopsForTheLongestLyingPlayerOnceHisTimeIsUp) {
    struct Down {
        int person;
        uint32_t frames;
    };
    struct Case {
        const char* what;
        Down a, b;  // person 0: nobody
        int wantStop, wantInjured;
    };
    const uint32_t F = 60;
    const Case cases[] = {
        {"nobody lies", {0, 0}, {0, 0}, 0, 0},
        {"an outfield player a frame short of 15 s", {5, 15 * F - 1}, {0, 0}, 0, 0},
        {"an outfield player at 15 s", {5, 15 * F}, {0, 0}, 1, 5},
        {"keeper 1 a frame short of a second", {1, F - 1}, {0, 0}, 0, 0},
        {"keeper 1 at a second", {1, F}, {0, 0}, 1, 1},
        {"keeper 12 at a second", {12, F}, {0, 0}, 1, 12},
        {"the longer lying of two is named", {5, 100}, {7, 15 * F}, 1, 7},
        {"of equal times the first in person order", {9, 15 * F}, {7, 15 * F}, 1, 7},
        {"a keeper's second stops play for the longer lying player", {1, F}, {5, 200}, 1, 5},
        {"two outfield players both short", {5, 15 * F - 1}, {16, 15 * F - 1}, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        for (const Down& d : {c.a, c.b})
            if (d.person) lieDown(d.person, d.frames);
        injStoppage.word = 77;
        EXPECT_EQ(injCheckStoppage(), c.wantStop) << c.what;
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), c.wantStop ? 30 : 1) << c.what;
        EXPECT_EQ(injStoppage.armed, c.wantStop) << c.what;
        EXPECT_EQ(injStoppage.injuredPerson, c.wantInjured) << c.what;
        EXPECT_EQ(injStoppage.word, c.wantStop ? 0u : 77u) << c.what;
    }
}

// Online the host's stop sends the peer its stop state, which the peer's
// reader takes whole; until the peer reports the stop the same bytes go out
// again, however the match has moved on meanwhile.
TEST_F(InjuryStop, TheHostSendsItsStopStateAndResendsItUnchanged) {
    netInterimSetRole(1);
    ASSERT_TRUE(netIsActive() && netIsHost());
    mtMotionCtrlSetInPlay(mtPersons[4].motion, 0);  // off the pitch: an empty block
    for (int i = 1; i < MT_PERSONS; ++i) {
        mtPersons[i].pos[0] = float(100 * i - 1000);
        mtPersons[i].facing = uint16_t(0x300 * i);
    }
    mtPersons[9].actionStep = 0x1ff;  // only the low byte goes
    lieDown(6, 15 * 60);
    const uint32_t sendsBefore = netPacketTrace.sends;
    ASSERT_EQ(injCheckStoppage(), 1);
    ASSERT_EQ(netPacketTrace.sends, sendsBefore + 1);
    ASSERT_EQ(netPacketTrace.lastSize, INJ_STOP_PACKET_BYTES);
    EXPECT_EQ(netPacketTrace.lastDestination, -1) << "to every peer";
    uint8_t first[INJ_STOP_PACKET_BYTES];
    std::memcpy(first, netPacketTrace.last, sizeof first);

    InjuryStopPacket got{};
    ASSERT_EQ(injReadStopState(first, sizeof first, recGetPeriodTicks(mtPeriod), &got), 1) << "the peer's reader takes it";
    EXPECT_EQ(got.seq, netSyncCopies.sequence);
    EXPECT_EQ(got.restartX, -3000.0f) << "the ball's place is the restart point";
    EXPECT_EQ(got.restartZ, 1000.0f);
    EXPECT_EQ(got.clock, mtRemainingTicks);
    EXPECT_EQ(injStoppage.word, mtRemainingTicks) << "the clock sent is the stoppage's";
    EXPECT_EQ(netSyncCopies.expectedCheck[1], got.check);
    EXPECT_EQ(netSyncCopies.expectedCheck[3], got.check);
    EXPECT_EQ(netSyncCopies.expectedCheck[0], uint16_t(~got.check));
    EXPECT_EQ(netSyncCopies.expectedCheck[2], uint16_t(~got.check));
    EXPECT_EQ(got.actionState[6], kLying);
    EXPECT_EQ(got.actionStep[6], kLyingStep);
    EXPECT_EQ(got.actionStep[9], 0xff);
    for (int i = 1; i < MT_PERSONS; ++i) {
        EXPECT_EQ(got.shown[i], i == 4 ? 0 : 1) << "person " << i;
        if (i == 4) continue;
        EXPECT_EQ(got.persons[i].facing, int16_t(0x300 * i)) << "person " << i;
        EXPECT_EQ(std::memcmp(&got.persons[i], &netPersonSnapshots[i], sizeof got.persons[i]), 0)
            << "person " << i << " kept as sent";
    }

    mtPersons[7].pos[0] = 5000.0f;
    mtPersons[7].actionState = uint8_t(ACT_1_RUN + 1);
    RestartPoint[0] = 1.0f;
    injSendStopState();
    EXPECT_EQ(netPacketTrace.sends, sendsBefore + 2);
    EXPECT_EQ(netPacketTrace.lastSize, INJ_STOP_PACKET_BYTES);
    EXPECT_EQ(std::memcmp(netPacketTrace.last, first, sizeof first), 0) << "a resend is the packet built first";

    // The resends end once the peer's situation byte reports the stop or its restart.
    struct Peer {
        uint8_t stage, situation, step;
        int inStop;
    };
    const Peer peers[] = {{4, 30, 0, 1}, {4, 28, 3, 1}, {4, 29, 0, 0}, {4, 1, 0, 0}, {30, 1, 28, 0}};
    for (const Peer& q : peers) {
        netPeerSeq[0] = q.stage;
        netPeerSeq[1] = q.situation;
        netPeerSeq[2] = q.step;
        EXPECT_EQ(injPeerInStop(), q.inStop)
            << "peer situation " << int(q.situation) << " step " << int(q.step);
    }
    netInterimReset();
}

// A player who is down but not yet lying still (state 70 at another step)
// keeps play going however long ago he fell.
TEST_F(InjuryStop, OnlyThePlayersLyingStillCount) {
    lieDown(5, 20 * 60);
    mtPersons[5].actionStep = 11;
    EXPECT_EQ(injCheckStoppage(), 0);
    mtPersons[5].actionStep = kLyingStep;
    EXPECT_EQ(injCheckStoppage(), 1);
}

// Play is not stopped with the ball near a goal (|x| from 7961, |z| up to
// 6440); the restart is where the ball is, and its kind says whether the
// half it lies in is the injured player's side's.
TEST_F(InjuryStop, BallNearAGoalHoldsTheStopAndTheBallGivesTheRestart) {
    struct Case {
        const char* what;
        float x, z;
        int wantStop;
        uint8_t wantKind;
    };
    const Case cases[] = {
        {"deep and central", 7961.0f, 6440.0f, 0, 0},
        {"deep and central at the other goal", -7961.0f, -6440.0f, 0, 0},
        {"a unit short of deep", 7960.9f, 0.0f, 1, 1},
        {"deep but wide", -7961.0f, 6440.5f, 1, 2},
        {"in the injured side's half", -3000.0f, 1000.0f, 1, 2},
        {"in the other side's half", 3000.0f, -1000.0f, 1, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        lieDown(5, 15 * 60);  // person 5: team 0, the persons 1..11
        mtBall->pos[0] = c.x;
        mtBall->pos[2] = c.z;
        RestartPoint[0] = RestartPoint[2] = 12.0f;
        EXPECT_EQ(injCheckStoppage(), c.wantStop) << c.what;
        EXPECT_EQ(injStoppage.restartKind, c.wantKind) << c.what;
        EXPECT_EQ(RestartPoint[0], c.wantStop ? c.x : 12.0f) << c.what;
        EXPECT_EQ(RestartPoint[2], c.wantStop ? c.z : 12.0f) << c.what;
    }
}

// The last active player of the half's side, searched from its last person;
// its first person when nobody there is active.
TEST_F(InjuryStop, LastActiveOfTheRestartHalf) {
    struct Case {
        const char* what;
        float x;
        std::initializer_list<int> inactive;
        int want;
    };
    const Case cases[] = {
        {"own half: the side's last person", -1.0f, {}, 11},
        {"other half: the other side's last", 0.0f, {}, 22},
        {"an inactive last person is passed over", -1.0f, {11, 10}, 9},
        {"a benched last person too", 5.0f, {22}, 21},
        {"nobody active: the first person", -1.0f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 1},
        {"nobody active on the other side", 1.0f, {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}, 12},
    };
    for (const Case& c : cases) {
        SetUp();
        RestartPoint[0] = c.x;
        for (int i : c.inactive) {
            if (i == 22) mtPersons[i].actionState = ACT_255_INACTIVE;  // benched
            else mtMotionCtrlSetInPlay(mtPersons[i].motion, 0);
        }
        EXPECT_EQ(spLastActiveOfHalf(), c.want) << c.what;
    }
}

// Situation 28's first step: the taker of the restart's half with everybody
// to his place and 20 of stoppage time; before it, a side that cannot go on
// abandons the match and substitutions to wait for hold it at the hook.
TEST_F(InjuryStop, RestartAfterTheStopStartsFromTheLastActiveOfItsHalf) {
    mtCfgReset();
    mtSetSeqState(SEQ_1_SITUATION, SIT_28_PLACED_RESTART);
    mtSetSeqState(SEQ_2_STEP, PLACED_0_ENTRY);
    RestartPoint[0] = 2500.0f;  // the other side's half: persons 22 .. 12
    RestartPoint[2] = -800.0f;
    mtRestartKind = 0;
    SetPieceKicker = 3;
    SetPiecePartner = 14;
    RestartWaitFrames = 77;
    LossTicks = 0;
    mtAddLossTime(20);
    const uint16_t twenty = LossTicks;
    ASSERT_GT(twenty, 0);
    LossTicks = 0;
    for (int i = 1; i <= 22; i++) mtPersons[i].behaviour = 9;
    sit28Start();
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_28_PLACED_RESTART);
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), PLACED_1_SCENE_CHECK);
    EXPECT_EQ(mtRestartKind, 9);
    EXPECT_EQ(LossTicks, twenty);
    EXPECT_EQ(RestartWaitFrames, 0u);
    EXPECT_EQ(mtHudGetBit(11, 0), 1) << "the overlay's request 11";
    ASSERT_GE(SetPieceKicker, 12) << "the taker comes from the side of the restart's half";
    ASSERT_LE(SetPieceKicker, 22);
    for (int i = 1; i <= 22; i++) EXPECT_EQ(mtPersons[i].behaviour, 2) << "person " << i;

    struct Due {
        const char* what;
        int unusable;    // side 0's first places that cannot play
        uint8_t absent;  // ... and are out injured (a substitute may come on)
        uint8_t wantSituation, wantStep, wantKind;
    };
    const Due dues[] = {
        {"a side short of seven abandons the match", 5, 0, SIT_10_SCRIPTED_RESTART, PLACED_0_ENTRY, 0},
        {"substitutions due wait at the hook", 5, 1, SIT_28_PLACED_RESTART, PLACED_10_RESTART_HOOK, 0},
    };
    for (const Due& d : dues) {
        SCOPED_TRACE(d.what);
        SetUp();
        mtCfgReset();
        mtSetSeqState(SEQ_1_SITUATION, SIT_28_PLACED_RESTART);
        mtSetSeqState(SEQ_2_STEP, PLACED_0_ENTRY);
        mtRestartKind = 0;
        LossTicks = 0;
        for (int place = 0; place < d.unusable; place++) {
            SquadParamRecord* r = mtSquadRecord(0, mtTeamBlock[0].roster[place]);
            r->usable = 0;
            r->unavailable = d.absent;
        }
        mtSubsLimit = 3;
        ASSERT_EQ(taiCheckSubstitutionNeed(), d.absent ? 2 : 1);
        sit28Start();
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), d.wantSituation);
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), d.wantStep);
        EXPECT_EQ(mtRestartKind, d.wantKind);
        EXPECT_EQ(LossTicks, 0) << "no stoppage time yet";
        EXPECT_EQ(mtForcedResultFlag, d.absent ? 0 : 1);
    }
    mtForcedResultFlag = mtForcedWinner = 0;
}

// Its preparation waits while players still play their waiting motions
// (unless the skip byte lets it go on), then turns the restart's overlay off
// and goes on to the set-up.
TEST_F(InjuryStop, RestartPreparationWaitsForThePlayersThenGoesToTheSetUp) {
    for (const uint8_t skip : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(skip ? "skipped" : "waits");
        SetUp();
        SetPieceSkipByte = skip;
        mtSetSeqState(SEQ_1_SITUATION, SIT_28_PLACED_RESTART);
        mtSetSeqState(SEQ_2_STEP, PLACED_5_EXIT);
        mtHudRequest00Set(1);
        taiSetSceneActive(1);
        mtPersons[7].actionState = ACT_7_MOVE_TO_POSITION;
        mtPersons[7].motion->motionId = MOTION_EXTRA_FIRST + 4;  // a waiting motion of the set-piece bank
        if (!skip) {
            EXPECT_NE(sit28Prepare(), 0);
            EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), PLACED_5_EXIT);
            EXPECT_EQ(mtPersons[7].actionState, ACT_253_STOPPAGE_STAND) << "his waiting motion stopped";
            EXPECT_EQ(mtHudGetBit(0, 1), 1) << "the overlay stays while they walk";
        }
        EXPECT_EQ(sit28Prepare(), 0);
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), PLACED_6_SETUP);
        EXPECT_EQ(mtHudGetBit(0, 1), 0) << "the restart's overlay is off";
        EXPECT_EQ(objGetSceneActive(), 0) << "and the scene with it";
        EXPECT_EQ(mtPersons[7].actionState, skip ? ACT_7_MOVE_TO_POSITION : ACT_253_STOPPAGE_STAND);
    }
    SetPieceSkipByte = 0;
}

}  // namespace

namespace {

// A sound stop state as the host lays it out: persons 0..22, person 4 hidden.
struct StopPacket {
    uint8_t b[INJ_STOP_PACKET_BYTES] = {};
    StopPacket() {
        put16(0, 27);
        put16(2, 513);
        put16(4, 0x1234);
        put16(6, uint16_t(~0x1234));
        putFloat(8, -4100.5f);
        putFloat(12, 2200.0f);
        put32(16, 5000);
        for (int i = 0; i < 23; i++) {
            b[20 + i] = uint8_t(i * 3);
            b[43 + i] = uint8_t(200 + i);
        }
        for (int k = 0; k < 124; k++) b[68 + k] = uint8_t(k);
        for (int i = 0; i < 23; i++) {
            if (i == 4) continue;
            NetPersonSnapshot s{};
            s.posX = int16_t(100 * i - 900);
            s.facing = int16_t(0x4000 + 0x700 * i);
            s.state = uint8_t(uint16_t(s.facing) >> 8);
            s.motion = int16_t(i);
            std::memcpy(b + 192 + 28 * i, &s, sizeof s);
        }
    }
    void put16(size_t at, uint16_t v) {
        b[at] = uint8_t(v);
        b[at + 1] = uint8_t(v >> 8);
    }
    void put32(size_t at, uint32_t v) {
        put16(at, uint16_t(v));
        put16(at + 2, uint16_t(v >> 16));
    }
    void putFloat(size_t at, float f) {
        uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        put32(at, u);
    }
};

TEST(InjuryStopPacketRead, ASoundPacketGivesEveryField) {
    const StopPacket pk;
    InjuryStopPacket got{};
    ASSERT_EQ(injReadStopState(pk.b, sizeof pk.b, 9000, &got), 1);
    EXPECT_EQ(got.seq, 513);
    EXPECT_EQ(got.check, 0x1234);
    EXPECT_EQ(got.restartX, -4100.5f);
    EXPECT_EQ(got.restartZ, 2200.0f);
    EXPECT_EQ(got.clock, 5000u);
    EXPECT_EQ(got.actionState[22], 66);
    EXPECT_EQ(got.actionStep[22], 222);
    EXPECT_EQ(got.ball[123], 123);
    EXPECT_EQ(got.shown[4], 0) << "an all-zero block is a hidden person";
    EXPECT_EQ(got.shown[5], 1);
    EXPECT_EQ(got.persons[22].posX, 1300);
    EXPECT_EQ(got.persons[22].motion, 22);
    StopPacket edge;
    edge.put32(16, 9000);
    edge.putFloat(8, INJ_STOP_POINT_LIMIT);
    edge.putFloat(12, -INJ_STOP_POINT_LIMIT);
    EXPECT_EQ(injReadStopState(edge.b, sizeof edge.b, 9000, &got), 1) << "the whole period and the limit itself";
}

// Every field a peer could send wrong is refused, and a refused packet
// leaves the reader's record as it was.
TEST(InjuryStopPacketRead, AnUnsoundPacketIsRefused) {
    struct Case {
        const char* what;
        void (*spoil)(StopPacket&);
    } kCases[] = {
        {"type 26", [](StopPacket& p) { p.put16(0, 26); }},
        {"check not the complement", [](StopPacket& p) { p.put16(6, 0x1234); }},
        {"check off by a bit", [](StopPacket& p) { p.put16(6, uint16_t(~0x1235)); }},
        {"x not a number", [](StopPacket& p) { p.putFloat(8, std::nanf("")); }},
        {"z infinite", [](StopPacket& p) { p.putFloat(12, -INFINITY); }},
        {"x past the pitch", [](StopPacket& p) { p.putFloat(8, 16385.0f); }},
        {"z past the pitch", [](StopPacket& p) { p.putFloat(12, -16385.0f); }},
        {"clock past the period", [](StopPacket& p) { p.put32(16, 9001); }},
        {"pad byte 66", [](StopPacket& p) { p.b[66] = 1; }},
        {"pad byte 67", [](StopPacket& p) { p.b[67] = 0x80; }},
        {"spare byte of person 0", [](StopPacket& p) { p.b[192 + 27] = 1; }},
        {"state byte of person 22 not the facing's", [](StopPacket& p) { p.b[192 + 28 * 22 + 26] ^= 1; }},
        {"a hidden person with only a state byte", [](StopPacket& p) { p.b[192 + 28 * 4 + 26] = 3; }},
    };
    for (const Case& c : kCases) {
        StopPacket pk;
        c.spoil(pk);
        InjuryStopPacket got{};
        got.seq = 77;
        EXPECT_EQ(injReadStopState(pk.b, sizeof pk.b, 9000, &got), 0) << c.what;
        EXPECT_EQ(got.seq, 77) << c.what;
    }
    const StopPacket pk;
    InjuryStopPacket got{};
    EXPECT_EQ(injReadStopState(pk.b, sizeof pk.b - 1, 9000, &got), 0) << "one byte short";
    EXPECT_EQ(injReadStopState(pk.b, 0, 9000, &got), 0);
    EXPECT_EQ(injReadStopState(nullptr, sizeof pk.b, 9000, &got), 0);
    EXPECT_EQ(injReadStopState(pk.b, sizeof pk.b, 9000, nullptr), 0);
}

}  // namespace
