/*
 * Keeps a table of arrow layouts addressed by slot number and runs save-service requests as small
 * state machines. The slot functions look a layout up through two bounds-checking helpers, so a
 * bad index does nothing or reads as 0; creating and placing also pass through a depth floor. Each
 * save step is meant to be called again and again until it returns 1: its position is kept in a
 * byte between calls, and finishing puts that byte back to 0 for the next run.
 */
#include "matchui/menus/support.h"

#include <cmath>
#include <cstring>

#include "matchui/menus/chrome.h"
#include "matchui/menus/padcmd.h"
#include "runtime/file.h"
#include "runtime/group.h"
#include "save/save.h"
#include "ui/arrow.h"
#include "ui/layout.h"
#include "ui/resqueue.h"
#include "ui/text.h"

Layout2D* ArrowSlotTable[MM_ARROW_SLOTS];
uint32_t mmPendingSaveOp;
uint8_t mmAutoSaveStepByte;
uint8_t mmPendingSaveStepByte;

namespace {

constexpr uint32_t kAutoSaveOp = 44;
constexpr int kMenuGroup = 3;
constexpr int kGuideEmpty = 26, kGuideClose = 27, kGuideConfirmBack = 2;
// The save steps' states.
enum : uint8_t { AUTO_0_ASK = 0, AUTO_1_SAVING = 1, AUTO_2_WAIT_FILES = 2 };
enum : uint8_t { PENDING_0_PREPARE = 0, PENDING_1_REQUEST = 1, PENDING_2_WAIT = 2, PENDING_3_RESTORE = 3 };
// The arrows beside a text: left of its part, right after its width.
constexpr float kLeftArrowGap = 3.0f, kRightArrowGap = 15.0f;

// Gives the address of the slot itself, so an empty slot can be filled; get() gives its content,
// where null means either empty or out of range.
Layout2D** at(int slot) { return slot >= 0 && slot < MM_ARROW_SLOTS ? &ArrowSlotTable[slot] : nullptr; }
Layout2D* get(int slot) { return slot >= 0 && slot < MM_ARROW_SLOTS ? ArrowSlotTable[slot] : nullptr; }

// Raises a layout that lies below the floor and leaves a deeper one alone: 1300 becomes 1500, 1600
// stays.
void depthFloor(Layout2D* l) {
    if (!l) return;
    const float z = sprLayoutGetZ(l);
    // A depth that is not a number counts as below the floor.
    if (!(z >= MM_ARROW_DEPTH_FLOOR)) sprLayoutSetZ(l, MM_ARROW_DEPTH_FLOOR);
}

void moveTo(int slot, float x, float y) {
    Layout2D* l = get(slot);
    if (!l) return;
    float p[4];
    // The whole position is read first so that the components after x and y are written back
    // unchanged.
    sprLayoutGetPosition(l, p);
    p[0] = x;
    p[1] = y;
    sprLayoutSetPosition(l, p);
}

bool keepsGuide(uint32_t op) { return op == 0 || op == 46 || op == 48 || op == 57; }
bool setsOpFlags(uint32_t op) { return op == 2 || op == 3 || op == 5 || op == 8 || op == 9 || op == 16; }

}  // namespace

// An occupied slot has to be freed first, because the new pointer replaces the old one without
// destroying it.
void mmArrowSlotCreateAtAnchor(int slot, int kind, const Layout2D* layout, uint32_t part) {
    Layout2D** s = at(slot);
    if (!s) return;
    *s = mnArrowCreateAtAnchor(kind, layout, part);
    depthFloor(*s);
}

void mmArrowSlotCreate(int slot, int kind) {
    Layout2D** s = at(slot);
    if (!s) return;
    *s = mnArrowCreate(kind);
    // Starts hidden, since it has no place yet; placing it at a part or setting its position shows
    // it.
    sprLayoutSetVisible(*s, 0);
    depthFloor(*s);
}

void mmArrowSlotRewind(int slot) {
    sprLayoutSetStep(get(slot), 0);
    sprLayoutSetPlayState(get(slot), 0);
}

void mmArrowSlotPlay(int slot) { sprLayoutSetPlayState(get(slot), 2); }

void mmArrowSlotCopyStep(int destination, int source) {
    // Both slots must be filled, otherwise the destination keeps its step.
    if (!get(destination) || !get(source)) return;
    sprLayoutSetStep(get(destination), sprLayoutGetStep(get(source)));
}

int mmArrowSlotIsVisible(int slot) { return get(slot) ? sprLayoutIsVisible(get(slot)) : 0; }

void mmArrowSlotShow(int slot, int on) { sprLayoutSetVisible(get(slot), on ? 1 : 0); }

void mmArrowSlotPlaceAtPart(int slot, const Layout2D* layout, uint32_t part) {
    Layout2D* l = get(slot);
    if (!l) return;
    sprLayoutSetVisible(l, 1);
    mnLayoutPlace(layout, part, l);
    depthFloor(l);
}

void mmArrowSlotGetXY(int slot, float* x, float* y) {
    // An empty or refused slot answers 0, 0, and either output pointer may be null.
    float p[4] = {0, 0, 0, 0};
    if (get(slot)) sprLayoutGetPosition(get(slot), p);
    if (x) *x = p[0];
    if (y) *y = p[1];
}

