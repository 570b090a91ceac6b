// The strength of a dribbler's touches: the varied kick strength and the
// knock-on of a running dribbler.
#include <gtest/gtest.h>

#include "match/camera/camera.h"
#include "match/control/motion/kickstrength.h"
#include "match/control/padcommand.h"
#include "match/control/padinput.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/keeperrelease.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/oneperson.h"

namespace {

// Person 5 dribbles: the ball at his feet, the opposing active person far
// away, a dry pitch, and his dribbling abilities 61 and 90 (rescaled from 40:
// 35 and 83, so the abilities' share is (1280 - 35 + 83) x 2 = 2656).
class KickStrength : public OnePersonTest {
protected:
    // Set in SetUp and used by the tests to rewrite single abilities. It is the record that
    // mtPersonSquad finds for person 5, so a write through it is seen by the routines under test.
    SquadParamRecord* sq = nullptr;
    // Builds a state in which no draw is due: dry pitch, no contact, opponent far off, ball on the
    // ground. Each test then switches on just the influence it measures, so a change to a default
    // here shifts the expected values of the tests below.
    void SetUp() override {
        OnePersonTest::SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        allMotionFrames(120);
        attachPerson();
        sysMotionStart(&motion, 554, 0);
        // The slot is set before the squad record is looked up, since the abilities written next
        // must land in this person's record.
        p->squadSlot = 4;
        sq = mtPersonSquad(p);
        ASSERT_NE(sq, nullptr);
        sq->ability[1] = 90;                      // balance: rescaled from 50, 80
        // Abilities are packed in 7-bit fields: 61 sits in bits 14-20 and 90 in bits 21-27.
        sq->ability[2] = 61u << 14 | 90u << 21;  // dribbling
        sq->ability[9] = 35u << 14;              // stature 183: H(144) = 144
        taiSideActivePair[1][0] = 12;
        // Distances between persons are stored squared: 4000000 is 2000 away, far outside the 224
        // at which an opponent disturbs the kick.
        p->distTo[12] = 4000000;
        recPitchWeatherWord = 0;
        KeeperReleaseKind = 0;
        ForcedDirCode = 0;
        p->contactFlag = 0;
        BallHolder = 5;
        // Heights are negative upward, so -28 is the resting ball and -52.5 is a higher one.
        mtBall->pos[1] = -28.0f;
        mtSetRandomSeed(4242);
    }
    void TearDown() override {
        // The pair outlives the fixture, so both entries go back to 255; one test also fills the
        // second.
        taiSideActivePair[1][0] = taiSideActivePair[1][1] = 255;
        recPitchWeatherWord = 0;
        OnePersonTest::TearDown();
    }
    // Returns the state the generator reaches after n draws and rewinds it to seed before
    // returning, so a routine called next starts from that seed. The bound of 2 is arbitrary: the
    // comparison with draws of other bounds holds because each draw advances the state alike.
    static uint32_t seedAfterDraws(uint32_t seed, int n) {
        mtSetRandomSeed(seed);
        for (int i = 0; i < n; ++i) mtRandom(2);
        const uint32_t s = mtGetRandomSeed();
        mtSetRandomSeed(seed);
        return s;
    }
};

TEST_F(KickStrength, DryPitchAndNobodyNearKeepsTheBase) {
    struct Case {
        const char* name;
        float ballY;
        int32_t want;
    };
    const Case cases[] = {
        {"a ball on the ground", -28.0f, 10000},
        {"52 up is not high", -52.0f, 10000},
        {"53 up: 256 less", -52.5f, 9744},
    };
    for (const Case& c : cases) {
        const uint32_t seed = mtGetRandomSeed();
        mtBall->pos[1] = c.ballY;
        EXPECT_EQ(plKickStrengthVary(5, 0, 10000), c.want) << c.name;
        EXPECT_EQ(mtGetRandomSeed(), seed) << c.name << ": nothing drawn";
    }
}

// The wet-pitch draw comes first (bound 3), then the contact draw (bound
// (99 - balance) / 10); each draws also when its bound leaves it no choice.
TEST_F(KickStrength, WetPitchThenContactDrawInOrder) {
    struct Case {
        const char* name;
        bool wet, contact;
        uint32_t balance;   // param[1] bits 0-6
        int contactBound;   // (99 - rescale(balance, 50)) / 10
        bool lastToucher;
    };
    const Case cases[] = {
        {"wet only", true, false, 90, 0, false},
        {"contact only, balance 50 (rescaled 0): bound 9", false, true, 50, 9, false},
        {"wet then contact, balance 60 (rescaled 20): bound 7", true, true, 60, 7, false},
        {"balance 90 (rescaled 80): bound 1, still one draw", true, true, 90, 1, false},
        {"balance 100: bound 0, still one draw", false, true, 100, 0, false},
        {"the last toucher gets 512, not 1024", true, true, 60, 7, true},
    };
    for (const Case& c : cases) {
        // Many seeds are run so that the draws take different values; an exchange of the two draws
        // or a different rounding would then show up in some of them.
        for (uint32_t k = 0; k < 40; ++k) {
            const uint32_t seed = 777 + k * 7919;
            recPitchWeatherWord = c.wet ? 1 : 0;
            p->contactFlag = c.contact ? 5 : 0;
            sq->ability[1] = c.balance;
            // 5 is the kicker himself; 255 matches no person here.
            LastToucherHistory[0] = c.lastToucher ? 5 : 255;
            // The same draws in the same order, worked beside the routine.
            mtSetRandomSeed(seed);
            // Each step truncates before the next, so the order matters. With a wet draw of 0,
            // 7777 x 102 / 100 gives 7932; a contact draw of 3 then gives 103 x 7932 / 100 = 8169,
            // and 1024 more makes 9193.
            int64_t v = 7777;
            int draws = 0;
            if (c.wet) {
                v = v * (102 + mtRandom(3)) / 100;
                ++draws;
            }
            if (c.contact) {
                // The bound falls as balance rises. Balance 100 rescales to 100, and (99 - 100) /
                // 10 truncates to 0, not -1.
                v = (mtRandom(c.contactBound) + 100) * v / 100 + (c.lastToucher ? 512 : 1024);
                ++draws;
            }
            const uint32_t after = mtGetRandomSeed();
            mtSetRandomSeed(seed);
            ASSERT_EQ(plKickStrengthVary(5, 0, 7777), int32_t(v)) << c.name << ", seed " << seed;
            ASSERT_EQ(mtGetRandomSeed(), after) << c.name << ", seed " << seed;
            // Ties the number of draws to the flags of the case, independently of the bounds used
            // above.
            ASSERT_EQ(after, seedAfterDraws(seed, draws)) << c.name;
        }
    }
}

TEST_F(KickStrength, OpponentWithin224UnsettlesTheKick) {
    struct Case {
        const char* name;
        uint32_t dist2;
        int draws;
    };
    // Balance 90: the contact draw's bound is 1, so the value is fixed: +1024.
    const Case cases[] = {
        {"223.99 away", 224u * 224u - 1, 1},
        {"224 away: not within", 224u * 224u, 0},
        {"far", 4000000, 0},
    };
    for (const Case& c : cases) {
        // The contact flag stays 0 here, so nearness alone must cause the draw. The limit is
        // exclusive: 50175 is within, 50176 is not.
        p->distTo[12] = c.dist2;
        // The helper leaves the generator at 99, which is where the call below has to start.
        const uint32_t want = seedAfterDraws(99, c.draws);
        EXPECT_EQ(plKickStrengthVary(5, 0, 5000), c.draws ? 6024 : 5000) << c.name;
        EXPECT_EQ(mtGetRandomSeed(), want) << c.name;
    }
    // The first of the pair counts, not the second.
    taiSideActivePair[1][1] = 13;
    // Person 13 is only 10 away, yet the strength stays 5000 because person 12, the first entry,
    // is far.
    p->distTo[13] = 100;
    p->distTo[12] = 4000000;
    mtSetRandomSeed(99);
    EXPECT_EQ(plKickStrengthVary(5, 0, 5000), 5000);
}

// Adds a holder with the ball 30 in front of him. The given direction 20000, the ball's 30000, the
// wanted 40000 and the facing 1000 all differ, so the resulting direction tells which source was
// used.
class KnockAhead : public KickStrength {
protected:
    void SetUp() override {
        KickStrength::SetUp();
        ballSetHolder(5);
        p->pos[0] = 100.0f;
        p->pos[2] = 200.0f;
        mtBall->pos[0] = 130.0f;
        mtBall->pos[2] = 200.0f;
        mtBall->dir = 30000;
        mtBall->vertSpeed = 0.0f;
        p->ballDist = 30;
        p->facing = 1000;
        p->wantDir = 40000;
        // An odd boost exposes the truncation: (1001 + 5000) / 2 is 3000, and 2656 more gives
        // 5656.
        p->kickBoost = 1001;
        p->runSpeed = 5000;
        mtPlayCase->current.code = 0;
    }
};

TEST_F(KnockAhead, DirectionAndStrengthByMotion) {
    struct Case {
        const char* name;
        uint16_t motion;
        uint32_t forced;  // the pad direction code, 0 none
        uint16_t wantDir;
        int32_t wantSpeed;
    };
    // (1001 + 5000) / 2 + 2656 = 5656 before the motion's bonus; dir 20000.
    const Case cases[] = {
        {"73: the given direction, 512 more", 73, 0, 20000, 6168},
        {"96: the wanted direction, 1024 less", 96, 0, 40000, 4632},
        {"745: the ball's direction", 745, 0, 30000, 5656},
        {"782: the ball's direction", 782, 0, 30000, 5656},
        {"787: the ball's direction", 787, 0, 30000, 5656},
        {"554: turned toward the ball by 4096", 554, 0, 24096, 5656},
        {"554 with the pad up (16384): within 4096, the pad", 554, uint32_t(PadDirTable[2]), 16384, 5656},
        {"788 with the pad at 0: turned by 4096", 788, uint32_t(PadDirTable[0]), 15904, 5656},
    };
    for (const Case& c : cases) {
        // A knock leaves the contact countdown set, and a running countdown refuses the next
        // knock, so each case needs a fresh state.
        SetUp();
        sysMotionStart(&motion, c.motion, 0);
        ForcedDirCode = c.forced;
        plKnockBallAhead(5, 20000);
        // The turn from 20000 is capped at 4096. The pad at 16384 is only 3616 away and is taken
        // whole; the pad at 0 is 20000 away, so the result stops at 20000 - 4096 = 15904.
        EXPECT_EQ(mtBall->dir, c.wantDir) << c.name;
        EXPECT_EQ(mtBall->speed, c.wantSpeed) << c.name;
        EXPECT_EQ(BallHolder, 5) << c.name;
        EXPECT_EQ(mtPlayCase->current.code, 4u) << c.name << ": noted as a run with the ball";
        EXPECT_EQ(mtBall->contactCountdown, FrameStepTable[2]) << c.name;
    }
}

TEST_F(KnockAhead, HighBallIsOnlyNudgedAndKeepsItsClimb) {
    struct Case {
        const char* name;
        float y;
        int32_t wantSpeed;
    };
    // The motion 73 knock: 6168, less 256 above 52, x 7 / 10 above H(144).
    const Case cases[] = {
        {"on the ground", -28.0f, 6168},
        {"144 up: not above H(144)", -144.0f, 5912},
        {"145 up", -145.0f, 4138},
    };
    for (const Case& c : cases) {
        SetUp();
        sysMotionStart(&motion, 73, 0);
        mtBall->pos[1] = c.y;
        mtBall->vertSpeed = -1000.0f;  // climbing: lift 5 (1000 / 188 truncated)
        plKnockBallAhead(5, 20000);
        // The reductions apply in sequence: 6168 - 256 = 5912, then 5912 x 7 / 10 = 4138 after
        // truncation.
        EXPECT_EQ(mtBall->speed, c.wantSpeed) << c.name;
        // The climb survives as whole lift steps: 5 x 188 = 940, and the remainder of 60 is
        // dropped.
        EXPECT_FLOAT_EQ(mtBall->vertSpeed, -940.0f) << c.name;
    }
}

TEST_F(KnockAhead, CurveDrawnAfterTheKick) {
    for (uint32_t k = 0; k < 40; ++k) {
        const uint32_t seed = 12345 + k * 7919;  // seeds spread over the stream
        SetUp();
        // Seeding must follow SetUp, which sets a seed of its own.
        mtSetRandomSeed(seed);
        // The curve lies between -3072 and -4095. It can be predicted from the first draw because
        // the fixture's dry pitch and distant opponent cause no strength draws before it.
        const int32_t curve = -3072 - mtRandom(1024);
        const uint32_t after = mtGetRandomSeed();
        mtSetRandomSeed(seed);
        plKnockBallAhead(5, 20000);
        ASSERT_EQ(mtBall->spin, curve) << "seed " << seed;
        ASSERT_EQ(mtGetRandomSeed(), after) << "one draw, the curve; seed " << seed;
    }
}

TEST_F(KnockAhead, NothingWhenTheMotionOrTheBallForbidsIt) {
    struct Case {
        const char* name;
        uint16_t motion;
        uint8_t contactCountdown;
        uint32_t ballDist;
        float ballX;  // the ball's x; the person stands at 100
        bool knocked;
    };
    const Case cases[] = {
        {"789", 789, 0, 30, 130.0f, false},
        {"815", 815, 0, 30, 130.0f, false},
        {"the contact countdown runs", 554, 1, 30, 130.0f, false},
        {"65 away and out of reach", 554, 0, 65, 1000.0f, false},
        {"64 away needs no contact test", 554, 0, 64, 1000.0f, true},
        {"814 knocks", 814, 0, 30, 130.0f, true},
    };
    for (const Case& c : cases) {
        SetUp();
        sysMotionStart(&motion, c.motion, 0);
        mtBall->contactCountdown = c.contactCountdown;
        // The stored distance and the ball's position are set independently. At 64 the knock
        // happens although the ball stands 900 away; at 65 the position is tested and the knock is
        // refused.
        p->ballDist = c.ballDist;
        mtBall->pos[0] = c.ballX;
        // Starting from zero makes any speed afterwards proof of a knock.
        mtBall->speed = 0;
        const uint32_t seed = mtGetRandomSeed();
        plKnockBallAhead(5, 20000);
        EXPECT_EQ(mtBall->speed != 0, c.knocked) << c.name;
        // The curve draw accompanies every knock, so a refused one must leave the random stream
        // untouched.
        EXPECT_EQ(mtGetRandomSeed() != seed, c.knocked) << c.name;
        if (!c.knocked) {
            EXPECT_EQ(mtBall->pos[0], c.ballX) << c.name << ": the ball stays";
            EXPECT_EQ(mtPlayCase->current.code, 0u) << c.name;
        }
    }
}

}  // namespace
