/*
 * Turns keyboard, game controller and mouse state into console-style raw pad records for eight
 * slots. padInputInit binds devices to slots and loads the saved assignments; after that
 * padDevGetState and padDevRead are the per-frame path. Polling port 0, slot 0 is what advances
 * the devices, the refresh countdown and the mouse, so it has to come before the frame's reads.
 * Binding calls take pad numbers while padInput is indexed by port * 4 + slot, with padSlotOfPad
 * converting. Assignments live both in padInput.assign and in the pcCtrl store, and padSetAssign
 * writes the two together.
 */
#include "platform/win32/padmap.h"

#include <cstring>

#include "match/core/seqstate.h"
#include "matchui/inputmode.h"
#include "platform/win32/ctrlbind.h"
#include "platform/win32/dinput.h"
#include "platform/win32/settings.h"
#include "platform/win32/winmain.h"
#include "runtime/modestack.h"

PadInputState padInput;

namespace {

// Pads 0..7 sit on slot indexes 0, 4, 1, 2, 3, 5, 6, 7: pad 1 is the second port's first slot.
constexpr int kSlotOfPad[PAD_SLOTS] = {0, 4, 1, 2, 3, 5, 6, 7};

// Logical button of each pressure byte.
constexpr int kPressureButton[12] = {5, 7, 4, 6, 12, 13, 14, 15, 10, 11, 8, 9};

// Control ids that padDevRead tests on the keyboard directly, outside the assignment table, so
// rebinding does not move them.
enum : uint8_t {
    KEY_ESCAPE = 0x01, KEY_ENTER = 0x1c, KEY_LALT = 0x38, KEY_RALT = 0xb8,
    KEY_UP = 0xc8, KEY_RIGHT = 0xcd, KEY_DOWN = 0xd0, KEY_LEFT = 0xcb,
};
// Bit numbers in the active-low button word, not masks.
enum : int { BTN_START = 3, BTN_UP = 4, BTN_RIGHT = 5, BTN_DOWN = 6, BTN_LEFT = 7,
             BTN_TRIANGLE = 12, BTN_CROSS = 14, BTN_SQUARE = 15 };

const HostGuid kZeroGuid{};

InputDevice* deviceOf(const HostGuid& g) { return pcInputManager.Find(g); }

bool validDevice(const HostGuid& g) {
    InputDevice* d = deviceOf(g);
    return d && d->IsValid();
}

HostGuid guidOf(const uint8_t b[16]) {
    HostGuid g;
    std::memcpy(g.b, b, 16);
    return g;
}

// With make set, an unknown device claims the first unused row. The result is null when no row
// matches and none may be or can be claimed, so callers must test it.
PadAssignRow* rowOf(const HostGuid& g, bool make) {
    for (PadAssignRow& r : padInput.assign)
        if (r.used && r.guid == g) return &r;
    if (!make) return nullptr;
    for (PadAssignRow& r : padInput.assign) {
        if (r.used) continue;
        r = PadAssignRow{};
        r.used = true;
        r.guid = g;
        return &r;
    }
    return nullptr;
}

// Goes through padSetAssign for each button so that the live row and the device thresholds follow
// the stored assignment.
void applyEntry(const HostGuid& g) {
    uint8_t ids[PAD_BUTTONS];
    pcCtrlGetAssign(g.b, ids);
    for (int b = 0; b < PAD_BUTTONS; b++) padSetAssign(g, b, ids[b]);
}

// Merges a fixed key or mouse button into a record that is already filled. Cross (14) turns 0xffff
// into 0xbfff and sets pressure[6] to 255; Start has no pressure byte, so only its bit changes.
int slotPressedAndPressure(uint16_t* buttons, uint8_t* pressure, int button) {
    *buttons &= static_cast<uint16_t>(~(1u << button));
    for (int i = 0; i < 12; i++)
        if (kPressureButton[i] == button) pressure[i] = 255;
    return 0;
}

}  // namespace

