/*
 * Runs a scrolling list of both line-ups side by side, with a cursor whose player gets a comment
 * line below. hudRatingsStep drives it: it opens the list, idles while pad handlers move the
 * cursor or switch the value column, and closes it once the back key has set gStep to 2. Opening
 * builds the line-up order, then ties its slots to player records; drawing, comment, scroll bars
 * and key guide read those tables from the shared hudRatings. A separate task moves a long
 * comment. Deciding on a player swaps the list for the detail screen while gStep stays 1, so the
 * step goes on returning 0.
 */
#include "matchui/result/ratings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "database/team.h"
#include "match/camera/records/records.h"
#include "match/core/match.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "matchui/menupages.h"
#include "matchui/result/detail.h"
#include "matchui/result/resultview.h"
#include "matchui/result/statpages.h"
#include "matchui/result/stats.h"
#include "sound/sound.h"
#include "matchui/modes/offlinematch.h"
#include "runtime/task.h"
#include "ui/drawpair.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/text.h"
#include "ui/ui.h"
#include "ui/widget.h"
#include "ui/padev.h"
#include "ui/sprite.h"

RatingsListWork hudRatings;

namespace {

constexpr uint32_t SND_DECIDE = 0x84008400, SND_BACK = 0x84008401, SND_MOVE = 0x8400f802, SND_VALUE = 0x8400f803;
// The guide names the mode a press of the column key would show.
constexpr TextId kModeGuideTexts[HUD_RATE_MODES] = {0x3b001e, 0xa0047, 0x3b001f};
constexpr int kPads = 8;
constexpr int kRatingsSequence = 4;
constexpr uint8_t kNone = 255;
constexpr int kUnrated = 21;
constexpr uint8_t kColourNormal = 21, kColourCursor = 20;
constexpr TextId T_TITLE = 0xa0040, T_BACK = 0x6c0029;
constexpr TextId T_COMMENTS = 0x12b0000;
// Word 0 of a player record packs the rating in bits 0 to 4 and the minutes in bits 5 to 11. 2893
// is 90 * 32 + 13: minutes 90, rating index 13, shown as "6.5".
constexpr uint32_t kRatingMask = 31, kMinutesShift = 5, kMinutesMask = 127;

struct RatingsTable {
    MatchMenuCmd cmds[1 + HUD_RATING_PARTS];
    // Command 1 + i names text part i, so an index into items is also the part's number in the
    // layout. hudRatingPart() relies on this: row 2, side 1, name column gives 3 + 12 + 3 + 0 =
    // 18.
    constexpr RatingsTable() : cmds{} {
        cmds[0] = {kRatingsSequence, MN_PAGE_LAYOUT, 0};
        for (int i = 0; i < HUD_RATING_PARTS; i++) cmds[1 + i] = {kRatingsSequence, MN_PAGE_TEXT, int16_t(i)};
    }
};
constexpr RatingsTable kRatingsTable{};

// The sub-screen's own step: 0 open, 1 running, 2 closed.
int32_t gStep;

constexpr float kBarWidth = 4.0f, kBarGap = 0.0f;  ///< the bars fill the page's margin beside the columns
constexpr float kCommentZ = 1000.0f;  ///< the comment's labels, between the clip's two depths

// Gives the rectangle as x, y, width, height. It is false for an item without a part, and callers
// then leave out whatever they wanted to place there.
bool partRect(const MatchMenuItem* item, float out[4]) {
    return item && item->part && sprLayoutGetTextPartRect(item->part->owner, item->part->id, out);
}

// --- the scroll bars ---

void barsPlace() {
    RatingsListWork& w = hudRatings;
    for (int s = 0; s < 2; s++) {
        // The number of rows out of view, which is also the largest first row. With 14 players it
        // is 3, so first = 1 puts the thumb a third of the way down. The test for hidden > 0 keeps
        // a side of exactly 11 from dividing by zero.
        const int hidden = w.order.count[s] - HUD_RATING_ROWS;
        if (w.bars.bar[s]) sprBarSetFraction(w.bars.bar[s], hidden > 0 ? float(w.first[s]) / float(hidden) : 0.0f);
    }
}
// Beside the outer column of each side: side 0's left of its names, side 1's
// right of its shirt numbers.
void barsOpen() {
    RatingsListWork& w = hudRatings;
    for (int s = 0; s < 2; s++) {
        if (w.order.count[s] <= HUD_RATING_ROWS) continue;
        const int column = s ? HUD_RATE_NUMBER : HUD_RATE_NAME;
        float a[4], b[4];
        if (!partRect(&w.items[hudRatingPart(0, s, column)], a) ||
            !partRect(&w.items[hudRatingPart(HUD_RATING_ROWS - 1, s, column)], b))
            continue;
        // The root is made for the first side that overflows and shared by the second, so two
        // sides of eleven create no widgets at all.
        if (!w.bars.widgets.root) {
            hudWidgetRootCreate(&w.bars.widgets);
            const float none[4] = {0, 0, 0, 0};
            sprWidgetSetRect(w.bars.widgets.panel, none, nullptr);  // the bars stand in the layout's frame
        }
        const float x = s ? a[0] + a[2] + kBarGap : a[0] - kBarGap - kBarWidth;
        // The bar reaches from the top of the first row to the bottom of the last one. Its last
        // argument is the share of the side in view, 11/14 or about 0.79 for 14 players.
        const float rect[4] = {x, a[1], kBarWidth, b[1] + b[3] - a[1]};
        w.bars.bar[s] = hudScrollBarCreate(w.bars.widgets.panel, rect, float(HUD_RATING_ROWS) / float(w.order.count[s]));
    }
    barsPlace();
}
void barsClose() {
    RatingsListWork& w = hudRatings;
    if (w.bars.widgets.root) sprWidgetDestroyRoot(w.bars.widgets.root);
    // Clears the bar pointers along with the root, since barsPlace() would otherwise go on to use
    // bars that went with it.
    w.bars = RatingsBars{};
}

// --- the comment ---

void commentLabelsFree() {
    RatingsComment& c = hudRatings.comment;
    for (Widget2D*& l : c.labels) {
        if (l) sprWidgetDestroy(l);
        l = nullptr;
    }
    // A width of 0 also stops the marquee, which does nothing while the comment is no wider than
    // its box.
    c.width = 0;
}
void commentPlace() {
    RatingsComment& c = hudRatings.comment;
    for (int k = 0; k < 2; k++) {
        if (!c.labels[k]) continue;
        // The second label starts one comment width and one gap after the first. Both carry the
        // same offset, so they move as one strip.
        const float r[4] = {c.box[0] + c.offset + k * (c.width + HUD_COMMENT_GAP), c.box[1], HUD_COMMENT_LABEL_W, c.box[3]};
        sprWidgetSetRect(c.labels[k], r, nullptr);
    }
}
int32_t marqueeInit(void*, uint32_t, TaskRecord*) { return 1; }
int32_t marqueeMain(void*) {
    hudRatingsMarquee();
    return 0;
}
int32_t marqueeExit(void*) { return 0; }

void commentOpen() {
    RatingsComment& c = hudRatings.comment;
    // Without a rectangle the panel stays null, and hudRatingsComment() then makes no labels.
    if (!partRect(&hudRatings.items[HUD_RATE_PART_COMMENT], c.box)) return;
    hudWidgetRootCreate(&c.widgets);
    const float full[4] = {0, 0, 0, 0};
    sprWidgetSetRect(c.widgets.panel, full, nullptr);
    c.clip = hudResultClipPair(c.box, kCommentZ + 1.0f, kCommentZ - 1.0f);
    c.task = taskCreate(marqueeInit, marqueeMain, marqueeExit, 0, 0, "RatingsMarquee");
    if (c.task) taskAddUpdate(c.task);
}
void commentClose() {
    RatingsComment& c = hudRatings.comment;
    // The task goes first, because its frame function moves the labels that are freed next. The
    // labels in turn go before the root whose panel they were created in.
    if (c.task) taskDiscard(c.task);
    commentLabelsFree();
    if (c.widgets.root) sprWidgetDestroyRoot(c.widgets.root);
    mnClipFree(c.clip);
    c = RatingsComment{};
}

// Tells whether a substitution has left a trace in the match records: an on minute above 0 or an
// off minute. 255 stands for no minute.
bool hasMinute(int side, int slot) {
    const int on = recGetSubOnMinute(side, slot), off = recGetSubOffMinute(side, slot);
    return (on != kNone && on > 0) || off != kNone;
}
int indexOf(const uint8_t* list, int count, uint8_t slot) {
    for (int i = 0; i < count; i++)
        if (list[i] == slot) return i;
    return -1;
}
// Opens a gap at the index by moving the tail up one, starting from the end so that no entry is
// overwritten before it is copied. An index equal to the count appends. A full list of 18 is left
// unchanged, which keeps the write inside the array.
void insertAt(uint8_t* list, uint8_t* count, int at, uint8_t slot) {
    if (*count >= 18) return;
    for (int i = *count; i > at; i--) list[i] = list[i - 1];
    list[at] = slot;
    (*count)++;
}

MatchMenuItem* cell(int row, int side, int column) { return &hudRatings.items[hudRatingPart(row, side, column)]; }

// Fills visible row k of a side from line-up entry first + k. The same row objects serve whichever
// player has scrolled into them, so each path has to set the texts, colour and picture again.
void drawRow(int side, int k) {
    RatingsListWork& w = hudRatings;
    const int i = w.first[side] + k;
    MatchMenuItem* name = cell(k, side, HUD_RATE_NAME);
    MatchMenuItem* value = cell(k, side, HUD_RATE_VALUE);
    MatchMenuItem* number = cell(k, side, HUD_RATE_NUMBER);
    const bool cursor = side == w.side && k == w.row;
    for (MatchMenuItem* it : {name, value, number}) mnItemSetColour(it, cursor ? kColourCursor : kColourNormal);
    Sprite2D* picture = w.names[side][k];
    // Hidden before the test for an empty row, so that a row past the end of the line-up doesn't
    // keep the picture of the player it showed before.
    if (picture) sprSetVisible(picture, 0);
    if (i >= w.order.count[side]) {
        for (MatchMenuItem* it : {name, value, number}) mnItemSetString(it, " ");
        return;
    }
    // Side 0's name picture at the start of its part, side 1's at the end,
    // the card and the best player's mark beside it.
    const int place = side ? HUD_NAME_END : HUD_NAME_START;
    const uint8_t colour = cursor ? kColourCursor : kColourNormal;
    const int rec = w.records[side][i];
    const int slot = w.order.slots[side][i];
    const bool final = hudIsFinalResult() != 0;
    char line[80] = "";
    const SquadParamRecord* squad = mtSquadRecord(uint32_t(side & 1), uint32_t(slot & 31));
    char shirt[8] = " ";
    // The stored number counts from 0, so a byte of 9 is shown as shirt 10.
    if (squad) std::snprintf(shirt, sizeof shirt, "%d", squad->rosterSlotByte + 1);
    mnItemSetString(number, shirt);
    // A player in the line-up without a record still gets his name and number. His value is "-" in
    // all three modes, and the function returns before rec could index the records.
    if (rec == kNone) {
        mnItemSetString(value, w.columnMode == HUD_RATE_MODE_RATING ? hudRatingString(kUnrated) : "-");
        hudNamePicturePlace(picture, name, nullptr, side, slot, place, line, colour);
        return;
    }
    const ResultPlayerRecord& p = hudPlayerRecords.players[side][rec];
    const int mark = hudRatingMarkKind(p.word[6]);
    const char* card = mark >= 0 ? hudCardIconString(mark) : nullptr;
    if (mark >= 0) std::snprintf(line, sizeof line, "%s", card ? card : "");
    // The match's best player is marked once the result is final.
    if (final && hudStatPlayerIsBest(side, rec)) {
        // The star is appended after a card icon with a space between them, or stands alone when
        // there is no card.
        const size_t n = std::strlen(line);
        std::snprintf(line + n, sizeof line - n, "%s*", n ? " " : "");
    }
    char shown[16];
    switch (w.columnMode) {
    case HUD_RATE_MODE_MINUTES:
        // Minutes are read only from a final result. hudRatingsNextMode() doesn't offer this mode
        // earlier, and the "-" covers a result that is not final while the mode is set.
        if (final) std::snprintf(shown, sizeof shown, "%u'", unsigned((p.word[0] >> kMinutesShift) & kMinutesMask));
        else std::snprintf(shown, sizeof shown, "-");
        break;
    case HUD_RATE_MODE_CARDS:
        std::snprintf(shown, sizeof shown, "%s", card ? card : " ");
        break;
    default:
        std::snprintf(shown, sizeof shown, "%s", hudRatingString(int(p.word[0] & kRatingMask)));
        break;
    }
    mnItemSetString(value, shown);
    hudNamePicturePlace(picture, name, nullptr, side, slot, place, line, colour);
}

// The column key's guide entry: the mode a press would bring, none when
// there is no other.
void modeGuide() {
    RatingsListWork& w = hudRatings;
    const int next = hudRatingsNextMode(w.columnMode, hudIsFinalResult(), w.anyMark);
    hudResultGuideText(HUD_RATE_MODE_BUTTON, next == w.columnMode ? 0 : kModeGuideTexts[next]);
}

// Redraws the 22 visible rows and then the comment, which also puts a moving comment back to its
// start.
void drawAll() {
    for (int side = 0; side < 2; side++)
        for (int k = 0; k < HUD_RATING_ROWS; k++) drawRow(side, k);
    hudRatingsComment();
}

// A handle of -1 means no registration. Setting it after removal makes a second call harmless,
// which matters because the list is closed by hudRatingsDecide() and again by the last step.
void removeKeys() {
    for (auto& pad : hudRatings.keys)
        for (int32_t& h : pad) {
            if (h >= 0) mnPadEvRemove(h);
            h = -1;
        }
}
void registerKeys() {
    int n = 0;
    auto on = [](int p) {
        int32_t* h = hudRatings.keys[p];
        h[0] = mnPadEvSet(p, PAD_BUTTON_CANCEL, PADEV_PRESS, hudRatingsBack);
        h[1] = mnPadEvSet(p, PADEV_UP, PADEV_REPEAT, hudRatingsUp);
        h[2] = mnPadEvSet(p, PADEV_DOWN, PADEV_REPEAT, hudRatingsDown);
        h[3] = mnPadEvSet(p, PADEV_LEFT, PADEV_REPEAT, hudRatingsLeft);
        h[4] = mnPadEvSet(p, PADEV_RIGHT, PADEV_REPEAT, hudRatingsRight);
        h[5] = mnPadEvSet(p, PAD_BUTTON_DECIDE, PADEV_PRESS, hudRatingsDecide);
        h[6] = mnPadEvSet(p, HUD_RATE_MODE_BUTTON, PADEV_PRESS, hudRatingsColumnMode);
    };
    for (int p = 0; p < kPads; p++)
        if (hudPadSide(p) >= 0) on(p), n++;
    // With no pad assigned to a side, pad 0 gets the keys, so that the list can still be left.
    if (!n) on(0);
}

constexpr float kNameZ = 2900.0f;  ///< in front of the list's panel and cursor
void namesOpen() {
    RatingsListWork& w = hudRatings;
    w.nameGroup = mnSpriteGroupMake(SPR_MODE_TEXTURED, kNameZ);
    const SprRect none{0, 0, 0, 0};
    for (auto& side : w.names)
        for (Sprite2D*& n : side) {
            // The pictures start hidden and are placed by drawRow(). Without a group the pointers
            // stay null, which drawRow() checks before hiding one.
            n = w.nameGroup ? mnSpriteMake(w.nameGroup, &none, nullptr) : nullptr;
            if (n) sprSetVisible(n, 0);
        }
}

// The common end of the four cursor moves, called after side, row or first has changed. A move
// without scrolling needs the redraw too, because the cursor is shown by the row's colour.
int32_t moved() {
    SD_call(SND_MOVE);
    drawAll();
    barsPlace();
    return PADEV_CONSUMED;
}

}  // namespace

