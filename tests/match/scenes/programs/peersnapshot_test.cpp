// The scenes' online starts: the foul stoppage, the period end and the goal
// take every person's state from the snapshot table the host's messages
// leave, and the clock both peers share; offline nothing is taken.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "match/core/foul.h"
#include "match/core/frame.h"
#include "match/core/openplay.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "match/scenes/programs/goalscene.h"
#include "match/scenes/programs/periodendscene.h"
#include "match/setpiece/restart.h"
#include "match/teamai/absence.h"
#include "match/teamai/injury.h"
#include "net/transport/received.h"
#include "net/transport/snapshot.h"
#include "net/transport/transport.h"
#include "runtime/motion.h"
#include "support/match.h"

namespace {

constexpr int kOffline = 0, kHost = 1, kClient = 2;

int16_t wire(float v) { return int16_t(int32_t(v * 0.390625f)); }
float read(int16_t v) { return float(v) * 2.56f; }

// The person snapshots of the peer's message: every person where he stands,
// unless moved below; delivered, they fill the table with the message's clock.
NetPersonSnapshot gMessage[NET_SNAPSHOTS];
void peerSeesEveryoneInPlace() {
    for (int i = 0; i < NET_SNAPSHOTS; i++) netPackPerson(reinterpret_cast<uint8_t*>(&gMessage[i]), i, 0, 0);
}

// The peer has person i elsewhere, in motion m at frame f.
void peerMoves(int i, float x, float z, int16_t motion, int16_t frame) {
    NetPersonSnapshot& s = gMessage[i];
    s.posX = wire(x);
    s.posZ = wire(z);
    s.motion = motion;
    s.frame = frame;
    s.facing = 0x2000;
}

void deliver(int16_t clock) { netInterimReceiveSnapshots(reinterpret_cast<const uint8_t*>(gMessage), clock); }

struct Role {
    explicit Role(int role) { netInterimSetRole(role); }
    ~Role() { netInterimSetRole(kOffline); }
};

TEST(PeerSnapshotsFoul, EachPersonTakesHisEntryWithinThePitch) {
    MatchRun run;
    ASSERT_TRUE(c9StillOpenPlay(run));
    peerSeesEveryoneInPlace();
    struct Case {
        const char* what;
        int person;
        float x, z;
        int16_t motion;
        bool xTaken, zTaken, started;
    } cases[] = {
        {"moved on the pitch", 3, 2000.0f, -1500.0f, 447, true, true, true},
        {"x beyond the goal line is undone", 4, 13466.0f, 1000.0f, 447, false, true, true},
        {"and on the other end", 5, -13466.0f, 1000.0f, 447, false, true, true},
        {"x on the line is taken", 6, 13465.0f, 1000.0f, 447, true, true, true},
        {"z beyond the touch line is undone", 7, 1000.0f, 8730.0f, 447, true, false, true},
        {"and on the other side", 8, 1000.0f, -8730.0f, 447, true, false, true},
        {"z on the line is taken", 9, 1000.0f, 8729.0f, 447, true, true, true},
        {"motion 1434 is started", 10, 500.0f, 500.0f, 1434, true, true, true},
        {"motion 1435 is not", 13, 500.0f, 500.0f, 1435, true, true, false},
    };
    struct Before {
        float x, z, frame;
        MotionId motion;
    } before[NET_SNAPSHOTS];
    for (const Case& c : cases) {
        const PersonRecord& p = mtPersons[c.person];
        ASSERT_NE(p.motion, nullptr);
        before[c.person] = {p.pos[0], p.pos[2], p.motion->frame, p.motion->motionId};
        peerMoves(c.person, c.x, c.z, c.motion, 9);
    }
    deliver(0);
    scrFoulTakePeerSnapshots();
    for (const Case& c : cases) {
        const PersonRecord& p = mtPersons[c.person];
        const Before& b = before[c.person];
        EXPECT_FLOAT_EQ(p.pos[0], c.xTaken ? read(wire(c.x)) : b.x) << c.what;
        EXPECT_FLOAT_EQ(p.pos[2], c.zTaken ? read(wire(c.z)) : b.z) << c.what;
        EXPECT_EQ(p.facing, 0x2000) << c.what;
        if (c.started) {
            EXPECT_EQ(p.motion->motionId, c.motion) << c.what;
            EXPECT_FLOAT_EQ(p.motion->frame, 9.0f) << c.what;
        } else {
            EXPECT_EQ(p.motion->motionId, b.motion) << c.what;
            EXPECT_FLOAT_EQ(p.motion->frame, b.frame) << c.what;
        }
    }
}

// Player 5 fouls player 16; the peer has player 3 at (3000, -2000).
TEST(PeerSnapshotsFoul, TheStoppageStartTakesThemInANetworkMatchOnly) {
    for (int role : {kClient, kHost, kOffline}) {
        MatchRun run;
        ASSERT_TRUE(c9StillOpenPlay(run));
        refFoul.cls = 1;
        SetPieceKicker = 5;
        SetPiecePartner = 16;
        mtSetSeqState(SEQ_1_SITUATION, SIT_6_FOUL_WHISTLE);
        mtSetSeqState(SEQ_2_STEP, 0);
        peerSeesEveryoneInPlace();
        peerMoves(3, 3000.0f, -2000.0f, 447, 0);
        const float x0 = mtPersons[3].pos[0], z0 = mtPersons[3].pos[2];
        ASSERT_GT(std::hypot(x0 - 3000.0f, z0 + 2000.0f), 500.0f);
        deliver(1234);
        const uint32_t ticks = mtRemainingTicks;
        ASSERT_NE(ticks, 1234u);
        {
            Role r(role);
            scrFoulStart();
        }
        const PersonRecord& p = mtPersons[3];
        // One step of play runs after the snapshot.
        const float moved = std::hypot(p.pos[0] - read(wire(3000.0f)), p.pos[2] - read(wire(-2000.0f)));
        if (role == kOffline) {
            EXPECT_GT(moved, 400.0f);
            EXPECT_LT(std::hypot(p.pos[0] - x0, p.pos[2] - z0), 100.0f);
            EXPECT_EQ(mtRemainingTicks, ticks);
        } else {
            EXPECT_LT(moved, 100.0f) << "role " << role;
            EXPECT_EQ(mtRemainingTicks, 1234u) << "the shared clock, role " << role;
        }
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 1) << "the start ran, role " << role;
    }
}

