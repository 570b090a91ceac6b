// The match settings screen: twenty settings of a single match on a
// two-page option list, kept in the system data between matches and written
// into the match set-up on confirm; its stadium table, shared with the other
// settings screens and the set-up routines.
#pragma once
#include <cstdint>

#include "matchui/menus/optlist.h"

struct StadiumEntry {
    uint8_t hidden;     ///< 1: not offered (set at screen entry from the unlocks)
    uint8_t record;     ///< stadium record number; 255 the random row
    uint8_t pad[2];
    uint32_t texture;   ///< preview picture
    uint32_t capacity;  ///< 0 shows nothing after the label
    uint32_t year;      ///< 0 shows nothing after the label
    uint32_t region;    ///< 0..5, for the region jump keys
};
constexpr int MM_STADIUMS = 36;
constexpr int MM_STADIUM_RANDOM_ROW = 35;
constexpr uint8_t MM_STADIUM_RANDOM = 255;
extern StadiumEntry mmStadiumTable[MM_STADIUMS];
void mmStadiumTableReset();  // every row offered, as at a fresh start

// The screen's records.
enum : int {
    MS_0_CLOSE = 0,
    MS_1_SHORT_LOAD = 1,
    MS_2_LEVEL = 2,
    MS_3_EXTRA_TIME = 3,
    MS_4_PENALTIES = 4,
    MS_5_SUBSTITUTIONS = 5,
    MS_6_INJURIES = 6,
    MS_7_REFEREE = 7,
    MS_8_MATCH_TIME = 8,
    MS_9_TIME_OF_DAY = 9,
    MS_10_SEASON = 10,
    MS_11_WEATHER = 11,
    MS_12_STADIUM = 12,
    MS_13_OPTION0 = 13,
    MS_14_BALL = 14,
    MS_15_OPTION2 = 15,
    MS_16_CONDITION0 = 16,
    MS_17_CONDITION1 = 17,
    MS_18_SWITCHING = 18,
    MS_19_SUPPORT0 = 19,
    MS_20_SUPPORT1 = 20,
    MS_RECORDS = 21,
};
constexpr uint16_t MS_EXTRA_TIME_FORCES_PENALTIES = 2;  ///< record 3's value that fixes record 4 at 1
constexpr uint16_t MS_REFEREE_RANDOM = 10, MS_TIME_RANDOM = 2, MS_SEASON_RANDOM = 2, MS_WEATHER_RANDOM = 3,
                   MS_BALL_RANDOM = 8, MS_SUPPORT_RANDOM = 4;
constexpr uint16_t MS_WEATHER_WINTER_ONLY = 2, MS_SEASON_WINTER = 1;

// Button guide presets of the screen.
constexpr int MS_GUIDE_PLAIN = 2, MS_GUIDE_HOME0 = 20, MS_GUIDE_HOME1 = 21, MS_GUIDE_NO_HOME = 22;

extern OptionListState mmMatchSettingsList;
extern uint32_t mmMatchSettingsState;  // 0 load, 1 uncover, 2 input, 3 close, 4 answer

uint32_t mmMatchSettingsPad();
void mmMatchSettingsRedraw();
// The help text of a record at a value; 0 switches the help line off.
uint32_t mmMatchSettingsHelp(int record, uint16_t value);
// The stadium row one step from row in the direction (-1 or 1), past hidden rows.
int mmStadiumStep(int row, int delta);
// The nearest row before (-1) or after (1) of another region, not hidden; row when none.
int mmStadiumRegionJump(int row, int delta);
// Rows offered (not hidden) and the 1-based place of a row among them.
int mmStadiumOfferedCount();
int mmStadiumOfferedPlace(int row);
int mmMatchSettingsGuidePreset();
void mmMatchSettingsReset();  // tests

