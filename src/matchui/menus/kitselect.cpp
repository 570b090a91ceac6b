// The kit selection screen, offline: both teams' kits side by side; the
// players choose which kit each side wears, as a whole or part by part
// (shirt, shorts, socks), starting from the pairing the clash check offers.
// With one pad for both sides a combination of the two kits is chosen; with
// a pad on each side each side chooses its own.
#include <cstdio>
#include <cstring>

#include "database/player.h"
#include "database/team.h"
#include "match/core/kitpreview.h"
#include "match/core/match.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/kits.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/panel.h"
#include "matchui/menus/screens.h"
#include "runtime/modestack.h"
#include "sound/sound.h"
#include "ui/menufileid.h"
#include "ui/nowloading.h"
#include "ui/resqueue.h"
#include "ui/sprite.h"
#include "ui/textpack.h"

uint32_t mmKitSelectState;
int8_t mmKitCombination[2];
uint32_t mmKitPartEdit[2];
uint32_t mmKitPartRow[2];
uint32_t mmKitEditedSide;
SpriteGroup* mmKitSpriteGroups[2][MM_KIT_GROUPS];

namespace {
enum : uint32_t { KS_0_LOAD = 0, KS_1_OPEN = 1, KS_2_UNCOVER = 2, KS_3_INPUT = 3, KS_4_CLOSE = 4 };
constexpr uint32_t kTitle = 0x12c0055, kHelp = 0xc90020;
constexpr uint32_t kFirstKitLabel = 0x6b0005, kSecondKitLabel = 0x6b0006, kVersus = 0x12c003c;
constexpr uint32_t kSideLabel[2] = {0x12c0057, 0x12c0058};
constexpr uint32_t kNoPartsTeam = 53;  // a team whose kit has no parts to edit
constexpr uint32_t kModeFive = 5;      // both sides the same team: the kits must differ
constexpr int kGuideKits = 19, kGuideNoParts = 2;
constexpr uint32_t kParts = 3;
constexpr uint8_t kFirstKitNumber = 1, kSecondKitNumber = 3;  // the team's kits by number
constexpr uint8_t kPartBit[kParts] = {1, 2, 4};  // shirt, shorts, socks
constexpr uint32_t kPartName[kParts] = {0x12c0154, 0x12c0155, 0x12c0156};
// One pad: the selections of each combination (side 0, side 1).
constexpr uint8_t kComboFlags[4][2] = {{0, 0}, {0, 63}, {63, 0}, {63, 63}};

uint32_t gResult;

int twoPads() { return cmpHumanSide == 3; }
uint8_t padOf(int side) { return side == 1 && twoPads() ? mmMenuPadSide1 : mmMenuPad; }
int editable(int side) { return dbResolveTeamId(mtMatchSetup.teamId[side]) != kNoPartsTeam; }
const char* text(uint32_t id) {
    const char* s = sprTextGet(TextId(id));
    return s ? s : "";
}
const char* kitLabel(int second) { return text(second ? kSecondKitLabel : kFirstKitLabel); }

void combinationFromFlags() {
    if (twoPads()) {
        for (int side = 0; side < 2; side++) mmKitCombination[side] = KitSelection[side] != 0;
    } else {
        mmKitCombination[0] = int8_t((KitSelection[0] == 63 ? 2 : 0) + (KitSelection[1] == 63 ? 1 : 0));
        mmKitCombination[1] = 0;
    }
}

// The kit pictures: nine part sheets, the small and sleeve sheets, the
// pattern textures.
constexpr int kKitPictureFile = 79;
constexpr uint32_t kFirstKitPicture = 20520, kKitPictures = 15;
constexpr int kKitPictureHeap = 5;
// Where each side's kit stands, right of its text rows (screen centre 0, 0),
// and the sizes of its pieces: a part cell (48 x 40) shown half as large again.
constexpr float kKitX = 110.0f, kKitY[2] = {-135.0f, -15.0f};
constexpr float kShirtW = 72.0f, kShirtH = 60.0f, kShortsW = 60.0f, kShortsH = 28.0f;
constexpr float kSockW = 18.0f, kSockH = 26.0f, kSockGap = 12.0f;
constexpr float kShirtDepth = 751.0f, kPartDepth = 749.0f;  // the draw-mode pair's depths
// The kit colour words the shorts and socks pictures are tinted with: the
// words the match dresses its players' shorts and socks in, so that the
// pictures show what the sides will wear.
constexpr int kShortsColour = 5, kSocksColour = 9;
// The kit record bytes that name the shorts' and the socks' patterns: the
// bytes the match dresses those parts from, so that the pictures show the
// patterns the sides will wear.
constexpr int kShortsPatternByte = 47, kSocksPatternByte = 48;
constexpr int kShirtSprites = KITP_PREVIEW_SPRITES;

struct KitPiece {
    float x, y, w, h, depth;
    int sprites;
};
// Shirt, shorts and the two socks, from the kit's top left corner.
constexpr KitPiece kPieces[MM_KIT_GROUPS] = {
    {0.0f, 0.0f, kShirtW, kShirtH, kShirtDepth, kShirtSprites},
    {(kShirtW - kShortsW) / 2, kShirtH, kShortsW, kShortsH, kPartDepth, 1},
    {kShirtW / 2 - kSockGap / 2 - kSockW, kShirtH + kShortsH, kSockW, kSockH, kPartDepth, 1},
    {kShirtW / 2 + kSockGap / 2, kShirtH + kShortsH, kSockW, kSockH, kPartDepth, 1},
};

int inMainMenu() { return sysModeGet(0) == SYS_MODE_4_MAIN_MENU; }

SpriteGroup* buildPiece(int side, int piece) {
    SpriteGroup* g = sprGroupCreate();
    if (!g) return nullptr;
    // Textured: a plain group draws each picture as a square of its tint.
    sprGroupSetMode(g, SPR_MODE_TEXTURED);
    const KitPiece& k = kPieces[piece];
    const float at[4] = {kKitX + k.x, kKitY[side] + k.y, k.depth, 1.0f};
    sprGroupSetPosition(g, at);
    const SprRect rect{0.0f, 0.0f, k.w, k.h};
    for (int i = 0; i < k.sprites; i++)
        if (Sprite2D* sp = sprGroupAddSprite(g)) sprSetCornerPositions(sp, &rect);
    sprGroupSetVisible(g, 1);
    return g;
}

uint8_t kitNumber(int side, uint8_t bit) { return (KitSelection[side] & bit) ? kSecondKitNumber : kFirstKitNumber; }

// A shorts or sock picture of the side's team in kit colour `colour`.
void dressPart(SpriteGroup* g, int side, uint8_t kit, int socks) {
    Sprite2D* sp = sprGroupGetSprite(g, 0);
    const Kit* k = dbGetTeamKit(mtMatchSetup.teamId[side], kit);
    if (!sp || !k) {
        sprGroupSetVisible(g, 0);
        return;
    }
    const int kind = k->body[KITB_KIND];
    const int shown = socks ? mtKitSocksSprite(sp, kit % 2, k->body[kSocksPatternByte], kind)
                            : mtKitShortsSprite(sp, kit % 2, k->body[kShortsPatternByte], kind);
    sprSetVisible(sp, shown);  // no picture: nothing rather than a blank square
    uint16_t colours[kSocksColour + 1];  // the record's bytes hold the words unaligned
    std::memcpy(colours, k->body, sizeof colours);
    uint8_t rgba[4];
    mtColour555ToRgba(colours, socks ? kSocksColour : kShortsColour, rgba);
    rgba[3] = 255;
    sprSetColour(sp, rgba);
    sprGroupSetVisible(g, 1);
}
}  // namespace

