/*
 * Shows the result view's statistics as pages, one at a time, and turns pad input into scrolling,
 * segment changes, page turns and leaving. hudStatPagesStep is the driver: it opens a page, waits
 * while hudStatPageWork is set, and once the page has closed either opens the requested one or
 * ends. Opening a page counts its rows and creates its sprites before drawRows picks a filler that
 * copies hudSummary, or the matchday's fixtures, into the layout's cells. The fillers, scrolling
 * and closing share the static gPage, so there is room for one open page. The key handlers close a
 * page but leave opening the next to the step.
 */
#include "matchui/result/statpages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "database/team.h"
#include "match/core/match.h"
#include "match/core/squad.h"
#include "match/setpiece/manager/subquery.h"
#include "matchui/menupages.h"
#include "matchui/result/resultview.h"
#include "matchui/result/roundticker.h"
#include "matchui/result/shotmap.h"
#include "matchui/result/stats.h"
#include "net/online/online.h"
#include "net/transport/transport.h"
#include "sound/sound.h"
#include "ui/emblem.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/padev.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/texreg.h"
#include "ui/widget.h"

StatPagesWork hudStatPages;
// Null while no page is open. It is set to gPage once a page has been built and cleared by
// hudStatPageClose; the step and the key handlers tell from it whether there is a page to act on.
StatPageWork* hudStatPageWork;
// Read by the opening step, which starts on the matchday page for HUD_STAT_START_ROUND and on the
// team page otherwise, and then cleared so that the next start is a plain one.
uint8_t hudStatPagesStartRequest;

