// The data reload (the text or the commentary language chosen again) and
// the menu data of the database's load screens.
#include "matchui/menus/datareload.h"

#include "database/database.h"
#include "database/language.h"
#include "matchui/menus/chrome.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/support.h"
#include "runtime/file.h"
#include "runtime/group.h"
#include "runtime/view.h"
#include "ui/header.h"
#include "ui/menufileid.h"
#include "ui/nowloading.h"
#include "ui/resqueue.h"
#include "ui/textpack.h"

uint32_t mmDataReloadStep;
uint32_t mmDbMenuDataStep;

namespace {
constexpr int kGuideClosed = 27;
// Into the heaps the database's load screens keep their pictures in.
constexpr uint32_t kDbHeaps[3] = {11, 23, MN_RES_NO_HEAP};
constexpr uint32_t kQueueMode = 1;

uint32_t layoutOfLanguage() {
    return mmDbMenuLayouts[sprLangRow(sysGetLanguage(SYS_LANG_TEXT), int(sizeof mmDbMenuLayouts / sizeof mmDbMenuLayouts[0]))];
}
}  // namespace

void mmDataReloadScreen() {
    const bool voice = matchSubItem != 0;
    switch (mmDataReloadStep) {
    case 0:
        mmSetHeader(voice ? MM_RELOAD_HEADER_VOICE : MM_RELOAD_HEADER_TEXT);
        sysGroupSlotClear(MM_RELOAD_SLOT);
        mmSetButtonGuide(MM_RELOAD_GUIDE);
        mmDataReloadStep = 1;
        return;
    case 1:
        mnScreenCoverFree();
        sysGroupActivate(MM_RELOAD_DATA_GROUP);
        dbLangKind = voice ? DB_LANG_COMMENTARY : DB_LANG_TEXT;
        mmDataReloadStep = 2;
        return;
    case 2:
        if (dbDataStart() == 1) mmDataReloadStep = 3;
        return;
    case 3:
        if (fileQueuesIdle()) mmDataReloadStep = 4;
        return;
    case 4:
        if (!fileQueuesIdle()) return;
        mmSetButtonGuide(MM_RELOAD_GUIDE_DONE);
        mmSetBackdrop(MM_BACKDROP_2_SEQ5);
        mmDataReloadStep = 5;
        return;
    default:
        if (!mnScreenCoverOut() || mmAutoSaveStep(0) != 1) return;
        mmDataReloadStep = 0;
        mmMainMenuRestart();
        return;
    }
}

int mmDbMenuDataLoad() {
    if (mmDbMenuDataStep == 0) {
        mnResQueueAdd(MN_RES_TEXPACK_DEFERRED, mnMenuFileId(MM_DB_MENU_FILE), kQueueMode, kDbHeaps);
        mnTextPackLoad(MM_DB_LANG_PACK);
        mnResQueueAdd(MN_RES_LAYOUT_PACK, layoutOfLanguage(), kQueueMode, kDbHeaps);
        mmDbMenuDataStep = 1;
        return 0;
    }
    if (!mnResQueueIdle()) return 0;
    for (uint32_t t : mmDbMenuTextures) mnTexPackLoadMember(MM_DB_MENU_FILE, t, MM_DB_TEXTURE_GROUP);
    mmDbMenuDataStep = 0;
    return 1;
}

int mmDbMenuDataUnload() {
    mmBackdropFree();
    mnTextPackUnload(MM_DB_LANG_PACK);
    for (uint32_t t : mmDbMenuTextures) mnTexPackUnloadMember(MM_DB_MENU_FILE, t);
    mnResQueueRelease(mnMenuFileId(MM_DB_MENU_FILE));
    mnHeaderClose();
    mmSetButtonGuide(kGuideClosed);
    mnResQueueRelease(layoutOfLanguage());
    return 1;
}

void mmDataReloadReset() {
    mmDataReloadStep = 0;
    mmDbMenuDataStep = 0;
}
