/*
 * Drives the in-match score and clock overlay by polling match state and touching the layout only
 * where something changed. Install builds the box and registers the update, end, show and alpha
 * hooks, which all work on the one shared gBoard. Each update copies scores and clock into value
 * fields, picks a layout step from the show flags, rewrites the texts whose value differs from the
 * one shown, and advances a running fade. Invalidate makes the next update treat layout and texts
 * as changed.
 */
#include "matchui/overlay/scoreboard.h"

#include <cstdio>
#include <cstring>

#include "match/camera/records/clock.h"
#include "match/camera/records/teamrecords.h"
#include "database/staticteams.h"
#include "match/core/match.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/overlay/hudkit.h"
#include "matchui/overlay/hudres.h"
#include "matchui/overlay/hudstyle.h"
#include "matchui/overlay/hudtask.h"
#include "ui/layout.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/tween.h"

namespace {

constexpr int kGameModeFive = 5;
constexpr int kHidden = 8;
// Layout rows and columns run 0 to 2, so this value matches none and forces layoutStep past its
// early return.
constexpr uint8_t kNoLayout = 255;
constexpr int16_t kForce = -1;  // a shown value no field has
constexpr int kMost = 99;
// Order matters: loops reach the scores as TEXT_LEFT + n, the clock as TEXT_MINUTES + n, and the
// clock group as the run from TEXT_PERIOD to TEXT_SECONDS.
enum : int { TEXT_LEFT, TEXT_RIGHT, TEXT_PERIOD, TEXT_MINUTES, TEXT_SECONDS, TEXT_BEFORE, TEXTS };
// Rows: no clock, running clock, before kick-off. Columns: no score, score, score with ends
// swapped. A running clock with swapped ends is row 1, column 2, so step 1; only row 0, column 0
// hides the box.
constexpr int kSteps[3][3] = {{8, 4, 5}, {6, 0, 1}, {7, 2, 3}};
// Period names: group 10, items 18, 20, 17, 19 for periods 0 to 3.
constexpr TextId kPeriodNames[4] = {0x000A0012, 0x000A0014, 0x000A0011, 0x000A0013};

constexpr HudTextEntry kTexts[TEXTS] = {{0, nullptr, 0}, {1, nullptr, 1}, {2, nullptr, 2},
                                        {3, nullptr, 3}, {4, nullptr, 4}, {5, nullptr, 5}};
// One descriptor serves every style: sequence 0, emblems at parts 0 and 1.
constexpr HudDescriptor kDescriptor{0, 0, 0, TEXTS, nullptr, 0, kTexts, TEXTS, nullptr, 0, nullptr, 0};
constexpr HudStyleTable kStyleTable = hudStyleTableOf(&kDescriptor, 0);

// The latest reading beside the one last written to its text; a text is rewritten only while the
// two differ.
struct Field {
    int16_t value, shown;
};
struct Scoreboard {
    HudLayoutBox* box;
    const HudDescriptor* descriptor;
    LayoutPart* emblems[2];
    uint32_t emblemPart[2];  // the parts they were last placed at
    Tween fade;
    Field score[2];
    Field minutes, seconds, period;
    uint8_t show, showAgain, scoreShown, clockShown;
    uint8_t row, column;
    int step;
};
Scoreboard gBoard;

bool modeFive() { return mtGameModeWord == kGameModeFive; }

Text2D* text(int n) { return sprLayoutPartText(hudPartArrayGet(hudLayoutBoxGetArray(gBoard.box, 1), n)); }
Sprite2D* emblem(int n) {
    LayoutPart* p = gBoard.emblems[n];
    return p ? sprGroupGetSprite(static_cast<SpriteGroup*>(p->object), 0) : nullptr;
}
Layout2D* layout() { return gBoard.box ? gBoard.box->layout : nullptr; }

void setText(int n, const char* s) {
    Text2D* t = text(n);
    if (t) sprTextSetString(t, s);
}
void showText(int n, int on) { sprTextSetVisible(text(n), uint8_t(on ? 1 : 0)); }

// Ids from DB_STATIC_TEAM_FIRST_SPLIT up are matched by their offset against secondId, lower ones
// directly against firstId. An id past the last, or without an entry, has no flags.
uint8_t staticTeamFlags(uint32_t team) {
    if (team > uint32_t(DB_STATIC_TEAM_LAST_ID)) return 0;
    const bool split = team >= uint32_t(DB_STATIC_TEAM_FIRST_SPLIT);
    for (int i = 0; i < DB_STATIC_TEAMS; i++) {
        const StaticTeamEntry& e = dbStaticTeams[i];
        if (split ? e.secondId == int(team) - DB_STATIC_TEAM_FIRST_SPLIT : e.firstId == int(team)) return e.flags;
    }
    return 0;
}

// Both sides' teams asking for it move the emblems to their other places
// (parts 2 and 3), still anchored at their own.
uint32_t emblemPart(int n) {
    const bool other = (staticTeamFlags(mtMatchSetup.teamId[0]) & DB_TEAM_INFO_ALT_EMBLEM) &&
                       (staticTeamFlags(mtMatchSetup.teamId[1]) & DB_TEAM_INFO_ALT_EMBLEM);
    return uint32_t(n + (other ? 2 : 0));
}

void placeEmblems() {
    for (int n = 0; n < 2; n++) {
        // Odd periods exchange the emblems: in period 1, emblem 0 shows side 1 and emblem 1 shows
        // side 0.
        const int side = n ^ (mtPeriod & 1);
        gBoard.emblemPart[n] = emblemPart(n);
        hudEmblemAtPart(emblem(n), side, 1, layout(), gBoard.emblemPart[n], uint32_t(n));
        if (gBoard.emblems[n]) gBoard.emblems[n]->dirty = 1;  // the layout puts the new size at its place
    }
}

// Text and emblem visibility is set only when the row or column changes, so anything that alters
// it elsewhere must invalidate to have it restored.
void layoutStep() {
    // A refresh forces row 0 and column 0, which is step 8, so the box hides; the first update
    // after it finds a different pair and lays everything out again.
    const bool relayout = mmHudIsRefreshing();
    int row = !relayout && gBoard.show && gBoard.clockShown && gBoard.showAgain ? 1 : 0;
    // With no game time elapsed in periods 0 and 1, the single TEXT_BEFORE text replaces period,
    // minutes and seconds.
    if (row == 1 && recGetPeriodGameTime() == 0 && mtPeriod < 2) row = 2;
    int column = !relayout && gBoard.show && gBoard.scoreShown ? 1 : 0;
    if (column == 1 && mtEndSwap) column = 2;
    if (row == gBoard.row && column == gBoard.column) return;
    gBoard.row = uint8_t(row);
    gBoard.column = uint8_t(column);
    gBoard.step = kSteps[row][column];
    if (gBoard.step == kHidden) {
        hudBoxSetVisible(gBoard.box, 0);
    } else {
        hudBoxSetVisible(gBoard.box, 1);
        sprLayoutSetStep(layout(), gBoard.step);
        placeEmblems();
    }
    for (int n = TEXT_PERIOD; n <= TEXT_SECONDS; n++) showText(n, row == 1);
    showText(TEXT_BEFORE, row == 2);
    const int scores = column != 0;
    showText(TEXT_LEFT, scores);
    showText(TEXT_RIGHT, scores);
    for (int n = 0; n < 2; n++) sprSetVisible(emblem(n), scores);
}

void refreshTexts() {
    char s[8];
    for (int n = 0; n < 2; n++) {
        Field& f = gBoard.score[n];
        if (f.value == f.shown) continue;
        // Capped at two digits, while shown keeps the uncapped value: going from 99 to 100 writes
        // "99" once more and then settles.
        std::snprintf(s, sizeof s, "%d", f.value > kMost ? kMost : f.value);
        setText(TEXT_LEFT + n, s);
        f.shown = f.value;
    }
    Field* two[2] = {&gBoard.minutes, &gBoard.seconds};
    for (int n = 0; n < 2; n++) {
        Field& f = *two[n];
        if (f.value == f.shown) continue;
        std::snprintf(s, sizeof s, "%02d", f.value > kMost ? kMost : f.value);
        setText(TEXT_MINUTES + n, s);
        f.shown = f.value;
    }
    if (gBoard.period.value != gBoard.period.shown) {
        const int p = gBoard.period.value;
        const char* name = sprTextGet(kPeriodNames[p >= 0 && p < 4 ? p : 0]);
        setText(TEXT_PERIOD, name ? name : "");
        gBoard.period.shown = gBoard.period.value;
    }
}

void applyAlpha(int alpha) {
    hudBoxSetAlpha(gBoard.box, alpha);
    for (int n = 0; n < 2; n++) sprSetAlpha(emblem(n), uint8_t(alpha));
    hudTextsSetAlpha(hudLayoutBoxGetArray(gBoard.box, 1), alpha);
}

void update() {
    // Swapped ends swap the scores too: with e at 1, the left score is team 1's and the right one
    // team 0's.
    const int e = mtEndSwap ? 1 : 0;
    gBoard.score[0].value = int16_t(recGetTeamScore(e, 0));
    gBoard.score[1].value = int16_t(recGetTeamScore(e ^ 1, 0));
    int minute = 0, second = 0;
    const int period = recGetClockDisplay(&minute, &second);
    // Minutes arrive counted from the start of the period. Minute 3 of period 1 becomes 48 and
    // minute 4 of period 3 becomes 19; periods 0 and 2 both count from 0.
    if (period == 1) minute += 45;
    else if (period == 3) minute += 15;
    gBoard.minutes.value = int16_t(minute);
    gBoard.seconds.value = int16_t(second);
    gBoard.period.value = int16_t(period);
    layoutStep();
    // While the user flag is set the texts stay as they are; value and shown still differ, so the
    // change is written once the flag clears.
    if (!mmHudGetUserFlag()) refreshTexts();
    if (ovlTweenIsMoving(&gBoard.fade)) applyAlpha(ovlTweenStep(&gBoard.fade));
}

void end() {
    hudLayoutBoxDestroy(gBoard.box);
    std::memset(&gBoard, 0, sizeof gBoard);
}

// Returns the flag actually stored, which is 0 in game mode five even when showing was asked for.
int onShow(int visible) {
    gBoard.show = gBoard.showAgain = uint8_t(visible && !modeFive() ? 1 : 0);
    return gBoard.show;
}
int onAlpha(int alpha) {
    // Value and target are set alike so that no earlier fade carries on from the new alpha.
    gBoard.fade.value = gBoard.fade.target = int16_t(alpha);
    applyAlpha(alpha);
    return alpha;
}

}  // namespace

