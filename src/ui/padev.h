// Pad-event handlers: screens never read the pads, they register a routine on
// an event key (pad, kind, button). The dispatcher, the first task of the
// update list, turns the eight pad records into event keys each frame and
// calls the handlers of each key newest first.
#pragma once
#include <cstdint>

#include "runtime/list.h"
#include "runtime/task.h"

enum : int {
    PADEV_BUTTONS = 20,  ///< event buttons 0..19
    PADEV_KINDS = 4,     ///< press, repeat, hold, release
    PADEV_PADS = 8,
    PADEV_KEYS = PADEV_BUTTONS * PADEV_KINDS * PADEV_PADS,  ///< 640
    PADEV_HANDLERS = 640,
    PADEV_RESUME_QUEUE = 320,
};
enum : int { PADEV_PRESS = 0, PADEV_REPEAT = 1, PADEV_HOLD = 2, PADEV_RELEASE = 3 };
// Event buttons the direction pad and the sticks give; 4 comes only injected or sent.
enum : int {
    PADEV_UP = 0,
    PADEV_DOWN = 1,
    PADEV_RIGHT = 2,
    PADEV_LEFT = 3,
    PADEV_UP_RIGHT = 16,
    PADEV_UP_LEFT = 17,
    PADEV_DOWN_RIGHT = 18,
    PADEV_DOWN_LEFT = 19,
};
// What a handler's routine answers.
enum : int32_t {
    PADEV_PASS = 0,         ///< the next handler of the key is called
    PADEV_CONSUMED = 1,     ///< no further handler sees the event
    PADEV_REMOVE_PASS = 2,  ///< removed; the next handler is called
    PADEV_REMOVE_STOP = 3,  ///< removed; no further handler sees the event
};

using PadEvKey = uint32_t;
// key = button + (kind + pad x 4) x 20; -1 for an argument out of range.
int32_t mnPadEvKey(int pad, int button, int kind);

using PadEvRoutine = int32_t (*)(PadEvKey key, uint32_t arg, int32_t handle);
using PadEvCallback = int32_t (*)(int pad, int button, int kind, int32_t handle);

struct PadEvHandler {
    uint16_t id;  // 1..640
    uint8_t suspendCount;
    uint8_t pendingResumes;
    PadEvKey key;
    uint32_t arg;
    PadEvRoutine routine;
    PadEvCallback callback;  // mnPadEvSet's routine; the raw routine decodes the key for it
    ListNode link;           // the free list, or the list of its key
};

// The dispatcher task's work area.
struct PadEvDispatch {
    uint32_t leftStick;   // fold the left stick into the directions
    uint32_t onePerClass;  // at most one direction and one button event per pad and kind
    uint32_t rightStick;
    uint32_t injectPending;
    uint32_t injectPad, injectKind, injectButton;
};
static_assert(sizeof(PadEvDispatch) == 28);

// Handle 1..640, or -1: null routine, a pad, kind or button out of range, or no free entry.
int32_t mnPadEvSet(int pad, int button, int kind, PadEvCallback callback);
int32_t mnPadEvSetRaw(int pad, int button, int kind, PadEvRoutine routine, uint32_t arg);
void mnPadEvRemove(int32_t handle);
void mnPadEvSuspendAll();
// The resumes take effect at the dispatcher's next run.
void mnPadEvResumeAll();
// Removes every handler that is active or about to be active again.
void mnPadEvClearActive();
void mnPadEvSend(int pad, int button, int kind);
// Delivered by the next dispatch in place of the pads (note the order).
void mnPadEvInject(int pad, int kind, int button);
void mnPadEvRightStickOn();
void mnPadEvRightStickOff();

// The menu core's start-up: the free list first, then the table and dispatcher.
void mnPadEvPoolInit();
void mnPadEvInit();

// The five diagnostic raw routines ("h_cause1".."h_cause5"); each answers 0.
extern const PadEvRoutine mnPadEvDiagRoutines[5];

// Read-backs for the tests and the scenario driver.
const PadEvHandler* mnPadEvHandler(int32_t handle);  // null outside 1..640
int mnPadEvRegisteredCount();
int mnPadEvPendingResumeCount();
TaskRecord* mnPadEvTask();
void mnPadEvReset();
