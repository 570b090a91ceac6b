// The competition caption panels: the group table (9) and the standings
// (10), which turns its pages by itself when the table has more than ten rows.
#include <cstdio>
#include <initializer_list>
#include <cstring>

#include "matchui/overlay/capsources.h"
#include "matchui/overlay/captionpack.h"
#include "matchui/overlay/hudstyle.h"
#include "ui/layout.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/textpack.h"

namespace {

// Fills two caption panels from the running competition and gives the host five routines for each.
// Each panel keeps its data, strings and handles in one file-scope record, gStand or gGroup, which
// init clears and refills. A slot number picks both the layout part and the string shown there.
// The group table leaves fading and timing to the standard update, while the standings run their
// own state machine so that the same ten lines can be rewritten for each page. When init turns a
// style down, a closed record stays closed and update answers finished at once.
constexpr float kCaptionZ = -65536.0f;

// --- 10: the standings ---

constexpr uint32_t kStandSequence = 12;
constexpr int kStandTexts = 32;
constexpr int kPageLines = 10;
constexpr int16_t kPageFadeSteps = 8;
constexpr float kStandLayoutZ = -65535.0f;  ///< just behind its texts
constexpr TextId kStandHeadingText = 0x0036002a;
constexpr int kStandHeadingSlot = 21, kStandTitleSlot = 0;
// States 3 to 8 repeat for each page and 20 to 23 close the panel. ST_DONE must stay the highest
// value, because update tests for it with >=.
enum : int {
    ST_BEGIN = 0, ST_FADE_IN = 1, ST_FADING_IN = 2, ST_SHOW = 3, ST_HOLD = 4, ST_PAGE_END = 5,
    ST_ROWS_OUT = 6, ST_ROWS_FADING = 7, ST_NEXT_PAGE = 8,
    ST_FADE_OUT = 20, ST_FADING_OUT = 21, ST_HIDE = 22, ST_DONE = 23,
};
enum : uint8_t { COL_OWN, COL_POSITION, COL_NAME, COL_HEADING, COL_POINTS };
struct StandSlot {
    uint8_t column, line;
    uint32_t part;
};
constexpr StandSlot standSlot(int slot) {
    if (slot == 0) return {COL_OWN, 0, 0x44};
    if (slot <= 10) return {COL_POSITION, uint8_t(slot - 1), uint32_t(0x45 + slot - 1)};
    if (slot <= 20) return {COL_NAME, uint8_t(slot - 11), uint32_t(0x4f + slot - 11)};
    if (slot == 21) return {COL_HEADING, 0, 0x59};
    return {COL_POINTS, uint8_t(slot - 22), uint32_t(0x5a + slot - 22)};
}

struct Standings {
    CapPanel p;
    // Alpha of the row texts alone during a page turn; p.fade carries the whole panel.
    Tween rowFade;
    // One buffer per line, so the ten numbers of a page exist side by side; the next page
    // overwrites them.
    char positions[kPageLines][12];
    char points[kPageLines][12];
    int32_t framesPerPage;
    int32_t firstRow;
    int32_t rowCount;
    CapStandingsRow rows[CAP_STANDINGS_ROWS];
};
Standings gStand;

// Gives the string of a slot for the page at firstRow. Null means the part keeps the text it has,
// which is how the title stays untouched.
const char* standText(int slot) {
    const StandSlot s = standSlot(slot);
    const int r = gStand.firstRow + s.line;
    const bool blank = r >= CAP_STANDINGS_ROWS || gStand.rows[r].teamId < 0;
    switch (s.column) {
    case COL_POSITION:
        if (blank) return " ";
        std::snprintf(gStand.positions[s.line], sizeof gStand.positions[s.line], "%d", gStand.rows[r].position);
        return gStand.positions[s.line];
    case COL_POINTS:
        if (blank) return " ";
        std::snprintf(gStand.points[s.line], sizeof gStand.points[s.line], "%d", gStand.rows[r].points);
        return gStand.points[s.line];
    case COL_NAME: return blank ? " " : hudTeamNameById(uint32_t(gStand.rows[r].teamId));
    case COL_HEADING: return capTextOrBlank(kStandHeadingText);
    default: return nullptr;
    }
}

// Uses the style stored at init, so a later style change doesn't recolour an open panel. Kinds
// other than 1 and 2 keep the colour the text already has.
void standHeadingColour() {
    static constexpr uint8_t kKindOne[4] = {184, 35, 0, 255}, kWhite[4] = {255, 255, 255, 255};
    const int kind = hudStyleCaptionKindOf(gStand.p.style);
    Text2D* t = capPanelText(&gStand.p, kStandHeadingSlot);
    if (kind == 1) sprTextSetColour(t, kKindOne);
    else if (kind == 2) sprTextSetColour(t, kWhite);
}

// With rowsOnly the title and heading are left out, so they stay lit while the rows fade between
// pages.
void standTextsAlpha(int alpha, bool rowsOnly) {
    for (int slot = 0; slot < kStandTexts; slot++) {
        if (rowsOnly && (slot == kStandTitleSlot || slot == kStandHeadingSlot)) continue;
        if (Text2D* t = capPanelText(&gStand.p, slot)) sprTextSetAlpha(t, uint8_t(alpha));
    }
}
void standTextsVisible(int on) {
    for (int slot = 0; slot < kStandTexts; slot++)
        if (Text2D* t = capPanelText(&gStand.p, slot)) sprTextSetVisible(t, uint8_t(on ? 1 : 0));
}

// Writes the ten lines from firstRow on, so the caller must have moved firstRow first. It also
// gives every text the panel fade's current alpha, rows included; during a page turn the row fade
// overrides that at the end of the same update.
void standWritePage() {
    for (int slot = 0; slot < kStandTexts; slot++) {
        Text2D* t = capPanelText(&gStand.p, slot);
        const char* s = standText(slot);
        if (t && s) sprTextSetString(t, s);
    }
    standHeadingColour();
    standTextsVisible(1);
    standTextsAlpha(ovlTweenGet(&gStand.p.fade), false);
}

void standFill() {
    // The count is clamped to 0..32 because it bounds the writes into rows. Rows follow slot
    // order, and nothing here sorts them by place.
    int n = cmpGetRoundTeamCount(cmpGetCurrentRound());
    if (n < 0) n = 0;
    if (n > CAP_STANDINGS_ROWS) n = CAP_STANDINGS_ROWS;
    for (int i = 0; i < n; i++) {
        // Points are kept by slot, the place by the slot's season team.
        gStand.rows[i] = CapStandingsRow{cmpGetTeamPosition(cmpSlotTeam(i)), cmpSlotPoints(i), cmpSlotTeamId(i) & 0xFFFF};
    }
    gStand.rowCount = n;
}

void standInit(int32_t d) {
    const int kind = hudStyleCaptionKind();
    if (kind == 0 || kind == 6) return;
    gStand = Standings{};
    CapPanel* p = &gStand.p;
    p->open = p;
    p->style = hudGetStyle();
    // A team id of -1 marks an empty row. Filled rows are masked to 16 bits and so are never
    // negative; rows past the count keep the -1.
    for (CapStandingsRow& r : gStand.rows) r = CapStandingsRow{0, 0, -1};
    p->parts = hudPartArrayCreate(kStandTexts);
    Layout2D* l = p->layouts[0] = capPanelLayout(kStandSequence);
    // The rows are still empty here, so the number and name texts start as blanks. The real values
    // arrive with the first update, through standWritePage.
    for (int slot = 0; slot < kStandTexts; slot++) capPanelAddText(p, slot, l, standSlot(slot).part, standText(slot));
    if (l) p->created |= CAP_CREATED_LAYOUT;
    capPanelVisibleAll(p, 1);
    capPanelAlphaAll(p, 255);
    // Must run before the page time is worked out, which depends on rowCount.
    standFill();
    gStand.framesPerPage = capStandingsFramesPerPage(d, gStand.rowCount);
}

int standUpdate() {
    CapPanel* p = &gStand.p;
    if (!p->open) return 1;
    const bool created = (p->created & CAP_CREATED_LAYOUT) != 0;
    switch (p->state) {
    case ST_BEGIN:
        gStand.firstRow = 0;
        standWritePage();
        if (created) {
            capPanelVisibleAll(p, 1);
            sprLayoutSetFade(p->layouts[0], 0);
            standTextsAlpha(0, false);
        }
        // The timer is ticked only in ST_HOLD, so the fade-in takes nothing from the first page's
        // frames.
        capTimerStart(&p->timer, gStand.framesPerPage);
        ovlTweenSetTarget(&gStand.rowFade, 255);
        ovlTweenSetSteps(&gStand.rowFade, 0);
        p->state = ST_FADE_IN;
        break;
    case ST_FADE_IN:
        ovlTweenSetTarget(&p->fade, 255);
        ovlTweenSetSteps(&p->fade, CAP_FADE_FRAMES);
        p->state = ST_FADING_IN;
        break;
    case ST_FADING_IN:
        if (!ovlTweenIsMoving(&p->fade)) p->state = ST_SHOW;
        break;
    case ST_SHOW:
        if (created) capPanelVisibleAll(p, 1);
        p->state = ST_HOLD;
        break;
    case ST_HOLD:
        // A skip here ends only the current page. With a page time of 0 or below the timer never
        // fires, and a skip is the only way on.
        if (hudTimerTick(&p->timer) == 1 || capSkipQuery(CAP_SKIP_ANY)) p->state = ST_PAGE_END;
        break;
    case ST_PAGE_END:
        // A short page can end while its rows are still fading in. Waiting here keeps the next
        // fade from starting on top of that one.
        if (ovlTweenIsMoving(&gStand.rowFade)) break;
        // The old rows stay on screen until ST_NEXT_PAGE rewrites them. With 24 rows, firstRow
        // goes 0, 10, 20, and then 30 leads to the fade-out; an empty table still shows one blank
        // page.
        gStand.firstRow += kPageLines;
        p->state = gStand.firstRow < gStand.rowCount ? ST_ROWS_OUT : ST_FADE_OUT;
        break;
    case ST_ROWS_OUT:
        ovlTweenSetTarget(&gStand.rowFade, 0);
        ovlTweenSetSteps(&gStand.rowFade, kPageFadeSteps);
        p->state = ST_ROWS_FADING;
        break;
    case ST_ROWS_FADING:
        if (!ovlTweenIsMoving(&gStand.rowFade)) p->state = ST_NEXT_PAGE;
        break;
    case ST_NEXT_PAGE:
        standWritePage();
        ovlTweenSetTarget(&gStand.rowFade, 255);
        ovlTweenSetSteps(&gStand.rowFade, kPageFadeSteps);
        capTimerStart(&p->timer, gStand.framesPerPage);
        for (int slot : {kStandTitleSlot, kStandHeadingSlot})
            if (Text2D* t = capPanelText(p, slot)) sprTextSetAlpha(t, 255);
        p->state = ST_SHOW;
        break;
    case ST_FADE_OUT:
        ovlTweenSetTarget(&p->fade, 0);
        ovlTweenSetSteps(&p->fade, CAP_FADE_FRAMES);
        p->state = ST_FADING_OUT;
        break;
    case ST_FADING_OUT:
        if (!ovlTweenIsMoving(&p->fade)) p->state = ST_HIDE;
        break;
    case ST_HIDE:
        if (created) capPanelVisibleAll(p, 0);
        p->state = ST_DONE;
        break;
    default: break;
    }
    // Fades are stepped after the switch, so one started in this update moves in this update, and
    // its end is noticed by the switch in a later one.
    if (ovlTweenIsMoving(&gStand.rowFade)) standTextsAlpha(ovlTweenStep(&gStand.rowFade), true);
    if (ovlTweenIsMoving(&p->fade)) {
        // Stepped even without a layout, since the fading states wait for this tween to stop.
        const int a = ovlTweenStep(&p->fade);
        if (created) capPanelAlphaAll(p, a);
    }
    // This query finishes the panel from any state, without a fade-out.
    const int skipped = capSkipQuery(CAP_SKIP_FIRST);
    return p->state >= ST_DONE || skipped ? 1 : 0;
}
void standExit() { capPanelDestroy(&gStand.p); }
void standSetAlpha(int a) { capPanelAlphaAll(&gStand.p, a); }
void standSetLayer() { capPanelLayer(&gStand.p, kStandLayoutZ); }

// --- 9: the group table ---

constexpr uint32_t kGroupSequence = 11;
constexpr int kGroupParts = 48, kGroupTexts = 47, kGroupSprites = 8;
constexpr uint32_t kGroupAnchor = 0x52;
constexpr int kFirstGroupEmblemSlot = 6;
constexpr uint32_t kGroupEmblemParts[kGroupSprites] = {0x52, 0x56, 0x53, 0x57, 0x54, 0x58, 0x55, 0x59};
// Indexed by mark 1..3; entry 0 only fills the place of "no mark" and is not looked up.
constexpr TextId kMarkTexts[4] = {0, 0x0036004b, 0x0036004c, 0x006c0061};
enum : uint8_t { GC_NAME, GC_OWN, GC_POSITION, GC_WINS, GC_LOSSES, GC_DRAWS, GC_FOR, GC_AGAINST, GC_POINTS, GC_CELL };
struct GroupSlot {
    uint8_t column, index;  ///< the row 0..3, or the cell 0..11
    uint32_t part;
};
// Slot n of the 47 texts (1..47).
constexpr GroupSlot groupSlot(int slot) {
    constexpr uint32_t kHeadingParts[6] = {0x1a, 0x24, 0x1f, 0x29, 0x2e, 0x15};
    constexpr uint8_t kColumns[6] = {GC_WINS, GC_LOSSES, GC_DRAWS, GC_FOR, GC_AGAINST, GC_POINTS};
    constexpr uint32_t kFirstParts[6] = {0x1b, 0x25, 0x20, 0x2a, 0x2f, 0x16};
    if (slot == 1) return {GC_NAME, 0, 0x10};
    if (slot <= 5) return {GC_POSITION, uint8_t(slot - 2), uint32_t(0x11 + slot - 2)};
    if (slot <= 35) {
        // Slots 6 to 35 are six groups of five: a heading that keeps its own text, then the four
        // rows. Slot 13 gives group 1 and k 2, so losses of row 1 at part 0x25 + 1 = 0x26.
        const int group = (slot - 6) / 5, k = (slot - 6) % 5;
        if (k == 0) return {GC_OWN, 0, kHeadingParts[group]};
        return {kColumns[group], uint8_t(k - 1), kFirstParts[group] + uint32_t(k - 1)};
    }
    return {GC_CELL, uint8_t(slot - 36), uint32_t(0x38 + slot - 36)};
}
// Row and column of each result cell in the 4 by 4 grid, diagonal left out: cells 0 to 5 lie below
// it, 6 to 11 above. Cell 7 is row 0 against column 2.
constexpr uint8_t kCellRow[12] = {1, 2, 3, 2, 3, 3, 0, 0, 1, 0, 1, 2};
constexpr uint8_t kCellColumn[12] = {0, 0, 0, 1, 1, 2, 1, 2, 2, 3, 3, 3};

struct GroupTable {
    CapPanel p;
    char cells[12][16];
    // Indexed by slot number, which starts at 1, hence the extra entry.
    char values[kGroupTexts + 1][12];  // at most three digits; room for any int
    char name[32];
    CapGroupRow rows[4];
    // One grid per leg, at i * 4 + j for member i against member j; 0 means no mark.
    uint8_t marks[2][16];
    uint32_t flags;  ///< bit 0: two legs
};
GroupTable gGroup;

uint8_t byteCap(int v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); }
uint16_t wordCap(int v) { return uint16_t(v < 0 ? 0 : v > 65535 ? 65535 : v); }

