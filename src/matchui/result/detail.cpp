/*
 * Shows one player of the ratings list on a page of his own, with three kinds of view: scrolling
 * statistics, three area maps and his pass partners. hudDetailOpen builds the page, its sprites
 * and the pad keys from the side and list index. The key handlers then change the view state in
 * hudDetail and call draw, which repaints the rows from that state. Stepping to another player
 * closes and opens the page again, and going back returns from the partners to the view before, or
 * from there to the list.
 */
#include "matchui/result/detail.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "database/team.h"
#include "match/core/match.h"
#include "match/core/squad.h"
#include "matchui/menupages.h"
#include "matchui/result/ratings.h"
#include "matchui/result/resultview.h"
#include "matchui/result/statpages.h"
#include "matchui/result/stats.h"
#include "sound/sound.h"
#include "ui/layoutdef.h"
#include "ui/layout.h"
#include "ui/padev.h"
#include "ui/sprite.h"

PlayerDetailWork hudDetail;

namespace {

constexpr uint32_t SND_DECIDE = 0x84008400, SND_BACK = 0x84008401, SND_MOVE = 0x8400f802, SND_VALUE = 0x8400f803;
constexpr int kPads = 8;
constexpr int kPageSequence = 3;
constexpr uint8_t kStatsView = 255;
constexpr int kRows = HUD_PAGE_ROWS;
static_assert(kRows == HUD_DETAIL_ROWS);
constexpr TextId T_BACK = 0x6c0029;
constexpr TextId T_MAP_TITLE = 0xa0036;  ///< + map 0..2
constexpr TextId T_LABEL = 0x3b0040;     ///< + statistics row
constexpr TextId T_PASSES_TO = 0x3b0070, T_PASSES_FROM = 0x3b0071;
constexpr int kKeeperPosition = 0;
constexpr int kPlayersMost = 18;
constexpr int kMapColumns = 8, kMapRows = 6, kMapFirstRow = 1;
constexpr float kCellGap = 1.0f;
constexpr uint8_t kColourTitle = 20, kColourRow = 21;  ///< white on the title band, black on the rows
constexpr float kNameZ = 2900.0f;                      ///< in front of the page's panel

// One layout entry, then a text entry for each part in order, so that items[n] is part n; cell and
// the HUD_PART_ indexes rely on that.
struct PageTable {
    MatchMenuCmd cmds[1 + HUD_PAGE_PARTS];
    constexpr PageTable() : cmds{} {
        cmds[0] = {kPageSequence, MN_PAGE_LAYOUT, 0};
        for (int i = 0; i < HUD_PAGE_PARTS; i++) cmds[1 + i] = {kPageSequence, MN_PAGE_TEXT, int16_t(i)};
    }
};
constexpr PageTable kPageTable{};

// Takes width bits from bit shift up: bits(0x1234, 4, 8) is 0x23, or 35. The width must stay below
// 32, or the shift that builds the mask is undefined.
uint32_t bits(uint32_t word, int shift, int width) { return (word >> shift) & ((1u << width) - 1u); }

MatchMenuItem* cell(int row, int column) { return &hudDetail.items[hudPagePart(row, column)]; }

// A player has three numbers: his index in the ratings list, his squad slot and his statistics
// record. This turns the first into the second, and record turns it into the third.
int rosterSlot(int side, int index) { return hudRatings.order.slots[side & 1][index]; }
// Null when the index is outside 0 to 17 or the list holds 255, the mark for no record; draw then
// leaves the rows blank.
const ResultPlayerRecord* record(int side, int index) {
    const int rec = index >= 0 && index < 18 ? hudRatings.records[side & 1][index] : 255;
    return rec == 255 ? nullptr : &hudPlayerRecords.players[side & 1][rec];
}
void namesMake() {
    PlayerDetailWork& w = hudDetail;
    w.nameGroup = mnSpriteGroupMake(SPR_MODE_TEXTURED, kNameZ);
    if (!w.nameGroup) return;
    const SprRect none{0, 0, 0, 0};
    w.title = mnSpriteMake(w.nameGroup, &none, nullptr);
    if (w.title) sprSetVisible(w.title, 0);
    for (Sprite2D*& n : w.names) {
        n = mnSpriteMake(w.nameGroup, &none, nullptr);
        if (n) sprSetVisible(n, 0);
    }
}

// Lists the players with a pass to or from this one. The loop counts statistics records, not list
// indexes, so the player is skipped by rec; 18 players less himself leave at most 17 partners.
void partnersFind() {
    PlayerDetailWork& w = hudDetail;
    w.partnerCount = 0;
    const int rec = hudRatings.records[w.side][w.index];
    if (rec == 255) return;
    const int n = std::min(hudStatPlayerCount(w.side), kPlayersMost);
    for (int j = 0; j < n && w.partnerCount < 17; j++) {
        if (j == rec) continue;
        // Pair j of a player's table is his passes to the side's j-th player.
        const int to = hudStatPlayerPassPair(w.side, j, rec), from = hudStatPlayerPassPair(w.side, rec, j);
        if (!to && !from) continue;
        w.partnerIndex[w.partnerCount] = uint8_t(j);
        w.partnerTo[w.partnerCount] = int16_t(to);
        w.partnerFrom[w.partnerCount] = int16_t(from);
        w.partnerCount++;
    }
}

// The 48 cells in 6 rows of 8 over the middle of the page's rows 1 to 6.
void mapCellsMake() {
    PlayerDetailWork& w = hudDetail;
    w.group = mnSpriteGroupMake(0, -400);
    if (!w.group) return;
    for (int r = 0; r < kMapRows; r++) {
        float rect[4] = {0, 0, 0, 0};
        const MatchMenuItem* row = cell(kMapFirstRow + r, HUD_COL_MIDDLE);
        if (row->part) sprLayoutGetTextPartRect(row->part->owner, row->part->id, rect);
        // A row 320 wide and 22 high gives cells 40 apart, 39 wide and 20 high. A row without a
        // part keeps a zero rect, and max then stops the sizes from going negative.
        const float width = rect[2] / kMapColumns;
        for (int c = 0; c < kMapColumns; c++) {
            const SprRect at{0, 0, std::max(0.0f, width - kCellGap), std::max(0.0f, rect[3] - 2 * kCellGap)};
            Sprite2D* s = w.cells[c + kMapColumns * r] = mnSpriteMake(w.group, &at, nullptr);
            mnSpriteMoveTo(s, rect[0] + width * float(c), rect[1] + kCellGap);
        }
    }
    sprGroupSetVisible(w.group, 0);
}

void mapDraw(const uint8_t map[18]) {
    PlayerDetailWork& w = hudDetail;
    for (int r = 0; r < kMapRows; r++)
        for (int c = 0; c < kMapColumns; c++) hudPresenceColour(w.cells[c + kMapColumns * r], hudDetailAreaLevel(map, c, r));
}

// Blanks the rows and hides the names first, then fills in one view, so no row of the last view
// stays. The partners are tested before the map, because w.map keeps its value under them.
void draw() {
    PlayerDetailWork& w = hudDetail;
    for (int r = 0; r < kRows; r++)
        for (int c = 0; c < 5; c++) mnItemSetString(cell(r, c), " ");
    const ResultPlayerRecord* p = record(w.side, w.index);
    if (w.group) sprGroupSetVisible(w.group, p && !w.partners && w.map != kStatsView);
    for (Sprite2D* n : w.names)
        if (n) sprSetVisible(n, 0);
    if (!p) return;
    if (w.partners) {
        for (int k = 0; k < kRows && w.first + k < w.partnerCount; k++) {
            const int i = w.first + k;
            hudNamePicturePlace(w.names[k], cell(k, HUD_COL_LEFT), nullptr, w.side,
                                hudStatPlayerSlot(w.side, w.partnerIndex[i]), HUD_NAME_CENTRE, nullptr, kColourRow);
            mnItemSetNumber(cell(k, HUD_COL_MIDDLE), w.partnerTo[i]);
            mnItemSetNumber(cell(k, HUD_COL_RIGHT), w.partnerFrom[i]);
        }
        return;
    }
    if (w.map != kStatsView) {
        const uint8_t* maps[HUD_DETAIL_MAPS] = {p->areaA, p->areaB, p->areaC};
        mapDraw(maps[w.map]);
        mnItemSetTextIdFit(cell(8, HUD_COL_MIDDLE), T_MAP_TITLE + w.map);
        return;
    }
    for (int k = 0; k < kRows && w.first + k < w.rows; k++) {
        mnItemSetTextIdFit(cell(k, HUD_COL_LEFT), T_LABEL + uint32_t(w.first + k));
        mnItemSetNumber(cell(k, HUD_COL_RIGHT), hudDetailStatValue(*p, w.first + k));
    }
}

void header() {
    PlayerDetailWork& w = hudDetail;
    hudNamePicturePlace(w.title, &w.items[HUD_PART_TITLE], nullptr, w.side, rosterSlot(w.side, w.index),
                        HUD_NAME_CENTRE, nullptr, kColourTitle);
    const char* team = dbGetTeamName(mtMatchSetup.teamId[w.side], 0, 0);
    mnItemSetString(&w.items[HUD_PART_NAME], team ? team : "");
    const ResultPlayerRecord* p = record(w.side, w.index);
    char line[40] = " ";
    if (p) {
        // Before the final whistle the record holds no minutes: a dash, as in the list.
        const uint32_t minutes = bits(p->word[0], 5, 7);
        // The rating sits in bits 0 to 4 and the minutes in bits 5 to 11: 2893 is 90 * 32 + 13, so
        // rating value 13 and 90 minutes.
        const char* rating = hudRatingString(int(bits(p->word[0], 0, 5)));
        if (minutes == HUD_MINUTES_UNKNOWN) std::snprintf(line, sizeof line, "%s  -", rating);
        else std::snprintf(line, sizeof line, "%s  %u'", rating, minutes);
    }
    mnItemSetString(&w.items[HUD_PART_NAME + 1], line);
    if (w.partners) {
        mnItemSetTextIdFit(cell(0, HUD_COL_HEADING), T_PASSES_TO);
        mnItemSetTextIdFit(cell(0, HUD_COL_MINUTE), T_PASSES_FROM);
    }
}

// Maps do not scroll, and a step that would change nothing passes the key on without a sound. The
// furthest first row is rows - kRows, or 0 when the list is shorter than the page.
int32_t scroll(int step) {
    PlayerDetailWork& w = hudDetail;
    if (!w.open || (w.map != kStatsView && !w.partners)) return PADEV_PASS;
    const int rows = w.partners ? w.partnerCount : w.rows;
    const int to = std::clamp(w.first + step, 0, std::max(0, rows - kRows));
    if (to == w.first) return PADEV_PASS;
    SD_call(SND_MOVE);
    w.first = to;
    draw();
    return PADEV_CONSUMED;
}

int32_t turnMap(int direction) {
    PlayerDetailWork& w = hudDetail;
    if (!w.open || w.partners) return PADEV_PASS;
    // The statistics, then maps A, B and C, round again.
    const int view = w.map == kStatsView ? 0 : w.map + 1;
    // Going back adds 3 instead of subtracting 1, so the remainder is never negative: from the
    // statistics, 3 % 4 = 3 is map 2, and forward from there 4 % 4 = 0 is the statistics.
    const int next = (view + (direction < 0 ? 3 : 1)) % 4;
    w.map = next == 0 ? kStatsView : uint8_t(next - 1);
    SD_call(SND_VALUE);
    draw();
    return PADEV_CONSUMED;
}

int32_t stepPlayer(int direction) {
    PlayerDetailWork& w = hudDetail;
    if (!w.open) return PADEV_PASS;
    int side = w.side, index = w.index;
    hudDetailStep(&side, &index, direction, hudRatings.order.count);
    SD_call(SND_VALUE);
    // Opening resets the view state, so the next player starts at the top of his statistics,
    // whatever was shown before.
    hudDetailOpen(side, index);
    return PADEV_CONSUMED;
}

int32_t onUp(int, int, int, int32_t) { return scroll(-1); }
int32_t onDown(int, int, int, int32_t) { return scroll(1); }
int32_t onPrevMap(int, int, int, int32_t) { return turnMap(-1); }
int32_t onNextMap(int, int, int, int32_t) { return turnMap(1); }
int32_t onPrevPlayer(int, int, int, int32_t) { return stepPlayer(-1); }
int32_t onNextPlayer(int, int, int, int32_t) { return stepPlayer(1); }
int32_t onDecide(int, int, int, int32_t) {
    PlayerDetailWork& w = hudDetail;
    if (!w.open || w.partners || !w.partnerCount) return PADEV_PASS;
    SD_call(SND_DECIDE);
    w.partners = 1;
    w.first = 0;
    header();
    draw();
    return PADEV_CONSUMED;
}

void keysOn(int p) {
    int32_t* h = hudDetail.keys[p];
    h[0] = mnPadEvSet(p, PAD_BUTTON_CANCEL, PADEV_PRESS, hudDetailBack);
    h[1] = mnPadEvSet(p, PADEV_UP, PADEV_REPEAT, onUp);
    h[2] = mnPadEvSet(p, PADEV_DOWN, PADEV_REPEAT, onDown);
    h[3] = mnPadEvSet(p, 7, PADEV_REPEAT, onPrevMap);
    h[4] = mnPadEvSet(p, 8, PADEV_REPEAT, onNextMap);
    h[5] = mnPadEvSet(p, 9, PADEV_PRESS, onPrevPlayer);
    h[6] = mnPadEvSet(p, 10, PADEV_PRESS, onNextPlayer);
    h[7] = mnPadEvSet(p, PAD_BUTTON_DECIDE, PADEV_PRESS, onDecide);
}

}  // namespace

