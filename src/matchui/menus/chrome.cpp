/*
 * Drives the parts around a menu's content: button guide, backdrop, header, help line, scroll bar
 * and side help, plus the row input for option lists. The guide and backdrop setters keep the last
 * preset or kind in a global, which the next call reads to skip repeated work or to find what it
 * must release. Backdrop handles live in mmBackdropSlots or mmBackdropGroup, depending on the
 * kind. List input reads the mdsl pad arrays and returns a code, leaving redraw and closing to its
 * caller.
 */
#include "matchui/menus/chrome.h"

#include <iterator>

#include "match/core/match.h"
#include "matchui/menus/onlinesides.h"
#include "matchui/menus/optlist.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "sound/sound.h"
#include "net/transport/transport.h"
#include "runtime/modestack.h"
#include "runtime/view.h"
#include "ui/btnguide.h"
#include "ui/easyhelp.h"
#include "ui/header.h"
#include "ui/layoutdef.h"
#include "ui/msgwindow.h"
#include "ui/nowloading.h"
#include "ui/resqueue.h"
#include "ui/sprite.h"
#include "ui/textpack.h"
#include "ui/texreg.h"
#include "ui/widget.h"

// 255 lies outside the preset range, so the first request for a preset 0..27 passes the equality
// test in mmSetButtonGuide.
int32_t mmGuidePreset = 255;
uint32_t mmRedrawBits;
int32_t mmBackdropKind = MM_BACKDROP_1_MAIN;
// Indexed by the slot in kBackdrops, not by the kind: kind 2 keeps its layout in slot 5.
Layout2D* mmBackdropSlots[MM_BACKDROP_SLOTS];
SpriteGroup* mmBackdropGroup;