// Every text the screen shows by id, for the data checker: the labels, the
// value texts, the help table and the preview lines.
inline constexpr uint32_t mmMatchSettingsLabels[MS_RECORDS - 1] = {
    0x200df, 0x20011, 0x200ab, 0x200ad, 0x20019, 0x20017, 0x20056, 0x2000a, 0x20057, 0x20054,
    0x20007, 0x20022, 0x20021, 0x12c0030, 0x12c0031, 0x200a9, 0x200aa, 0x2002d, 0x200b0, 0x200b1,
};
inline constexpr uint32_t MS_TEXT_OFF = 0x6c000b, MS_TEXT_ON = 0x6c000a, MS_TEXT_RANDOM = 0x200b4;
inline constexpr uint32_t MS_TEXT_HEADER = 0x2008d, MS_TEXT_TITLE = 0x200e3, MS_TEXT_TITLE_SETUP = 0x200bc;
inline constexpr uint32_t MS_TEXT_YEAR = 0x12c0050, MS_TEXT_CAPACITY = 0x12c0052;
inline constexpr uint32_t mmStadiumRegionTexts[6] = {0x66007d, 0x66007e, 0x660090, 0x660091, 0x660092, 0x660093};
inline constexpr uint32_t MS_HELP_RANDOM = 0xca0071, MS_HELP_STADIUM = 0xca002e, MS_HELP_REFEREE = 0xca0029;
inline constexpr uint32_t mmMatchSettingsOtherTexts[] = {
    // level: five and six values, unlocked and locked
    0x12c0024, 0x12c0025, 0x12c0026, 0x12c0027, 0x12c0028, 0x12c004a, 0x12c004b, 0x12c004c, 0x12c004d, 0x12c004e,
    0x12c004f, 0x12c0066, 0x12c0067, 0x12c0068, 0x12c0069, 0x12c006a, 0x12c006b, 0x12c006c, 0x12c006d, 0x12c006e,
    0x12c006f, 0x12c0070,
    // extra time, substitutions, match time, time of day, season, weather
    0x200af, 0x200ae, 0x200dc, 0x200dd, 0x200de, 0x2004a, 0x2004b, 0x2004c, 0x2004d, 0x2004e, 0x2000b, 0x2000c,
    0x2000d, 0x2000e, 0x2000f, 0x20010, 0x20000, 0x20001, 0x20003, 0x20004, 0x20008, 0x20009, 0x200e1,
    // balls, conditions, switching, support
    0x200e9, 0x200e8, 0x200ea, 0x200eb, 0x200ec, 0x200ed, 0x200c5, 0x200c6, 0x20087, 0x20088, 0x20089, 0x2008a,
    0x2008b, 0x2008c, 0x20086, 0x2002c, 0x6c0003, 0x12c003a, 0x12c0033, 0x12c0034, 0x12c0035,
    MS_TEXT_OFF, MS_TEXT_ON, MS_TEXT_RANDOM, MS_TEXT_HEADER, MS_TEXT_TITLE, MS_TEXT_TITLE_SETUP, MS_TEXT_YEAR,
    MS_TEXT_CAPACITY, MS_HELP_RANDOM, MS_HELP_STADIUM, MS_HELP_REFEREE,
    0x66007d, 0x66007e, 0x660090, 0x660091, 0x660092, 0x660093,
};
// Help texts by record and value: entry record x 36 + value (rows hold 36 values).
constexpr int MS_HELP_VALUES = 36;
struct MsHelpRun {
    uint8_t record, first, last;
    uint32_t text;
    uint8_t perValue;  ///< 1: text + (value - first)
};
inline constexpr MsHelpRun mmMatchSettingsHelpRuns[] = {
    {0, 0, 0, 0xc80026, 0},  {1, 0, 1, 0xca0091, 0},  {2, 0, 5, 0xca0077, 0},  {3, 0, 0, 0xca005f, 0},
    {3, 1, 1, 0xca0082, 0},  {3, 2, 2, 0xca005e, 0},  {3, 3, 3, 0xca005d, 0},  {4, 0, 1, 0xca0028, 0},
    {5, 0, 7, 0xca0008, 0},  {6, 0, 1, 0xca0023, 0},  {8, 0, 5, 0xca0021, 0},  {9, 0, 1, 0xca002b, 0},
    {9, 2, 2, 0xca0071, 0},  {10, 0, 1, 0xca002c, 0}, {10, 2, 2, 0xca0071, 0}, {11, 0, 2, 0xca0070, 0},
    {11, 3, 3, 0xca0071, 0}, {13, 0, 1, 0xca0009, 0}, {14, 0, 7, 0xca0075, 0}, {14, 8, 8, 0xca0071, 0},
    {15, 0, 1, 0xca003f, 0}, {16, 0, 5, 0xca0051, 1}, {17, 0, 5, 0xca0057, 1}, {18, 0, 0, 0xca0010, 0},
    {18, 1, 1, 0xca0011, 0}, {18, 2, 2, 0xca0013, 0}, {19, 0, 3, 0xca004f, 0}, {19, 4, 4, 0xca0071, 0},
    {20, 0, 3, 0xca0050, 0}, {20, 4, 4, 0xca0071, 0},
};
