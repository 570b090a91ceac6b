// The overlay's look for a match (HudStyle 0..15, by competition type, with a
// one-shot override), its caption kind, the twelve emblem slots the overlay
// and the captions draw from, and the match ball's choice.
#pragma once
#include <cstdint>

struct TexEntry;
struct SprRect;

constexpr uint32_t HUD_STYLES = 16;
constexpr int HUD_EMBLEM_SLOTS = 12;
constexpr uint32_t HUD_NO_TEAM = 65535;

uint32_t hudStyleChoose(uint32_t gameMode, uint32_t compType);
uint32_t hudStyleRefresh();
void hudStyleSet(uint32_t n);
uint32_t hudGetStyle();
void hudStyleOverride(int32_t style);  // used once by the next choice; -1 none
int16_t hudStyleCaptionKind();
int16_t hudStyleCaptionKindOf(uint32_t n);
int hudIsCupFormat();
int hudCardTitleSuppressed();  // 1 when side 0's top setting is 1 or 2
const char* hudCompTeamName(int i);

struct HudEmblemSlot {
    uint32_t team;
    uint32_t kind;
    uint32_t handle;
};
extern HudEmblemSlot hudEmblemSlots[HUD_EMBLEM_SLOTS];
// The emblem loader (reset, step, stale textures: matchui/presenter.h) makes
// the list and fills the slots: both sides' big and small emblems (0-3),
// their extra pictures under the fixed textures (4, 5), the cup stage's four
// clubs (6-9) and the kind-1 emblem of the match referee's nation (10);
// slot 11 stays empty.
void hudEmblemSlotsFill();
int hudEmblemLoaderState();    // 0..4, 4 done
int hudEmblemTexturesReady();  // 0: rebuilt at the loader's next pass
void hudEmblemReleaseReset();
int hudEmblemRelease();
int hudEmblemListExists();
TexEntry* hudEmblemTextureForSlot(int slot, SprRect* rect);
// Slots 4 and 5 answer their fixed emblem texture's id, the others their
// picture handle (0 outside the twelve).
uint32_t hudEmblemHandleForSlot(int slot);
// 0 for a national side (team classes 0 and 2), else the flag of its club's
// entry in the static team table.
int hudSideHasEmblemFlag(int side);

// The two caption fonts (1 and 2): asked for, polled until in, and given
// back after the emblems are built (all but font 1 for the match entry's own
// screens). Nothing is asked for while the emblem list exists.
void hudFontsLoad();
int hudFontsPoll();  // 1 when ready
void hudFontsUnload();
void hudFontsUnloadKeepFirst();
int hudFontsLoaded();  // both in

// The ball: kinds 0..7 (only the low byte counts; 8 and above give 0) and the
// file pair of its model and texture.
void hudSelectBall(uint32_t n);
uint32_t hudBallKind();
uint32_t hudBallModelFile();
uint32_t hudBallTextureFile();

void hudStyleReset();  // tests