void mmArrowSlotSetXY(int slot, float x, float y) {
    Layout2D* l = get(slot);
    if (!l) return;
    sprLayoutSetVisible(l, 1);
    moveTo(slot, x, y);
    depthFloor(l);
}

// Both arrows are measured from the part's left edge r[0]. With r[0] = 100, a text width of 40 and
// a gap of 5, the left one goes to 97 and the right one to 160. A missing text counts as width 0;
// if the part has no rectangle, the arrows keep their old positions.
void mmArrowSlotPlaceAroundText(int left, int right, const Layout2D* layout, uint32_t part, LayoutPart* text,
                                float gap) {
    Text2D* t = text ? sprLayoutPartText(text) : nullptr;
    const float width = t ? sprTextGetWidth(t) : 0.0f;
    // Every caller passes the pair 0 and 1.
    mmArrowSlotShow(0, 1);
    mmArrowSlotShow(1, 1);
    float r[4];
    if (!layout || !sprLayoutGetPartRect(layout, part, r)) return;
    moveTo(left, r[0] - kLeftArrowGap, r[1]);
    moveTo(right, r[0] + width + gap + kRightArrowGap, r[1]);
}

void mmArrowSlotFree(int slot) {
    Layout2D** s = at(slot);
    if (!s) return;
    if (*s) sprLayoutDestroy(*s);
    *s = nullptr;
}

void mmArrowSlotFreeAll() {
    for (int i = 0; i < MM_ARROW_SLOTS; i++) mmArrowSlotFree(i);
}

// Answers 1 in the first call when no save is due; otherwise it takes at least three calls, one
// per state.
uint32_t mmAutoSaveStep(uint32_t location) {
    switch (mmAutoSaveStepByte) {
    case AUTO_0_ASK:
        if (svNeedAutoSave() != 1) return 1;
        svRequest(kAutoSaveOp, location);
        svSetKeepButtonGuide(1);
        mmSetButtonGuide(kGuideEmpty);
        mmAutoSaveStepByte = AUTO_1_SAVING;
        return 0;
    case AUTO_1_SAVING:
        if (svPoll() == 1) {
            sysGroupActivate(kMenuGroup);
            mmAutoSaveStepByte = AUTO_2_WAIT_FILES;
        }
        return 0;
    default:
        // The poll's success is not the end: the step holds back its 1 until the file queues are
        // idle after the group was activated.
        if (!fileQueuesIdle()) return 0;
        mmAutoSaveStepByte = AUTO_0_ASK;
        return 1;
    }
}

uint32_t mmPendingSaveStep(uint32_t) {
    // Read anew in each call, so the operation must stay unchanged from the prepare call, which
    // picks guide and flags by it, to the request call, which sends it.
    const uint32_t op = mmPendingSaveOp;
    switch (mmPendingSaveStepByte) {
    case PENDING_0_PREPARE:
        if (keepsGuide(op))
            svSetKeepButtonGuide(1);
        else
            mmSetButtonGuide(kGuideClose);
        if (setsOpFlags(op)) svSetOpFlags(0, 1);
        // Paired with Mdsl_PadInit in the last state; abandoning the step halfway would leave the
        // pad commands shut down.
        Mdsl_PadExit();
        mmPendingSaveStepByte = PENDING_1_REQUEST;
        return 0;
    case PENDING_1_REQUEST:
        svRequest(op, 0);
        mmPendingSaveStepByte = PENDING_2_WAIT;
        return 0;
    case PENDING_2_WAIT:
        if (svPoll() == 1) mmPendingSaveStepByte = PENDING_3_RESTORE;
        return 0;
    default:
        mmSetButtonGuide(kGuideConfirmBack);
        Mdsl_PadInit();
        mmPendingSaveStepByte = PENDING_0_PREPARE;
        return 1;
    }
}

namespace {
// Separate from the two public step bytes, so this step's progress does not disturb theirs.
uint8_t gKeptGuideStep;  // 0 ask, 1 wait
}  // namespace

uint32_t mmKeptGuideSaveStep(uint32_t op) {
    if (gKeptGuideStep == 0) {
        // Asked after the request, as the automatic save asks it: the
        // service keeps the bar when this operation ends.
        svRequest(op, 0);
        svSetKeepButtonGuide(1);
        gKeptGuideStep = 1;
        return 0;
    }
    if (svPoll() != 1) return 0;
    gKeptGuideStep = 0;
    return 1;
}

void mmZeroBytes(void* buffer, int32_t count) {
    // The sign check comes before the cast, because a count of -1 would turn into a huge size_t.
    if (buffer && count > 0) std::memset(buffer, 0, size_t(count));
}

void mmSupportReset() {
    // Forgets the layouts without destroying them, unlike mmArrowSlotFreeAll.
    for (Layout2D*& l : ArrowSlotTable) l = nullptr;
    mmPendingSaveOp = 0;
    mmAutoSaveStepByte = mmPendingSaveStepByte = 0;
    gKeptGuideStep = 0;
}
