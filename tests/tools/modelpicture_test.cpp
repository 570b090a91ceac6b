// The generated 3D content drawn through the renderer's model draw path at
// 640 x 480: a posed person, the ball, a goal, the stadium from the main
// stand, two players in their kits and two posed players with the referee. The software pictures are exactly the golden ones (the plain
// frustum forms, whatever the processor); OpenGL's within the project's
// tolerance of them (at most 1 % of pixels off by more than 8 a channel).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "matchpicture.h"
#include "motionrig.h"
#include "platform/host/gfx/device.h"
#include "render/view/frame.h"
#include "runtime/memory.h"
#include "support/golden.h"
#include "support/reset.h"

namespace {

struct Shot {
    const char* golden;
    MpShot shot;
};

constexpr uint16_t kRed = 0x801F, kBlue = 0x8000 | 31 << 10, kWhite = 0xFFFF, kBlack = 0x8000;

// Two persons side by side from the front, the left in a red shirt with
// white shorts, the right in a blue shirt with black shorts.
MpShot kitShot() {
    MpShot s;
    const float eye[3] = {0, -300, -1300}, at[3] = {0, -220, 0};
    for (int i = 0; i < 3; i++) {
        s.eye[i] = eye[i];
        s.target[i] = at[i];
    }
    s.fov = 0.6f;
    s.goals = s.ball = false;
    s.kits.push_back({{kRed, kWhite, kRed, kWhite, kWhite, kRed, kWhite, kWhite, kWhite}});
    s.kits.push_back({{kBlue, kBlack, kBlue, kBlack, kBlack, kBlue, kBlack, kBlack, kBlack}, 2});
    MpPerson left{{-110, 0, 0}, 0.0f};
    left.kit = 0;
    MpPerson right{{110, 0, 0}, 0.0f};
    right.kit = 1;
    s.persons = {left, right};
    return s;
}

// Two players posed in their kits, one stepping out on his left leg and
// one with his right arm raised, turned toward each other, and the referee
// between and behind them in his own kit files.
MpShot playersAndRefereeShot() {
    MpShot s = kitShot();
    s.eye[0] = 120.0f;
    s.eye[2] = -1500.0f;
    s.kits.push_back(s.kits[0]);
    s.kits.back().referee = true;
    MpPerson left{{-170, 0, 0}, 0.5f, RIG_HIP_L, -0.6f};
    left.kit = 0;
    MpPerson right{{170, 0, 0}, -0.5f, RIG_SHOULDER_R, 1.2f};
    right.kit = 1;
    MpPerson referee{{20, 0, 260}, 0.2f};
    referee.kit = 2;
    s.persons = {left, right, referee};
    return s;
}

std::vector<Shot> shots() {
    std::vector<Shot> out;
    auto make = [](const float eye[3], const float target[3], float fov) {
        MpShot s;
        for (int i = 0; i < 3; i++) {
            s.eye[i] = eye[i];
            s.target[i] = target[i];
        }
        s.fov = fov;
        return s;
    };
    {
        const float eye[3] = {-350, -330, -1500}, at[3] = {0, -235, 0};
        MpShot s = make(eye, at, 0.6f);
        s.goals = s.ball = false;
        // The right arm raised from the shoulder: the bones under it follow.
        s.persons.push_back({{0, 0, 0}, 0.0f, RIG_SHOULDER_R, 1.2f});
        out.push_back({"model_person.png", s});
    }
    {
        const float eye[3] = {0, -60, -140}, at[3] = {0, -28, 0};
        MpShot s = make(eye, at, 0.6f);
        s.goals = false;
        s.ballAt[1] = -28.0f;
        out.push_back({"model_ball.png", s});
    }
    {
        const float eye[3] = {9000, -900, 3200}, at[3] = {13465, -300, 0};
        MpShot s = make(eye, at, 0.6f);
        s.ball = false;
        out.push_back({"model_goal.png", s});
    }
    {
        const float eye[3] = {0, -3584, 16640}, at[3] = {0, 0, 0};
        MpShot s = make(eye, at, 0.75f);
        s.ballAt[1] = -28.0f;
        out.push_back({"model_stadium.png", s});
    }
    out.push_back({"model_kits.png", kitShot()});
    out.push_back({"model_players_referee.png", playersAndRefereeShot()});
    return out;
}

// Every shot's pixels, or a failure line in error.
std::vector<std::vector<uint32_t>> drawAll(bool openGl, std::string& error) {
    c9Reset();
    memInit();
    std::vector<std::vector<uint32_t>> out;
    error = mpOpen(openGl);
    for (const Shot& s : shots()) {
        if (!error.empty()) break;
        out.emplace_back();
        error = mpDrawShot(s.shot, out.back());
    }
    mpClose();
    c9Reset();
    return out;
}

TEST(ModelPictures, SoftwarePicturesAreTheGoldenOnes) {
    std::string error;
    const std::vector<std::vector<uint32_t>> px = drawAll(false, error);
    ASSERT_EQ(error, "");
    const std::vector<Shot> s = shots();
    for (size_t k = 0; k < s.size(); k++) {
        // Drawn at all: more than a tenth of the picture is not the sky.
        int drawn = 0;
        for (uint32_t v : px[k]) drawn += v != px[k][0];
        EXPECT_GT(drawn, int(MP_WIDTH * MP_HEIGHT / 10)) << s[k].golden;
        c9ExpectGolden(px[k], MP_WIDTH, MP_HEIGHT, s[k].golden);
    }
}

// Pixels of one half of the picture (0 left, 1 right) whose red or blue
// channel leads the other two by more than 60.
int leading(const std::vector<uint32_t>& px, int half, int channelShift) {
    int n = 0;
    for (uint32_t y = 0; y < MP_HEIGHT; y++)
        for (uint32_t x = half * MP_WIDTH / 2; x < (half + 1) * MP_WIDTH / 2; x++) {
            const uint32_t v = px[y * MP_WIDTH + x];
            const int c = int((v >> channelShift) & 255);
            int others = 0;
            for (int sh = 0; sh < 24; sh += 8)
                if (sh != channelShift) others = std::max(others, int((v >> sh) & 255));
            n += c > others + 60;
        }
    return n;
}

TEST(ModelPictures, EachPersonWearsHisOwnKit) {
    c9Reset();
    memInit();
    ASSERT_EQ(mpOpen(false), "");
    std::vector<uint32_t> dressed, swapped, again;
    MpShot s = kitShot();
    ASSERT_EQ(mpDrawShot(s, dressed), "");
    std::swap(s.persons[0].kit, s.persons[1].kit);
    ASSERT_EQ(mpDrawShot(s, swapped), "");
    // A kit whose colours change is made again: both red now.
    s.kits[1] = s.kits[0];
    ASSERT_EQ(mpDrawShot(s, again), "");
    mpClose();
    c9Reset();
    constexpr int kRedShift = 16, kBlueShift = 0, kShirt = 400;  // a shirt covers some thousands of pixels
    EXPECT_GT(leading(dressed, 0, kRedShift), kShirt);
    EXPECT_GT(leading(dressed, 1, kBlueShift), kShirt);
    EXPECT_LT(leading(dressed, 0, kBlueShift), kShirt / 10);
    EXPECT_LT(leading(dressed, 1, kRedShift), kShirt / 10);
    EXPECT_GT(leading(swapped, 0, kBlueShift), kShirt);
    EXPECT_GT(leading(swapped, 1, kRedShift), kShirt);
    EXPECT_GT(leading(again, 0, kRedShift), kShirt);
    EXPECT_GT(leading(again, 1, kRedShift), kShirt);
    EXPECT_LT(leading(again, 1, kBlueShift), kShirt / 10);
}

// The referee wears his own kit files (black, trimmed white), whatever
// colours his kit record carries.
TEST(ModelPictures, TheRefereeWearsHisOwnKitFiles) {
    c9Reset();
    memInit();
    ASSERT_EQ(mpOpen(false), "");
    std::vector<uint32_t> px;
    MpShot s = kitShot();
    s.kits[1] = s.kits[0];  // red, as the left person's
    s.kits[1].referee = true;
    ASSERT_EQ(mpDrawShot(s, px), "");
    mpClose();
    c9Reset();
    constexpr int kRedShift = 16, kShirt = 400;
    EXPECT_GT(leading(px, 0, kRedShift), kShirt) << "the player keeps his red";
    EXPECT_LT(leading(px, 1, kRedShift), kShirt / 10) << "the referee's record colours are left aside";
    int dark = 0;
    for (uint32_t y = 0; y < MP_HEIGHT; y++)
        for (uint32_t x = MP_WIDTH / 2; x < MP_WIDTH; x++) {
            const uint32_t v = px[y * MP_WIDTH + x];
            dark += ((v >> 16) & 255) < 40 && ((v >> 8) & 255) < 40 && (v & 255) < 40;
        }
    EXPECT_GT(dark, kShirt) << "his black";
}

TEST(ModelPictures, OpenGlPicturesAreWithinTheToleranceOfSoftware) {
    std::string error;
    const std::vector<std::vector<uint32_t>> soft = drawAll(false, error);
    ASSERT_EQ(error, "");
    const std::vector<std::vector<uint32_t>> gl = drawAll(true, error);
    if (error == "no OpenGL context") GTEST_SKIP() << error;
    ASSERT_EQ(error, "");
    const std::vector<Shot> s = shots();
    for (size_t k = 0; k < s.size(); k++) {
        c9ExpectNearSoftware(soft[k], gl[k], C9_GL_OFF_PER_MILLE, s[k].golden);
    }
}

}  // namespace