// Ratings are stored in half points: index 13 is "6.5" and 20 is "10.0". Anything outside 0 to 20
// gives "-", so a raw 5-bit field, which can hold up to 31, can't read past the table.
const char* hudRatingString(int rating) {
    static constexpr const char* kStrings[22] = {"0.0", "0.5", "1.0", "1.5", "2.0", "2.5", "3.0", "3.5",
                                                 "4.0", "4.5", "5.0", "5.5", "6.0", "6.5", "7.0", "7.5",
                                                 "8.0", "8.5", "9.0", "9.5", "10.0", "-"};
    return kStrings[rating < 0 || rating > kUnrated ? kUnrated : rating];
}

// Finds the run that holds the grade and counts on from the run's first item. Grade 25 lies in 24
// to 26, which starts at item 0x25, so it gives 0x12b0026. The runs join up from 1 to 97, but the
// items don't rise with them: grades 49 and 50 use 0x7d and 0x7e.
TextId hudGradeCommentText(int grade) {
    // Runs of grades on runs of the group's items.
    struct Run {
        uint8_t first, last, item;
    };
    static constexpr Run kRuns[] = {
        {1, 8, 0x0a},   {9, 19, 0x14},  {20, 23, 0x20}, {24, 26, 0x25}, {27, 29, 0x29}, {30, 33, 0x2d}, {34, 38, 0x32},
        {39, 40, 0x38}, {41, 42, 0x3b}, {43, 46, 0x3e}, {47, 48, 0x43}, {49, 50, 0x7d}, {51, 52, 0x45}, {53, 55, 0x48},
        {56, 65, 0x4c}, {66, 67, 0x57}, {68, 75, 0x5a}, {76, 78, 0x63}, {79, 82, 0x67}, {83, 93, 0x6c}, {94, 97, 0x78},
    };
    for (const Run& r : kRuns)
        if (grade >= r.first && grade <= r.last) return T_COMMENTS + TextId(r.item + grade - r.first);
    return 0;
}

