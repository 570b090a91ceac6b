/*
 * Runs a page of both sides' shots: a grid of shirt numbers in 15-minute segments, a cursor, the
 * chosen shot's details and its legs drawn on a pitch diagram. All state sits in gWork. A key goes
 * through keyMove to hudShotMapMove, which changes the cursor or scrolls the grid and then calls
 * refresh, and that rebuilds the details and the drawing. A task calls hudShotMapAnimate to reveal
 * the legs in turn. hudShotMapPageOpen must come first; outside an open page the keys, the task
 * and the move do nothing.
 */
#include "matchui/result/shotmap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "database/team.h"
#include "match/core/match.h"
#include "match/core/squad.h"
#include "matchui/menupages.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/result/resultview.h"
#include "matchui/result/statpages.h"
#include "matchui/result/stats.h"
#include "net/online/online.h"
#include "net/transport/transport.h"
#include "runtime/task.h"
#include "sound/sound.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/padev.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/ui.h"
#include "ui/widget.h"

// Points at gWork while the page is open and is null otherwise; handlers and the task test it
// before they touch the page.
ShotMapPageWork* hudShotMapWork;

namespace {

constexpr uint32_t SND_MOVE = 0x8400f802;
constexpr int kSequence = 5;
constexpr int kPads = 8;
constexpr TextId T_TITLE = 0xa0000, T_BACK = 0x6c0029, T_BUILT_UP = 0xa0063;
// Indexed by a leg's byte2; drawLeg uses text id 0 for values of 12 and up.
constexpr TextId kLegKindTexts[12] = {0x3b0009, 0xa007d, 0xa007e, 0x3b0007, 0x3b0008, 0xa00a6,
                                      0xa0063,  0x380012, 0x3b0010, 0x3b000f, 0xa001f, 0xa001f};
constexpr uint8_t kColourGoal = 8, kColourShot = 0;  ///< a shirt number: gold for a goal, else white
// The legs' lines by role: own side, the goal, the second player, the other side.
constexpr uint8_t kRoleColours[5][4] = {
    {0, 0, 0, 0}, {255, 255, 255, 255}, {254, 222, 68, 255}, {30, 235, 235, 255}, {216, 43, 45, 255}};
constexpr float kPitchAcross = 17458.0f, kHalfLength = 13465.0f;  // the diagram's two spans
constexpr float kCornerX = 13209.0f, kCornerZ = 8473.0f;          // a start this far out is a corner
constexpr float kLineWidth = 4.0f, kArrowSize = 10.0f, kArrowBack = 4.0f, kArrowLeast = 0.5f;
constexpr float kCornerIcon = 12.0f;
constexpr uint8_t kCursorColour[4][4] = {
    {254, 222, 68, 110}, {254, 222, 68, 110}, {254, 222, 68, 110}, {254, 222, 68, 110}};
constexpr uint8_t kCornerColour[4][4] = {
    {254, 222, 68, 255}, {254, 222, 68, 255}, {254, 222, 68, 255}, {254, 222, 68, 255}};
constexpr float kBarThickness = 6.0f;

// The text commands run through parts 0, 1, 2 and on, the same numbering item() uses to index
// gWork.items.
struct PageTable {
    MatchMenuCmd cmds[1 + HUD_SHOTMAP_PARTS];
    constexpr PageTable() : cmds{} {
        cmds[0] = {kSequence, MN_PAGE_LAYOUT, 0};
        for (int i = 0; i < HUD_SHOTMAP_PARTS; i++) cmds[1 + i] = {kSequence, MN_PAGE_TEXT, int16_t(i)};
    }
};
constexpr PageTable kTable{};

ShotMapPageWork gWork;

bool online() { return netIsActive() != 0; }
MatchMenuItem* item(int part) { return &gWork.items[part]; }
void setText(int part, const char* s) { mnItemSetString(item(part), s); }

const SquadParamRecord* player(int side, int slot) {
    if (slot < 0 || slot >= HUD_STAT_SLOTS) return nullptr;
    return mtSquadRecord(uint32_t(side & 1), uint32_t(slot));
}
// The roster byte counts from 0, so a stored 9 shows as 10. A slot without a record leaves the
// cell blank.
void setShirt(int part, int side, int slot) {
    const SquadParamRecord* p = player(side, slot);
    if (p) mnItemSetNumber(item(part), p->rosterSlotByte + 1);
    else setText(part, " ");
}
void setName(int part, int side, int slot) {
    const SquadParamRecord* p = player(side, slot);
    setText(part, p && p->name[0] ? p->name : " ");
}
bool partRect(int part, float out[4]) {
    const MatchMenuItem* it = item(part);
    return it->part && sprLayoutGetTextPartRect(it->part->owner, it->part->id, out);
}
// Parts are numbered by side, then column, then row, with 24 to a side: side 1, column 0, row 2 is
// HUD_SHOTMAP_NUMBERS + 26.
int numberPart(int side, int column, int row) {
    return HUD_SHOTMAP_NUMBERS + 24 * side + HUD_SHOTMAP_CELLS * column + row;
}
int segmentOf(int column) { return gWork.firstSegment + column; }
// A ring of HUD_SHOTMAP_BAND slots. The segments in view are consecutive, so no two share a slot,
// but the first segment past the band falls on the slot of the band's first one. Look up only
// segments in view.
ShotMapColumn& slotOf(int side, int segment) { return gWork.columns[side][segment % HUD_SHOTMAP_BAND]; }
const ShotRecord* refShot(int side, int segment, int i) {
    if (i < 0 || i >= hudStatShotCount(side, segment)) return nullptr;
    return hudStatShot(hudStatShotRefIndex(side, segment, i));
}

// --- drawing ---

void drawColumn(int side, int segment, int firstRow) {
    ShotMapColumn& c = slotOf(side, segment);
    // The first row and the count are kept for the cursor, the scrolling and the side bars, which
    // read them instead of counting again. A segment past the end of the match gets a count of 0
    // and thus blank cells.
    c.firstRow = uint16_t(firstRow);
    c.shotCount = uint16_t(segment < gWork.segmentCount ? hudStatShotCount(side, segment) : 0);
    const int column = segment - gWork.firstSegment;
    if (column < 0 || column >= HUD_SHOTMAP_BAND) return;
    for (int r = 0; r < HUD_SHOTMAP_CELLS; r++) {
        MatchMenuItem* cell = item(numberPart(side, column, r));
        const int i = firstRow + r;
        const ShotRecord* s = i < c.shotCount ? refShot(side, segment, i) : nullptr;
        if (!s) {
            mnItemSetString(cell, " ");
            continue;
        }
        setShirt(numberPart(side, column, r), side, s->slot);
        mnItemSetColour(cell, s->byte2 ? kColourGoal : kColourShot);
    }
}

void drawBand() {
    for (int k = 0; k < HUD_SHOTMAP_BAND; k++) {
        const int segment = segmentOf(k);
        for (int side = 0; side < 2; side++) drawColumn(side, segment, 0);
        if (segment < gWork.segmentCount) mnItemSetNumber(item(HUD_SHOTMAP_MINUTES + k), segment * 15);
        else setText(HUD_SHOTMAP_MINUTES + k, " ");
    }
    // The bar's place is the share of hidden segments already passed: with 2 hidden and the band
    // moved on by 1 it stands at 0.5. With none hidden the division is skipped.
    const int hidden = gWork.segmentCount - HUD_SHOTMAP_BAND;
    if (gWork.bar) sprBarSetFraction(gWork.bar, hidden > 0 ? float(gWork.firstSegment) / float(hidden) : 0.0f);
}

void hideLegs() {
    for (auto& leg : gWork.pieces)
        for (Sprite2D* s : leg) sprSetVisible(s, 0);
    for (Widget2D* m : gWork.markers) sprWidgetSetVisible(m, 0);
}

// A box that turns about its centre: the sprite turns about its place plus
// half its size, so the corners start at 0 and the place holds the box.
void turnedBox(Sprite2D* s, float cx, float cy, float w, float h) {
    const SprRect r{0, 0, w, h};
    sprSetCornerPositions(s, &r);
    sprSetPivotMode(s, 1);
    mnSpriteMoveTo(s, cx - w / 2, cy - h / 2);
}

// One straight piece of a leg, from a to b on the screen, cut at the top edge.
void placePiece(Sprite2D* s, const float a[2], const float b[2], const uint8_t* colour) {
    float p[2] = {a[0], a[1]}, q[2] = {b[0], b[1]};
    const float top = gWork.mapTop;
    if (p[1] < top && q[1] < top) {
        sprSetVisible(s, 0);
        return;
    }
    // Moves the outer end along the line to the top edge. With the edge at y 100, the kept end at
    // 140 and the outer one at 60, t is 0.5, so the new end is the midpoint. The kept end is never
    // above the edge, so the two heights differ and the division holds.
    auto cut = [top](float* out, const float* keep) {
        const float t = (top - keep[1]) / (out[1] - keep[1]);
        out[0] = keep[0] + (out[0] - keep[0]) * t;
        out[1] = top;
    };
    if (p[1] < top) cut(p, q);
    if (q[1] < top) cut(q, p);
    const float dx = q[0] - p[0], dy = q[1] - p[1];
    const float length = std::sqrt(dx * dx + dy * dy);
    turnedBox(s, (p[0] + q[0]) / 2, (p[1] + q[1]) / 2, length, kLineWidth);
    const float turn[3] = {0.0f, 0.0f, std::atan2(dy, dx)};
    sprSetRotation(s, turn);
    uint8_t c[4][4];
    for (auto& corner : c) std::memcpy(corner, colour, 4);
    sprSetCornerColours(s, c);
}

bool placeArrow(Sprite2D* s, const float a[2], const float b[2], const uint8_t* colour) {
    const float dx = b[0] - a[0], dy = b[1] - a[1];
    const float length = std::sqrt(dx * dx + dy * dy);
    // The length test also keeps the division below away from zero.
    if (length <= kArrowLeast || b[1] < gWork.mapTop - kArrowLeast) {  // a head on the goal line stays
        sprSetVisible(s, 0);
        return false;
    }
    const float x = b[0] - dx / length * kArrowBack, y = b[1] - dy / length * kArrowBack;
    turnedBox(s, x, y, kArrowSize, kArrowSize);
    // The extra 0.785398 is 45 degrees, which turns the square box so that a corner points along
    // the line.
    const float turn[3] = {0.0f, 0.0f, std::atan2(dy, dx) + 0.785398f};
    sprSetRotation(s, turn);
    uint8_t c[4][4];
    for (auto& corner : c) std::memcpy(corner, colour, 4);
    sprSetCornerColours(s, c);
    return true;
}

void drawLeg(const ShotRecord* shot, int j) {
    const ShotLeg& g = shot->legs[j];
    const uint8_t role = hudShotMapLegRole(shot, j);
    gWork.legRole[j] = role;
    float a[2], b[2], c[2];
    hudShotMapPoint(&gWork, g.startX, g.startY, a);
    // A leg bends at its middle point: one piece runs from start to middle, one from middle to
    // end, and the arrow takes its direction from the second.
    hudShotMapPoint(&gWork, g.x1, g.y1, b);
    hudShotMapPoint(&gWork, g.x2, g.y2, c);
    const uint8_t* colour = kRoleColours[role];
    placePiece(gWork.pieces[j][0], a, b, colour);
    placePiece(gWork.pieces[j][1], b, c, colour);
    gWork.arrowOn[j] = placeArrow(gWork.pieces[j][2], b, c, colour);
    if (Widget2D* m = gWork.markers[j]) {
        const SquadParamRecord* p = player(g.team, g.kind);
        char number[8] = " ";
        // Here g.kind serves as the player's slot on g.team, and 127 leaves the marker blank.
        if (p && g.kind != 127) std::snprintf(number, sizeof number, "%d", p->rosterSlotByte + 1);
        sprLabelSetText(m, number);
        // The label is 20 wide, so 10 to the left centres it on the leg's end. The height is held
        // at the top edge for legs that end beyond it.
        const float r[4] = {c[0] - 10, std::max(c[1], gWork.mapTop) - 16, 20, 14};
        sprWidgetSetRect(m, r, nullptr);
    }
    mnItemSetTextIdFit(item(HUD_SHOTMAP_LEG_KIND + j), g.byte2 < 12 ? kLegKindTexts[g.byte2] : 0);
}

// Starts from an empty page, so an index of -1 simply clears the details. All legs are hidden
// first because hudShotMapAnimate handles only the new shot's legs and would leave extra ones from
// a longer shot on screen.
void detail(int shotIndex) {
    gWork.shot = shotIndex;
    gWork.legCount = 0;
    gWork.counter = 0;
    gWork.shownLegs = 0;
    gWork.cornerStep = -1;
    hideLegs();
    sprSetVisible(gWork.corner, 0);
    // Relies on the detail parts being numbered without a break from the shooter up to the back
    // label.
    for (int p = HUD_SHOTMAP_SHOOTER; p < HUD_SHOTMAP_BACK; p++) setText(p, " ");
    const ShotRecord* s = shotIndex >= 0 ? hudStatShot(shotIndex) : nullptr;
    if (!s) return;
    setName(HUD_SHOTMAP_SHOOTER, s->side, s->slot);
    setShirt(HUD_SHOTMAP_SHOOTER_NUMBER, s->side, s->slot);
    hudMinuteText(item(HUD_SHOTMAP_MINUTE), s->minute);
    mnItemSetNumber(item(HUD_SHOTMAP_DISTANCE), int32_t(s->word));
    mnItemSetNumber(item(HUD_SHOTMAP_SCORE), s->byte4);
    mnItemSetNumber(item(HUD_SHOTMAP_SCORE + 1), s->byte5);
    const int legs = std::min<int>(s->legCount, HUD_SHOTMAP_LEGS);
    for (int j = 0; j < legs; j++)
        if (s->legs[j].byte3) mnItemSetTextIdFit(item(HUD_SHOTMAP_KIND), T_BUILT_UP);
    if (s->byte2 && s->byte3 < HUD_STAT_SLOTS) {
        setName(HUD_SHOTMAP_SECOND, s->side, s->byte3);
        setShirt(HUD_SHOTMAP_SECOND_NUMBER, s->side, s->byte3);
        mnItemSetColour(item(HUD_SHOTMAP_SECOND_NUMBER), kColourGoal);
    }
    gWork.legCount = legs;
    int own = 0, ownLeg = -1;
    for (int j = legs - 1; j >= 0; j--) {
        drawLeg(s, j);
        if (s->legs[j].team == s->side) own++, ownLeg = j;
    }
    // A corner is looked for only when the shot's side has exactly one leg, so ownLeg is that leg.
    if (own == 1) {
        const ShotLeg& g = s->legs[ownLeg];
        if (std::fabs(g.startX) > kCornerX && std::fabs(g.startY) > kCornerZ) {
            // Gives 0 to 3, with 2 for a positive startX and 1 for a positive startY. A start at
            // 13300, -8500 passes both limits and gives 2, and its icon goes to the top left of
            // the diagram.
            gWork.cornerStep = 2 * (g.startX > 0) + (g.startY > 0);
            // The icon in the diagram's corner the kick was taken from.
            const float half = kPitchAcross / 2 * gWork.xScale;
            const float x = g.startY > 0 ? gWork.originX + half - kCornerIcon : gWork.originX - half;
            const float y = g.startX > 0 ? gWork.mapTop : gWork.originY - kCornerIcon;
            const SprRect r{x, y, kCornerIcon, kCornerIcon};
            sprSetCornerPositions(gWork.corner, &r);
            sprSetVisible(gWork.corner, 1);
        }
    }
    // Applies the reset counter at once instead of waiting for the task's next run.
    hudShotMapAnimate();
}

void placeCursor() {
    float r[4];
    // Side 0's shots run leftwards from the middle, side 1's rightwards: the
    // layout numbers both from the middle.
    const int part = numberPart(gWork.side, gWork.column, gWork.row);
    if (!gWork.cursor || !partRect(part, r)) return;
    const SprRect at{r[0], r[1], r[2], r[3]};
    sprSetCornerPositions(gWork.cursor, &at);
    sprSetVisible(gWork.cursor, 1);
}

void placeSideBars() {
    const int segment = segmentOf(gWork.column);
    for (int side = 0; side < 2; side++) {
        Widget2D* bar = gWork.sideBars[side];
        if (!bar) continue;
        const ShotMapColumn& c = slotOf(side, segment);
        const int shots = segment < gWork.segmentCount ? c.shotCount : 0;
        sprWidgetSetVisible(bar, shots > HUD_SHOTMAP_CELLS);
        if (shots <= HUD_SHOTMAP_CELLS) continue;
        float first[4], last[4];
        if (!partRect(numberPart(side, gWork.column, 0), first) ||
            !partRect(numberPart(side, gWork.column, HUD_SHOTMAP_CELLS - 1), last))
            continue;
        // Side 0's first cell lies to the right of its last one, so the ends are sorted before the
        // width is taken.
        const float left = std::min(first[0], last[0]), right = std::max(first[0] + first[2], last[0] + last[2]);
        const float rect[4] = {left, first[1] + first[3] - kBarThickness / 2, right - left, kBarThickness};
        sprWidgetSetRect(bar, rect, nullptr);
        hudScrollBarSetLength(bar, float(HUD_SHOTMAP_CELLS) / float(shots));
        // Runs from 0 to 1 over the hidden shots: with 2 hidden and the column scrolled by 1 it is
        // 0.5. The divisor is at least 1, since columns that fit were skipped above.
        const float at = float(c.firstRow) / float(shots - HUD_SHOTMAP_CELLS);
        sprBarSetFraction(bar, side ? at : 1.0f - at);  // side 0's shots run leftwards
    }
}

// Reads the first rows and counts stored by drawColumn, so the columns must be drawn before this
// is called.
void refresh() {
    placeSideBars();
    detail(hudShotMapCursorShot());
    placeCursor();
}

// --- keys and the animation task ---

int32_t keyMove(int rowDelta, int columnDelta) {
    if (!hudShotMapWork || hudResultInputBlocked()) return PADEV_PASS;
    const uint32_t sound = hudShotMapMove(rowDelta, columnDelta);
    // A sound of 0 means nothing moved, and the key is then passed on instead of consumed.
    if (!sound) return PADEV_PASS;
    SD_call(sound);
    return PADEV_CONSUMED;
}
int32_t keyUp(int, int, int, int32_t) { return keyMove(0, -1); }
int32_t keyDown(int, int, int, int32_t) { return keyMove(0, 1); }
// Rows count outwards from the middle on both sides, so left is a step outwards on side 0 and
// inwards on side 1. An inward step from the first shot crosses to the other side.
int32_t keyLeft(int, int, int, int32_t) { return keyMove(gWork.side ? -1 : 1, 0); }
int32_t keyRight(int, int, int, int32_t) { return keyMove(gWork.side ? 1 : -1, 0); }

void keysOn(int pad) {
    int32_t* k = gWork.keys[pad];
    k[0] = mnPadEvSet(pad, PADEV_UP, PADEV_REPEAT, keyUp);
    k[1] = mnPadEvSet(pad, PADEV_DOWN, PADEV_REPEAT, keyDown);
    k[2] = mnPadEvSet(pad, PADEV_LEFT, PADEV_REPEAT, keyLeft);
    k[3] = mnPadEvSet(pad, PADEV_RIGHT, PADEV_REPEAT, keyRight);
}

int32_t animateTask(void*) {
    if (!hudShotMapWork) return 1;
    hudShotMapAnimate();
    return 0;
}

}  // namespace

