/*
 * Counts two online players' points up or down to their new totals and blinks an indicator when a
 * rank has changed. hudPointsPanelStart resets one player and, if nothing exists yet, builds the
 * page and task both share. The task runs hudPointsPanelStep, which takes each player through
 * asking for the change, waiting, counting and done. All state sits in hudPoints until
 * hudPointsPanelStop clears it, after which a start builds anew.
 */
#include "matchui/result/pointspanel.h"

#include <cstdio>
#include <cstring>

#include "match/core/match.h"
#include "matchui/result/resultview.h"
#include "net/online/online.h"
#include "runtime/task.h"
#include "ui/text.h"
#include "ui/ui.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"

PointsPanel hudPoints;

namespace {

// The panel's three layouts, then each player's name, points, change and sign.
struct PointsTable {
    MatchMenuCmd cmds[HUD_POINTS_LAYOUTS + HUD_POINTS_TEXTS];
    constexpr PointsTable() : cmds{} {
        cmds[0] = {HUD_POINTS_SEQUENCE, MN_PAGE_LAYOUT, 0};
        cmds[1] = {HUD_RANK_SEQUENCE, MN_PAGE_LAYOUT, 0};
        cmds[2] = {HUD_RANK_SEQUENCE + 1, MN_PAGE_LAYOUT, 0};
        for (int i = 0; i < HUD_POINTS_TEXTS; i++) cmds[HUD_POINTS_LAYOUTS + i] = {HUD_POINTS_SEQUENCE, MN_PAGE_TEXT, int16_t(i)};
    }
};
constexpr PointsTable kPointsTable{};
constexpr int kRankUp = 1, kRankDown = 0;  ///< the indicator's steps
constexpr int32_t kBlinkBit = 8;           ///< shown while this bit of the counter is set
constexpr int32_t kWaitPerLength = 4;      ///< frames of wait per step of the match-length setting

// Four texts a player, in the table's order, so player 1's begin at item 4.
MatchMenuItem* text(int player, int k) { return &hudPoints.items[4 * (player & 1) + k]; }
// Layout 0 is shared by both players; 1 and 2 are their indicators. The table's order fixes these
// numbers.
Layout2D* indicator(int player) { return mnPageLayout(&hudPoints.page, 1 + (player & 1)); }
void setNumber(int player, int k, int32_t v) {
    if (hudPoints.built) mnItemSetNumber(text(player, k), v);
}
void setString(int player, int k, const char* s) {
    if (hudPoints.built) mnItemSetString(text(player, k), s);
}
void showName(int player) {
    OnlPointsInfo info{};
    onlLobbyPointsInfo(player, &info);
    setString(player, HUD_POINTS_NAME, info.name && info.name[0] ? info.name : " ");
}
void indicatorShow(int player, int shown) {
    if (Layout2D* l = indicator(player)) sprLayoutSetVisible(l, uint8_t(shown ? 1 : 0));
}
int32_t magnitude(int32_t v) { return v < 0 ? -v : v; }

int32_t taskInit(void*, uint32_t, TaskRecord*) { return 1; }
int32_t taskMain(void*) {
    hudPointsPanelStep();
    return 0;
}
int32_t taskExit(void*) { return 0; }

void build() {
    PointsPanel& p = hudPoints;
    LayoutDef* def = sprLayoutDefFind(HUD_RESULT_LAYOUT_ONLINE);
    // Without the layout definition built stays 0 and the text setters do nothing, but the task is
    // still made, so the players' steps advance all the same.
    if (def) {
        mnPageBuild(&p.page, p.items, nullptr, def, kPointsTable.cmds, HUD_POINTS_LAYOUTS + HUD_POINTS_TEXTS);
        p.built = 1;
        mnPageShow(&p.page, 0);
        // A row shows once its player is started.
        for (MatchMenuItem& item : p.items) mnItemShow(&item, 0);
    }
    p.task = taskCreate(taskInit, taskMain, taskExit, 0, 0, "PointsPanel");
    if (p.task) taskAddUpdate(p.task);
}

void stepPlayer(int n) {
    PointsPlayer& q = hudPoints.players[n];
    switch (q.step) {
    case HUD_POINTS_1_ASK: {
        // The routine is asked again on each step until it returns something other than 0; 0 means
        // there is no change to show yet.
        const int32_t change = q.routine ? q.routine(n) : 0;
        if (!change) break;
        q.change = change;
        q.target = q.shown + change;
        // A match-length setting of 10 gives 40 steps of wait.
        q.wait = kWaitPerLength * int32_t(mtMatchLength);
        setNumber(n, HUD_POINTS_CHANGE, magnitude(change));
        setString(n, HUD_POINTS_SIGN, change > 0 ? "+" : "-");
        q.step = HUD_POINTS_2_WAIT;
        break;
    }
    case HUD_POINTS_2_WAIT:
        if (q.wait > 0) q.wait--;
        if (q.wait <= 0) q.step = HUD_POINTS_3_COUNT;
        break;
    case HUD_POINTS_3_COUNT: {
        q.shown = hudPointsCountStep(q.shown, q.target);
        setNumber(n, HUD_POINTS_VALUE, q.shown);
        // The change shown is what is still to be counted, so it falls to 0 as the points reach
        // the target.
        setNumber(n, HUD_POINTS_CHANGE, magnitude(q.target - q.shown));
        if (q.shown != q.target) break;
        OnlPointsInfo info{};
        onlLobbyPointsInfo(n, &info);
        showName(n);
        // The lobby info is read again once the count ends. A smaller rank number is better: going
        // from 12 to 9 picks the up step.
        if (info.newRank != info.oldRank) {
            if (Layout2D* l = indicator(n)) sprLayoutSetStep(l, info.newRank <= info.oldRank ? kRankUp : kRankDown);
            q.blink = 1;
        }
        q.step = HUD_POINTS_DONE;
        break;
    }
    default: break;
    }
    // Runs in the same step that sets blink to 1. Bit 8 keeps the indicator hidden for counts 1 to
    // 7, shows it for 8 to 15, hides it for 16 to 23 and so on. The count goes on while the panel
    // is hidden.
    if (q.blink > 0) {
        indicatorShow(n, q.shownFlag && (q.blink & kBlinkBit));
        if (++q.blink > HUD_POINTS_BLINK_FRAMES) {
            q.blink = 0;
            indicatorShow(n, 0);
        }
    }
}

}  // namespace