// Online the victim without the AI flag keeps an injury class only when the
// absence already left is a long one (class 2); both peers then agree. (The
// victim is the keeper, whose formation code is 0: since the team step applies
// the formation positions every step, an outfield player's flag cleared by
// hand is set again before the stoppage reads it.)
TEST(PeerSnapshotsFoul, OnlineAVictimWithoutTheAiFlagKeepsOnlyALongAbsence) {
    struct Case {
        int32_t level;
        uint8_t healed;
        int remainingClass;
        uint8_t injuryClass;
    } cases[] = {{5, 0, 2, 2}, {0, 0, 0, 0}, {5, 3, 0, 0}};  // the last: long, but mostly healed
    for (const Case& c : cases) {
        MatchRun run;
        ASSERT_TRUE(c9StillOpenPlay(run));
        refFoul.cls = 1;
        SetPieceKicker = 5;
        SetPiecePartner = 12;
        mtSetSeqState(SEQ_1_SITUATION, SIT_6_FOUL_WHISTLE);
        mtSetSeqState(SEQ_2_STEP, 0);
        const PersonRecord& v = mtPersons[12];
        ASSERT_EQ(v.formationPos, 0) << "the keeper has no AI flag";
        SquadParamRecord* sq = mtPersonSquad(&v);
        ASSERT_NE(sq, nullptr);
        mtAbsenceOf(sq)->absence = AbsenceRecord{0, 5, c.level, c.healed};
        ASSERT_EQ(taiGetInjuryClass(sq, 1), c.remainingClass);
        taiIncidentA.active = 1;
        taiIncidentA.person = 12;
        peerSeesEveryoneInPlace();
        deliver(0);
        {
            Role r(kClient);
            scrFoulStart();
        }
        EXPECT_EQ(FoulSceneState.injuryClass, c.injuryClass) << "level " << c.level << " healed " << int(c.healed);
        taiIncidentA.active = 0;
        mtAbsenceOf(sq)->absence = AbsenceRecord{};
    }
}

