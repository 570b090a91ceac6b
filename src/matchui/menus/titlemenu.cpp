#include "matchui/menus/titlemenu.h"

#include <algorithm>

#include "match/core/match.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/entryrunner.h"
#include "matchui/menus/extras.h"
#include "matchui/menus/musicplayer.h"
#include "matchui/menus/pointshop.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/padsides.h"
#include "matchui/menus/panel.h"
#include "matchui/menus/support.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/unlocks.h"
#include "modes/competition/competition.h"
#include "platform/win32/winmain.h"
#include "runtime/fade.h"
#include "save/save.h"
#include "sound/sound.h"
#include "ui/header.h"
#include "ui/nowloading.h"
#include "ui/resqueue.h"
#include "ui/sprite.h"
#include "ui/texreg.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/menufileid.h"
#include "ui/textpack.h"

uint32_t titleReturnFlag;
uint32_t mmTitleState;
uint16_t mmTitleLevel;
uint32_t mmTitleIdle;
uint8_t mmTitleMusicState = MM_MUSIC_SETTLED;
uint8_t mmTitleItemState[MM_TITLE_ITEM_SLOTS];
int32_t mmTitleItemStep[MM_TITLE_ITEM_SLOTS];
uint32_t mmTitleThirdCount;

namespace {
constexpr uint32_t kKindEdit = 5, kKindOptions = 6, kKindOnline = 7, kKindQuit = 8, kKindModeFive = 4;
constexpr int kGuideTitle = 0, kGuideSub = 2;
constexpr uint32_t kHeaderTitle = 0x12c0019;
constexpr uint32_t kQuitQuestion = 0x12c0060;  // "Quit the game?"
// The item layouts' steps: entering plays 0..40, becoming current 41-44,
// current 45-95, leaving 96-100.
constexpr int32_t kStepCurrentFirst = 45, kStepCurrentLast = 95, kStepBecoming = 41, kStepLeaving = 96,
                  kStepLeavingLast = 100;

constexpr uint32_t kUnlockModeFiveExtra = 5, kUnlockMusic = 2, kUnlockMusicAll = 3;
// The two pictures of the menu textures' file the menu never shows (the
// picture backdrop's and the fade backdrop's), given back as it has opened;
// those backdrops unpack them again when they are built.
constexpr int kMenuTextureFile = 234;
constexpr uint32_t kUnshownPictures[2] = {20241, 20159};

uint8_t gOpenStep, gCloseStep;
// The music state's switches: 0 back to the menu music, 2 to the extras music.
constexpr uint8_t MM_MUSIC_TO_MENU = 0, MM_MUSIC_TO_EXTRAS = 2;
uint8_t gExtrasMusic;  // 1 while the extras music is the one asked for
uint32_t gPreviousKind;

// The items' plates behind the kinds' names, one layout instance a kind on
// the panel's rows; the screen asks for their layout when no loader has it in.
constexpr float kItemX = -190.0f, kItemFirstY = -133.0f, kItemRowStep = 20.0f;
constexpr float kItemDepth = 1250.0f;  // behind the panel's texts
Layout2D* gItem[MM_TITLE_KINDS];
uint8_t gItemLayoutAsked;

void itemsFree() {
    for (Layout2D*& l : gItem) {
        sprLayoutDestroy(l);
        l = nullptr;
    }
    if (gItemLayoutAsked) sprLayoutDefUnload(MM_TITLE_ITEM_LAYOUT);
    gItemLayoutAsked = 0;
}

// Each frame: the plates are made once their layout is in and show their items' steps.
void itemsDraw() {
    LayoutDef* def = sprLayoutDefFind(MM_TITLE_ITEM_LAYOUT);
    if (!def) return;
    for (int i = 0; i < MM_TITLE_KINDS; i++) {
        if (!gItem[i]) {
            gItem[i] = sprLayoutCreate(def);
            if (!gItem[i]) return;
            const float at[4] = {kItemX, kItemFirstY + kItemRowStep * float(i), kItemDepth, 1.0f};
            sprLayoutSetPosition(gItem[i], at);
            sprLayoutSetZ(gItem[i], kItemDepth);
            sprLayoutSetSequence(gItem[i], 0);
            sprLayoutSetVisible(gItem[i], 1);
        }
        // Shown with the nine kinds, and over a sub-menu only while giving way to it.
        const int32_t step = mmTitleItemStep[i];
        const bool givingWay = mmTitleItemState[i] == TM_ITEM_ENTERING && step >= kStepLeavingLast && step < MM_TITLE_GONE_STEP;
        sprLayoutSetStep(gItem[i], step);
        sprLayoutSetVisible(gItem[i], mmTitleLevel == 0 || givingWay);
    }
}

bool skipped(uint32_t kind, int item) { return kind == kKindOptions && (item == 1 || item == 3 || item == 8); }

// The sub-menu's picture beside its rows (at the third level still its
// entry's), and at level 0 the four side pictures: the pictures of the first
// entries of the kind under the cursor, each fading in from its step 0. Their
// textures are unpacked from the title pictures' row as they are first shown.
constexpr int kPictureHeap = 5;  // the menu heap
constexpr uint16_t kPictureW = 128, kPictureH = 96;  // of a 128 x 128 texture
constexpr float kPictureAt[2] = {48.0f, -130.0f};
constexpr float kSideW = 72.0f, kSideH = 54.0f;
constexpr float kSideAt[MM_TITLE_SIDE_PICTURES][2] = {{80.0f, -133.0f}, {164.0f, -133.0f}, {80.0f, -71.0f}, {164.0f, -71.0f}};
constexpr float kPictureDepth = 1240.0f;  // over the plates, under the texts
constexpr int kSideFadeFrames = 16;
constexpr uint8_t kOpaque = 255;
constexpr int kPictureSprites = 1 + MM_TITLE_SIDE_PICTURES;
constexpr int kPicturesMost = 32;  // every picture id the sub-menus name, with room
SpriteGroup* gPictures;
uint8_t gSideStep[MM_TITLE_SIDE_PICTURES];
uint32_t gUnpacked[kPicturesMost];
int gUnpackedCount;

TexEntry* pictureTexture(uint32_t id) {
    if (!id) return nullptr;
    if (TexEntry* t = sprTexFind(id)) return t;
    if (gUnpackedCount >= kPicturesMost || !mnTexPackLoadMember(MM_TITLE_PICTURE_FILE, id, kPictureHeap)) return nullptr;
    gUnpacked[gUnpackedCount++] = id;
    return sprTexFind(id);
}

void sidePicturesRestart() {
    for (uint8_t& step : gSideStep) step = 0;
}

// The pictures' pack is the title menu's alone: asked for as it opens, given
// back as it closes (or, landing after that, as the menus' resources go), so
// that none of it stays for the match's stadium.
uint8_t gPackAsked;
void picturesAsk() {
    if (gPackAsked || sprTexPackFind(mnMenuFileId(MM_TITLE_PICTURE_FILE))) return;
    gPackAsked = sprTexPackLoadCurrent(mnMenuFileId(MM_TITLE_PICTURE_FILE)) ? 1 : 0;
}

void picturesFree() {
    if (gPictures) sprGroupDestroy(gPictures);
    gPictures = nullptr;
    for (int i = 0; i < gUnpackedCount; i++) mnTexPackUnloadMember(MM_TITLE_PICTURE_FILE, gUnpacked[i]);
    gUnpackedCount = 0;
    mmTitlePicturesRelease();
    sidePicturesRestart();
}

void showPicture(int n, uint32_t id, const SprRect& at, uint8_t alpha) {
    Sprite2D* sp = sprGroupGetSprite(gPictures, n);
    TexEntry* t = pictureTexture(id);
    sprSetVisible(sp, t && alpha ? 1 : 0);
    if (!sp || !t) return;
    sprSetTexture(sp, t);
    const SprUvRect uv{0, 0, kPictureW, kPictureH};
    sprSetUvRect(sp, &uv);
    sprSetCornerPositions(sp, &at);
    const uint8_t colour[4] = {128, 128, 128, alpha};
    sprSetColour(sp, colour);
}

// Each frame while the menu is up: which pictures show, where, how lit.
void picturesDraw() {
    if (!gPictures) {
        gPictures = sprGroupCreate();
        if (!gPictures) return;
        sprGroupSetMode(gPictures, SPR_MODE_TEXTURED);
        const float origin[4] = {0.0f, 0.0f, kPictureDepth, 1.0f};
        sprGroupSetPosition(gPictures, origin);
        for (int n = 0; n < kPictureSprites; n++) sprGroupAddSprite(gPictures);
        sprGroupSetVisible(gPictures, 1);
    }
    const uint32_t big = mmTitlePictureShown();
    showPicture(0, big, SprRect{kPictureAt[0], kPictureAt[1], float(kPictureW), float(kPictureH)}, kOpaque);
    for (int n = 0; n < MM_TITLE_SIDE_PICTURES; n++) {
        const uint32_t id = mmTitleSidePicture(n);
        const int step = gSideStep[n];
        if (id && step < kSideFadeFrames) gSideStep[n] = uint8_t(step + 1);
        showPicture(1 + n, id, SprRect{kSideAt[n][0], kSideAt[n][1], kSideW, kSideH},
                    uint8_t(kOpaque * std::min(step + 1, kSideFadeFrames) / kSideFadeFrames));
    }
}

// The extras and the points shop run from the title menu itself; the music
// player (the extras' last item, the fourth without the stadium tour) runs
// inside it at level 3.
constexpr uint32_t TM_8_OPTION_SCREEN = 8;
constexpr int kOptionsExtras = 5, kOptionsShop = 6;
constexpr uint32_t kExtrasMusicItem = 4, kExtrasTourItem = 3;
constexpr int kUnlockTour = 3;
constexpr uint32_t kGameWordOptions = 6;
using OptionScreenStep = uint32_t (*)();
OptionScreenStep gOptionScreen;
// The menu comes back uncovered: from the cover a screen closed with, or
// from the fade to black the credits left.
constexpr uint8_t kFadeIn21Frames = 13;
uint8_t gUncoverAfterScreen;
void uncoverAfterScreen() {
    const int cover = mnScreenCoverGetState();
    if (cover == MN_COVER_COVERED || cover == MN_COVER_UNCOVERING) mnScreenCoverOut();
    else if (sysFade(0, kFadeIn21Frames) == 1) gUncoverAfterScreen = 0;
}
OptionScreenStep optionScreen() {
    if (matchKind != kKindOptions) return nullptr;
    if (matchSubKind == kOptionsExtras) return mmExtrasRunner;
    if (matchSubKind == kOptionsShop) return mmShopScreen;
    return nullptr;
}
bool startsMusicPlayer() {
    return matchKind == kKindOptions && matchSubKind == kOptionsExtras &&
           (matchSubItem == kExtrasMusicItem || (matchSubItem == kExtrasTourItem && !mmIsExtraUnlocked(kUnlockTour)));
}

const char* text(uint32_t id) {
    const char* s = id ? sprTextGet(TextId(id)) : nullptr;
    return s ? s : "";
}

void drawLevel0() {
    mmPanelSetTitle(text(kHeaderTitle));
    for (int k = 0; k < MM_TITLE_KINDS; k++) mmPanelSetRow(k, text(mmTitleKindNames[k]), uint32_t(k) == matchKind);
    for (int r = MM_TITLE_KINDS; r < MM_PANEL_ROWS; r++) mmPanelSetRow(r, "", 0);
    mmPanelSetFooter(text(mmTitleKindHelp[matchKind]));
}

void drawLevel1() {
    const TitleSubMenu& row = mmTitleSubMenuOf(matchKind);
    mmPanelSetTitle(text(mmTitleKindNames[matchKind]));
    const int n = mmTitleSubCount(matchKind);
    int shown = 0;
    for (int i = 0; i < n; i++) {
        if (skipped(matchKind, i)) continue;
        mmPanelSetRow(shown++, text(row.labels[i]), i == matchSubKind);
    }
    for (int r = shown; r < MM_PANEL_ROWS; r++) mmPanelSetRow(r, "", 0);
    mmPanelSetFooter(matchSubKind >= 0 && matchSubKind < MM_TITLE_SUB_MOST ? text(row.help[matchSubKind]) : "");
}

// The third level under its entry's label, lettered with its items' labels.
void drawLevel2() {
    const TitleThirdLevel* level = mmTitleThirdLevelOf(matchKind, matchSubKind);
    const bool entry = matchSubKind >= 0 && matchSubKind < MM_TITLE_SUB_MOST;
    mmPanelSetTitle(entry ? text(mmTitleSubMenuOf(matchKind).labels[matchSubKind]) : "");
    for (uint32_t i = 0; i < uint32_t(MM_PANEL_ROWS); i++)
        mmPanelSetRow(int(i), level && i < mmTitleThirdCount ? text(mmTitleThirdLabel(*level, i)) : "", i == matchSubItem);
    mmPanelSetFooter(level && matchSubItem < mmTitleThirdCount ? text(mmTitleThirdHelp(*level, matchSubItem)) : "");
}

void redraw() {
    const uint32_t bits = mmRedrawBits;
    mmRedrawBits = 0;
    if (bits & 2) {
        // The items give way to the sub-menu: each plays 100-120, then stays hidden.
        for (int i = 0; i < MM_TITLE_ITEM_SLOTS; i++) {
            mmTitleItemState[i] = TM_ITEM_ENTERING;
            mmTitleItemStep[i] = kStepLeavingLast;
        }
        mmSetButtonGuide(kGuideSub);
        mnHeaderShow(1);
        mmSetBackdrop(MM_BACKDROP_2_SEQ5);
    }
    if (bits & 8) {
        sidePicturesRestart();
        mmSetButtonGuide(kGuideTitle);
        mnHeaderShow(0);
        mmSetBackdrop(MM_BACKDROP_1_MAIN);
    }
    // The extras' list plays the extras music: it starts as the list opens
    // from the menu's own music and gives way to it again as the list closes.
    const bool extras = matchKind == kKindOptions && matchSubKind == kOptionsExtras;
    if ((bits & 0x10) && extras && !gExtrasMusic) {
        mmTitleMusicState = MM_MUSIC_TO_EXTRAS;
        gExtrasMusic = 1;
    }
    if ((bits & 0x40) && extras && gExtrasMusic) {
        mmTitleMusicState = MM_MUSIC_TO_MENU;
        gExtrasMusic = 0;
    }
    if (!bits) return;
    if (mmTitleLevel == 0) drawLevel0();
    else if (mmTitleLevel == 1) drawLevel1();
    else drawLevel2();
}

// One frame of the item layouts: current items loop 45-95, becoming current
// plays 41-44, leaving 96-100, idle items hold 40; the tenth follows the first.
void itemsStep() {
    for (int i = 0; i < MM_TITLE_KINDS; i++) {
        int32_t& s = mmTitleItemStep[i];
        switch (mmTitleItemState[i]) {
            // A change of state starts its range from the beginning.
            case TM_ITEM_BECOMING:
                s = s < kStepBecoming || s >= kStepCurrentFirst ? kStepBecoming : s + 1;
                if (s + 1 >= kStepCurrentFirst) mmTitleItemState[i] = TM_ITEM_CURRENT;
                break;
            case TM_ITEM_CURRENT: s = s < kStepCurrentFirst || s >= kStepCurrentLast ? kStepCurrentFirst : s + 1; break;
            case TM_ITEM_LEAVING:
                s = s < kStepLeaving || s > kStepLeavingLast ? kStepLeaving : s + 1;
                if (s >= kStepLeavingLast) {
                    mmTitleItemState[i] = TM_ITEM_IDLE;
                    s = MM_TITLE_SETTLED_STEP;
                }
                break;
            case TM_ITEM_IDLE: s = MM_TITLE_SETTLED_STEP; break;
            default:
                // Entering: 0-40 onto the screen, or 100-120 giving way to a sub-menu.
                if (s < MM_TITLE_SETTLED_STEP) {
                    s++;
                } else if (s >= kStepLeavingLast) {
                    if (s < MM_TITLE_GONE_STEP) s++;
                    if (s >= MM_TITLE_GONE_STEP) {
                        const bool current = uint32_t(i) == matchKind;
                        mmTitleItemState[i] = current ? TM_ITEM_CURRENT : TM_ITEM_IDLE;
                        s = current ? kStepCurrentFirst : MM_TITLE_SETTLED_STEP;
                    }
                }
                break;
        }
    }
    mmTitleItemStep[MM_TITLE_KINDS] = mmTitleItemStep[0];
    mmTitleItemState[MM_TITLE_KINDS] = mmTitleItemState[0];
}

void musicStep() {
    switch (mmTitleMusicState) {
        case 0:
            if (!sndIsStreamIdle(MM_EXTRAS_MUSIC)) SD_stop(MM_EXTRAS_MUSIC);
            mmTitleMusicState = 1;
            return;
        case 1:
            if (!sndIsStreamIdle(MM_TRACK_300)) return;
            SD_call(MM_MENU_MUSIC);
            mmTitleMusicState = MM_MUSIC_SETTLED;
            return;
        case 2:
            if (!sndIsStreamIdle(MM_MENU_MUSIC)) SD_stop(MM_MENU_MUSIC);
            mmTitleMusicState = 3;
            return;
        case 3:
            if (!sndIsStreamIdle(MM_TRACK_300)) return;
            SD_call(MM_EXTRAS_MUSIC);
            mmTitleMusicState = MM_MUSIC_SETTLED;
            return;
        default: return;
    }
}

void build() {
    if (uint8_t* main = cmpGetMainRecord()) main[1] &= uint8_t(~(1u << 2));  // rule word bit 10
    mtMatchSetup.teamId[0] = mtMatchSetup.teamId[1] = 0;
    mmPanelOpen(text(kHeaderTitle));
    picturesAsk();
    if (!sprLayoutDefFind(MM_TITLE_ITEM_LAYOUT)) {
        sprLayoutDefLoad(MM_TITLE_ITEM_LAYOUT);
        gItemLayoutAsked = 1;
    }
    // A fresh entry shows the nine kinds from its first frame: the level a
    // flow left behind would letter its sub-menu over them.
    if (!titleReturnFlag) mmTitleLevel = 0;
    // A fresh entry hears the menu music the main menu started.
    if (!titleReturnFlag) gExtrasMusic = 0;
    if (!titleReturnFlag) mmSetBackdrop(MM_BACKDROP_1_MAIN);
    mmMenuPad = 0;
    mmMenuPadSide1 = 1;
    mmTitleMusicState = MM_MUSIC_SETTLED;
    mmRedrawBits = 1;
    redraw();
    svResetOperationWord();
    // The pad records a load restored count only until the menu is built again.
    for (int n = 0; n < MM_PADS; n++) {
        mmPadSideSavedSetValid(n, 0);
        mmPadConfigSavedSetValid(n, 0);
    }
}

// The opening: a fresh entry plays the items' entry to step 40; coming back
// from a flow shows them settled with the sub-menu of the kind open.
int opening() {
    if (!titleReturnFlag) {
        if (gOpenStep == 0) {
            mmSetButtonGuide(kGuideTitle);
            for (int i = 0; i < MM_TITLE_ITEM_SLOTS; i++) {
                mmTitleItemState[i] = TM_ITEM_ENTERING;
                mmTitleItemStep[i] = 0;
            }
            gOpenStep = 1;
        }
        // The now-loading screen the title opened fades out over the items' entry.
        const int uncovered = mnNowloadingClose(0);
        if (mmTitleItemStep[0] < MM_TITLE_SETTLED_STEP || uncovered != 1) return 0;
        for (int i = 0; i < MM_TITLE_ITEM_SLOTS; i++) {
            mmTitleItemState[i] = TM_ITEM_IDLE;
            mmTitleItemStep[i] = MM_TITLE_SETTLED_STEP;
        }
        mmTitleItemState[matchKind] = TM_ITEM_CURRENT;
        mmTitleItemStep[matchKind] = kStepCurrentFirst;
        mmTitleLevel = 0;
    } else {
        for (int i = 0; i < MM_TITLE_ITEM_SLOTS; i++) {
            mmTitleItemState[i] = uint32_t(i) == matchKind ? TM_ITEM_CURRENT : TM_ITEM_IDLE;
            mmTitleItemStep[i] = MM_TITLE_SETTLED_STEP;
        }
        mmSetButtonGuide(kGuideSub);
        mmSetHeader(kHeaderTitle);
        mnHeaderShow(1);
        // Back at the extras' list, whose music plays on (or which the main
        // menu started with it after a replay).
        if (matchKind == kKindOptions && matchSubKind == kOptionsExtras) gExtrasMusic = 1;
        if (mmTitleLevel != 2) mmTitleLevel = 1;
        mmRedrawBits |= 2;
        mnScreenCoverOut();
    }
    gOpenStep = 0;
    return 1;
}

uint32_t inputLevel0() {
    const uint32_t dir = mdslDirRepeat[0];
    if (dir == MDSL_UP || dir == MDSL_DOWN) {
        SD_call(MM_SOUND_CURSOR);
        mmTitleItemState[matchKind] = TM_ITEM_LEAVING;
        matchKind = mmStepValue(dir, uint16_t(matchKind), 0, MM_TITLE_KINDS - 1);
        mmTitleItemState[matchKind] = TM_ITEM_BECOMING;
        sidePicturesRestart();
        mmRedrawBits |= 1;
        return 0;
    }
    if (mdslButton[0] != MDSL_CONFIRM) return 0;
    SD_call(MM_SOUND_CONFIRM);
    if (matchKind == kKindEdit || matchKind == kKindOnline || matchKind == kKindQuit) return 2;
    matchSubKind = matchKind >= 1 && matchKind <= 3 ? 1 : 0;
    mmTitleLevel = 1;
    mmRedrawBits |= 2;
    return 0;
}

uint32_t openThird(uint32_t count) {
    matchSubItem = 0;
    mmTitleThirdCount = count;
    mmTitleLevel = 2;
    mmRedrawBits |= 0x10;
    return 0;
}

uint32_t inputLevel1() {
    const uint32_t dir = mdslDirRepeat[0];
    const int count = mmTitleSubCount(matchKind);
    if ((dir == MDSL_UP || dir == MDSL_DOWN) && count > 0) {
        int v = matchSubKind;
        do v = mmStepValue(dir, uint16_t(v), 0, uint16_t(count - 1));
        while (skipped(matchKind, v));
        matchSubKind = v;
        SD_call(MM_SOUND_CURSOR);
        mmRedrawBits |= 4;
        return 0;
    }
    if (mdslButton[0] == MDSL_BACK) {
        SD_call(MM_SOUND_BACK);
        mmTitleLevel = 0;
        mmRedrawBits |= 8;
        return 0;
    }
    // A confirm waits while the music is switching.
    if (mdslButton[0] != MDSL_CONFIRM || mmTitleMusicState != MM_MUSIC_SETTLED) return 0;
    SD_call(MM_SOUND_CONFIRM);
    if (matchKind == kKindModeFive) {
        if (matchSubKind == 2 || (matchSubKind == 3 && mmIsExtraUnlocked(kUnlockModeFiveExtra))) return openThird(2);
        return 2;
    }
    if (matchKind == kKindOptions) {
        if (matchSubKind == 0) return openThird(4);
        if (matchSubKind == 5)
            return openThird(5 - (mmIsExtraUnlocked(kUnlockMusic) ? 0 : 1) - (mmIsExtraUnlocked(kUnlockMusicAll) ? 0 : 1));
        if (matchSubKind == 9) return openThird(2);
        return 2;
    }
    return 2;
}

uint32_t inputLevel2() {
    const uint32_t dir = mdslDirRepeat[0];
    if ((dir == MDSL_UP || dir == MDSL_DOWN) && mmTitleThirdCount) {
        matchSubItem = mmStepValue(dir, uint16_t(matchSubItem), 0, uint16_t(mmTitleThirdCount - 1));
        SD_call(MM_SOUND_CURSOR);
        mmRedrawBits |= 0x20;
        return 0;
    }
    if (mdslButton[0] == MDSL_BACK && mmTitleMusicState == MM_MUSIC_SETTLED) {
        SD_call(MM_SOUND_BACK);
        mmTitleLevel = 1;
        mmRedrawBits |= 0x40;
        return 0;
    }
    if (mdslButton[0] != MDSL_CONFIRM) return 0;
    SD_call(MM_SOUND_CONFIRM);
    if (startsMusicPlayer()) {
        mmTitleLevel = 3;
        return 0;
    }
    return 2;
}

uint32_t inputLevel3() {
    if (mmTitleMusicState == MM_MUSIC_SETTLED && mmMusicPlayerScreen() == 1) {
        mmTitleLevel = 2;
        mmRedrawBits |= 0x20;
    }
    return 0;
}
}  // namespace

