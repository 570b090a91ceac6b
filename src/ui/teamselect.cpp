// The team selection grid: regions in three blocks, the teams of a region,
// two side cursors and the marks of chosen teams. Input is read from the
// pad flags the grid's handlers set; the draw-list task builds the region
// level on its first frame and refreshes the 2D objects when dirty.
#include "ui/teamselect.h"

#include <cstring>
#include <initializer_list>

#include "database/tables.h"
#include "database/team.h"
#include "matchui/unlocks.h"
#include "runtime/memory.h"
#include "runtime/task.h"
#include "sound/sound.h"
#include "ui/arrow.h"
#include "ui/cursor.h"
#include "ui/icongrid.h"
#include "ui/layout.h"
#include "ui/padev.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/texreg.h"
#include "ui/ui.h"

// One byte of flags per pad: onPadEvent sets them, mnTsUpdate reads them and tsTaskMain zeroes
// them at the end of its frame. Grids opened on the same pad share the byte.
uint8_t mnTsPadFlags[8];

namespace {
constexpr int kNone = -1;
constexpr int kColumns = 5, kLines = 5;
constexpr int kCursorKind = 8;
constexpr float kEmblemStep = 36.0f;  ///< the team level's emblem spacing
constexpr float kEmblemSide = 32.0f;  ///< the large pictures drawn in that spacing, 4 pixels apart
constexpr int kGridKind = 2;          ///< large emblems
constexpr uint32_t kRegionGroupMode = 1;
constexpr int kTeamNamePart = 9;  ///< style 0 only
constexpr int kStyles = 3;

// What layout 0x102c2 holds for each style.
struct TsStyle {
    int background;
    // kNone marks a block the style does not have: makeLayout then returns null and
    // buildRegionLevel passes the block over.
    int blockSequences[MN_TS_BLOCKS];
    int blockTitleParts[MN_TS_BLOCKS];
    int teamPanelSequence;
    int teamPanelTitlePart;
    int arrowPart;
    int gridPart;
    // Parts of the background layout, indexed by place on the screen and not by block: the first
    // block that holds regions takes entry 0, whichever block it is.
    int blockAnchors[MN_TS_BLOCKS];
    int arrowKind;
    // Each style comes to 20 cells, 5 by 4 or 4 by 5. The columns are also the row width stepCell
    // wraps on.
    int columns, rows;
    // Indexed by region number, five to a line; each entry is a part of the layout of the region's
    // own block.
    int emblemParts[MN_TS_REGIONS];
};
const TsStyle kStylesTable[kStyles] = {
    {0, {1, 2, 3}, {0, 1, 2}, 12, 8, 70, 71, {0, 1, 2}, 2, 5, 4,
     {4, 5, 6, 7, 8, kNone, kNone, kNone, kNone, kNone, 10, 11, 12, 13, 14, 15, 16, 17, kNone, kNone, 19, 20, 21, 22, kNone}},
    {4, {5, 6, kNone}, {3, 4, kNone}, 13, 10, 72, 73, {23, 24, kNone}, 0, 4, 5,
     {26, 27, 28, 29, kNone, 30, 31, 32, 33, kNone, 35, 36, 37, 38, kNone, 39, 40, 41, 42, kNone, 0, 0, 0, 0, 0}},
    {7, {8, 9, 10}, {5, 6, 7}, 13, 10, 72, 73, {43, 44, 45}, 0, 4, 5,
     {47, 48, 49, 50, kNone, 51, 52, 53, 54, kNone, 56, 57, 58, 59, kNone, 60, 61, 62, 63, kNone, 65, 66, 67, 68, kNone}},
};

// The column preference of the nearest-column search, by starting column.
constexpr int kNearest[kColumns][kColumns] = {
    {0, 1, 2, 3, 4}, {1, 2, 0, 3, 4}, {2, 3, 1, 4, 0}, {3, 4, 2, 1, 0}, {4, 3, 2, 1, 0}};

// The pad handlers: event button, kind, the flag they set.
struct TsHandler {
    int button, kind;
    uint8_t flag;
};
// Buttons 7 and 8 are listed for press and repeat, so holding one goes on setting its flag. Decide
// and cancel listen to the press alone, so a held button does not choose again and again.
constexpr TsHandler kHandlers[] = {
    {PADEV_UP, PADEV_REPEAT, MN_TS_PAD_UP},       {PADEV_DOWN, PADEV_REPEAT, MN_TS_PAD_DOWN},
    {PADEV_RIGHT, PADEV_REPEAT, MN_TS_PAD_RIGHT}, {PADEV_LEFT, PADEV_REPEAT, MN_TS_PAD_LEFT},
    {5, PADEV_PRESS, MN_TS_PAD_DECIDE},           {6, PADEV_PRESS, MN_TS_PAD_CANCEL},
    {7, PADEV_PRESS, MN_TS_PAD_PREV},             {7, PADEV_REPEAT, MN_TS_PAD_PREV},
    {8, PADEV_PRESS, MN_TS_PAD_NEXT},             {8, PADEV_REPEAT, MN_TS_PAD_NEXT},
};
// Mn_Ts_Init stores each handler id under the entry's own index in g->handlers, so the table must
// not outgrow that array.
static_assert(sizeof(kHandlers) / sizeof(kHandlers[0]) <= MN_TS_HANDLERS);

// Standard filling: per region the first team and count (0 none), the name
// (a text id, or below kTextIds the number of a stored custom name) and the
// emblem texture.
struct TsFill {
    uint32_t first, count;
    uint32_t name;
    int32_t emblem;
};
constexpr uint32_t kTextIds = 0x100;
// The row number is the region number. Row 4 has count 0 and leaves region 4 empty, and row 5
// fills region 5, the first one on the second line.
const TsFill kFirstGroup[] = {
    {0, 20, 0x66007d, 0x4e77}, {20, 12, 0x66007e, 0x4e76}, {32, 7, 0x66007f, 0x4e73},
    {39, 12, 0x660080, 0x4e74}, {0, 0, 0, -1},              {51, 6, 0x660081, 0x4e75},
};
const TsFill kSecondGroup[] = {
    {64, 20, 1, 0x4e78},  {84, 20, 2, 0x4e79},  {104, 18, 3, 0x4e7a},
    {122, 20, 4, 0x4e7b}, {0, 0, 0, -1},                       {142, 18, 5, 0x4e7c},
    {160, 20, 6, 0x4e7d}, {180, 19, 0x660095, 0x4e7e},         {199, 3, 0x660096, 0x4e7f},
};
// Row i of kSecondGroup goes to region 10 + i, which puts the whole group in block 1.
constexpr int kSecondGroupFirst = 10;
constexpr uint32_t kFirstGroupCaption = 0x6c006e, kSecondGroupCaption = 0x6c006f;
// The extra teams appended to regions 1 and 3 when unlocked.
struct TsExtra {
    int region;
    uint32_t first, last;
};
constexpr TsExtra kExtraTeams[] = {{1, 59, 63}, {3, 57, 58}};
constexpr uint32_t kSecondGroupStartTeam = 64;

const TsStyle& styleOf(const TeamSelectWork* g) { return kStylesTable[g->style]; }
bool validRegion(int r) { return r >= 0 && r < MN_TS_REGIONS; }
int blockOf(int region) { return region < 10 ? 0 : region < 20 ? 1 : 2; }
// The emblem texture number alone decides whether a region is there; its codes are not looked at.
bool exists(const TeamSelectWork* g, int r) { return validRegion(r) && g->regions[r].emblemTexture != -1; }
// Tells whether the team level can be opened on a region. The test takes the codes as filled from
// cell 0 on, so an empty second cell means a single team, which is chosen at the region level
// unless enterSingleRegions is set.
bool enterable(const TeamSelectWork* g, int r) {
    if (!exists(g, r)) return false;
    const uint32_t* c = g->regions[r].codes;
    return g->enterSingleRegions ? (c[0] != MN_TS_EMPTY && c[0] != MN_TS_WHOLE) : c[1] != MN_TS_EMPTY;
}
// Chosen as a whole: one team and single regions not entered, or code 234.
bool whole(const TeamSelectWork* g, int r) {
    const uint32_t* c = g->regions[r].codes;
    return c[0] == MN_TS_WHOLE || (c[1] == MN_TS_EMPTY && !g->enterSingleRegions);
}
bool blockHasRegions(const TeamSelectWork* g, int b) {
    for (int r = 0; r < MN_TS_REGIONS; r++)
        if (blockOf(r) == b && exists(g, r)) return true;
    return false;
}
// Just the value 1 counts; a cell given another non-zero mark does not keep the player from
// leaving.
bool anyMarked(const TeamSelectWork* g) {
    for (const TsRegion& r : g->regions)
        for (int32_t m : r.marks)
            if (m == 1) return true;
    return false;
}
bool regionEmpty(const TsRegion& r) {
    for (uint32_t c : r.codes)
        if (c != MN_TS_EMPTY) return false;
    return true;
}

TsSide& current(TeamSelectWork* g) { return g->sides[g->currentSide]; }
void followRegion(TsSide& s) {
    s.column = s.region % kColumns;
    s.line = s.region / kColumns;
}
void play(uint32_t sound) { SD_call(sound); }

int32_t onPadEvent(int pad, int button, int kind, int32_t) {
    // Flags are or-ed in, so several events before the next update all count. The event is passed
    // on whether or not it matched an entry.
    for (const TsHandler& h : kHandlers)
        if (h.button == button && h.kind == kind && pad >= 0 && pad < 8) mnTsPadFlags[pad] |= h.flag;
    return PADEV_PASS;
}

// Region level moves.
int nearestOnLine(const TeamSelectWork* g, int line, int column) {
    for (int c : kNearest[column])
        if (exists(g, line * kColumns + c)) return line * kColumns + c;
    return kNone;
}
int moveUp(const TeamSelectWork* g, int start) {
    const int column = start % kColumns, startLine = start / kColumns, startBlock = blockOf(start);
    int line = startLine;
    for (int i = 0; i < kLines - 1; i++) {
        line = (line + kLines - 1) % kLines;
        const int r = line * kColumns + column;
        if (exists(g, r)) return r;
        const int b = blockOf(r);
        if (b != startBlock && blockHasRegions(g, b)) {
            // Into another block: the nearest column, line by line upwards.
            int l = startLine;
            // Begins again next to the starting line, so lines of the own block that the column
            // search passed over are now tried in the other columns too.
            for (int k = 0; k < kLines - 1; k++) {
                l = (l + kLines - 1) % kLines;
                const int n = nearestOnLine(g, l, column);
                if (n != kNone) return n;
            }
            return start;
        }
    }
    return start;
}
// Down's nearest-column search goes by blocks: block 0 ten further, block 1
// to line 4, block 2 back to line 0.
int blockStepDown(int r) {
    switch (blockOf(r)) {
        case 0: return r + 10;
        case 1: return r + 10 < MN_TS_REGIONS ? r + 10 : r + 5;
        default: return r % kColumns;
    }
}
int moveDown(const TeamSelectWork* g, int start) {
    const int column = start % kColumns, startBlock = blockOf(start);
    int line = start / kColumns;
    for (int i = 0; i < kLines - 1; i++) {
        line = (line + 1) % kLines;
        const int r = line * kColumns + column;
        if (exists(g, r)) return r;
        const int b = blockOf(r);
        if (b != startBlock && blockHasRegions(g, b)) {
            int at = start;
            for (int k = 0; k < MN_TS_BLOCKS; k++) {
                at = blockStepDown(at);
                const int n = nearestOnLine(g, at / kColumns, column);
                if (n != kNone) return n;
            }
            return start;
        }
    }
    return start;
}
// Stays on the line; step is 1 or -1. kColumns is added before the remainder so that left from
// column 0 gives 4 and not a negative column. Returns start when no other region is on the line.
int moveAcross(const TeamSelectWork* g, int start, int step) {
    const int line = start / kColumns;
    int column = start % kColumns;
    for (int i = 0; i < kColumns - 1; i++) {
        column = (column + step + kColumns) % kColumns;
        if (exists(g, line * kColumns + column)) return line * kColumns + column;
    }
    return start;
}

// Moves come first, so decide and cancel act on the region the cursor has just reached. Decide
// returns in each of its branches, so cancel has no effect when both flags are set.
int32_t updateRegionLevel(TeamSelectWork* g, uint8_t flags) {
    TsSide& s = current(g);
    const int before = s.region;
    // Each move starts from the result of the one before, so up and right in one call make a
    // diagonal step. A side whose region is not there does not move.
    if (exists(g, s.region)) {
        if (flags & MN_TS_PAD_UP) s.region = moveUp(g, s.region);
        if (flags & MN_TS_PAD_DOWN) s.region = moveDown(g, s.region);
        if (flags & MN_TS_PAD_RIGHT) s.region = moveAcross(g, s.region, 1);
        if (flags & MN_TS_PAD_LEFT) s.region = moveAcross(g, s.region, -1);
    }
    followRegion(s);
    g->block = blockOf(s.region);
    if (s.region != before) play(MN_TS_SOUND_MOVE);
    TsRegion& region = g->regions[s.region];
    if (flags & MN_TS_PAD_DECIDE) {
        play(MN_TS_SOUND_DECIDE);
        // enterable can be true for a region whose first code is MN_TS_WHOLE when its second cell
        // is filled too, so that code is tested again: such a region is marked and not opened.
        if (enterable(g, s.region) && region.codes[0] != MN_TS_WHOLE) {
            g->teamLevel = 1;
            s.cell = 0;
            return MN_TS_NOTHING;
        }
        // For a region chosen as a whole, the mark of cell 0 stands for the region.
        if (region.marks[0] != 0) return MN_TS_NOTHING;
        region.marks[0] = 1;
        return MN_TS_MARKED;
    }
    if (flags & MN_TS_PAD_CANCEL) {
        if (whole(g, s.region) && region.marks[0] == 1) {
            region.marks[0] = 0;
            play(MN_TS_SOUND_CANCEL);
            return MN_TS_UNMARKED;
        }
        // A mark in any region holds the player on the screen: the marks have to be taken back
        // first. Unlike the team level, this plays no sound.
        if (anyMarked(g)) return MN_TS_NOTHING;
        if (g->exitSound == 1) play(MN_TS_SOUND_CANCEL);
        return MN_TS_LEAVE;
    }
    return MN_TS_NOTHING;
}

// Team level moves: the next cell in the direction, over empty cells.
int stepCell(int c, int w, uint8_t dir) {
    // Wraps inside the same row or column, w cells to a row. With w 5 and 20 cells, up from 2
    // gives -3 + 20 = 17, down from 17 gives 22 - 20 = 2, right from 4 gives 0 and left from 0
    // gives 4.
    switch (dir) {
        case MN_TS_PAD_UP: return c - w < 0 ? c - w + MN_TS_CELLS : c - w;
        case MN_TS_PAD_DOWN: return c + w > MN_TS_CELLS - 1 ? c + w - MN_TS_CELLS : c + w;
        case MN_TS_PAD_RIGHT: return (c + 1) % w == 0 ? c + 1 - w : c + 1;
        default: return c % w == 0 ? c - 1 + w : c - 1;
    }
}
// With teams in cells 0 to 2 and w 5, right from 2 passes the empty cells 3 and 4 and wraps to 0.
// A lone team in its row or column is reached again by the wrap, so the cursor stays. The loop
// bound ends the walk where there is no team to find.
int moveCell(const TsRegion& r, int c, int w, uint8_t dir) {
    for (int i = 0; i < MN_TS_CELLS; i++) {
        c = stepCell(c, w, dir);
        if (r.codes[c] != MN_TS_EMPTY) break;
    }
    return c;
}
// Tries each other region once, wrapping at both ends, and stops at the first that can be opened.
// Returns start when there is none, which the caller reads as no change.
int moveRegion(const TeamSelectWork* g, int start, int step) {
    int r = start;
    for (int i = 0; i < MN_TS_REGIONS - 1; i++) {
        r = (r + step + MN_TS_REGIONS) % MN_TS_REGIONS;
        if (enterable(g, r)) return r;
    }
    return start;
}

int32_t updateTeamLevel(TeamSelectWork* g, uint8_t flags) {
    TsSide& s = current(g);
    if (!validRegion(s.region) || s.cell < 0 || s.cell >= MN_TS_CELLS) s.cell = 0;
    const int regionBefore = s.region, cellBefore = s.cell;
    // Previous wins when both flags are set.
    if (flags & MN_TS_PAD_PREV)
        s.region = moveRegion(g, s.region, -1);
    else if (flags & MN_TS_PAD_NEXT)
        s.region = moveRegion(g, s.region, 1);
    if (s.region != regionBefore) {
        play(MN_TS_SOUND_REGION);
    } else {
        // Directions count just when the region stayed the same; a call that changes the region
        // ignores them.
        const TsRegion& r = g->regions[s.region];
        for (uint8_t dir : {MN_TS_PAD_UP, MN_TS_PAD_DOWN, MN_TS_PAD_RIGHT, MN_TS_PAD_LEFT})
            if (flags & dir) s.cell = moveCell(r, s.cell, g->columns, dir);
        if (s.cell != cellBefore) play(MN_TS_SOUND_MOVE);
    }
    // Taken after the moves, so the marks changed below belong to the region now under the cursor.
    TsRegion& region = g->regions[s.region];
    if (s.region != regionBefore || s.cell != cellBefore) {
        // The cell number is kept across a change of region and may then be empty. Going from cell
        // 15 to a region with three teams walks back over 14, 13 and so on to cell 2; below 0 it
        // goes on from the last cell. The bound ends the walk in a region without teams, where the
        // cell becomes 0.
        for (int i = 0; i < MN_TS_CELLS && region.codes[s.cell] == MN_TS_EMPTY; i++)
            s.cell = s.cell == 0 ? MN_TS_CELLS - 1 : s.cell - 1;
        if (regionEmpty(region)) s.cell = 0;
        followRegion(s);
        g->block = blockOf(s.region);
    }
    if (flags & MN_TS_PAD_DECIDE) {
        // Any non-zero mark refuses the cell. A value other than 1, set through mnTsSetCodeAttr,
        // therefore makes a team impossible to choose, and cancel below does not clear it.
        if (region.codes[s.cell] != MN_TS_EMPTY && region.marks[s.cell] == 0) {
            region.marks[s.cell] = 1;
            play(MN_TS_SOUND_DECIDE);
            return MN_TS_MARKED;
        }
        play(MN_TS_SOUND_REFUSED);
        return MN_TS_NOTHING;
    }
    // One press undoes one thing: the mark under the cursor, else the team level if there is more
    // than one block, else the screen itself, and that just when nothing is marked.
    if (flags & MN_TS_PAD_CANCEL) {
        if (region.marks[s.cell] == 1) {
            region.marks[s.cell] = 0;
            play(MN_TS_SOUND_CANCEL);
            return MN_TS_UNMARKED;
        }
        if (g->blockCount > 1) {
            g->teamLevel = 0;
            s.cell = 0;
            play(MN_TS_SOUND_CANCEL);
            return MN_TS_NOTHING;
        }
        if (anyMarked(g)) {
            play(MN_TS_SOUND_REFUSED);
            return MN_TS_NOTHING;
        }
        play(MN_TS_SOUND_CANCEL);
        return MN_TS_LEAVE;
    }
    return MN_TS_NOTHING;
}

// 2D objects.
Text2D* textOf(LayoutPart* p) { return p ? sprLayoutPartText(p) : nullptr; }
void showText(LayoutPart* p, int on) { sprTextSetVisible(textOf(p), uint8_t(on)); }
void setText(LayoutPart* p, const char* s) {
    if (Text2D* t = textOf(p)) sprTextSetString(t, s ? s : "");
}
// strncpy fills the rest of dst with zeros but does not end a text that takes the whole length, so
// the last byte is set by hand. Longer texts are cut to MN_TS_TEXT - 1 bytes, and null gives an
// empty one.
void copyText(char* dst, const char* src) {
    std::strncpy(dst, src ? src : "", MN_TS_TEXT - 1);
    dst[MN_TS_TEXT - 1] = 0;
}
Layout2D* blockLayoutOf(const TeamSelectWork* g, int region) {
    return validRegion(region) ? g->blockLayouts[blockOf(region)] : nullptr;
}
// The region's emblem place, {x, y, w, h}; false when the style has none.
bool emblemRect(const TeamSelectWork* g, int region, float out[4]) {
    // Style 1 lists part 0 for regions 20 to 24 but has no layout for block 2, and the test of the
    // layout is what refuses them. The caller may read out just after a true result.
    const int part = validRegion(region) ? styleOf(g).emblemParts[region] : kNone;
    const Layout2D* l = blockLayoutOf(g, region);
    return part != kNone && l && sprLayoutGetPartRect(l, uint32_t(part), out);
}

// Both places are read from the team panel's parts, so the panel must already be at its new
// position when this is called.
void placeTeamLevel(TeamSelectWork* g) {
    const TsStyle& st = styleOf(g);
    float r[4];
    if (g->arrows && sprLayoutGetPartRect(g->teamPanel, uint32_t(st.arrowPart), r)) {
        const float at[3] = {r[0], r[1], g->depth - 1.0f};
        mnArrowPairSetPos(g->arrows, at);
        mnArrowPairSetDepth(g->arrows, g->depth - 1.0f);
    }
    if (g->emblemGrid && sprLayoutGetPartRect(g->teamPanel, uint32_t(st.gridPart), r)) {
        const float at[4] = {r[0], r[1], g->depth, 1.0f};
        mnIconGridSetPosition(g->emblemGrid, at);
    }
}

// The first task frame: blocks that hold regions, placed without gaps,
// their titles, the region emblems.
void buildRegionLevel(TeamSelectWork* g) {
    // Runs once: emblemGroup, created below, tells tsTaskMain that the level is built. Regions
    // have to be filled before that frame, as one added later gets no emblem sprite and is not in
    // blockCount or enterableCount.
    const TsStyle& st = styleOf(g);
    g->blockCount = 0;
    int firstShown = kNone;
    for (int b = 0; b < MN_TS_BLOCKS; b++) {
        Layout2D* l = g->blockLayouts[b];
        if (!l || !blockHasRegions(g, b)) continue;
        float r[4];
        // blockCount is the next free place here. With regions in block 1 alone it is still 0 when
        // b is 1, so block 1 takes anchor 0.
        if (st.blockAnchors[g->blockCount] != kNone &&
            sprLayoutGetPartRect(g->background, uint32_t(st.blockAnchors[g->blockCount]), r)) {
            const float at[4] = {r[0], r[1], g->depth, 1.0f};
            sprLayoutSetPosition(l, at);
        }
        if (firstShown == kNone) firstShown = b;
        g->blockCount++;
        if (!g->blockTitles[b]) g->blockTitles[b] = sprLayoutAddTextPart(l, uint32_t(st.blockTitleParts[b]), g->blockCaptions[b]);
        // mnTsSetLayer may have been called before the titles and the emblem group existed, so the
        // stored layer is applied to them now.
        sprTextSetLayer(textOf(g->blockTitles[b]), uint8_t(g->layer));
    }
    g->emblemGroup = sprGroupCreate();
    sprGroupSetLayer(g->emblemGroup, int(g->layer));
    sprGroupSetMode(g->emblemGroup, kRegionGroupMode);
    // All emblems share one group depth, taken from the first emblem place of the first block
    // shown.
    for (int r = 0; r < MN_TS_REGIONS && firstShown != kNone; r++) {
        if (blockOf(r) == firstShown && st.emblemParts[r] != kNone) {
            sprGroupSetZ(g->emblemGroup, sprLayoutGetPartZ(g->blockLayouts[firstShown], uint32_t(st.emblemParts[r])));
            break;
        }
    }
    for (int r = 0; r < MN_TS_REGIONS; r++) {
        float rect[4];
        if (!exists(g, r) || !emblemRect(g, r, rect)) continue;
        TexEntry* t = sprTexFind(uint32_t(g->regions[r].emblemTexture));
        if (!t) continue;  // not registered: not drawn
        Sprite2D* s = sprGroupAddSprite(g->emblemGroup);
        if (!s) continue;
        sprSetTexture(s, t);
        const float at[4] = {rect[0], rect[1], 0.0f, 1.0f};
        sprSetPosition(s, at);
        const SprRect corners{0.0f, 0.0f, rect[2], rect[3]};
        sprSetCornerPositions(s, &corners);
        g->regionEmblems[r] = s;
    }
    g->enterableCount = 0;
    for (int r = 0; r < MN_TS_REGIONS; r++)
        if (enterable(g, r)) g->enterableCount++;
    // Keeps the count at 1 or more, so the test against 1 in refreshTeamLevel hides the arrows
    // with no region to enter as well as with one.
    if (g->enterableCount < 1) g->enterableCount = 1;
    // With a single block the grid opens at the team level and stays there: cancel then leaves the
    // screen, and mnTsSetTeamLevel refuses to go back.
    if (g->blockCount == 1) g->teamLevel = 1;
    // A side on a region that is not there goes to the first one of its block or after.
    TsSide& s = current(g);
    if (!exists(g, s.region)) {
        // Goes round the blocks beginning with the side's own. A side on region 0, with block 0
        // empty and block 1 starting at 10, goes to 10. Without any region it stays where it was.
        for (int k = 0; k < MN_TS_BLOCKS; k++) {
            const int b = (blockOf(s.region) + k) % MN_TS_BLOCKS;
            int found = kNone;
            for (int r = 0; r < MN_TS_REGIONS && found == kNone; r++)
                if (blockOf(r) == b && exists(g, r)) found = r;
            if (found != kNone) {
                s.region = found;
                break;
            }
        }
        followRegion(s);
    }
    g->block = blockOf(s.region);
}

void refreshRegionLevel(TeamSelectWork* g) {
    const int on = g->visible ? 1 : 0;
    mnIconGridShow(g->emblemGrid, 0);
    for (int b = 0; b < MN_TS_BLOCKS; b++)
        if (blockHasRegions(g, b)) sprLayoutSetVisible(g->blockLayouts[b], uint8_t(on));
    sprLayoutSetVisible(g->teamPanel, 0);
    mnArrowPairShow(g->arrows, 0);
    for (Sprite2D* s : g->regionEmblems) sprSetVisible(s, on);
    const TsSide& s = current(g);
    for (int b = 0; b < MN_TS_BLOCKS; b++) {
        // The stored caption comes back first, because the next line writes the region's name over
        // it in the block with the cursor. Otherwise a block would keep that name after the cursor
        // had left it.
        std::memcpy(g->blockCaptions[b], g->savedCaptions[b], MN_TS_TEXT);
        if (b == g->block) copyText(g->blockCaptions[b], g->regions[s.region].name);
        setText(g->blockTitles[b], g->blockCaptions[b]);
    }
    showText(g->teamPanelTitle, 0);
    showText(g->teamName, 0);
    for (MnCursor* c : g->sideCursors) mnCmncsrShow(c, 0);
    float r[4];
    if (emblemRect(g, s.region, r)) {
        const SprRect rect{r[0], r[1], r[2], r[3]};
        mnCmncsrSetRect(g->regionCursor, &rect);
        mnCmncsrSetDepth(g->regionCursor, sprLayoutGetPartZ(blockLayoutOf(g, s.region), uint32_t(styleOf(g).emblemParts[s.region])));
        mnCmncsrShow(g->regionCursor, on && g->regionCursorShown == 1);
    } else {
        mnCmncsrShow(g->regionCursor, 0);
    }
}

void refreshTeamLevel(TeamSelectWork* g) {
    const int on = g->visible ? 1 : 0;
    for (int b = 0; b < MN_TS_BLOCKS; b++)
        if (blockHasRegions(g, b)) sprLayoutSetVisible(g->blockLayouts[b], 0);
    for (Sprite2D* s : g->regionEmblems) sprSetVisible(s, 0);
    sprLayoutSetVisible(g->teamPanel, uint8_t(on));
    // With one region to enter there is nowhere for the previous and next buttons to go.
    mnArrowPairShow(g->arrows, on && g->enterableCount != 1);
    const TsSide& cur = current(g);
    const TsRegion& region = g->regions[cur.region];
    mnIconGridSetCodes(g->emblemGrid, region.codes, MN_TS_CELLS);
    mnIconGridShow(g->emblemGrid, on);
    for (int i = 0; g->emblemGrid && i < g->emblemGrid->count && i < MN_TS_CELLS; i++)
        mnIconCellSetColour(mnIconGridGetCell(g->emblemGrid, i), region.marks[i] == 1 ? g->markedColour : g->normalColour);
    setText(g->teamPanelTitle, region.name);
    showText(g->teamPanelTitle, on);
    // The cell is checked again because a refresh can come without an update before it, and the
    // update is where it is put in range.
    const uint32_t team = region.codes[cur.cell >= 0 && cur.cell < MN_TS_CELLS ? cur.cell : 0];
    setText(g->teamName, team != MN_TS_EMPTY ? dbGetTeamName(team, 0, 0) : "");
    showText(g->teamName, on);
    mnCmncsrShow(g->regionCursor, 0);
    // Both sides are placed on the one grid, which holds the current side's region, so the other
    // side's cursor shows just while it is in that same region.
    for (int k = 0; k < 2; k++) {
        const TsSide& s = g->sides[k];
        SprRect rect{};
        const bool placed = mnIconGridGetCellRect(g->emblemGrid, &rect, s.cell) != nullptr;
        if (placed) {
            mnCmncsrSetRect(g->sideCursors[k], &rect);
            mnCmncsrSetDepth(g->sideCursors[k], g->depth + 1.0f);
        }
        mnCmncsrShow(g->sideCursors[k], on && placed && s.region == cur.region && s.cursorShown == 1 && rect.h > 0.0f);
    }
}

int32_t tsTaskMain(void* work) {
    // The work area holds nothing but the pointer to the grid. While that is null the call does
    // nothing.
    TeamSelectWork* g = *static_cast<TeamSelectWork**>(work);
    if (!g) return 0;
    if (!g->emblemGroup) buildRegionLevel(g);
    if (g->dirty) {
        if (g->teamLevel)
            refreshTeamLevel(g);
        else
            refreshRegionLevel(g);
        g->dirty = 0;
    }
    // The flags last until this point, so mnTsUpdate has to run after the pad events and before
    // the draw list. It does not clear them itself: a second call in the same frame would act on
    // them again.
    if (g->pad >= 0 && g->pad < 8) mnTsPadFlags[g->pad] = 0;
    return 0;
}
int32_t tsTaskInit(void* work, uint32_t, TaskRecord*) {
    tsTaskMain(work);
    return 1;
}
int32_t tsTaskExit(void*) { return 1; }

Layout2D* makeLayout(LayoutDef* def, int sequence, uint8_t play, int visible) {
    // Null stands for a layout the style does not have; buildRegionLevel tests for it before it
    // places a block.
    if (!def || sequence == kNone) return nullptr;
    Layout2D* l = sprLayoutCreate(def);
    sprLayoutSetSequence(l, sequence);
    sprLayoutSetStep(l, 0);
    sprLayoutSetPlayState(l, play);
    sprLayoutSetVisible(l, uint8_t(visible));
    return l;
}
void placeLayout(Layout2D* l, float x, float y, float z) {
    const float at[4] = {x, y, z, 1.0f};
    sprLayoutSetPosition(l, at);
}
}  // namespace

