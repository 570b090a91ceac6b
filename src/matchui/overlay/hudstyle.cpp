/*
 * Chooses the overlay's style from the game mode and competition type, fills and empties the
 * emblem slots, and keeps the ball kind and the caption fonts' state, all in file-level variables.
 * hudStyleRefresh chooses and then sets the style, and the caption kind is read from the style
 * that was set. The emblem loader makes the picture list, fills the slots from it and then
 * rebuilds the side textures; the release empties the slots and frees the list. The fonts go from
 * idle to loading to loaded, and an existing emblem list makes them skip the request and the wait.
 */
#include "matchui/overlay/hudstyle.h"

#include "database/team.h"
#include "match/core/match.h"
#include "match/core/presentcalls.h"
#include "match/core/sidecfg.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/officials.h"
#include "modes/competition/competition.h"
#include "net/transport/transport.h"
#include "runtime/memory.h"
#include "ui/emblem.h"
#include "ui/menuquery.h"
#include "ui/sprite.h"
#include "ui/texreg.h"
#include "ui/ui.h"

namespace {

struct StylePair {
    uint8_t compType, style;
};
// Competition types in the table's own order, each with its style.
constexpr StylePair kStyles[] = {
    {0, 2},   {9, 2},   {1, 9},   {10, 9},  {2, 9},   {3, 9},   {4, 9},   {5, 14},  {6, 14},  {7, 14},
    {8, 14},  {11, 1},  {13, 1},  {12, 2},  {14, 2},  {15, 5},  {16, 5},  {17, 5},  {18, 3},  {19, 3},
    {20, 4},  {21, 4},  {22, 6},  {23, 6},  {24, 7},  {25, 7},  {26, 8},  {27, 8},  {28, 10}, {29, 10},
    {30, 10}, {31, 10}, {32, 11}, {33, 11}, {34, 11}, {35, 11}, {36, 12}, {37, 12}, {38, 12}, {39, 13},
    {40, 15}, {41, 15}, {42, 15}, {43, 15}, {44, 15}, {45, 15}, {46, 15},
};
// Types 0 to 46 each appear once, so the order of the rows does not change a lookup, and a type
// above 46 finds no row and keeps style 0.
static_assert(sizeof kStyles / sizeof kStyles[0] == 47);
// Indexed by style: style 9 gives kind 3 and style 15 gives kind 1. A new style needs an entry
// here too, as a missing one would silently read as 0.
constexpr int16_t kCaptionKinds[HUD_STYLES] = {0, 1, 1, 2, 2, 2, 2, 2, 2, 3, 4, 4, 5, 5, 6, 1};

constexpr int kBallKinds = 8;
constexpr uint32_t kBallVolume = 0x10000;
// Each row holds the model file and then the texture file, counted from the volume base: kind 2
// gives 0x10008 and 0x10009.
constexpr uint8_t kBallFiles[kBallKinds][2] = {{6, 7}, {4, 5}, {8, 9}, {10, 11}, {12, 13}, {14, 15}, {0, 1}, {2, 3}};

constexpr int kListPictures = 12;  // the match-side list holds 2 x 12
constexpr int kListSource = 2;
constexpr int kKindBig = 2, kKindSmall = 1;
// Slots 4 and 5 show a side's extra picture through a fixed emblem texture.
constexpr int kFixedSlotA = 4;
constexpr uint32_t kFixedEmblemTexture = 28990;
constexpr uint32_t kExtraPictures[2] = {448, 449};  // by side
// Slots 6 to 9: the clubs of the current cup stage.
constexpr int kCupSlot = 6, kCupEntries = 4, kCupFormat = 2;
constexpr int kTeamNational = 0, kTeamClassicNational = 2;
constexpr int kOfficialSlot = 10;  // the emblem of the match referee's nation

enum : int { LOADER_FILL = 1, LOADER_LISTED = 2, LOADER_TEXTURES = 3, LOADER_DONE = 4 };
int gLoaderState;
uint8_t gTexturesReady;  // 0: the emblem textures are rebuilt at the next pass

uint32_t gStyle;
int32_t gOverride = -1;
uint32_t gBall;
int gReleaseState;

// In any other mode the competition type is ignored, and the style is 0 unless an override is
// waiting.
bool styleMode(uint32_t mode) { return mode == 1 || mode == 2 || mode == 4 || mode == 14; }

// Writes the slot only when the list takes the team, so the slots must be emptied beforehand or an
// old entry would survive a refusal.
void addEmblem(int slot, uint32_t team, int kind) {
    EmblemList* list = mmHudEmblemListGet();
    if (team == HUD_NO_TEAM || !sprEmblemListAddTeam(list, kind, team)) return;
    hudEmblemSlots[slot] = HudEmblemSlot{team, uint32_t(kind), sprEmblemListGetTeamTexNumber(list, team, kind == kKindBig, nullptr)};
}

}  // namespace

