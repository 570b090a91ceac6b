/*
 * Turns the pads' state into numbered event keys once a frame and hands each key to the routines
 * registered on it. Handlers come from a fixed pool and sit either on the free list or on the list
 * of one key, so registering and removing are moves between lists. The dispatcher task fills the
 * key queue, applies the waiting resumes and then walks the handler list of each queued key. The
 * pool has to be set up before the first registration, which otherwise finds no free entry.
 */
#include "ui/padev.h"

#include "platform/win32/pad.h"
#include "ui/ui.h"

namespace {
// Digital pad bits.
constexpr uint32_t kPadUp = 0x10, kPadRight = 0x20, kPadDown = 0x40, kPadLeft = 0x80;
constexpr uint32_t kPadDirections = kPadUp | kPadRight | kPadDown | kPadLeft;

// The sticks' half-axis bits of the extended words, folded into the directions.
struct StickFold {
    uint32_t stickBit;
    uint32_t padBit;
};
// The extended words carry the stick bits at 16 to 23, above the digital bits, so folding maps
// them onto the same four direction bits the pad uses.
constexpr StickFold kLeftStick[4] = {{1u << 16, kPadLeft}, {1u << 17, kPadRight}, {1u << 18, kPadUp}, {1u << 19, kPadDown}};
constexpr StickFold kRightStick[4] = {{1u << 20, kPadLeft}, {1u << 21, kPadRight}, {1u << 22, kPadUp}, {1u << 23, kPadDown}};

// Which combination of the four direction bits gives which event; -1 none
// (nothing, opposite directions, three or four at once).
constexpr int kDirectionEvent(uint32_t d) {
    switch (d) {
        case kPadUp: return PADEV_UP;
        case kPadDown: return PADEV_DOWN;
        case kPadRight: return PADEV_RIGHT;
        case kPadLeft: return PADEV_LEFT;
        case kPadUp | kPadRight: return PADEV_UP_RIGHT;
        case kPadUp | kPadLeft: return PADEV_UP_LEFT;
        case kPadDown | kPadRight: return PADEV_DOWN_RIGHT;
        case kPadDown | kPadLeft: return PADEV_DOWN_LEFT;
        default: return -1;
    }
}

// Digital bits that give button events; 0x0008 gives two (14 and 15).
struct ButtonBit {
    uint32_t padBit;
    int button;
};
constexpr ButtonBit kButtonBits[] = {
    {0x4000, 5}, {0x1000, 6}, {0x0400, 7},  {0x0800, 8},  {0x0100, 9},  {0x0200, 10},
    {0x8000, 11}, {0x2000, 12}, {0x0001, 13}, {0x0008, 14}, {0x0008, 15},
};
// With one event per class, the first present of each list is kept.
constexpr int kDirectionOrder[] = {0, 1, 2, 3, 16, 17, 18, 19, 4};
// 6 stands before 5, so with 0x4000 and 0x1000 both down only event 6 is kept; 0x0008 alone keeps
// 14 and drops 15.
constexpr int kButtonOrder[] = {6, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15};

PadEvHandler gHandlers[PADEV_HANDLERS];
ListHeader gFree;
ListHeader gLists[PADEV_KEYS];  // one handler list per key
bool gTable;                    // the table exists (mnPadEvInit ran)
uint16_t gQueue[PADEV_KEYS];    // this frame's event keys
int gQueueCount;
// Holds handler ids, at most one entry per handler, since further resumes are counted in its
// pendingResumes. A 0 marks an entry whose handler was removed.
uint16_t gResumes[PADEV_RESUME_QUEUE];
int gResumeCount;
TaskRecord* gTask;

// Handles are the array index plus one, which leaves 0 free to mean no handler.
PadEvHandler* handlerAt(int32_t handle) {
    return handle >= 1 && handle <= PADEV_HANDLERS ? &gHandlers[handle - 1] : nullptr;
}
// The list a node is linked in is the only record of use: null before the pool is set up, the free
// list when unused, a key's list when registered.
bool registered(const PadEvHandler* h) { return h && h->link.list && h->link.list != &gFree; }
PadEvDispatch* dispatch() { return static_cast<PadEvDispatch*>(taskGetWork(gTask)); }

void applyResumes() {
    for (int i = 0; i < gResumeCount; i++) {
        PadEvHandler* h = handlerAt(gResumes[i]);  // 0: removed while queued
        if (!registered(h)) continue;
        // Resumes beyond the number of suspends are dropped, so the count stops at 0 instead of
        // wrapping round.
        h->suspendCount = static_cast<uint8_t>(h->suspendCount > h->pendingResumes ? h->suspendCount - h->pendingResumes : 0);
        h->pendingResumes = 0;
    }
    gResumeCount = 0;
}

void deliver(PadEvKey key) {
    ListHeader* list = &gLists[key];
    ListNode* n = listFirst(list);
    while (n) {
        ListNode* next = listNodeNext(n);  // read first: the routine may remove its own handler
        auto* h = static_cast<PadEvHandler*>(listNodeOwner(n));
        n = next;
        // A suspended handler is passed over without consuming the event, so older handlers of the
        // key still get it.
        if (h->suspendCount > 0 || !h->routine) continue;
        const int32_t r = h->routine(key, h->arg, h->id);
        // Harmless if the routine has already removed its own handler, because removing an
        // unregistered entry does nothing.
        if (r == PADEV_REMOVE_PASS || r == PADEV_REMOVE_STOP) mnPadEvRemove(h->id);
        if (r != PADEV_PASS && r != PADEV_REMOVE_PASS) return;
        // A routine that took the following handler off this key leaves no
        // safe way on: the event ends here.
        if (next && listNodeGetList(next) != list) return;
    }
}

void queueKey(PadEvKey key) {
    // A scan queues a key at most once, so a queue as long as the key count holds even a frame
    // with every event.
    if (gQueueCount < PADEV_KEYS) gQueue[gQueueCount++] = static_cast<uint16_t>(key);
}

uint32_t foldSticks(uint32_t extended, const StickFold (&fold)[4]) {
    uint32_t d = 0;
    for (const StickFold& f : fold)
        if (extended & f.stickBit) d |= f.padBit;
    return d;
}

void scanKind(const PadEvDispatch& w, int pad, int kind) {
    const PadRecord& r = padRecords[pad];
    uint32_t digital = 0, extended = 0;
    switch (kind) {
        case PADEV_PRESS: digital = r.pressed, extended = r.pressedX; break;
        case PADEV_REPEAT:
            digital = r.repeat, extended = r.repeatX;
            // Another button going down stops a held direction repeating this frame.
            if (r.pressed & 0xffffu & ~kPadDirections) digital &= ~kPadDirections;
            break;
        case PADEV_HOLD: digital = r.held, extended = r.heldX; break;
        default: digital = r.released, extended = r.releasedX; break;
    }
    // Drops everything above the 16 digital bits; the sticks come in only through the folds below.
    digital &= 0xffffu;
    if (w.leftStick) digital |= foldSticks(extended, kLeftStick);
    if (w.rightStick) digital |= foldSticks(extended, kRightStick);
    if (!digital) return;
    bool events[PADEV_BUTTONS] = {};
    // Pad and sticks are already merged here, so a diagonal gives one event of its own: up with
    // right is 0x30 and yields 16, not 0 and 2. Pad right with stick left is 0xA0 and yields none.
    const int dir = kDirectionEvent(digital & kPadDirections);
    if (dir >= 0) events[dir] = true;
    for (const ButtonBit& b : kButtonBits)
        if (digital & b.padBit) events[b.button] = true;
    if (w.onePerClass) {
        bool kept = false;
        for (int e : kDirectionOrder) {
            if (kept) events[e] = false;
            kept = kept || events[e];
        }
        kept = false;
        for (int e : kButtonOrder) {
            if (kept) events[e] = false;
            kept = kept || events[e];
        }
    }
    for (int b = 0; b < PADEV_BUTTONS; b++)
        if (events[b]) queueKey(static_cast<PadEvKey>(mnPadEvKey(pad, b, kind)));
}

int32_t dispatcherMain(void* work) {
    auto* w = static_cast<PadEvDispatch*>(work);
    gQueueCount = 0;
    if (w->injectPending) {
        // Cleared before delivery, so a routine that injects again is served next frame. An
        // injected event replaces the whole pad scan for this frame, even when its key turns out
        // to be out of range.
        w->injectPending = 0;
        const int32_t key = mnPadEvKey(int(w->injectPad), int(w->injectButton), int(w->injectKind));
        if (key >= 0) queueKey(static_cast<PadEvKey>(key));
    } else {
        for (int pad = 0; pad < PADEV_PADS; pad++)
            for (int kind = 0; kind < PADEV_KINDS; kind++) scanKind(*w, pad, kind);
    }
    // Applied before delivery and not after: a resume asked for by a routine below waits for the
    // next run, so the event that caused it can't also reach the handlers being resumed.
    applyResumes();
    for (int i = 0; i < gQueueCount; i++)
        if (listFirst(&gLists[gQueue[i]])) deliver(gQueue[i]);
    gQueueCount = 0;
    return 0;  // runs as long as the game does
}

// mnPadEvSet's handlers: the key decoded for the screen's routine.
int32_t callbackRoutine(PadEvKey key, uint32_t, int32_t handle) {
    const PadEvHandler* h = handlerAt(handle);
    if (!h || !h->callback) return PADEV_PASS;
    // Undoes mnPadEvKey: 225 gives pad 225 / 80 = 2, button 225 % 20 = 5 and kind 11 % 4 = 3.
    return h->callback(int(key / 80), int(key % 20), int((key / 20) % 4), handle);
}

// The diagnostic routines' line goes to a debug output that discards it.
template <int N>
int32_t diagRoutine(PadEvKey, uint32_t, int32_t) { return PADEV_PASS; }
}  // namespace

