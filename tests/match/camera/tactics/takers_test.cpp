// The restart taker: the set-piece role a restart asks for, the nearest
// player of a far restart, the place kept across re-set-ups and the answers
// when the role's player is not on the pitch.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstdint>

#include "match/camera/records/injurystop.h"
#include "match/camera/camera.h"
#include "match/camera/tactics/takers.h"
#include "match/core/modefiverules.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "match/core/frame.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "support/reset.h"

namespace {

// Checks who is sent to take a restart. The Takers fixture puts both sides into one known line-up
// with a different squad slot in each set-piece role; a test then moves the restart point, the
// situation or a player's state and compares the person number that comes back. spChooseTaker
// gives the answer, while spPickRestartTaker also keeps it in takerPlace, which later choices read
// first. The two closing tests stand apart: one covers the value of mode five, the other the fresh
// start of a person's motion.
constexpr uint8_t kDefender = 2, kMidfield = 12, kForward = 33;
// The team block's byte of each set-piece role 0..4.
constexpr int kRoleByte[5] = {0, 1, 3, 4, 2};
// Squad slot (and so person, slot + 1 or slot + 12) holding each role.
constexpr uint8_t kRoleSlot[5] = {3, 4, 5, 6, 7};

class Takers : public ::testing::Test {
protected:
    // The table tests call this again for each row, because gtest runs it only once per test and a
    // choice can store a new holder in the team block.
    void SetUp() override {
        c9Reset();
        mtAssignPersonSides();
        mtTeamBlockReset();
        for (int i = 1; i < MT_PERSONS; ++i) {
            PersonRecord& p = mtPersons[i];
            // Persons 1..11 are side 0 and 12..22 side 1, both on slots 0..10: person 16 gets (16
            // - 1) % 11 = 4.
            p.squadSlot = uint8_t((i - 1) % 11);
            p.actionState = ACT_1_RUN;
            p.formationPos = kMidfield;
            p.motion = mtMotionCtrl(i);
            mtMotionCtrlSetInPlay(p.motion, 1);
            p.pos[0] = 0.0f;
            p.pos[2] = 8000.0f;  // far from every restart point below
        }
        // Code 0 marks the first person of each side as the keeper. Everyone else starts as a
        // midfielder, so a player no test has placed is still a candidate, only a distant one.
        mtPersons[1].formationPos = mtPersons[12].formationPos = 0;
        for (SquadParamRecord& r : mtSquad) r.usable = 1;
        // Role and byte numbers part from role 2 on: role 2 (slot 5) goes into byte 3 and role 4
        // (slot 7) into byte 2. As no two roles share a slot, the person returned tells which role
        // was asked for.
        for (MatchTeamBlock& b : mtTeamBlock)
            for (int k = 0; k < 5; ++k) b.takers[kRoleByte[k]] = kRoleSlot[k];
        // A free kick is the default, so a test that sets only the restart point gets its answer
        // from the distance to the attacked goal.
        mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
        mtRestartKind = 0;
        injStoppage.injuredPerson = 0;
        spTakersReset();
    }
    static void restartAt(float x, float z) {
        RestartPoint[0] = x;
        RestartPoint[2] = z;
    }
    static void put(int person, float x, float z, uint8_t code) {
        mtPersons[person].pos[0] = x;
        mtPersons[person].pos[2] = z;
        mtPersons[person].formationPos = code;
    }
    // Role 3 is slot 6, so it is person 7 for side 0 and person 18 for side 1.
    static int roleHolder(int side, int k) { return (side ? 12 : 1) + kRoleSlot[k]; }
};

TEST_F(Takers, TheRestartAsksForItsSetPieceRole) {
    struct Case {
        const char* what;
        int person;  // asked for his side
        uint8_t situation, restartKind;
        float x, z;
        int wantRole;
    };
    // The goals lie at x = 13465 and -13465, with side 0 attacking +x. Below 8192 from the
    // attacked goal a free kick asks for role 3, from there on for role 2. The distance is a
    // straight line: 6000 along x and 5000 along z give about 7810, so role 3. The fraction of the
    // point is cut off first: 13465 - 8191.5 = 5273.5 becomes 5273, which is 8192 away.
    const Case cases[] = {
        {"a corner on the +z touchline for the side attacking +x", 1, SIT_4_CORNER, 2, 13465.0f, 8729.0f, 1},
        {"a corner on the -z touchline", 1, SIT_4_CORNER, 2, 13465.0f, -8729.0f, 0},
        {"a corner on the +z touchline for the side attacking -x", 12, SIT_4_CORNER, 2, -13465.0f, 8729.0f, 0},
        {"the other side's corner from -z", 15, SIT_4_CORNER, 2, -13465.0f, -8729.0f, 1},
        {"a penalty", 3, SIT_24_PENALTY, 3, 10649.0f, 0.0f, 4},
        {"a penalty of the side attacking -x", 20, SIT_24_PENALTY, 3, -10649.0f, 0.0f, 4},
        {"a free kick 8191 from the attacked goal", 5, SIT_2_FREE_KICK, 0, 13465.0f - 8191.0f, 0.0f, 3},
        {"a free kick 8192 from it", 5, SIT_2_FREE_KICK, 0, 13465.0f - 8192.0f, 0.0f, 2},
        {"a point 8191.5 away is measured from its whole units: 8192", 5, SIT_2_FREE_KICK, 0, 13465.0f - 8191.5f, 0.0f, 2},
        {"a free kick 10239 from it", 5, SIT_2_FREE_KICK, 0, 13465.0f - 10239.0f, 0.0f, 2},
        {"a free kick off the goal's line", 5, SIT_2_FREE_KICK, 0, 13465.0f - 6000.0f, 5000.0f, 3},
        {"the side attacking -x, 8191 from its goal", 14, SIT_2_FREE_KICK, 0, -13465.0f + 8191.0f, 0.0f, 3},
        {"the side attacking -x, 8192 from its goal", 14, SIT_2_FREE_KICK, 0, -13465.0f + 8192.0f, 0.0f, 2},
        {"a corner situation wins over a penalty kind", 1, SIT_4_CORNER, 3, 13465.0f, 8729.0f, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        mtRestartKind = c.restartKind;
        restartAt(c.x, c.z);
        const int side = c.person >= 12 ? 1 : 0;
        EXPECT_EQ(spChooseTaker(c.person), roleHolder(side, c.wantRole)) << c.what;
    }
}

TEST_F(Takers, ARoleWhosePlayerIsOffIsPickedAgainAndStoredBack) {
    restartAt(13465.0f - 5000.0f, 0.0f);  // the near free-kick role
    mtSquad[kRoleSlot[3]].unavailable = 1;  // team 0's holder is out
    const int t = spChooseTaker(2);
    // The replacement must be an outfield player of the asking side, so the keeper, person 1, does
    // not count.
    ASSERT_GE(t, 2);
    ASSERT_LE(t, 11);
    EXPECT_NE(t, roleHolder(0, 3));
    EXPECT_EQ(mtTeamBlock[0].takers[kRoleByte[3]], mtPersons[t].squadSlot) << "the new holder is stored in the role";
    EXPECT_EQ(mtTeamBlock[0].takers[kRoleByte[2]], kRoleSlot[2]) << "the other roles stay";
}

TEST_F(Takers, NoPersonHoldingTheRolesSlotAnswersNone) {
    // The line-up names slots 11.. on the pitch, the persons hold 0..10.
    for (int p = 1; p <= 10; ++p) mtTeamBlock[0].roster[p] = uint8_t(p + 11);
    mtSetSeqState(SEQ_1_SITUATION, SIT_24_PENALTY);
    mtRestartKind = 3;
    // The penalty role names slot 7, which has left the pitch places. The slots now in places 1 to
    // 10 are carried by no person, so no person number can be given.
    EXPECT_EQ(spChooseTaker(2), -1);
    takerPlace = MT_PERSON_NONE;
    EXPECT_EQ(spPickRestartTaker(2), 1) << "the side's first person stands in";
    EXPECT_EQ(takerPlace, MT_PERSON_NONE) << "and no place is kept";
    EXPECT_EQ(lastTakerPlace, MT_PERSON_NONE);
}

// These points lie too far out for a set-piece role. The closest to an attacked goal is x = 2000
// for side 0, 11465 away, while 10239 still asks for role 2.
TEST_F(Takers, AFarRestartGoesToTheNearestPlayerAllowed) {
    struct Placed {
        int person;
        float x, z;
        uint8_t code;
    };
    struct Case {
        const char* what;
        int asker;
        float x, z;
        Placed a, b, c;  // person 0: not placed
        int want;
    };
    // In the own half the position ranks before the distance: on the halfway line a defender 3000
    // away beats a midfielder on the spot. In the other half defenders and midfielders compete on
    // distance alone, and forwards come after them. Unplaced midfielders stay at z = 8000, about
    // 8246 from (-2000, 0), so the placed one at 1000 wins there.
    const Case cases[] = {
        {"inside the own box the keeper, however near the others", 5, -12000.0f, 1000.0f,
         {4, -12000.0f, 1000.0f, kDefender}, {}, {}, 1},
        {"the other side's own box", 15, 12000.0f, -5000.0f, {16, 12000.0f, -5000.0f, kDefender}, {}, {}, 12},
        {"the own half wide of the box: a defender before a nearer midfielder", 5, -11000.0f, 6000.0f,
         {4, -11000.0f, 6000.0f, kMidfield}, {6, -9000.0f, 6000.0f, kDefender}, {}, 6},
        {"own half: the nearer of two defenders", 5, -2000.0f, 0.0f, {6, -5000.0f, 0.0f, kDefender},
         {7, -2500.0f, 0.0f, kDefender}, {}, 7},
        {"own half without a defender: the nearest midfielder, not a nearer forward", 5, -2000.0f, 0.0f,
         {9, -2000.0f, 0.0f, kForward}, {8, -3000.0f, 0.0f, kMidfield}, {}, 8},
        {"on the halfway line counts as the own half", 5, 0.0f, 0.0f, {9, 0.0f, 0.0f, kMidfield},
         {10, 0.0f, 3000.0f, kDefender}, {}, 10},
        {"the other half: a midfielder before a nearer forward", 5, 2000.0f, 0.0f, {9, 2000.0f, 0.0f, kForward},
         {8, 4000.0f, 0.0f, kMidfield}, {}, 8},
        {"the other half: a defender may take it", 5, 2000.0f, 0.0f, {4, 2100.0f, 0.0f, kDefender},
         {8, 4000.0f, 0.0f, kMidfield}, {}, 4},
        {"the side attacking -x in its own half", 15, 2000.0f, 0.0f, {13, 2000.0f, 0.0f, kMidfield},
         {14, 5000.0f, 0.0f, kDefender}, {}, 14},
    };
    for (const Case& c : cases) {
        SetUp();
        restartAt(c.x, c.z);
        for (const Placed& p : {c.a, c.b, c.c})
            if (p.person) put(p.person, p.x, p.z, p.code);
        EXPECT_EQ(spChooseTaker(c.asker), c.want) << c.what;
    }
}

TEST_F(Takers, OnlyForwardsLeftTakeItAndTheInjuredAndTheOffNever) {
    restartAt(-2000.0f, 0.0f);
    // Person 2 ends up 200 from the point, person 3 300 and so on, so ruling out person 2 must
    // bring person 3.
    for (int i = 2; i <= 11; ++i) put(i, -2000.0f + 100.0f * float(i), 0.0f, kForward);
    EXPECT_EQ(spChooseTaker(2), 2) << "the nearest forward once nobody else plays";
    mtSquad[1].unavailable = 1;  // person 2
    EXPECT_EQ(spChooseTaker(2), 3);
    // Each bar is lifted before the next is set, so every answer rests on one cause.
    mtSquad[1].unavailable = 0;
    mtSquad[1].usable = 0;
    EXPECT_EQ(spChooseTaker(2), 3);
    mtSquad[1].usable = 1;
    mtMotionCtrlSetInPlay(mtPersons[2].motion, 0);
    EXPECT_EQ(spChooseTaker(2), 3) << "nor one without a shown model";
    mtMotionCtrlSetInPlay(mtPersons[2].motion, 1);
    mtPersons[2].actionState = ACT_70_FOULED_PLAYER;
    EXPECT_EQ(spChooseTaker(3), 2) << "lying, but not the injured player of the stoppage";
    // Only the two together rule him out: state 70 and being the injured person of the stoppage.
    injStoppage.injuredPerson = 2;
    EXPECT_EQ(spChooseTaker(3), 3) << "the injured player lying";
    put(3, -2000.0f + 200.0f, 0.0f, kForward);  // level with person 4 now
    put(4, -2000.0f + 200.0f, 0.0f, kForward);
    // Person 2 is just as near but still ruled out, which leaves the tie at 200 between persons 3
    // and 4.
    EXPECT_EQ(spChooseTaker(3), 3) << "the earlier of equals";
}

TEST_F(Takers, ThePlaceIsKeptForTheRestartsReSetUps) {
    restartAt(13465.0f - 5000.0f, 0.0f);
    EXPECT_EQ(spPickRestartTaker(1), roleHolder(0, 3));
    EXPECT_EQ(takerPlace, kRoleSlot[3]);
    EXPECT_EQ(lastTakerPlace, kRoleSlot[3]);
    EXPECT_EQ(takerChanged, 0);
    // The same restart set up again after the role has moved: the kept place stays.
    mtTeamBlock[0].takers[kRoleByte[3]] = 9;
    // The role now names slot 9, yet kept place 6 still answers person 7.
    EXPECT_EQ(spPickRestartTaker(1), roleHolder(0, 3));
    EXPECT_EQ(spChooseTaker(15), 12 + kRoleSlot[3]) << "the place is a place of the asking side";
    // The kept place's player goes off: the role's holder, and the place moves.
    mtSquad[kRoleSlot[3]].unavailable = 1;
    // With slot 6 out, the kept place no longer serves and the role is read again: slot 9, person
    // 10.
    EXPECT_EQ(spPickRestartTaker(1), 1 + 9);
    EXPECT_EQ(takerPlace, 9);
    EXPECT_EQ(lastTakerPlace, kRoleSlot[3]) << "the first place is remembered";
    EXPECT_EQ(takerChanged, 1);
}

TEST_F(Takers, TheInjuredAskerDoesNotGetTheKeptPlace) {
    restartAt(13465.0f - 5000.0f, 0.0f);
    takerPlace = 9;
    EXPECT_EQ(spChooseTaker(2), 10);
    mtPersons[2].actionState = ACT_70_FOULED_PLAYER;
    injStoppage.injuredPerson = 2;
    EXPECT_EQ(spChooseTaker(2), roleHolder(0, 3)) << "asked by the injured player lying: the role";
    // injuredPerson still names him, but he no longer lies, so the kept place counts again.
    mtPersons[2].actionState = ACT_1_RUN;
    EXPECT_EQ(spChooseTaker(2), 10) << "up again";
    mtPersons[10].actionState = ACT_70_FOULED_PLAYER;
    injStoppage.injuredPerson = 10;
    EXPECT_EQ(spChooseTaker(2), roleHolder(0, 3)) << "the kept player himself lying injured";
}

TEST_F(Takers, ANewRestartChoosesAfresh) {
    takerPlace = 9;
    lastTakerPlace = 9;
    spTakersNewRestart();
    EXPECT_EQ(takerPlace, MT_PERSON_NONE);
    EXPECT_EQ(lastTakerPlace, 9);
    mtGameModeWord = 5;
    takerPlace = 9;
    spTakersNewRestart();
    EXPECT_EQ(takerPlace, 9) << "mode five's drills keep their taker";
}

// Mode five's value is kept and answered only at sub-mode 0 of game mode 5;
// a match starts it at 0.
TEST(ModeFiveValue, KeptOnlyInTheFirstSubModeOfModeFive) {
    c9Reset();
    struct Case {
        uint32_t gameMode, subMode;
        bool keeps;
    };
    const Case cases[] = {{5, 0, true}, {5, 2, false}, {5, 4, false}, {0, 0, false}, {10, 0, false}};
    for (const Case& c : cases) {
        // 7 differs both from the 0 answered elsewhere and from the 3 set below, so a refused read
        // and a refused write each show.
        mode5Value = 7;
        mtGameModeWord = c.gameMode;
        mtMode5 = Mode5Words{};
        mtMode5.subMode = c.subMode;
        EXPECT_EQ(mode5GetValue(), c.keeps ? 7u : 0u) << c.gameMode << "/" << c.subMode;
        mode5SetValue(3);
        EXPECT_EQ(mode5Value, c.keeps ? 3u : 7u) << "a set elsewhere is ignored: " << c.gameMode << "/" << c.subMode;
    }
    spTakersReset();
    // The last row left 7 under game mode 10, where mode5SetValue is ignored; the reset clears the
    // value all the same.
    EXPECT_EQ(mode5Value, 0u);
    mtGameModeWord = 0;
    mtMode5 = Mode5Words{};
}

// The motion starts afresh (standing, frame 0, no blend) only on a set-up
// body; a person without one keeps his motion.
TEST(ReinitMotion, OnlyASetUpBodyStartsAfresh) {
    c9Reset();
    MotionCtrl c{};
    EngineObject o{};
    PersonRecord& p = mtPersons[6];
    p.motion = &c;
    c.object = &o;
    for (uint8_t state : {uint8_t(OBJ_SETUP), uint8_t(OBJ_CREATED), uint8_t(OBJ_IDLE)}) {
        o.state = state;
        c.motionId = 17;
        c.frame = 12.0f;
        c.blendFrames = 4;
        plReinitMotion(6);
        // Created and idle bodies must keep all three values, so only one of the three states
        // expects the fresh ones.
        const bool fresh = state == OBJ_SETUP;
        EXPECT_EQ(c.motionId, fresh ? MOTION_STAND : 17) << int(state);
        EXPECT_EQ(c.frame, fresh ? 0.0f : 12.0f) << int(state);
        EXPECT_EQ(c.blendFrames, fresh ? 0 : 4) << int(state);
    }
    c.object = nullptr;
    plReinitMotion(6);  // no body: nothing to start
    EXPECT_EQ(c.motionId, 17);
    // Numbers on either side of the persons 0..22. Nothing is compared afterwards; the calls only
    // have to return.
    plReinitMotion(-1);
    plReinitMotion(23);
    // The person record is global and outlives this test, while c is a local, so the pointer to it
    // has to go before the test returns.
    p.motion = nullptr;
}

}  // namespace