HudEmblemSlot hudEmblemSlots[HUD_EMBLEM_SLOTS];

// A waiting override beats the table in every mode and is spent by this call, so calling it just
// to look would use the override up. The value is not bounded here: an override of 20 comes back
// as 20, and hudStyleSet turns it into 0.
uint32_t hudStyleChoose(uint32_t gameMode, uint32_t compType) {
    uint32_t style = 0;
    if (styleMode(gameMode))
        for (const StylePair& p : kStyles)
            if (p.compType == compType) {
                style = p.style;
                break;
            }
    if (gOverride >= 0) {
        style = uint32_t(gOverride);
        gOverride = -1;
    }
    return style;
}

uint32_t hudStyleRefresh() {
    // The low byte alone takes part in the lookup: 0x105 is looked up as 5 and gives style 14.
    const uint32_t chosen = hudStyleChoose(mtGameModeWord, uint32_t(cmpGetCompType()) & 0xFF);
    hudStyleSet(chosen);
    return chosen;
}
// Falling back to 0 keeps gStyle a valid index, which hudStyleCaptionKind relies on as it makes no
// check of its own.
void hudStyleSet(uint32_t n) { gStyle = n < HUD_STYLES ? n : 0; }
uint32_t hudGetStyle() { return gStyle; }
void hudStyleOverride(int32_t style) { gOverride = style; }
int16_t hudStyleCaptionKind() { return kCaptionKinds[gStyle]; }
int16_t hudStyleCaptionKindOf(uint32_t n) { return n < HUD_STYLES ? kCaptionKinds[n] : 0; }
int hudIsCupFormat() { return cmpGetCompFormat() == 2 ? 1 : 0; }
// The kit names the competition's teams through the style's own reach of it.
const char* hudCompTeamName(int i) { return cmpGetTeamName(i); }
int hudCardTitleSuppressed() {
    const int top = mtCfgGetSide0Top2();
    return top == 1 || top == 2 ? 1 : 0;
}

void hudEmblemSlotsFill() {
    mmHudEmblemListCreate(kListPictures);
    EmblemList* list = mmHudEmblemListGet();
    for (HudEmblemSlot& s : hudEmblemSlots) s = HudEmblemSlot{HUD_NO_TEAM, 0, 0};
    for (int side = 0; side < 2; side++) {
        const uint32_t team = mtMatchSetup.teamId[side];
        addEmblem(side, team, kKindBig);
        addEmblem(2 + side, team, kKindSmall);
        const uint32_t extra = kExtraPictures[side];
        // The order of the tests matters: the picture is added to the list only for a side that
        // has a team and passes the picture check. Otherwise slot 4 or 5 stays empty and the next
        // loop passes over it.
        if (team == HUD_NO_TEAM || !sprEmblemListTeamHasPicture(team) || !sprEmblemListAdd(list, kKindBig, extra))
            continue;
        hudEmblemSlots[kFixedSlotA + side] = HudEmblemSlot{team, kKindBig, sprEmblemListGetTexNumber(list, extra, 1, nullptr)};
    }
    // The extra pictures are drawn through their fixed textures: the copy
    // under the fixed id stays, the picture's own entry goes.
    for (int side = 0; side < 2; side++) {
        HudEmblemSlot& s = hudEmblemSlots[kFixedSlotA + side];
        if (s.team == HUD_NO_TEAM) continue;
        const uint32_t fixed = kFixedEmblemTexture + uint32_t(side);
        // The copy and the removal both find the picture by its old handle, so the copy comes
        // first and the handle changes last. Side 1 ends up with 28991.
        sprEmblemListAddCopy(list, s.handle, fixed);
        sprEmblemListRemoveByTexture(list, s.handle);
        s.handle = fixed;
    }
    if (cmpGetCompFormat() == kCupFormat)
        for (int i = 0; i < kCupEntries; i++) {
            // The slot follows the entry's place in the group, so entry 2 goes to slot 8 even when
            // entry 1 had no club and left slot 7 empty.
            const uint32_t club = cmpGroupMemberTeamId(i, cmpGetCurrentRound() & 0xFF);
            if (club < HUD_NO_TEAM) addEmblem(kCupSlot + i, club, kKindSmall);
        }
    const uint32_t official = mtOfficialTeamId(mtOfficialRecord(mtSetupOfficials[0]));
    if (official != HUD_NO_TEAM) addEmblem(kOfficialSlot, official, kKindSmall);
}

