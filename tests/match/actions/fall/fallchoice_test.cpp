// The fall a knocked-down person plays by who struck him, with what and from
// where, and the stagger a body contact gives.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "support/fallpersons.h"
#include "match/actions/command/bufferedkick.h"
#include "match/actions/command/interpreter.h"
#include "match/actions/common/joints.h"
#include "match/core/frame.h"
#include "match/core/framepoint.h"

#include <cmath>

namespace {

constexpr int kV = 3, kS = 14;

class FallChoice : public FallsTest {
protected:
    // The victim at the origin; the striker at (x, z) playing the motion.
    void setUpPair(float x, float z, uint16_t sFacing, uint16_t sMove, int32_t sSpeed, int sMotion) {
        place(kS, x, z, sFacing, sMove, sSpeed);
        play(kS, sMotion, 0.0f);
        geometry();
    }
    // Knocked down by the striker with his motion, the fall chosen now.
    void fall(int sMotion) {
        actRecordStriker(kV, kS, uint16_t(sMotion), mtPersons[kS].pos[0], mtPersons[kS].pos[2]);
        mtPersons[kV].actionState = ACT_16_KNOCKED_DOWN;
        mtPersons[kV].actionStep = 0;
        actStartFall(kV);
    }
    uint32_t motionV() const { return ctrl[kV].motionId; }
    int stepV() const { return mtPersons[kV].actionStep; }
};

TEST_F(FallChoice, WithoutAStrikerTheFallIsDrawn) {
    // The random fall 557, 923 or 920 by mtRandom(3), with its step.
    const uint32_t kFalls[3] = {557, 923, 920};
    const int kSteps[3] = {51, 16, 39};
    bool seen[3] = {};
    for (uint32_t seed = 1; seed < 40; ++seed) {
        SetUp();
        place(kV, 0, 0, 0, 0, 0);
        mtSetRandomSeed(seed);
        const int want = firstRandom(seed, 3);
        actRecordStriker(kV, 255, 0, 300.0f, 0.0f);
        mtPersons[kV].actionState = ACT_16_KNOCKED_DOWN;
        actStartFall(kV);
        EXPECT_EQ(motionV(), kFalls[want]) << seed;
        EXPECT_EQ(stepV(), kSteps[want]) << seed;
        EXPECT_EQ(drawsSince(seed), 1) << "a standing victim: the fall draw only";
        seen[want] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    // A runner who is not the ball owner also makes the unused balance draw.
    place(kV, 0, 0, 0, 0, 4352);
    mtSetRandomSeed(3);
    actRecordStriker(kV, 255, 0, 300.0f, 0.0f);
    actStartFall(kV);
    EXPECT_EQ(drawsSince(3), 2);
    BallOwner = kV;
    mtSetRandomSeed(3);
    actStartFall(kV);
    EXPECT_EQ(drawsSince(3), 1) << "the owner makes no balance draw";
}

TEST_F(FallChoice, MotionsOfTheVictimOverrideTheFall) {
    struct Case {
        int motion;
        float frame;
        uint8_t mirror;
        uint32_t want;
        int step;
        float wantFrame;
        uint8_t wantMirror;
    };
    const Case cases[] = {
        {89, 20.0f, 0, 925, 65, 14.0f, 0},  // 0.7 x its frame
        {566, 15.0f, 1, 916, 18, 0.0f, 1},  // the saved mirror
        {566, 31.0f, 1, 917, 17, 12.0f, 0}, // the saved mirror toggled
    };
    for (const Case& c : cases) {
        SetUp();
        place(kV, 0, 0, 0, 0, 0);
        play(kV, c.motion, c.frame, c.mirror);
        actRecordStriker(kV, 255, 0, 300.0f, 0.0f);
        actStartFall(kV);
        EXPECT_EQ(motionV(), c.want) << c.motion << " at " << c.frame;
        EXPECT_EQ(stepV(), c.step) << c.motion;
        EXPECT_EQ(mtPersons[kV].actionState, ACT_16_KNOCKED_DOWN);
        EXPECT_EQ(ctrl[kV].mirror, c.wantMirror) << c.motion << " at " << c.frame;
        EXPECT_FLOAT_EQ(ctrl[kV].frame, c.wantFrame) << c.motion;
    }
}

TEST_F(FallChoice, StruckFromBehindAboutToKick) {
    // 393 while at most 4 frames before the kick's event, with the old mirror.
    motion(28, 60, 20, 3, 1536);
    for (float frame : {16.0f, 15.0f}) {
        SetUp();
        motion(28, 60, 20, 3, 1536);
        place(kV, 0, 0, 0, 0, 0);
        play(kV, 28, frame, 1);
        setUpPair(-100, 0, 0, 0, 0, 800);
        fall(800);
        const bool caught = frame >= 16.0f;
        EXPECT_EQ(motionV(), caught ? 393u : 923u) << frame;
        EXPECT_EQ(stepV(), caught ? 21 : 16) << frame;
        if (caught) { EXPECT_EQ(ctrl[kV].mirror, 1) << "the mirror he had"; }
    }
}

TEST_F(FallChoice, TackleLegAlongTheBody) {
    // The leg (joint 16 to foot A) swings within 20 degrees of the victim's
    // body angle: 721, or 498 for a runner at 4352 who passes the balance chance.
    struct Case {
        double degrees;
        int32_t speed;
        uint32_t balance;
        uint32_t want;
        int step;
    };
    const Case cases[] = {
        {19.0, 0, 127, 721, 33},
        {19.0, 4352, 127, 498, 49},
        {19.0, 4352, 0, 721, 33},
        {19.0, 4351, 127, 721, 33},
    };
    for (const Case& c : cases) {
        SetUp();
        motion(816, 72, 36, 16, 4096);
        place(kV, 0, 0, 0, 0, c.speed);
        balanceOf(kV, c.balance);
        setUpPair(-150, 0, 0, 0, 3000, 816);
        actRecordStriker(kV, kS, 816, -150.0f, 0.0f);
        actBoneWorldPos(kS, 16);
        const double r = c.degrees * 3.14159265358979 / 180.0;
        mtPersons[kV].strikerFootAX = int32_t(BodyPoint[0] + 200.0 * std::cos(r));
        mtPersons[kV].stateWordA = int32_t(BodyPoint[2] - 200.0 * std::sin(r));
        mtPersons[kV].actionState = ACT_16_KNOCKED_DOWN;
        actStartFall(kV);
        EXPECT_EQ(motionV(), c.want) << c.degrees << " " << c.speed << " " << c.balance;
        EXPECT_EQ(stepV(), c.step);
    }
    // Past 20 degrees a slow victim falls with 916 or staggers with 595 by mtRandom(3).
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SetUp();
        motion(816, 72, 36, 16, 4096);
        place(kV, 0, 0, 0, 0, 0);
        setUpPair(-150, 0, 0, 0, 3000, 816);
        actRecordStriker(kV, kS, 816, -150.0f, 0.0f);
        actBoneWorldPos(kS, 16);
        const double r = 21.0 * 3.14159265358979 / 180.0;
        mtPersons[kV].strikerFootAX = int32_t(BodyPoint[0] + 200.0 * std::cos(r));
        mtPersons[kV].stateWordA = int32_t(BodyPoint[2] - 200.0 * std::sin(r));
        mtSetRandomSeed(seed);
        mtRandom(3);
        const int second = mtRandom(3);
        mtSetRandomSeed(seed);
        actStartFall(kV);
        EXPECT_EQ(motionV(), second ? 916u : 595u) << seed;
        EXPECT_EQ(mtPersons[kV].actionState, second ? 16 : 20) << seed;
    }
}

TEST_F(FallChoice, FrontContactKinds) {
    // The striker close in front (within 40 degrees), no tackle: the kind by
    // how both run.
    struct Case {
        const char* name;
        uint16_t vFacing, vMove;
        int32_t vSpeed;
        uint16_t sMove;
        int32_t sSpeed;
        bool holder;
        uint32_t want;
        int step;
    };
    const Case cases[] = {
        {"body 96 off his run: 916", 0, 24576, 3000, 24576 + 16384, 0, false, 916, 18},
        {"a fast striker at a slow victim: 916", 0, 0, 1664 - 1, 16384, 6400, false, 916, 18},
        {"his facing 40 off his run: 917", 0, 10240, 3000, 10240 + 12800, 0, false, 917, 17},
        {"straight and slow: 391", 0, 0, 1000, 12800, 0, false, 391, 66},
        {"straight and at 4352: 44", 0, 0, 4352, 12800, 0, false, 44, 34},
        {"the ball holder slipping: 925", 0, 4096, 2000, 4096 + 12800, 0, true, 925, 65},
    };
    for (const Case& c : cases) {
        SetUp();
        place(kV, 0, 0, c.vFacing, c.vMove, c.vSpeed);
        if (c.holder) BallHolder = kV;
        setUpPair(200, 0, 32768, c.sMove, c.sSpeed, 800);
        fall(800);
        EXPECT_EQ(motionV(), c.want) << c.name;
        EXPECT_EQ(stepV(), c.step) << c.name;
    }
}

TEST_F(FallChoice, FromTheSideBySpeed) {
    // 70 to 110 degrees: 917 below 3841, else 557, 920 or 498.
    for (int32_t speed : {3840, 3841, 5000}) {
        SetUp();
        place(kV, 0, 0, 0, 0, speed);
        setUpPair(0, -200, 49152, 49152, 2000, 800);
        fall(800);
        if (speed < 3841)
            EXPECT_EQ(motionV(), 917u) << speed;
        else
            EXPECT_TRUE(motionV() == 557u || motionV() == 920u || motionV() == 498u) << speed << " " << motionV();
    }
}

TEST_F(FallChoice, FallSideWithoutAStriker) {
    place(kV, 0, 0, 0, 100, 0);
    EXPECT_EQ(actFallSide(kV), 1) << "movement ahead of the facing";
    place(kV, 0, 0, 0, 65436, 0);
    EXPECT_EQ(actFallSide(kV), 0);
    // With the marker: cleared, and a struck-by-the-frame fall keeps the mirror.
    mtPersons[kV].wantSpeed = ACT_STRUCK_BY_PERSON;
    mtPersons[kV].strikerIndex = 254;
    ctrl[kV].mirror = 1;
    EXPECT_EQ(actFallSide(kV), 1);
    EXPECT_EQ(mtPersons[kV].wantSpeed, 0);
}

TEST_F(FallChoice, FallSideByTheStriker) {
    // The victim at the origin facing and running along +x; the fall's
    // mirror from where the striker stands and how he runs.
    struct Case {
        const char* name;
        float sx, sz;
        uint16_t sMove;
        int32_t sSpeed;
        int sMotion;
        uint8_t sMirror;
        int vMotion;
        uint16_t vWant;
        uint8_t want;
    };
    const Case cases[] = {
        {"on his positive side", 0, -100, 0, 0, 800, 0, 800, 0, 0},
        {"on his negative side", 0, 100, 0, 0, 800, 0, 800, 0, 1},
        {"close, running across to the other side: flipped", 0, -100, 49152, 2000, 800, 0, 800, 0, 1},
        {"the same slower than 1664: kept", 0, -100, 49152, 1663, 800, 0, 800, 0, 0},
        {"running across the same way as he stands: kept", 0, -100, 16384, 2000, 800, 0, 800, 0, 0},
        {"a slide (788) straight ahead, mirror matching: flipped", 100, 0, 32768, 0, 788, 0, 800, 0, 1},
        {"the same with the other mirror", 100, 0, 32768, 0, 788, 1, 800, 0, 0},
        {"the victim in 236 keeps his mirror", 0, -100, 0, 0, 800, 0, 236, 16384, 1},
        {"in 236 wanting away from the striker: toggled", 0, -100, 0, 0, 800, 0, 236, 40000, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        place(kV, 0, 0, 0, 0, 0);
        play(kV, c.vMotion, 0.0f, c.vMotion == 236 ? 1 : 0);
        mtPersons[kV].wantDir = c.vWant;
        setUpPair(c.sx, c.sz, c.sMove, c.sMove, c.sSpeed, c.sMotion);
        ctrl[kS].mirror = c.sMirror;
        actRecordStriker(kV, kS, uint16_t(c.sMotion), c.sx, c.sz);
        EXPECT_EQ(actFallSide(kV), c.want) << c.name;
        EXPECT_EQ(mtPersons[kV].wantSpeed, 0) << c.name;
    }
    // A standing tackle (kind 15) is read from the second foot.
    for (float footZ : {100.0f, -100.0f}) {
        SetUp();
        motion(812, 56, 16, 15, 1536);
        place(kV, 0, 0, 0, 0, 0);
        setUpPair(0, -100, 0, 0, 0, 812);
        actRecordStriker(kV, kS, 812, 0.0f, -100.0f);
        mtPersons[kV].stateWordB = 0;
        mtPersons[kV].strikerFootBZ = int32_t(footZ);
        EXPECT_EQ(actFallSide(kV), footZ > 0 ? 1 : 0) << footZ;
    }
}

TEST_F(FallChoice, BodyContactStaggers) {
    struct Case {
        const char* name;
        float sx, sz;
        uint16_t sFacing;
        int32_t vSpeed;
        int vMotion;
        uint32_t mode;
        uint32_t want;
        int step;
    };
    const Case cases[] = {
        {"from behind: 386", -100, 0, 0, 3000, 800, 0, 386, 52},
        {"the victim in 57: 386", 100, 0, 32768, 3000, 57, 0, 386, 52},
        {"from the side, slow: 596", 0, -100, 49152, 1000, 800, 0, 596, 32},
        {"mode 2 from behind: by the angle, 386", -100, 0, 0, 3000, 800, 2, 386, 52},
        {"mode 2 from the side: 596", 0, 100, 16384, 3000, 800, 2, 596, 32},
    };
    for (const Case& c : cases) {
        SetUp();
        place(kV, 0, 0, 0, 0, c.vSpeed);
        play(kV, c.vMotion, 0.0f);
        setUpPair(c.sx, c.sz, c.sFacing, c.sFacing, 3000, 800);
        actContactReact(kV, kS, c.mode);
        EXPECT_EQ(mtPersons[kV].actionState, ACT_20_STAGGER) << c.name;
        EXPECT_EQ(motionV(), c.want) << c.name;
        EXPECT_EQ(stepV(), c.step) << c.name;
    }
    // Mode 2 by the direction from the striker: 112 coarse units or more off
    // the facing 388, 111 the default 386.
    for (uint32_t off : {111u, 112u}) {
        SetUp();
        motion(388, 40, 10, 17, 4000);
        place(kV, 0, 0, 0, 0, 3000);
        const uint32_t a = off * 256u + 128u;
        setUpPair(-float(mtCosMul(a, 100)), -float(mtNegSinMul(a, 100)), 0, 0, 3000, 800);
        ASSERT_EQ(mtAngleDiffAbs(0, mtAngleTo(mtPersons[kS].pos[0], mtPersons[kS].pos[2], 0, 0)), off);
        actContactReact(kV, kS, 2);
        EXPECT_EQ(motionV(), off >= 112 ? 388u : 386u) << off;
        EXPECT_EQ(stepV(), off >= 112 ? 56 : 52) << off;
    }
    // The slow side contact turns him 10240 with the mirror from the side of the striker.
    SetUp();
    place(kV, 0, 0, 0, 0, 1000);
    setUpPair(0, -100, 49152, 49152, 3000, 800);
    actContactReact(kV, kS, 0);
    EXPECT_EQ(ctrl[kV].mirror, 0);
    EXPECT_EQ(mtPersons[kV].facing, 10240);
    // An inactive striker: nothing.
    SetUp();
    place(kV, 0, 0, 0, 0, 1000);
    setUpPair(0, -100, 49152, 49152, 3000, 800);
    ctrl[kS].active = 0;
    actContactReact(kV, kS, 0);
    EXPECT_EQ(mtPersons[kV].actionState, ACT_1_RUN);
}

TEST_F(FallChoice, HeadOnAtTopSpeed) {
    // 682 when mtRandom(3) is not 0, else the stagger by angle (386).
    for (uint32_t seed = 1; seed <= 9; ++seed) {
        SetUp();
        motion(682, 60, 10, 17, 4000);
        place(kV, 0, 0, 0, 0, 6400);
        setUpPair(100, 0, 32768, 32768, 3000, 800);
        mtSetRandomSeed(seed);
        actContactReact(kV, kS, 0);
        const bool r = firstRandom(seed, 3) != 0;
        EXPECT_EQ(motionV(), r ? 682u : 386u) << seed;
        EXPECT_EQ(stepV(), r ? 17 : 52) << seed;
        if (r) { EXPECT_EQ(mtPersons[kV].motionSpeed, 4000 + 1536) << "the reference speed + 1536 at most"; }
        EXPECT_EQ(drawsSince(seed), 1);
    }
}

TEST_F(FallChoice, BodyContactJudgedWhenItStartsAStagger) {
    // The knock from the side of a ball holder; a victim already staggering is not judged again.
    for (uint8_t before : {1, 20}) {
        SetUp();
        mtClockRunning = 1;
        place(kV, 0, 0, 0, 0, 1000);
        mtPersons[kV].actionState = before;
        BallHolder = BallOwner = kV;
        mtBall->pos[0] = 10.0f;
        mtBall->pos[2] = 0.0f;
        setUpPair(-60, 0, 0, 0, 5000, 774);
        mtPersons[kS].actionState = ACT_12_TACKLE;
        play(kS, 774, 10.0f);
        actBodyContact(kS, kV, 0);
        EXPECT_EQ(mtPersons[kV].actionState, ACT_20_STAGGER);
        EXPECT_EQ(refFoulIsPending(), before != 20) << int(before);
    }
}

}  // namespace