// Makes the grid with no regions in it and everything but the background hidden. The caller then
// fills regions, with mnTsSetRow or mnTsFillStandard, before the first draw, calls mnTsUpdate for
// input, and ends with mnTsDestroy. Returns null for a style or pad out of range, or when the
// memory or the task cannot be had.
TeamSelectWork* Mn_Ts_Init(int style, int pad, const float position[3]) {
    if (style < 0 || style >= kStyles || pad < 0 || pad >= 8) return nullptr;
    auto* g = static_cast<TeamSelectWork*>(memCalloc(1, sizeof(TeamSelectWork)));
    if (!g) return nullptr;
    // Created ahead of the 2D objects, so that a failure here leaves just the grid's memory to
    // give back.
    TaskRecord* t = taskCreate(tsTaskInit, tsTaskMain, tsTaskExit, sizeof(TeamSelectWork*), 0, "Mn_Ts_Init");
    if (!t) {
        memFree(g);
        return nullptr;
    }
    const float x = position ? position[0] : 0.0f, y = position ? position[1] : 0.0f, z = position ? position[2] : 0.0f;
    g->task = t;
    g->pad = pad;
    g->style = style;
    for (TsRegion& r : g->regions) {
        // Zeroed memory would read as team 0, which the standard filling uses, so each cell gets
        // the empty code.
        for (uint32_t& c : r.codes) c = MN_TS_EMPTY;
        copyText(r.name, "NONE");
        r.emblemTexture = -1;
    }
    for (TsSide& s : g->sides) s.cursorShown = 1;
    g->visible = 1;
    g->regionCursorShown = 1;
    g->exitSound = 1;
    g->depth = z;
    g->dirty = 1;
    const uint8_t marked[4] = {128, 128, 128, 255}, normal[4] = {255, 255, 255, 255};
    std::memcpy(g->markedColour, marked, 4);
    std::memcpy(g->normalColour, normal, 4);
    const TsStyle& st = styleOf(g);
    g->columns = st.columns;
    g->rows = st.rows;

    g->def = sprLayoutDefFind(MN_TS_LAYOUT);
    g->background = makeLayout(g->def, st.background, LAYOUT_PLAYING, 1);
    placeLayout(g->background, x, y, z);
    for (int b = 0; b < MN_TS_BLOCKS; b++) {
        g->blockLayouts[b] = makeLayout(g->def, st.blockSequences[b], LAYOUT_STOPPED, 0);
        placeLayout(g->blockLayouts[b], x, y, z);
    }
    g->teamPanel = makeLayout(g->def, st.teamPanelSequence, LAYOUT_PLAYING, 0);
    placeLayout(g->teamPanel, x, y, z);
    g->teamPanelTitle = sprLayoutAddTextPart(g->teamPanel, uint32_t(st.teamPanelTitlePart), "");
    showText(g->teamPanelTitle, 0);
    float r[4];
    if (sprLayoutGetPartRect(g->teamPanel, uint32_t(st.arrowPart), r)) {
        g->arrows = mnArrowPairCreate(st.arrowKind, r);
        mnArrowPairSetDepth(g->arrows, z - 1.0f);
        mnArrowPairShow(g->arrows, 0);
    }
    // The other styles keep teamName null from the zeroed memory, and the text helpers accept
    // that.
    if (style == 0) {
        g->teamName = sprLayoutAddTextPart(g->teamPanel, kTeamNamePart, "");
        showText(g->teamName, 0);
    }
    for (const TsHandler& h : kHandlers) {
        const int i = int(&h - kHandlers);
        g->handlers[i] = mnPadEvSet(pad, h.button, h.kind, onPadEvent);
    }
    if (sprLayoutGetPartRect(g->teamPanel, uint32_t(st.gridPart), r)) {
        // Width and height are the step from one cell to the next, not the size of the whole grid.
        const float rect[4] = {r[0], r[1], kEmblemStep, kEmblemStep};
        g->emblemGrid = mnIconGridCreate(kGridKind, rect, g->columns, g->rows);
        mnIconGridSetCellSize(g->emblemGrid, kEmblemSide, kEmblemSide);
        mnIconGridSetZ(g->emblemGrid, z);
        mnIconGridSetCodes(g->emblemGrid, g->regions[0].codes, MN_TS_CELLS);
        mnIconGridShow(g->emblemGrid, 0);
    }
    for (MnCursor*& c : g->sideCursors) c = mnCmncsrCreate(kCursorKind);
    g->regionCursor = mnCmncsrCreate(kCursorKind);
    for (MnCursor* c : {g->sideCursors[0], g->sideCursors[1], g->regionCursor}) {
        mnCmncsrSetDepth(c, z + 1.0f);
        mnCmncsrShow(c, 0);
    }
    *static_cast<TeamSelectWork**>(taskGetWork(t)) = g;
    // Added last, when the pointer is stored and the objects exist, because the first frame uses
    // them.
    taskAddDraw(t);
    return g;
}