namespace {

constexpr uint32_t SND_BACK = 0x84008401, SND_PAGE = 0x8400f803, SND_MOVE = 0x8400f802;
constexpr int kPads = 8;
constexpr int kPageSequence = 3;
// Kept in periodFirst for a period without an event; hudEventHeadings passes over such periods.
constexpr int32_t kNoPeriod = 0x7fff;
constexpr uint8_t kColourNormal = 21, kColourHighlight = 20;
constexpr TextId T_BACK = 0x6c0029;
constexpr TextId T_MINUTE = 0x3b000b;  ///< + stoppage + 2 for a black part
constexpr TextId T_CARD = 0x3b0013;    ///< + icon 0..2
constexpr int kCardIcons = 3;
constexpr TextId kPeriodHeadings[4] = {0xa0012, 0xa0014, 0xa0011, 0xa0013};
// Indexed by page number, so a page's title has to stand at its own place. The possession page
// also takes the label of its last row from here.
constexpr TextId kTitles[HUD_PAGE_ROUND + 1] = {0xa0097, 0xa0098, 0xa00ad, 0xa0099, 0xa0008, 0, 0xb002e, 0xa00ac};
// The team page's rows: the labels of values 5, 6, 7, 8, 9, 10, 11, 13, 12 and possession.
constexpr TextId kTeamLabels[HUD_PAGE_ROWS] = {0x3b0030, 0x3b0031, 0x3b0032, 0x3b0033, 0x3b0034,
                                               0x3b0035, 0x3b0036, 0x3b0037, 0x3b0038, 0x3b0039};
constexpr int kLinesMost = 53;
// Minutes on a scorer's first line, which shares its room with his name, and on each further line.
// Seven goals take three lines, starting at goals 0, 2 and 6 and holding 2, 4 and 1 minutes.
// hudScorerLines splits by these numbers and scorerRows prints by them, so both must use the same
// ones.
constexpr int kFirstLineMinutes = 2, kMoreLineMinutes = 4;
// The substitutions page does not scroll, so changes past this count for a side are not drawn.
constexpr int kSubsShown = 7;
constexpr float kBarWidth = 8.0f, kBarGap = 4.0f;  ///< the scroll bar beside the minutes

// The event kinds' texts, by the kind byte.
struct KindRange {
    // Both ends belong to the range.
    uint8_t first, last;
    TextId text;
};
// The ranges do not overlap but leave gaps, such as 19 to 23, 28 and 30. A kind in a gap has no
// text, and its event row keeps a blank middle cell. eventRow recognises goals by the text ids
// given here, so a changed goal text has to be changed there too.
constexpr KindRange kKindTexts[] = {
    {0, 3, 0x690007},   {4, 5, 0xa0069},    {6, 11, 0xa006a},   {12, 14, 0xa0033},  {15, 15, 0xa001f},
    {16, 16, 0xa0033},  {17, 17, 0xa001f},  {18, 18, 0xb0009},  {24, 25, 0x690007}, {26, 26, 0x3b0004},
    {27, 27, 0x3b0005}, {29, 29, 0xa0068},  {31, 31, 0x3b0012}, {32, 33, 0xa0076},  {34, 34, 0xa0009},
    {35, 36, 0x3b03e7}, {37, 37, 0x3b0003}, {38, 38, 0x3b0002}, {39, 39, 0x3b0001}, {40, 42, 0xb0001},
    {43, 43, 0xb0000},  {44, 45, 0x3b0006},
};

// The page kit's table: the page's layout, then every part as a text item.
struct PageTable {
    MatchMenuCmd cmds[1 + HUD_PAGE_PARTS];
    constexpr PageTable() : cmds{} {
        cmds[0] = {kPageSequence, MN_PAGE_LAYOUT, 0};
        // Text command i names part i, after the layout command in slot 0. The table therefore has
        // one entry more than there are parts, which is the count handed to mnPageBuild.
        for (int i = 0; i < HUD_PAGE_PARTS; i++) cmds[1 + i] = {kPageSequence, MN_PAGE_TEXT, int16_t(i)};
    }
};
constexpr PageTable kPageTable{};

// The state of the open page. hudStatPageOpen overwrites it whole, so whatever it owns (key
// handles, sprite groups, widgets) must have been released before that.
StatPageWork gPage;

bool online() { return netIsActive() != 0; }
MatchMenuItem* cell(int row, int column) { return &gPage.items[hudPagePart(row, column)]; }
void setText(MatchMenuItem* item, const char* s) { mnItemSetString(item, s); }
void setNumber(MatchMenuItem* item, int v) { mnItemSetNumber(item, v); }

// The masks keep side within 0..1 and slot within 0..31. A missing record or an empty name gives
// an empty string, so the result can be printed without a null test.
const char* playerName(int side, int slot) {
    const SquadParamRecord* r = mtSquadRecord(uint32_t(side & 1), uint32_t(slot & 31));
    return r && r->name[0] ? r->name : "";
}
// " n": the stored shirt number + 1, nothing for an empty slot.
const char* shirtNumber(char* out, size_t size, int side, int slot) {
    const SquadParamRecord* r = mtSquadRecord(uint32_t(side & 1), uint32_t(slot & 31));
    if (r) std::snprintf(out, size, " %d", r->rosterSlotByte + 1);
    else if (size) out[0] = 0;
    // Returned so that the call can stand directly as an argument of append.
    return out;
}
// "%d'" or "%d'+" of a minute byte, through the pack's own format.
void minuteString(char* out, size_t size, uint8_t minute) {
    // Bit 7 of the minute byte chooses the text: a byte of 0x82 takes T_MINUTE + 1, a byte of 0x02
    // takes T_MINUTE. The number itself comes from hudMinuteDisplay, and a plain "%d" stands in
    // when the pack has no such text.
    const char* format = sprTextGet(T_MINUTE + (minute >> 7));
    const int32_t m = hudMinuteDisplay(minute);
    sprTextFormat(out, size, format ? format : "%d", &m, 1, nullptr, 0);
}
void append(char* out, size_t size, const char* more) {
    // out must already hold a terminated string. What does not fit is cut off: with 95 characters
    // in a 96 byte buffer nothing more is added, and the terminator stays.
    const size_t n = std::strlen(out);
    if (n + 1 < size) std::snprintf(out + n, size - n, "%s", more);
}

// The sprites and labels belong to rows of the view, not to entries of the list, so a scrolled row
// would go on showing its former player unless hidden first. Pages that did not create them have
// null pointers here.
void namesHide(int k) {
    for (Sprite2D* n : gPage.names[k])
        if (n) sprSetVisible(n, 0);
    for (Widget2D* n : gPage.numbers[k])
        if (n) sprWidgetSetVisible(n, 0);
}

void clearRows() {
    for (int r = 0; r < HUD_PAGE_ROWS; r++)
        for (int c = 0; c < 5; c++) {
            // A blank stands in each cell before the page's filler runs, so cells the filler does
            // not write, such as those below the last substitution, show nothing.
            setText(cell(r, c), " ");
            mnItemSetColour(cell(r, c), kColourNormal);
        }
}

// Calls fn for each pad that has a side. When no pad has one, pad 0 gets the call, so the pages
// can still be operated.
void padsEach(void (*fn)(int pad)) {
    int n = 0;
    for (int p = 0; p < kPads; p++)
        if (hudPadSide(p) >= 0) fn(p), n++;
    if (!n) fn(0);
}

// --- the pages' rows ---

void teamRows() {
    const ResultSummary& s = hudSummary;
    // Entry r belongs to label r of kTeamLabels. value13 stands before value12 in both, so the two
    // lists must be reordered together.
    const uint8_t* values[9] = {s.shots, s.onTarget, s.value7, s.value8, s.value9, s.value10, s.value11, s.value13, s.value12};
    for (int r = 0; r < 9; r++) {
        setNumber(cell(r, HUD_COL_LEFT), values[r][0]);
        setNumber(cell(r, HUD_COL_RIGHT), values[r][1]);
    }
    // One share is stored, side 0's; the other is its complement, so 57 shows as 57 and 43.
    setNumber(cell(9, HUD_COL_LEFT), s.possession);
    setNumber(cell(9, HUD_COL_RIGHT), 100 - s.possession);
    for (int r = 0; r < HUD_PAGE_ROWS; r++) mnItemSetTextIdFit(cell(r, HUD_COL_MIDDLE), kTeamLabels[r]);
}

void eventRow(int k) {
    const int i = gPage.first + k;
    for (int c = HUD_COL_LEFT; c < 5; c++) setText(cell(k, c), " ");
    namesHide(k);
    if (i >= gPage.rows) return;
    // An event is {minute, kind, side and slot}: the top bit of the last byte is the side and the
    // low seven bits are the slot, so 0x8a is slot 10 of side 1. An event has one player, which is
    // why the row's first name sprite serves either side.
    const uint8_t* e = hudSummary.events[i];
    const int side = e[2] >> 7;
    MatchMenuItem* name = cell(k, side ? HUD_COL_RIGHT : HUD_COL_LEFT);
    hudNamePicturePlace(gPage.names[k][0], name, nullptr, side, e[2] & 127, HUD_NAME_CENTRE, nullptr, kColourNormal);
    const TextId kind = hudEventKindText(e[1]);
    if (kind) mnItemSetTextIdFit(cell(k, HUD_COL_MIDDLE), kind);
    // These three texts are those of kinds 31 to 34. The colour is set on both outcomes because
    // the same cell shows another event after scrolling.
    const bool goal = kind == 0xa0076 || kind == 0x3b0012 || kind == 0xa0009;
    mnItemSetColour(cell(k, HUD_COL_MIDDLE), goal ? kColourHighlight : kColourNormal);
    hudMinuteText(cell(k, HUD_COL_MINUTE), e[0]);
}
void eventHeadings() {
    int8_t at[HUD_PAGE_ROWS];
    // at[k] is the period whose heading stands in row k, or -1. Rows without one are written
    // blank, which clears a heading left there by the previous scroll position.
    hudEventHeadings(gPage.periodFirst, gPage.first, gPage.rows, at);
    for (int k = 0; k < HUD_PAGE_ROWS; k++) {
        if (at[k] >= 0) mnItemSetTextIdFit(cell(k, HUD_COL_HEADING), kPeriodHeadings[at[k]]);
        else setText(cell(k, HUD_COL_HEADING), " ");
    }
}
void eventRows() {
    for (int k = 0; k < HUD_PAGE_ROWS; k++) eventRow(k);
    // Which heading a row gets depends on the rows above it in the view, so the headings are
    // worked out for the whole view in a pass of their own.
    eventHeadings();
}

// Side 0's name pictures stand at the start of its part, side 1's at the
// end, so both sides' names face out to the page's edges.
int namePlaceOf(int side) { return side ? HUD_NAME_END : HUD_NAME_START; }

void scorerRows() {
    const ResultSummary& s = hudSummary;
    for (int k = 0; k < HUD_PAGE_ROWS; k++) {
        const int r = gPage.first + k;
        namesHide(k);
        for (int side = 0; side < 2; side++) {
            MatchMenuItem* item = cell(k, side ? HUD_COL_RIGHT : HUD_COL_LEFT);
            // The page has as many rows as the longer side needs; the shorter side's cells are
            // blanked past its own last line.
            if (r >= gPage.lineCount[side]) {
                setText(item, " ");
                continue;
            }
            // A line is {scorer index, index of its first goal}, as hudScorerLines wrote it.
            const int scorer = gPage.lines[side][r][0], g = gPage.lines[side][r][1];
            char line[96] = "";
            const int goals = s.scorerGoals[side][scorer];
            const int shown = g == 0 ? std::min(kFirstLineMinutes, goals) : std::min(kMoreLineMinutes, goals - g);
            for (int m = 0; m < shown; m++) {
                char minute[16];
                minuteString(minute, sizeof minute, s.scorerMinutes[side][scorer][g + m]);
                if (line[0]) append(line, sizeof line, " ");
                append(line, sizeof line, minute);
            }
            // A scorer's further lines carry on under his first line's minutes.
            const int slot = g == 0 ? s.scorerSlot[side][scorer] : -1;
            hudNamePicturePlace(gPage.names[k][side], item, nullptr, side, slot, namePlaceOf(side), line, kColourNormal);
        }
    }
}

constexpr float kRoundEmblemGap = 4.0f;
bool cellRect(int row, int column, float out[4]);
void placeSprite(Sprite2D* s, float x, float y, float w, float h);
// A team's emblem outside its name's part: the home side's before it, the
// away side's after it, centred on the row; hidden without a picture.
void roundEmblem(int k, int side, uint16_t team) {
    Sprite2D* e = gPage.roundEmblem[k][side];
    float r[4];
    if (!e) return;
    // The picture is set first and placed afterwards, because hudEmblemSpriteSet gives the sprite
    // the picture's own size, which the fixed HUD_PAGE_EMBLEM square then replaces. Without a
    // picture or a cell rectangle the emblem is hidden, so a scrolled row does not keep its former
    // team's.
    if (!hudEmblemSpriteSet(e, gPage.roundEmblems, 0, team) || !cellRect(k, side ? HUD_COL_RIGHT : HUD_COL_LEFT, r)) {
        sprSetVisible(e, 0);
        return;
    }
    // With a gap of 4, a home name that starts at x = 100 has its emblem's right edge at 96; an
    // away name that ends at 400 has its emblem's left edge at 404.
    const float x = side ? r[0] + r[2] + kRoundEmblemGap : r[0] - kRoundEmblemGap - HUD_PAGE_EMBLEM;
    placeSprite(e, x, r[1] + (r[3] - HUD_PAGE_EMBLEM) / 2, HUD_PAGE_EMBLEM, HUD_PAGE_EMBLEM);
}

// The matchday page: a fixture a row, the home side left, the away side
// right, the winner's side highlighted.
void roundRows() {
    for (int k = 0; k < HUD_ROUND_PAGE_ROWS; k++) {
        MatchMenuItem* home = cell(k, HUD_COL_LEFT);
        MatchMenuItem* middle = cell(k, HUD_COL_MIDDLE);
        MatchMenuItem* away = cell(k, HUD_COL_RIGHT);
        RoundRow row;
        // No fixture for this row of the view: the texts are blanked and both emblems hidden,
        // since the row may have shown a fixture before.
        if (!hudRoundRowMake(gPage.first + k, &row)) {
            for (MatchMenuItem* it : {home, middle, away}) setText(it, " ");
            for (Sprite2D* e : gPage.roundEmblem[k])
                if (e) sprSetVisible(e, 0);
            continue;
        }
        char h[96], a[96], m[48];
        const char* hn = dbGetTeamName(row.home, 1, 0);
        const char* an = dbGetTeamName(row.away, 1, 0);
        const char* label = sprTextGet(row.middle);
        // A fixture not played shows the bare names with its label in brackets. Otherwise each
        // score stands on the inner side of its name, \"Home 2\" and \"1 Away\", so that the two
        // face each other across the middle.
        if (row.notPlayed) {
            std::snprintf(h, sizeof h, "%s", hn ? hn : "");
            std::snprintf(a, sizeof a, "%s", an ? an : "");
            std::snprintf(m, sizeof m, "(%s)", label ? label : "");
        } else {
            std::snprintf(h, sizeof h, "%s %d", hn ? hn : "", row.score.home);
            std::snprintf(a, sizeof a, "%d %s", row.score.away, an ? an : "");
            std::snprintf(m, sizeof m, "%s", label ? label : "");
        }
        setText(home, h);
        setText(middle, m);
        setText(away, a);
        roundEmblem(k, 0, row.home);
        roundEmblem(k, 1, row.away);
        // A winner value other than 0 and 1 highlights neither side. Normal is set explicitly
        // because scrolling puts other fixtures into the same cells.
        mnItemSetColour(home, row.winner == 0 ? kColourHighlight : kColourNormal);
        mnItemSetColour(away, row.winner == 1 ? kColourHighlight : kColourNormal);
        mnItemSetColour(middle, kColourNormal);
    }
}

void bookingRows() {
    const ResultSummary& s = hudSummary;
    for (int k = 0; k < HUD_PAGE_ROWS; k++) {
        const int r = gPage.first + k;
        namesHide(k);
        for (int side = 0; side < 2; side++) {
            MatchMenuItem* item = cell(k, side ? HUD_COL_RIGHT : HUD_COL_LEFT);
            if (r >= s.bookingCount[side]) {
                setText(item, " ");
                continue;
            }
            const uint8_t* b = s.bookings[side][r];  // {minute, kind, slot}
            // Kind 37 takes icon 2, kind 38 icon 1, and the remaining booking kinds icon 0.
            const int icon = b[1] == 37 ? 2 : b[1] == 38 ? 1 : 0;
            char line[96] = "", minute[16];
            append(line, sizeof line, hudCardIconString(icon));
            append(line, sizeof line, " ");
            minuteString(minute, sizeof minute, b[0]);
            append(line, sizeof line, minute);
            // A negative result means that no tally is to be printed; zero is a number like the
            // others and is shown.
            if (const int shown = hudBookingTallyShown(&gPage.tally[side], side, r); shown >= 0) {
                char tally[16];
                std::snprintf(tally, sizeof tally, "  %d", shown);
                append(line, sizeof line, tally);
            }
            hudNamePicturePlace(gPage.names[k][side], item, nullptr, side, b[2], namePlaceOf(side), line, kColourNormal);
        }
    }
}

// Side 0's bar and corner colours, then side 1's; the presence cells' green
// at one alpha a level.
constexpr uint8_t kZoneBarColour[2][2][4] = {{{0x78, 0x9c, 0xbe, 0x80}, {0x46, 0x4b, 0x50, 0x80}},
                                             {{0xb4, 0x6e, 0x50, 0x80}, {0x8c, 0x14, 0x14, 0x80}}};
constexpr uint8_t kPresenceColour[3] = {0x32, 0x78, 0x28};
constexpr uint8_t kPresenceAlpha[5] = {0x00, 0x30, 0x60, 0x90, 0xc0};
// Row 0 holds the segment's figures and the page's last row the whole match's, so the zones have
// to fit into the rows between them.
constexpr int kZoneFirstRow = 1;
constexpr float kBarInset = 4.0f, kCellGap = 1.0f;

// Fills out with x, y, width and height. It is false when the cell has no layout part or the
// layout gives no rectangle, and out must not be used then.
bool cellRect(int row, int column, float out[4]) {
    const MatchMenuItem* it = cell(row, column);
    return it->part && sprLayoutGetTextPartRect(it->part->owner, it->part->id, out);
}
void placeSprite(Sprite2D* s, float x, float y, float w, float h) {
    if (!s) return;
    // The corners are built around the origin and the sprite is then moved to x, y. Negative
    // sizes, as insets larger than a small cell would give, become 0 so that the quad cannot turn
    // inside out.
    const SprRect r{0, 0, std::max(0.0f, w), std::max(0.0f, h)};
    sprSetCornerPositions(s, &r);
    mnSpriteMoveTo(s, x, y);
}
// Top corners the bar's colour, bottom corners its shade.
void barColour(Sprite2D* s, int side) {
    if (!s) return;
    uint8_t c[4][4];
    for (int k = 0; k < 4; k++) std::memcpy(c[k], kZoneBarColour[side][k / 2], 4);
    sprSetCornerColours(s, c);
}

void possessionRows() {
    const ResultSummary& s = hudSummary;
    // The clamp keeps the index within the eight segments. The last one ends at minute 120, which
    // leaves bit 7 of the minute byte clear, so both ends of the range use the plain minute text.
    const int n = std::clamp<int>(gPage.segment, 0, 7);
    char share[8], from[16], to[16], label[40];
    minuteString(from, sizeof from, uint8_t(n * 15));
    minuteString(to, sizeof to, uint8_t((n + 1) * 15));
    std::snprintf(label, sizeof label, "%s - %s", from, to);
    setText(cell(0, HUD_COL_MIDDLE), label);
    // The heading and minute columns serve as arrows on this page, each blank where turnSegment
    // has nowhere to go. With six segments, segment 0 shows just \">\" and segment 5 just \"<\".
    setText(cell(0, HUD_COL_HEADING), n > 0 ? "<" : " ");
    setText(cell(0, HUD_COL_MINUTE), n < gPage.segments - 1 ? ">" : " ");
    std::snprintf(share, sizeof share, "%d%%", s.possessionSegment[0][n]);
    setText(cell(0, HUD_COL_LEFT), share);
    std::snprintf(share, sizeof share, "%d%%", s.possessionSegment[1][n]);
    setText(cell(0, HUD_COL_RIGHT), share);
    int presence[HUD_POSSESSION_ZONES * HUD_POSSESSION_LANES];
    for (int z = 0; z < HUD_POSSESSION_ZONES; z++) {
        // Held to 100 so that the other side's 100 - v and the remaining bar width do not go below
        // zero.
        const int v = std::min<int>(s.possessionZone[0][n][z], 100);
        std::snprintf(share, sizeof share, "%d%%", v);
        setText(cell(kZoneFirstRow + z, HUD_COL_LEFT), share);
        std::snprintf(share, sizeof share, "%d%%", 100 - v);
        setText(cell(kZoneFirstRow + z, HUD_COL_RIGHT), share);
        float r[4];
        if (cellRect(kZoneFirstRow + z, HUD_COL_MIDDLE, r)) {
            // The two bars meet at the split and fill the cell together: in a cell 200 wide, a
            // share of 35 gives side 0 a bar of 70 and side 1 one of 130.
            const float split = r[2] * float(v) / 100.0f;
            placeSprite(gPage.zoneBars[0][z], r[0], r[1] + kBarInset, split, r[3] - 2 * kBarInset);
            placeSprite(gPage.zoneBars[1][z], r[0] + split, r[1] + kBarInset, r[2] - split, r[3] - 2 * kBarInset);
        }
        // The summary keeps these by lane and then zone; the flat array runs zone by zone, in the
        // order of gPage.cells.
        for (int lane = 0; lane < HUD_POSSESSION_LANES; lane++)
            presence[z * HUD_POSSESSION_LANES + lane] = s.ballPresence[n][lane][z];
    }
    uint8_t levels[HUD_POSSESSION_ZONES * HUD_POSSESSION_LANES];
    // The ranking takes the whole grid at once, so the cells can be coloured only after the loop
    // above has gathered each zone.
    hudAreaMapRank(presence, levels);
    for (int z = 0; z < HUD_POSSESSION_ZONES; z++) {
        float r[4];
        const bool placed = cellRect(kZoneFirstRow + z, HUD_COL_HEADING, r);
        for (int lane = 0; lane < HUD_POSSESSION_LANES; lane++) {
            Sprite2D* c = gPage.cells[z * HUD_POSSESSION_LANES + lane];
            if (!c) continue;
            const float w = placed ? r[2] / HUD_POSSESSION_LANES : 0.0f;
            if (placed) placeSprite(c, r[0] + w * float(lane), r[1] + kCellGap, w - kCellGap, r[3] - 2 * kCellGap);
            hudPresenceColour(c, levels[z * HUD_POSSESSION_LANES + lane]);
        }
    }
    mnItemSetTextIdFit(cell(HUD_PAGE_ROWS - 1, HUD_COL_MIDDLE), kTitles[HUD_PAGE_POSSESSION]);
    std::snprintf(share, sizeof share, "%d%%", s.possession);
    setText(cell(HUD_PAGE_ROWS - 1, HUD_COL_LEFT), share);
    std::snprintf(share, sizeof share, "%d%%", 100 - s.possession);
    setText(cell(HUD_PAGE_ROWS - 1, HUD_COL_RIGHT), share);
}

int32_t turnSegment(int step) {
    StatPageWork* w = hudStatPageWork;
    if (!w || w->page != HUD_PAGE_POSSESSION || hudResultInputBlocked()) return PADEV_PASS;
    // The segments do not wrap around. At either end the press is passed on without a sound and
    // the page stays as it is.
    const int to = w->segment + step;
    if (to < 0 || to >= w->segments) return PADEV_PASS;
    SD_call(SND_MOVE);
    w->segment = to;
    possessionRows();
    return PADEV_CONSUMED;
}

// A line longer than its part would wrap onto the row below it: it is kept
// on one line, drawn smaller until it fits the part's width.
constexpr float kFitStep = 0.9f, kFitSmallest = 0.5f;
void setLineOneRow(MatchMenuItem* item, const char* line) {
    // Without a text part there is nothing to measure, and the line is written as it is.
    Text2D* t = item->part && item->part->kind == LAYOUT_PART_TEXT ? sprLayoutPartText(item->part) : nullptr;
    if (!t) {
        setText(item, line);
        return;
    }
    const float base[2] = {t->scale[0], t->scale[1]};
    // A blank is set first to learn the height of a single line at the part's own scale; the real
    // line is compared with that.
    setText(item, " ");
    const float one = sprTextGetHeight(t);
    setText(item, line);
    float scale[2] = {base[0], base[1]};
    // More than one and a half lines at the present scale means that the text has wrapped. From
    // scale 1 the steps run 0.9, 0.81 and on to 0.478: the test against 0.5 comes before the step,
    // so the last one may end slightly below it. The checks on one and base guard the division and
    // an unmeasurable text.
    while (one > 0 && base[1] > 0 && sprTextGetHeight(t) > 1.5f * one * (scale[1] / base[1]) &&
           scale[1] > base[1] * kFitSmallest) {
        scale[0] *= kFitStep;
        scale[1] *= kFitStep;
        sprTextSetScale(t, scale);
    }
}

// The old line of a substitution, for a side whose players have no name pictures.
void subsLine(int side, int i) {
    char line[128] = "", minute[16];
    minuteString(minute, sizeof minute, uint8_t(hudStatSubMinute(side, i)));
    append(line, sizeof line, minute);
    // The player going off, then the one coming on, each with his shirt number.
    const int off = hudStatSubOut(side, i), on = hudStatSubIn(side, i);
    char number[8];
    append(line, sizeof line, " ");
    append(line, sizeof line, playerName(side, off));
    append(line, sizeof line, shirtNumber(number, sizeof number, side, off));
    append(line, sizeof line, " / ");
    append(line, sizeof line, playerName(side, on));
    append(line, sizeof line, shirtNumber(number, sizeof number, side, on));
    setLineOneRow(cell(i, side ? HUD_COL_RIGHT : HUD_COL_LEFT), line);
}

// A shirt number beside a name picture, written as the page's own texts are.
constexpr float kNumberWidth = 22;
Widget2D* numberLabel(int k, int n, const float rect[4], const char* number) {
    // A reference into gPage.numbers, so a label created here is found again by later draws, by
    // namesHide and by namesClose.
    Widget2D*& label = gPage.numbers[k][n];
    if (!label) {
        // The widget root is made with the first label. The scroll bar uses the same holder, but
        // the substitutions page does not scroll, so barOpen leaves this root alone.
        if (!gPage.widgets.root) {
            hudWidgetRootCreate(&gPage.widgets);
            const float none[4] = {0, 0, 0, 0};
            sprWidgetSetRect(gPage.widgets.panel, none, nullptr);  // in the layout's own frame
        }
        // Font and text mode are taken from the row's left cell so that the number matches the
        // page's own texts. If that cell is not a text part, no label is made and the number is
        // left out.
        const MatchMenuItem* like = cell(k, HUD_COL_LEFT);
        Text2D* t = like->part && like->part->kind == LAYOUT_PART_TEXT ? sprLayoutPartText(like->part) : nullptr;
        if (!gPage.widgets.panel || !t) return nullptr;
        label = hudLabelCreate(gPage.widgets.panel, int(sprTextGetFontId(t)), rect, TEXT_ALIGN_LEFT, number);
        // Black with the light edge the page's black texts have, on the row's middle.
        static constexpr uint8_t kInk[8] = {0, 0, 0, 255, 255, 255, 255, 255};
        sprLabelSetMode(label, sprTextGetMode(t), kInk);
        sprWidgetSetColour(label, mnPagePalette[kColourNormal]);
        sprLabelSetAlignV(label, 1);
    }
    if (!label) return nullptr;
    sprLabelSetText(label, number);
    sprWidgetSetRect(label, rect, nullptr);
    sprWidgetSetVisible(label, 1);
    return label;
}

// A substitution across its side's half of the row: the minute at the
// page's edge, then the player going off and the one coming on, each his
// name picture and his shirt number.
bool subsRow(int side, int i) {
    // Returns false when a rectangle or one of the two name pictures is missing; subsRows then
    // writes the row as one line of text.
    float name[4], middle[4];
    if (!cellRect(i, side ? HUD_COL_RIGHT : HUD_COL_LEFT, name) || !cellRect(i, HUD_COL_MIDDLE, middle)) return false;
    const float centre = middle[0] + middle[2] / 2;
    // Side 0 runs from the left part's edge to the centre of the middle cell, side 1 from that
    // centre to the right part's end. With a left part at 100 and a centre at 320, side 0 has 220,
    // so its players start at 100 and 210.
    const float from = side ? centre : name[0], to = side ? name[0] + name[2] : centre;
    const float half = (to - from) / 2;
    const int players[2] = {hudStatSubOut(side, i), hudStatSubIn(side, i)};
    // Both pictures are tried before a text is written, so a row is not left half in pictures and
    // half in plain text.
    for (int p = 0; p < 2; p++)
        if (!gPage.names[i][side * 2 + p] || mpPlayerNameSprite(side, players[p], gPage.names[i][side * 2 + p]) <= 0)
            return false;
    hudMinuteText(cell(i, side ? HUD_COL_MINUTE : HUD_COL_HEADING), uint8_t(hudStatSubMinute(side, i)));
    setText(cell(i, side ? HUD_COL_RIGHT : HUD_COL_LEFT), " ");
    for (int p = 0; p < 2; p++) {
        // The number's width and the gap are kept free of the picture, so a long name is narrowed
        // and does not push the number into the next player's half.
        const float at[4] = {from + half * float(p), name[1], half - kNumberWidth - HUD_NAME_GAP, name[3]};
        const float w = hudNamePicturePlace(gPage.names[i][side * 2 + p], nullptr, at, side, players[p],
                                            HUD_NAME_START, nullptr, kColourNormal);
        char number[8];
        const SquadParamRecord* r = mtSquadRecord(uint32_t(side), uint32_t(players[p] & 31));
        std::snprintf(number, sizeof number, "%d", r ? r->rosterSlotByte + 1 : 0);
        // The number follows the width the picture really got, so it stands close behind a short
        // name.
        const float label[4] = {at[0] + w + HUD_NAME_GAP, name[1], kNumberWidth, name[3]};
        numberLabel(i, side * 2 + p, label, number);
    }
    return true;
}

void subsRows() {
    for (int side = 0; side < 2; side++) {
        const int n = std::min(hudStatSubCount(side), kSubsShown);
        for (int i = 0; i < n; i++) {
            if (subsRow(side, i)) continue;
            // The failed attempt may already have set up the first player's picture, so both
            // pictures and numbers are hidden before the text line takes the row.
            for (int p = 0; p < 2; p++) {
                if (Sprite2D* s = gPage.names[i][side * 2 + p]) sprSetVisible(s, 0);
                if (Widget2D* l = gPage.numbers[i][side * 2 + p]) sprWidgetSetVisible(l, 0);
            }
            subsLine(side, i);
        }
    }
}

void drawRows() {
    switch (gPage.page) {
    case HUD_PAGE_TEAM: teamRows(); break;
    case HUD_PAGE_EVENTS: eventRows(); break;
    case HUD_PAGE_SCORERS: scorerRows(); break;
    case HUD_PAGE_BOOKINGS: bookingRows(); break;
    case HUD_PAGE_ROUND: roundRows(); break;
    case HUD_PAGE_POSSESSION: possessionRows(); break;
    case HUD_PAGE_SUBS: subsRows(); break;
    default: break;
    }
}

bool scrolls(int page) {
    return page == HUD_PAGE_EVENTS || page == HUD_PAGE_SCORERS || page == HUD_PAGE_BOOKINGS || page == HUD_PAGE_ROUND;
}
int viewRows(int page) { return page == HUD_PAGE_ROUND ? HUD_ROUND_PAGE_ROWS : HUD_PAGE_ROWS; }

// The bar beside the rows: its thumb's length is the share of the list in
// view, its place how far the list has scrolled.
void barPlace() {
    // The number of rows out of view is also the furthest the list can scroll. With 25 rows and 10
    // in view it is 15, so a list scrolled to row 6 puts the thumb at 0.4; a list that just fits
    // gives 0 and avoids the division.
    const int hidden = gPage.rows - viewRows(gPage.page);
    if (gPage.bar) sprBarSetFraction(gPage.bar, hidden > 0 ? float(gPage.first) / float(hidden) : 0.0f);
}
void barOpen() {
    const int view = viewRows(gPage.page);
    if (!scrolls(gPage.page) || gPage.rows <= view) return;
    const MatchMenuItem* top = cell(0, HUD_COL_MINUTE);
    const MatchMenuItem* bottom = cell(view - 1, HUD_COL_MINUTE);
    if (!top->part || !bottom->part) return;
    float a[4], b[4];
    if (!sprLayoutGetTextPartRect(top->part->owner, top->part->id, a) ||
        !sprLayoutGetTextPartRect(bottom->part->owner, bottom->part->id, b))
        return;
    hudWidgetRootCreate(&gPage.widgets);
    const float none[4] = {0, 0, 0, 0};
    sprWidgetSetRect(gPage.widgets.panel, none, nullptr);  // the bar stands in the layout's own frame
    // The bar stands right of the minute column and reaches from the top of the first row to the
    // bottom of the last row in view.
    const float rect[4] = {a[0] + a[2] + kBarGap, a[1], kBarWidth, b[1] + b[3] - a[1]};
    gPage.bar = hudScrollBarCreate(gPage.widgets.panel, rect, float(view) / float(gPage.rows));
    barPlace();
}
// Destroying the root takes the bar and the shirt number labels with it, so pointers to them are
// dead afterwards. The bar's is cleared here, the labels' by namesClose.
void barClose() {
    if (gPage.widgets.root) sprWidgetDestroyRoot(gPage.widgets.root);
    gPage.widgets = WidgetHolder{};
    gPage.bar = nullptr;
}

int32_t scroll(int step) {
    StatPageWork* w = hudStatPageWork;
    if (!w || hudResultInputBlocked()) return PADEV_PASS;
    const int last = std::max(0, w->rows - viewRows(w->page));
    const int to = std::clamp(w->first + step, 0, last);
    // The clamp leaves the position unchanged at the ends of the list and for a list shorter than
    // the view. Such a press makes no sound, redraws nothing and is passed on.
    if (to == w->first) return PADEV_PASS;
    SD_call(SND_MOVE);
    w->first = to;
    drawRows();
    barPlace();
    return PADEV_CONSUMED;
}

void keysOn(int pad) {
    gPage.keys[pad][0] = mnPadEvSet(pad, PADEV_UP, PADEV_REPEAT, hudStatPageUp);
    gPage.keys[pad][1] = mnPadEvSet(pad, PADEV_DOWN, PADEV_REPEAT, hudStatPageDown);
}
// Uses the same two handle slots as keysOn. That works because the possession page is not one of
// the scrolling pages, so a page registers one set or the other.
void segmentKeysOn(int pad) {
    gPage.keys[pad][0] = mnPadEvSet(pad, PADEV_LEFT, PADEV_REPEAT, hudPossessionPageLeft);
    gPage.keys[pad][1] = mnPadEvSet(pad, PADEV_RIGHT, PADEV_REPEAT, hudPossessionPageRight);
}
void frameKeysOn(int pad) {
    // These handles are kept in hudStatPages and not in gPage, so the keys for leaving and turning
    // stay registered while one page gives way to another.
    int32_t* h = hudStatPages.handles[pad];
    h[0] = mnPadEvSet(pad, PAD_BUTTON_CANCEL, PADEV_PRESS, hudStatPagesBack);
    h[1] = mnPadEvSet(pad, 7, PADEV_REPEAT, hudStatPagesPrevious);
    h[2] = mnPadEvSet(pad, 8, PADEV_REPEAT, hudStatPagesNext);
}
void frameKeysOff() {
    for (auto& pad : hudStatPages.handles)
        for (int32_t& h : pad) {
            if (h >= 0) mnPadEvRemove(h);
            // -1 marks a slot without a handle, so a further call has nothing left to remove.
            h = -1;
        }
}

bool available(int page) {
    switch (page) {
    case HUD_PAGE_SCORERS: return hudScorersPageAvailable() != 0;
    case HUD_PAGE_BOOKINGS: return hudBookingsPageAvailable() != 0;
    case HUD_PAGE_SHOTS: return hudShotMapPageAvailable() != 0;
    case HUD_PAGE_SUBS: return hudSubsPageAvailable() != 0;
    // Pages without a test of their own, the team and event pages among them, can be turned to
    // even when they have nothing to list.
    default: return true;
    }
}

}  // namespace

