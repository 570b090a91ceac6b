/*
 * Requests the match's fonts and atlases and keeps a mask of the fonts it asked for itself, so
 * that the release leaves fonts loaded earlier alone.
 */
#include "match/core/matchassets.h"

#include "match/core/match.h"
#include "ui/atlas.h"
#include "ui/font.h"
#include "ui/ui.h"

// The overlay's lettering: score and clock, captions, names and the small print.
const int mtMatchFonts[MT_MATCH_FONTS] = {26, 31, 10, 11, 12, 27, 28, 21};

namespace {
// One bit per font slot: eight slots fill the byte, so a ninth needs a wider type.
uint8_t gLoaded;
TeamGfxDesc gDesc = {0, 0xFFFF, {}};
constexpr uint16_t kLastClubId = 201;
constexpr uint16_t kExtraA = 242, kExtraB = 243;  ///< the two teams past the clubs that keep club graphics
}  // namespace

void mtMatchAssetsPrepare() {
    for (int i = 0; i < MT_MATCH_FONTS; i++) {
        if (sprTextFontIsLoaded(mtMatchFonts[i])) continue;
        sprTextFontLoad(mtMatchFonts[i]);
        // Bits are only added, so a repeated call keeps the claim on fonts requested before.
        gLoaded = uint8_t(gLoaded | 1u << i);
    }
    sprAtlasLoad(MT_MATCH_ATLAS_A);
    sprAtlasLoad(MT_MATCH_ATLAS_B);
}

void mtMatchAssetsRelease() {
    for (int i = 0; i < MT_MATCH_FONTS; i++)
        if (gLoaded & (1u << i)) sprTextFontRelease(mtMatchFonts[i]);
    gLoaded = 0;
}
uint8_t mtMatchAssetsLoadedMask() { return gLoaded; }

TeamGfxDesc* mtGetTeamGfxDesc() { return &gDesc; }
void mtTeamGfxDescSet(uint16_t teamId) {
    gDesc.teamId = teamId;
    // Ids 201 and 242 give 1; 202 and the empty 0xFFFF give 0.
    gDesc.flags = teamId <= kLastClubId || teamId == kExtraA || teamId == kExtraB ? 1u : 0u;
}

uint8_t mtMatchSetupFlag() { return mtMatchSetup.setupFlag; }
uint8_t mtMatchSettingByte() { return mtMatchSetup.settingByte; }

void mtMatchAssetsReset() {
    // Forgets the claims without releasing, so a release straight after does nothing.
    gLoaded = 0;
    gDesc = TeamGfxDesc{0, 0xFFFF, {}};
}