int hudDetailStatValue(const ResultPlayerRecord& r, int row) {
    const uint32_t* w = r.word;
    const uint8_t* c8 = r.cat8;  // bytes 2, 3, 5, 6, 7, 8, 10, 11 of the keeping counts
    enum { K2, K3, K5, K6, K7, K8, K10, K11 };
    // Row n is drawn with label T_LABEL + n, so this order must follow the labels, not the words.
    // Some rows are sums: row 27 adds rows 28 and 29, and row 32 adds 33 and 36. With 1, 2, 3, 4
    // in the first four keeping counts, row 32 is 10, row 33 is 3 and row 36 is 7.
    const int v[HUD_DETAIL_KEEPER_ROWS] = {
        int(bits(w[1], 0, 7)),   int(bits(w[1], 7, 12)),  int(bits(w[1], 19, 6)),  int(bits(w[2], 0, 10)),
        int(bits(w[1], 25, 6)),  int(bits(w[2], 10, 10)), int(bits(w[2], 20, 7)),  int(bits(w[3], 0, 8)),
        int(bits(w[3], 8, 7)),   int(bits(w[3], 15, 6)),  int(bits(w[3], 21, 7)),  int(bits(w[4], 0, 6)),
        int(bits(w[4], 6, 8)),   int(bits(w[4], 14, 8)),  int(bits(w[4], 22, 10)), int(bits(w[5], 10, 7)),
        int(bits(w[5], 0, 10)),  int(bits(w[5], 17, 7)),  int(bits(w[5], 24, 7)),  int(bits(w[6], 0, 7)),
        int(bits(w[6], 7, 4)),   int(bits(w[6], 12, 3)),  int(bits(w[6], 11, 1)),  int(bits(w[7], 0, 7)),
        int(bits(w[7], 7, 6)),   int(bits(w[7], 13, 6)),  int(bits(w[7], 19, 5)),
        int(bits(w[6], 15, 7) + bits(w[6], 22, 7)),       int(bits(w[6], 15, 7)),  int(bits(w[6], 22, 7)),
        int(bits(w[7], 24, 7)),  int(r.activity),
        c8[K2] + c8[K3] + c8[K5] + c8[K6], c8[K2] + c8[K3], c8[K2], c8[K3], c8[K5] + c8[K6], c8[K5], c8[K6],
        c8[K7] + c8[K8], c8[K7], c8[K8], c8[K10], c8[K11],
    };
    return row >= 0 && row < HUD_DETAIL_KEEPER_ROWS ? v[row] : 0;
}