// --- small display routines ---

TextId hudEventKindText(int kind) {
    for (const KindRange& r : kKindTexts)
        if (kind >= r.first && kind <= r.last) return r.text;
    return 0;
}

void hudMinuteText(MatchMenuItem* item, uint8_t minute) {
    char s[16];
    minuteString(s, sizeof s, minute);
    mnItemSetString(item, s);
}

const char* hudCardIconString(int kind) {
    if (kind < 0 || kind >= kCardIcons) return "";
    const char* s = sprTextGet(T_CARD + uint32_t(kind));
    return s ? s : "";
}
void hudCardIconText(MatchMenuItem* item, int kind) {
    // An empty part keeps one blank, as the page kit's cleared parts do.
    const char* s = hudCardIconString(kind);
    mnItemSetString(item, s[0] ? s : " ");
}

int hudEmblemSpriteSet(Sprite2D* sprite, const EmblemList* list, int sizeFlag, uint32_t team) {
    if (!sprite) return 0;
    SprRect r{};
    // A team number of 0 means no picture. The texture has to be found and the rectangle must not
    // be empty; failing either, the sprite is hidden and 0 is returned, so callers need not hide
    // it themselves.
    const uint32_t number = list ? sprEmblemListGetTeamTexNumber(list, team, sizeFlag ? 1 : 0, &r) : 0;
    TexEntry* t = number ? sprTexFind(number) : nullptr;
    if (!t || r.w <= 0 || r.h <= 0) {
        sprSetVisible(sprite, 0);
        return 0;
    }
    sprSetTexture(sprite, t);
    const SprUvRect uv{uint16_t(r.x), uint16_t(r.y), uint16_t(r.w), uint16_t(r.h)};
    sprSetUvRect(sprite, &uv);
    mnSpriteSetSize(sprite, r.w, r.h);
    sprSetVisible(sprite, 1);
    return 1;
}

