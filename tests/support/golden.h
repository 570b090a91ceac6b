// A picture test's verdicts: the software device's picture against its golden
// one in tests/golden/, and another device's picture against the software
// device's within a tolerance.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/png.h"

// Exactly the golden picture NAME, of width x height. With C9_WRITE_GOLDEN
// set the picture is written there instead and the test is marked skipped
// (the caller goes on: a test of several pictures writes them all).
inline void c9ExpectGolden(const std::vector<uint32_t>& px, uint32_t width, uint32_t height, const char* name) {
    bool wrote = false;
    const std::string why = c9GoldenCompare(px, width, height, name, &wrote);
    if (wrote) GTEST_SKIP() << why;
    EXPECT_EQ(why, "") << name;
}

// The project's tolerance of another device: one pixel in a hundred.
inline constexpr int C9_GL_OFF_PER_MILLE = 10;

// At most perMille pixels in 1000 of `near` off by more than 8 in a channel
// from `soft`, the same picture drawn on the software device.
inline void c9ExpectNearSoftware(const std::vector<uint32_t>& soft, const std::vector<uint32_t>& near, int perMille,
                                 const std::string& what) {
    ASSERT_EQ(near.size(), soft.size()) << what;
    const int off = c9PixelsOff(soft, near, 8);
    // widened: a large picture's thousandths pass 32 bits
    EXPECT_LE(int64_t(off) * 1000, int64_t(perMille) * int64_t(soft.size())) << what << ": " << off << " pixels off by more than 8";
}

// Another device's picture of width x height within perMille in 1000 of the
// golden picture NAME, the software device's.
inline void c9ExpectNearGolden(const std::vector<uint32_t>& px, uint32_t width, uint32_t height, const char* name,
                               int perMille) {
    const std::string path = c9GoldenPath(name);
    std::vector<uint32_t> golden;
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(c9PngDecode(c9ReadFile(path), golden, w, h)) << "no golden picture at " << path;
    ASSERT_EQ(w, width) << name;
    ASSERT_EQ(h, height) << name;
    c9ExpectNearSoftware(golden, px, perMille, name);
}