// Caps only what is shown; the row keeps its stored value. With "%02d", 7 reads "07" and 120 wins
// read "99".
const char* groupValue(int slot, int value, int most, const char* format) {
    std::snprintf(gGroup.values[slot], sizeof gGroup.values[slot], format, value > most ? most : value);
    return gGroup.values[slot];
}
const char* markText(int mark) {
    const char* s = mark > 0 && mark < 4 ? sprTextGet(kMarkTexts[mark]) : nullptr;
    return s ? s : "";
}

const char* groupText(int slot) {
    const GroupSlot s = groupSlot(slot);
    // A cell index runs to 11, past the four rows, so cells borrow row 0 here and never use it.
    const CapGroupRow& r = gGroup.rows[s.index < 4 ? s.index : 0];
    switch (s.column) {
    case GC_NAME: mmFormatGroupName(gGroup.name, sizeof gGroup.name); return gGroup.name;
    case GC_OWN: return nullptr;
    case GC_POSITION: return groupValue(slot, int(r.position), CAP_GROUP_ROWS, "%d");
    case GC_WINS: return groupValue(slot, r.wins, 99, "%02d");
    case GC_LOSSES: return groupValue(slot, r.losses, 99, "%02d");
    case GC_DRAWS: return groupValue(slot, r.draws, 99, "%02d");
    case GC_FOR: return groupValue(slot, r.goalsFor, 999, "%02d");
    case GC_AGAINST: return groupValue(slot, r.goalsAgainst, 999, "%02d");
    case GC_POINTS: return groupValue(slot, r.points, 255, "%02d");
    default: {
        char* cell = gGroup.cells[s.index];
        const int i = kCellRow[s.index], j = kCellColumn[s.index];
        std::snprintf(cell, sizeof gGroup.cells[s.index], "%s", markText(gGroup.marks[0][i * 4 + j]));
        // Two-leg cells hold the first mark, a space, then the second mark or two spaces, so a
        // missing second result still takes up room.
        if (gGroup.flags & 1u) {
            const int second = gGroup.marks[1][i * 4 + j];
            const size_t n = std::strlen(cell);
            std::snprintf(cell + n, sizeof gGroup.cells[s.index] - n, " %s", second ? markText(second) : "  ");
        }
        // Only the returned string becomes a space; the stored cell stays empty, and capGroupCell
        // hands it out that way.
        return *cell ? cell : " ";
    }
    }
}

