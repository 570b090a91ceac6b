// The display settings screen: window or full screen, the resolution from the
// device's mode list, the render-texture size and the brightness. The
// brightness is seen at once; the rest is applied on confirm, and the
// settings file is written only when something changed.
#pragma once
#include <cstdint>

enum : int {
    DS_ROW_0_CONFIRM = 0,
    DS_ROW_1_WINDOWED = 1,
    DS_ROW_2_RESOLUTION = 2,
    DS_ROW_3_TEXTURE = 3,
    DS_ROW_4_BRIGHTNESS = 4,
    DS_ROWS = 5,
};
constexpr uint32_t DS_BRIGHTNESS_MAX = 16, DS_BRIGHTNESS_NEUTRAL = 8, DS_TEXTURE_MAX = 2;
constexpr uint32_t DS_DEFAULT_WIDTH = 800, DS_DEFAULT_HEIGHT = 600, DS_DEFAULT_TEXTURE = 1;
constexpr uint32_t DS_HEADER_TEXT = 0x3870001;
constexpr int DS_OBJECTS = 4, DS_TEXTS = 9;

struct Layout2D;
struct LayoutPart;
struct MnCursor;
// The values the screen edits, and the copy kept when it opened.
struct DisplayValues {
    uint32_t windowed;  ///< 1 window, 0 full screen
    uint32_t width, height;
    uint32_t textureSize;  ///< 0 512 x 512, 1 1024 x 512, 2 1024 x 1024
    uint32_t brightness;   ///< 0..16; 8 neutral
};
struct DisplaySettingsWork {
    DisplayValues v;
    DisplayValues saved;
    uint32_t modeCount;
    uint32_t modeIndex;
    uint32_t cursorRow;  ///< 0..4
    MnCursor* menuCursor;
    Layout2D* objects[DS_OBJECTS];
    LayoutPart* texts[DS_TEXTS];
    uint32_t state;      ///< 0 build, 1 uncover, 2 redraw, 3 input, 50 save, 100 close
    uint32_t saveStep, saveFrames, closeStep;
};
extern DisplaySettingsWork mmDisplayWork;

// The row handlers: (work, -1 left or +1 right) -> 1 when the value changed.
using DisplayRowHandler = int (*)(DisplaySettingsWork* w, int direction);
int mmDisplayToggleWindowed(DisplaySettingsWork* w, int direction);
int mmDisplayStepMode(DisplaySettingsWork* w, int direction);
int mmDisplayStepTexSize(DisplaySettingsWork* w, int direction);
int mmDisplayStepBrightness(DisplaySettingsWork* w, int direction);
extern const DisplayRowHandler mmDisplayRowHandlers[DS_ROWS];

uint32_t mmDisplaySettingsScreen();
void mmDisplayBuild();
uint32_t mmDisplayInput(int active);  // 0, 1 back, 2 confirm
int mmDisplayChanged();
int mmDisplaySaveStep();  // 1 when done
int mmDisplayClose();     // 1 when done
void mmDisplayRedraw();
// The value text of a row ("%d x %d", "%d", or the text of its id).
void mmDisplayValueText(int row, char* out, int size);
void mmDisplayReset();  // tests