// The stage takes every person's x, z and facing (the entry's state byte,
// not its facing word) from the peer's entries; then a referee nearer the
// offender than 384 starts the scene stand at frame 0. Offline nothing is
// taken. The peer has the offender (5) at wire (400, -200) and the referee
// offset from him by (dx, dz) wire units of 2.56.
TEST(PeerSnapshotsFoulStage, PositionsAndFacingsAreTakenAndANearRefereeStands) {
    struct Case {
        const char* what;
        int role;
        int16_t dx, dz;
        bool stands;
    } cases[] = {
        {"381.44 ahead", kClient, 149, 0, true},
        {"386.56 ahead", kClient, 151, 0, false},
        {"383.8 across the diagonal, host", kHost, -106, 106, true},
        {"387.4 across the diagonal", kClient, 107, -107, false},
        {"offline: within, but nothing is taken", kOffline, 10, 0, false},
    };
    for (const Case& c : cases) {
        MatchRun run;
        ASSERT_TRUE(c9StillOpenPlay(run));
        SetPieceKicker = 5;
        SetPiecePartner = 16;
        FoulSceneState = FoulSceneStateRecord{};  // no cut-scene
        mtSetSeqState(SEQ_1_SITUATION, SIT_6_FOUL_WHISTLE);
        mtSetSeqState(SEQ_2_STEP, 3);
        PersonRecord& ref = mtPersons[0];
        ASSERT_NE(ref.motion, nullptr);
        sysMotionStart(ref.motion, 447, 10.0f);
        peerSeesEveryoneInPlace();
        gMessage[5].posX = 400;
        gMessage[5].posZ = -200;
        gMessage[0].posX = int16_t(400 + c.dx);
        gMessage[0].posZ = int16_t(-200 + c.dz);
        gMessage[12].posX = -1500;
        gMessage[12].posZ = 900;
        gMessage[12].facing = 0x1234;
        gMessage[12].state = 0x9A;
        const float x12 = mtPersons[12].pos[0], z12 = mtPersons[12].pos[2];
        const uint16_t f12 = mtPersons[12].facing;
        ASSERT_NE(f12, 0x9A00);
        deliver(0);
        {
            Role r(c.role);
            scrFoulStage();
        }
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 6) << c.what;
        if (c.role == kOffline) {
            EXPECT_FLOAT_EQ(mtPersons[12].pos[0], x12) << c.what;
            EXPECT_FLOAT_EQ(mtPersons[12].pos[2], z12) << c.what;
            EXPECT_EQ(mtPersons[12].facing, f12) << c.what;
        } else {
            EXPECT_FLOAT_EQ(mtPersons[12].pos[0], read(-1500)) << c.what;
            EXPECT_FLOAT_EQ(mtPersons[12].pos[2], read(900)) << c.what;
            EXPECT_EQ(mtPersons[12].facing, 0x9A00) << c.what;
            EXPECT_FLOAT_EQ(ref.pos[0], read(int16_t(400 + c.dx))) << c.what;
            EXPECT_FLOAT_EQ(ref.pos[2], read(int16_t(-200 + c.dz))) << c.what;
        }
        if (c.stands) {
            EXPECT_EQ(ref.motion->motionId, 1161) << c.what;
            EXPECT_FLOAT_EQ(ref.motion->frame, 0.0f) << c.what;
        } else {
            EXPECT_EQ(ref.motion->motionId, 447) << c.what;
            EXPECT_FLOAT_EQ(ref.motion->frame, 10.0f) << c.what;
        }
    }
}

// Event 12 (value 5) goes to the peer only for a stoppage with a cut-scene
// kind, even one whose data did not load; never offline.
TEST(PeerSnapshotsFoulStage, EventTwelveOnlyWithACutScene) {
    struct Case {
        int role;
        uint8_t kind;
        bool raised;
    } cases[] = {{kClient, 1, true}, {kHost, 5, true}, {kClient, 0, false}, {kHost, 0, false}, {kOffline, 1, false}};
    for (const Case& c : cases) {
        MatchRun run;
        ASSERT_TRUE(c9StillOpenPlay(run));
        SetPieceKicker = 5;
        SetPiecePartner = 16;
        FoulSceneState = FoulSceneStateRecord{};
        FoulSceneState.kind = c.kind;  // not loaded: the scene is dropped after
        mtSetSeqState(SEQ_1_SITUATION, SIT_6_FOUL_WHISTLE);
        mtSetSeqState(SEQ_2_STEP, 3);
        peerSeesEveryoneInPlace();
        deliver(0);
        netInterimReset();
        {
            Role r(c.role);
            scrFoulStage();
            EXPECT_EQ(netInterimRaises[12], c.raised ? 1u : 0u) << "role " << c.role << " kind " << int(c.kind);
            if (c.raised) {
                EXPECT_EQ(netEvents.value[12], 5) << "role " << c.role;
            }
        }
        EXPECT_EQ(FoulSceneState.kind, 0) << "dropped, role " << c.role;
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 6);
    }
}

