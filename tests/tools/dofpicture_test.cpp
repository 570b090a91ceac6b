// A close-up with depth of field: a player in front of the -x goal filmed
// from near, the bands laid behind him. He stands at the focus and stays
// exactly as sharp as without the bands; the goal and the stand behind it
// are softened, the stand the most. The software picture is exactly the
// golden one (C9_WRITE_GOLDEN=1 writes it anew); OpenGL's within the
// project's tolerance of it (at most 1 % of pixels off by more than 8).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "matchpicture.h"
#include "render/dof.h"
#include "runtime/memory.h"
#include "support/golden.h"
#include "support/reset.h"

namespace {

const char* const kGolden = "dof_close_up.png";
// The player's feet, the eye and the look-at point at his chest.
constexpr float kPlayer[3] = {-10400.0f, 0.0f, 0.0f};
constexpr float kEye[3] = {-8800.0f, -300.0f, 500.0f};
constexpr float kChest[3] = {-10400.0f, -260.0f, 0.0f};
constexpr float kFocus = 1700.0f;  // about the eye's distance to him
// The picture rows of the stand and the goal behind the player, and the
// columns he stands in, which the measure of the background leaves out.
constexpr uint32_t kStandTop = 225, kStandBottom = 300, kPlayerLeft = 260, kPlayerRight = 380;

MpShot closeUp(bool dof) {
    MpShot s;
    for (int i = 0; i < 3; i++) s.eye[i] = kEye[i], s.target[i] = kChest[i];
    s.screenDist = 1375.0f;
    s.ballAt[0] = kPlayer[0] + 120.0f, s.ballAt[1] = -60.0f, s.ballAt[2] = 60.0f;
    s.persons.push_back(MpPerson{{kPlayer[0], kPlayer[1], kPlayer[2]}, 1.2f});
    if (dof) s.dofLevels = {{0, kFocus}, {-1, kFocus + 1200.0f}, {-2, kFocus + 4000.0f}};
    return s;
}

std::string draw(bool openGl, bool dof, std::vector<uint32_t>& px) {
    c9Reset();
    memInit();
    grDof = DofState{};
    grSetBlurBand(-1, 40.0f);
    grSetBlurBand(-2, 80.0f);
    std::string e = mpOpen(openGl);
    if (e.empty()) e = mpDrawShot(closeUp(dof), px);
    mpClose();
    grDofReset();
    c9Reset();
    return e;
}

// How much neighbouring pixels of a row band differ: a blurred band less.
long detail(const std::vector<uint32_t>& px, uint32_t top, uint32_t bottom) {
    long sum = 0;
    for (uint32_t y = top; y < bottom; y++)
        for (uint32_t x = 1; x < MP_WIDTH; x++) {
            if (x >= kPlayerLeft && x <= kPlayerRight) continue;
            const uint32_t a = px[y * MP_WIDTH + x], b = px[y * MP_WIDTH + x - 1];
            for (int sh = 0; sh < 24; sh += 8) sum += std::labs(long((a >> sh) & 255) - long((b >> sh) & 255));
        }
    return sum;
}


TEST(DofPicture, TheFocusStaysSharpAndTheFarStandIsBlurred) {
    std::vector<uint32_t> sharp, soft;
    ASSERT_EQ(draw(false, false, sharp), "");
    ASSERT_EQ(draw(false, true, soft), "");
    ASSERT_EQ(soft.size(), sharp.size());
    // The player's own pixels: those the plain picture shows in his kit's
    // place at the centre column stay exactly what they were.
    const uint32_t cx = MP_WIDTH / 2, cy = MP_HEIGHT / 2;
    int same = 0, inPlayer = 0;
    for (uint32_t y = cy - 40; y < cy + 40; y++)
        for (uint32_t x = cx - 10; x < cx + 10; x++) {
            inPlayer++;
            same += soft[y * MP_WIDTH + x] == sharp[y * MP_WIDTH + x];
        }
    EXPECT_EQ(same, inPlayer) << "the player at the focus is not touched";
    const long standSharp = detail(sharp, kStandTop, kStandBottom), standSoft = detail(soft, kStandTop, kStandBottom);
    EXPECT_LT(standSoft * 10, standSharp * 8) << "the far stand loses a fifth of its detail or more";
    EXPECT_GT(c9PixelsOff(sharp, soft, 0), int(MP_WIDTH * MP_HEIGHT / 10)) << "the bands cover the background";
    c9ExpectGolden(soft, MP_WIDTH, MP_HEIGHT, kGolden);
}

TEST(DofPicture, OpenGlIsWithinTheToleranceOfSoftware) {
    std::vector<uint32_t> soft, gl;
    ASSERT_EQ(draw(false, true, soft), "");
    const std::string e = draw(true, true, gl);
    if (e == "no OpenGL context") GTEST_SKIP() << e;
    ASSERT_EQ(e, "");
    c9ExpectNearSoftware(soft, gl, C9_GL_OFF_PER_MILLE, kGolden);
}

}  // namespace