void hudRatingsComment() {
    RatingsListWork& w = hudRatings;
    if (!w.open) return;
    RatingsComment& c = w.comment;
    // The layout's own text part is only blanked. The comment is drawn by labels laid over its
    // rectangle, since those can be moved and clipped.
    mnItemSetString(&w.items[HUD_RATE_PART_COMMENT], " ");
    commentLabelsFree();
    c.offset = 0;
    c.delay = 0;
    const int rec = hudRatingsCursorRecord();
    const TextId text = rec >= 0 && hudIsFinalResult() ? hudGradeCommentText(hudStatPlayerGrade(w.side, rec)) : 0;
    const char* s = text ? sprTextGet(text) : nullptr;
    // With no text the function ends here, with the old labels gone and the width at 0, so the
    // line is empty and the marquee rests.
    if (!s || !s[0] || !c.widgets.panel) return;
    const float r[4] = {c.box[0], c.box[1], HUD_COMMENT_LABEL_W, c.box[3]};
    c.labels[0] = hudLabelCreate(c.widgets.panel, HUD_COMMENT_FONT, r, 0, s);
    c.width = sprTextMeasureWidth(HUD_COMMENT_FONT, s);
    // The repeat is needed only for a comment that moves; one that fits its box stands still with
    // a single label.
    if (c.width > c.box[2]) c.labels[1] = hudLabelCreate(c.widgets.panel, HUD_COMMENT_FONT, r, 0, s);
    for (Widget2D* l : c.labels)
        if (l) sprWidgetSetZ(l, kCommentZ);
    // The wait starts again whenever the comment is rebuilt, so moving the cursor gives the new
    // comment its pause before it starts to move.
    c.delay = 2 * int32_t(MatchFrameRate);
    commentPlace();
}