const TitleSubMenu& mmTitleSubMenuOf(uint32_t kind) {
    if (kind >= uint32_t(MM_TITLE_KINDS)) return mmTitleSubMenus[5];  // the edit kind's: empty
    if (kind == kKindModeFive && mmIsExtraUnlocked(kUnlockModeFiveExtra)) return mmTitleSubMenus[MM_TITLE_SUB_CHALLENGE_EXTRA];
    return mmTitleSubMenus[kind];
}

const TitleThirdLevel* mmTitleThirdLevelOf(uint32_t kind, int32_t item) {
    for (const TitleThirdLevel& l : mmTitleThirdLevels)
        if (l.kind == kind && l.item == item) return &l;
    return nullptr;
}

namespace {
// The extras' fourth item stands for the music player while the tour is locked.
bool musicInTourPlace(const TitleThirdLevel& level, uint32_t i) {
    return level.kind == kKindOptions && level.item == kOptionsExtras && i == kExtrasTourItem && !mmIsExtraUnlocked(kUnlockTour);
}
}  // namespace

uint32_t mmTitleThirdLabel(const TitleThirdLevel& level, uint32_t i) {
    if (i >= uint32_t(MM_TITLE_THIRD_MOST)) return 0;
    return musicInTourPlace(level, i) ? MM_TITLE_MUSIC_LABEL : level.labels[i];
}

