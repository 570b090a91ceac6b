#include "matchui/overlay/hudres.h"

#include <cstring>

#include "matchui/modes/replaypanel.h"
#include "matchui/officials.h"
#include "matchui/overlay/hudstyle.h"
#include "matchui/overlay/hudtask.h"
#include "matchui/overlay/onlineelems.h"
#include "matchui/overlay/panelentries.h"
#include "matchui/overlay/squadtexts.h"
#include "database/tables.h"
#include "match/core/match.h"
#include "platform/host/system.h"
#include "runtime/file.h"
#include "ui/font.h"
#include "ui/layoutdef.h"
#include "ui/menufileid.h"
#include "ui/menuservices.h"
#include "ui/nowloading.h"
#include "ui/textpack.h"
#include "ui/text.h"
#include "ui/texreg.h"
#include "ui/texttexlist.h"
#include "ui/ui.h"

namespace {

constexpr uint32_t kStyleLayouts[12] = {0x101f5, 0x101f6, 0x101f7, 0x101f8, 0x101f9, 0x101fa,
                                        0x101fb, 0x101fc, 0x101fd, 0x101fe, 0x10200, 0x101ff};
// The table: the style layout, the common one and the controlled-player
// panels' (kept), the text font 24
// (released once the text lists exist), language pack 11 (kept), and the
// result screen's layout, which the result screen's own resources would
// load once they are built (the pause loads its layout and texts itself),
// and the replay control panel's layout.
constexpr int8_t kArea = 2;
constexpr int kKept = 6, kDropped = 1;
MnResEntry gKept[kKept] = {{MN_RES_ENTRY_LAYOUT, 0, kArea},
                           {MN_RES_ENTRY_LAYOUT, HUD_ONLINE_LAYOUT, kArea},
                           {MN_RES_ENTRY_LAYOUT, HUD_PANEL_LAYOUT, kArea},
                           {MN_RES_ENTRY_TEXT_PACK, 11, kArea},
                           {MN_RES_ENTRY_LAYOUT, 0x10205, kArea},
                           {MN_RES_ENTRY_LAYOUT, REPLAY_PANEL_LAYOUT, kArea}};
constexpr MnResEntry kDropList[kDropped] = {{MN_RES_ENTRY_TEXT_FONT, 24, kArea}};
// Rounds of idle file queues a kept layout may stay missing before the load
// takes it for one the data folder lacks (or cannot read) and goes on
// without it: a request the queues dropped comes in on the next round.
constexpr uint8_t kLayoutTries = 3;
static_assert(kKept <= 8, "one bit of HudLoader::givenUp per kept entry");
enum : uint32_t { DONE_RESOURCES = 1u << 0, DONE_LISTS = 1u << 1, DONE_TASK = 1u << 2, DONE_RELEASED = 1u << 3 };
constexpr int kDigitFonts[2] = {33, 24};
constexpr const char* kDigits[10] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr TextId kLabels[3] = {0x000B002C, 0x000B002D, 0x000B0022};
constexpr TextId kLabelsLang5[3] = {0x000B0021, 0x000B0020, 0x000B0022};
constexpr TextId kBallText = 0x000A0009;
constexpr TextId kBallNames[8] = {0x000B0044, 0x000B0043, 0x000B0045, 0x000B0045,
                                  0x000B0045, 0x000B0048, 0x000B0046, 0x000B0047};
constexpr TextId kSpecialBall = 0x000B003F;  ///< the ball kinds past the named eight
constexpr uint32_t kLanguage5 = 5;

struct HudLoader {
    uint8_t exists;
    uint8_t step;
    uint8_t requested;  // step 0's requests are out
    uint32_t doneFlags;
    uint32_t styleLayout;
    uint8_t idleRounds;  // rounds the queues went idle with something missing
    uint8_t givenUp;     // kept layouts left out, one bit per entry
};
HudLoader gLoader;
TextTexList* gLists[HUD_TEXT_LISTS];

void request(bool droppedOnly) {
    if (!droppedOnly)
        for (int i = 0; i < kKept; i++)
            if (!(gLoader.givenUp & (1u << i))) mnResRequest(&gKept[i], 1);
    mnResRequest(kDropList, kDropped);
}
bool keptLoaded() {
    for (int i = 0; i < kKept; i++)
        if (!(gLoader.givenUp & (1u << i)) && !mnResAreLoaded(&gKept[i], 1)) return false;
    return true;
}
// Every entry asked for must be there, the text font too: the lists drawn
// from it would otherwise stay empty for the whole match. Only a layout the
// data lacks is left out (its elements stay hidden).
bool loaded(bool droppedOnly) {
    if (!fileQueuesIdle()) return false;
    return (droppedOnly || keptLoaded()) && mnResAreLoaded(kDropList, kDropped);
}
// The queues are idle and something is still missing: past the tries, each
// layout still missing is said once and left out, so that a data folder
// without it cannot hold the match at its load for ever.
void giveUpMissingLayouts() {
    if (gLoader.idleRounds < kLayoutTries) gLoader.idleRounds++;
    if (gLoader.idleRounds < kLayoutTries) return;
    for (int i = 0; i < kKept; i++) {
        const MnResEntry& e = gKept[i];
        const uint8_t bit = uint8_t(1u << i);
        if (e.kind != MN_RES_ENTRY_LAYOUT || (gLoader.givenUp & bit) || mnResAreLoaded(&e, 1)) continue;
        gLoader.givenUp |= bit;
        hostSay("layout %#x of the match overlay is not in the data folder or cannot be read; the overlay goes without it",
                e.id);
    }
}
void release(bool kept) {
    if (kept) mnResRelease(gKept, kKept);
    else mnResRelease(kDropList, kDropped);
}

TextTexList* listOf(const TextId* ids, int n) {
    const char* strings[4] = {};
    for (int i = 0; i < n; i++) strings[i] = sprTextGet(ids[i]);
    return lstTextTexListCreate(strings, n, 23, 0, 0, 0, 0);
}
// Slot 5: the ball's label and name, then the referee's name.
TextTexList* matchFactsList(TextId ball) {
    const char* name = mtOfficialName();
    const char* strings[3] = {sprTextGet(kBallText), sprTextGet(ball), name ? name : ""};
    return lstTextTexListCreate(strings, 3, 23, 0, 0, 0, 0);
}

bool stepResources() {
    const bool keepZeroOnly = gLoader.doneFlags & DONE_RELEASED;
    if ((gLoader.doneFlags & DONE_RESOURCES) && !keepZeroOnly) return true;
    if (!gLoader.requested) {
        gKept[0].id = hudStyleLayoutId();
        request(keepZeroOnly);
        gLoader.requested = 1;
    }
    if (!loaded(keepZeroOnly)) {
        // A request the file queues dropped is asked again once they are idle.
        if (fileQueuesIdle()) {
            if (!keepZeroOnly) giveUpMissingLayouts();
            request(keepZeroOnly);
        }
        return false;
    }
    gLoader.requested = 0;
    gLoader.styleLayout = hudStyleLayoutId();
    gLoader.doneFlags |= DONE_RESOURCES;
    return true;
}

// The lighter load of the text lists alone: font 23 and language pack 11,
// each asked for unless it is there, the lists built, and whatever this load
// brought in given back.
enum : uint8_t {
    LANG_RUNNING = 1u << 0,
    LANG_FONT_WAS_IN = 1u << 1,
    LANG_PACK_WAS_IN = 1u << 2,
    LANG_FAILED = 1u << 3,  ///< the last try found something missing
};
enum : uint8_t { LANG_STATE_REQUEST = 0, LANG_STATE_WAIT = 17, LANG_STATE_DONE = 80 };
constexpr MnResEntry kLangFont = {MN_RES_ENTRY_TEXT_FONT, 23, kArea};
constexpr MnResEntry kLangPack = {MN_RES_ENTRY_TEXT_PACK, 11, kArea};
struct HudLangLoad {
    uint8_t state;
    uint8_t flags;
};
HudLangLoad gLang;

bool present(const MnResEntry& e) { return mnResAreLoaded(&e, 1) != 0; }

void langFinish() {
    gLang.flags &= uint8_t(~LANG_RUNNING);
    gLang.state = LANG_STATE_DONE;
}

constexpr int kStadiumNameBytes = 60;

TextTexList* padNamesList() {
    // A name filling its 52 bytes has no terminator of its own.
    char names[HUD_PAD_OWNERS][HUD_PAD_OWNER_NAME_BYTES + 1] = {};
    const char* strings[HUD_PAD_OWNERS];
    for (int i = 0; i < HUD_PAD_OWNERS; i++) {
        std::memcpy(names[i], hudPadOwnerNames[i], HUD_PAD_OWNER_NAME_BYTES);
        strings[i] = names[i];
    }
    return lstTextTexListCreate(strings, HUD_PAD_OWNERS, 23, 0, 0, 0, 0);
}
// Slot 4: the name of the match's stadium (its record of the system data).
TextTexList* stadiumNameList() {
    char name[kStadiumNameBytes + 1] = {};
    if (const uint8_t* r = dbGetBlock3Record(mtMatchSetup.stadium)) std::memcpy(name, r, kStadiumNameBytes);
    const char* strings[1] = {name};
    return lstTextTexListCreate(strings, 1, 23, 0, 0, 0, 0);
}

// The lists lettered in font 23 from pack 11's texts, each when missing.
void textFontListsCreate() {
    hudSquadNamesCreate();
    if (!gLists[3]) gLists[3] = padNamesList();
    if (!gLists[4]) gLists[4] = stadiumNameList();
    if (!gLists[5]) {
        gLists[5] = matchFactsList(hudBallNameId());
    }
    if (!gLists[2]) gLists[2] = listOf(sprTextLanguage() == kLanguage5 ? kLabelsLang5 : kLabels, 3);
}

}  // namespace