// The clear must come before the box is stored and the hooks are registered. It also zeroes
// scoreShown and clockShown, so the box stays hidden until one of their setters is called after
// the install.
void hudScoreboardInstall() {
    const HudDescriptor* d = hudScoreboardDescriptor();
    std::memset(&gBoard, 0, sizeof gBoard);
    gBoard.descriptor = d;
    gBoard.box = hudLayoutBoxCreate(hudStyleLayoutId(), d->sequence);
    hudLayoutBoxBuild(gBoard.box, d, hudStyleLayoutId());
    for (int n = 0; n < 2; n++) gBoard.emblems[n] = hudLayoutAddSpriteGroup(layout(), uint32_t(n), 1);
    hudLayoutBoxSetLayer(gBoard.box, HUD_LAYER);
    // The cleared row and column would equal a hidden first layout, and layoutStep would return
    // without hiding the box.
    hudScoreboardInvalidate();
    mmHudElementRegister(HUD_SLOT_SCOREBOARD, update, end);
    mmHudElementSetDisplayFns(HUD_SLOT_SCOREBOARD, onShow, onAlpha);
}

const HudDescriptor* hudScoreboardDescriptor() { return hudStyleRow(&kStyleTable, hudGetStyle())->descriptor; }
const HudDescriptor* hudScoreboardBuiltDescriptor() { return gBoard.descriptor; }