uint32_t mmTitleThirdHelp(const TitleThirdLevel& level, uint32_t i) {
    if (i >= uint32_t(MM_TITLE_THIRD_MOST)) return 0;
    return musicInTourPlace(level, i) ? MM_TITLE_MUSIC_HELP : level.help[i];
}

uint32_t mmTitlePictureShown() {
    if (mmTitleLevel == 0 || matchSubKind < 0 || matchSubKind >= MM_TITLE_SUB_MOST) return 0;
    return mmTitleSubMenuOf(matchKind).pictures[matchSubKind];
}

uint32_t mmTitleSidePicture(int n) {
    if (mmTitleLevel != 0 || n < 0 || n >= MM_TITLE_SIDE_PICTURES) return 0;
    const TitleSubMenu& row = mmTitleSubMenuOf(matchKind);
    int shown = 0;
    for (int i = 0; i < mmTitleSubCount(matchKind); i++) {
        if (skipped(matchKind, i)) continue;
        if (shown++ == n) return row.pictures[i];
    }
    return 0;
}

int mmTitleSubCount(uint32_t kind) {
    constexpr int kCounts[MM_TITLE_KINDS] = {4, 2, 2, 3, 5, 0, 10, 0, 2};
    if (kind >= uint32_t(MM_TITLE_KINDS)) return 0;
    return kind == kKindModeFive && mmIsExtraUnlocked(kUnlockModeFiveExtra) ? 6 : kCounts[kind];
}

