// The flashes and the side banner: their channels, periods and draws, and
// the banner's wave field over its rest points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "render/banner.h"
#include "render/flash.h"
#include "render/scenedata.h"
#include "render/scenefx.h"
#include "render/scenepoints.h"
#include "render/sideflags.h"
#include "runtime/view.h"
#include "support/reset.h"

namespace {

// The draw counters are zeroed once per test and not between draws, so the counts the tests expect
// are running totals. The starting view is level, from z 20000 towards -z; the glare test replaces
// it.
class StandFx : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        fxFlashDrawn = FlashDrawCounts{};
        sysViewSetEye(0.0f, -1500.0f, 20000.0f);
        sysViewSetTarget(0.0f, -1500.0f, 0.0f);
    }
};

TEST_F(StandFx, ChannelsFireByTheirPeriods) {
    fxFlashCreate();
    ASSERT_NE(fxFlash, nullptr);
    for (int f = 0; f < 50; f++) fxFlashStep();
    for (const FlashChannel& c : fxFlash->channels) EXPECT_EQ(c.fired, 0) << "created disabled";
    // Bits pick channels: 0x5 is binary 0101, so channels 0 and 2 go on while 1 stays off. The
    // period 4 read below is there before any fxFlashSetPeriod call.
    fxFlashSetChannels(0x5);
    EXPECT_EQ(fxFlash->channels[0].enabled, 1);
    EXPECT_EQ(fxFlash->channels[1].enabled, 0);
    EXPECT_EQ(fxFlash->channels[2].period, 4);
    fxFlashSetPeriod(0, 1);
    fxFlashSetPeriod(2, 0);
    EXPECT_EQ(fxFlash->channels[2].period, 1) << "period 0 is stored as 1";
    int fired4 = 0;
    fxFlashSetPeriod(2, 4);
    for (int f = 0; f < 4000; f++) {
        fxFlashStep();
        EXPECT_EQ(fxFlash->channels[0].fired, 1) << "period 1 fires every frame";
        EXPECT_EQ(fxFlash->channels[1].fired, 0);
        fired4 += fxFlash->channels[2].fired;
    }
    // One firing in 4 frames gives 1000 over 4000. The count may be up to 150 off, so the test
    // fixes the rate and not the exact frames.
    EXPECT_GT(fired4, 850);
    EXPECT_LT(fired4, 1150);
    fxFlashSetPeriod(7, 1);  // no such channel: nothing
    // The last pass of the loop left channel 0 with fired at 1. One more step is needed before the
    // check, since it is the step that brings fired back to 0 on a disabled channel.
    fxFlashSetChannels(0);
    fxFlashStep();
    EXPECT_EQ(fxFlash->channels[0].fired, 0);
}

// Channel 3 lights the stands only in forced mode; with no stand layer shown
// the draw state is still set up but no sprite drawn.
TEST_F(StandFx, ChannelThreeNeedsTheForcedMode) {
    fxFlashCreate();
    fxFlashSetChannels(0x8);
    // With period 1 the channel fires on the step, so the missing forced mode is what keeps the
    // stands from being drawn.
    fxFlashSetPeriod(3, 1);
    fxFlashStep();
    fxFlashDrawStands();
    EXPECT_EQ(fxFlashDrawn.standStates, 0u) << "channel 3 alone draws nothing";
    // The argument is channel 3's period, with 0 stored as 1, and not an on/off switch: forced
    // becomes 1 even for 0. The call with 8 further down stores 8.
    fxFlashSetForced(0);
    EXPECT_EQ(fxFlash->forced, 1u);
    EXPECT_EQ(fxFlash->channels[3].period, 1);
    fxFlashStep();
    fxFlashDrawStands();
    EXPECT_EQ(fxFlashDrawn.standStates, 1u);
    EXPECT_EQ(fxFlashDrawn.standSprites, 0u) << "no stand layer shown";
    fxFlashClearForced();
    fxFlashStep();
    fxFlashDrawStands();
    // Still 1, the total from the forced draw above: once forced mode is cleared, this draw adds
    // nothing.
    EXPECT_EQ(fxFlashDrawn.standStates, 1u);
    fxFlashSetForced(8);
    EXPECT_EQ(fxFlash->channels[3].period, 8);
}