void hudRatingsMarquee() {
    RatingsComment& c = hudRatings.comment;
    if (c.width <= c.box[2]) return;
    if (c.delay > 0) {
        c.delay--;
        return;
    }
    c.offset -= 1.0f;
    // Wraps after one full period, at the moment the repeat has reached the box's left edge. A
    // comment 300 wide has a period of 320: at offset -320 the second label stands at the edge,
    // and offset 0 puts the first label there, so the jump can't be seen.
    if (c.offset <= -(c.width + HUD_COMMENT_GAP)) c.offset += c.width + HUD_COMMENT_GAP;
    commentPlace();
}

Widget2D* hudRatingsBar(int side) { return hudRatings.bars.bar[side & 1]; }

// Bits 12 to 14 count cautions and bit 11 is the sending-off. Two cautions are tested first and
// win over bit 11; a single caution is tested last and loses to it. So 0x2800 gives 1, 0x1800
// gives 2 and 0x1000 gives 0.
int hudRatingMarkKind(uint32_t markWord) {
    const uint32_t cautions = (markWord >> 12) & 7u;
    if (cautions == 2) return 1;
    if (markWord & (1u << 11)) return 2;
    if (cautions == 1) return 0;
    return -1;
}

void hudLineupOrderBuild(LineupOrderWork* out) {
    *out = LineupOrderWork{};
    for (int side = 0; side < 2; side++) {
        uint8_t* list = out->slots[side];
        std::memset(list, kNone, 18);
        for (int pos = 0; pos < 11; pos++) list[pos] = mtTeamBlock[side].roster[pos];
        out->count[side] = 11;
        for (const SubstitutionEntry& e : mtTeamBlock[side].subs) {
            // An entry whose two players are the same ends the list of substitutions.
            if (e.in == e.out) break;
            if (!hasMinute(side, e.in)) continue;
            // Looked up afresh for each substitution, because earlier inserts shift the list. It
            // also lets chains work: if 13 came on for 4 and 15 later for 13, the order becomes 4,
            // 13, 15. An entry with both men or neither in the list changes nothing.
            const int atOut = indexOf(list, out->count[side], e.out);
            const int atIn = indexOf(list, out->count[side], e.in);
            // The roster may hold either man at the place: the pair stands together.
            if (atOut >= 0 && atIn < 0) insertAt(list, &out->count[side], atOut + 1, e.in);
            else if (atIn >= 0 && atOut < 0) insertAt(list, &out->count[side], atIn, e.out);
        }
    }
}

