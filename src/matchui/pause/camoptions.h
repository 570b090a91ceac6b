// The in-match camera options: the pause menu's camera item lets the
// pausing player change the camera kind (13 kinds), the controller the
// camera follows (or none) and the zoom 0..9. Each change is shown at once
// in the paused picture: the menu asks the pause sequence for one frame of
// scene update, in which the pause control copies the pause's saved camera
// (PauseSetup.savedCamera) into the match. A fan of eight translucent
// sprites beside the zoom row pictures the zoom and sways with the frame
// counter.
#pragma once
#include <cstdint>

#include "ui/matchpage.h"

struct SpriteGroup;
struct Sprite2D;
struct TaskRecord;

enum : int {
    CAMOPT_KINDS = 13,
    CAMOPT_VALUES = 9,     ///< pads 0..7 and 8, none
    CAMOPT_ZOOMS = 10,
    CAMOPT_KEYS = 8,       ///< decide, cancel, up, down, value -1, value +1, zoom -1, zoom +1
    CAMOPT_FAN_SPRITES = 8,
};
constexpr uint8_t CAMOPT_VALUE_NONE = 8;
constexpr uint8_t CAMOPT_KIND_PLAYER_EYE = 12;  ///< the one-player kind (unlock 10)
constexpr uint8_t CAMOPT_KIND_DYNAMIC = 4;      ///< unlock 9, never online
// The pause layout's camera page and zoom gauge.
enum : int { CAMOPT_PAGE_SEQ = 27, CAMOPT_GAUGE_SEQ = 28, CAMOPT_ROWS_STEP = 10 };
// The page's items, in table order.
enum : int {
    CAMOPT_ITEM_KIND_LABEL,
    CAMOPT_ITEM_VALUE_LABEL,
    CAMOPT_ITEM_KIND,
    CAMOPT_ITEM_VALUE,
    CAMOPT_ITEM_ZOOM_LABEL,
    CAMOPT_ITEM_ZOOM,
    CAMOPT_ITEMS,
};
// The rows the cursor moves between.
enum : int { CAMOPT_ROW_KIND = 0, CAMOPT_ROW_VALUE = 1 };

struct CamKindRow {
    uint32_t a, b;  ///< the kind's text, or two texts joined (b 0: a alone)
    uint8_t zoom;   ///< 1 when the zoom keys change this kind's picture
};
extern const CamKindRow CamKindTable[CAMOPT_KINDS];

struct CamOptionsWork {
    int32_t keys[CAMOPT_KEYS];  ///< -1 none
    float fanCentre[4];
    SpriteGroup* fan;
    Sprite2D* fanSprites[CAMOPT_FAN_SPRITES];
    MatchMenuPage page;
    MatchMenuItem items[CAMOPT_ITEMS];
    int32_t row;
    TaskRecord* task;
    uint8_t noPerson;  ///< one controller slot and nobody controlled: the follow row is closed
    uint8_t closing;   ///< 0 open, 1 once faded out, then counting frames
    MnFadeState fade;
    uint8_t redrawDelay;
    uint8_t dirty;     ///< a change waits to be shown in the 3D view
};

// The pause's saved camera kind := kind; the game options' camera bytes
// (5 kind, 6 zoom, 7 value) take the saved camera, and the pause control
// copies it into the match at the next scene update.
void hudOptSetCamera(uint8_t kind);
// 1 for the wide camera kinds (9, 10 and 11), whose radar stands tall.
int hudOptCameraKindHigh();
// The pause's scene update switch; 0 also stops the 3D scene at once.
void hudOptSetSceneUpdate(int flag);

int32_t hudOptMenuOpen(int pad, int button, int kind, int32_t handle);
int32_t hudOptMenuStep(uint32_t argument);
int32_t hudOptMenuClose(uint32_t argument);
int32_t hudOptKeyDecide(int pad, int button, int kind, int32_t handle);
int32_t hudOptKeyCancel(int pad, int button, int kind, int32_t handle);
int32_t hudOptKeyRow(int pad, int button, int kind, int32_t handle);
int32_t hudOptKeyValueDown(int pad, int button, int kind, int32_t handle);
int32_t hudOptKeyValueUp(int pad, int button, int kind, int32_t handle);
int32_t hudOptKeyZoomDown(int pad, int button, int kind, int32_t handle);
int32_t hudOptKeyZoomUp(int pad, int button, int kind, int32_t handle);

// The next kind or value from the saved one by d (-1 or +1), skipping what
// the unlocks, the controllers and an online match do not offer.
uint8_t hudOptStepKind(uint8_t kind, int d, int noPerson);
uint8_t hudOptStepValue(uint8_t value, int d);
// The kind's text as the menu shows it.
void hudOptKindText(uint8_t kind, char* out, int size);
// The fan's sway: the group's x offset and the direction the fan points
// (1/65536 of a turn) at frame counter f and zoom z.
float hudOptFanOffset(uint32_t f, int zoom);
int32_t hudOptFanDirection(uint32_t f, int zoom);
CamOptionsWork* hudOptWork();  // null while the menu is closed