// The glare is small and bright seen from its own side of the pitch, large
// and faint from the other; no point, no glare. The screen flash draws on
// channel 0.
TEST_F(StandFx, TheGlareFollowsTheViewSideAndTheScreenFlashChannelZero) {
    fxFlashCreate();
    fxFlashSetChannels(0x3);
    fxFlashSetPeriod(0, 1);
    fxFlashSetPeriod(1, 1);
    fxFlashStep();
    fxFlashDrawScreen();
    EXPECT_EQ(fxFlashDrawn.glares, 0u) << "no point list";
    EXPECT_EQ(fxFlashDrawn.screenFlashes, 1u);
    struct {
        uint32_t count;
        float p[3];
    } list{1, {3000.0f, -800.0f, 100.0f}};
    ASSERT_EQ(fxSetPointList(&list, sizeof list), 1);
    // The small glare (700, alpha 180) is expected when dirX and pointX have the same sign, with
    // zero as a sign of its own. Thus 0 with 0 is small, while 0 with 5 already gives the large,
    // faint one.
    const struct {
        float dirX, pointX, size;
        uint8_t alpha;
    } cases[] = {{1.0f, 3000.0f, 700.0f, 180}, {-1.0f, -3000.0f, 700.0f, 180}, {0.0f, 0.0f, 700.0f, 180},
                 {1.0f, -3000.0f, 1000.0f, 100}, {-1.0f, 3000.0f, 1000.0f, 100}, {0.0f, 5.0f, 1000.0f, 100}};
    for (const auto& c : cases) {
        list.p[0] = c.pointX;
        // The list is installed again after each change of its x, so the case does not depend on
        // whether the earlier call kept a pointer or a copy.
        ASSERT_EQ(fxSetPointList(&list, sizeof list), 1);
        sysViewSetEye(0.0f, -1500.0f, 0.0f);
        // For dirX 0 the target moves to z 1000; at z 0 it would coincide with the eye and the
        // view would have no direction.
        sysViewSetTarget(c.dirX * 1000.0f, -1500.0f, c.dirX == 0.0f ? 1000.0f : 0.0f);
        const uint32_t before = fxFlashDrawn.glares;
        // No step runs inside this loop. The channels stay fired from the single step above, so
        // each draw adds one more glare.
        fxFlashDrawScreen();
        EXPECT_EQ(fxFlashDrawn.glares, before + 1);
        EXPECT_EQ(fxFlashDrawn.glareSize, c.size) << c.dirX << " " << c.pointX;
        EXPECT_EQ(fxFlashDrawn.glareAlpha, c.alpha) << c.dirX << " " << c.pointX;
    }
}

// The restart set gives channel 3 alone.
TEST_F(StandFx, TheFrameCreatesTheFlashesAndTheRestartEnablesChannelThree) {
    fxCreateParts(FX_PART_FLASHES);
    ASSERT_NE(fxFlash, nullptr);
    fxRestartStandParts();
    EXPECT_EQ(fxFlash->channels[3].enabled, 1);
    for (int k = 0; k < 3; k++) EXPECT_EQ(fxFlash->channels[k].enabled, 0) << k;
    fxDestroyParts(FX_PART_FLASHES);
    EXPECT_EQ(fxFlash, nullptr);
    // fxFlash is null from here on. Nothing is compared after these four calls; the test passes if
    // they return.
    fxFlashSetForced(1);  // nothing without the record
    fxFlashStep();
    fxFlashDrawStands();
    fxFlashDrawScreen();
}

// ---- the banner

