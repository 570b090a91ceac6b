/*
 * Loads, polls and releases lists of menu resources, and starts and stops the shared menu
 * services. An entry's kind selects its loader, its loaded test and its release call, so the three
 * switches have to agree. After a request the caller polls until everything is in, either on the
 * bare array or through a list record that is freed at the end. The start, stop and enable
 * functions share the two filter zone nodes.
 */
#include "ui/menuservices.h"

#include "runtime/file.h"
#include "runtime/memory.h"
#include "ui/arrow.h"
#include "ui/btnguide.h"
#include "ui/drawlayer.h"
#include "ui/drawpair.h"
#include "ui/easyhelp.h"
#include "ui/font.h"
#include "ui/layoutdef.h"
#include "ui/menucolour.h"
#include "ui/menufileid.h"
#include "ui/nowloading.h"
#include "ui/textpack.h"
#include "ui/texreg.h"
#include "ui/ui.h"

namespace {
constexpr int8_t kTextArea = 3, kLayoutArea = 2;
DrawStateNode* gZone[2];
constexpr float kZoneDepth[2] = {MN_FILTER_ZONE_FAR, MN_FILTER_ZONE_NEAR};

// The area an entry names, or the current heap for none (-1).
int heapOf(int8_t area) { return area < 0 ? memGetCurrentHeap() : area; }

int requestOne(const MnResEntry& e) {
    const int h = heapOf(e.area);
    const LoadRecord rec{h, h};
    const int heaps[2] = {h, h};
    switch (e.kind) {
        // This kind skips a font that is already loaded and is given back with sprTextFontRelease,
        // whereas MN_RES_ENTRY_FONT loads without asking and ends in sprTextFontFree.
        case MN_RES_ENTRY_TEXT_FONT:
            if (sprTextFontIsLoaded(int(e.id))) return 1;
            sprTextFontLoadIn(int(e.id), &rec);
            return 1;
        case MN_RES_ENTRY_TEXPACK: {
            const int three[3] = {h, h, h};
            return sprTexPackLoadIn(mnMenuFileId(int(e.id)), three);
        }
        case MN_RES_ENTRY_FONT: sprTextFontLoadIn(int(e.id), &rec); return 1;
        case MN_RES_ENTRY_TEXT_PACK: return sprResPackLoadIn(mnLangFileId(int(e.id)), heaps);
        case MN_RES_ENTRY_LAYOUT: sprLayoutDefLoadIn(e.id, heaps); return 1;
        default: return 0;
    }
}
bool loaded(const MnResEntry& e) {
    switch (e.kind) {
        case MN_RES_ENTRY_TEXT_FONT:
        case MN_RES_ENTRY_FONT: return sprTextFontIsLoaded(int(e.id)) == 1;
        // The pack itself is not looked up: the entry counts as loaded once the file queues are
        // idle, so other files still queued hold it back too.
        case MN_RES_ENTRY_TEXPACK: return fileQueuesIdle() == 1;
        case MN_RES_ENTRY_TEXT_PACK: return sprResPackFind(mnLangFileId(int(e.id))) != nullptr;
        case MN_RES_ENTRY_LAYOUT: return sprLayoutDefFind(e.id) != nullptr;
        default: return true;  // other kinds are skipped
    }
}
void releaseOne(const MnResEntry& e) {
    switch (e.kind) {
        case MN_RES_ENTRY_TEXT_FONT: sprTextFontRelease(int(e.id)); break;
        case MN_RES_ENTRY_TEXPACK: sprTexPackUnload(mnMenuFileId(int(e.id))); break;
        case MN_RES_ENTRY_FONT: sprTextFontFree(int(e.id)); break;
        case MN_RES_ENTRY_TEXT_PACK: sprResPackUnload(mnLangFileId(int(e.id))); break;
        case MN_RES_ENTRY_LAYOUT: sprLayoutDefUnload(e.id); break;
        default: break;
    }
}

void zoneCreate() {
    for (int i = 0; i < 2; i++) {
        // A node still held from an earlier start is used again, so a second start makes no
        // duplicates.
        if (!gZone[i]) gZone[i] = sprDrawStateCreate();
        if (!gZone[i]) return;
        sprDrawStateSetEnabled(gZone[i], 1);
        if (i == 0) mnFilterNodeLinear(gZone[i], kZoneDepth[i]);
        else mnFilterNodePoint(gZone[i], kZoneDepth[i]);
    }
}
void zoneDestroy() {
    for (DrawStateNode*& n : gZone) {
        if (n) sprDrawStateDestroy(n);
        n = nullptr;
    }
}
}  // namespace