void mnTsDestroy(TeamSelectWork* g) {
    if (!g) return;
    // The handlers go first, so that no event sets a flag after the pad's byte has been cleared.
    for (int32_t& h : g->handlers) {
        if (h > 0) mnPadEvRemove(h);
        h = 0;
    }
    if (g->pad >= 0 && g->pad < 8) mnTsPadFlags[g->pad] = 0;
    mnIconGridDestroy(g->emblemGrid);
    mnArrowPairFree(g->arrows);
    for (MnCursor* c : g->sideCursors) mnCmncsrFree(c);
    mnCmncsrFree(g->regionCursor);
    for (int b = 0; b < MN_TS_BLOCKS; b++) {
        // Text parts are destroyed before the layout they were added to.
        if (g->blockTitles[b]) sprLayoutDestroyTextPart(g->blockTitles[b]);
        sprLayoutDestroy(g->blockLayouts[b]);
    }
    if (g->teamPanelTitle) sprLayoutDestroyTextPart(g->teamPanelTitle);
    if (g->teamName) sprLayoutDestroyTextPart(g->teamName);
    sprLayoutDestroy(g->teamPanel);
    sprLayoutDestroy(g->background);
    sprGroupDestroy(g->emblemGroup);  // its sprites go with it
    // The task's work area still points to g, so the task is given up before the memory is freed.
    taskKill(g->task);
    memFree(g);
}

