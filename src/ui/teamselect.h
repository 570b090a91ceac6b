// The team selection grid: a player picks teams in two levels, first a
// region (up to 25 groups of teams, shown as emblems in a 5 x 5 arrangement
// split into three blocks), then one of the up to 20 teams of the region.
// Chosen teams are marked; two sides keep their own cursors in one grid.
// The owner calls mnTsUpdate every frame before drawing; the grid's own
// draw-list task refreshes its 2D objects and clears the pad flags that the
// grid's pad-event handlers set.
#pragma once
#include <cstdint>

struct IconGrid;
struct MnCursor;
struct MnArrowPair;
struct LayoutDef;
struct Layout2D;
struct LayoutPart;
struct SpriteGroup;
struct Sprite2D;
struct TaskRecord;

constexpr uint32_t MN_TS_LAYOUT = 0x102C2;
constexpr int MN_TS_REGIONS = 25;
constexpr int MN_TS_CELLS = 20;
constexpr int MN_TS_BLOCKS = 3;
constexpr int MN_TS_TEXT = 1024;
constexpr int MN_TS_HANDLERS = 14;
constexpr uint32_t MN_TS_EMPTY = 0xFFFF;  ///< an empty cell
constexpr uint32_t MN_TS_WHOLE = 234;     ///< in the first cell: the region is chosen as a whole

// What mnTsUpdate tells its owner.
enum : int32_t {
    MN_TS_NOTHING = 0,
    MN_TS_UNMARKED = 1,
    MN_TS_MARKED = 2,
    MN_TS_LEAVE = 3,
};
// The grid's pad flags, one byte per pad, set by its handlers.
enum : uint8_t {
    MN_TS_PAD_UP = 1u << 0,
    MN_TS_PAD_DOWN = 1u << 1,
    MN_TS_PAD_RIGHT = 1u << 2,
    MN_TS_PAD_LEFT = 1u << 3,
    MN_TS_PAD_DECIDE = 1u << 4,
    MN_TS_PAD_CANCEL = 1u << 5,
    MN_TS_PAD_PREV = 1u << 6,
    MN_TS_PAD_NEXT = 1u << 7,
};
// The sounds the grid plays.
constexpr uint32_t MN_TS_SOUND_DECIDE = 0x84008400, MN_TS_SOUND_CANCEL = 0x84008401, MN_TS_SOUND_MOVE = 0x8400f802,
                   MN_TS_SOUND_REGION = 0x8400f803, MN_TS_SOUND_REFUSED = 0x8c008005;

struct TsSide {
    int32_t cell;    ///< 0..19
    int32_t region;  ///< 0..24
    int32_t cursorShown;
    int32_t locked;  ///< 1: only decide and cancel act
    int32_t column;  ///< region % 5
    int32_t line;    ///< region / 5
};

// A region, also the record mnTsSetRow copies in.
struct TsRegion {
    uint32_t codes[MN_TS_CELLS];  ///< team ids; MN_TS_EMPTY empty
    int32_t marks[MN_TS_CELLS];   ///< 0 free, 1 chosen, others refuse choosing
    char name[MN_TS_TEXT];
    int32_t emblemTexture;  ///< -1: the region does not exist
};

struct TeamSelectWork {
    int32_t pad;
    int32_t handlers[MN_TS_HANDLERS];
    float depth;
    uint32_t layer;
    uint32_t visible;
    int32_t dirty;
    uint8_t markedColour[4];
    uint8_t normalColour[4];
    IconGrid* emblemGrid;
    MnCursor* sideCursors[2];
    MnCursor* regionCursor;
    MnArrowPair* arrows;
    LayoutDef* def;
    Layout2D* blockLayouts[MN_TS_BLOCKS];
    LayoutPart* blockTitles[MN_TS_BLOCKS];
    Layout2D* background;
    Layout2D* teamPanel;
    LayoutPart* teamPanelTitle;
    LayoutPart* teamName;
    SpriteGroup* emblemGroup;
    Sprite2D* regionEmblems[MN_TS_REGIONS];
    int32_t exitSound;
    int32_t style;
    int32_t columns, rows;
    int32_t block;
    char blockCaptions[MN_TS_BLOCKS][MN_TS_TEXT];
    char savedCaptions[MN_TS_BLOCKS][MN_TS_TEXT];
    int32_t blockCount;
    int32_t regionCursorShown;
    int32_t enterSingleRegions;
    int32_t teamLevel;
    TsSide sides[2];
    int32_t currentSide;
    TsRegion regions[MN_TS_REGIONS];
    int32_t enterableCount;
    TaskRecord* task;
};

extern uint8_t mnTsPadFlags[8];

TeamSelectWork* Mn_Ts_Init(int style, int pad, const float position[3]);
void mnTsDestroy(TeamSelectWork* grid);
int32_t mnTsUpdate(TeamSelectWork* grid);
void mnTsSetRow(TeamSelectWork* grid, int region, const TsRegion* record);
void mnTsFillStandard(TeamSelectWork* grid, int fillFirst, int withExtraTeams, int fillSecond);
void mnTsSetAllCellAttr(TeamSelectWork* grid, int32_t mark);
void mnTsSetCodeAttr(TeamSelectWork* grid, uint32_t code, int32_t mark);
void mnTsSetImageData(TeamSelectWork* grid, int block, const char* text);
void mnTsSetSideValue(TeamSelectWork* grid, int side, int flag);
void mnTsSetCurrentSide(TeamSelectWork* grid, int side);
void mnTsLockSide(TeamSelectWork* grid, int flag);
void mnTsSetMode(TeamSelectWork* grid, int flag);
void mnTsSetLayer(TeamSelectWork* grid, int layer);
void mnTsSetPosition(TeamSelectWork* grid, const float xy[2]);
int mnTsSetTeamLevel(TeamSelectWork* grid, int flag);
void mnTsShowRegionCursor(TeamSelectWork* grid, int flag);
void mnTsSetCursorMotion(TeamSelectWork* grid, int flag);
void mnTsSetExitSound(TeamSelectWork* grid, int flag);
void mnTsSetColours(TeamSelectWork* grid, const uint8_t marked[4], const uint8_t normal[4]);
void mnTsSetRegion(TeamSelectWork* grid, int region);
int mnTsMoveCursorToCode(TeamSelectWork* grid, int side, uint32_t code);
uint32_t mnTsGetCursorCode(const TeamSelectWork* grid);
int mnTsGetRegion(const TeamSelectWork* grid);
int mnTsIsCursorOnItem(const TeamSelectWork* grid);
int mnTsGetBlock(const TeamSelectWork* grid);
int mnTsIsShown(const TeamSelectWork* grid);
void mnTsRefresh(TeamSelectWork* grid);
int mnTsHasCode(const TeamSelectWork* grid, uint32_t code);
