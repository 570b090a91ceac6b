/*
 * Turns raw controller reads into per-pad records of held, pressed, released and repeating
 * buttons, plus a strength byte for each button and stick direction. Once a frame padUpdateAll
 * takes each pad through padReadRaw, which advances the port's start-up or reads the device, and
 * then padProcess, which compares the new state with the last frame's. The query functions only
 * look at the finished records, so their answers hold until the next update. padInit has to come
 * first, because it loads the repeat profile that padProcess divides by.
 */
#include "platform/win32/pad.h"

#include <cstring>

// Records are indexed by pad number but ports by slot; padSlotOfPad translates between them.
PadRecord padRecords[8];
PadPortRecord padPorts[8];
PadLibrary padLib;

namespace {

// Repeat profiles: frames before the first repeat, then frames between repeats.
struct RepeatProfile {
    uint32_t delay, period;
};
constexpr RepeatProfile kProfiles[3] = {{1, 1}, {14, 4}, {14, 1}};

// Start-up of a port, one step a frame: the console's mode selection, which always succeeds.
constexpr uint8_t kStartupNext[7] = {2, 2, 3, 4, 6, 6, 6};

// Pressure byte of logical buttons 4..15 (Up .. Square).
constexpr int kPressureOf[12] = {2, 0, 3, 1, 10, 11, 8, 9, 4, 5, 6, 7};
// Direction and face buttons whose pressure a digital-only pad fakes, by pressure byte 0..7.
constexpr int kDigitalPressureButton[8] = {5, 7, 4, 6, 12, 13, 14, 15};

// Stick bytes 91 to 165 therefore give zero in both directions.
constexpr int kDeadZone = 37;  // |v - 128| up to this reads as centred
// Compared with a half-axis value, not the raw byte: a direction counts as held from raw 176
// upwards or 79 downwards.
constexpr uint8_t kStickPressed = 97;

PadRecord emptyRecord() { return PadRecord{}; }

bool validPad(int pad) { return pad >= 0 && pad < 8; }

// The two half-axis values of a stick byte, negative then positive.
void halfAxes(uint8_t v, uint8_t* neg, uint8_t* pos) {
    // Each side stretches to the full byte: raw 255 gives 2 * 127 + 1 = 255, and raw 0 gives
    // ~(-256) = 255. At most one of the two results is nonzero.
    int d = static_cast<int>(v) - 128;
    if (d >= -kDeadZone && d <= kDeadZone) d = 0;
    *pos = d > 0 ? static_cast<uint8_t>(2 * d + 1) : 0;
    *neg = d < 0 ? static_cast<uint8_t>(~(2 * d)) : 0;
}

}  // namespace

void padInit() {
    while (padInputInit() != 1) {
    }
    for (PadPortRecord& p : padPorts) p = PadPortRecord{};
    for (PadRecord& r : padRecords) r = emptyRecord();
    padLib = PadLibrary{};
    // Must follow the clearing of padLib, which would wipe the profile again.
    padSetRepeatProfile(1);
    padScanPorts();
}

void padUpdateAll() {
    for (int pad = 0; pad < 8; pad++) {
        padReadRaw(pad, &padRecords[pad]);
        padProcess(pad);
    }
}

void padReadRaw(int pad, PadRecord* record) {
    int slot = padSlotOfPad(pad);
    if (slot < 0 || !record) return;
    PadPortRecord& port = padPorts[slot];
    // Presumes failure each frame, so a port that is absent or still starting up is processed as
    // having nothing held.
    port.raw.status = 255;
    if (padLib.connected >> slot & 1) {
        // Four slots to a port: slot 5 is port 1, slot 1. A port leaving state 0 steps through 2,
        // 3, 4 and 6 over four frames and is first read on the fifth; losing the device starts
        // this again.
        int st = padDevGetState(slot / 4, slot % 4);
        if (st == 0) port.state = 0;
        else if (port.state < 6) port.state = kStartupNext[port.state];
        else if (port.state == 6) padDevRead(slot / 4, slot % 4, &port.raw);
        else port.state = 0;
    } else {
        port.state = 0;
    }
    PadRawRecord& raw = port.raw;
    // Only ids with high nibble 7 keep their stick bytes; others are centred so that stale or
    // absent values cannot read as movement.
    if ((raw.id >> 4) != 7) raw.rightX = raw.rightY = raw.leftX = raw.leftY = 128;
    if (raw.id != 0x79)
        for (int i = 0; i < 8; i++)
            raw.pressure[i] = (raw.buttons >> kDigitalPressureButton[i] & 1) ? 0 : 255;
    record->rawStatus = raw.status;
    record->rawButtons = raw.buttons;
    record->rawRightX = raw.rightX;
    record->rawRightY = raw.rightY;
    record->rawLeftX = raw.leftX;
    record->rawLeftY = raw.leftY;
    std::memcpy(record->rawPressure, raw.pressure, 12);
}

