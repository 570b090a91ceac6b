// Pad input mapping: keyboard keys, controller buttons, axes and hats, a few
// fixed keys and the mouse onto the 24 logical buttons of the eight pad slots.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/host/input.h"

// Console-style raw pad record as the pad library reads it.
struct PadRawRecord {
    uint8_t status;    // 0 data, 255 none
    uint8_t id;        // 0x79 analog with pressures
    uint16_t buttons;  // active-low
    uint8_t rightX, rightY, leftX, leftY;
    uint8_t pressure[12];  // Right, Left, Up, Down, Triangle, Circle, Cross, Square, L1, R1, L2, R2
    uint8_t spare[12];
};
static_assert(sizeof(PadRawRecord) == 32);

enum : int { PAD_DEV_LIST = 16, PAD_SLOTS = 8, PAD_BUTTONS = 24, PAD_REFRESH_FRAMES = 180 };

struct PadMouse {
    int32_t enable;  // frames the mouse stays enabled
    uint8_t pending, moved;
    uint32_t buttons, newly;  // bit 0 left, 1 right, 3 middle
    uint16_t x, y;            // in 512 x 448 screen units
};

struct PadAssignRow {
    bool used;
    HostGuid guid;
    uint8_t control[PAD_BUTTONS];
};

struct PadInputState {
    HostGuid devList[PAD_DEV_LIST];  // 0 the keyboard, then game controllers
    int devCount;
    int refreshCountdown;
    HostGuid slotGuid[PAD_SLOTS];  // by port * 4 + slot
    PadAssignRow assign[PAD_DEV_LIST];
    uint8_t capture;
    uint32_t captured;
    int hold;
    uint8_t enterLatch, escapeLatch;
    PadMouse mouse;
};
extern PadInputState padInput;

// Slot index of a pad 0..7.
int padSlotOfPad(int pad);

int padInputInit();
int padRefreshDeviceList(int port);
// Forgets the device list, the slot bindings and the input manager's devices.
void padInputReset();
int padDevCount();
bool padDevGuid(int index, HostGuid* out);
void padSetSlotDevice(int pad, const HostGuid& guid);
bool padSlotDeviceValid(int pad, HostGuid* out);
bool padKeyboardIsPad0();

void padSetAssign(const HostGuid& guid, int button, uint8_t control);
void padResetAssign(const HostGuid& guid);
uint8_t padGetAssign(const HostGuid& guid, int button);

int padDevName(const HostGuid& guid, char* buffer, int size);
int padControlName(const HostGuid& guid, uint32_t control, char* buffer, int size);
uint32_t padDevControlCount(const HostGuid& guid);
int padControlActive(const HostGuid& guid, uint32_t control);
void padCaptureStart(int on);
uint32_t padCaptureGet();
int padInputHold();

int padDevGetState(int port, int slot);  // 6 ready, 0 no pad
int padDevRead(int port, int slot, PadRawRecord* raw);  // 32

void pcWideToAscii(const char16_t* src, char* dst, int size);

void pcMouseEnable(int frames);
int pcMouseEnabled();
void pcMouseStep();
void pcMouseUpdate();
int pcMouseMoved();
uint32_t pcMousePos();
int pcMouseButton(uint32_t bit, int word);
void pcMouseReset();

// Forgets every binding and device (tests start clean).
void taiPadInputReset();
