// The shot map page of the statistics pages: every shot of the match by
// fifteen-minute segment and side, and for the shot under the cursor a
// half-pitch diagram of how it came about, its legs appearing one by one.
#pragma once
#include <cstdint>

#include "matchui/result/screenwidgets.h"
#include "ui/matchpage.h"

struct SpriteGroup;
struct Sprite2D;
struct TaskRecord;
struct ShotRecord;

constexpr int HUD_SHOTMAP_BAND = 4;      ///< segment rows in view
constexpr int HUD_SHOTMAP_CELLS = 6;     ///< shots of a row in view, per side
constexpr int HUD_SHOTMAP_SEGMENTS = 8;
constexpr int HUD_SHOTMAP_LEGS = 3;
constexpr int HUD_SHOTMAP_PARTS = 68;    ///< the page layout's text parts
// Layout parts.
enum : int {
    HUD_SHOTMAP_TITLE = 0,
    HUD_SHOTMAP_NAME = 1,       // + side
    HUD_SHOTMAP_MINUTES = 3,    // + row of the band
    HUD_SHOTMAP_NUMBERS = 7,    // + 24 x side + 6 x row of the band + shot
    HUD_SHOTMAP_SHOOTER = 55,
    HUD_SHOTMAP_SHOOTER_NUMBER = 56,
    HUD_SHOTMAP_MINUTE = 57,
    HUD_SHOTMAP_DISTANCE = 58,
    HUD_SHOTMAP_SCORE = 59,     // + side
    HUD_SHOTMAP_KIND = 61,
    HUD_SHOTMAP_SECOND = 62,
    HUD_SHOTMAP_SECOND_NUMBER = 63,
    HUD_SHOTMAP_LEG_KIND = 64,  // + leg
    HUD_SHOTMAP_BACK = 67,
};
// Who a leg's line and marker belong to.
enum : uint8_t { SHOT_ROLE_NONE = 0, SHOT_ROLE_OWN = 1, SHOT_ROLE_GOAL = 2, SHOT_ROLE_SECOND = 3, SHOT_ROLE_OTHER = 4 };

struct ShotMapColumn {
    uint16_t firstRow;   ///< the first shot in view
    uint16_t shotCount;
};

struct ShotMapPageWork {
    int32_t firstSegment;   ///< the band's first segment
    int32_t column;         ///< the cursor's segment row within the band
    int32_t side;           ///< the cursor's side
    int32_t row;            ///< the cursor's shot within the row in view
    int32_t segmentCount;
    uint8_t before[2][HUD_SHOTMAP_SEGMENTS];  ///< shots of the side before each segment
    ShotMapColumn columns[2][HUD_SHOTMAP_BAND];  ///< [side][segment mod 4]
    float originX, originY, xScale, zScale, depth;  ///< the diagram: pitch point to screen
    float mapTop;                                   ///< the diagram's top edge
    int32_t counter;
    int32_t shownLegs;
    int32_t legCount;       ///< legs of the shot shown
    int32_t shot;           ///< the shot shown, -1 none
    int32_t cornerStep;     ///< the corner icon's step, -1 hidden
    uint8_t legRole[HUD_SHOTMAP_LEGS];
    uint8_t arrowOn[HUD_SHOTMAP_LEGS];
    MatchMenuPage menu;
    MatchMenuItem items[HUD_SHOTMAP_PARTS];
    SpriteGroup* group;
    Sprite2D* pieces[HUD_SHOTMAP_LEGS][3];  ///< two line quads and the arrowhead of each leg
    Sprite2D* cursor;
    Sprite2D* corner;
    WidgetHolder widgets;
    Widget2D* bar;                          ///< the band's place among the segments
    Widget2D* sideBars[2];                  ///< the cursor row's place among its shots
    Widget2D* markers[HUD_SHOTMAP_LEGS];    ///< the legs' shirt numbers
    TaskRecord* task;
    int32_t keys[8][4];
};
extern ShotMapPageWork* hudShotMapWork;  ///< null while the page is closed

int hudShotMapAvailable();  // offline and at least one shot
void hudShotMapPageOpen();
void hudShotMapPageClose();
// A cursor move; the cursor sound, or 0 when nothing changed.
uint32_t hudShotMapMove(int rowDelta, int columnDelta);
void hudShotMapAnimate();
// The shot under the cursor, -1 none.
int hudShotMapCursorShot();
// A pitch point on the diagram.
void hudShotMapPoint(const ShotMapPageWork* w, float x, float z, float out[2]);
// The role of leg i of a shot.
uint8_t hudShotMapLegRole(const ShotRecord* shot, int leg);
// Legs in view after counter frames of the cycle at the frame rate.
int hudShotMapShownLegs(int counter, int legs, int frameRate);