// Restarts the state alone. If the list still exists, the next step takes the listed path and
// leaves the slots as they are.
void hudEmblemLoaderReset() { gLoaderState = 0; }
void hudSetEmblemTexturesStale(int v) { gTexturesReady = v ? 0 : 1; }
int hudEmblemLoaderState() { return gLoaderState; }
int hudEmblemTexturesReady() { return gTexturesReady; }

// Returns 0 while another call is needed and 1 when done. Without a list one call does all the
// work; with one, the first call just notes it and the second goes on to the textures. Once done,
// stale textures are not rebuilt until hudEmblemLoaderReset is called.
int hudEmblemLoaderStep() {
    switch (gLoaderState) {
    case 0:
        if (hudEmblemListExists()) {
            gLoaderState = LOADER_LISTED;
            return 0;
        }
        mmHudEmblemListCreate(kListPictures);
        sprEmblemListSetSource(mmHudEmblemListGet(), kListSource);
        hudEmblemSlotsFill();
        break;
    case LOADER_FILL: hudEmblemSlotsFill(); break;
    case LOADER_LISTED:
    case LOADER_TEXTURES: break;
    default: return 1;
    }
    if (!gTexturesReady) {
        for (int side = 0; side < 2; side++)
            if (!hudSideHasEmblemFlag(side)) mtRebuildSideEmblemTexture(side);
        const int kind = dbGetTeamKind(mtMatchSetup.teamId[0]);
        const bool national = kind == kTeamNational || kind == kTeamClassicNational;
        // A club passes the big emblem's handle from slot 0, so the slots must be filled before
        // this point; a national side passes 0.
        mtSetSceneEmblemPicture(national ? 0 : uint16_t(hudEmblemHandleForSlot(0)));
        gTexturesReady = 1;
    }
    gLoaderState = LOADER_DONE;
    return 1;
}

void hudEmblemReleaseReset() { gReleaseState = 0; }
int hudEmblemRelease() {
    if (gReleaseState < 2) {
        if (gReleaseState == 0)
            for (int i = 0; i < HUD_EMBLEM_SLOTS; i++) {
                HudEmblemSlot& s = hudEmblemSlots[i];
                // The extra pictures are in the list under their fixed textures.
                const bool fixed = i == kFixedSlotA || i == kFixedSlotA + 1;
                if (s.team != HUD_NO_TEAM) {
                    if (fixed) sprEmblemListRemoveByTexture(mmHudEmblemListGet(), s.handle);
                    else sprEmblemListRemoveTeam(mmHudEmblemListGet(), int(s.kind), s.team);
                }
                // Team and handle are cleared but the kind is kept, so test the team, not the
                // kind, to see whether a slot is empty.
                s = HudEmblemSlot{HUD_NO_TEAM, s.kind, 0};
            }
        mmHudEmblemListFree();
        gReleaseState++;
    }
    return 1;
}
int hudEmblemListExists() { return mmHudEmblemListGet() ? 1 : 0; }

// Null for a slot number out of range or an empty slot. Slots 4 and 5 have to be searched by
// texture, because their pictures are listed under the fixed ids and not under a team.
TexEntry* hudEmblemTextureForSlot(int slot, SprRect* rect) {
    if (slot < 0 || slot >= HUD_EMBLEM_SLOTS) return nullptr;
    const HudEmblemSlot& s = hudEmblemSlots[slot];
    if (s.team == HUD_NO_TEAM) return nullptr;
    if (slot == kFixedSlotA || slot == kFixedSlotA + 1) {
        const float(*uv)[3] = nullptr;
        return sprEmblemListGetByTexture(mmHudEmblemListGet(), s.handle, &uv, rect);
    }
    return mmHudEmblemListGetTeam(int(s.kind), s.team, rect);
}