// Arrows, easy help, now-loading screen and button-guide bar.
const MnResEntry mnBaseList[MN_BASE_LIST_COUNT] = {{MN_RES_ENTRY_TEXT_PACK, 1, kTextArea}};
const MnResEntry mnCommonList[MN_COMMON_LIST_COUNT] = {
    {MN_RES_ENTRY_TEXT_PACK, 2, kTextArea}, {MN_RES_ENTRY_LAYOUT, 0x1001a, kLayoutArea},
    {MN_RES_ENTRY_LAYOUT, 0x1001c, kLayoutArea}, {MN_RES_ENTRY_LAYOUT, 0x10020, kLayoutArea},
    {MN_RES_ENTRY_LAYOUT, 0x1001d, kLayoutArea},
};

// The result is that of the last entry alone, and 0 for an empty or null list, so it does not tell
// whether an earlier request failed.
int mnResRequest(const MnResEntry* entries, int count) {
    int r = 0;
    if (!entries) return r;
    for (int i = 0; i < count; i++) r = requestOne(entries[i]);
    return r;
}
int mnResAreLoaded(const MnResEntry* entries, int count) {
    if (!entries) return 1;
    for (int i = 0; i < count; i++)
        if (!loaded(entries[i])) return 0;
    return 1;
}
void mnResRelease(const MnResEntry* entries, int count) {
    if (!entries) return;
    for (int i = 0; i < count; i++) releaseOne(entries[i]);
}
// The record keeps the pointer and not a copy, so the array must outlive it. memCalloc leaves step
// at 0, which makes the first load step send the requests.
MnResList* mnResListCreate(const MnResEntry* entries, int count) {
    auto* l = static_cast<MnResList*>(memCalloc(1, sizeof(MnResList)));
    if (!l) return nullptr;
    l->entries = entries;
    l->count = count;
    return l;
}
// The first call sends the requests and returns 0 even if everything is already in. The call that
// returns 1 has freed the record, so the caller must drop its pointer then and release the
// resources later through mnResRelease.
int mnResListLoadStep(MnResList* list) {
    if (!list) return 1;
    if (list->step == 0) {
        mnResRequest(list->entries, list->count);
        list->step = 1;
        return 0;
    }
    if (!mnResAreLoaded(list->entries, list->count)) return 0;
    memFree(list);
    return 1;
}
void mnResListRelease(MnResList* list) {
    if (!list) return;
    mnResRelease(list->entries, list->count);
    memFree(list);
}

void mnMenuLoadBase() { mnResRequest(mnBaseList, MN_BASE_LIST_COUNT); }
void mnMenuLoadCommon() { mnResRequest(mnCommonList, MN_COMMON_LIST_COUNT); }
int mnMenuCommonLoaded() { return mnResAreLoaded(mnCommonList, MN_COMMON_LIST_COUNT); }

void mnMenuServicesStart() {
    mnNowloadingMainInit();
    mnEasyHelpInitMain();
    mnColorMainObjInit();
    mnArrowDefFind();
    zoneCreate();
    // zoneCreate leaves both nodes enabled, so this turns the zone off until it is asked for.
    mnFilterZoneEnable(0);
    mnBtnGuidePrepareBar();
}

void mnMenuServicesStop() {
    mnColorMainObjEnd();
    mnEasyHelpEnd();
    mnNowloadingEnd();
    mnArrowDefDestroyInstances();
    zoneDestroy();
}

DrawStateNode* mnFilterZoneNode(int n) { return n == 0 || n == 1 ? gZone[n] : nullptr; }
void mnFilterZoneEnable(int on) {
    for (DrawStateNode* n : gZone) sprDrawStateSetEnabled(n, on);
}

// The nodes are forgotten and not destroyed, so the next zoneCreate makes new ones.
void mnMenuServicesReset() { gZone[0] = gZone[1] = nullptr; }