int32_t mnTsUpdate(TeamSelectWork* g) {
    if (!g || g->pad < 0 || g->pad >= 8) return MN_TS_NOTHING;
    uint8_t flags = mnTsPadFlags[g->pad];
    // A locked side can still decide and cancel; just the moves and the change of region are
    // masked out.
    if (current(g).locked) flags &= uint8_t(~(MN_TS_PAD_UP | MN_TS_PAD_DOWN | MN_TS_PAD_RIGHT | MN_TS_PAD_LEFT | MN_TS_PAD_PREV | MN_TS_PAD_NEXT));
    if (!flags) return MN_TS_NOTHING;
    // Both level updates index g->regions with this number, so it is put in range before they run.
    if (!validRegion(current(g).region)) current(g).region = 0;
    g->dirty = 1;
    return g->teamLevel ? updateTeamLevel(g, flags) : updateRegionLevel(g, flags);
}

void mnTsSetRow(TeamSelectWork* g, int region, const TsRegion* rec) {
    if (!g || !rec || !validRegion(region)) return;
    TsRegion& r = g->regions[region];
    // The record is copied, so the caller's may be a local one. Its marks are not taken over: the
    // grid keeps those it has. The call does not ask for a refresh, which mnTsFillStandard does
    // once at its end.
    std::memcpy(r.codes, rec->codes, sizeof(r.codes));
    std::memcpy(r.name, rec->name, MN_TS_TEXT);
    r.name[MN_TS_TEXT - 1] = 0;
    r.emblemTexture = rec->emblemTexture;
}