char hudPadOwnerNames[HUD_PAD_OWNERS][HUD_PAD_OWNER_NAME_BYTES];

int hudLangPackLoadStart() {
    if (gLang.flags & LANG_RUNNING) return 0;
    gLang = HudLangLoad{LANG_STATE_REQUEST, LANG_RUNNING};
    return 1;
}

int hudLangPackLoadPoll() {
    switch (gLang.state) {
    case LANG_STATE_REQUEST: {
        if (hudSquadNamesExist()) {
            langFinish();
            return 1;
        }
        // After a failed try the font and the pack may be this load's own.
        const bool recordPresence = !(gLang.flags & LANG_FAILED);
        if (present(kLangFont)) {
            if (recordPresence) gLang.flags |= LANG_FONT_WAS_IN;
        } else {
            mnResRequest(&kLangFont, 1);
        }
        if (present(kLangPack)) {
            if (recordPresence) gLang.flags |= LANG_PACK_WAS_IN;
        } else {
            mnResRequest(&kLangPack, 1);
        }
        gLang.state = LANG_STATE_WAIT;
        return 0;
    }
    case LANG_STATE_WAIT:
        if (!fileQueuesIdle()) return 0;
        if (!present(kLangFont) || !present(kLangPack)) {
            gLang.flags |= LANG_FAILED;
            gLang.state = LANG_STATE_REQUEST;
            return 0;
        }
        // Only what font 23 letters: the digits' fonts come with the loader's
        // own steps, and a list built before its font is in stays blank.
        textFontListsCreate();
        if (!(gLang.flags & LANG_FONT_WAS_IN)) mnResRelease(&kLangFont, 1);
        if (!(gLang.flags & LANG_PACK_WAS_IN)) mnResRelease(&kLangPack, 1);
        langFinish();
        return 1;
    default: return 1;
    }
}

