// Where the competition entry board's cells stand on the 512 x 448 screen,
// shared by the board's drawing and the tool that draws its artwork: a
// plate behind every cell and, for the big knockout trees of 17 to 32
// teams, the tree's brackets joining the pairs of each half.
#pragma once
#include <cstdint>

// A format's first cell, the step to the next column and row; groups stand
// in two columns of four, one group under another with a gap.
struct EntryBoardPlace {
    float x, y;
    float columnStep, rowStep;
    float groupGap;  ///< groups: the gap under each group
};
constexpr EntryBoardPlace ENTRY_BOARD_PLACES[3] = {
    {-40.0f, -130.0f, 168.0f, 15.0f, 0.0f},  // knockout: the tree's two halves
    {-6.0f, -132.0f, 138.0f, 13.0f, 6.0f},   // groups A-D left, E-H right
    {-20.0f, -130.0f, 140.0f, 21.0f, 0.0f},  // league: two columns of ten
};
constexpr int ENTRY_BOARD_GROUP_ROWS = 4, ENTRY_BOARD_GROUPS_PER_COLUMN = 4;
// A cell's plate around its text: from the text's place, its size.
constexpr float ENTRY_PLATE_DX = -4.0f, ENTRY_PLATE_DY = -2.0f, ENTRY_PLATE_W = 124.0f, ENTRY_PLATE_H = 13.0f;
// The plate layout: sequence 0 a free cell's plate, 1 a taken one's, then
// the players' markers.
constexpr uint32_t ENTRY_PLATE_LAYOUT = 0x10241;
constexpr int ENTRY_PLATE_OPEN_SEQ = 0, ENTRY_PLATE_TAKEN_SEQ = 1;
// A player's marker at the plate's right end: sequences 2 to 5 its plate in
// the players' four colours (player n in 2 + (n - 1) % 4), its "P<n>" over it.
constexpr int ENTRY_MARKER_SEQ0 = 2, ENTRY_MARKER_COLOURS = 4;
constexpr float ENTRY_MARKER_W = 20.0f, ENTRY_MARKER_H = 11.0f;
constexpr float ENTRY_MARKER_DX = ENTRY_PLATE_DX + ENTRY_PLATE_W - ENTRY_MARKER_W - 2.0f, ENTRY_MARKER_DY = -1.0f;
constexpr uint8_t ENTRY_MARKER_RGB[ENTRY_MARKER_COLOURS][3] = {
    {40, 110, 220}, {210, 50, 50}, {220, 170, 20}, {40, 160, 70}};
// A team's emblem at the plate's left end, the name after it.
constexpr float ENTRY_EMBLEM_DX = -1.0f, ENTRY_EMBLEM_DY = -1.0f, ENTRY_EMBLEM_W = 14.0f, ENTRY_EMBLEM_H = 11.0f;
constexpr float ENTRY_NAME_INDENT = 16.0f;
// The trees of 17 to 32 teams, one layout each (sequence 0), the first
// half of n teams in n / 2 rows, the second in the rest.
constexpr uint32_t ENTRY_TREE_LAYOUT0 = 0x10231;
constexpr int ENTRY_TREE_FROM = 17, ENTRY_TREE_TO = 32;

inline void entryBoardCellAt(int format, int column, int row, float out[2]) {
    const EntryBoardPlace& p = ENTRY_BOARD_PLACES[format >= 0 && format < 3 ? format : 0];
    if (format == 1) {
        const int side = column / ENTRY_BOARD_GROUPS_PER_COLUMN, group = column % ENTRY_BOARD_GROUPS_PER_COLUMN;
        out[0] = p.x + p.columnStep * float(side);
        out[1] = p.y + (p.rowStep * float(ENTRY_BOARD_GROUP_ROWS) + p.groupGap) * float(group) + p.rowStep * float(row);
        return;
    }
    out[0] = p.x + p.columnStep * float(column);
    out[1] = p.y + p.rowStep * float(row);
}