namespace {
void fillGroup(TeamSelectWork* g, const TsFill* rows, int n, int firstRegion, bool extras) {
    for (int i = 0; i < n; i++) {
        const TsFill& f = rows[i];
        // An empty row leaves its region as it was, so after Mn_Ts_Init it stays without an emblem
        // and the cursor passes over it.
        if (!f.count) continue;
        TsRegion rec{};
        for (uint32_t& c : rec.codes) c = MN_TS_EMPTY;
        int k = 0;
        for (uint32_t t = f.first; t < f.first + f.count && k < MN_TS_CELLS; t++) rec.codes[k++] = t;
        const int region = firstRegion + i;
        // k goes on from the regular teams. In region 1 these take cells 0 to 11, so the first
        // unlocked extra team goes to cell 12, and a locked one leaves no gap.
        for (const TsExtra& e : kExtraTeams)
            if (extras && e.region == region)
                for (uint32_t t = e.first; t <= e.last && k < MN_TS_CELLS; t++)
                    if (mmIsExtraTeamUnlocked(t)) rec.codes[k++] = t;
        copyText(rec.name, f.name < kTextIds ? dbGetCustomNameText2(f.name) : sprTextGet(TextId(f.name)));
        rec.emblemTexture = f.emblem;
        mnTsSetRow(g, region, &rec);
    }
}
}  // namespace