float hudNameSpriteShift(Sprite2D* sprite, int side, int slot, float dx) {
    if (!sprite) return 0;
    // The shift is added to the sprite's present position, so repeated calls add up. A caller that
    // wants a fixed place has to set the position first.
    const float at[4] = {sprite->position.x + dx, sprite->position.y, sprite->position.z, sprite->position.w};
    sprSetPosition(sprite, at);
    const float width = mpPlayerNameSprite(side, slot, sprite);
    sprSetVisible(sprite, width > 0 ? 1 : 0);
    return width;
}

float hudNamePicturePlace(Sprite2D* sprite, MatchMenuItem* part, const float rect[4], int side, int slot, int place,
                          const char* text, uint8_t colour) {
    // Places a player's name picture in rect, or in the part's own rectangle, and writes text at
    // the part's other end. Returns the width the picture takes up, or 0 when none was placed. A
    // negative slot means text without a name.
    float r[4] = {0, 0, 0, 0};
    const bool ownRect = rect != nullptr;
    if (ownRect) std::memcpy(r, rect, sizeof r);
    else if (!part || !part->part || !sprLayoutGetTextPartRect(part->part->owner, part->part->id, r)) return 0;
    Text2D* t = part && part->part && part->part->kind == LAYOUT_PART_TEXT ? sprLayoutPartText(part->part) : nullptr;
    // The part's no-wrap flag shares the byte with the alignment, so it is saved and put back when
    // the alignment changes below.
    const uint8_t keep = t ? uint8_t(t->align & TEXT_ALIGN_NO_WRAP) : 0;
    float width = 0;
    if (sprite && slot >= 0) {
        // Placed by its corners alone: the picture's size first, its place below.
        const float origin[4] = {0, 0, 0, 1};
        // The final corners hold absolute coordinates; a position left from an earlier use would
        // be added to them.
        sprSetPosition(sprite, origin);
        width = hudNameSpriteShift(sprite, side, slot, 0);
    }
    if (width <= 0 && slot >= 0) {
        // No picture: the name is written, and the text after it, as the part lays it out.
        if (sprite) sprSetVisible(sprite, 0);
        if (!part) return 0;
        char line[128];
        std::snprintf(line, sizeof line, "%s%s%s", playerName(side, slot), text && text[0] ? " " : "", text ? text : "");
        // An earlier draw with a picture may have turned the text to the left or right, so the
        // layout's own alignment is restored before the name is written out.
        if (t && !ownRect) sprTextSetAlignH(t, uint8_t(sprLayoutGetPartAlign(part->part->owner, part->part->id) & 7));
        setText(part, line);
        if (part) mnItemSetColour(part, colour);
        return 0;
    }
    // What goes with the name stands at the part's other end.
    float textWidth = 0;
    if (part && place != HUD_NAME_CENTRE) {
        if (t) sprTextSetAlignH(t, uint8_t((place == HUD_NAME_START ? TEXT_ALIGN_RIGHT : TEXT_ALIGN_LEFT) | keep));
        setText(part, text && text[0] ? text : " ");
        mnItemSetColour(part, colour);
        // Measured after the text is set, because the width is read from the part itself.
        textWidth = text && text[0] ? mnItemTextWidth(part) : 0;
    } else if (part) {
        setText(part, " ");
    }
    if (width <= 0) return 0;
    const float room = r[2] - (textWidth > 0 ? textWidth + HUD_NAME_GAP : 0);
    // The picture is squeezed in width alone. A part 200 wide with a text of 60 leaves 140 less
    // the gap; if that falls under HUD_NAME_NARROWEST the picture keeps that least width, even if
    // it then meets the text. A picture narrower than the room is not stretched.
    const float w = std::min(width, std::max(room, HUD_NAME_NARROWEST));
    const float height = sprite->corners[3].y - sprite->corners[0].y;
    const float x = place == HUD_NAME_CENTRE ? r[0] + (r[2] - w) / 2 : place == HUD_NAME_START ? r[0] : r[0] + r[2] - w;
    const SprRect placed{x, r[1] + (r[3] - height) / 2, w, height};
    sprSetCornerPositions(sprite, &placed);
    // A colour index outside the palette leaves the sprite's colour as it was.
    if (colour < MN_PAGE_PALETTE) sprSetColour(sprite, mnPagePalette[colour]);
    return w;
}