int hudDetailAreaLevel(const uint8_t map[18], int column, int row) {
    static constexpr uint8_t kLevelOfBits[8] = {0, 1, 2, 3, 4, 0, 0, 0};
    if (column < 0 || column > 7 || row < 0 || row > 5) return 0;
    // The map is three planes of six bytes, a byte for each row and a bit for each column,
    // weighing 4, 2 and 1. For column 3, row 2, bit 3 set in map[8] and map[14] but not in map[2]
    // gives 2 + 1, level 3. Values 5 to 7 read as level 0.
    const int v = 4 * ((map[row] >> column) & 1) + 2 * ((map[6 + row] >> column) & 1) + ((map[12 + row] >> column) & 1);
    return kLevelOfBits[v];
}

// Walks one side's list and then the other's, round again. With counts 14 and 13, forward from
// side 0 index 13 is side 1 index 0, and back from side 0 index 0 is side 1 index 12. A side
// without players gives index 0.
void hudDetailStep(int* side, int* index, int direction, const uint8_t counts[2]) {
    int s = *side & 1, i = *index;
    if (direction < 0) {
        if (i > 0) i--;
        else s ^= 1, i = std::max(0, counts[s] - 1);
    } else {
        if (i + 1 < counts[s]) i++;
        else s ^= 1, i = 0;
    }
    *side = s;
    *index = i;
}