void hudRatingsOpen() {
    RatingsListWork& w = hudRatings;
    // The cursor and scroll positions outlive the wipe, so a reopened list stands where it was
    // left. The column mode is not kept and starts again at the rating.
    const uint16_t side = w.side, row = w.row, f0 = w.first[0], f1 = w.first[1];
    w = RatingsListWork{};
    // The wipe leaves the handles at 0, which removeKeys() would take for real registrations.
    for (auto& pad : w.keys)
        for (int32_t& h : pad) h = -1;
    w.side = side, w.row = row, w.first[0] = f0, w.first[1] = f1;
    hudLineupOrderBuild(&w.order);
    for (int s = 0; s < 2; s++)
        for (int i = 0; i < 18; i++) {
            w.records[s][i] = kNone;
            if (i >= w.order.count[s]) continue;
            // A record count of 255 means there are no records for the side.
            const int n = hudPlayerRecords.count[s] == 255 ? 0 : std::min<int>(hudPlayerRecords.count[s], 18);
            // Records are stored in an order of their own, so each line-up slot is searched for.
            // The index found is what drawRow() and the cursor use.
            const int at = indexOf(hudPlayerRecords.slot[s], n, w.order.slots[s][i]);
            if (at < 0) continue;
            w.records[s][i] = uint8_t(at);
            if (hudRatingMarkKind(hudPlayerRecords.players[s][at].word[6]) >= 0) w.anyMark = 1;
        }
    LayoutDef* def = sprLayoutDefFind(HUD_RESULT_LAYOUT);
    // Without the layout the list stays closed: open is still 0, so the pad handlers pass their
    // keys on, and the result view has not been hidden.
    if (!def) return;
    hudResultViewShow(0);
    mnPageBuild(&w.menu, w.items, nullptr, def, kRatingsTable.cmds, 1 + HUD_RATING_PARTS);
    // Set before drawAll(), because hudRatingsComment() returns at once while the list is not
    // open. namesOpen() and commentOpen() come before it too, as drawing uses their sprites and
    // panel.
    w.open = 1;
    mnItemSetTextIdFit(&w.items[0], T_TITLE);
    for (int s = 0; s < 2; s++) {
        const char* name = dbGetTeamName(mtMatchSetup.teamId[s], 0, 0);
        mnItemSetString(&w.items[1 + s], name ? name : "");
    }
    mnItemSetTextIdFit(&w.items[HUD_RATE_PART_BACK], T_BACK);
    namesOpen();
    commentOpen();
    drawAll();
    mnPageShow(&w.menu, 1);
    barsOpen();
    registerKeys();
    modeGuide();
}