void groupFill() {
    const int round = cmpGetCurrentRound();
    int index[4];
    for (int k = 0; k < 4; k++) {
        // Member k's competition slot is kept in index because the head-to-head lookup below needs
        // the slots of both teams.
        const int t = index[k] = cmpGroupMemberSlot(k, round);
        CapGroupRow& r = gGroup.rows[k];
        r.teamId = cmpGroupMemberTeamId(k, round);
        r.wins = byteCap(cmpSlotWins(t));
        r.losses = byteCap(cmpSlotLosses(t));
        r.draws = byteCap(cmpSlotDraws(t));
        r.points = byteCap(cmpSlotPoints(t));
        r.goalsFor = wordCap(cmpSlotGoalsFor(t));
        r.goalsAgainst = wordCap(cmpSlotGoalsAgainst(t));
        r.position = uint32_t(cmpGetTeamPosition(cmpSlotTeam(t)));
    }
    const uint8_t* record = cmpGetRoundEntry(round);
    // Without a round record the group counts as single-leg. At most two legs are read, as marks
    // has room for no more.
    const int legs = record ? record[7] : 1;
    gGroup.flags = legs != 1 ? 1u : 0u;
    for (int leg = 0; leg < legs && leg < 2; leg++)
        for (int i = 0; i < 4; i++)
            for (int j = 0; j < 4; j++) {
                const int m = i == j ? 0 : cmpGetHeadToHead(index[i], index[j], leg);
                gGroup.marks[leg][i * 4 + j] = uint8_t(m >= 1 && m <= 3 ? m : 0);
            }
}