void mmKitSelectBuildKitSprites() {
    if (inMainMenu())
        for (uint32_t i = 0; i < kKitPictures; i++)
            mnTexPackLoadMember(kKitPictureFile, kFirstKitPicture + i, kKitPictureHeap);
    for (int side = 0; side < 2; side++)
        for (int piece = 0; piece < MM_KIT_GROUPS; piece++) mmKitSpriteGroups[side][piece] = buildPiece(side, piece);
    mmRedrawBits |= 2;
}

void mmKitSelectFreeKitSprites() {
    for (auto& side : mmKitSpriteGroups)
        for (SpriteGroup*& g : side) {
            if (g) sprGroupDestroy(g);
            g = nullptr;
        }
    if (inMainMenu())
        for (uint32_t i = 0; i < kKitPictures; i++) mnTexPackUnloadMember(kKitPictureFile, kFirstKitPicture + i);
}

void mmKitSelectOpen() {
    mmPanelOpen(text(kTitle));
    mmPanelSetFooter(text(kHelp));
    mmCheckKitClash();
    combinationFromFlags();
    mmSetButtonGuide(editable(0) || editable(1) ? kGuideKits : kGuideNoParts);
    mmKitSelectBuildKitSprites();
    mmKitPartEdit[0] = mmKitPartEdit[1] = 0;
    mmRedrawBits |= 2;
}

