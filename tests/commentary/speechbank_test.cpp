// The speech bank's clip numbering and language data groups.
#include <gtest/gtest.h>

#include "commentary/commentary.h"
#include "commentary/speechbank.h"

namespace {

TEST(CmtSpeechBank, PlayerClipsAreNumberedFromTheBase) {
    EXPECT_EQ(cmtPlayerClipId(0xCDCD), -1);
    EXPECT_EQ(cmtPlayerClipId(0), 0x20000);
    EXPECT_EQ(cmtPlayerClipId(0x1900), 0x21900);
    EXPECT_EQ(cmtPlayerClipId(0xCDCC), 0x2CDCC);
}

TEST(CmtSpeechBank, NumberBasesByLanguageAndForm) {
    const int32_t n = 0x20BDC;
    const int32_t want[6][3] = {{n, -1, -1}, {n, n, n}, {n, n, n}, {n, n, n}, {n, n, n}, {-1, -1, -1}};
    for (uint32_t l = 0; l < 6; l++)
        for (uint32_t k = 0; k < 3; k++) EXPECT_EQ(cmtNumberClipBase(l, k), want[l][k]) << l << "/" << k;
    EXPECT_EQ(cmtNumberClipBase(6, 0), -1);
    EXPECT_EQ(cmtNumberClipBase(0, 3), -1);
    // Shirt 7 in language 0: the first form's clip, none in the second.
    EXPECT_EQ(cmtNumberClipBase(0, 0) + 7, 0x20BE3);
}

TEST(CmtSpeechBank, EachLanguageHasItsDataGroup) {
    const int want[] = {28, 29, 30, 31, 32, 27, 27};
    for (uint32_t l = 0; l < 7; l++) EXPECT_EQ(cmtLangDataGroupOf(l), want[l]) << l;
}

}  // namespace