void hudResLoadStart() {
    if (gLoader.exists) return;
    hudStyleRefresh();
    std::memset(&gLoader, 0, sizeof gLoader);
    gLoader.exists = 1;
}

uint32_t hudStyleLayoutId() {
    const uint32_t style = hudGetStyle();
    return kStyleLayouts[style < 12 ? style : 0];
}

int hudResLoadStep() {
    if (!gLoader.exists) {
        hudResLoadStart();
        return 0;
    }
    switch (gLoader.step) {
    case 0:
        if (!stepResources()) return 0;
        gLoader.step = 1;
        [[fallthrough]];
    case 1:
        if (!(gLoader.doneFlags & DONE_LISTS)) {
            hudTextListsCreate();
            gLoader.doneFlags |= DONE_LISTS;
        }
        gLoader.step = 2;
        [[fallthrough]];
    case 2:
        if (!(gLoader.doneFlags & DONE_TASK)) {
            hudTaskStart();
            hudShow(0);
            gLoader.doneFlags |= DONE_TASK;
        }
        gLoader.step = 3;
        [[fallthrough]];
    case 3:
        if (!(gLoader.doneFlags & DONE_RELEASED)) {
            release(false);
            gLoader.doneFlags |= DONE_RELEASED;
        }
        gLoader.step = 4;
        [[fallthrough]];
    default: return 1;
    }
}