namespace {
// Which arrows show: a side choosing shows its combination arrows, a side
// editing its parts the part arrows beside its row.
struct KitArrows {
    uint8_t combination[2];  // side 0 (or the one pad), side 1
    int8_t partRow[2];       // the row the part arrows stand beside, -1 hidden
};
KitArrows gArrows;
// The kit each part of a side shows: 1 the first kit, 3 the second.
uint8_t gShownKit[2][kParts];

int editing(int side) { return twoPads() ? mmKitPartEdit[side] != 0 : mmKitPartEdit[0] && int(mmKitEditedSide) == side; }

void sideRows(int side, int row) {
    char line[96];
    const char* name = dbGetTeamName(mtMatchSetup.teamId[side], 0, 0);
    std::snprintf(line, sizeof line, "%s: %s", text(kSideLabel[side]), name ? name : "");
    mmPanelSetRow(row, line, 0);
    if (twoPads()) {
        const int second = mmKitCombination[side];
        const int arrows = gArrows.combination[side];
        std::snprintf(line, sizeof line, arrows ? "   <  %s  >" : "      %s", kitLabel(second));
        mmPanelSetRow(row + 1, line, arrows);
    }
    for (uint32_t p = 0; p < kParts; p++) {
        const int second = gShownKit[side][p] == kSecondKitNumber;
        const int here = gArrows.partRow[side] == int(p);
        std::snprintf(line, sizeof line, here ? "   %-7s <  %s  >" : "   %-7s    %s", text(kPartName[p]), kitLabel(second));
        mmPanelSetRow(row + 2 + int(p), line, here);
    }
}
}  // namespace

void mmKitSelectDrawArrows() {
    for (int side = 0; side < 2; side++) {
        const int edits = editing(side);
        gArrows.combination[side] = uint8_t(!edits && twoPads());
        gArrows.partRow[side] = int8_t(edits ? int(mmKitPartRow[side] % kParts) : -1);
    }
    if (!twoPads()) gArrows.combination[0] = !mmKitPartEdit[0];
}

void mmKitSelectDrawKits() {
    for (int side = 0; side < 2; side++)
        for (uint32_t p = 0; p < kParts; p++)
            gShownKit[side][p] = kitNumber(side, kPartBit[p]);
    for (int side = 0; side < 2; side++) {
        SpriteGroup* const* g = mmKitSpriteGroups[side];
        if (g[MM_KIT_SHIRT]) {
            mtKitPreviewForTeam(g[MM_KIT_SHIRT], mtMatchSetup.teamId[side], kitNumber(side, kPartBit[0]));
            // A layer whose picture is not loaded shows nothing rather than a blank square.
            for (int i = 0; i < kShirtSprites; i++)
                if (Sprite2D* sp = sprGroupGetSprite(g[MM_KIT_SHIRT], i); sp && !sp->texture) sprSetVisible(sp, 0);
        }
        if (g[MM_KIT_SHORTS]) dressPart(g[MM_KIT_SHORTS], side, kitNumber(side, kPartBit[1]), 0);
        for (int sock = MM_KIT_SOCK_L; sock <= MM_KIT_SOCK_R; sock++)
            if (g[sock]) dressPart(g[sock], side, kitNumber(side, kPartBit[2]), 1);
    }
}

void mmKitSelectDraw() {
    if (!(mmRedrawBits & 2)) return;
    mmRedrawBits &= ~2u;
    mmKitSelectDrawArrows();
    mmKitSelectDrawKits();
    char line[96];
    sideRows(0, 0);
    sideRows(1, 6);
    if (!twoPads()) {
        const int combo = mmKitCombination[0];
        const int arrows = gArrows.combination[0];
        std::snprintf(line, sizeof line, arrows ? "<  %s  %s  %s  >" : "   %s  %s  %s", kitLabel(combo >> 1),
                      text(kVersus), kitLabel(combo & 1));
        mmPanelSetRow(12, line, arrows);
    } else {
        mmPanelSetRow(12, "", 0);
    }
}