int hudShotMapAvailable() { return !online() && hudStatShotTotal() > 0; }

// One more leg every two seconds, then a spell with none before the round starts again. For 3 legs
// at 60 frames a second the step is 120: counter 119 gives 0, 120 gives 1, 360 gives 3 and 480
// gives 0. A rate of 0 or less counts as 60.
int hudShotMapShownLegs(int counter, int legs, int frameRate) {
    const int period = 2 * (frameRate > 0 ? frameRate : 60);
    return legs > 0 ? (counter / period) % (legs + 1) : 0;
}

// The pitch's x runs up the screen and its z across it. zScale is negative because screen y grows
// downwards, so x = 0 lands on the diagram's bottom edge and x = 13465 on its top edge.
void hudShotMapPoint(const ShotMapPageWork* w, float x, float z, float out[2]) {
    out[0] = w->originX + z * w->xScale;
    out[1] = w->originY + x * w->zScale;
}

uint8_t hudShotMapLegRole(const ShotRecord* s, int leg) {
    if (!s || leg < 0 || leg >= s->legCount || leg >= HUD_SHOTMAP_LEGS) return SHOT_ROLE_NONE;
    const ShotLeg& g = s->legs[leg];
    // The order of the tests decides: the other side comes first, then the shooter, then the
    // second player. A slot that matches both players therefore counts as the shooter's.
    if (g.team != s->side) return SHOT_ROLE_OTHER;
    if (g.kind == s->slot) return s->byte2 ? SHOT_ROLE_GOAL : SHOT_ROLE_OWN;
    if (s->byte3 < HUD_STAT_SLOTS && g.kind == s->byte3) return SHOT_ROLE_SECOND;
    return SHOT_ROLE_OWN;
}