int32_t hudPointsCountStep(int32_t shown, int32_t target) {
    const int32_t left = target - shown;
    // Big steps while far off, single ones when near. The step is also cut to what is left, so the
    // count lands exactly on the target, which the counting state waits for.
    const int32_t by = magnitude(left) < HUD_POINTS_NEAR ? 1 : HUD_POINTS_BIG_STEP;
    if (left > 0) return shown + (left < by ? left : by);
    if (left < 0) return shown - (-left < by ? -left : by);
    return shown;
}

void hudPointsPanelStart(int player, int32_t startPoints, PointsChangeRoutine change) {
    PointsPanel& p = hudPoints;
    // Whichever player starts first builds for both; the second start finds the task or page and
    // only resets its own player.
    if (!p.task && !p.built) build();
    PointsPlayer& q = p.players[player & 1];
    q = PointsPlayer{};
    q.shown = q.target = startPoints;
    q.routine = change;
    indicatorShow(player, 0);
    q.step = HUD_POINTS_1_ASK;
    setNumber(player, HUD_POINTS_VALUE, startPoints);
    setString(player, HUD_POINTS_CHANGE, " ");
    setString(player, HUD_POINTS_SIGN, " ");
    showName(player);
    // Comes after the reset above, which cleared shownFlag.
    hudPointsPanelShow(player, 1);
}

void hudPointsPanelShow(int player, int shown) {
    PointsPanel& p = hudPoints;
    PointsPlayer& q = p.players[player & 1];
    q.shownFlag = uint8_t(shown ? 1 : 0);
    if (!p.built) return;
    // The shared layout stays visible while either player is shown, so hiding one doesn't take it
    // from the other.
    if (Layout2D* l = mnPageLayout(&p.page, 0)) sprLayoutSetVisible(l, uint8_t(p.players[0].shownFlag || p.players[1].shownFlag));
    for (int k = 0; k < 4; k++) mnItemShow(text(player, k), q.shownFlag);
    // The indicator is only ever hidden here; stepPlayer shows it when the blink calls for it.
    if (!shown || !q.blink) indicatorShow(player, 0);
}

void hudPointsPanelStep() {
    for (int n = 0; n < 2; n++) stepPlayer(n);
}

void hudPointsPanelSetLayer(int layer) {
    PointsPanel& p = hudPoints;
    if (!p.built) return;
    for (int i = 0; i < HUD_POINTS_LAYOUTS; i++)
        if (Layout2D* l = mnPageLayout(&p.page, i)) sprLayoutSetLayer(l, uint8_t(layer));
    // The player texts get the layer one by one, besides the layouts; items without a text part
    // are skipped.
    for (MatchMenuItem& item : p.items)
        if (item.part && item.part->kind == LAYOUT_PART_TEXT) sprTextSetLayer(sprLayoutPartText(item.part), uint8_t(layer));
}

void hudPointsPanelStop() {
    PointsPanel& p = hudPoints;
    // The task goes before the page it updates. Clearing the state lets the next start build again
    // and makes a repeated stop harmless.
    if (p.task) taskDiscard(p.task);
    if (p.built) mnPageDestroy(&p.page);
    p = PointsPanel{};
}

void hudPointsReset() { hudPointsPanelStop(); }