void groupInit(int32_t d) {
    if (hudStyleCaptionKind() == 0) return;
    gGroup = GroupTable{};
    CapPanel* p = &gGroup.p;
    p->open = p;
    p->style = hudGetStyle();
    // Must come before the texts are added, since groupText reads the rows, marks and flags filled
    // here.
    groupFill();
    p->parts = hudPartArrayCreate(kGroupParts);
    Layout2D* l = p->layouts[0] = capPanelLayout(kGroupSequence);
    for (int slot = 1; slot <= kGroupTexts; slot++) capPanelAddText(p, slot, l, groupSlot(slot).part, groupText(slot));
    if (l) {
        p->created |= CAP_CREATED_LAYOUT;
        LayoutPart* part = hudLayoutAddSpriteGroupAdd(l, kGroupAnchor, kGroupSprites);
        // Entry 0 belongs to the emblem sprites, which is why the text slots start at 1.
        hudPartArraySet(p->parts, 0, part);
        if (part) p->created |= CAP_CREATED_SPRITES;
    }
    SpriteGroup* g = capPanelSprites(p);
    for (int k = 0; g && k < kGroupSprites; k++) {
        SprRect own{0, 0, 0, 0};
        // Sprites go in pairs, so each member's emblem appears twice: sprites 0 and 1 use emblem
        // slot 6, sprites 6 and 7 use slot 9.
        TexEntry* tex = hudEmblemTextureForSlot(kFirstGroupEmblemSlot + k / 2, &own);
        const SprUvRect uv{uint16_t(own.x), uint16_t(own.y), uint16_t(own.w), uint16_t(own.h)};
        hudTextureAtPart(sprGroupGetSprite(g, k), tex, &uv, nullptr, l, kGroupEmblemParts[k], kGroupAnchor);
    }
    capPanelPinSprites(p, kGroupAnchor);
    capPanelVisibleAll(p, 1);
    capPanelAlphaAll(p, 255);
    capTimerStart(&p->timer, capDisplayFrames(d));
}
int groupUpdate() { return capStandardUpdate(&gGroup.p, nullptr, CAP_SKIP_ANY, 1); }
void groupExit() { capPanelDestroy(&gGroup.p); }
void groupSetAlpha(int a) { capPanelAlphaAll(&gGroup.p, a); }
void groupSetLayer() { capPanelLayer(&gGroup.p, kCaptionZ); }

}  // namespace

