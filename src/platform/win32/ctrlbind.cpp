/*
 * Manages the 16 controller entries of the settings record, each tying a 16-byte device id to a
 * pad number and 24 button assignments. Apart from pcCtrlDefaults, which fills the record it is
 * given, the functions work directly on the record from pcSettingsRecord and find entries by
 * comparing ids. Pad values below 8 count as bound and 255 marks an unbound entry. Entry 0 is the
 * keyboard's place and is never given to an added device.
 */
#include "platform/win32/ctrlbind.h"

#include <cstring>

#include "platform/host/input.h"

const uint8_t pcCtrlKeyboardDefaults[24] = {
    0x3b, 255,  255,  0x39,  // F1 Select, -, -, Space Start
    0xc8, 0xcd, 0xd0, 0xcb,  // arrows
    0x2c, 0x2e, 0x10, 0x12,  // Z L2, C R2, Q L1, E R1
    0x11, 0x20, 0x2d, 0x1e,  // W Triangle, D Circle, X Cross, A Square
    255,  255,  255,  255,  255, 255, 255, 255,
};
const uint8_t pcCtrlPadDefaults[24] = {13, 14, 15, 4,  0,  3,  1,  2,  11, 12, 9,  10,
                                       8,  5,  6,  7,  16, 17, 18, 19, 20, 21, 22, 23};

// Ids are copied and compared as 16 raw bytes, so the type must have exactly that size.
static_assert(sizeof(HostGuid) == 16);
const uint8_t* pcCtrlKeyboardGuid() { return hostSysKeyboardGuid.b; }

namespace {

constexpr int kEntries = 16;
int gSearchIndex = 1;  // where the next new device is looked for a place

ControllerEntry* entries() { return pcSettingsRecord()->controllers; }

int entryOf(const uint8_t guid[16]) {
    for (int i = 0; i < kEntries; i++)
        if (std::memcmp(entries()[i].guid, guid, 16) == 0) return i;
    return -1;
}

}  // namespace

// A pad that no entry holds gives sixteen zero bytes.
void pcCtrlGuidOfPad(int pad, uint8_t outGuid[16]) {
    std::memset(outGuid, 0, 16);
    for (int i = 0; i < kEntries; i++) {
        if (entries()[i].pad != pad) continue;
        std::memcpy(outGuid, entries()[i].guid, 16);
        return;
    }
}

int pcCtrlPadOfGuid(const uint8_t guid[16]) {
    int e = entryOf(guid);
    if (e < 0) return -1;
    uint8_t pad = entries()[e].pad;
    // Stored values from 8 up are all reported as 255, so a 9 in the record reads as unbound.
    return pad >= 8 ? 255 : pad;
}

int pcCtrlGetAssign(const uint8_t guid[16], uint8_t out[24]) {
    int e = entryOf(guid);
    if (e < 0) {
        std::memset(out, 255, 24);
        return -1;
    }
    std::memcpy(out, entries()[e].assign, 24);
    return 0;
}

void pcCtrlSetAssign(const uint8_t guid[16], const uint8_t assign[24]) {
    int e = entryOf(guid);
    if (e >= 0) std::memcpy(entries()[e].assign, assign, 24);
}

void pcCtrlResetAssign(const uint8_t guid[16]) {
    int e = entryOf(guid);
    // The entry's index alone picks the table: key codes for entry 0, control ids for the others.
    if (e >= 0) std::memcpy(entries()[e].assign, e == 0 ? pcCtrlKeyboardDefaults : pcCtrlPadDefaults, 24);
}

void pcCtrlBindPad(const uint8_t guid[16], int pad) {
    // The pad is taken from its present holder first, so no two entries drive the same pad. This
    // happens even when the id is unknown, which leaves the pad without a device. Passing 255 as
    // the pad unbinds the device.
    for (int i = 0; i < kEntries; i++)
        if (entries()[i].pad == pad) entries()[i].pad = 255;
    int e = entryOf(guid);
    if (e >= 0) entries()[e].pad = static_cast<uint8_t>(pad);
}

// A device already listed keeps its entry and assignments. Otherwise it takes the next unbound
// entry, replacing an id left there earlier, and stays unbound until pcCtrlBindPad. When entries 1
// to 15 are all bound, the device is not added.
void pcCtrlAddDevice(const uint8_t guid[16]) {
    if (entryOf(guid) >= 0) return;
    for (int n = 0; n < kEntries; n++) {
        int i = (gSearchIndex + n) % kEntries;
        if (i == 0 || entries()[i].pad < 8) continue;
        std::memcpy(entries()[i].guid, guid, 16);
        std::memcpy(entries()[i].assign, pcCtrlPadDefaults, 24);
        // Continuing behind the entry just filled keeps the next new device from replacing this
        // one while other unbound entries remain. After entry 15 the index becomes 0, which the
        // search skips, so entry 1 is tried next.
        gSearchIndex = (i + 1) % kEntries;
        return;
    }
}

void pcCtrlDefaults(SettingsRecord* record) {
    for (int i = 0; i < kEntries; i++) {
        ControllerEntry& c = record->controllers[i];
        c = ControllerEntry{};
        c.pad = 255;
        std::memset(c.assign, 255, 24);
    }
    record->controllers[0].pad = 0;
    std::memcpy(record->controllers[0].guid, pcCtrlKeyboardGuid(), 16);
    std::memcpy(record->controllers[0].assign, pcCtrlKeyboardDefaults, 24);
}

void pcCtrlReset() { gSearchIndex = 1; }
