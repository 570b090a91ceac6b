// The fallen and the getting-up player as the picture shows him: a person
// posed on the bank's motions, seen from the side, lies along the grass
// where his motion has him down and stands as tall as a standing player at
// the end of a get-up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "match/core/match.h"
#include "match/core/person.h"
#include "matchpicture.h"
#include "runtime/memory.h"
#include "runtime/motion.h"
#include "support/match.h"
#include "support/personpicture.h"
#include "support/reset.h"

namespace {

constexpr uint32_t kSkyMask = 0x00ffffffu;
constexpr uint32_t kOpenPlayFrame = 400;
constexpr MotionId kLying = 901, kTripped = 559, kKnockedDown = 560, kQuickGetUp = 671, kSlowGetUp = 673;
// A body lying along the grass stands no higher than this share of a
// standing one; a player up again at least this share of it.
constexpr int kLyingShare = 35, kUpShare = 90;

// One person at the origin seen from his side, posed as c shows.
MpShot sideShot(const MotionCtrl* c) {
    constexpr float kEye[3] = {-2400, -200, 0}, kAt[3] = {0, -200, 0};
    return c9PersonShot(c, kEye, kAt);
}

// Kept for a look with C9_DOWN_PICTURES=DIR.
void keep(const std::vector<uint32_t>& px, const std::string& name) { c9KeepPicture("C9_DOWN_PICTURES", px, name); }

// The rows the body covers in the picture (0 when nothing is drawn).
int drawnHeight(const std::vector<uint32_t>& px) {
    const uint32_t sky = px[0] & kSkyMask;
    int top = -1, bottom = -1;
    for (uint32_t y = 0; y < MP_HEIGHT; y++)
        for (uint32_t x = 0; x < MP_WIDTH; x++)
            if ((px[y * MP_WIDTH + x] & kSkyMask) != sky) {
                if (top < 0) top = int(y);
                bottom = int(y);
            }
    return top < 0 ? 0 : bottom - top + 1;
}

TEST(DownPictures, TheFallenLieAlongTheGrassAndTheRisenStandTall) {
    c9Reset();
    memInit();
    c9MatchStart(0, 1);
    MatchRun run;
    while (run.frames < kOpenPlayFrame) c9MatchFrame(run);
    const MotionCtrl* posed = nullptr;
    for (uint32_t i = 0; i < MT_PERSONS && !posed; i++)
        if (mtPerson(i)->motion) posed = mtPerson(i)->motion;
    ASSERT_NE(posed, nullptr) << "nobody is posed in open play";
    ASSERT_EQ(mpOpen(false), "");
    // The motion at a frame (-1: its last), drawn.
    auto drawAt = [&](MotionId id, int frame, std::vector<uint32_t>& px) {
        MotionCtrl c = *posed;
        const int last = int(sysMotionBankPtr->frameCount[id]) - 1;
        sysMotionStartAtFrame(&c, id, float(frame < 0 ? last : frame));
        c.blendFrames = 0;
        c.blendWeight = 1.0f;
        c.mirror = 0;
        const std::string error = mpDrawShot(sideShot(&c), px);
        keep(px, "down_" + std::to_string(id) + "_" + std::to_string(frame < 0 ? last : frame) + ".png");
        return error;
    };
    std::vector<uint32_t> px;
    ASSERT_EQ(drawAt(MOTION_STAND, 0, px), "");
    const int standing = drawnHeight(px);
    ASSERT_GT(standing, 100) << "the standing player fills the picture";
    struct Case {
        const char* what;
        MotionId id;
        int frame;  // -1: the last
        bool lying;
    };
    const Case cases[] = {
        {"the stopped player at his fall's first frame", kLying, 0, true},
        {"the stopped player at its end", kLying, -1, true},
        {"the tripped player at his fall's end", kTripped, -1, true},
        {"the knocked-down player at his fall's end", kKnockedDown, -1, true},
        {"the quick get-up at its start", kQuickGetUp, 0, true},
        {"the quick get-up at its end", kQuickGetUp, -1, false},
        {"the slow get-up at its start", kSlowGetUp, 0, true},
        {"the slow get-up at its end", kSlowGetUp, -1, false},
    };
    for (const Case& k : cases) {
        ASSERT_NE(sysMotionGetHeader(k.id), nullptr) << k.what;
        ASSERT_EQ(drawAt(k.id, k.frame, px), "") << k.what;
        const int h = drawnHeight(px);
        EXPECT_GT(h, 0) << k.what << ": nothing drawn";
        if (k.lying) {
            EXPECT_LE(h * 100, standing * kLyingShare) << k.what << ": " << h << " rows high, standing " << standing;
        } else {
            EXPECT_GE(h * 100, standing * kUpShare) << k.what << ": " << h << " rows high, standing " << standing;
        }
    }
    // The frames of a get-up and a knock-down between, for a look.
    for (int f : {8, 16, 24, 32, 40}) ASSERT_EQ(drawAt(kQuickGetUp, f, px), "");
    for (int f : {16, 32, 48}) ASSERT_EQ(drawAt(kKnockedDown, f, px), "");
    mpClose();
    c9Reset();
}

}  // namespace