namespace {
constexpr uint8_t kFadeIdle42Frames = 6;      // 255 in 43 frames
constexpr uint8_t kFadeCredits8Frames = 32;   // 255 in 8 frames
constexpr uint32_t kExtrasCreditsItem = 2;
// The main backdrop's cover picture: that backdrop goes with the menu.
constexpr uint32_t kMainBackdropPicture = 0x4f0f;

uint8_t closeCover() {
    if (mmTitleState == TM_5_IDLE) return TM_COVER_FADE_IDLE;
    // Edit mode or online, pressed on the kinds: the menu, opening again on
    // the way back, takes the loading screen down.
    if (mmTitleLevel == 0) return TM_COVER_LOADING_BACKDROP;
    // The challenge's first three entries are covered with the same picture
    // as a screen cover, not on the loading screen: the side and save screens
    // that open next take down only a screen cover.
    if (matchKind == kKindOptions && matchSubKind == kOptionsExtras && mmTitleLevel >= 2) {
        if (matchSubItem == kExtrasTourItem && mmIsExtraUnlocked(kUnlockTour)) return TM_COVER_LOADING_PLAIN;
        if (matchSubItem == kExtrasCreditsItem) return TM_COVER_FADE_CREDITS;
    }
    return TM_COVER_BACKDROP;
}

// One frame of the cover; 1 once the screen is hidden.
int coverStep(uint8_t cover) {
    switch (cover) {
        case TM_COVER_LOADING_BACKDROP: return mnNowloadingOpenPicture(0, mmBackdropCoverPicture());
        case TM_COVER_LOADING_PLAIN: return mnNowloadingOpen(0);
        case TM_COVER_FADE_IDLE: return sysFade(1, kFadeIdle42Frames);
        case TM_COVER_FADE_CREDITS: return sysFade(1, kFadeCredits8Frames);
        default: return mnScreenCoverIn(mmBackdropCoverPicture());
    }
}
uint8_t gCover;
}  // namespace