void hudDetailOpen(int side, int index) {
    // This comes before the state is reset, which would lose the handles, sprites and page of a
    // player still shown.
    hudDetailClose();
    PlayerDetailWork& w = hudDetail;
    w = PlayerDetailWork{};
    for (auto& pad : w.keys)
        for (int32_t& h : pad) h = -1;
    w.side = int16_t(side & 1);
    // partnersFind relies on this clamp: it reads the record list with w.index and makes no check
    // of its own.
    w.index = int16_t(std::clamp(index, 0, 17));
    w.map = kStatsView;
    const ResultPlayerRecord* p = record(w.side, w.index);
    w.rows = p && bits(p->word[0], 12, 4) == kKeeperPosition ? HUD_DETAIL_KEEPER_ROWS : HUD_DETAIL_OUTFIELD_ROWS;
    partnersFind();
    LayoutDef* def = sprLayoutDefFind(HUD_RESULT_LAYOUT);
    if (!def) return;
    hudResultViewShow(0);
    mnPageBuild(&w.menu, w.items, nullptr, def, kPageTable.cmds, 1 + HUD_PAGE_PARTS);
    w.open = 1;
    mnItemSetTextIdFit(&w.items[HUD_PART_BACK], T_BACK);
    // The page must be built by now, for the cells take their places from the parts of its rows.
    mapCellsMake();
    namesMake();
    header();
    draw();
    mnPageShow(&w.menu, 1);
    int n = 0;
    for (int p2 = 0; p2 < kPads; p2++)
        if (hudPadSide(p2) >= 0) keysOn(p2), n++;
    if (!n) keysOn(0);
}