int hudShotMapCursorShot() {
    const int segment = segmentOf(gWork.column);
    if (!hudShotMapWork || segment >= gWork.segmentCount) return -1;
    const ShotMapColumn& c = slotOf(gWork.side, segment);
    const int i = c.firstRow + gWork.row;
    // The cursor may stand on an empty cell, as after crossing to a side without shots in this
    // segment; -1 then clears the details.
    if (i >= c.shotCount) return -1;
    return hudStatShotRefIndex(gWork.side, segment, i);
}

// Returns the sound to play, or 0 when the cursor can't go that way. The key handlers pass one
// non-zero delta at a time.
uint32_t hudShotMapMove(int rowDelta, int columnDelta) {
    ShotMapPageWork& w = gWork;
    if (!hudShotMapWork) return 0;
    const ShotMapPageWork before = w;
    if (rowDelta) {
        ShotMapColumn& c = slotOf(w.side, segmentOf(w.column));
        const int row = w.row + rowDelta;
        if (row < 0) {
            // At the first shot the cursor crosses the middle to the other side; with shots
            // scrolled out of view the column moves back by one and the cursor's row stays.
            if (c.firstRow == 0) {
                w.side ^= 1;
                w.row = 0;
            } else {
                drawColumn(w.side, segmentOf(w.column), c.firstRow - 1);
            }
        } else if (c.firstRow + row >= c.shotCount) {
            // Tested before the scrolling branch, so a column stops scrolling once its last shot
            // is in view.
            return 0;
        } else if (row >= HUD_SHOTMAP_CELLS) {
            drawColumn(w.side, segmentOf(w.column), c.firstRow + 1);
        } else {
            w.row = row;
        }
    }
    if (columnDelta) {
        const int column = w.column + columnDelta;
        if (column < 0) {
            if (w.firstSegment == 0) return 0;
            drawColumn(w.side, segmentOf(w.column), 0);
            w.firstSegment--;
            drawBand();
        } else if (column >= HUD_SHOTMAP_BAND) {
            if (w.firstSegment + HUD_SHOTMAP_BAND >= w.segmentCount) return 0;
            drawColumn(w.side, segmentOf(w.column), 0);
            w.firstSegment++;
            drawBand();
        } else if (segmentOf(column) < w.segmentCount) {
            // The column being left goes back to its first shot, so it is unscrolled when the
            // cursor returns.
            drawColumn(w.side, segmentOf(w.column), 0);
            w.column = column;
        } else {
            return 0;
        }
        const int shots = slotOf(w.side, segmentOf(w.column)).shotCount;
        // The new column may be shorter: row 3 in a column of 2 shots becomes 1. An empty column
        // would give -1, which the outer max lifts to 0.
        w.row = std::max(0, std::min(w.row, shots - 1));
    }
    // Compares four int32_t values from firstSegment on, then the columns, so the order of the
    // fields in ShotMapPageWork matters here. The columns are included because a scroll can leave
    // the cursor's own fields unchanged.
    if (std::memcmp(&before.firstSegment, &w.firstSegment, sizeof(int32_t) * 4) == 0 &&
        std::memcmp(before.columns, w.columns, sizeof w.columns) == 0)
        return 0;
    refresh();
    return SND_MOVE;
}

