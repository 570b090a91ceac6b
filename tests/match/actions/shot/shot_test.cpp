// The shot's motion choice: which striking motion, start frame, foot, power
// and shot step a situation gives, with the team AI's strike tests answering
// through the interim hooks (which motions and start frames meet the ball).
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstdlib>

#include "match/core/angles.h"
#include "match/actions/shot/shot.h"
#include "match/actions/shot/shotcommon.h"
#include "match/control/padcommand.h"
#include "match/core/random.h"
#include "runtime/motion.h"
#include "support/shotsetup.h"

namespace {

class ShotChoice : public ShotSetup {
protected:
    void SetUp() override {
        ShotSetup::SetUp();
        ForcedDirCode = 0x10;  // aim at the left post: the aim's z is minus a post offset
        mtBall->dir = 32768;   // the ball runs toward the shooter
    }
};

struct Case {
    const char* name;
    float ballY, ballZ;
    uint16_t facing;
    float keeperX;
    uint8_t kickPower, kickAlter;
    std::set<int> motions;
    int maxStart;
    bool reach;
    uint8_t opponentNear;  // a person of the other side in its active pair, 512 in front
    // Expected.
    int result, motion, step, start, mirror, powerLo, powerHi;
    int32_t run = 2000;
    float ballX = 8150.0f;
    int32_t ballSpeed = 0;
    uint16_t moveDir = 0;
    uint8_t keeperState = 0;
};

// Heights: the ball at rest is 28 high; 400 is above the low-ball limit (77
// for the smallest stature). Facing 16384 turns the shooter side-on to the
// goal with the ball at his feet on that side (a wide turn of about 0x3B00);
// facing 32768 turns his back on it (a turn above 0x7000).
const Case kCases[] = {
    {"ground ball ahead, low gauge: drive 240 from start 4", -28, 0, 0, 13300, 0, 0, {}, 99, true, 0,
     1, 240, 34, 4, 0, 272, 279},
    {"refused 240 is not retried as 249", -28, 0, 0, 13300, 0, 0, {249}, 99, true, 1, 0, 0, 0, 0, 0, 0, 0},
    {"gauge above 55: drive 238, step 17", -28, 0, 0, 13300, 60, 0, {}, 99, true, 0, 1, 238, 17, 4, 0, 272, 279},
    {"only start frame 0 meets the ball", -28, 0, 0, 13300, 0, 0, {}, 0, true, 0, 1, 240, 34, 0, 0, 272, 279},
    {"refused 238 with an opponent near: the stab 249", -28, 0, 0, 13300, 60, 0, {249}, 99, true, 1,
     1, 249, 17, 4, 0, 224, 231},
    {"refused 238, nobody near: no shot", -28, 0, 0, 13300, 60, 0, {249}, 99, true, 0, 0, 0, 0, 0, 0, 0, 0},
    {"keeper close: chip 204, step 18", -28, -40, 0, 9000, 0, 0, {204}, 99, true, 0, 1, 204, 18, 4, 1, 240, 247},
    // A keeper down or coming out far off: the chip or the low shot all the same.
    {"keeper coming out far off: chip 204", -28, -40, 0, 13300, 0, 0, {204}, 99, true, 0, 1, 204, 18, 4, 1, 240, 247,
     2000, 8150.0f, 0, 0, 157},
    {"keeper down far off: chip 204", -28, -40, 0, 13300, 0, 0, {204}, 99, true, 0, 1, 204, 18, 4, 1, 240, 247,
     2000, 8150.0f, 0, 0, 16},
    {"keeper diving at feet far off, chip refused: low shot 216", -28, -40, 0, 13300, 0, 0, {216}, 99, true, 0,
     1, 216, 19, 6, 0, 0, 0, 2000, 8150.0f, 0, 0, 145},
    {"keeper far, watching the ball: no chip", -28, -40, 0, 13300, 0, 0, {204}, 99, true, 0, 0, 0, 0, 0, 0, 0, 0,
     2000, 8150.0f, 0, 0, 150},
    {"keeper close, chip refused: low shot 216 from start 6", -28, -40, 0, 9000, 0, 0, {216}, 99, true, 0,
     1, 216, 19, 6, 0, 0, 0},
    {"refused 216 is tried again as 219", -28, -40, 0, 9000, 0, 0, {219}, 99, true, 0, 1, 219, 19, 6, 0, 0, 0},
    {"keeper close, high ball: 220, step 25", -400, -40, 0, 9000, 0, 0, {220}, 99, true, 0, 1, 220, 25, 6, 0, 0, 0},
    {"high ball out of reach: 231, step 18", -400, -40, 0, 9000, 0, 0, {231}, 99, false, 0, 1, 231, 18, 6, 0, 0, 0},
    // The ball 53 degrees off the facing: a turn near 0x1300, the outside of the right foot.
    {"side-footed 241 with a low gauge", -28, -200, 0, 13300, 0, 0, {}, 99, true, 0, 1, 241, 34, 4, 1, 272, 279},
    {"247 with a gauge above 55", -28, -200, 0, 13300, 60, 0, {}, 99, true, 0, 1, 247, 35, 4, 1, 272, 279},
    // Fast and straight at a far goal: the long drive, 587 below a gauge of 57.
    {"fast run: the long drive 587, step 16", -28, 0, 0, 13300, 0, 0, {239}, 99, true, 0, 1, 587, 16, 0, 0, 272, 284,
     4400},
    {"fast run, full gauge: 239", -28, 0, 0, 13300, 60, 0, {239}, 99, true, 0, 1, 239, 16, 0, 0, 272, 284, 4400},
    {"fast run, long drive refused: direct volley 250", -28, 0, 0, 13300, 0, 0, {250}, 99, true, 0,
     1, 250, 33, 4, 0, 264, 276, 4400},
    // No drive meets the ball: the low shot is the last try at the top speed or
    // for a high ball, and a high ball must be fast (above 12287).
    {"top speed across the run, drives refused: low shot 216", -28, 0, 0, 13300, 0, 0, {216}, 99, true, 0,
     1, 216, 19, 6, 0, 0, 0, 6400, 8150.0f, 0, 16384},
    {"jogging, drives refused: nothing", -28, 0, 0, 13300, 0, 0, {216}, 99, true, 0, 0, 0, 0, 0, 0, 0, 0, 4000,
     8150.0f, 0, 16384},
    {"high fast ball, drives refused: low shot 220", -400, 0, 0, 13300, 0, 0, {220}, 99, true, 0,
     1, 220, 25, 6, 0, 0, 0, 6400, 8150.0f, 12288},
    {"high ball at 12287, drives refused: nothing", -400, 0, 0, 13300, 0, 0, {220}, 99, true, 0,
     0, 0, 0, 0, 0, 0, 0, 6400, 8150.0f, 12287},
    {"wide turn, ground ball: 248 from start 10", -28, -150, 16384, 13300, 0, 0, {}, 99, true, 0,
     1, 248, 17, 10, 1, 240, 255},
    {"wide turn, later start only", -28, -150, 16384, 13300, 0, 0, {}, 4, true, 0, 1, 248, 17, 4, 1, 240, 255},
    {"wide turn, ground ball out of reach: 262", -28, -150, 16384, 13300, 0, 0, {262}, 99, false, 0,
     1, 262, 20, 10, 1, 216, 231},
    {"wide turn, high ball, keeper far: 252, step 20", -400, -150, 16384, 13300, 0, 0, {}, 99, true, 0,
     1, 252, 20, 10, 1, 248, 263},
    {"wide turn, high ball, keeper close: 223", -400, -150, 16384, 9000, 0, 0, {}, 99, true, 0,
     1, 223, 20, 10, 1, 220, 227},
};

TEST_F(ShotChoice, MotionByBallHeightTurnAndReach) {
    for (const Case& c : kCases) {
        SetUp();
        p->facing = c.facing;
        p->kickPower = c.kickPower;
        p->kickAlter = c.kickAlter;
        mtPersons[12].pos[0] = c.keeperX;
        mtPersons[12].actionState = c.keeperState;
        if (c.opponentNear) {
            mtPersons[13].pos[0] = 8300.0f;
            taiSideActivePair[1][0] = 13;
        }
        strikeFilter().motions = c.motions;
        strikeFilter().maxStart = c.maxStart;
        strikeFilter().reach = c.reach;
        p->runSpeed = c.run;
        p->moveDir = c.moveDir;
        layBall(c.facing == 0 ? c.ballX : 8000.0f, c.ballY, c.ballZ);
        mtBall->speed = c.ballSpeed;
        ASSERT_EQ(actChooseShotMotion(5), c.result) << c.name;
        if (!c.result) {
            EXPECT_EQ(p->actionState, ACT_1_RUN) << c.name;
            continue;
        }
        EXPECT_EQ(p->actionState, ACT_4_SHOT) << c.name;
        EXPECT_EQ(p->actionStep, c.step) << c.name;
        EXPECT_EQ(motion.motionId, c.motion) << c.name;
        EXPECT_EQ(taiStrikeInterim.lastStart, c.start) << c.name;
        EXPECT_EQ(motion.mirror, c.mirror) << c.name;
        if (c.powerHi) {
            EXPECT_GE(p->strikeSpeed, c.powerLo) << c.name;
            EXPECT_LE(p->strikeSpeed, c.powerHi) << c.name;
        }
    }
}

TEST_F(ShotChoice, WideTurnFacesTheMeetDirection) {
    p->facing = 16384;
    layBall(8000.0f, -28.0f, -150.0f);
    ASSERT_EQ(actChooseShotMotion(5), 1);
    EXPECT_EQ(p->facing, 16384);
    // Turned toward foot 1: below the meet direction.
    EXPECT_LT(p->wantDir, 16384);
    EXPECT_EQ(p->wantDir, taiStrikeInterim.lastDir);
}

TEST_F(ShotChoice, DribbleAlterationBecomesAMove) {
    p->kickAlter = 3;
    p->resumeState = ACT_4_SHOT;
    ForcedDirCode = 0;  // the command runs along the facing: the preferred foot
    mtPersonSquad(p)->ability[0] |= 1;
    const uint32_t seed = mtGetRandomSeed();
    ASSERT_EQ(actChooseShotMotion(5), 1);
    EXPECT_EQ(p->actionState, ACT_64_DRIBBLE_MOVE);
    EXPECT_EQ(p->actionStep, 0);
    EXPECT_EQ(p->kickMode, 1);
    EXPECT_EQ(p->stateAux, 1);
    EXPECT_EQ(p->resumeState, MT_RESUME_NONE);
    EXPECT_EQ(taiStrikeInterim.strikeCalls, 0);
    EXPECT_EQ(mtGetRandomSeed(), seed);  // never strikes, never draws
}

TEST_F(ShotChoice, BackTurnedHandsToTheTurningKicks) {
    p->facing = 32768;
    layBall(7850.0f, -28.0f, 0.0f);
    taiStrikeInterim.volleyKick = 1;
    ASSERT_EQ(actChooseShotMotion(5), 1);
    EXPECT_EQ(p->actionStep, 27);
    // A chip request takes the angled kick instead.
    SetUp();
    p->facing = 32768;
    p->kickAlter = 2;
    layBall(7850.0f, -28.0f, 0.0f);
    taiStrikeInterim.volleyKick = 1;
    EXPECT_EQ(actChooseShotMotion(5), 0);
    taiStrikeInterim.angledKick = 1;
    p->actionState = ACT_1_RUN;
    ASSERT_EQ(actChooseShotMotion(5), 1);
    EXPECT_EQ(p->actionStep, 24);
}

TEST_F(ShotChoice, KeeperRushAimsAtTheBallWithFixedReach) {
    p->actionState = ACT_251_FORCED_SHOT;
    layBall(8150.0f, -28.0f, 0.0f);
    mtPersons[12].pos[0] = 9000.0f;  // close: would ask for a chip outside the rush
    strikeFilter().motions = {240};
    ASSERT_EQ(actChooseShotMotion(5), 1);
    EXPECT_EQ(motion.motionId, 240);
}

// The draws of a pad-driven drive: the post offset (two spreads, four
// draws), the power (one) and the mirror chance (one, drawn though its
// answer may go unused).
TEST_F(ShotChoice, DrawsInOrder) {
    struct DrawCase {
        const char* name;
        float ballZ, keeperX;
        std::set<int> motions;
        int draws;
    };
    const DrawCase cases[] = {
        {"drive 240", 0.0f, 13300.0f, {240}, 6},
        {"chip 204: no mirror chance", -40.0f, 9000.0f, {204}, 5},
        {"nothing meets the ball: only the aim", 0.0f, 13300.0f, {999}, 4},
    };
    for (const DrawCase& c : cases) {
        SetUp();
        mtPersons[12].pos[0] = c.keeperX;
        layBall(8150.0f, -28.0f, c.ballZ);
        strikeFilter().motions = c.motions;
        const uint32_t seed = mtGetRandomSeed();
        actChooseShotMotion(5);
        EXPECT_EQ(drawsBetween(seed, mtGetRandomSeed()), c.draws) << c.name;
    }
}

// The power values are the draws that follow the aim's four: replaying the
// generator from the same seed gives them exactly.
TEST_F(ShotChoice, PowerIsTheDrawAfterTheAim) {
    struct PowerCase {
        const char* name;
        uint16_t facing;
        float ballZ;
        int32_t kickRunSpeed;
        int skip;       // draws before the power's
        int32_t base, range;
        int32_t run = 2000;
        std::set<int> motions = {};
    };
    const PowerCase cases[] = {
        {"drive 240 from a jog", 0, 0.0f, 2000, 4, 272, 8},
        {"drive 240 from a fast run", 0, 0.0f, (576 - 0) * 12, 4, 288, 8},
        // The reach test's 232 + 16 is drawn and replaced by the 248's own.
        {"wide 248", 16384, -150.0f, 2000, 5, 240, 16},
        // Power 60: 16 - 39 / 10 = 13; a run below the top speed less 512 takes 264.
        {"direct volley from a fast run", 0, 0.0f, 2000, 4, 264, 13, 4400, {250}},
        {"direct volley at the top speed", 0, 0.0f, 6400, 4, 272, 13, 4400, {250}},
    };
    for (const PowerCase& c : cases) {
        SetUp();
        p->facing = c.facing;
        p->kickRunSpeed = c.kickRunSpeed;
        p->runSpeed = c.run;
        strikeFilter().motions = c.motions;
        layBall(c.facing ? 8000.0f : 8150.0f, -28.0f, c.ballZ);
        const uint32_t seed = mtGetRandomSeed();
        ASSERT_EQ(actChooseShotMotion(5), 1) << c.name;
        const int32_t got = p->strikeSpeed;
        mtSetRandomSeed(seed);
        for (int i = 0; i < c.skip; i++) mtRandom(1);
        EXPECT_EQ(got, c.base + mtRandom(c.range)) << c.name;
    }
}

// The weak-foot mirror kick: only on the preferred foot from the side where
// that foot is outside, on a chance from the shot abilities, halved in body
// contact; never when the aim lies on the ball's own side.
TEST_F(ShotChoice, MirrorKickChance) {
    struct Case {
        const char* name;
        uint8_t side, pf, mirror, contact;
        float z, ballZ;
        int32_t strikeDir;
        bool flagBit;  // param[5] bit 30: 10 off the mean instead of 40
        int chance;    // -1: no draw at all
    };
    // Accuracy 80 and power 60: the mean is 70.
    const Case cases[] = {
        {"side 0, foot 1 on the left", 0, 1, 1, 0, -100.0f, -100.0f, 500, false, 30},
        {"side 0, foot 1 on the centre line", 0, 1, 1, 0, 0.0f, -100.0f, 500, false, 30},
        {"side 0, foot 0 on the centre line", 0, 0, 0, 0, 0.0f, -100.0f, 500, false, 30},
        {"side 0, foot 1 on the right: not outside", 0, 1, 1, 0, 100.0f, 100.0f, -500, false, -1},
        {"side 0, foot 0 on the right", 0, 0, 0, 0, 100.0f, 100.0f, -500, true, 60},
        {"side 1, foot 0 on the left", 1, 0, 0, 0, -100.0f, -100.0f, 500, false, 30},
        {"in contact: halved", 0, 0, 0, 1, 100.0f, 100.0f, -500, true, 30},
        {"the weak foot: no draw", 0, 0, 1, 0, 100.0f, 100.0f, -500, false, -1},
        {"aim on the ball's side: drawn, never set", 0, 0, 0, 0, 100.0f, 100.0f, 500, true, 60},
    };
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed < 20; seed++) {
            SetUp();
            p->side = c.side;
            mtPersonSquad(p)->ability[0] = c.pf;
            mtPersonSquad(p)->ability[5] = c.flagBit ? 1u << 30 : 0;
            motion.mirror = c.mirror;
            p->contactFlag = c.contact;
            p->pos[2] = c.z;
            mtBall->pos[2] = c.ballZ;
            p->strikeDir = c.strikeDir;
            p->kickBytes[1] = 0;
            mtSetRandomSeed(spreadSeed(seed));
            actMaybeMirrorKick(5);
            const uint32_t after = mtGetRandomSeed();
            mtSetRandomSeed(spreadSeed(seed));
            bool want = false;
            if (c.chance >= 0) want = mtChance(int16_t(c.chance)) && c.strikeDir * c.ballZ <= 0;
            EXPECT_EQ(after, mtGetRandomSeed()) << c.name;
            EXPECT_EQ((p->kickBytes[1] & 1) != 0, want) << c.name << " seed " << seed;
        }
    }
}