void padProcess(int pad) {
    if (!validPad(pad)) return;
    PadRecord& r = padRecords[pad];
    // The last frame's state must be saved before held and heldX are rebuilt, since the edges
    // below come from the difference.
    r.prevHeld = r.held;
    r.prevHeldX = r.heldX;
    // Without a good read everything counts as let go, so buttons held until now show up as
    // released on this frame.
    if (r.rawStatus != 0) {
        r.held = 0;
        r.heldX = 0;
        std::memset(r.values, 0, sizeof r.values);
    } else {
        // Raw buttons are active low; inverting makes 1 mean held.
        r.held = static_cast<uint16_t>(~r.rawButtons);
        for (int b = 0; b < 4; b++) r.values[b] = (r.held >> b & 1) ? 255 : 0;
        for (int b = 4; b < 16; b++) r.values[b] = (r.held >> b & 1) ? r.rawPressure[kPressureOf[b - 4]] : 0;
        halfAxes(r.rawLeftX, &r.values[16], &r.values[17]);
        halfAxes(r.rawLeftY, &r.values[18], &r.values[19]);
        halfAxes(r.rawRightX, &r.values[20], &r.values[21]);
        halfAxes(r.rawRightY, &r.values[22], &r.values[23]);
        // The wide word keeps the 16 buttons in its low bits and adds the eight stick directions
        // as bits 16 to 23, in the order of values 16 to 23.
        r.heldX = r.held;
        for (int i = 0; i < 8; i++)
            if (r.values[16 + i] >= kStickPressed) r.heldX |= 1u << (16 + i);
    }
    // Going from held 3 to held 6 gives change 5, pressed 4 and released 1.
    uint32_t change = r.prevHeld ^ r.held, changeX = r.prevHeldX ^ r.heldX;
    r.pressed = change & r.held;
    r.released = change & r.prevHeld;
    r.pressedX = changeX & r.heldX;
    r.releasedX = changeX & r.prevHeldX;
    if ((r.held || r.heldX) && !change && !changeX) {
        r.repeatCount++;
        r.repeat = 0;
        r.repeatX = 0;
        // The count is tested against multiples of the period, not counted from the delay: with
        // delay 14 and period 4, repeats come at counts 16, 20, 24.
        if (r.repeatCount > padLib.delay && r.repeatCount % padLib.period == 0) {
            r.repeat = r.held;
            r.repeatX = r.heldX;
        }
    } else {
        // A fresh press also counts as a repeat. Any change, even a stick direction or the release
        // of another button, restarts the count for everything held.
        r.repeat = r.pressed;
        r.repeatX = r.pressedX;
        r.repeatCount = 0;
    }
}

uint8_t padScanPorts() {
    padRefreshDeviceList(0);
    padLib.connected = 0xff;  // each port reports a four-slot adapter
    return padLib.connected;
}

// Bits are by slot, and ports still in start-up count as active.
uint8_t padActivePorts() {
    uint8_t m = 0;
    for (int i = 0; i < 8; i++)
        if (padPorts[i].state != 0) m |= static_cast<uint8_t>(1u << i);
    padLib.active = m;
    return m;
}

// Returns the previous profile so a caller can restore it; a number outside 0 to 2 changes
// nothing.
int padSetRepeatProfile(int n) {
    int was = padLib.profile;
    if (n < 0 || n > 2) return was;
    padLib.profile = n;
    padLib.delay = kProfiles[n].delay;
    padLib.period = kProfiles[n].period;
    return was;
}

namespace {
// Bad pad numbers read a blank record, so the queries need no check of their own.
const PadRecord& rec(int pad) {
    static const PadRecord kNone{};
    return validPad(pad) ? padRecords[pad] : kNone;
}
int bitOf(uint32_t word, int bit) { return bit >= 0 && bit < 32 ? static_cast<int>(word >> bit & 1) : 0; }
}  // namespace

// Every bit of the mask must be set; an empty mask is always satisfied.
int padTrigAll(int pad, uint32_t mask) { return (rec(pad).pressed & mask) == mask; }
int padHeldAll(int pad, uint32_t mask) { return (rec(pad).held & mask) == mask; }
int padRepeatAll(int pad, uint32_t mask) { return (rec(pad).repeat & mask) == mask; }
uint32_t padGetTrig(int pad) { return rec(pad).pressed; }
uint32_t padGetRelease(int pad) { return rec(pad).released; }
uint32_t padGetHeld(int pad) { return rec(pad).held; }
uint32_t padGetRepeat(int pad) { return rec(pad).repeat; }
int padTrigBitX(int pad, int bit) { return bitOf(rec(pad).pressedX, bit); }
int padReleaseBitX(int pad, int bit) { return bitOf(rec(pad).releasedX, bit); }
int padHeldBitX(int pad, int bit) { return bitOf(rec(pad).heldX, bit); }
int padRepeatBitX(int pad, int bit) { return bitOf(rec(pad).repeatX, bit); }
uint32_t padGetTrigX(int pad) { return rec(pad).pressedX; }
uint32_t padGetReleaseX(int pad) { return rec(pad).releasedX; }
uint32_t padGetHeldX(int pad) { return rec(pad).heldX; }
uint32_t padGetRepeatX(int pad) { return rec(pad).repeatX; }
uint8_t padGetByte(int pad, int index) { return index >= 0 && index < 24 ? rec(pad).values[index] : 0; }

// Unlike padInit, this loads no repeat profile and scans no ports.
void padReset() {
    for (PadPortRecord& p : padPorts) p = PadPortRecord{};
    for (PadRecord& r : padRecords) r = PadRecord{};
    padLib = PadLibrary{};
    taiPadInputReset();
}
