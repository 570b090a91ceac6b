// Whom a pass goes to: the aim window, the cost of near and far team-mates,
// the too-close team-mates sent away; the pair toward a point; the challenge test.
#include <gtest/gtest.h>

#include <cmath>

#include "match/actions/pass/passreceiver.h"
#include "match/control/padcommand.h"
#include "match/core/sharedwords.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/refcalls.h"
#include "support/passpitch.h"
#include "support/locked.h"


namespace {

constexpr int kPasser = 5;

class PassReceiverTest : public PassPitch {
protected:
    PersonRecord& P = mtPersons[kPasser];
    void SetUp() override {
        PassPitch::SetUp();
        place(kPasser, 0, 0, 0);
        P.targetPerson = 0;  // the computer aims at the goal
        P.passKind = 0;
        // The other team-mates out of reach behind, beyond 12288 of the ball.
        for (int i = 1; i <= 11; ++i)
            if (i != kPasser) mtPersons[i].pos[0] = -13000.0f;
        ball(0, 0);
        refresh();
    }
    void TearDown() override {
        for (int i = 0; i < MT_PERSONS; ++i) c9LockInMotion(i, false);
        PassPitch::TearDown();
    }
    // A team-mate at distance r from (ox, oz), u / 256 of a turn off direction 0 (toward -z for u > 0).
    static void mateAt(int person, float r, int32_t u, float ox = 0, float oz = 0) {
        const double a = (double(u) * 256.0 + 128.0 * (u >= 0 ? 1 : -1)) / 65536.0 * 2.0 * M_PI;
        place(person, ox + float(r * std::cos(a)), oz - float(r * std::sin(a)));
    }
};

// The aim window is 60 off the aim, 48 deep in the opponents' half when the aim runs along the attack.
TEST_F(PassReceiverTest, AimWindowThresholds) {
    struct Case {
        float passerX;
        int32_t u;
        uint8_t expect;
    } const kCases[] = {
        {0, 0, 9}, {0, 59, 9}, {0, -59, 9}, {0, 61, 255}, {0, -61, 255},
        {9500, 47, 9}, {9500, 49, 255}, {9000, 49, 9},
    };
    for (const Case& c : kCases) {
        SetUp();
        padKicker(0);  // a pad passer: no cone fall-back
        place(kPasser, c.passerX, 0, 0);
        ball(c.passerX, 0);
        mateAt(9, 3000, c.u, c.passerX, 0);
        refresh();
        EXPECT_EQ(actChoosePassReceiver(kPasser), c.expect) << c.passerX << " " << c.u;
        EXPECT_EQ(P.kickAimDir, 0);
    }
}

// Cost u x 128 + D, far team-mates past 6144 paying 1 a 256; a held kick
// command turns it round to (u + 40) x 256 - D, near ones paying.
TEST_F(PassReceiverTest, CostOfNearAndFarTeamMates) {
    struct Case {
        const char* what;
        float r8;
        int32_t u8;
        float r9;
        int32_t u9;
        uint8_t hold;
        uint8_t expect;
    } const kCases[] = {
        {"straight nearer wins", 2500, 0, 6000, 0, 0, 8},
        {"50 off at 2500 loses to straight 6000", 2500, 50, 6000, 0, 0, 9},
        {"beyond 6144 pays: 55 off at 3000 beats straight 9000", 3000, 55, 9000, 0, 0, 8},
        {"45 off at 3000 against straight 9000 (cost 8760 / 10408)", 3000, 45, 9000, 0, 0, 8},
        {"70 off: outside the window", 1500, 70, 9000, 0, 0, 9},
        {"held a quarter second: the far one", 2000, 0, 6000, 0, 15, 9},
        {"held one frame short: the near one", 2000, 0, 6000, 0, 14, 8},
        {"equal cost: the later person", 3000, 0, 3000, 0, 0, 9},
    };
    for (const Case& c : kCases) {
        SetUp();
        padKicker(0);
        P.kickHoldFrames = c.hold;
        mateAt(8, c.r8, c.u8);
        mateAt(9, c.r9, c.u9);
        if (c.r8 == c.r9) place(9, mtPersons[8].pos[0], -mtPersons[8].pos[2]);
        refresh();
        EXPECT_EQ(actChoosePassReceiver(kPasser), c.expect) << c.what;
    }
}

// A team-mate too near the ball's point is no receiver; a free one not tied to
// his run is sent to the receive run (27, 64) to make room.
TEST_F(PassReceiverTest, TooCloseTeamMatesAreSentAway) {
    struct Case {
        const char* what;
        int person;
        float r;
        uint8_t behaviour;
        uint8_t locked;
        uint8_t kind;
        uint16_t facing;  // the pad aim
        uint8_t state;    // his state afterwards
        uint8_t expect;
    } const kCases[] = {
        {"400 off, busy behaviour: sent", 9, 400, 8, 0, 0, 0, 27, 255},
        {"400 off, free behaviour: left", 9, 400, 0, 0, 0, 0, 1, 255},
        {"400 behind the aim, busy: still sent", 9, -400, 8, 0, 0, 0, 27, 255},
        {"400 off, locked: left", 9, 400, 8, 1, 0, 0, 1, 255},
        {"400 off, the goalkeeper: left", 1, 400, 8, 0, 0, 0, 1, 255},
        {"700 ahead: under the floor of 768", 9, 700, 8, 0, 0, 0, 27, 255},
        {"900 ahead: the 1024 floor waived along the attack", 9, 900, 8, 0, 0, 0, 1, 9},
        {"900 behind: the 1024 floor holds", 9, 900, 8, 0, 0, 32768, 27, 255},
        {"900 behind, kind 1: waived", 9, 900, 8, 0, 1, 32768, 1, 9},
    };
    for (const Case& c : kCases) {
        SetUp();
        padKicker(0);
        P.facing = c.facing;
        P.passKind = c.kind;
        PersonRecord& t = mtPersons[c.person];
        mateAt(c.person, std::fabs(c.r), c.facing == 32768 || c.r < 0 ? 128 : 0);
        t.behaviour = c.behaviour;
        c9LockInMotion(c.person, c.locked);
        refresh();
        EXPECT_EQ(actChoosePassReceiver(kPasser), c.expect) << c.what;
        EXPECT_EQ(t.actionState, c.state) << c.what;
        if (c.state == 27) {
            EXPECT_EQ(t.actionStep, 64) << c.what;
        }
    }
}

TEST_F(PassReceiverTest, EarlyAnswers) {
    // A pad pass of kind 8 answers none before any aim is stored.
    padKicker(0);
    P.passKind = 8;
    P.kickAimDir = 1234;
    mateAt(9, 3000, 0);
    refresh();
    EXPECT_EQ(actChoosePassReceiver(kPasser), 255);
    EXPECT_EQ(P.kickAimDir, 1234);

    // A computer goalkeeper keeps his chosen receiver, aim untouched.
    PersonRecord& k = mtPersons[1];
    k.controlByte = 2;
    k.targetPerson = 7;
    k.kickAimDir = 4321;
    EXPECT_EQ(actChoosePassReceiver(1), 7);
    EXPECT_EQ(k.kickAimDir, 4321);

    // A computer passer with none wanted.
    SetUp();
    P.targetPerson = 255;
    P.kickAimDir = 99;
    EXPECT_EQ(actChoosePassReceiver(kPasser), 255);
    EXPECT_EQ(P.kickAimDir, 99);

    // A computer passer with a chosen team-mate aims at him.
    SetUp();
    mateAt(9, 3000, 40);
    refresh();
    P.targetPerson = 9;
    EXPECT_EQ(actChoosePassReceiver(kPasser), 9);
    EXPECT_EQ(P.kickAimDir, uint16_t(mtAngleTo(0, 0, mtPersons[9].pos[0], mtPersons[9].pos[2])));
    EXPECT_EQ(P.kickDirWord, P.kickAimDir);
}

// With the aim option a pad pass aims by the play situation: the pass target's
// low word in 2 and 4 (and in 9 without a forced direction), the wanted
// direction in 3; other situations keep the pad's direction.
TEST_F(PassReceiverTest, PadAimOptionBySituation) {
    struct Case {
        uint8_t option, situation;
        uint32_t forced;
        uint16_t expect;
    } const kCases[] = {
        {1, 2, 0, 0x2345}, {1, 4, 0, 0x2345}, {1, 3, 0, 0x1111}, {1, 9, 0, 0x2345},
        {1, 9, 1, 0x0100}, {1, 1, 0, 0x0100}, {0, 2, 0, 0x0100},
    };
    for (const Case& c : kCases) {
        SetUp();
        padKicker(0);
        P.facing = 0x0100;
        P.wantDir = 0x1111;
        P.passTargetZ = 0x7F012345;
        padAimOption = c.option;
        ForcedDirCode = c.forced;
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        actChoosePassReceiver(kPasser);
        EXPECT_EQ(P.kickAimDir, c.expect) << int(c.option) << " " << int(c.situation) << " " << c.forced;
        padAimOption = 0;
        ForcedDirCode = 0;
    }
}

TEST_F(PassReceiverTest, PairTowardPoint) {
    struct Place {
        int person;
        float x, z;
    };
    struct Case {
        const char* what;
        Place a, b;
        uint8_t holder;
        uint8_t first, second;
    } const kCases[] = {
        {"inside 1280 keys 0; the later by angle is second", {14, 1000, 0}, {15, 2000, 0}, 0, 14, 15},
        {"inside 1280 all keys are 0: the later wins", {14, 600, 0}, {15, 1200, 0}, 0, 15, 14},
        {"past 3072 only within 12 of the line", {15, 4000, 0}, {16, 4000, -2000}, 0, 15, 255},
        {"outside the angle: none", {15, 2000, -2000}, {16, -2000, 0}, 0, 255, 255},
        {"inside 1280 but 64 off: none", {15, 0, -1000}, {16, 0, 1000}, 0, 255, 255},
        {"the ball holder is skipped", {14, 1000, 0}, {15, 2500, 0}, 14, 15, 255},
        {"nearest by key, best by angle", {14, 2000, -600}, {15, 2600, 0}, 0, 14, 15},
    };
    for (const Case& c : kCases) {
        SetUp();
        place(c.a.person, c.a.x, c.a.z);
        place(c.b.person, c.b.x, c.b.z);
        BallHolder = c.holder;
        SideNearestPair[1][0] = SideNearestPair[1][1] = 77;
        actPickPairToward(1, 0, 0, 0, 24, 8000u * 8000u);
        EXPECT_EQ(SideNearestPair[1][0], c.first) << c.what;
        EXPECT_EQ(SideNearestPair[1][1], c.second) << c.what;
        BallHolder = 0;
    }
}

TEST_F(PassReceiverTest, ChallengedByTheActiveOpponent) {
    struct Case {
        const char* what;
        float ox, oz;
        uint8_t oState;
        uint8_t contact;
        int expect;
    } const kCases[] = {
        {"200 in front, tackling", 200, 0, 12, 0, 1},
        {"200 in front, only running", 200, 0, 1, 0, 0},
        {"300 in front, in state 68", 300, 0, 68, 0, 1},
        {"300 behind: shielded", -300, 0, 12, 0, 0},
        {"600 in front: close enough", 600, 0, 53, 0, 1},
        {"600 at 64 off: too wide", 0, -600, 53, 0, 0},
        {"800 in front: too far", 800, 0, 12, 0, 0},
        {"far but in body contact", 5000, 0, 1, 1, 1},
    };
    for (const Case& c : kCases) {
        SetUp();
        place(14, c.ox, c.oz);
        mtPersons[14].actionState = c.oState;
        taiSideActivePair[1][0] = 14;
        ability(kPasser, 1, 0, 0);   // balance: no shielding chance
        ability(14, 1, 0, 0);
        ability(kPasser, 0, 16, 0);  // contest: no escape chance
        P.contactFlag = c.contact;
        refresh();
        EXPECT_EQ(actIsChallenged(kPasser), c.expect) << c.what;
    }
    // The opposing keeper close in front toward goal always counts.
    SetUp();
    place(kPasser, 12800, 0, 0);
    place(12, 13200, 0);
    taiSideActivePair[1][0] = 14;
    refresh();
    EXPECT_EQ(actIsChallenged(kPasser), 1);
    place(12, 12400, 0);  // behind him: not toward goal
    refresh();
    EXPECT_EQ(actIsChallenged(kPasser), 0);
}

}  // namespace