// A wide turn takes the first touch only up to a turn of 0x3400.
TEST_F(ShotChoice, FirstTouchOnlyUpToTurn0x3400) {
    struct Case {
        const char* name;
        float x, z;
        int step;
    };
    // The ball 77 degrees round from the goal: a turn near 0x3190; at 90 degrees near 0x3AE0.
    const Case cases[] = {{"turn 0x3190: first touch", 8034.0f, -146.0f, 22}, {"turn 0x3AE0: the strike", 8000.0f, -150.0f, 17}};
    for (const Case& c : cases) {
        SetUp();
        p->facing = 16384;
        taiStrikeInterim.firstTouch = 1;
        layBall(c.x, -28.0f, c.z);
        ASSERT_EQ(actChooseShotMotion(5), 1) << c.name;
        EXPECT_EQ(p->actionStep, c.step) << c.name;
        const uint32_t t = uint32_t(std::abs(int32_t(int16_t(uint16_t(p->stateWordC)))));
        EXPECT_GE(t, 0x3000u) << c.name;
        EXPECT_LT(t, 0x4400u) << c.name;
    }
}

TEST_F(ShotChoice, ChipCapsThePower) {
    p->kickAlter = 2;  // placed: the chip flag is raised
    mtPersons[12].pos[0] = 9000.0f;
    layBall(8150.0f, -28.0f, -40.0f);
    strikeFilter().motions = {206};
    ASSERT_EQ(actChooseShotMotion(5), 1);
    EXPECT_EQ(motion.motionId, 206);  // the chip flag picks 206 over 216
    EXPECT_TRUE(p->kickBytes[1] & 2);
}

// The player actions read sixteen parameter words and more: 0 to 9 are the
// squad's working copy, 10 to 19 the second copy of the same converted
// words (not the database's own words 10 on, which hold the player's looks).
TEST(ParameterWords, TenOnAreTheSecondCopy) {
    mtPersonsReset();
    mtSquadReset();
    PersonRecord* p = &mtPersons[5];
    SquadParamRecord* sq = mtPersonSquad(p);
    ASSERT_NE(sq, nullptr);
    for (int k = 0; k < 10; ++k) {
        sq->ability[k] = 0x100u + uint32_t(k);
        sq->abilityBase[k] = 0x200u + uint32_t(k);
    }
    for (uint32_t& w : sq->abilityTail) w = 0xDEADu;
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(shot::param(p, k), 0x100u + uint32_t(k)) << k;
        EXPECT_EQ(shot::param(p, 10 + k), 0x200u + uint32_t(k)) << 10 + k;
    }
    EXPECT_EQ(shot::param(p, 20), 0u);
    EXPECT_EQ(shot::param(p, -1), 0u);
    // The engage ability: word 10, bits 23-29.
    sq->abilityBase[0] = 93u << 23;
    EXPECT_EQ(shot::bits(p, 10, 23, 7), 93);
}

}  // namespace