int padSlotOfPad(int pad) { return pad >= 0 && pad < PAD_SLOTS ? kSlotOfPad[pad] : -1; }

// Writes at most size - 1 characters and then the terminator; a null source gives an empty string.
void pcWideToAscii(const char16_t* src, char* dst, int size) {
    if (!dst || size <= 0) return;
    int i = 0;
    for (; src && src[i] && i < size - 1; i++) dst[i] = src[i] < 128 ? static_cast<char>(src[i]) : '?';
    dst[i] = 0;
}

// --- start and the device list ---

int padInputInit() {
    pcInputCreate(pcGetWindow(), true);  // without input there are no devices; pad 0 still reads
    // A running countdown would make padRefreshDeviceList return without building the list.
    padInput.refreshCountdown = 0;
    padRefreshDeviceList(0);
    for (int pad = 0; pad < PAD_SLOTS; pad++) {
        uint8_t raw[16];
        pcCtrlGuidOfPad(pad, raw);
        HostGuid g = guidOf(raw);
        bool exists = deviceOf(g) != nullptr;
        if (exists) padSetSlotDevice(pad, g);
        // Pad 0 falls back to the first controller entry of the settings when its own device is
        // missing or not valid. The binding is made even if that device is not found, but the slot
        // is filled only when it is.
        if (pad == 0 && (!exists || !validDevice(g))) {
            SettingsRecord copy;
            pcSettingsGet(&copy);
            HostGuid kb = guidOf(copy.controllers[0].guid);
            pcCtrlBindPad(kb.b, 0);
            if (deviceOf(kb)) padSetSlotDevice(0, kb);
        }
    }
    // Saved devices get their rows even when they are not plugged in or bound to a pad.
    for (int e = 0; e < 16; e++) {
        HostGuid g = guidOf(pcSettingsRecord()->controllers[e].guid);
        if (!(g == kZeroGuid)) applyEntry(g);
    }
    pcMouseReset();
    return 1;
}

int padRefreshDeviceList(int port) {
    // Rebuilds only for port 0 and only once the countdown has run out; a skipped refresh also
    // returns 1.
    if (port != 0 || padInput.refreshCountdown != 0) return 1;
    pcInputManager.Refresh();
    for (HostGuid& g : padInput.devList) g = HostGuid{};
    // Entry 0 is kept for the keyboard and counted even if none is found, so controllers fill 1 to
    // 15 and further ones are left out.
    padInput.devCount = 1;
    for (int f = 0; f < pcInputManager.foundCount; f++) {
        InputDevice* d = deviceOf(pcInputManager.found[f]);
        if (!d) continue;
        if (d->GetType() == INPUT_TYPE_KEYBOARD) padInput.devList[0] = pcInputManager.found[f];
        else if (d->GetType() == INPUT_TYPE_GAMECTRL && padInput.devCount < PAD_DEV_LIST)
            padInput.devList[padInput.devCount++] = pcInputManager.found[f];
    }
    padInput.refreshCountdown = PAD_REFRESH_FRAMES;
    return 1;
}

int padDevCount() { return padInput.devCount; }

bool padDevGuid(int index, HostGuid* out) {
    if (index < 0 || index >= padInput.devCount || !out) return false;
    *out = padInput.devList[index];
    return true;
}

void padSetSlotDevice(int pad, const HostGuid& guid) {
    int slot = padSlotOfPad(pad);
    if (slot < 0) return;
    padInput.slotGuid[slot] = guid;
    // The device is added to the store first if it has no pad there, then bound, and its
    // assignments are loaded last.
    if (pcCtrlPadOfGuid(guid.b) < 0) pcCtrlAddDevice(guid.b);
    pcCtrlBindPad(guid.b, pad);
    applyEntry(guid);
}