namespace {
int8_t stepCombination(int8_t value, uint32_t dir) {
    int8_t lo = 0, hi = 3;
    if (mtGameModeWord == kModeFive) lo = 1, hi = 2;
    else if (twoPads()) hi = 1;
    if (dir == MDSL_RIGHT) return value >= hi ? lo : int8_t(value + 1);
    return value <= lo ? hi : int8_t(value - 1);
}

// One side's frame while it chooses its kit; the screen's result or 0.
uint32_t choose(int side) {
    const uint8_t pad = padOf(side);
    const uint32_t dir = mdslDirRepeat[pad], button = mdslButton[pad];
    if (dir == MDSL_LEFT || dir == MDSL_RIGHT) {
        SD_call(MM_SOUND_CURSOR);
        int8_t& combo = mmKitCombination[twoPads() ? side : 0];
        combo = stepCombination(combo, dir);
        if (twoPads()) {
            KitSelection[side] = combo ? MM_KIT_SECOND : MM_KIT_FIRST;
        } else {
            KitSelection[0] = kComboFlags[combo][0];
            KitSelection[1] = kComboFlags[combo][1];
        }
        mmRedrawBits |= 2;
        return 0;
    }
    if (button == MDSL_CONFIRM) {
        if (side != 0) return 0;
        SD_call(MM_SOUND_CONFIRM);
        return 2;
    }
    if (button == MDSL_BACK) {
        SD_call(MM_SOUND_BACK);
        return 1;
    }
    if (button == MDSL_B12) {
        int edited = -1;
        if (twoPads()) edited = editable(side) ? side : -1;
        else edited = editable(0) ? 0 : editable(1) ? 1 : -1;
        if (edited < 0) return 0;
        SD_call(MM_SOUND_CONFIRM);
        if (twoPads()) {
            mmKitPartEdit[side] = 1;
            mmKitPartRow[side] = 0;
        } else {
            // Each side keeps its own row: an edit of side 1 starts where it was left.
            mmKitPartEdit[0] = 1;
            mmKitEditedSide = uint32_t(edited);
            if (edited == 0) mmKitPartRow[0] = 0;
        }
        mmRedrawBits |= 2;
    }
    return 0;
}

// One side's frame while it edits its kit's parts.
void editParts(int side) {
    const uint8_t pad = padOf(side);
    const uint32_t dir = mdslDirRepeat[pad], button = mdslButton[pad];
    const int flagSide = twoPads() ? side : 0;
    const int edited = twoPads() ? side : int(mmKitEditedSide);
    uint32_t& row = mmKitPartRow[edited];
    if (dir == MDSL_UP || dir == MDSL_DOWN) {
        SD_call(MM_SOUND_CURSOR);
        row = dir == MDSL_DOWN ? (row + 1) % kParts : (row + kParts - 1) % kParts;
    } else if (dir == MDSL_LEFT || dir == MDSL_RIGHT) {
        SD_call(MM_SOUND_VALUE);
        KitSelection[edited] ^= kPartBit[row % kParts];
    } else if (!twoPads() && (button == MDSL_B7 || button == MDSL_B8)) {
        const int to = button == MDSL_B8 ? 1 : 0;
        if (to != edited && editable(to)) {
            SD_call(MM_SOUND_CURSOR);
            mmKitPartRow[to] = row;
            mmKitEditedSide = uint32_t(to);
        }
    } else if (button == MDSL_CONFIRM || button == MDSL_B12) {
        SD_call(MM_SOUND_CONFIRM);
        mmKitPartEdit[flagSide] = 0;
    } else if (button == MDSL_BACK) {
        SD_call(MM_SOUND_BACK);
        mmKitPartEdit[flagSide] = 0;
    } else {
        return;
    }
    mmRedrawBits |= 2;
}

}  // namespace

uint32_t mmKitSelectInput() {
    const int sides = twoPads() ? 2 : 1;
    for (int side = 0; side < sides; side++) {
        if (mmKitPartEdit[side]) {
            editParts(side);
            continue;
        }
        const uint32_t r = choose(side);
        if (r) return r;
    }
    return 0;
}

void mmKitSelectFree() {
    mmKitSelectFreeKitSprites();
    mmPanelClose();
}

// 1 when closed: a back leaves no kit choice behind.
int mmKitSelectClose() {
    if (gResult == 1) mmKitResetSideWords();
    mmKitSelectFree();
    return 1;
}

// 1 once no cover is left over the screen.
int mmKitSelectUncover() { return mnScreenCoverOut(); }

uint32_t mmKitSelectScreen(int) {
    switch (mmKitSelectState) {
        case KS_0_LOAD:
            if (inMainMenu()) mnResQueuePrioritise(mnMenuFileId(kKitPictureFile));
            mmKitSelectState = KS_1_OPEN;
            return 0;
        case KS_1_OPEN:
            if (!mnResQueueIsReady(mnMenuFileId(kKitPictureFile))) return 0;
            mmKitSelectOpen();
            mmKitSelectDraw();
            mmKitSelectState = KS_2_UNCOVER;
            return 0;
        case KS_2_UNCOVER:
            if (mmKitSelectUncover()) mmKitSelectState = KS_3_INPUT;
            return 0;
        case KS_3_INPUT: {
            const uint32_t r = mmKitSelectInput();
            mmScreenResult = uint8_t(r);
            mmKitSelectDraw();
            if (r) {
                gResult = r;
                mmKitSelectState = KS_4_CLOSE;
            }
            return 0;
        }
        default:
            if (!mmKitSelectClose()) return 0;
            mmKitSelectState = KS_0_LOAD;
            return gResult;
    }
}

void mmKitSelectReset() {
    mmKitSelectState = KS_0_LOAD;
    mmKitCombination[0] = mmKitCombination[1] = 0;
    mmKitPartEdit[0] = mmKitPartEdit[1] = 0;
    mmKitPartRow[0] = mmKitPartRow[1] = 0;
    mmKitEditedSide = 0;
    gResult = 0;
}