// Releases what hudRatingsOpen() made but leaves the cursor, scroll positions and line-up tables
// alone. The keys go first, so that no handler is registered for a page being destroyed.
void hudRatingsClose() {
    RatingsListWork& w = hudRatings;
    removeKeys();
    commentClose();
    barsClose();
    if (w.nameGroup) sprGroupDestroy(w.nameGroup);
    w.nameGroup = nullptr;
    for (auto& side : w.names)
        for (Sprite2D*& n : side) n = nullptr;
    if (w.open) mnPageDestroy(&w.menu);
    w.menu = MatchMenuPage{};
    w.open = 0;
}

int32_t hudRatingsStep() {
    switch (gStep) {
    case 0:
        hudRatingsOpen();
        gStep = 1;
        return 0;
    case 1:
        return 0;
    default:
        // Reached once gStep is 2. Both screens are closed here, since the detail screen may have
        // taken the list's place while gStep was still 1.
        hudRatingsClose();
        hudDetailClose();
        // The column key's entry is the list's own: the menu has no such key.
        hudResultGuideText(HUD_RATE_MODE_BUTTON, 0);
        gStep = 0;
        return 1;
    }
}

// Goes from the cursor to a record index by way of the line-up order. It gives -1 past the end of
// the side and for a player without a record, and hudRatingsDecide() then refuses the key.
int hudRatingsCursorRecord() {
    const RatingsListWork& w = hudRatings;
    const int i = w.first[w.side] + w.row;
    return i < w.order.count[w.side] ? (w.records[w.side][i] == kNone ? -1 : w.records[w.side][i]) : -1;
}

