// The pause's substitution screen: the side's match squad in two columns
// (the eleven on the pitch, then the bench) with shirt number, name,
// position or fitness gauge and condition, and the substitutions counter.
// Step 0 picks a player on the pitch, step 1 his partner anywhere in the
// list; the line-up service (matchui/overlay/lineup.h) swaps them, records
// a pending substitution or takes one back, and the match carries the
// pending ones out when play resumes.
#pragma once
#include <cstdint>

struct SpriteGroup;
struct Sprite2D;
struct TaskRecord;
struct Text2D;

enum : int {
    SUBS_KEYS = 8,        ///< decide, back, up, down, left, right, previous, next
    SUBS_ROWS_MOST = 23,  ///< the match squad
    SUBS_BARS = 16,       ///< highlight bars
    SUBS_ON_PITCH = 11,
    SUBS_SQUAD_RECORDS = 32,
};
enum : uint8_t { SUBS_OPEN = 1, SUBS_CLOSING = 255 };

// Text colour states of the rows.
enum : uint8_t { SUBS_COLOUR_CURSOR = 0, SUBS_COLOUR_GREY = 1, SUBS_COLOUR_PLAIN = 6, SUBS_COLOUR_FIRST = 15 };
// Condition icon cells beyond the five condition levels.
enum : int { SUBS_ICON_UNAVAILABLE = 10, SUBS_ICON_ABSENCE_1 = 11, SUBS_ICON_ABSENCE_2 = 12, SUBS_ICON_SEVERE = 5 };

struct SubsScreenWork {
    int32_t keys[SUBS_KEYS];  ///< -1 none
    int32_t cursor;
    int32_t cursorMarker;  ///< the highlight bar of the cursor row
    int32_t selectable;    ///< rows the cursor cycles through: 11 in step 0
    int32_t rows;          ///< rows shown
    int32_t side;
    int32_t first;  ///< the row chosen in step 0, -1 none
    int32_t step;   ///< 0 the first player, 1 his partner
    uint8_t fadeAlpha;
    uint8_t closing;  ///< SUBS_OPEN, SUBS_CLOSING
    int32_t view;     ///< 0 positions, 1 fitness gauges
    uint8_t colour[SUBS_ROWS_MOST];  ///< each row's colour state, as last coloured
    uint8_t marked[SUBS_ROWS_MOST];  ///< in a substitution made during this pause
    Text2D* title;
    Text2D* counter;
    Text2D* number[SUBS_ROWS_MOST];
    Text2D* name[SUBS_ROWS_MOST];
    SpriteGroup* plain;     ///< panel, bars, gauges
    SpriteGroup* textured;  ///< position and condition icons
    Sprite2D* panel;
    Sprite2D* bars[SUBS_BARS];
    Sprite2D* gaugeFrame[SUBS_ROWS_MOST];
    Sprite2D* gaugeFill[SUBS_ROWS_MOST];
    Sprite2D* position[SUBS_ROWS_MOST];
    char counterText[16];
    TaskRecord* task;
};

// Rows shown for the side: the squad size, less the side's excluded records, at most 23.
int hudSubsRowCount(int side);
// The condition icon cell of the side's squad slot.
int hudSubsConditionIcon(int side, int slot);
// 1 when the player of the row may be chosen first without grey.
int hudSubsCanPickFirst(int side, int row);
// A highlight bar's channel c blended with a palette entry's colour and alpha.
uint8_t hudSubsBlend(uint8_t c, uint8_t colour, uint8_t alpha);
// The row the cursor goes to on left or right in step 1.
int hudSubsColumnRow(int row, int rows);

int32_t hudSubsOpen(int pad, int button, int kind, int32_t handle);
int32_t hudSubsDecide(int pad, int button, int kind, int32_t handle);
int32_t hudSubsBack(int pad, int button, int kind, int32_t handle);
int32_t hudSubsUp(int pad, int button, int kind, int32_t handle);
int32_t hudSubsDown(int pad, int button, int kind, int32_t handle);
int32_t hudSubsColumn(int pad, int button, int kind, int32_t handle);
int32_t hudSubsToggleView(int pad, int button, int kind, int32_t handle);
int32_t hudSubsFrame(uint32_t argument);
int32_t hudSubsFinish(uint32_t argument);
