// Mode five's match settings: a one-page option list of thirteen settings,
// six of them kept in mode five's settings record, the others in the match
// settings and the game options; and the match set-up's defaults for each
// of mode five's sub-kinds.
#pragma once
#include <cstdint>

#include "matchui/menus/optlist.h"

enum : int {
    M5S_0_CLOSE = 0,
    M5S_1_LEVEL = 1,
    M5S_2_CONDITION = 2,
    M5S_3_SWITCH0 = 3,
    M5S_4_SWITCH1 = 4,
    M5S_5_CHOICE0 = 5,
    M5S_6_TIME = 6,
    M5S_7_CHOICE1 = 7,
    M5S_8_TIME_OF_DAY = 8,
    M5S_9_SEASON = 9,
    M5S_10_WEATHER = 10,
    M5S_11_STADIUM = 11,
    M5S_12_BALL = 12,
    M5S_13_OPTION2 = 13,
    M5S_RECORDS = 14,
};
constexpr uint16_t M5S_TIME_MIN = 1, M5S_TIME_MAX = 600;  ///< frames
constexpr int M5S_GUIDE_PLAIN = 2, M5S_GUIDE_TIME = 14, M5S_GUIDE_HOME = 20, M5S_GUIDE_NO_HOME = 22;

extern OptionListState mmModeFiveSettingsList;
extern uint32_t mmModeFiveSettingsState;  // 0 load, 1 uncover, 2 input, 3 close, 4 answer

// Per-frame step: 0 while open, then the screen's result (1 back, 2 confirm) once.
uint32_t mmModeFiveSettingsScreen();
void mmModeFiveSettingsLoad();
uint32_t mmModeFiveSettingsPad();
void mmModeFiveSettingsRedraw();
void mmModeFiveSettingsStore();
uint32_t mmModeFiveSettingsHelp(int record, uint16_t value);  // 0 switches the line off
int mmModeFiveSettingsGuidePreset();
// The time row's value as shown: seconds with one decimal and the unit.
void mmModeFiveTimeText(uint16_t frames, char* out, int size);
// The match set-up for the sub-kind chosen in the title menu.
void mmModeFiveSetupDefaults();
void mmModeFiveSettingsReset();  // tests

inline constexpr uint32_t mmModeFiveSettingsLabels[M5S_RECORDS - 1] = {
    0x20011, 0x20018, 0x20077, 0x20078, 0x20079, 0x2007a, 0x2007b, 0x20057, 0x20054, 0x20007, 0x20022, 0x12c0030, 0x12c0031,
};
inline constexpr uint32_t M5S_TEXT_TITLE = 0x200a3, M5S_TEXT_SECONDS = 0x200da;
// Every text the screen shows by id, for the data checker.
inline constexpr uint32_t mmModeFiveSettingsTexts[] = {
    M5S_TEXT_TITLE, M5S_TEXT_SECONDS, 0x20087, 0x20088, 0x20089, 0x2008a, 0x2008b, 0x2008c, 0x2007c, 0x2007d,
    0x2007e, 0x2007f, 0xca0049, 0xca0077, 0xca008a, 0xca008b, 0xca008c, 0xca008d, 0xca008e, 0xca008f, 0xca0046,
    0xca0047, 0xca0048, 0xca004a, 0xca002b, 0xca002c, 0xca0070, 0xca0071, 0xca002e, 0xca0075, 0xca003f, 0xc80026,
};
