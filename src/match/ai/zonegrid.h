// The coarse occupancy grid of the pitch: 27 columns along x by 17 rows
// across z, each cell counting the persons of each side standing in it.
#pragma once
#include <cstdint>

constexpr int AI_ZONE_COLS = 27, AI_ZONE_ROWS = 17;
// Column by column (cell c, r is byte c x 17 + r); low nibble persons 1..11,
// high nibble persons 12..22.
extern uint8_t ZoneGrid[AI_ZONE_COLS * AI_ZONE_ROWS];

void aiBuildZoneGrid();
// One side's count in one cell; 0 outside the grid (a negative index arrives as 255).
int32_t aiZoneCellCount(uint8_t col, uint8_t row, uint8_t upper);
// The person's opponents in the cells of a shape around its cell (0 for an unknown shape).
uint8_t aiZoneOppCount(int person, uint8_t shape);