// Leaves the handles at -1, the groups null and open at 0, so a second call finds nothing to undo.
// The cell and name sprites go with their groups.
void hudDetailClose() {
    PlayerDetailWork& w = hudDetail;
    for (auto& pad : w.keys)
        for (int32_t& h : pad) {
            if (h >= 0) mnPadEvRemove(h);
            h = -1;
        }
    if (w.group) sprGroupDestroy(w.group);
    w.group = nullptr;
    for (Sprite2D*& c : w.cells) c = nullptr;
    if (w.nameGroup) sprGroupDestroy(w.nameGroup);
    w.nameGroup = nullptr;
    w.title = nullptr;
    for (Sprite2D*& n : w.names) n = nullptr;
    if (w.open) mnPageDestroy(&w.menu);
    w.menu = MatchMenuPage{};
    w.open = 0;
}

int32_t hudDetailBack(int, int, int, int32_t) {
    PlayerDetailWork& w = hudDetail;
    if (!w.open) return PADEV_PASS;
    SD_call(SND_BACK);
    if (w.partners) {
        w.partners = 0;
        w.first = 0;
        // header writes these two headings only for the partners and never blanks them, so leaving
        // that view does it here.
        for (int c : {HUD_COL_HEADING, HUD_COL_MINUTE}) mnItemSetString(cell(0, c), " ");
        draw();
        return PADEV_CONSUMED;
    }
    const int side = w.side, index = w.index;
    hudDetailClose();
    // The list comes back with its cursor on the player last shown.
    hudRatings.side = uint16_t(side);
    // Puts the player on the last visible row, or higher near the top of the list: if 10 rows were
    // visible, index 12 would give first 3 and row 9, and index 4 first 0 and row 4.
    hudRatings.first[side] = uint16_t(std::max(0, index - (HUD_RATING_ROWS - 1)));
    hudRatings.row = uint16_t(index - hudRatings.first[side]);
    hudRatingsOpen();
    return PADEV_CONSUMED;
}

void hudDetailReset() {
    hudDetailClose();
    hudDetail = PlayerDetailWork{};
    for (auto& pad : hudDetail.keys)
        for (int32_t& h : pad) h = -1;
}