const PadEvRoutine mnPadEvDiagRoutines[5] = {diagRoutine<1>, diagRoutine<2>, diagRoutine<3>, diagRoutine<4>,
                                             diagRoutine<5>};

int32_t mnPadEvKey(int pad, int button, int kind) {
    if (pad < 0 || pad >= PADEV_PADS || button < 0 || button >= PADEV_BUTTONS || kind < 0 || kind >= PADEV_KINDS)
        return -1;
    // Pad 2, release (3), button 5 gives 5 + (3 + 2 x 4) x 20 = 225. callbackRoutine relies on
    // this layout when it decodes.
    return button + (kind + pad * PADEV_KINDS) * PADEV_BUTTONS;
}

int32_t mnPadEvSetRaw(int pad, int button, int kind, PadEvRoutine routine, uint32_t arg) {
    const int32_t key = mnPadEvKey(pad, button, kind);
    if (!routine || key < 0 || !gTable) return -1;
    ListNode* n = listFirst(&gFree);
    if (!n) return -1;
    auto* h = static_cast<PadEvHandler*>(listNodeOwner(n));
    listNodeUnlink(n);
    h->key = static_cast<PadEvKey>(key);
    h->arg = arg;
    h->routine = routine;
    h->callback = nullptr;
    h->suspendCount = h->pendingResumes = 0;
    listPrepend(&gLists[key], &h->link);  // newest first
    return h->id;
}