uint8_t mmTitleCloseCover() { return gCover; }

int mmTitleClose() {
    if (gCloseStep == 0) {
        uint32_t op = 0;
        if (matchKind == 1 && matchSubKind == 1) op = 5;
        if (matchKind == 2 && matchSubKind == 1) op = 3;
        if (matchKind == 3 && matchSubKind == 1) op = 2;
        if (matchKind == 3 && matchSubKind == 2) op = 1;
        if (op) {
            mmPendingSaveOp = op;
            pendingSaveAtEntry = 1;
        } else {
            pendingSaveAtEntry = 0;
        }
        mmSetHelpLine(2);
        gCover = closeCover();
        gCloseStep = 1;
        return 0;
    }
    redraw();
    if (mmTitleMusicState != MM_MUSIC_SETTLED) return 0;
    if (coverStep(gCover) != 1) return 0;
    // No waiting for a plate layout still on its way: the close keeps the
    // frames a player's presses were made against.
    itemsFree();
    picturesFree();
    mmPanelClose();
    if (mmBackdropCoverPicture() == kMainBackdropPicture) mmBackdropFree();
    mmRedrawBits = 0;
    gCloseStep = 0;
    return 1;
}

namespace {
// The online gate: system data changed since it was saved is offered for
// saving before the online menus.
constexpr uint32_t kAskSaveSystemData = 47;  // save-service operation
constexpr int32_t kGuideSaveQuestion = 26;
constexpr int32_t kSaveFinished = 6;  // the operation's result that lets the player go on
uint8_t gGateAsked;
}  // namespace