void hudScoreboardInvalidate() {
    for (Field& f : gBoard.score) f.shown = kForce;
    gBoard.minutes.shown = gBoard.seconds.shown = gBoard.period.shown = kForce;
    gBoard.row = gBoard.column = kNoLayout;
}

// The game mode is tested when this is called, not at each update, so a later mode change takes
// effect only at the next call.
void hudScoreboardSetScoreShown(int on) { gBoard.scoreShown = uint8_t(on && !modeFive() ? 1 : 0); }
void hudScoreboardSetClockShown(int on) { gBoard.clockShown = uint8_t(on && !modeFive() ? 1 : 0); }
int hudScoreboardStep(int row, int column) {
    return row >= 0 && row < 3 && column >= 0 && column < 3 ? kSteps[row][column] : kHidden;
}

int hudScoreboardShownStep() { return gBoard.box && sprLayoutIsVisible(layout()) ? gBoard.step : kHidden; }
const char* hudScoreboardText(int n) { return text(n) ? sprTextGetString(text(n)) : nullptr; }
int hudScoreboardTextVisible(int n) { return text(n) ? text(n)->visible : 0; }
int hudScoreboardEmblemVisible(int n) { return emblem(n) ? emblem(n)->visible : 0; }
HudLayoutBox* hudScoreboardBox() { return gBoard.box; }

// Forgets the box without destroying it, unlike end(), so it suits only a box whose memory is
// already gone.
void hudScoreboardReset() { gBoard = {}; }
uint32_t hudScoreboardEmblemPart(int n) { return gBoard.emblemPart[n & 1]; }