namespace {

struct GuidePreset {
    uint8_t count;
    uint8_t empties;  // 1: the guide is emptied first; 2: closed
    BtnGuidePair entries[4];
};
constexpr uint8_t kEmpty = 1, kClose = 2;
// Each entry: the pad-event service's button index and its label.
const GuidePreset kGuidePresets[MM_GUIDE_PRESETS] = {
    {1, 0, {{5, 0x6c0023}}},
    {1, 0, {{6, 0x6c0029}}},
    {2, 0, {{5, 0x6c0023}, {6, 0x6c0029}}},
    {3, 0, {{5, 0x6c0023}, {6, 0x6c0029}, {11, 0x6c003a}}},
    {3, 0, {{5, 0x6c0023}, {6, 0x6c0029}, {13, 0x6c0030}}},
    {4, 0, {{5, 0x6c0023}, {6, 0x6c0029}, {11, 0x10016}, {13, 0x6c0030}}},
    {3, 0, {{5, 0x6c0023}, {6, 0x6c0029}, {12, 0x50014}}},
    {3, 0, {{5, 0x6c0023}, {6, 0x6c0029}, {12, 0x50013}}},
    {3, 0, {{5, 0x6c0023}, {6, 0x6c0029}, {12, 0x6c0038}}},
    {4, 0, {{5, 0x6c0023}, {11, 0x6c003a}, {12, 0x6c004b}, {13, 0x6c0030}}},
    {3, 0, {{5, 0x6c0023}, {12, 0x6c004b}, {13, 0x6c0030}}},
    {3, 0, {{5, 0x6c0023}, {11, 0x6c003a}, {13, 0x6c0030}}},
    {3, 0, {{5, 0x6c0023}, {12, 0x6c004b}, {13, 0x6c0030}}},
    {2, 0, {{5, 0x6c0023}, {13, 0x6c0030}}},
    {3, 0, {{11, 0x200db}, {5, 0x6c0023}, {6, 0x6c0029}}},
    {2, 0, {{6, 0x6c0029}, {13, 0x6c0030}}},
    {3, 0, {{11, 0x1f60020}, {5, 0x6c0023}, {10, 0x1f6001f}}},
    {3, 0, {{11, 0x1f60020}, {6, 0x6c0029}, {10, 0x1f6001f}}},
    {3, 0, {{11, 0x1f60020}, {10, 0x1f6001f}, {12, 0x6b000f}}},
    {3, 0, {{5, 0x6c0023}, {6, 0x6c0029}, {12, 0x6b000f}}},
    {2, kEmpty, {{11, 0x200e5}, {9, 0x200e7}}},
    {2, kEmpty, {{11, 0x200e6}, {9, 0x200e7}}},
    {1, 0, {{9, 0x200e7}}},
    {1, 0, {{5, 0x310002}}},
    {1, 0, {{5, 0x6c0078}}},
    {1, 0, {{5, 0x6c0025}}},
    {0, kEmpty, {}},
    {0, kClose, {}},
};

void play(uint32_t sound) { SD_call(sound); }

// The backdrop layouts by language 0..6.
constexpr uint32_t kBackdropLayouts[7] = {0x10102cc, 0x10102cd, 0x10102ce, 0x10102cf, 0x10102d1, 0x10102d0, 0x10102cc};
constexpr uint32_t kPlainBackdropLayout = 0x102d9;
constexpr int kMenuTextureFile = 234;
constexpr int kBackdropTextureSlot = 5;
constexpr uint32_t kBackdropPictureTexture = 20241;
constexpr uint32_t kFadePictureTexture = 20159;
constexpr uint32_t kWhiteTexelTexture = 20000;  // a plain texel at (121, 125)
constexpr float kFadeGroupDepth = 15000.0f;
constexpr uint32_t kFadeGroupMode = 3;
constexpr uint8_t kFadeTopAlpha = 0x66;
constexpr float kScreenW = 512.0f, kScreenH = 448.0f;
constexpr uint8_t kPlaying = 2, kStopped = 0;

// Per kind: the layout's sequence and slot (-1 none), and the cover picture.
struct BackdropRow {
    // Slot -1 means the kind has no layout to create or free; a cover of 0 makes
    // mmScreenCoverForMode fall back to 1.
    int8_t sequence, slot;
    uint32_t cover;
};
constexpr BackdropRow kBackdrops[8] = {
    {-1, -1, 0}, {0, 0, 20239}, {5, 5, 20240}, {7, 7, 20241}, {6, 6, 20039}, {-1, -1, 0}, {-1, -1, 20159}, {1, 1, 0},
};

// Builds kind 6 as one group with two full-screen sprites, the picture first and a dark gradient
// added after it. If the group can't be made, mmBackdropGroup is left null, which mmBackdropFree
// accepts.
void buildFadeBackdrop() {
    // Outside the main menu too when the title menu gave the picture back:
    // the pack, kept through the match, unpacks it again.
    if (sysModeGet(0) == SYS_MODE_4_MAIN_MENU || !sprTexFind(kFadePictureTexture))
        mnTexPackLoadMember(kMenuTextureFile, kFadePictureTexture, kBackdropTextureSlot);
    SpriteGroup* g = sprGroupCreate();
    mmBackdropGroup = g;
    if (!g) return;
    sprGroupSetMode(g, kFadeGroupMode);
    // Places the group at (-256, -224), so that corners given from (0, 0) to (512, 448) end up
    // centred on the origin.
    const float at[4] = {-kScreenW / 2, -kScreenH / 2, kFadeGroupDepth, 1.0f};
    sprGroupSetPosition(g, at);
    const SprRect full{0.0f, 0.0f, kScreenW, kScreenH};
    if (Sprite2D* picture = sprGroupAddSprite(g)) {
        sprSetCornerPositions(picture, &full);
        sprSetTexture(picture, sprTexFind(kFadePictureTexture));
        const SprUvRect src{0, 0, uint16_t(kScreenW), uint16_t(kScreenH / 2)};
        sprSetUvRect(picture, &src);
    }
    if (Sprite2D* fade = sprGroupAddSprite(g)) {
        sprSetCornerPositions(fade, &full);
        sprSetTexture(fade, sprTexFind(kWhiteTexelTexture));
        const SprUvRect src{121, 125, 1, 1};
        sprSetUvRect(fade, &src);
        const uint8_t top[4] = {0, 0, 0, kFadeTopAlpha}, bottom[4] = {0, 0, 0, 0};
        sprSetCornerColour(fade, 0, top);
        sprSetCornerColour(fade, 1, top);
        sprSetCornerColour(fade, 2, bottom);
        sprSetCornerColour(fade, 3, bottom);
    }
}

// The cursor moves by delta, wrapping between first and last, over locked
// rows. A list with every row locked stops after one turn, the cursor where
// it was.
void moveCursor(int8_t* cursor, int first, int last, const OptionItem* rows, int count, int delta) {
    const int from = *cursor;
    int at = from;
    const int span = last - first + 1;
    // At most span steps: from 3 in a list 0..3 with row 0 locked, a step down gives 4, wraps to
    // 0, skips it and stops at 1.
    for (int tries = 0; tries < span; tries++) {
        at += delta;
        if (at < first) at = last;
        if (at > last) at = first;
        // A position without a record counts as unlocked, so the cursor can rest beyond count when
        // last allows it.
        const bool locked = at >= 0 && at < count && rows[at].locked;
        if (!locked) {
            *cursor = int8_t(at);
            return;
        }
    }
    *cursor = int8_t(from);
}

}  // namespace