// Writes {scorer index, first goal} pairs in display order and returns their number, at most most.
// A side other than 0 or 1 gives no lines.
int hudScorerLines(int side, uint8_t out[][2], int most) {
    const ResultSummary& s = hudSummary;
    if (side < 0 || side > 1) return 0;
    int n = 0;
    const int count = std::min<int>(s.scorerCount[side], 18);
    // scorerOrder holds each scorer's place, not a sorted list, so every place k is searched for
    // its scorer: with places {1, 0} scorer 1 comes first. Scorers sharing a place come in index
    // order.
    for (int k = 0; k < count; k++)
        for (int i = 0; i < count; i++) {
            if (s.scorerOrder[side][i] != k) continue;
            const int goals = s.scorerGoals[side][i];
            if (n < most) out[n][0] = uint8_t(i), out[n][1] = 0, n++;
            for (int g = kFirstLineMinutes; g < goals && n < most; g += kMoreLineMinutes)
                out[n][0] = uint8_t(i), out[n][1] = uint8_t(g), n++;
        }
    return n;
}

// Gives each row in view the period that begins there, or -1. If periods 0 and 1 start at events 0
// and 4, a view from event 3 has heading 0 in its first row and 1 in its second, while a view from
// event 5 has just heading 1 at its top.
void hudEventHeadings(const int32_t periodFirst[4], int first, int count, int8_t out[HUD_PAGE_ROWS]) {
    for (int k = 0; k < HUD_PAGE_ROWS; k++) out[k] = -1;
    int lowest = -1;  // periods up to this one are placed
    for (int k = 0; k < HUD_PAGE_ROWS && first + k < count; k++) {
        const int i = first + k;
        for (int p = 3; p > lowest; p--)
            if (periodFirst[p] != kNoPeriod && i >= periodFirst[p]) {
                // The first row in view that reaches a later period; at the top
                // only the latest period reached shows.
                out[k] = int8_t(p);
                lowest = p;
                break;
            }
    }
}