bool padSlotDeviceValid(int pad, HostGuid* out) {
    int slot = padSlotOfPad(pad);
    if (slot < 0) return false;
    // The guid is handed out even when the device behind it is not valid.
    if (out) *out = padInput.slotGuid[slot];
    return validDevice(padInput.slotGuid[slot]);
}

bool padKeyboardIsPad0() { return pcCtrlPadOfGuid(padInput.devList[0].b) == 0; }

// --- assignments ---

void padSetAssign(const HostGuid& guid, int button, uint8_t control) {
    if (button < 0 || button >= PAD_BUTTONS) return;
    // With the table full the live row is skipped, but the store and the threshold are still
    // updated.
    if (PadAssignRow* r = rowOf(guid, true)) r->control[button] = control;
    // The store takes all 24 controls at once, so one button is changed by reading, patching and
    // writing back the set.
    uint8_t ids[PAD_BUTTONS];
    pcCtrlGetAssign(guid.b, ids);
    ids[button] = control;
    pcCtrlSetAssign(guid.b, ids);
    // Digital buttons take the outer half of a half-axis; stick half-axes the whole of it.
    if (InputDevice* d = deviceOf(guid)) d->SetThreshold(control, button < 16 ? 0.5f : 1.0f);
}

void padResetAssign(const HostGuid& guid) {
    pcCtrlResetAssign(guid.b);
    // Without this the live row that padDevRead uses would keep the old controls.
    applyEntry(guid);
}

uint8_t padGetAssign(const HostGuid& guid, int button) {
    if (button < 0 || button >= PAD_BUTTONS) return 0;
    const PadAssignRow* r = rowOf(guid, false);
    // 0 can mean no row or control 0; an unassigned button reads 255.
    return r ? r->control[button] : 0;
}

// --- names and live state ---

int padDevName(const HostGuid& guid, char* buffer, int size) {
    InputDevice* d = deviceOf(guid);
    char16_t name[INPUT_NAME_LEN] = {};
    // On failure the buffer is left untouched, unlike padControlName, which writes "?".
    if (!d || !d->GetDeviceName(name)) return 0;
    pcWideToAscii(name, buffer, size);
    return 1;
}

int padControlName(const HostGuid& guid, uint32_t control, char* buffer, int size) {
    InputDevice* d = deviceOf(guid);
    char16_t name[INPUT_NAME_LEN] = {};
    if (d && d->GetControlName(control, name)) {
        pcWideToAscii(name, buffer, size);
        return 1;
    }
    pcWideToAscii(u"?", buffer, size);
    return 0;
}

uint32_t padDevControlCount(const HostGuid& guid) {
    InputDevice* d = deviceOf(guid);
    return d ? d->GetControlCount() : 0;
}

int padControlActive(const HostGuid& guid, uint32_t control) {
    InputDevice* d = deviceOf(guid);
    return d && d->GetLevel(control) > 0.5f ? 1 : 0;
}

void padCaptureStart(int on) {
    padInput.capture = on ? 1 : 0;
    // Only starting clears the mask, so the result can still be fetched after capture is switched
    // off.
    if (on) padInput.captured = 0;
}
uint32_t padCaptureGet() { return padInput.captured; }

int padInputHold() {
    int was = padInput.hold;
    // padDevRead lowers this before testing it, so 2 blocks one read of slot 0 and the next read
    // is free again. The latches keep an Enter or Escape that is still down from counting until it
    // is released.
    padInput.hold = 2;
    padInput.enterLatch = 1;
    padInput.escapeLatch = 1;
    return was;
}

// --- per frame ---

int padDevGetState(int port, int slot) {
    int index = port * 4 + slot;
    if (index < 0 || index >= PAD_SLOTS) return 0;
    if (index == 0) {
        pcInputManager.UpdateAll(1.0f / 60.0f);
        if (padInput.refreshCountdown > 0) padInput.refreshCountdown--;
        pcMouseStep();
    }
    // Slot 0 reports ready without any device, matching the neutral record padDevRead gives it.
    return index == 0 || validDevice(padInput.slotGuid[index]) ? 6 : 0;
}