int32_t capStandingsFramesPerPage(int32_t d, int32_t rows) {
    // Rounds up to whole pages, at least one. For d 500 and 24 rows: 3 pages, (500 - 80) / 3 = 140
    // frames each.
    const int32_t pages = (rows + 9) / 10 > 1 ? (rows + 9) / 10 : 1;
    // Passed through unchanged, so the page timer never fires and the panel stays.
    if (d <= 0) return d;
    if (d <= 2 * CAP_FADE_FRAMES) return 1;
    const int32_t f = (d - 2 * CAP_FADE_FRAMES) / pages;
    // Never below 1, because a timer started with 0 would not fire: d 81 over 4 pages divides to 0
    // and becomes 1.
    return f > 1 ? f : 1;
}

// The three numbers are a snapshot, but rows points into the live record and changes with the next
// init.
const CapStandingsWork capStandingsWork() {
    return CapStandingsWork{gStand.firstRow, gStand.rowCount, gStand.framesPerPage, gStand.rows};
}
const CapGroupRow* capGroupRows() { return gGroup.rows; }
const char* capGroupCell(int cell) { return cell >= 0 && cell < 12 ? gGroup.cells[cell] : nullptr; }

const CapPanel* capTablePanelWork(int n) {
    switch (n) {
    case 9: return &gGroup.p;
    case 10: return &gStand.p;
    default: return capSquadPanelWork(n);
    }
}

// Zeroes both records without releasing their layouts and parts, so it suits only memory that has
// already gone; otherwise exit has to run first.
void capTablesForget() {
    gStand = Standings{};
    gGroup = GroupTable{};
}

const CaptionPanelSlot capGroupTablePanel{groupInit, groupUpdate, groupExit, groupSetAlpha, groupSetLayer};
const CaptionPanelSlot capStandingsPanel{standInit, standUpdate, standExit, standSetAlpha, standSetLayer};
