// The spin of a hard kick grows with the speed past the clean striking band
// and with the lift away from the flat drive.
#include <gtest/gtest.h>

#include <cstdint>

#include "match/actions/basic/shotspin.h"
#include "match/core/ball.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "support/oneperson.h"

namespace {

class KickSpin : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        mtSquadReset();
        mtRandomReset();
        attachPerson();
        sysMotionStart(&motion, 240, 0);
        mtSetRandomSeed(0x2468ACE1u);
    }
};

TEST_F(KickSpin, ScalesBySpeedAndLift) {
    struct Case {
        const char* name;
        int32_t speed, lift, motionSpeed;
        uint8_t ballSide;  // the motion is not mirrored
        uint16_t spin, expect;
        int draws;
    };
    const Case cases[] = {
        {"below 28672: untouched, no draw", 28671, 20, 0, 0, 100, 100, 0},
        {"inside the clean band", 28672, 52, 0, 0, 100, 100, 1},
        {"far past the band", 40000, 52, 0, 0, 100, 205, 1},        // d = 11328
        {"and lifted", 40000, 20, 0, 0, 100, 307, 1},               // x 96/64
        {"lifted high", 40000, 116, 0, 0, 100, 410, 1},             // x 128/64
        {"same-side strike measures from 32768", 40000, 52, 2, 0, 100, 148, 1},  // d = 5184
        {"below 32768 on the same side", 30000, 52, 2, 0, 100, 106, 1},         // d = 720
        {"other side keeps 26624", 40000, 52, 2, 1, 100, 205, 1},
        {"the band is 2048 wide", 40000, 52, 0, 0, 10752, 22080, 1},  // 10752 x 22080 / 10752
        {"no spin stays none", 45056, 0, 0, 0, 0, 0, 1},
        {"held to the field's range", 45056, 0, 0, 0, 40000, 65535, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p->motionSpeed = c.motionSpeed;
        mtBall->curveSide = c.ballSide;
        mtBall->curveCounter = c.spin;
        const uint32_t seed = mtGetRandomSeed();
        actScaleKickSpin(5, c.speed, c.lift);
        EXPECT_EQ(mtBall->curveCounter, c.expect);
        const uint32_t after = mtGetRandomSeed();
        mtSetRandomSeed(seed);
        for (int i = 0; i < c.draws; ++i) mtRandom(2);
        EXPECT_EQ(mtGetRandomSeed(), after) << "one draw for every hard kick, none for the others";
        mtSetRandomSeed(after);
    }
}

// Curl control (bits 21-27 of the fifth ability word, above 50) damps the
// growth by a draw of up to a quarter of it.
TEST_F(KickSpin, CurlControlDampsTheGrowth) {
    mtPersonSquad(p)->ability[4] = 100u << 21;  // rescaled 100: r = random(25)
    mtBall->curveCounter = 1000;
    const uint32_t seed = 0x0BADF00Du;
    mtSetRandomSeed(seed);
    const int32_t r = mtRandom(25);
    ASSERT_GT(r, 0) << "pick a seed that damps";
    mtSetRandomSeed(seed);
    actScaleKickSpin(5, 40000, 52);
    const int64_t want = 1000 * ((int64_t(100 - r) * 11328) / 100 + 10752) / 10752;
    EXPECT_EQ(mtBall->curveCounter, uint16_t(want));
    EXPECT_LT(mtBall->curveCounter, 2053) << "undamped it would be 2053";
}

}  // namespace