int32_t hudRatingsBack(int, int, int, int32_t) {
    if (!hudRatings.open || gStep != 1) return PADEV_PASS;
    SD_call(SND_BACK);
    // Only marks the list as finished; the next hudRatingsStep() does the closing and returns 1.
    gStep = 2;
    return PADEV_CONSUMED;
}
int32_t hudRatingsDecide(int, int, int, int32_t) {
    RatingsListWork& w = hudRatings;
    if (!w.open || gStep != 1 || hudRatingsCursorRecord() < 0) return PADEV_PASS;
    SD_call(SND_DECIDE);
    // Read before the close and passed on as a line-up index, not a record index.
    const int side = w.side, index = w.first[w.side] + w.row;
    hudRatingsClose();
    hudDetailOpen(side, index);
    return PADEV_CONSUMED;
}
int32_t hudRatingsUp(int, int, int, int32_t) {
    RatingsListWork& w = hudRatings;
    if (!w.open || w.first[w.side] + w.row <= 0) return PADEV_PASS;
    if (w.row > 0) w.row--;
    else w.first[w.side]--;
    return moved();
}
// Moves the cursor down to the bottom row, then scrolls the list under it. With 14 players the row
// goes to 10, then first goes to 3; 3 + 10 is the last player, and a further press is passed on
// without a sound.
int32_t hudRatingsDown(int, int, int, int32_t) {
    RatingsListWork& w = hudRatings;
    if (!w.open || w.first[w.side] + w.row >= w.order.count[w.side] - 1) return PADEV_PASS;
    if (w.row < HUD_RATING_ROWS - 1) w.row++;
    else w.first[w.side]++;
    return moved();
}
int32_t hudRatingsLeft(int, int, int, int32_t) {
    RatingsListWork& w = hudRatings;
    if (!w.open || w.side == 0) return PADEV_PASS;
    // Row and scroll position need no adjusting: each side has its own first row, and
    // hudLineupOrderBuild() gives both sides at least eleven entries, enough for rows 0 to 10.
    w.side = 0;
    return moved();
}
int32_t hudRatingsRight(int, int, int, int32_t) {
    RatingsListWork& w = hudRatings;
    if (!w.open || w.side == 1) return PADEV_PASS;
    w.side = 1;
    return moved();
}

// Tries the other two modes in cyclic order and takes the first on offer. From the rating, before
// the result is final, minutes are skipped and cards follow if someone has a mark; otherwise the
// rating itself comes back, which callers read as no change.
int hudRatingsNextMode(int mode, int final, int anyMark) {
    for (int k = 1; k < HUD_RATE_MODES; k++) {
        const int next = (mode + k) % HUD_RATE_MODES;
        if (next == HUD_RATE_MODE_MINUTES && !final) continue;
        if (next == HUD_RATE_MODE_CARDS && !anyMark) continue;
        return next;
    }
    return mode;
}

int32_t hudRatingsColumnMode(int, int, int, int32_t) {
    RatingsListWork& w = hudRatings;
    if (!w.open || gStep != 1) return PADEV_PASS;
    const int next = hudRatingsNextMode(w.columnMode, hudIsFinalResult(), w.anyMark);
    if (next == w.columnMode) return PADEV_PASS;
    w.columnMode = uint16_t(next);
    SD_call(SND_VALUE);
    // The guide is worked out from the current mode, so it has to follow the change above.
    modeGuide();
    drawAll();
    return PADEV_CONSUMED;
}

void hudRatingsReset() {
    hudRatingsClose();
    hudRatings = RatingsListWork{};
    // The handles need -1 here as well, since the cleared record holds zeros.
    for (auto& pad : hudRatings.keys)
        for (int32_t& h : pad) h = -1;
    gStep = 0;
}
