#include "matchui/menus/menures.h"

#include <cstring>
#include <iterator>

#include "match/core/match.h"
#include "match/core/scene.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/entryboardart.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/titlemenu.h"
#include "matchui/modes/matchentry.h"
#include "render/fxlayer.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/view.h"
#include "ui/easyhelp.h"
#include "ui/fontslot.h"
#include "ui/header.h"
#include "ui/layoutdef.h"
#include "ui/resqueue.h"
#include "ui/textpack.h"
#include "ui/ui.h"

uint32_t preMatchResLoaded;
uint32_t mmMenuResLoadStep;
uint32_t mmMenuResFreeStep;
LayoutDef* mmMenuLayoutDef;
uint32_t PreMatchState;
uint8_t mmScreenResult;
uint8_t mmPreMatchMenuRecords[MM_MENU_RECORD_BYTES];

namespace {

constexpr int kMenuHeap = 5;
constexpr int kTextureGroup = 12;
constexpr int kTextFont = 1;
// Font slots 1 and 2 and their load parameters.
constexpr uint32_t kFontParams[2][2] = {{11, 5}, {11, 21}};
// By language 0..6: the seventh reads the English pack, as its backdrop does.
constexpr uint32_t kLangPacks[7] = {0x102cc, 0x102cd, 0x102ce, 0x102cf, 0x102d1, 0x102d0, 0x102cc};
// Pictures of menu file 234 made into textures by the load, and the
// backdrop's own, released with them.
constexpr uint32_t kLoadPictures[3] = {20240, 20233, 20015};
constexpr uint32_t kBackdropPicture = 20241;
// The kit pictures' file is kept packed: the kit screen unpacks its pictures
// while it shows them and gives them back when it closes, so that they take
// no room from the match that follows the menus.
constexpr int kKitPictureFile = 79;
constexpr uint32_t kDeferredMode = 1;
constexpr int kLaterMenuFiles[2] = {233, 232};
// Game modes the release keeps things for.
constexpr uint32_t kGameMode0 = 0, kGameMode5 = 5, kGameMode6 = 6, kGameMode7 = 7, kGameMode12 = 12;
constexpr int kGuideClose = 27;
constexpr int kHelpClear = 2;
// The trophy room's fixed view.
constexpr float kTrophyEye[3] = {80.0f, -540.0f, 2860.0f};
constexpr float kTrophyTarget[3] = {22.0f, -588.0f, -30.0f};
constexpr float kTrophyScreenDist = 1430.0f;

void queue(uint32_t kind, uint32_t id) { mnResQueueAdd(kind, id, 0, nullptr); }

}  // namespace

uint32_t mmMenuLangPack(uint32_t language) { return kLangPacks[sprLangRow(language, int(std::size(kLangPacks)))]; }