// A scene points block whose two whole lists hold 121 points each (an 11 x
// 11 grid 100 apart at height -2000, half 0 at z -9000 and half 1 at z 9000).
struct BannerPoints {
    std::vector<uint8_t> bytes;
    // The block is a table of offsets, a shared empty list, 52 zero bytes for word 9, then the two
    // point lists. A count of 120 makes lists one point short of the 121 cells.
    explicit BannerPoints(uint32_t count = FX_BANNER_CELLS, float value = 0.25f) {
        const uint32_t empty = 4 * FX_POINTS_WORDS, quad = empty + 4, list0 = quad + 4 + 48;
        const uint32_t list1 = list0 + 4 + 16 * count;
        bytes.assign(list1 + 4 + 16 * count, 0);
        // Point each word at the empty list first, then override a few. A word left at 0 would
        // name the table itself, and its first offset would be read as a count.
        for (int w = 0; w < FX_POINTS_WORDS; w++) put(4 * w, empty);
        put(4 * 9, quad);
        put(4 * 11, list0);  // the list of half 1
        put(4 * 10, list1);  // the list of half 0
        for (uint32_t at : {list0, list1}) {
            put(at, count);
            const float z = at == list0 ? 9000.0f : -9000.0f;
            for (uint32_t c = 0; c < count; c++) {
                // Cells run along z first, then x. Cell 37 is row 37 / 11 = 3 and column 37 % 11 =
                // 4, so it lies at x 300 and 400 past the half's z.
                const FxScenePoint p{{float(c / 11) * 100.0f, -2000.0f, z + float(c % 11) * 100.0f}, value};
                std::memcpy(bytes.data() + at + 4 + 16 * c, &p, sizeof p);
            }
        }
    }
    void put(uint32_t at, uint32_t v) { std::memcpy(bytes.data() + at, &v, 4); }
    int install() { return fxSetScenePoints(bytes.data(), uint32_t(bytes.size())); }
};

// The first argument goes to supporters[0] and the second to supporters[1]. With (1, 0) the test
// below expects halves[0] active and halves[1] inactive.
void supporters(uint8_t side1, uint8_t side0) {
    fxSceneOptions.supporters[0] = side1;
    fxSceneOptions.supporters[1] = side0;
    fxSceneSetLights();
}