void mmSetButtonGuide(int32_t preset) {
    // Only a change of preset reaches the guide, so a guide altered by other calls is not put back
    // by repeating the preset.
    if (preset == mmGuidePreset) return;
    mmGuidePreset = preset;
    if (preset < 0 || preset >= MM_GUIDE_PRESETS) {
        mnBtnGuideSet(nullptr, 0);
        return;
    }
    const GuidePreset& p = kGuidePresets[preset];
    if (p.empties == kClose) {
        mnBtnGuideClose();
        return;
    }
    if (p.empties == kEmpty) mnBtnGuideClear();
    BtnGuidePair list[4];
    int n = 0;
    for (int i = 0; i < p.count; i++)
        if (p.entries[i].textId != 0) list[n++] = p.entries[i];
    mnBtnGuideSet(list, n);
}

uint32_t mmBackdropLayoutFor(uint32_t language) { return kBackdropLayouts[sprLangRow(language, int(std::size(kBackdropLayouts)))]; }

// Replaces the backdrop and returns the new object: a SpriteGroup for kind 6, a Layout2D for other
// kinds that have one, otherwise null. The caller must know the kind before casting, and
// mmBackdropFree destroys the object.
void* mmSetBackdrop(int32_t kind) {
    // Has to run before the kind changes, because the release picks the old object by
    // mmBackdropKind.
    mmBackdropFree();
    mmBackdropKind = kind;
    if (kind < MM_BACKDROP_1_MAIN || kind > MM_BACKDROP_7_PLAIN) return nullptr;
    if (kind == MM_BACKDROP_6_FADE) {
        buildFadeBackdrop();
        return mmBackdropGroup;
    }
    const BackdropRow& row = kBackdrops[kind];
    if (row.slot < 0) return nullptr;
    if (kind == MM_BACKDROP_3_PICTURE) mnTexPackLoadMember(kMenuTextureFile, kBackdropPictureTexture, kBackdropTextureSlot);
    const bool plain = kind == MM_BACKDROP_7_PLAIN;
    LayoutDef* def = sprLayoutDefFind(plain ? kPlainBackdropLayout : mmBackdropLayoutFor(sysGetLanguage(1)));
    Layout2D* l = mnLayoutCreate(def, row.sequence, 0, plain ? kStopped : kPlaying, 0, 1);
    mmBackdropSlots[row.slot] = l;
    return l;
}

// Releases whatever mmBackdropKind names and ends at MM_BACKDROP_NONE, so a second call finds
// nothing to do.
void mmBackdropFree() {
    const int32_t kind = mmBackdropKind;
    if (kind == MM_BACKDROP_6_FADE) {
        if (mmBackdropGroup) {
            while (sprGroupCount(mmBackdropGroup) > 0) sprGroupRemoveSprite(mmBackdropGroup, sprGroupGetSprite(mmBackdropGroup, 0));
            sprGroupDestroy(mmBackdropGroup);
        }
        mmBackdropGroup = nullptr;
    } else if (kind >= MM_BACKDROP_1_MAIN && kind <= MM_BACKDROP_7_PLAIN && kBackdrops[kind].slot >= 0) {
        Layout2D*& l = mmBackdropSlots[kBackdrops[kind].slot];
        if (l) mnLayoutDestroy(l);
        l = nullptr;
    }
    mmBackdropKind = MM_BACKDROP_NONE;
}

uint32_t mmBackdropCoverPicture() {
    return mmBackdropKind >= 0 && mmBackdropKind <= MM_BACKDROP_7_PLAIN ? kBackdrops[mmBackdropKind].cover : 0;
}

int mmScreenCoverForMode(int kind) {
    (void)kind;  // the mode-five now-loading cover waits for the title menu's choices
    if (sysModeGet(0) != SYS_MODE_4_MAIN_MENU) return mnScreenCoverIn(1);
    const uint32_t picture = mmBackdropCoverPicture();
    return mnScreenCoverIn(picture ? picture : 1);
}

// A connection overrides everything else. After that the game mode decides, in some cases together
// with the top-level mode: game mode 1 gives 4 under SYS_MODE_7_MENU and 6 elsewhere.
int mmHeaderStyle() {
    if (netIsActive()) return 5;
    const uint32_t top = sysModeGet(0);
    switch (mtGameModeWord) {
    case 0:
    case 5:
    case 7: return top == SYS_MODE_4_MAIN_MENU ? 6 : 0;
    case 1:
    case 2: return top == SYS_MODE_7_MENU ? 4 : 6;
    case 4: return top == SYS_MODE_7_MENU ? 3 : 6;
    case 12: return 0;
    default: return 6;
    }
}