uint32_t mmMenuResOpen() {
    if (preMatchResLoaded) return 1;
    switch (mmMenuResLoadStep) {
    case 0:
        // The menu heap is the stadium's too: what the last match bound in it
        // is forgotten before it starts again.
        mtSceneForgetStadiumHeap();
        fxLayerTableForget();
        StadiumLoadedFlag = 0;
        memCloseHeap(kMenuHeap);
        memOpenHeapReserved(kMenuHeap);
        mnLayoutDefLoad(MM_MENU_LAYOUT);
        sprFontLoad(1, kFontParams[0]);
        sprFontLoad(2, kFontParams[1]);
        mnTextFontLoad(kTextFont);
        mnResQueueReleaseAll();
        // Its file kept: the title menu gives back the two pictures it never
        // shows, and the backdrops that show them unpack them again.
        mnResQueueAdd(MN_RES_TEXPACK, mnMenuFileId(MM_MENU_TEXTURE_FILE), MN_RES_TEXPACK_KEEP_FILE, nullptr);
        queue(MN_RES_LAYOUT_FILE, MM_MENU_SIDE_LAYOUT);
        queue(MN_RES_LAYOUT_FILE, MM_MENU_GRID_LAYOUT);
        // The title menu's item plates, in before the menu opens.
        queue(MN_RES_LAYOUT_FILE, MM_TITLE_ITEM_LAYOUT);
        // The language's pack: its backdrop and the options screens' layouts.
        queue(MN_RES_LAYOUT_PACK, mmMenuLangPack(sysGetLanguage(1)));
        queue(MN_RES_TEXT_PACK, mnLangFileId(MM_MENU_LANG_FILE));
        mmMenuResLoadStep = 1;
        return 0;
    case 1:
        if (!mnResQueueIdle()) return 0;
        for (uint32_t picture : kLoadPictures) mnTexPackLoadMember(MM_MENU_TEXTURE_FILE, picture, kTextureGroup);
        mmMenuResLoadStep = 2;
        return 0;
    default:
        mmMenuLayoutDef = sprLayoutDefFind(MM_MENU_GRID_LAYOUT);
        mnResQueueAdd(MN_RES_TEXPACK_DEFERRED, mnMenuFileId(kKitPictureFile), kDeferredMode, nullptr);
        for (int file : kLaterMenuFiles) queue(MN_RES_TEXPACK, mnMenuFileId(file));
        for (uint32_t i = 0; i < MM_MENU_BOARD_LAYOUTS; i++) queue(MN_RES_LAYOUT_FILE, MM_MENU_BOARD_FIRST + i);
        queue(MN_RES_LAYOUT_FILE, ENTRY_PLATE_LAYOUT);
        queue(MN_RES_DATA_GROUP, MM_MENU_DATA_GROUP);
        preMatchResLoaded = 1;
        mmMenuResLoadStep = 0;
        return 1;
    }
}

uint32_t mmMenuResClose() {
    if (!preMatchResLoaded) return 1;
    if (mmMenuResFreeStep == 0) {
        fileCancelAll();
        mnResQueueClear();
        mmMenuResFreeStep = 1;
        return 0;
    }
    if (!mnResQueueIdle()) return 0;
    mmBackdropFree();
    Mdsl_PadExit();
    mnHeaderClose();
    mmSetHelpLine(kHelpClear);
    mmSetButtonGuide(kGuideClose);
    const uint32_t mode = mtGameModeWord;
    if (mode != kGameMode0 && mode != kGameMode12) {
        sprFontUnload(1);
        sprFontUnload(2);
    }
    if (mode == kGameMode0 || mode == kGameMode5 || mode == kGameMode6 || mode == kGameMode7)
        sprTextFontRelease(kTextFont);
    if (mode != kGameMode12) mnLayoutDefUnload(MM_MENU_LAYOUT);
    if (mode != kGameMode6) mnTextPackUnload(MM_MENU_LANG_FILE);
    for (uint32_t picture : kLoadPictures) mnTexPackUnloadMember(MM_MENU_TEXTURE_FILE, picture);
    mnTexPackUnloadMember(MM_MENU_TEXTURE_FILE, kBackdropPicture);
    mmTitlePicturesRelease();
    // Emptied, not released: what the mode keeps stays loaded until the next
    // load releases the queue's items and asks for them again.
    mnResQueueClear();
    mmMenuLayoutDef = nullptr;
    preMatchResLoaded = 0;
    mmMenuResFreeStep = 0;
    return 1;
}

void mmPreMatchClearSelections() {
    std::memset(mmPreMatchMenuRecords, 0, sizeof mmPreMatchMenuRecords);
    mmScreenResult = 255;
}

void mmSetPreMatchState(uint32_t state) { PreMatchState = state; }

void mmTrophyRoomView() {
    sysViewReset();
    sysViewSetEye(kTrophyEye[0], kTrophyEye[1], kTrophyEye[2]);
    sysViewSetTarget(kTrophyTarget[0], kTrophyTarget[1], kTrophyTarget[2]);
    sysViewSetScreenDist(kTrophyScreenDist);
}

void mmMenuResReset() {
    preMatchResLoaded = mmMenuResLoadStep = mmMenuResFreeStep = 0;
    mmMenuLayoutDef = nullptr;
    PreMatchState = 0;
    mmScreenResult = 0;
    std::memset(mmPreMatchMenuRecords, 0, sizeof mmPreMatchMenuRecords);
}
