// The first-time pass choices: the receiver in the person's direction by
// angle times distance within 1536..7168, and the open sector by the side's
// order of preference, kept to the clearing direction near the line.
#include <gtest/gtest.h>

#include <cstdint>

#include "match/actions/aerial/firststrike.h"
#include "match/control/padcommand.h"
#include "match/control/queries/areas.h"
#include "match/teamai/refcalls.h"
#include "match/core/sideline.h"
#include "support/passpitch.h"

namespace {

constexpr int kPasser = 5;

class FirstTimePassChoice : public PassPitch {
protected:
    PersonRecord& P = mtPersons[kPasser];
    void SetUp() override {
        PassPitch::SetUp();
        place(kPasser, 2000.0f, 1000.0f, 0);
        ball(6000.0f, 0.0f);  // the play in the attacking half
        P.controlByte = 2;    // the computer plays him
        P.refDir = 0;
        SideLineX[0] = SideLineX[1] = -20000.0f;  // far from any line
        ForcedDirCode = 0;
        for (int k = 0; k < MT_PERSONS; ++k) {
            P.distTo[k] = 100000u * 100000u / 10u;  // out of every range
            P.angleTo[k] = 0;
            taiInterimLocked[k] = 0;
        }
    }
    void TearDown() override {
        SideLineX[0] = SideLineX[1] = 0.0f;
        for (auto& l : taiInterimLocked) l = 0;
        PassPitch::TearDown();
    }
    void mate(int k, uint32_t dist, uint16_t angle, float x = 0.0f) {
        P.distTo[k] = dist * dist;
        P.angleTo[k] = angle;
        mtPersons[k].pos[0] = x;
    }
};

TEST_F(FirstTimePassChoice, OpenSectorBySidePreference) {
    struct Case {
        const char* what;
        int side;       // 0: passer 5, 1: passer 16
        float z;
        int mates[3];   // sectors of mates in range (-1 none)
        uint16_t dir;
    } const kCases[] = {
        {"side 0 prefers straight on", 0, 1000.0f, {2, 1, 0}, 0},
        {"then 1 before 7", 0, 1000.0f, {7, 1, -1}, 8192},
        {"then 7", 0, 1000.0f, {7, 2, -1}, 57344},
        {"z below 0: 6 before 5", 0, -10.0f, {5, 6, 4}, 49152},
        {"z from 0: 2 before 3", 0, 0.0f, {3, 2, 6}, 16384},
        {"none preferred: the lowest", 0, 0.0f, {6, 4, -1}, 32768},
        {"side 1 prefers 4", 1, 1000.0f, {0, 3, 4}, 32768},
        {"side 1, z below 0: 6 before 7", 1, -10.0f, {7, 6, 0}, 49152},
        {"side 1, z from 0: 2 before 1", 1, 10.0f, {1, 2, 0}, 16384},
    };
    for (const Case& c : kCases) {
        SetUp();
        const int passer = c.side ? 16 : kPasser;
        PersonRecord& q = mtPersons[passer];
        place(passer, c.side ? -2000.0f : 2000.0f, c.z, 0);
        if (c.side) ball(-6000.0f, 0.0f);
        for (int k = 0; k < MT_PERSONS; ++k) q.distTo[k] = 0xFFFFFFFFu;
        const int first = c.side ? 13 : 2;
        for (int i = 0; i < 3; ++i) {
            if (c.mates[i] < 0) continue;
            q.distTo[first + i] = 2000u * 2000u;
            q.angleTo[first + i] = uint16_t(c.mates[i] * 8192 + 3000);  // inside the sector
        }
        EXPECT_EQ(actPickOpenSectorDir(passer), c.dir) << c.what;
    }
}

TEST_F(FirstTimePassChoice, OpenSectorCountsOnlyFreeMatesInRange) {
    const uint16_t fallback = uint16_t(mtAngleTo(P.pos[0], P.pos[2], 10649.0f, 0.0f));
    mate(2, 1023, 0);
    mate(3, 4097, 0);
    EXPECT_EQ(actPickOpenSectorDir(kPasser), fallback);
    mate(4, 1024, 16384);
    EXPECT_EQ(actPickOpenSectorDir(kPasser), 16384);
    taiInterimLocked[4] = 1;
    EXPECT_EQ(actPickOpenSectorDir(kPasser), fallback);
    mate(6, 4096, uint16_t(65536 - 4096));  // the sector edge: counted in sector 0
    EXPECT_EQ(actPickOpenSectorDir(kPasser), 0);
}

TEST_F(FirstTimePassChoice, OpenSectorNearTheLineKeepsToTheClearingDirection) {
    mate(2, 2000, 16384);
    P.refDir = 45000;
    struct Case { float lineX; uint16_t dir; };
    const Case kCases[] = {{-1073.0f, 16384}, {-1072.0f, 45000}, {2000.0f, 45000}, {5073.0f, 16384}};
    for (const Case& c : kCases) {
        SideLineX[0] = c.lineX;
        EXPECT_EQ(actPickOpenSectorDir(kPasser), c.dir) << c.lineX;
    }
    P.refDir = 16384 + 95 * 256;  // within 96 of the sector: the sector holds
    SideLineX[0] = 2000.0f;
    EXPECT_EQ(actPickOpenSectorDir(kPasser), 16384);
}

TEST_F(FirstTimePassChoice, ReceiverBySmallestAngleTimesDistance) {
    struct Case {
        const char* what;
        uint8_t control;  // 0 a pad
        uint32_t d2, d3;
        uint16_t a2, a3;
        float x3;
        uint8_t locked3;
        uint8_t pick;
    } const kCases[] = {
        {"computer: nearer wins at equal angle", 2, 3000, 2000, 2048, 2048, 0.0f, 0, 3},
        {"computer: a wide mate counts", 2, 3000, 5000, 20480, 28672, 0.0f, 0, 2},
        {"computer: 1535 too near", 2, 3000, 1535, 2048, 0, 0.0f, 0, 2},
        {"computer: 1536 counts", 2, 3000, 1536, 2048, 2048, 0.0f, 0, 3},
        {"computer: 7169 too far", 2, 7000, 7169, 2048, 0, 0.0f, 0, 2},
        {"computer: deep in the own end", 2, 3000, 2000, 2048, 2048, -8730.0f, 0, 2},
        {"computer: -8729 still counts", 2, 3000, 2000, 2048, 2048, -8729.0f, 0, 3},
        {"computer: locked mate skipped", 2, 3000, 2000, 2048, 2048, 0.0f, 1, 2},
        {"pad: 40 off the direction is out", 0, 3000, 2000, 39 * 256, 40 * 256, 0.0f, 0, 2},
        {"pad: none within 40", 0, 3000, 2000, 40 * 256, 50 * 256, 0.0f, 0, 0},
    };
    for (const Case& c : kCases) {
        SetUp();
        P.controlByte = c.control;
        mate(2, c.d2, c.a2);
        mate(3, c.d3, c.a3, c.x3);
        taiInterimLocked[3] = c.locked3;
        EXPECT_EQ(actPickPassReceiverInDir(kPasser), c.pick) << c.what;
    }
}

}  // namespace

namespace {

TEST_F(FirstTimePassChoice, OpenSectorInTheOwnHalfAimsAtTheAttack) {
    mate(2, 2000, 16384);
    ball(-9000.0f, 0.0f);
    place(kPasser, -9000.0f, 0.0f, 0);
    ASSERT_NE(plFocusInOwnHalf(kPasser), 0);
    EXPECT_EQ(actPickOpenSectorDir(kPasser), uint16_t(mtAngleTo(-9000.0f, 0.0f, 10649.0f, 0.0f)));
}

}  // namespace
