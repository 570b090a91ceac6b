// The match's own 2D assets (the overlay's fonts and the flag atlases), the
// team graphics descriptor the kit builder fills, and the two set-up bytes
// the now-loading screen reads.
#pragma once
#include <cstdint>

constexpr int MT_MATCH_FONTS = 8;  ///< font slots the match loads
extern const int mtMatchFonts[MT_MATCH_FONTS];
constexpr int MT_MATCH_ATLAS_A = 1, MT_MATCH_ATLAS_B = 2;  ///< the flag atlases

// Requests the match fonts and picture atlas slots 1 and 2; fonts already
// loaded are not asked again (and are not the match's to release).
void mtMatchAssetsPrepare();
void mtMatchAssetsRelease();  // the fonts the preparation loaded
uint8_t mtMatchAssetsLoadedMask();  // bit i: match font i was requested by the preparation

struct TeamGfxDesc {
    uint32_t flags;   // 1 for team ids up to 201 and for 242 and 243
    uint16_t teamId;  // 0xFFFF empty
    uint8_t rest[74];
};
static_assert(sizeof(TeamGfxDesc) == 80, "the kit builder's descriptor");
TeamGfxDesc* mtGetTeamGfxDesc();
void mtTeamGfxDescSet(uint16_t teamId);  // the id and its flag word

uint8_t mtMatchSetupFlag();
uint8_t mtMatchSettingByte();
void mtMatchAssetsReset();  // nothing loaded, the descriptor empty (tests)