TEST_F(StandFx, TheBannerHalvesNeedSupportersAndWholeLists) {
    BannerPoints pts;
    ASSERT_EQ(pts.install(), 1);
    fxBannerCreate();
    EXPECT_EQ(fxBanner, nullptr) << "no stand props: no banner";
    supporters(1, 0);
    fxBannerCreate();
    ASSERT_NE(fxBanner, nullptr);
    EXPECT_EQ(fxBanner->halves[0].active, 1u);
    EXPECT_EQ(fxBanner->halves[1].active, 0u) << "no supporters of that half";
    EXPECT_EQ(fxBanner->init, 1u);
    EXPECT_FLOAT_EQ(fxBanner->weight[0], 0.0f);
    // The inner weights fit the mean of sin(pi i / 10) and sin(pi j / 10): row 1, column 5 gives
    // (0.309 + 1) / 2 = 0.655. That mean would be 0.5 here at row 0, column 5, so the zero on the
    // rim is a rule of its own.
    EXPECT_FLOAT_EQ(fxBanner->weight[5], 0.0f) << "half-way along an edge: pinned too";
    EXPECT_FLOAT_EQ(fxBanner->weight[10 * 11 + 5], 0.0f);
    EXPECT_NEAR(fxBanner->weight[1 * 11 + 5], (std::sin(0.31415927f) + 1.0f) * 0.5f, 1e-6f);
    EXPECT_NEAR(fxBanner->weight[5 * 11 + 5], 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(fxBanner->halves[0].vertices[11 * 3 + 2].u, 0.3f);
    EXPECT_FLOAT_EQ(fxBanner->halves[0].vertices[11 * 3 + 2].v, 0.148f);
    EXPECT_FLOAT_EQ(fxBanner->halves[0].box[2], -9000.0f);
    // The box ends at the last column: -9000 + 10 x 100 = -8000.
    EXPECT_FLOAT_EQ(fxBanner->halves[0].box[5], -8000.0f);
    for (int c : {0, 37, 120}) {
        EXPECT_EQ(fxBanner->halves[0].vertices[c].x, float(c / 11) * 100.0f) << "placed at rest before any step";
        EXPECT_EQ(fxBanner->halves[0].vertices[c].z, -9000.0f + float(c % 11) * 100.0f);
    }
    fxBannerDestroy();
    BannerPoints shortList(120);
    ASSERT_EQ(shortList.install(), 1);
    supporters(1, 1);
    fxBannerCreate();
    // Short lists still give a banner record, with both halves inactive; without stand props, as
    // above, fxBanner stays null.
    EXPECT_EQ(fxBanner->halves[0].active + fxBanner->halves[1].active, 0u) << "120 points: inactive";
}

TEST_F(StandFx, TheAlternativeBannerPicksTheHomeTexture) {
    BannerPoints pts;
    ASSERT_EQ(pts.install(), 1);
    supporters(1, 1);
    const struct {
        uint8_t alt;
        uint32_t home;
    } cases[] = {{0, 28990}, {1, 10093}, {2, 10095}, {7, 10095}};
    for (const auto& c : cases) {
        fxBannerDestroy();
        fxSceneOptions.altBanner = c.alt;
        fxBannerCreate();
        // A half stores an index into fxSideTextures, not the texture number itself. Values of
        // altBanner from 2 up share one texture, as 7 shows, and half 1 keeps its own throughout.
        EXPECT_EQ(fxSideTextures[fxBanner->halves[0].texture], c.home) << int(c.alt);
        EXPECT_EQ(fxSideTextures[fxBanner->halves[1].texture], 28991u) << int(c.alt);
    }
}

// The rim keeps its rest positions whatever the field does; the middle
// moves. A poke lasts 40 frames, 33 at 50 Hz.
TEST_F(StandFx, TheRimStaysAndAPokeLastsItsPeriod) {
    BannerPoints pts;
    ASSERT_EQ(pts.install(), 1);
    supporters(1, 1);
    for (uint32_t rate : {0u, 1u}) {
        // The mode is set before the banner is created again, so both creation and stepping run
        // under the rate being tested.
        sysSetVideoMode(rate, 0);
        fxBannerDestroy();
        fxBannerCreate();
        bool moved = false;
        uint32_t longest = 0;
        for (int f = 0; f < 2000; f++) {
            fxBannerStep();
            for (const BannerHalf& h : fxBanner->halves) {
                longest = std::max(longest, h.pokeCounter);
                for (int c = 0; c < FX_BANNER_CELLS; c++) {
                    const int i = c / 11, j = c % 11;
                    const bool rim = i == 0 || j == 0 || i == 10 || j == 10;
                    // The rim has weight 0, so its height must equal the rest height exactly and
                    // no tolerance is allowed.
                    if (rim) EXPECT_EQ(h.vertices[c].y, -2000.0f) << c;
                    else if (h.vertices[c].y != -2000.0f) moved = true;
                    EXPECT_EQ(h.vertices[c].x, h.rest[c].pos[0]);
                }
            }
        }
        EXPECT_TRUE(moved);
        // The counter is read after each step. It wraps on reaching the period, so the highest
        // value seen is one less: 39 for 40 frames, 32 for 33.
        EXPECT_EQ(longest, rate == 1 ? 32u : 39u) << "the counter goes back to 0 at the period";
    }
    sysSetVideoMode(0, 0);
}

// A flat banner faces the ground (its normals point down, y growing
// downwards): lit by the reversed light, each vertex takes (207 + 139.2) x
// (1 - value).
TEST_F(StandFx, TheBannerIsLitFromAbove) {
    // With value 0.5 a vertex gets 346.2 x 0.5 = 173.1, stored as 173. The value does not dim
    // alpha, which stays 255.
    BannerPoints pts(FX_BANNER_CELLS, 0.5f);
    ASSERT_EQ(pts.install(), 1);
    supporters(1, 1);
    fxBannerCreate();
    fxBannerStep();
    for (const BannerHalf& h : fxBanner->halves)
        for (int c : {0, 10, 110, 120}) {
            EXPECT_EQ(h.vertices[c].rgba[0], 173) << c;
            EXPECT_EQ(h.vertices[c].rgba[2], 173) << c;
            EXPECT_EQ(h.vertices[c].rgba[3], 255) << c;
        }
}

TEST_F(StandFx, ClothLightingAndTriangleNormals) {
    const float a[3] = {139.2f, 139.2f, 139.2f}, b[3] = {207.0f, 207.0f, 207.0f};
    // The results fit (a - d x b) x k, with b left out when d is not negative. For d -0.5 and k 1
    // that is 139.2 + 103.5 = 242.7, cut to 242 and not rounded. The limit of 255 comes after k:
    // 346.2 x 0.5 gives 173, where limiting first would give 127.
    const struct {
        float d, k;
        uint8_t out;
    } cases[] = {{1.0f, 1.0f, 139}, {0.0f, 0.5f, 69}, {-0.5f, 1.0f, 242}, {-1.0f, 1.0f, 255}, {-1.0f, 0.5f, 173},
                 {-0.1f, 0.0f, 0}};
    for (const auto& c : cases) {
        uint8_t out[4];
        fxLitColour(out, c.d, c.k, a, b);
        EXPECT_EQ(out[0], c.out) << c.d << " " << c.k;
        EXPECT_EQ(out[2], c.out);
        EXPECT_EQ(out[3], 255);
    }
    // The normal follows (p1 - p0) x (p2 - p0), here (1, 0, 0) x (1, 0, 1) = (0, -1, 0). Swapping
    // two corners would turn it round, and the lighting depends on that sign.
    const float p0[3] = {0, 0, 0}, p1[3] = {1, 0, 0}, p2[3] = {1, 0, 1};
    float n[3];
    fxTriangleNormal(p0, p1, p2, n);
    EXPECT_FLOAT_EQ(n[0], 0.0f);
    EXPECT_FLOAT_EQ(n[1], -1.0f);
    EXPECT_FLOAT_EQ(n[2], 0.0f);
}

// ---- the side flags

// A points block whose kind-0 lists hold n flag points a half (all other
// lists empty).
struct FlagPoints {
    std::vector<uint8_t> bytes;
    // Same block shape as the banner's, but words 4 and 5 carry the lists: listA at z -40000 is
    // half 0's, listB at z 40000 half 1's.
    explicit FlagPoints(uint32_t n) {
        const uint32_t empty = 4 * FX_POINTS_WORDS, quad = empty + 4, listA = quad + 4 + 48, listB = listA + 4 + 16 * n;
        bytes.assign(listB + 4 + 16 * n, 0);
        for (int w = 0; w < FX_POINTS_WORDS; w++) put(4 * w, empty);
        put(4 * 9, quad);
        put(4 * 4, listA);
        put(4 * 5, listB);
        for (uint32_t at : {listA, listB}) {
            put(at, n);
            for (uint32_t c = 0; c < n; c++) {
                const FxScenePoint p{{float(c) * 2000.0f, -3000.0f, at == listA ? -40000.0f : 40000.0f}, 0.0f};
                std::memcpy(bytes.data() + at + 4 + 16 * c, &p, sizeof p);
            }
        }
    }
    void put(uint32_t at, uint32_t v) { std::memcpy(bytes.data() + at, &v, 4); }
};

// Starting twice with one variant changes nothing; at most six flags a half.
TEST_F(StandFx, FlagsStartOnceAVariantAndHoldSixAHalf) {
    FlagPoints pts(8);
    ASSERT_EQ(fxSetScenePoints(pts.bytes.data(), uint32_t(pts.bytes.size())), 1);
    supporters(1, 1);
    fxFlagsCreate();
    ASSERT_NE(fxFlags, nullptr);
    // -1 matches no variant that is started here, so the first fxFlagsStart(0) is not taken for a
    // repeat.
    EXPECT_EQ(fxFlags->variant, -1);
    fxFlagsStart(0);
    EXPECT_EQ(fxFlags->active, 1u);
    EXPECT_EQ(fxFlags->halves[0].count, 6u) << "at most six";
    EXPECT_EQ(fxFlags->halves[1].count, 6u);
    // Layer space is a fifth of the scene's scale with x mirrored: point 1 at x 2000, z -40000
    // becomes x -400, z -8000.
    EXPECT_FLOAT_EQ(fxFlags->halves[0].flags[1].anchor[0], -400.0f) << "into layer space";
    EXPECT_FLOAT_EQ(fxFlags->halves[0].flags[1].anchor[2], -8000.0f);
    const SideFlag before = fxFlags->halves[0].flags[2];
    fxFlagsStart(0);
    EXPECT_EQ(std::memcmp(&before, &fxFlags->halves[0].flags[2], sizeof before), 0) << "the same variant: nothing";
    SideFlag& f = fxFlags->halves[0].flags[0];
    EXPECT_GE(f.waveLength, 120);
    EXPECT_LT(f.waveLength, 130);
    // y grows downwards, so -0.5 or less keeps the cloth at least half a unit above y 0.
    for (const GameVertex& v : f.cloth) EXPECT_LE(v.y, -0.5f) << "never below the ground";
    fxFlagsSetHold(0, 1);
    EXPECT_EQ(fxFlags->halves[0].hold, 1u);
    fxFlagsSetHold(5, 1);  // no such half
    // This also shows that holding half 0 left half 1 alone.
    EXPECT_EQ(fxFlags->halves[1].hold, 0u);
}

}  // namespace