// --- availability ---

int hudScorersPageAvailable() {
    return tmSubstitutionNeedBoth() != 1 && hudSummary.scorerCount[0] + hudSummary.scorerCount[1] > 0;
}
// Lists each booked slot once with the number of its cautions in this match. Kinds 38 and 39 for
// the same slot count 2; another kind enters the slot with nothing counted.
void hudBookingTallyMake(int side, BookingTally* out) {
    static constexpr uint8_t kCautionFirst = 38, kCautionSecond = 39;
    *out = BookingTally{};
    const ResultSummary& s = hudSummary;
    const int n = std::min<int>(s.bookingCount[side & 1], int(sizeof s.bookings[0] / sizeof s.bookings[0][0]));
    for (int i = 0; i < n; i++) {
        const uint8_t* b = s.bookings[side & 1][i];  // {minute, kind, slot}
        int at = 0;
        while (at < out->count && out->slot[at] != b[2]) at++;
        if (at == out->count) {
            // With the table full, a new player is left out, but the loop goes on because later
            // bookings may belong to players already listed.
            if (out->count == HUD_BOOKED_PLAYERS) continue;
            out->slot[out->count++] = b[2];
        }
        if (b[1] == kCautionFirst || b[1] == kCautionSecond) out->cards[at]++;
    }
}