void mmSetHeader(uint32_t title) {
    mnHeaderShow(1);
    mnHeaderSetBasis(0, mmHeaderStyle(), title, 1);
}

void mmSetHelpLine(uint32_t value) {
    // Values 0 to 2 are commands, so no text may use those ids. A lookup that finds no text and
    // returns 0 switches the line off.
    switch (value) {
    case 0:
    case 1: mnEasyHelpShow(int(value)); return;
    case 2: mnEasyHelpClearText(); return;
    default: mnEasyHelpSetText(value); return;
    }
}

int mmIsCompetitionMode() {
    return mtGameModeWord == 1 || mtGameModeWord == 2 || mtGameModeWord == 4 || mtGameModeWord == 14 ? 1 : 0;
}

// Steps a value and always wraps: with a range of 1..3, down from 3 gives 1 and up from 1 gives 3.
// The limit is tested before the arithmetic, so a value of 0 is never decremented.
uint16_t mmStepValue(uint32_t direction, uint16_t value, uint16_t min, uint16_t max) {
    switch (direction) {
    case MDSL_DOWN:
    case MDSL_RIGHT: return value >= max ? min : uint16_t(value + 1);
    case MDSL_UP:
    case MDSL_LEFT: return value <= min ? max : uint16_t(value - 1);
    default: return value;
    }
}

// Handles one frame of input, confirm and back before directions, and returns what happened. Back
// leaves edited values as they are; committedValue still holds the earlier ones for a caller that
// wants to restore them.
uint32_t mmListInput(int8_t* cursor, int first, int last, OptionItem* rows, int count) {
    const int pad = mmMenuPad < MDSL_PADS ? mmMenuPad : 0;
    if (mdslButton[pad] == MDSL_CONFIRM) {
        // Confirm commits all the rows, not just the one under the cursor.
        for (int i = 0; i < count; i++) rows[i].committedValue = rows[i].value;
        play(MM_SOUND_CONFIRM);
        return MM_LIST_CONFIRM;
    }
    if (mdslButton[pad] == MDSL_BACK) {
        play(MM_SOUND_BACK);
        return MM_LIST_BACK;
    }
    const uint32_t dir = mdslDirRepeat[pad];
    // Tested after the buttons, so confirm and back work even without a cursor or with an empty
    // range.
    if (!cursor || first > last) return MM_LIST_NONE;
    switch (dir) {
    case MDSL_UP:
    case MDSL_DOWN: {
        const int8_t before = *cursor;
        moveCursor(cursor, first, last, rows, count, dir == MDSL_UP ? -1 : 1);
        // Silent when locked rows kept the cursor in place, although the direction code is
        // returned all the same.
        if (*cursor != before) play(MM_SOUND_CURSOR);
        return dir == MDSL_UP ? MM_LIST_UP : MM_LIST_DOWN;
    }
    case MDSL_LEFT:
    case MDSL_RIGHT: {
        const int at = *cursor;
        // The limits are tested by equality, so value must already lie in min..max. At max 4 a
        // step right gives min with wrap set and stays at 4 without it. No sound is played for a
        // value change.
        if (at >= 0 && at < count) {
            OptionItem& r = rows[at];
            if (dir == MDSL_LEFT)
                r.value = r.value == r.min ? (r.wrap ? r.max : r.value) : uint16_t(r.value - 1);
            else
                r.value = r.value == r.max ? (r.wrap ? r.min : r.value) : uint16_t(r.value + 1);
        }
        return dir == MDSL_LEFT ? MM_LIST_LEFT : MM_LIST_RIGHT;
    }
    default:
        return MM_LIST_NONE;
    }
}

void mmSetRedrawBit(uint32_t* word, uint32_t bit) {
    if (word && !(*word & bit)) *word |= bit;
}

namespace {
Widget2D* gScrollRoot;
Widget2D* gScrollFrame;

// The side screens' help: four pages offline, two in a network connection.
constexpr uint32_t kSideHelpOffline[] = {0xc90009, 0xc9000d, 0xc9000b, 0xc9000c};
constexpr uint32_t kSideHelpOnline[] = {0xc90010, 0xc9000b};
constexpr int kSideHelpPages = 9;  // the page a caller may start on: 0..8
constexpr uint32_t kHelpTextPage = 2;  // a help page given by its text id
// Static because gSideHelpLines points to the list, the list points to the entries, and
// mmSideScreenHelpLines hands the chain out after the help was opened.
MnMsgEntry gSideHelpEntries[kSideHelpPages];
const MnMsgEntry* gSideHelpList[kSideHelpPages];
MnMsgLines gSideHelpLines;
}  // namespace