void mmTitleOnlineGate() {
    if (!gGateAsked) {
        if (svCompareSystemData()) {
            mmSetButtonGuide(kGuideSaveQuestion);
            svSetOpFlags(1, 1);
            svRequest(kAskSaveSystemData, 0);
            gGateAsked = 1;
            return;
        }
    } else {
        if (svPoll() != 1) return;
        gGateAsked = 0;
        if (svGetResult() != kSaveFinished) {
            mmTitleState = TM_2_INPUT;
            return;
        }
    }
    titleReturnFlag = 0;
    mmTitleState = TM_3_LEAVE;
}

// A new league, cup or career league runs its flow from here: the title
// stays closed while it runs, and the flow goes back to the title (which
// reopens where it was) or on to the menu mode.
namespace {
constexpr uint32_t TM_9_COMP_FLOW = 9;  // past the option screens' state 8
int compFlowStep() {
    const CompFlowStep flow = mmCompFlowOfKind(matchKind);
    const uint32_t r = flow ? flow() : CF_TO_TITLE;
    if (r == CF_RUNNING) return 0;
    mmTitleState = TM_0_INIT;
    if (r == CF_TO_MENU_MODE) mmMainMenuSetState(MM_MAIN_3_TO_MENU_MODE);
    return 0;
}
}  // namespace