namespace {

float levelOf(InputDevice* d, const PadAssignRow* r, int button) {
    if (!r || r->control[button] == 255) return 0.0f;
    return d->GetLevel(r->control[button]);
}

uint8_t stickByte(InputDevice* d, const PadAssignRow* r, int negative, int positive) {
    // Maps the two half-axes onto 0..255: full negative gives 0, full positive 255, and rest gives
    // 127.5, cut to 127.
    float v = (levelOf(d, r, positive) - levelOf(d, r, negative) + 1.0f) * 0.5f * 255.0f;
    return static_cast<uint8_t>(static_cast<int>(v));
}

}  // namespace

int padDevRead(int port, int slot, PadRawRecord* raw) {
    int index = port * 4 + slot;
    // The return value is 32 for bad arguments too; status is what tells whether there is data.
    if (!raw || index < 0 || index >= PAD_SLOTS) return 32;
    raw->status = 255;
    raw->id = 0;
    raw->buttons = 0;
    bool holdOn = false;
    if (index == 0 && padInput.hold > 0) padInput.hold--;
    if (padInput.hold > 0) holdOn = true;
    const HostGuid& g = padInput.slotGuid[index];
    // A hold silences only slots bound to the keyboard; controllers keep reading.
    bool heldOff = holdOn && g == padInput.devList[0];
    InputDevice* d = deviceOf(g);
    if (d && d->IsValid() && !heldOff) {
        const PadAssignRow* r = rowOf(g, false);
        raw->status = 0;
        raw->id = 0x79;
        raw->buttons = 0xffff;
        for (int b = 0; b < 16; b++)
            if (r && r->control[b] != 255 && d->IsPressed(r->control[b]))
                raw->buttons &= static_cast<uint16_t>(~(1u << b));
        for (int i = 0; i < 12; i++)
            raw->pressure[i] = static_cast<uint8_t>(static_cast<int>(levelOf(d, r, kPressureButton[i]) * 255.0f));
        raw->rightX = stickByte(d, r, 22, 23);
        raw->rightY = stickByte(d, r, 20, 21);
        raw->leftX = stickByte(d, r, 18, 19);
        raw->leftY = stickByte(d, r, 16, 17);
    } else if (index == 0) {
        // Pad 0 always answers: a neutral connected pad.
        raw->status = 0;
        raw->id = 0x79;
        raw->buttons = 0xffff;
        std::memset(raw->pressure, 0, sizeof raw->pressure);
        raw->rightX = raw->rightY = raw->leftX = raw->leftY = 0x80;
    }
    // One of the branches above has filled slot 0 by now, so the fixed keys and mouse buttons only
    // add presses to it.
    if (index == 0 && !holdOn) {
        if (InputDevice* kb = deviceOf(padInput.devList[0])) {
            bool alt = kb->IsPressed(KEY_LALT) || kb->IsPressed(KEY_RALT);
            if (!kb->IsPressed(KEY_ENTER)) padInput.enterLatch = 0;
            else if (!alt && !padInput.enterLatch) slotPressedAndPressure(&raw->buttons, raw->pressure, BTN_CROSS);
            if (!kb->IsPressed(KEY_ESCAPE)) {
                padInput.escapeLatch = 0;
            } else if (!padInput.escapeLatch) {
                // Latched at once, so a held Escape counts for a single read, while a held Enter
                // presses Cross on every read.
                padInput.escapeLatch = 1;
                // With matchInputMode 0, Escape gives Start alone in play and Triangle plus Start
                // elsewhere; in any other mode it gives Triangle alone.
                bool inMatch = sysModeGet(0) >= SYS_MODE_8_OFFLINE_MATCH && mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY;
                if (inMatch && matchInputMode == 0) {
                    slotPressedAndPressure(&raw->buttons, raw->pressure, BTN_START);
                } else {
                    slotPressedAndPressure(&raw->buttons, raw->pressure, BTN_TRIANGLE);
                    if (matchInputMode == 0) slotPressedAndPressure(&raw->buttons, raw->pressure, BTN_START);
                }
            }
            static const uint8_t kArrows[4][2] = {
                {KEY_UP, BTN_UP}, {KEY_RIGHT, BTN_RIGHT}, {KEY_DOWN, BTN_DOWN}, {KEY_LEFT, BTN_LEFT}};
            for (const auto& a : kArrows)
                if (kb->IsPressed(a[0])) slotPressedAndPressure(&raw->buttons, raw->pressure, a[1]);
        }
        if (pcMouseEnabled()) {
            if (pcMouseButton(0, 0)) slotPressedAndPressure(&raw->buttons, raw->pressure, BTN_CROSS);
            if (pcMouseButton(1, 0)) slotPressedAndPressure(&raw->buttons, raw->pressure, BTN_TRIANGLE);
            if (pcMouseButton(3, 0)) slotPressedAndPressure(&raw->buttons, raw->pressure, BTN_SQUARE);
        }
    }
    // Inverts the active-low word; the cast drops the high bits that ~ sets after promotion to
    // int, so 0xbfff adds 0x4000.
    if (padInput.capture) padInput.captured |= static_cast<uint16_t>(~raw->buttons);
    return 32;
}

