// The parts of a menu screen that are not its content: the button-guide
// presets, the value stepper, the list-row input, the redraw bits.
#pragma once
#include <cstdint>

struct OptionItem;

// Menu sounds.
constexpr uint32_t MM_SOUND_CONFIRM = 0x84008400, MM_SOUND_BACK = 0x84008401, MM_SOUND_CURSOR = 0x8400f802,
                   MM_SOUND_VALUE = 0x8400f803, MM_SOUND_REFUSED = 0x8c008005;

extern int32_t mmGuidePreset;  // the preset applied last; 255 none
extern uint32_t mmRedrawBits;  // the pre-match screens' shared redraw word

constexpr int MM_GUIDE_PRESETS = 28;  // 0..27; above: no entries
void mmSetButtonGuide(int32_t preset);
int mmIsCompetitionMode();
uint16_t mmStepValue(uint32_t direction, uint16_t value, uint16_t min, uint16_t max);

// Results of mmListInput.
enum : uint32_t {
    MM_LIST_NONE = 0,
    MM_LIST_BACK = 1,
    MM_LIST_CONFIRM = 2,
    MM_LIST_UP = 3,
    MM_LIST_DOWN = 4,
    MM_LIST_LEFT = 5,
    MM_LIST_RIGHT = 6,
};
uint32_t mmListInput(int8_t* cursor, int first, int last, OptionItem* rows, int count);
void mmSetRedrawBit(uint32_t* word, uint32_t bit);

void mmChromeReset();  // tests