int hudBookingTallyShown(const BookingTally* tally, int side, int booking) {
    const ResultSummary& s = hudSummary;
    const int kept = int(sizeof s.bookings[0] / sizeof s.bookings[0][0]);
    if (mtGameModeWord == 0 || !tally || booking < 0 || booking >= std::min<int>(s.bookingCount[side & 1], kept))
        return -1;
    const uint8_t slot = s.bookings[side & 1][booking][2];
    const SquadParamRecord* r = mtSquadRecord(uint32_t(side & 1), uint32_t(slot & 31));
    int stored = r ? r->yellowCards : 0;
    for (int i = 0; i < tally->count; i++)
        if (tally->slot[i] == slot && tally->cards[i] == 1) stored++;
    return stored;
}

int hudBookingsPageAvailable() { return hudSummary.bookingCount[0] + hudSummary.bookingCount[1] > 0; }
int hudShotMapPageAvailable() { return hudShotMapAvailable(); }
int hudSubsPageAvailable() { return !online() && hudStatSubCount(0) + hudStatSubCount(1) > 0; }

int hudStatPageNext(int direction) {
    int p = hudStatPages.current;
    for (int i = 0; i < HUD_PAGE_CYCLE; i++) {
        // Going back adds HUD_PAGE_CYCLE - 1 instead of subtracting 1, which keeps the remainder
        // from going negative: from page 0 it leads to the last page of the cycle. The final try
        // of the loop is the current page itself.
        p = (p + (direction < 0 ? HUD_PAGE_CYCLE - 1 : 1)) % HUD_PAGE_CYCLE;
        if (available(p)) return p;
    }
    return hudStatPages.current;
}

// --- opening and closing ---

namespace {
constexpr float kEmblemGap = 4.0f;
constexpr float kEmblemZ = 2900.0f;  ///< in front of the page's panel

// Each side's emblem stands just before its team's name, centred on it.
void emblemsOpen() {
    // Runs after the page is built and its team names are written, because the emblems are placed
    // by the rectangles of the name parts.
    gPage.emblems = mnSpriteGroupMake(SPR_MODE_TEXTURED, kEmblemZ);
    if (!gPage.emblems) return;
    for (int s = 0; s < 2; s++) {
        const MatchMenuItem& name = gPage.items[HUD_PART_NAME + s];
        float r[4];
        if (!name.part || !sprLayoutGetTextPartRect(name.part->owner, name.part->id, r)) continue;
        const SprRect at{r[0] - kEmblemGap - HUD_PAGE_EMBLEM, r[1] + (r[3] - HUD_PAGE_EMBLEM) / 2, HUD_PAGE_EMBLEM,
                         HUD_PAGE_EMBLEM};
        gPage.emblem[s] = mnSpriteMake(gPage.emblems, &at, nullptr);
        hudEmblemTextureSet(gPage.emblem[s], s);
    }
}
void emblemsClose() {
    if (gPage.emblems) sprGroupDestroy(gPage.emblems);
    gPage.emblems = nullptr;
    gPage.emblem[0] = gPage.emblem[1] = nullptr;
}
void namesOpen() {
    // The pictures start empty and hidden, to be filled by the row routines, so they must exist
    // before drawRows. If the group cannot be made the pointers stay null, and hudNamePicturePlace
    // writes the names as text.
    gPage.nameGroup = mnSpriteGroupMake(SPR_MODE_TEXTURED, kEmblemZ);
    const SprRect none{0, 0, 0, 0};
    for (auto& row : gPage.names)
        for (Sprite2D*& n : row) {
            n = gPage.nameGroup ? mnSpriteMake(gPage.nameGroup, &none, nullptr) : nullptr;
            if (n) sprSetVisible(n, 0);
        }
}
void roundEmblemsOpen() {
    gPage.roundEmblems = sprEmblemListCreate(HUD_ROUND_EMBLEM_PICTURES);
    // Goes through the whole fixture list, not just the rows in view, so that scrolling finds each
    // team already in the emblem list. gPage.rows must be set before this.
    for (int i = 0; i < gPage.rows; i++) {
        RoundRow row;
        if (!hudRoundRowMake(i, &row)) continue;
        sprEmblemListAddTeam(gPage.roundEmblems, EMB_SIZE_SMALL, row.home);
        sprEmblemListAddTeam(gPage.roundEmblems, EMB_SIZE_SMALL, row.away);
    }
    gPage.roundGroup = mnSpriteGroupMake(SPR_MODE_TEXTURED, kEmblemZ);
    const SprRect none{0, 0, 0, 0};
    for (auto& row : gPage.roundEmblem)
        for (Sprite2D*& e : row) {
            e = gPage.roundGroup ? mnSpriteMake(gPage.roundGroup, &none, nullptr) : nullptr;
            if (e) sprSetVisible(e, 0);
        }
}
void roundEmblemsClose() {
    if (gPage.roundGroup) sprGroupDestroy(gPage.roundGroup);
    gPage.roundGroup = nullptr;
    for (auto& row : gPage.roundEmblem) row[0] = row[1] = nullptr;
    sprEmblemListFree(gPage.roundEmblems);
    gPage.roundEmblems = nullptr;
}
void namesClose() {
    if (gPage.nameGroup) sprGroupDestroy(gPage.nameGroup);
    gPage.nameGroup = nullptr;
    for (auto& row : gPage.names)
        for (Sprite2D*& n : row) n = nullptr;
    for (auto& row : gPage.numbers)
        for (Widget2D*& n : row) n = nullptr;  // the widget root takes them
}
}  // namespace