void mnTsFillStandard(TeamSelectWork* g, int fillFirst, int withExtraTeams, int fillSecond) {
    if (!g) return;
    if (fillFirst) {
        fillGroup(g, kFirstGroup, int(sizeof(kFirstGroup) / sizeof(kFirstGroup[0])), 0, withExtraTeams != 0);
        mnTsSetImageData(g, 0, sprTextGet(kFirstGroupCaption));
    }
    if (fillSecond) {
        fillGroup(g, kSecondGroup, int(sizeof(kSecondGroup) / sizeof(kSecondGroup[0])), kSecondGroupFirst, false);
        mnTsSetImageData(g, 1, sprTextGet(kSecondGroupCaption));
    }
    // One group alone means one block, so the grid starts on that group's first team, 0 or 64.
    // This has to follow the filling, since the cursor is found by searching the regions' codes.
    if ((fillFirst != 0) != (fillSecond != 0)) {
        mnTsMoveCursorToCode(g, 0, fillFirst ? 0 : kSecondGroupStartTeam);
        // Set after the search, which picks a level by its own rule.
        g->teamLevel = 1;
    }
    g->dirty = 1;
}

void mnTsSetAllCellAttr(TeamSelectWork* g, int32_t mark) {
    if (!g) return;
    for (TsRegion& r : g->regions)
        for (int i = 0; i < MN_TS_CELLS; i++)
            if (r.codes[i] != MN_TS_EMPTY) r.marks[i] = mark;
    g->dirty = 1;
}
// A code held by several regions is marked in each of them. Mark 1 shows as chosen and can be
// cancelled, 0 is free, and any other value blocks the cell.
void mnTsSetCodeAttr(TeamSelectWork* g, uint32_t code, int32_t mark) {
    if (!g) return;
    for (TsRegion& r : g->regions)
        for (int i = 0; i < MN_TS_CELLS; i++)
            if (r.codes[i] == code) r.marks[i] = mark;
    g->dirty = 1;
}
void mnTsSetImageData(TeamSelectWork* g, int block, const char* text) {
    if (!g || block < 0 || block >= MN_TS_BLOCKS) return;
    // Both copies are needed: the refresh of the region level writes a region's name over
    // blockCaptions and takes the caption back from savedCaptions.
    copyText(g->blockCaptions[block], text);
    copyText(g->savedCaptions[block], text);
}
void mnTsSetSideValue(TeamSelectWork* g, int side, int flag) {
    if (!g || side < 0 || side > 1) return;
    // The cursor is drawn just for the value 1, not for any non-zero flag.
    g->sides[side].cursorShown = flag;
    g->dirty = 1;
}
void mnTsSetCurrentSide(TeamSelectWork* g, int side) {
    if (g && (side == 0 || side == 1)) g->currentSide = side;
}
void mnTsLockSide(TeamSelectWork* g, int flag) {
    // Acts on the current side, so to lock the other one mnTsSetCurrentSide has to be called
    // first.
    if (g) current(g).locked = flag;
}
void mnTsSetMode(TeamSelectWork* g, int flag) {
    if (!g) return;
    // Hides or shows the drawing alone: mnTsUpdate does not look at it and goes on acting on the
    // pad.
    g->visible = uint32_t(flag);
    g->dirty = 1;
}
void mnTsSetLayer(TeamSelectWork* g, int layer) {
    if (!g) return;
    // Kept for the block titles and the emblem group, which do not exist until the first frame
    // builds them.
    g->layer = uint32_t(layer);
    for (Layout2D* l : {g->background, g->teamPanel, g->blockLayouts[0], g->blockLayouts[1], g->blockLayouts[2]})
        sprLayoutSetLayer(l, uint8_t(layer));
    for (LayoutPart* p : {g->blockTitles[0], g->blockTitles[1], g->blockTitles[2], g->teamPanelTitle, g->teamName})
        sprTextSetLayer(textOf(p), uint8_t(layer));
    for (MnCursor* c : {g->sideCursors[0], g->sideCursors[1], g->regionCursor}) mnCmncsrSetDrawLayer(c, layer);
    mnArrowPairSetDrawLayer(g->arrows, layer);
    mnIconGridSetLayer(g->emblemGrid, layer);
    sprGroupSetLayer(g->emblemGroup, layer);
}
void mnTsSetPosition(TeamSelectWork* g, const float xy[2]) {
    if (!g || !xy) return;
    float at[4];
    // The old position is read first so that the depth is kept. The panel moves with its arrows
    // and emblem grid, while the background and the block layouts stay.
    sprLayoutGetPosition(g->teamPanel, at);
    at[0] = xy[0];
    at[1] = xy[1];
    sprLayoutSetPosition(g->teamPanel, at);
    placeTeamLevel(g);
    g->dirty = 1;
}
int mnTsSetTeamLevel(TeamSelectWork* g, int flag) {
    if (!g) return 0;
    if (!flag && g->blockCount == 1) return 0;  // nowhere to go back to
    g->teamLevel = flag;
    g->dirty = 1;
    return 1;
}
void mnTsShowRegionCursor(TeamSelectWork* g, int flag) {
    // Asks for no refresh, so the setting shows at the next one.
    if (g) g->regionCursorShown = flag;
}
// Flag 0 holds the cursors and stops the arrows; otherwise they animate.
void mnTsSetCursorMotion(TeamSelectWork* g, int flag) {
    if (!g) return;
    const int motion = flag == 0 ? MN_CURSOR_HELD : MN_CURSOR_ANIMATED;
    for (MnCursor* c : {g->sideCursors[0], g->sideCursors[1], g->regionCursor}) mnCmncsrSetMode(c, motion);
    mnArrowPairSetPlay(g->arrows, flag == 0 ? 0 : 2);
}
void mnTsSetExitSound(TeamSelectWork* g, int flag) {
    if (g) g->exitSound = flag;
}
void mnTsSetColours(TeamSelectWork* g, const uint8_t marked[4], const uint8_t normal[4]) {
    if (!g) return;
    // A null colour leaves that one as it is. The cells take the new colours at the next refresh
    // of the team level.
    if (marked) std::memcpy(g->markedColour, marked, 4);
    if (normal) std::memcpy(g->normalColour, normal, 4);
}
void mnTsSetRegion(TeamSelectWork* g, int region) {
    if (!g || !validRegion(region)) return;
    TsSide& s = current(g);
    // The side's cell and the level are left alone, and the region is not tested for being there.
    s.region = region;
    followRegion(s);
    g->block = blockOf(region);
    g->dirty = 1;
}
// Takes the first match by region, then by cell, and changes nothing when the code is not found.
// The block and the level follow the current side's region even when the other side was moved: the
// team level opens unless that region is chosen as a whole.
int mnTsMoveCursorToCode(TeamSelectWork* g, int side, uint32_t code) {
    if (!g || side < 0 || side > 1) return 0;
    for (int r = 0; r < MN_TS_REGIONS; r++)
        for (int i = 0; i < MN_TS_CELLS; i++) {
            if (g->regions[r].codes[i] != code) continue;
            TsSide& s = g->sides[side];
            s.cell = i;
            s.region = r;
            followRegion(s);
            const int cur = current(g).region;
            g->block = blockOf(cur);
            g->teamLevel = whole(g, cur) ? 0 : 1;
            g->dirty = 1;
            return 1;
        }
    return 0;
}
uint32_t mnTsGetCursorCode(const TeamSelectWork* g) {
    if (!g) return MN_TS_EMPTY;
    const TsSide& s = g->sides[g->currentSide];
    if (!validRegion(s.region) || s.cell < 0 || s.cell >= MN_TS_CELLS) return MN_TS_EMPTY;
    // At the region level this is the code in the side's stored cell, cell 0 after cancel has
    // closed the team level, and so the region's first team or its MN_TS_WHOLE code.
    return g->regions[s.region].codes[s.cell];
}
int mnTsGetRegion(const TeamSelectWork* g) { return g ? g->sides[g->currentSide].region : -1; }
int mnTsIsCursorOnItem(const TeamSelectWork* g) { return g ? g->teamLevel : 0; }
int mnTsGetBlock(const TeamSelectWork* g) { return g ? g->block : 0; }
int mnTsIsShown(const TeamSelectWork* g) { return g ? int(g->visible) : 0; }
void mnTsRefresh(TeamSelectWork* g) {
    if (g) g->dirty = 1;
}
// Looks through the empty cells too, so asking for MN_TS_EMPTY gives 1 while any cell is free.
int mnTsHasCode(const TeamSelectWork* g, uint32_t code) {
    if (!g) return 0;
    for (const TsRegion& r : g->regions)
        for (uint32_t c : r.codes)
            if (c == code) return 1;
    return 0;
}