int hudResUnloadStep() {
    if (!gLoader.exists) return 1;
    if (gLoader.step == 0 && gLoader.requested && !hudResLoadStep()) return 0;
    if (gLoader.doneFlags & DONE_TASK) {
        hudExit();
        gLoader.doneFlags &= ~DONE_TASK;
        gLoader.step = 2;
        return 0;
    }
    if (gLoader.doneFlags & DONE_LISTS) {
        hudTextListsDestroy();
        hudEmblemReleaseReset();
        hudEmblemRelease();
        gLoader.doneFlags &= ~DONE_LISTS;
        gLoader.step = 0;
        return 0;
    }
    if (gLoader.doneFlags & DONE_RESOURCES) release(true);
    sprTexPackUnload(mnMenuFileId(MN_OVERLAY_PICTURE_PACK));  // loaded with the match picture
    std::memset(&gLoader, 0, sizeof gLoader);
    return 1;
}

uint32_t hudLoaderStyleLayout() { return gLoader.exists ? gLoader.styleLayout : 0; }
int hudResLoading() { return gLoader.exists; }

TextTexList* hudTextList(int n) { return gLists[n >= 0 && n < HUD_TEXT_LISTS ? n : 0]; }
void* hudDigitGlyph(int n, int font) {
    if (font != 0 && font != 1) return nullptr;
    TextTexture* t = lstTextTexListGet(gLists[font], n);
    return t;
}

uint32_t hudBallNameId() { return hudBallKind() < 8 ? kBallNames[hudBallKind()] : kSpecialBall; }
TextTexture* hudBallNameTexture() { return lstTextTexListGet(gLists[5], 1); }
TextTexture* hudTextListPick() { return lstTextTexListGet(gLists[5], 2); }
TextTexture* hudTextListItem() { return lstTextTexListGet(gLists[4], 0); }

void* hudPadNameDraw(int n, const float** uv, uint16_t* width, uint16_t* height) {
    return lstTextTexListGetImage(gLists[3], n, uv, width, height);
}

void hudPadNamesListRebuild() {
    lstTextTexListDestroy(gLists[3]);
    gLists[3] = padNamesList();
}

void hudDigitListCreate() {
    if (!gLists[1]) gLists[1] = lstTextTexListCreate(kDigits, 10, kDigitFonts[1], 0, 0, 0, 0);
}

int hudPositionClass(const uint8_t (*lists)[8], int code) {
    // Codes 0..11 are their own class; the rest fold onto the wide and forward roles.
    static constexpr uint8_t kClass[32] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                           12, 13, 14, 15, 10, 11, 12, 14, 13, 14, 15, 12, 11, 9,  14, 12};
    // A formation's own lists place codes 8..19 by where it keeps them.
    static constexpr uint8_t kRemap[16] = {8, 9, 10, 11, 12, 13, 14, 15, 8, 9, 10, 11, 16, 17, 18, 19};
    constexpr int kListedFirst = 8, kListedLast = 19;
    if (code < 0 || code >= 32) return 0;
    if (lists && code >= kListedFirst && code <= kListedLast) {
        for (int j = 0; j < 2; j++)
            for (int k = 0; k < 8; k++)
                if (lists[j][k] == code) return kClass[kRemap[k + 8 * j]];
    }
    return kClass[code];
}

void hudDigitListsCreate() {
    for (int k = 0; k < 2; k++)
        if (!gLists[k]) gLists[k] = lstTextTexListCreate(kDigits, 10, kDigitFonts[k], 0, 0, 0, 0);
}

void hudTextListsCreate() {
    textFontListsCreate();
    hudSquadListsCreate();
    hudDigitListsCreate();
}

void hudTextListsDestroy() {
    for (TextTexList*& l : gLists) {
        lstTextTexListDestroy(l);
        l = nullptr;
    }
    hudSquadListsDestroy();
}

void hudResReset() {
    std::memset(&gLoader, 0, sizeof gLoader);
    gLang = HudLangLoad{};
    std::memset(gLists, 0, sizeof gLists);
}
