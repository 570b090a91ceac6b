// Player data panel: reading a player's ability block (eight words) by item
// and how each value is shown (text, highlight colour, bar fill) and how two
// compared values pick the change arrow.
#pragma once
#include <cstdint>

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
