// The match's own 2D assets: the fonts the preparation asks for (and only
// those it loaded are released), the flag atlases, the team graphics
// descriptor's flag word, and the two set-up bytes.
#include "match/core/matchassets.h"

#include <gtest/gtest.h>

#include "match/core/match.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "support/fixturefont.h"
#include "support/reset.h"
#include "ui/atlas.h"
#include "ui/font.h"

namespace {

class MatchAssets : public ::testing::Test {
protected:
    // The font and atlas set-up runs after the reset and after memInit, so each test starts with
    // freshly installed font and atlas tables.
    void SetUp() override {
        c9Reset();
        memInit();
        sprTextFontsInstall();
        sprAtlasInit(3, sprAtlasShipped);
    }
};

TEST_F(MatchAssets, PreparationAsksForTheMissingFontsAndReleasesOnlyThose) {
    const std::vector<uint8_t> f = fixture::latinFont();
    ASSERT_EQ(sprTextFontStore(mtMatchFonts[0], fixture::heapCopy(f), uint32_t(f.size())), 1);
    mtMatchAssetsPrepare();
    // Bit 0 is clear because mtMatchFonts[0] was stored before the preparation. Bits 1 to 7 stand
    // for the fonts it asked for itself, and the release goes by this mask.
    EXPECT_EQ(mtMatchAssetsLoadedMask(), 0xFE) << "the font already there is not the match's";
    EXPECT_FALSE(fileQueuesIdle()) << "the fonts and atlases are asked for";
    mtMatchAssetsRelease();
    EXPECT_EQ(mtMatchAssetsLoadedMask(), 0);
    EXPECT_EQ(sprTextFontIsLoaded(mtMatchFonts[0]), 1) << "kept";
}

TEST_F(MatchAssets, TheTeamGraphicsFlagByTeamId) {
    EXPECT_EQ(mtGetTeamGfxDesc()->teamId, 0xFFFF) << "empty";
    struct Case { uint16_t team; uint32_t flags; };
    // The ids sit on both sides of each edge: 201 gives 1 and 202 gives 0, 241 gives 0 and 242
    // gives 1, 243 gives 1 and 244 gives 0.
    for (const Case c : {Case{0, 1}, Case{201, 1}, Case{202, 0}, Case{241, 0}, Case{242, 1}, Case{243, 1}, Case{244, 0}}) {
        mtTeamGfxDescSet(c.team);
        EXPECT_EQ(mtGetTeamGfxDesc()->teamId, c.team);
        EXPECT_EQ(mtGetTeamGfxDesc()->flags, c.flags) << c.team;
    }
}

TEST_F(MatchAssets, TheSetUpBytesReadTheMatchSetUp) {
    mtMatchSetup.setupFlag = 1;
    mtMatchSetup.settingByte = 2;
    EXPECT_EQ(mtMatchSetupFlag(), 1);
    EXPECT_EQ(mtMatchSettingByte(), 2);
    // A value-initialised record clears the flag set above, so the 0 below is read from the record
    // and is not a kept copy.
    mtMatchSetup = MatchSetupRecord{};
    EXPECT_EQ(mtMatchSetupFlag(), 0);
}

}  // namespace