// At the period end only a client takes the host's state, and not for a forced result.
TEST(PeerSnapshotsPeriodEnd, AClientTakesTheHostsStateBeforeTheClassification) {
    struct Case {
        int role;
        bool forced, taken;
    } cases[] = {{kClient, false, true}, {kHost, false, false}, {kClient, true, false}, {kOffline, false, false}};
    for (const Case& c : cases) {
        MatchRun run;
        ASSERT_TRUE(c9StillOpenPlay(run));
        std::memset(&PeriodEndWork, 0, sizeof PeriodEndWork);
        PeriodEndWork.kind = 5;  // half-time
        mtForcedResultFlag = c.forced ? 1 : 0;
        mtSetSeqState(SEQ_1_SITUATION, SIT_10_SCRIPTED_RESTART);
        mtSetSeqState(SEQ_2_STEP, 1);
        peerSeesEveryoneInPlace();
        peerMoves(7, 4000.0f, 2500.0f, 447, 20);
        const PersonRecord& p = mtPersons[7];
        const float x0 = p.pos[0], z0 = p.pos[2];
        deliver(777);
        const uint32_t ticks = mtRemainingTicks;
        {
            Role r(c.role);
            scrPeriodEndMain();
        }
        const char* what = c.taken ? "taken" : "not taken";
        EXPECT_EQ(PeriodEndWork.subState, 1) << what;
        if (c.taken) {
            EXPECT_FLOAT_EQ(p.pos[0], read(wire(4000.0f)));
            EXPECT_FLOAT_EQ(p.pos[2], read(wire(2500.0f)));
            EXPECT_EQ(p.motion->motionId, 447);
            EXPECT_FLOAT_EQ(p.motion->frame, 20.0f);
            EXPECT_EQ(mtRemainingTicks, 777u);
        } else {
            EXPECT_FLOAT_EQ(p.pos[0], x0) << "role " << c.role << (c.forced ? " forced" : "");
            EXPECT_FLOAT_EQ(p.pos[2], z0) << "role " << c.role;
            EXPECT_EQ(mtRemainingTicks, ticks) << "role " << c.role;
        }
        mtForcedResultFlag = 0;
    }
}

// The goal: both peers take the table's state at the scene's start.
TEST(PeerSnapshotsGoal, BothPeersTakeTheSnapshotsAtTheStart) {
    for (int role : {kHost, kClient, kOffline}) {
        MatchRun run;
        ASSERT_TRUE(c9StillOpenPlay(run));
        SetPieceKicker = 9;
        mtSetSeqState(SEQ_1_SITUATION, SIT_7_SCRIPTED_STOPPAGE);
        mtSetSeqState(SEQ_2_STEP, 0);
        peerSeesEveryoneInPlace();
        peerMoves(18, -3000.0f, 1200.0f, 447, 5);
        const PersonRecord& p = mtPersons[18];
        const float x0 = p.pos[0], z0 = p.pos[2];
        deliver(4321);
        const uint32_t ticks = mtRemainingTicks;
        {
            Role r(role);
            scrGoalScene();
        }
        EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 1) << "the start ran, role " << role;
        if (role == kOffline) {
            EXPECT_FLOAT_EQ(p.pos[0], x0);
            EXPECT_FLOAT_EQ(p.pos[2], z0);
            EXPECT_EQ(mtRemainingTicks, ticks);
        } else {
            EXPECT_FLOAT_EQ(p.pos[0], read(wire(-3000.0f))) << "role " << role;
            EXPECT_FLOAT_EQ(p.pos[2], read(wire(1200.0f))) << "role " << role;
            EXPECT_EQ(p.facing, 0x2000) << "role " << role;
            EXPECT_EQ(mtRemainingTicks, 4321u) << "role " << role;
        }
    }
}

}  // namespace