void hudStatPageOpen(int page) {
    // The old page goes first: the reset of gPage below would otherwise drop its key handles and
    // sprite groups while they are still in use.
    if (hudStatPageWork) hudStatPageClose();
    // The matchday page only while there is a matchday to show.
    if (page < 0 || page > HUD_PAGE_ROUND || (page == HUD_PAGE_ROUND && !hudRoundFixtureCount())) page = HUD_PAGE_TEAM;
    gPage = StatPageWork{};
    for (auto& pad : gPage.keys) pad[0] = pad[1] = -1;
    gPage.page = page;
    // Set before the exits below. If the page then fails to open, hudStatPageWork stays null with
    // requested equal to current, and the next hudStatPagesStep ends the pages.
    hudStatPages.current = hudStatPages.requested = int16_t(page);
    if (page == HUD_PAGE_SHOTS) {
        // A page of its own layout and keys; the frame sees it open through the work.
        hudShotMapPageOpen();
        if (hudShotMapWork) hudStatPageWork = &gPage;
        return;
    }
    LayoutDef* def = sprLayoutDefFind(online() ? HUD_RESULT_LAYOUT_ONLINE : HUD_RESULT_LAYOUT);
    if (!def) return;
    hudResultViewShow(0);
    mnPageBuild(&gPage.menu, gPage.items, nullptr, def, kPageTable.cmds, 1 + HUD_PAGE_PARTS);
    hudStatPageWork = &gPage;
    // The title stands on the side panel, the arrows either side of it
    // showing that left and right turn the pages; the matchday page has none.
    setText(&gPage.items[HUD_PART_TITLE], " ");
    hudResultSidePanelSet(page == HUD_PAGE_ROUND ? 3 : 0, kTitles[page]);
    for (int s = 0; s < 2; s++) {
        const char* name = dbGetTeamName(mtMatchSetup.teamId[s], 0, 0);
        setText(&gPage.items[HUD_PART_NAME + s], name ? name : "");
    }
    mnItemSetTextIdFit(&gPage.items[HUD_PART_BACK], T_BACK);
    clearRows();
    if (page == HUD_PAGE_EVENTS) {
        gPage.rows = hudSummary.eventCount;
        for (int32_t& f : gPage.periodFirst) f = kNoPeriod;
        int next = 0;
        for (int i = 0; i < gPage.rows; i++) {
            const int p = hudMinutePeriod(hudSummary.events[i][0]);
            // next lets the periods only rise, so an event of an earlier period further down the
            // list does not open a new heading. Events of periods 0, 0, 1, 0, 3 give the first
            // rows 0, 2, none and 4.
            if (p >= next && gPage.periodFirst[p] == kNoPeriod) {
                gPage.periodFirst[p] = i;
                next = p + 1;
            }
        }
    } else if (page == HUD_PAGE_SCORERS) {
        for (int s = 0; s < 2; s++) gPage.lineCount[s] = hudScorerLines(s, gPage.lines[s], kLinesMost);
        gPage.rows = std::max(gPage.lineCount[0], gPage.lineCount[1]);
    } else if (page == HUD_PAGE_BOOKINGS) {
        gPage.rows = std::max(hudSummary.bookingCount[0], hudSummary.bookingCount[1]);
        for (int s = 0; s < 2; s++) hudBookingTallyMake(s, &gPage.tally[s]);
    } else if (page == HUD_PAGE_POSSESSION) {
        hudPossessionPageOpen();
    } else if (page == HUD_PAGE_ROUND) {
        gPage.rows = hudRoundFixtureCount();
    }
    if (page == HUD_PAGE_EVENTS || page == HUD_PAGE_SCORERS || page == HUD_PAGE_BOOKINGS || page == HUD_PAGE_SUBS)
        namesOpen();
    if (page == HUD_PAGE_ROUND) roundEmblemsOpen();
    // The counts, tallies and sprites made above are what the row routines read, so the first draw
    // has to come after them.
    drawRows();
    mnPageShow(&gPage.menu, 1);
    if (page == HUD_PAGE_SUBS) emblemsOpen();
    barOpen();
    if (scrolls(page)) padsEach(keysOn);
    if (page == HUD_PAGE_POSSESSION) padsEach(segmentKeysOn);
}

void hudPresenceColour(Sprite2D* cell, int level) {
    if (!cell) return;
    uint8_t colour[4][4];
    for (auto& corner : colour) {
        std::memcpy(corner, kPresenceColour, 3);
        // Levels outside 0..4 are held to the ends; level 0 has alpha 0, so such a cell is not
        // seen.
        corner[3] = kPresenceAlpha[std::clamp(level, 0, 4)];
    }
    sprSetCornerColours(cell, colour);
}

int hudPossessionSegments(int period) { return hudResultShootoutRow(period > 4 ? 4 : period < 0 ? 0 : period, 0); }

void hudPossessionPageOpen() {
    StatPageWork& w = gPage;
    // At least one and at most eight segments, which matches the index range possessionRows
    // allows.
    w.segments = std::clamp(hudPossessionSegments(mtPeriod), 1, 8);
    w.segment = 0;
    w.group = mnSpriteGroupMake(0, -400);
    // Without a group the page still works: the bars and cells stay null, the drawing routines
    // skip them, and the figures are shown alone.
    if (!w.group) return;
    const SprRect none{0, 0, 0, 0};
    for (int side = 0; side < 2; side++)
        for (Sprite2D*& b : w.zoneBars[side]) {
            b = mnSpriteMake(w.group, &none, nullptr);
            barColour(b, side);
        }
    for (Sprite2D*& c : w.cells) c = mnSpriteMake(w.group, &none, nullptr);
}

void hudPossessionPageClose() {
    StatPageWork& w = gPage;
    if (w.group) sprGroupDestroy(w.group);
    w.group = nullptr;
    for (auto& side : w.zoneBars)
        for (Sprite2D*& b : side) b = nullptr;
    for (Sprite2D*& c : w.cells) c = nullptr;
}

void hudStatPageClose() {
    // Closing with no page open does nothing, so callers need not test first.
    if (!hudStatPageWork) return;
    hudShotMapPageClose();
    for (auto& pad : gPage.keys)
        for (int32_t& h : pad) {
            if (h >= 0) mnPadEvRemove(h);
            h = -1;
        }
    // Destroys the widget root before namesClose forgets the labels that hung from it.
    barClose();
    emblemsClose();
    namesClose();
    roundEmblemsClose();
    hudPossessionPageClose();
    mnPageDestroy(&gPage.menu);
    gPage.menu = MatchMenuPage{};
    hudStatPageWork = nullptr;
    hudResultSidePanelSet(-1, 0);
}

// --- the frame ---

int32_t hudStatPagesStep() {
    // Returns 0 while the pages are up and 1 on the call that ends them. Step 0 opens the first
    // page, step 1 waits and changes pages, and step 2 clears up and returns to 0, ready for
    // another start.
    StatPagesWork& f = hudStatPages;
    switch (f.step) {
    case 0:
        f = StatPagesWork{};
        // Marked empty before the keys are registered, because pads that padsEach passes over keep
        // these values and 0 would count as a handle.
        for (auto& pad : f.handles) pad[0] = pad[1] = pad[2] = -1;
        f.active = 1;
        padsEach(frameKeysOn);
        hudStatPageOpen(hudStatPagesStartRequest == HUD_STAT_START_ROUND ? HUD_PAGE_ROUND : HUD_PAGE_TEAM);
        hudStatPagesStartRequest = 0;
        f.step = 1;
        return 0;
    case 1:
        // The page is still open. Once it has closed, a request that differs from the current page
        // is a page turn; equal ones mean that the player left.
        if (hudStatPageWork) return 0;
        if (f.requested != f.current) {
            hudStatPageOpen(f.requested);
            return 0;
        }
        f.step = 2;
        [[fallthrough]];
    default:
        frameKeysOff();
        hudStatPageClose();
        f.active = 0;
        f.step = 0;
        return 1;
    }
}

int32_t hudStatPagesBack(int, int, int, int32_t) {
    StatPagesWork& f = hudStatPages;
    // Passed on while a page turn is pending, so that a press between two pages does not interfere
    // with the change.
    if (!f.active || f.step != 1 || f.requested != f.current) return PADEV_PASS;
    SD_call(SND_BACK);
    // requested is left equal to current, and hudStatPagesStep takes the closed page as the end.
    hudStatPageClose();
    return PADEV_CONSUMED;
}

namespace {
int32_t turn(int direction) {
    StatPagesWork& f = hudStatPages;
    // Pages numbered from HUD_PAGE_CYCLE up stand outside the cycle and do not turn. A second
    // press before the requested page has opened is passed on too.
    if (!f.active || f.step != 1 || f.current >= HUD_PAGE_CYCLE || f.requested != f.current || !hudStatPageWork)
        return PADEV_PASS;
    SD_call(SND_PAGE);
    hudStatPageClose();
    // Only the request is set; current changes in hudStatPageOpen, which the next step calls.
    f.requested = int16_t(hudStatPageNext(direction));
    return PADEV_CONSUMED;
}
}  // namespace

int32_t hudStatPagesPrevious(int, int, int, int32_t) { return turn(-1); }
int32_t hudStatPagesNext(int, int, int, int32_t) { return turn(1); }
int32_t hudStatPageUp(int, int, int, int32_t) { return scroll(-1); }
int32_t hudStatPageDown(int, int, int, int32_t) { return scroll(1); }
int32_t hudPossessionPageLeft(int, int, int, int32_t) { return turnSegment(-1); }
int32_t hudPossessionPageRight(int, int, int, int32_t) { return turnSegment(1); }

void hudStatPagesReset() {
    // The handles are stored in hudStatPages, so the keys have to be removed before it is
    // overwritten.
    frameKeysOff();
    hudStatPageClose();
    hudStatPages = StatPagesWork{};
    for (auto& pad : hudStatPages.handles) pad[0] = pad[1] = pad[2] = -1;
    hudStatPagesStartRequest = 0;
}