// --- mouse ---

void pcMouseEnable(int frames) { padInput.mouse.enable = frames; }
int pcMouseEnabled() { return padInput.mouse.enable > 0 ? 1 : 0; }

void pcMouseStep() {
    if (padInput.mouse.enable > 0) padInput.mouse.enable--;
    // Only marks the mouse as stale; the first query afterwards reads it, and later queries in the
    // frame share that result.
    padInput.mouse.pending = 1;
}

void pcMouseUpdate() {
    PadMouse& m = padInput.mouse;
    m.pending = 0;
    HostMouse h;
    hostMouseRead(&h);
    // Buttons count only while the window is active, but the position also follows a pointer that
    // is merely over it.
    uint32_t now = h.windowActive ? (h.buttons & 0xb) : 0;
    bool inside = h.windowActive || h.overWindow;
    // Bits that changed and are now down: going from 1 to 3 gives 2.
    m.newly = (m.buttons ^ now) & now;
    m.buttons = now;
    m.moved = 0;
    if (!inside) return;
    int w = 0, hgt = 0;
    hostWindowClientSize(pcGetWindow(), &w, &hgt);
    if (w <= 0 || hgt <= 0) w = 640, hgt = 480;  // back buffer of the start-up window
    // Client position onto the 512 x 448 game screen.
    auto x = static_cast<uint16_t>(static_cast<int64_t>(h.x) * 512 / w);
    // At 640 x 480 a pointer at 320, 240 becomes 256, 224.
    auto y = static_cast<uint16_t>(static_cast<int64_t>(h.y) * 448 / hgt);
    if (x != m.x || y != m.y) {
        m.x = x;
        m.y = y;
        m.moved = 1;
    }
}

int pcMouseMoved() {
    if (padInput.mouse.pending) pcMouseUpdate();
    return padInput.mouse.moved;
}

uint32_t pcMousePos() {
    if (padInput.mouse.pending) pcMouseUpdate();
    return static_cast<uint32_t>(padInput.mouse.x) | (static_cast<uint32_t>(padInput.mouse.y) << 16);
}

int pcMouseButton(uint32_t bit, int word) {
    if (padInput.mouse.pending) pcMouseUpdate();
    // Guards the shift below, which is undefined from 32 up.
    if (bit > 31) return 0;
    return ((word ? padInput.mouse.newly : padInput.mouse.buttons) >> bit) & 1;
}

void pcMouseReset() { padInput.mouse = PadMouse{}; }

void padInputReset() {
    padInput = PadInputState{};
    pcInputReset();
}