int32_t mnPadEvSet(int pad, int button, int kind, PadEvCallback callback) {
    if (!callback) return -1;
    const int32_t handle = mnPadEvSetRaw(pad, button, kind, callbackRoutine, 0);
    // Set after registering, because mnPadEvSetRaw clears the callback of the entry it takes.
    if (handle > 0) handlerAt(handle)->callback = callback;
    return handle;
}

// A handle is good only until its removal: the entry goes to the head of the free list and the
// next registration gets the same id. Queued resumes are zeroed for that reason, or they would act
// on the new owner.
void mnPadEvRemove(int32_t handle) {
    PadEvHandler* h = handlerAt(handle);
    if (!registered(h)) return;
    for (int i = 0; i < gResumeCount; i++)
        if (gResumes[i] == h->id) gResumes[i] = 0;
    listNodeUnlink(&h->link);
    h->routine = nullptr;
    h->callback = nullptr;
    h->suspendCount = h->pendingResumes = 0;
    listPrepend(&gFree, &h->link);  // the last freed is reused first
}

// Suspends nest, up to 255. Handlers registered afterwards start at 0 and are active, so a new
// screen can take input over the suspended ones.
void mnPadEvSuspendAll() {
    for (PadEvHandler& h : gHandlers)
        if (registered(&h) && h.suspendCount < UINT8_MAX) h.suspendCount++;
}

