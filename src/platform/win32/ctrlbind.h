// Controller entries of the settings record: which device drives which pad,
// and which device control drives each of a pad's 24 logical buttons.
#pragma once
#include <cstdint>

#include "platform/win32/settings.h"

// Default assignments per logical button (255 none): the keyboard's key codes
// and a game controller's control ids.
extern const uint8_t pcCtrlKeyboardDefaults[24];
extern const uint8_t pcCtrlPadDefaults[24];
// The system keyboard's instance id, as entry 0 stores it.
const uint8_t* pcCtrlKeyboardGuid();

void pcCtrlGuidOfPad(int pad, uint8_t outGuid[16]);
int pcCtrlPadOfGuid(const uint8_t guid[16]);  // pad byte, or -1 when no entry has the id
int pcCtrlGetAssign(const uint8_t guid[16], uint8_t out[24]);  // 0, or -1 with all 255
void pcCtrlSetAssign(const uint8_t guid[16], const uint8_t assign[24]);
void pcCtrlResetAssign(const uint8_t guid[16]);
void pcCtrlBindPad(const uint8_t guid[16], int pad);
void pcCtrlAddDevice(const uint8_t guid[16]);
// Puts the entries to their defaults: the keyboard in entry 0 on pad 0, the rest empty.
void pcCtrlDefaults(SettingsRecord* record);
void pcCtrlReset();  // the rotating search index back to its start (tests start clean)