void mmScrollBarCreate(float x, float y, float depth, float trackW, float trackH, float thumbW, float thumbH) {
    static const float kRootRect[4] = {0, 0, 200, 200};
    static const uint8_t kWhite[4] = {255, 255, 255, 255};
    gScrollRoot = sprWidgetCreateRoot();
    sprWidgetSetVisible(gScrollRoot, 1);
    sprWidgetSetZ(gScrollRoot, 0.0f);
    sprWidgetSetRect(gScrollRoot, kRootRect, nullptr);
    Widget2D* panel = sprPanelCreate(gScrollRoot);
    sprWidgetSetVisible(panel, 1);
    sprWidgetSetZ(panel, depth);
    gScrollFrame = sprBarCreate(panel);
    sprWidgetSetVisible(gScrollFrame, 1);
    const float rect[4] = {x, y, trackW, trackH};
    sprWidgetSetRect(gScrollFrame, rect, nullptr);
    float track[2] = {trackW, trackH}, thumb[2] = {thumbW, thumbH};
    sprBarSetPartSize(gScrollFrame, 0, track);
    sprBarSetPartSize(gScrollFrame, 1, thumb);
    sprBarSetColour(gScrollFrame, kWhite);
}
void mmScrollBarSetPos(float fraction) { sprBarSetFraction(gScrollFrame, fraction); }
void mmScrollBarFree() {
    // The frame goes with its root's subtree.
    if (gScrollRoot) sprWidgetDestroyRoot(gScrollRoot);
    gScrollRoot = gScrollFrame = nullptr;
}
Widget2D* mmScrollBarFrame() { return gScrollFrame; }

// Picks the guide for the side screens: open help comes first, then the team setup variant, which
// is considered only outside the main menu.
void mmSideScreenGuide() {
    int32_t preset = MM_GUIDE_SIDES;
    if (mnHelpIsOpen()) {
        preset = MM_GUIDE_HELP_OPEN;
    } else if (sysModeGet(0) != SYS_MODE_4_MAIN_MENU) {
        // Refreshes the flag right before it is read; the clear at the end keeps it from carrying
        // over to the next call.
        mmUpdateAnyKindZeroOnSide();
        if (mmAnyKindZeroOnSide()) preset = MM_GUIDE_SIDES_TEAM_SETUP;
    }
    mmSetButtonGuide(preset);
    mmClearAnyKindZeroOnSide();
}

void mmSideScreenHelp(int page) {
    const bool online = netIsActive() != 0;
    const uint32_t* texts = online ? kSideHelpOnline : kSideHelpOffline;
    const int count = online ? int(std::size(kSideHelpOnline)) : int(std::size(kSideHelpOffline));
    // Two different corrections: a page outside 0..8 goes to the first page, while 4..8 offline or
    // 2..8 online goes to the last.
    if (page < 0 || page >= kSideHelpPages) page = 0;
    // The window opens on the page asked for; one past the list shows its last page.
    if (page >= count) page = count - 1;
    int n = 0;
    // Starts the list at the page asked for and leaves out the ones before it: page 1 offline
    // gives three entries, page 6 gives one.
    for (int i = page; i < count; i++, n++) {
        gSideHelpEntries[n] = MnMsgEntry{kHelpTextPage, nullptr, texts[i]};
        gSideHelpList[n] = &gSideHelpEntries[n];
    }
    gSideHelpLines = MnMsgLines{gSideHelpList, n};
    mnHelpOpenDefault(&gSideHelpLines);
}
const MnMsgLines* mmSideScreenHelpLines() { return &gSideHelpLines; }

int mmHelpRequested() {
    if (sysModeGet(0) == SYS_MODE_4_MAIN_MENU || mnHelpIsOpen()) return 0;
    // All pads are asked, not just mmMenuPad.
    for (uint32_t b : mdslButton)
        if (b == MDSL_B11) return 1;
    return 0;
}

void mmChromeReset() {
    // Only forgets the handles; destroying the objects is up to mmScrollBarFree and
    // mmBackdropFree, called beforehand.
    gScrollRoot = gScrollFrame = nullptr;
    gSideHelpLines = MnMsgLines{};
    mmClearAnyKindZeroOnSide();
    mmBackdropKind = MM_BACKDROP_1_MAIN;
    for (Layout2D*& l : mmBackdropSlots) l = nullptr;
    mmBackdropGroup = nullptr;
    mmGuidePreset = 255;
    mmRedrawBits = 0;
}
