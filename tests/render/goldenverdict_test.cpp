// The picture tests' verdicts on pictures made here: a golden picture is held
// exactly (one pixel off, in colour or alpha, or another size fails it), and
// another device's picture within its tolerance of the software device's (a
// channel off by 8 is within, by 9 is off; at most the tolerance's pixels in
// 1000 may be off).
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "support/golden.h"

namespace {

// A golden picture the render tests already hold: 64 x 64.
const char* const kGolden = "render_fade_quad.png";
constexpr uint32_t kSide = 64;

TEST(GoldenVerdict, OnlyTheGoldenPictureItselfPasses) {
    // Writing goldens anew would write the spoiled pictures below.
    if (std::getenv("C9_WRITE_GOLDEN")) GTEST_SKIP() << "no verdicts while the golden pictures are written";
    std::vector<uint32_t> golden;
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(c9PngDecode(c9ReadFile(c9GoldenPath(kGolden)), golden, w, h));
    ASSERT_EQ(w, kSide);
    ASSERT_EQ(h, kSide);
    c9ExpectGolden(golden, kSide, kSide, kGolden);
    struct Case {
        const char* what;
        size_t at;
        uint32_t flip;  // xor-ed into the pixel
    } const cases[] = {
        {"the first pixel's blue by one", 0, 0x00000001u},
        {"a middle pixel's red", size_t(kSide) * kSide / 2 + 7, 0x00800000u},
        {"the last pixel's alpha alone", size_t(kSide) * kSide - 1, 0x01000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> px = golden;
        px[c.at] ^= c.flip;
        EXPECT_NONFATAL_FAILURE(c9ExpectGolden(px, kSide, kSide, kGolden), "\"1 pixels unlike the golden picture");
    }
    const std::vector<uint32_t> narrower(size_t(kSide - 1) * kSide, 0);
    EXPECT_NONFATAL_FAILURE(c9ExpectGolden(narrower, kSide - 1, kSide, kGolden), "is another size");
    EXPECT_NONFATAL_FAILURE(c9ExpectGolden(golden, kSide, kSide, "no_such_picture.png"), "no golden picture at");
    // Near it: of its 4096 pixels 40 may be off, not 41.
    for (int off : {0, 40, 41}) {
        std::vector<uint32_t> px = golden;
        for (int i = 0; i < off; i++) px[size_t(i) * 97] ^= 0x00400000u;
        if (off <= 40) {
            c9ExpectNearGolden(px, kSide, kSide, kGolden, C9_GL_OFF_PER_MILLE);
        } else {
            EXPECT_NONFATAL_FAILURE(c9ExpectNearGolden(px, kSide, kSide, kGolden, C9_GL_OFF_PER_MILLE), "41 pixels off");
        }
    }
}

TEST(GoldenVerdict, AGoldenPictureOfAnotherSizeOrNoneIsNotNear) {
    static const std::vector<uint32_t> px(size_t(kSide) * kSide, 0xff000000u);
    EXPECT_FATAL_FAILURE(c9ExpectNearGolden(px, kSide, kSide + 1, kGolden, C9_GL_OFF_PER_MILLE), "render_fade_quad.png");
    EXPECT_FATAL_FAILURE(c9ExpectNearGolden(px, kSide, kSide, "no_such_picture.png", C9_GL_OFF_PER_MILLE),
                         "no golden picture at");
}

TEST(GoldenVerdict, AnotherDeviceWithinTheToleranceOfSoftware) {
    constexpr size_t kPixels = 2000;  // so the tolerance is 20 pixels
    const std::vector<uint32_t> soft(kPixels, 0xff808080u);
    // `count` pixels with one channel moved by `by`, the rest as drawn.
    auto near = [&soft](size_t count, int by, int shift) {
        std::vector<uint32_t> px = soft;
        for (size_t i = 0; i < count; i++) px[i * 3] = uint32_t(int(px[i * 3]) + (by << shift));
        return px;
    };
    c9ExpectNearSoftware(soft, soft, C9_GL_OFF_PER_MILLE, "the same picture");
    c9ExpectNearSoftware(soft, near(kPixels / 3, 8, 16), C9_GL_OFF_PER_MILLE, "every channel within 8");
    c9ExpectNearSoftware(soft, near(kPixels / 3, -8, 0), C9_GL_OFF_PER_MILLE, "blue 8 darker");
    c9ExpectNearSoftware(soft, near(20, 9, 8), C9_GL_OFF_PER_MILLE, "the tolerance's 20 pixels off");
    EXPECT_NONFATAL_FAILURE(c9ExpectNearSoftware(soft, near(21, 9, 8), C9_GL_OFF_PER_MILLE, "green"),
                            "green: 21 pixels off by more than 8");
    EXPECT_NONFATAL_FAILURE(c9ExpectNearSoftware(soft, near(21, -9, 16), C9_GL_OFF_PER_MILLE, "red"), "red: 21 pixels");
    // A tighter tolerance of a picture's own: 2 in 1000 is 4 pixels here.
    c9ExpectNearSoftware(soft, near(4, 40, 0), 2, "four");
    EXPECT_NONFATAL_FAILURE(c9ExpectNearSoftware(soft, near(5, 40, 0), 2, "five"), "five: 5 pixels");
}

TEST(GoldenVerdict, PicturesOfAnotherSizeAreNotNear) {
    static const std::vector<uint32_t> soft(100, 0xff000000u), shorter(99, 0xff000000u);
    EXPECT_FATAL_FAILURE(c9ExpectNearSoftware(soft, shorter, C9_GL_OFF_PER_MILLE, "cut"), "cut");
}

}  // namespace