// Takes back one suspend per handler. Two calls before the next dispatch leave one queue entry
// with pendingResumes 2, and a suspendCount of 2 then drops to 0 in one go.
void mnPadEvResumeAll() {
    for (PadEvHandler& h : gHandlers) {
        if (!registered(&h)) continue;
        if (h.pendingResumes > 0 && h.pendingResumes < UINT8_MAX) {
            h.pendingResumes++;  // already queued: the next application takes them all
        } else if (h.pendingResumes == 0 && gResumeCount < PADEV_RESUME_QUEUE) {
            h.pendingResumes = 1;
            gResumes[gResumeCount++] = h.id;
        } else if (h.suspendCount > 0) {
            h.suspendCount--;  // no room to wait: the resume takes effect now
        }
    }
}

// Waiting resumes count as done: one suspend with one resume pending is removed, two suspends with
// one pending stays.
void mnPadEvClearActive() {
    for (PadEvHandler& h : gHandlers)
        if (registered(&h) && int(h.suspendCount) - int(h.pendingResumes) < 1) mnPadEvRemove(h.id);
}

// Delivers at once, inside the call, without the queue; resumes still waiting are not applied
// first, so those handlers stay suspended for this event.
void mnPadEvSend(int pad, int button, int kind) {
    const int32_t key = mnPadEvKey(pad, button, kind);
    if (key >= 0 && gTable) deliver(static_cast<PadEvKey>(key));
}

// There is one slot, so a second call before the next dispatch replaces the first.
void mnPadEvInject(int pad, int kind, int button) {
    PadEvDispatch* w = dispatch();
    if (!w) return;
    w->injectPending = 1;
    w->injectPad = static_cast<uint32_t>(pad);
    w->injectKind = static_cast<uint32_t>(kind);
    w->injectButton = static_cast<uint32_t>(button);
}

void mnPadEvRightStickOn() {
    if (PadEvDispatch* w = dispatch()) w->rightStick = 1;
}
void mnPadEvRightStickOff() {
    if (PadEvDispatch* w = dispatch()) w->rightStick = 0;
}

void mnPadEvPoolInit() {
    gFree = ListHeader{};
    for (ListHeader& l : gLists) l = ListHeader{};
    for (int i = 0; i < PADEV_HANDLERS; i++) {
        PadEvHandler& h = gHandlers[i];
        h = PadEvHandler{};
        // Ids follow the array and entries are appended in order, so the first registration after
        // this gets handle 1.
        h.id = static_cast<uint16_t>(i + 1);
        listNodeInit(&h.link, &h);
        listAppend(&gFree, &h.link);
    }
    gResumeCount = 0;
    gQueueCount = 0;
}

void mnPadEvInit() {
    // Set ahead of the task, so registering and mnPadEvSend work even if the task can't be
    // created.
    gTable = true;
    if (gTask) return;  // one dispatcher
    gTask = taskCreate(nullptr, dispatcherMain, nullptr, sizeof(PadEvDispatch), 0, "mnPadEvInit");
    if (!gTask) return;
    taskAddUpdate(gTask);
    dispatch()->leftStick = 1;
    dispatch()->onePerClass = 1;
}

const PadEvHandler* mnPadEvHandler(int32_t handle) { return handlerAt(handle); }
int mnPadEvRegisteredCount() {
    int n = 0;
    for (const PadEvHandler& h : gHandlers) n += registered(&h);
    return n;
}
int mnPadEvPendingResumeCount() { return gResumeCount; }
TaskRecord* mnPadEvTask() { return gTask; }

// Only forgets the task, without ending it. The free list is left empty, so mnPadEvPoolInit and
// mnPadEvInit must both run again before a handler can be registered.
void mnPadEvReset() {
    gTask = nullptr;
    gTable = false;
    gFree = ListHeader{};
    for (ListHeader& l : gLists) l = ListHeader{};
    for (PadEvHandler& h : gHandlers) h = PadEvHandler{};
    gResumeCount = gQueueCount = 0;
}