void hudShotMapAnimate() {
    ShotMapPageWork& w = gWork;
    if (!hudShotMapWork) return;
    w.counter++;
    const int legs = w.legCount;
    w.shownLegs = hudShotMapShownLegs(w.counter, legs, MatchFrameRate);
    for (int j = 0; j < legs; j++) {
        // Legs appear from the last in the list to the first: with 3 legs and 1 shown, only j = 2
        // passes; with 2 shown, j = 1 joins it.
        const bool on = w.shownLegs > legs - j - 1;
        for (int k = 0; k < 2; k++) sprSetVisible(w.pieces[j][k], on);
        sprSetVisible(w.pieces[j][2], on && w.arrowOn[j]);  // a leg too short for its head has none
        sprWidgetSetVisible(w.markers[j], on);
    }
}

void hudShotMapPageOpen() {
    if (hudShotMapWork) hudShotMapPageClose();
    LayoutDef* def = sprLayoutDefFind(online() ? HUD_RESULT_LAYOUT_ONLINE : HUD_RESULT_LAYOUT);
    if (!def) return;
    gWork = ShotMapPageWork{};
    for (auto& pad : gWork.keys)
        for (int32_t& k : pad) k = -1;
    gWork.shot = -1;
    gWork.cornerStep = -1;
    hudResultViewShow(0);
    mnPageBuild(&gWork.menu, gWork.items, nullptr, def, kTable.cmds, 1 + HUD_SHOTMAP_PARTS);
    // Set before refresh(), since hudShotMapCursorShot and hudShotMapAnimate give up while it is
    // null.
    hudShotMapWork = &gWork;
    mnItemSetTextIdFit(item(HUD_SHOTMAP_TITLE), T_TITLE);
    for (int s = 0; s < 2; s++) {
        const char* name = dbGetTeamName(mtMatchSetup.teamId[s], 0, 0);
        setText(HUD_SHOTMAP_NAME + s, name ? name : "");
    }
    mnItemSetTextIdFit(item(HUD_SHOTMAP_BACK), T_BACK);

    const int total = hudStatShotTotal();
    for (int i = 0; i < total; i++) {
        const ShotRecord* s = hudStatShot(i);
        const int segment = hudMinuteSegment(s->minute);
        // Counts for each segment the side's shots in earlier ones, stopping at 255. Shots in
        // segments 0 and 2 give 0, 1, 1, 2 for the first four.
        for (int k = segment + 1; k < HUD_SHOTMAP_SEGMENTS; k++)
            if (gWork.before[s->side & 1][k] < 255) gWork.before[s->side & 1][k]++;
    }
    const int kind = mtPeriod > 4 ? 4 : mtPeriod;
    gWork.segmentCount = std::min(hudResultShootoutRow(kind, 0), HUD_SHOTMAP_SEGMENTS);

    // The cursor starts on the first segment where side 0 shot, else side 1.
    int column = gWork.segmentCount;
    // A column equal to segmentCount means none found yet, and it lets side 1 be searched only
    // when side 0 has no shots.
    for (int side = 0; side < 2 && column == gWork.segmentCount; side++)
        for (int k = 0; k < gWork.segmentCount; k++)
            if (hudStatShotCount(side, k) > 0) {
                column = k;
                gWork.side = side;
                break;
            }
    if (column >= HUD_SHOTMAP_BAND) {
        // Moves the band just far enough for the found segment to stand in its last column.
        gWork.firstSegment = column - (HUD_SHOTMAP_BAND - 1);
        gWork.column = HUD_SHOTMAP_BAND - 1;
    } else {
        gWork.column = std::min(column, HUD_SHOTMAP_BAND - 1);
    }

    // The diagram: one pitch width across the anchor, half a length up it.
    float map[4] = {0, 0, 0, 0};
    if (Layout2D* l = mnPageLayout(&gWork.menu, 0)) sprLayoutGetPartRect(l, 0, map);
    gWork.originX = map[0] + map[2] / 2;
    gWork.originY = map[1] + map[3];
    gWork.xScale = map[2] / kPitchAcross;
    gWork.zScale = -map[3] / kHalfLength;
    gWork.mapTop = map[1];
    gWork.group = mnSpriteGroupMake(0, -400);
    for (auto& leg : gWork.pieces)
        for (Sprite2D*& s : leg) {
            s = mnSpriteMake(gWork.group, nullptr, nullptr);
            sprSetVisible(s, 0);
        }
    const SprRect none{0, 0, 0, 0};
    gWork.cursor = mnSpriteMake(gWork.group, &none, kCursorColour);
    sprSetVisible(gWork.cursor, 0);
    gWork.corner = mnSpriteMake(gWork.group, &none, kCornerColour);
    sprSetVisible(gWork.corner, 0);

    hudWidgetRootCreate(&gWork.widgets);
    const float origin[4] = {0, 0, 0, 0};
    sprWidgetSetRect(gWork.widgets.panel, origin, nullptr);  // the widgets stand in the layout's frame
    float top[4], bottom[4];
    if (gWork.segmentCount > HUD_SHOTMAP_BAND && partRect(numberPart(1, 0, HUD_SHOTMAP_CELLS - 1), top) &&
        partRect(numberPart(1, HUD_SHOTMAP_BAND - 1, HUD_SHOTMAP_CELLS - 1), bottom)) {
        const float rect[4] = {top[0] + top[2] + 4, top[1], 8, bottom[1] + bottom[3] - top[1]};
        gWork.bar = hudScrollBarCreate(gWork.widgets.panel, rect, float(HUD_SHOTMAP_BAND) / float(gWork.segmentCount));
    }
    // Wider than tall, so hudScrollBarCreate makes these bars horizontal; placeSideBars gives them
    // their real rectangle later.
    const float small[4] = {0, 0, 40, kBarThickness};
    for (Widget2D*& b : gWork.sideBars) {
        b = hudScrollBarCreate(gWork.widgets.panel, small, 1.0f);
        sprWidgetSetVisible(b, 0);
    }
    const float cell[4] = {0, 0, 20, 14};
    for (Widget2D*& m : gWork.markers) {
        m = hudLabelCreate(gWork.widgets.panel, 23, cell, TEXT_ALIGN_CENTRE, " ");
        sprWidgetSetVisible(m, 0);
    }

    // Fills the column records that refresh() reads for the first shot's details.
    drawBand();
    mnPageShow(&gWork.menu, 1);
    refresh();
    int n = 0;
    for (int p = 0; p < kPads; p++)
        if (hudPadSide(p) >= 0) keysOn(p), n++;
    if (!n) keysOn(0);
    if (mnTaskListA() && (gWork.task = taskCreate(nullptr, animateTask, nullptr, 0, 0, "ShotMap")))
        taskListAdd(mnTaskListA(), gWork.task);
}

void hudShotMapPageClose() {
    if (!hudShotMapWork) return;
    // The task is discarded first, so it can't run on sprites and widgets that are about to go.
    if (gWork.task) taskDiscard(gWork.task);
    for (auto& pad : gWork.keys)
        for (int32_t& k : pad) {
            if (k >= 0) mnPadEvRemove(k);
            k = -1;
        }
    if (gWork.widgets.root) sprWidgetDestroyRoot(gWork.widgets.root);
    if (gWork.group) sprGroupDestroy(gWork.group);
    mnPageDestroy(&gWork.menu);
    // Wiped last, because the steps above still need the handles and pointers kept in it.
    gWork = ShotMapPageWork{};
    hudShotMapWork = nullptr;
}