int mmTitleMenuStep(uint32_t* state) {
    if (mmTitleState == TM_9_COMP_FLOW) return compFlowStep();
    int result = 0;
    if (mmTitleState == TM_8_OPTION_SCREEN) {
        if (gOptionScreen() != 0) {
            mmTitleState = TM_0_INIT;
            gUncoverAfterScreen = 1;
        }
        return 0;
    }
    if (gUncoverAfterScreen && mmTitleState != TM_0_INIT) uncoverAfterScreen();
    itemsStep();
    if (mmTitleState != TM_0_INIT) itemsDraw();
    musicStep();
    switch (mmTitleState) {
        case TM_0_INIT:
            build();
            mmTitleState = TM_1_OPENING;
            break;
        case TM_1_OPENING:
            if (!opening()) break;
            for (uint32_t picture : kUnshownPictures) mnTexPackUnloadMember(kMenuTextureFile, picture);
            mmTitleIdle = 0;
            mmTitleState = TM_2_INPUT;
            break;
        case TM_2_INPUT: {
            uint32_t chosen = 0;
            if (mmTitleLevel == 0) chosen = inputLevel0();
            else if (mmTitleLevel == 1) chosen = inputLevel1();
            else if (mmTitleLevel == 2) chosen = inputLevel2();
            else if (mmTitleLevel == 3) chosen = inputLevel3();
            if (chosen == 2) {
                mmTitleIdle = 0;
                if (matchKind == kKindEdit) {
                    titleReturnFlag = 0;
                    mmTitleState = TM_3_LEAVE;
                } else if (matchKind == kKindOnline) {
                    mmTitleState = TM_7_ONLINE_GATE;
                } else if (matchKind == kKindQuit) {
                    titleReturnFlag = 0;
                    mmTitleState = TM_100_QUIT;
                } else {
                    titleReturnFlag = 1;
                    mmTitleState = TM_4_START_FLOW;
                }
                break;
            }
            if (mmTitleLevel != 0) {
                mmTitleIdle = 0;
            } else if (mdslDirRepeat[0] || mdslButton[0]) {
                mmTitleIdle = 0;
            } else if (++mmTitleIdle >= uint32_t(MatchFrameRate) * MM_IDLE_MINUTES_SECONDS) {
                mtGameModeWord = 0;
                SD_stop(MM_MENU_MUSIC);
                mmTitleState = TM_5_IDLE;
            }
            break;
        }
        case TM_3_LEAVE:
            mtGameModeWord = matchKind == kKindEdit ? 12 : 0;
            if (mmTitleClose() != 1) break;
            mmTitleState = TM_0_INIT;
            mmMainMenuSetState(matchKind == kKindEdit ? MM_MAIN_4_TO_EDIT : MM_MAIN_6_TO_ONLINE);
            break;
        case TM_4_START_FLOW:
            if (mmTitleClose() != 1) return 0;
            mmTitleState = TM_0_INIT;
            if (!pendingSaveAtEntry && mmCompFlowOfKind(matchKind)) {
                mmTitleState = TM_9_COMP_FLOW;
                return 0;
            }
            if ((gOptionScreen = optionScreen())) {
                mtGameModeWord = kGameWordOptions;
                mmTitleState = TM_8_OPTION_SCREEN;
                return 0;
            }
            *state = PMS_1_SELECT_FLOW;
            return 2;
        case TM_5_IDLE:
            if (mmTitleClose() == 1) mmTitleState = TM_6_IDLE_DONE;
            return 0;
        case TM_6_IDLE_DONE:
            mmTitleIdle = 0;
            mmTitleState = TM_0_INIT;
            mtGameModeWord = 255;
            mmMainMenuSetState(MM_MAIN_5_TO_TITLE);
            break;
        case TM_7_ONLINE_GATE: mmTitleOnlineGate(); break;
        case TM_100_QUIT: {
            const int answer = svYesNoQuestion(kQuitQuestion);
            if (answer == 1) {
                mmRedrawBits |= 1;
                mmTitleState = TM_2_INPUT;
                mmTitleItemState[matchKind] = TM_ITEM_BECOMING;
            } else if (answer == 2) {
                pcRequestQuit(0);
            }
            break;
        }
        default: break;
    }
    // After the input, as the panel's texts: a move shows its pictures at once.
    if (mmTitleState != TM_0_INIT) picturesDraw();
    redraw();
    return result;
}