// Slots 4 and 5 answer their id even when they are empty, so a non-zero result there does not mean
// that a picture exists.
uint32_t hudEmblemHandleForSlot(int slot) {
    if (slot == kFixedSlotA || slot == kFixedSlotA + 1) return kFixedEmblemTexture + uint32_t(slot - kFixedSlotA);
    return slot >= 0 && slot < HUD_EMBLEM_SLOTS ? hudEmblemSlots[slot].handle : 0;
}

int hudSideHasEmblemFlag(int side) {
    const uint32_t team = mtMatchSetup.teamId[side & 1];
    const int kind = dbGetTeamKind(team);
    if (kind == kTeamNational || kind == kTeamClassicNational) return 0;
    return mnTeamInfoFlagById(int(dbGetTeamEmblemId2(team)));
}

// Keeps gBall below kBallKinds, since both file functions index the table with it unchecked.
void hudSelectBall(uint32_t n) {
    const uint32_t kind = n & 0xFF;
    gBall = kind < kBallKinds ? kind : 0;
}
uint32_t hudBallKind() { return gBall; }
uint32_t hudBallModelFile() { return kBallVolume + kBallFiles[gBall][0]; }
uint32_t hudBallTextureFile() { return kBallVolume + kBallFiles[gBall][1]; }

namespace {
constexpr int kCaptionFonts[2] = {1, 2};
constexpr int kKeptFont = 1;  ///< the match entry's screens still letter with it
enum : uint8_t { FONTS_IDLE = 0, FONTS_LOADING = 1, FONTS_LOADED = 2 };
uint8_t gFontState;
// The online match's heaps that the fonts' time in memory leaves to close.
constexpr int kOnlineHeapA = 15, kOnlineHeapB = 11;
}  // namespace

// The state moves to loading even when the emblem list kept the fonts from being asked for;
// hudFontsPoll makes the same test and then finishes without waiting.
void hudFontsLoad() {
    if (gFontState != FONTS_IDLE) return;
    if (!hudEmblemListExists())
        for (int f : kCaptionFonts) sprTextFontLoad(f);
    gFontState = FONTS_LOADING;
}

// Also answers 1 when idle or already loaded: it means there is nothing to wait for, while
// hudFontsLoaded tells whether the fonts are in.
int hudFontsPoll() {
    if (gFontState != FONTS_LOADING) return 1;
    if (!hudEmblemListExists() && !hudFontsLoaded()) return 0;
    gFontState = FONTS_LOADED;
    return 1;
}

void hudFontsUnload() {
    if (gFontState != FONTS_LOADED) return;
    for (int f : kCaptionFonts) sprFontUnload(f);
    if (netIsActive()) {
        if (memIsHeapOpen(kOnlineHeapA)) memCloseHeap(kOnlineHeapA);
        memCloseHeap(kOnlineHeapB);
    }
    gFontState = FONTS_IDLE;
}

// Goes back to idle although font 1 stays, so the next hudFontsLoad may ask for both fonts again.
// Unlike the full unload, it leaves the online heaps alone.
void hudFontsUnloadKeepFirst() {
    if (gFontState != FONTS_LOADED) return;
    for (int f : kCaptionFonts)
        if (f != kKeptFont) sprFontUnload(f);
    gFontState = FONTS_IDLE;
}

int hudFontsLoaded() {
    for (int f : kCaptionFonts)
        if (!sprFontIsLoaded(f)) return 0;
    return 1;
}

// Sets variables only: no list, texture or font is given back here.
void hudStyleReset() {
    gFontState = FONTS_IDLE;
    gStyle = 0;
    gOverride = -1;
    gBall = 0;
    gReleaseState = 0;
    gLoaderState = 0;
    gTexturesReady = 0;
    for (HudEmblemSlot& s : hudEmblemSlots) s = HudEmblemSlot{HUD_NO_TEAM, 0, 0};
}
