// The sound options screen: the output mode, two choices and the three volume
// levels, heard while they are moved and undone on back.
#pragma once
#include <cstdint>

#include "matchui/menus/optlist.h"

// The seven bytes of the system settings this screen edits.
enum : int {
    SO_BYTE_0_OUTPUT = 0,   ///< 0 or 1
    SO_BYTE_1_CHOICE = 1,   ///< 0..3
    SO_BYTE_2_VOICE = 2,    ///< the volume levels 0..15
    SO_BYTE_3_STREAM_A = 3,
    SO_BYTE_4_STREAM_B = 4,
    SO_BYTE_5_LANGUAGE = 5, ///< not shown here
    SO_BYTE_6_CHOICE = 6,   ///< 0..2
};
enum : int {
    SO_ROW_0_TITLE = 0,
    SO_ROW_1_OUTPUT = 1,
    SO_ROW_2_CHOICE = 2,
    SO_ROW_3_CHOICE = 3,  ///< byte 6 with 1 and 2 exchanged
    SO_ROW_4_VOICE = 4,
    SO_ROW_5_STREAM_A = 5,
    SO_ROW_6_STREAM_B = 6,
    SO_ROWS = 7,
};
constexpr uint32_t SO_CMD_OUTPUT_1 = 0x82000003, SO_CMD_OUTPUT_0 = 0x82000004;
constexpr uint32_t SO_LAYOUT_IN_MATCH = 0x102c7, SO_HEADER_TEXT = 0x60001;
constexpr int SO_OBJECTS = 4, SO_BARS = 3, SO_TEXTS = 10;

struct Layout2D;
struct LayoutPart;
struct MnCursor;
struct SoundOptionsWork {
    uint8_t state;       ///< 0 build, 1 uncover, 2 input, 3 close
    uint8_t closeStep;   ///< 0..2
    uint8_t result;      ///< 1 back, 2 confirm
    int8_t cursor;       ///< 0..6
    OptionItem rows[SO_ROWS];
    Layout2D* objects[SO_OBJECTS];
    Layout2D* bars[SO_BARS];
    LayoutPart* texts[SO_TEXTS];  ///< the labels of rows 0..6, the value texts of rows 1..3
    MnCursor* menuCursor;
    uint8_t savedMenuPad;
    uint8_t padTaken;    ///< 1 while the pausing pad operates the menu
    uint8_t builtInMenu; ///< the main menu's layout and rules
    int32_t exitJob;     ///< the network exit job; 0 none
};
extern SoundOptionsWork mmSoundOpts;

uint32_t mmSoundOptionsScreen();
int mmOptionScreenUncover();
void mmSoundOptionsBuild();
uint32_t mmSoundOptionsInput();  // 1 back, 2 confirm, else 0
void mmSoundOptionsPlaceCursor();
void mmSoundOptionsArrows();
void mmSoundOptionsRedraw();
int mmSoundOptionsClose();  // 1 when done
int mmSoundOptionsOnlineExitJob();
// The stored options applied to the sound driver: output mode and the three volumes.
void mmSoundOptionsApply(const uint8_t* options);
// Row 3's value for byte 6 and back: 1 and 2 exchanged.
uint16_t mmSoundOptionsSwap12(uint16_t v);
// The row's position on the screen: one less below row 1 while row 1 is skipped.
int mmSoundOptionsRowIndex(int row);
// Which value arrows row r shows (bit 0 left, bit 1 right).
uint32_t mmSoundOptionsArrowsShown(int row);
void mmSoundOptionsReset();  // tests