void mmTitleMenuReset() {
    titleReturnFlag = 0;
    mmTitleState = TM_0_INIT;
    mmTitleLevel = 0;
    mmTitleIdle = 0;
    mmTitleMusicState = MM_MUSIC_SETTLED;
    for (int i = 0; i < MM_TITLE_ITEM_SLOTS; i++) {
        mmTitleItemState[i] = TM_ITEM_IDLE;
        mmTitleItemStep[i] = 0;
    }
    mmTitleThirdCount = 0;
    gOpenStep = gCloseStep = 0;
    gCover = 0;
    gExtrasMusic = 0;
    gGateAsked = 0;
    gPreviousKind = 0;
    // The layouts went with the reset that comes first: only forget them.
    for (Layout2D*& l : gItem) l = nullptr;
    gItemLayoutAsked = 0;
    gPictures = nullptr;
    gUnpackedCount = 0;
    gPackAsked = 0;
    sidePicturesRestart();
}

SpriteGroup* mmTitlePictureGroup() { return gPictures; }

void mmTitlePicturesRelease() {
    sprTexPackUnload(mnMenuFileId(MM_TITLE_PICTURE_FILE));
    gPackAsked = 0;
}

Layout2D* mmTitleItemLayout(int i) { return i >= 0 && i < MM_TITLE_KINDS ? gItem[i] : nullptr; }
