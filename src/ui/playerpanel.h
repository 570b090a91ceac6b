// Player data panel: a vertical list of rows, each showing one item of a
// player's ability block (eight words) -- a 0-99 value with a bar, a grade,
// an on/off special ability, a position icon or a text -- for one player or
// two side by side with an arrow telling how the second differs. The rules
// that read the block by item, how a value is shown (text, highlight colour,
// bar fill) and how two compared values pick the change arrow.
#pragma once
#include <cstdint>

#include "ui/textpack.h"

struct Widget2D;
struct Sprite2D;

constexpr int MN_PDP_ABILITIES = 30;
constexpr int MN_PDP_SPECIALS = 23;
constexpr int MN_PDP_FLAGS = 12;
constexpr int MN_PDP_BLOCK_WORDS = 8;

// 0 for a null block or an index out of range.
int mnPdpGetAbility(const uint32_t* block, int index);
int mnPdpGetSpecial(const uint32_t* block, int index);
int mnPdpGetFlag(const uint32_t* block, int index);

enum : int {
    MN_PDP_VALUE_0_99 = 0,
    MN_PDP_VALUE_GRADES8 = 1,
    MN_PDP_VALUE_GRADE = 2,
};

// How a value of kinds 0..2 is shown: the text, the menu colour of a
// highlight (-1 none: the label's plain colour), the bar's fill 0..1 (kind 2
// has no bar) and the text's own menu colour for grades.
struct PdpValueLook {
    char text[8];
    int highlight;
    float bar;
};
PdpValueLook mnPdpValueLook(int valueKind, int value);

// The change arrow for column 1 less column 0: hidden (0) when equal,
// else its colour and texel rectangle of texture 20000.
struct PdpArrowLook {
    int shown;
    uint8_t colour[4];
    uint16_t texel[4];
};
PdpArrowLook mnPdpChangeArrow(int column0, int column1);

// --- the panel ---
constexpr int MN_PDP_KINDS = 3;      ///< layout variants 0..2; kind 2 has no column 1
constexpr int MN_PDP_MOST_ROWS = 32767;
constexpr int MN_PDP_TEXT = 64;      ///< a free-text row's own text, with its terminator

enum : int32_t {
    MN_PDP_ITEM_ABILITY = 0,
    MN_PDP_ITEM_SPECIAL = 1,
    MN_PDP_ITEM_FLAG = 2,
    MN_PDP_ITEM_POSITION = 3,
    MN_PDP_ITEM_GRADE = 4,
    MN_PDP_ITEM_SIDE = 5,
    MN_PDP_ITEM_TEXT = 6,
    MN_PDP_ITEM_INVALID = 7,
};
// Value kinds past the three looks above.
enum : int32_t {
    MN_PDP_VALUE_ON_OFF = 3,
    MN_PDP_VALUE_ICON = 4,
    MN_PDP_VALUE_NUMBER = 5,
    MN_PDP_VALUE_TEXT = 6,
    MN_PDP_VALUE_TEXT_BY_ID = 7,
};

struct PlayerDataPanel;

struct PdpColumn {
    int32_t value;
    Widget2D* label;
    Sprite2D* barBack;
    Sprite2D* bar;
    Sprite2D* icon;
};

struct PlayerDataRow {
    PlayerDataPanel* panel;
    int32_t valueKind;
    int32_t itemType;  // MN_PDP_ITEM_*
    int32_t itemIndex;
    int32_t selected;
    uint8_t visible;
    uint8_t variant;  // side rows: word 0 bit 0 of column 0's block
    Widget2D* row;        // a panel under the root
    Widget2D* spriteBox;  // on first need
    Widget2D* name;
    Sprite2D* changeArrow;
    Widget2D* valueArrows[2];  // arrow layout widgets, made on selection
    PdpColumn columns[2];
    char text[MN_PDP_TEXT];
};

struct PlayerDataPanel {
    int32_t kind;
    int32_t compare;
    int16_t selectedRow;  // -1 none
    uint8_t arrowsShown;
    float rowHeight;
    const uint32_t* players[2];
    Widget2D* root;
    int16_t rowCount;
    PlayerDataRow* rows;
};

// rect = {x, y, width (not read), row height}.
PlayerDataPanel* mnPdpCreate(int kind, const float rect[4], int rowCount);
void mnPdpDestroy(PlayerDataPanel* panel);
PlayerDataRow* mnPdpGetRow(PlayerDataPanel* panel, int index);
void mnPdpRefresh(PlayerDataPanel* panel);
void mnPdpSetCompare(PlayerDataPanel* panel, int flag);
void mnPdpSetPlayer(PlayerDataPanel* panel, int column, const uint32_t* block);
void mnPdpSetPosition(PlayerDataPanel* panel, const float xyz[3]);
void mnPdpSetZ(PlayerDataPanel* panel, float z);
void mnPdpShowRows(PlayerDataPanel* panel, uint8_t visible);
void mnPdpSelectRow(PlayerDataPanel* panel, int index);
void mnPdpShowArrows(PlayerDataPanel* panel, uint8_t shown);
void mnPdpRowSetItem(PlayerDataRow* row, int type, int index);
void mnPdpRowSetValue(PlayerDataRow* row, int column, int value);
void mnPdpRowSetText(PlayerDataRow* row, const char* string);
void mnPdpRowSetTextId(PlayerDataRow* row, TextId id);
// The text id of an item's name in a panel of the kind (0 for a free-text
// row or an item out of range), and of a side row's value.
TextId mnPdpItemName(int kind, int type, int index);
TextId mnPdpSideText(int value, int variant);
// The value an item reads from a block (0 for a null block or out of range)
// and the variant flag side rows read.
int mnPdpReadItem(const uint32_t* block, int type, int index);
