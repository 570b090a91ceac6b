// The player detail after a match, opened from the ratings list: the
// player's statistics, his pass partners and his three area maps, stepping
// through the players of the match without going back to the list.
#pragma once
#include <cstdint>

#include "ui/matchpage.h"

constexpr int HUD_DETAIL_OUTFIELD_ROWS = 32;  ///< statistics every player has
constexpr int HUD_DETAIL_KEEPER_ROWS = 44;    ///< and a keeper's saves
constexpr int HUD_DETAIL_MAPS = 3;
constexpr int HUD_DETAIL_ROWS = 10;  ///< rows in view, the statistics pages' own

struct SpriteGroup;
struct Sprite2D;

struct PlayerDetailWork {
    uint8_t open;
    uint8_t partners;  ///< 1 while the pass partners are shown
    uint8_t map;       ///< 0..2 the area map shown, 255 the statistics
    int16_t side, index;  ///< the player: his side and his record
    int32_t first;     ///< first statistics row in view
    int32_t rows;
    int32_t partnerCount;
    uint8_t partnerIndex[17];
    int16_t partnerTo[17], partnerFrom[17];
    MatchMenuPage menu;
    MatchMenuItem items[54];
    int32_t keys[8][8];
    SpriteGroup* group;   ///< the area map's cells, shown with a map
    Sprite2D* cells[48];  ///< column + 8 x row
    // The player's name picture over the page, and each pass partner's on his row.
    SpriteGroup* nameGroup;
    Sprite2D* title;
    Sprite2D* names[HUD_DETAIL_ROWS];
};
extern PlayerDetailWork hudDetail;

// The statistics values in display order: rows 0..31 every player's, 32..43
// a keeper's.
int hudDetailStatValue(const struct ResultPlayerRecord& r, int row);
// Level 0..4 of an area map's cell (column 0..7, row 0..5).
int hudDetailAreaLevel(const uint8_t map[18], int column, int row);
// The player before or after, across both sides (side 0 first).
void hudDetailStep(int* side, int* index, int direction, const uint8_t counts[2]);

void hudDetailOpen(int side, int index);
void hudDetailClose();
int32_t hudDetailBack(int pad, int button, int kind, int32_t handle);
void hudDetailReset();  // tests
