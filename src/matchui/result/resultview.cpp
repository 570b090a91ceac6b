/*
 * Builds the score board shown at a period or match end and runs the menu beneath it.
 * hudResultViewBuild gathers the scores, lets hudResultBoardMake decide heading, cells and panel
 * step, and writes the answer into the page's labels. hudPostMatchMenuStep is called repeatedly:
 * it builds the menu, waits while the pad handlers move the cursor or choose, then takes the menu
 * down and returns the chosen code. The board outlives the menu, so other result pages can reuse
 * its panels, bars and guide until mpResultFree. hudResultView, hudMenu and gTicker hold the
 * shared state.
 */
#include "matchui/result/resultview.h"
#include "matchui/result/roundticker.h"

#include <cstdio>
#include <cstring>

#include "database/team.h"
#include "match/camera/records/teamrecords.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/sidecfg.h"
#include "match/setpiece/manager/subquery.h"
#include "matchui/awardpopup.h"
#include "matchui/menus/chrome.h"
#include "matchui/overlay/hudkit.h"
#include "matchui/pause/pausedialog.h"
#include "matchui/pauseflags.h"
#include "matchui/result/absence.h"
#include "matchui/result/pointspanel.h"
#include "matchui/menupages.h"
#include "matchui/result/restask.h"
#include "matchui/result/resultshots.h"
#include "matchui/result/statpages.h"
#include "matchui/result/stats.h"
#include "matchui/result/teamchange.h"
#include "matchui/unlocks.h"
#include "net/transport/transport.h"
#include "sound/sound.h"
#include "ui/arrow.h"
#include "ui/btnguide.h"
#include "ui/cursor.h"
#include "ui/dialog.h"
#include "ui/drawpair.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/padev.h"
#include "ui/sprite.h"
#include "ui/texreg.h"
#include "ui/widget.h"

ResultView hudResultView;
PostMatchMenu hudMenu;
PostMatchAuto hudMenuAuto;

namespace {

enum : TextId {
    T_FULL_TIME = 0xb000d,
    T_HALF_TIME = 0xb000c,
    T_PENALTIES = 0xb000e,
    T_EXTRA_TIME = 0xb0010,
    T_SECOND_HALF = 0xa0041,
    T_SHOOTOUT = 0xa0068,
    T_CARRIED = 0xa0078,
    T_PLAY_AGAIN = 0xc0013,
    T_QUIT = 0xc0018,
    T_TEAM_SETUP = 0xc0004,
    T_STATISTICS = 0xa0045,
    T_RATINGS = 0xa0040,
    T_CHANGE_TEAMS = 0xa005e,
    T_NET_END = 0x1f90003,
    T_NET_LOBBY = 0x1f90007,
    T_ALL_RESULTS = 0xa0053,
};
// The codes hudPostMatchMenuStep hands back. C_LEAVE stands behind several texts, such as going on
// to the next period and quitting at a break, so a code alone does not say which item was picked.
enum : uint32_t { C_SUB = 2, C_STATS = 3, C_RATINGS = 4, C_TEAMS = 5, C_LEAVE = 8, C_AGAIN = 9 };
constexpr uint32_t SND_DECIDE = 0x84008400, SND_MOVE = 0x8400f802, SND_REFUSED = 0x8c008005;
constexpr uint32_t SND_BACK = 0x84008401;
constexpr uint32_t T_QUIT_SURE = 0xc0039;    ///< the break's quit confirmation
constexpr float kQuitDialogDepth = 2250.0f;
constexpr uint8_t kQuitChosen = 2;           ///< the result task's quit state the yes leaves: the match ends
constexpr uint8_t kFlagDisabled = 3;
constexpr uint8_t kColourDisabled = 22, kColourCursor = 20, kColourNormal = 21;
constexpr int kPads = 8;
constexpr uint32_t kAnchorPart = 0;
constexpr int kExtraTeamFirst = 57, kExtraTeamLast = 63;
constexpr int kGameModeShootout = 7;
constexpr int32_t kGuideResult = 0;  ///< the board's guide: its bar with the confirm key
constexpr int32_t kGuideClosed = 27;
constexpr float kAwardRect[4] = {110, 135, 130, 50};  ///< the match award pop-up, sliding up to y 136
constexpr int kBlockedKind = 3;
constexpr float kEmblemZ = 3000;  ///< in front of the board's panel, behind its texts
constexpr int kEmblemKindBig = 2;
constexpr uint16_t kEmblemTexels = 64;
constexpr uint8_t kShadowAlpha = 128;

// The view's page: the main panel's heading, names and scores, the period
// panel's cells and labels.
const MatchMenuCmd kViewTable[] = {
    {0, MN_PAGE_LAYOUT, 0}, {1, MN_PAGE_LAYOUT, 0},
    {0, MN_PAGE_TEXT, 0},   {0, MN_PAGE_TEXT, 1},  {0, MN_PAGE_TEXT, 2},  {0, MN_PAGE_TEXT, 3},
    {0, MN_PAGE_TEXT, 4},   {1, MN_PAGE_TEXT, 0},  {1, MN_PAGE_TEXT, 1},  {1, MN_PAGE_TEXT, 2},
    {1, MN_PAGE_TEXT, 3},   {1, MN_PAGE_TEXT, 4},  {1, MN_PAGE_TEXT, 5},  {1, MN_PAGE_TEXT, 6},
    {1, MN_PAGE_TEXT, 7},   {1, MN_PAGE_TEXT, 8},  {1, MN_PAGE_TEXT, 9},  {1, MN_PAGE_TEXT, 10},
    {1, MN_PAGE_TEXT, 11},
};
constexpr int kViewEntries = int(sizeof kViewTable / sizeof kViewTable[0]);
const MatchMenuCmd kMenuTable[] = {
    {2, MN_PAGE_LAYOUT, 8}, {2, MN_PAGE_TEXT, 0}, {2, MN_PAGE_TEXT, 1}, {2, MN_PAGE_TEXT, 2},
    {2, MN_PAGE_TEXT, 3},   {2, MN_PAGE_TEXT, 4}, {2, MN_PAGE_TEXT, 5}, {2, MN_PAGE_TEXT, 6},
    {2, MN_PAGE_TEXT, 7},   {2, MN_PAGE_CURSOR, MN_PART_DEPTH_3500},
};
constexpr int kMenuEntries = int(sizeof kMenuTable / sizeof kMenuTable[0]);

bool online() { return netIsActive() != 0; }
// Periods above 4 count as 4, which keeps the value inside the tables and tests that take an end
// kind.
int endKind() { return mtPeriod > 4 ? 4 : mtPeriod; }
constexpr int kEndExtra = 0;  // no match flow keeps the "shoot-out follows directly" byte yet

// Item tables by situation.
struct ListRow {
    int count;
    PostMatchItem items[HUD_MENU_ITEMS_MOST];
};
const ListRow kEndSingle = {5, {{C_AGAIN, T_PLAY_AGAIN}, {C_LEAVE, T_QUIT}, {C_TEAMS, T_CHANGE_TEAMS},
                                {C_STATS, T_STATISTICS}, {C_RATINGS, T_RATINGS}}};
// In the online rows everything but the statistics carries C_LEAVE, even play again, so C_AGAIN
// and C_TEAMS come only from the offline rows.
const ListRow kEndNet5 = {4, {{C_LEAVE, T_PLAY_AGAIN}, {C_LEAVE, T_NET_END}, {C_LEAVE, T_CHANGE_TEAMS},
                              {C_STATS, T_STATISTICS}}};
const ListRow kEndNet6 = {2, {{C_LEAVE, T_NET_END}, {C_STATS, T_STATISTICS}}};
const ListRow kEndNet = {5, {{C_LEAVE, T_PLAY_AGAIN}, {C_LEAVE, T_NET_END}, {C_LEAVE, T_CHANGE_TEAMS},
                             {C_LEAVE, T_NET_LOBBY}, {C_STATS, T_STATISTICS}}};
const ListRow kEndShootout = {3, {{C_AGAIN, T_PLAY_AGAIN}, {C_LEAVE, T_QUIT}, {C_TEAMS, T_CHANGE_TEAMS}}};
struct ModeEnd {
    int mode;
    TextId leave;
};
constexpr ModeEnd kModeEnds[] = {{1, 0xa00b2}, {2, 0xa00b3}, {4, 0xa00b4}, {14, 0x3b001d}};

// The matchday's other results run along the foot of the screen under the menu.
RoundTicker gTicker;
constexpr float kTickerRect[4] = {0.0f, 410.0f, 512.0f, 20.0f};

// The cursor is the page's extra object, stored just behind its objectCount ordinary ones. A page
// without an extra object gives null, which hudMenuDraw checks for.
MnCursor* menuCursor() {
    PostMatchMenu& m = hudMenu;
    return m.page.extraCount ? static_cast<MnCursor*>(m.page.objects[m.page.objectCount]) : nullptr;
}

// Each handle is set to -1 once removed, so calling this twice does nothing the second time. A
// handle of 0 counts as live, which is why every assignment of PostMatchMenu{} to hudMenu is
// followed by a refill of the table with -1.
void removeHandlers() {
    for (auto& pad : hudMenu.handlers)
        for (int32_t& h : pad) {
            if (h >= 0) mnPadEvRemove(h);
            h = -1;
        }
}

void registerHandlers() {
    int n = 0;
    for (int p = 0; p < kPads; p++) {
        if (hudPadSide(p) < 0) continue;
        int32_t* h = hudMenu.handlers[p];
        h[0] = mnPadEvSet(p, PAD_BUTTON_DECIDE, PADEV_PRESS, hudMenuDecide);
        h[1] = mnPadEvSet(p, 0, 1, hudMenuUp);
        h[2] = mnPadEvSet(p, 1, 1, hudMenuDown);
        h[3] = mnPadEvSet(p, HUD_MENU_OTHER_RESULTS_BUTTON, PADEV_PRESS, hudMenuOtherResults);
        n++;
    }
    // With no pad on either side, pad 0 gets the full set of handlers, so that somebody can still
    // leave the menu.
    if (!n) {
        int32_t* h = hudMenu.handlers[0];
        h[0] = mnPadEvSet(0, PAD_BUTTON_DECIDE, PADEV_PRESS, hudMenuDecide);
        h[1] = mnPadEvSet(0, 0, 1, hudMenuUp);
        h[2] = mnPadEvSet(0, 1, 1, hudMenuDown);
        h[3] = mnPadEvSet(0, HUD_MENU_OTHER_RESULTS_BUTTON, PADEV_PRESS, hudMenuOtherResults);
    }
}

int32_t move(int step) {
    PostMatchMenu& m = hudMenu;
    if (m.state != 1 || m.count <= 0) return PADEV_PASS;
    SD_call(SND_MOVE);
    // The count is added before the remainder because % keeps a negative sign in C++: with 5
    // items, up from item 0 gives (0 - 1 + 5) % 5 = 4. The guard above also keeps an empty list
    // from dividing by zero.
    m.cursor = (m.cursor + step + m.count) % m.count;
    hudMenuDraw();
    return PADEV_PASS;
}

// Asks the conditions again at the moment of the press, besides the flag hudMenuItemsSet stored
// when the list was made, so an item that has become blocked since then is refused too.
bool itemRefused(int i) {
    const uint32_t code = hudMenu.codes[i];
    if ((code == C_STATS || code == C_RATINGS) && tmSubstitutionNeedBoth() == 1) return true;
    if (hudMenuItemBlocked(code)) return true;
    if (code == C_TEAMS && !hudTeamUsable(mtMatchSetup.teamId[0]) && !hudTeamUsable(mtMatchSetup.teamId[1]))
        return true;
    return (hudMenu.flags[i] & 1) != 0;
}

// The break's quit confirmation: yes ends the match, no leaves the menu as it was.
int32_t quitYes(int, int, int, int32_t handle) {
    PauseDialog* d = hudPauseDialog;
    if (!d) return PADEV_PASS;
    SD_call(SND_DECIDE);
    hudDialogClose(d, handle);
    // Quit state 2 makes resMatchEnds answer yes, although the item's own code is the one that
    // goes on to the next period. At 2 quitStep has nothing left to do, so this quit runs without
    // its fade.
    ResultState.quitState = kQuitChosen;
    hudMenu.state = 2;
    hudMenu.subStep = 7;
    return PADEV_REMOVE_STOP;
}
// State and sub-step stay at 1, so the menu takes input again as soon as hudPauseDialog is gone.
int32_t quitNo(int, int, int, int32_t handle) {
    PauseDialog* d = hudPauseDialog;
    if (!d) return PADEV_PASS;
    SD_call(SND_BACK);
    hudDialogClose(d, handle);
    return PADEV_REMOVE_STOP;
}
void quitClose(int32_t) { hudDialogFree(hudPauseDialog); }

}  // namespace

// --- the board ---

namespace {
// The emblems stand on the main panel's two anchors; a layout without them
// shows the board without emblems.
void emblemsBuild() {
    ResultView& v = hudResultView;
    Layout2D* main = mnPageLayout(&v.page, 0);
    // Both anchors must be found before anything is created; a single missing one leaves the board
    // with no emblems rather than with one.
    for (int s = 0; s < 2; s++)
        if (!main || !sprLayoutGetPartRect(main, HUD_VIEW_EMBLEM_PART + uint32_t(s), v.emblemRect[s])) return;
    v.emblems = mnSpriteGroupMake(SPR_MODE_TEXTURED, kEmblemZ);
    if (!v.emblems) return;
    for (int s = 0; s < 2; s++) {
        const float* r = v.emblemRect[s];
        const SprRect shadow{r[0] + HUD_VIEW_SHADOW_OFFSET, r[1] + HUD_VIEW_SHADOW_OFFSET, r[2], r[3]};
        const SprRect front{r[0], r[1], r[2], r[3]};
        // The shadow first: the group draws in order.
        v.shadow[s] = mnSpriteMake(v.emblems, &shadow, nullptr);
        v.emblem[s] = mnSpriteMake(v.emblems, &front, nullptr);
        // A texture that comes with no usable cell, its width being 0, is passed on with a null
        // cell, and hudResultEmblemSet then shows the full 64 by 64 texels.
        SprRect uv{};
        TexEntry* tex = hudSideEmblemTexture(s, kEmblemKindBig, &uv);
        hudResultEmblemSet(s, tex, tex && uv.w > 0 ? &uv : nullptr);
    }
}
// The anchors may move with the main panel's step: the emblems follow them.
void emblemsPlace() {
    ResultView& v = hudResultView;
    Layout2D* main = mnPageLayout(&v.page, 0);
    if (!v.emblems || !main) return;
    for (int s = 0; s < 2; s++) {
        float* r = v.emblemRect[s];
        if (!sprLayoutGetPartRect(main, HUD_VIEW_EMBLEM_PART + uint32_t(s), r)) continue;
        const SprRect shadow{r[0] + HUD_VIEW_SHADOW_OFFSET, r[1] + HUD_VIEW_SHADOW_OFFSET, r[2], r[3]};
        const SprRect front{r[0], r[1], r[2], r[3]};
        sprSetCornerPositions(v.shadow[s], &shadow);
        sprSetCornerPositions(v.emblem[s], &front);
    }
}
// Only the group is destroyed; the four sprite pointers belong to it and are simply cleared, which
// makes hudResultEmblemSet a no-op until the emblems are built again.
void emblemsFree() {
    ResultView& v = hudResultView;
    if (v.emblems) sprGroupDestroy(v.emblems);
    v.emblems = nullptr;
    for (int s = 0; s < 2; s++) v.emblem[s] = v.shadow[s] = nullptr;
}
}  // namespace

// Shadow and emblem share one texture and cell; the shadow is the same picture tinted black at
// alpha 128, about half. A null texture hides both sprites, and a side outside 0 and 1 or an
// emblem not built is ignored.
void hudResultEmblemSet(int side, TexEntry* texture, const SprRect* uv) {
    ResultView& v = hudResultView;
    if (side < 0 || side > 1 || !v.emblem[side]) return;
    const SprUvRect cell = uv ? SprUvRect{uint16_t(uv->x), uint16_t(uv->y), uint16_t(uv->w), uint16_t(uv->h)}
                              : SprUvRect{0, 0, kEmblemTexels, kEmblemTexels};
    static constexpr uint8_t kWhite[4] = {255, 255, 255, 255}, kShadow[4] = {0, 0, 0, kShadowAlpha};
    Sprite2D* pair[2] = {v.shadow[side], v.emblem[side]};
    for (int k = 0; k < 2; k++) {
        sprSetTexture(pair[k], texture);
        if (texture) sprSetUvRect(pair[k], &cell);
        sprSetColour(pair[k], k ? kWhite : kShadow);
        sprSetVisible(pair[k], texture ? 1 : 0);
    }
}

// For a sprite the caller owns. Only the low bit of side is used, so 2 reads as side 0, and a side
// with no texture hides the sprite.
void hudEmblemTextureSet(Sprite2D* sprite, int side) {
    if (!sprite) return;
    SprRect uv{};
    TexEntry* tex = hudSideEmblemTexture(side & 1, HUD_VIEW_EMBLEM_KIND, &uv);
    sprSetTexture(sprite, tex);
    const SprUvRect cell = tex && uv.w > 0 ? SprUvRect{uint16_t(uv.x), uint16_t(uv.y), uint16_t(uv.w), uint16_t(uv.h)}
                                           : SprUvRect{0, 0, 64, 64};
    if (tex) sprSetUvRect(sprite, &cell);
    sprSetVisible(sprite, tex ? 1 : 0);
}

// The emblems are a sprite group of their own and not objects of the page, so mnPageShow does not
// reach them. Code that shows or hides the board has to call this as well.
void hudResultEmblemGroupsShow(int shown) {
    if (hudResultView.emblems) sprGroupSetVisible(hudResultView.emblems, uint8_t(shown ? 1 : 0));
}

// Works from its input alone, so a board can be made without a running match. Rows up to the end
// kind are filled and later ones blank: kind 1 fills rows 0 and 1 and takes panel step 0. Kind 4
// outside the shoot-out mode fills all four rows and adds the shoot-out goals, with step 1 and the
// shoot-out label, or step 3 and no label when endExtra is set. An end kind outside 0 to 4 is
// clamped first.
ResultBoard hudResultBoardMake(const ResultBoardInput& in) {
    ResultBoard b{};
    if (in.final) b.heading = T_FULL_TIME;
    else if (in.sceneEndKind == 4) b.heading = T_EXTRA_TIME;
    else if (in.sceneEndKind == 6) b.heading = T_PENALTIES;
    else b.heading = T_HALF_TIME;
    for (int s = 0; s < 2; s++) {
        if (in.forced) b.score[s] = int16_t((in.forcedWinner == 0) == (s == 1) ? 3 : 0);
        else b.score[s] = in.goals[s];
    }
    const int kind = in.endKind < 0 ? 0 : in.endKind > 4 ? 4 : in.endKind;
    for (int p = 0; p < 4; p++)
        for (int s = 0; s < 2; s++) b.cells[p][s] = p > kind ? HUD_CELL_BLANK : in.periodGoals[p][s];
    b.shootout[0] = b.shootout[1] = HUD_CELL_BLANK;
    bool shootout = false;
    if (in.gameMode == kGameModeShootout) {
        b.cells[0][0] = b.cells[0][1] = HUD_CELL_BLANK;
        b.shootoutLabel = T_SHOOTOUT;
        shootout = true;
        b.step = 0;
    } else if (kind <= 1) {
        b.step = 0;
    } else if (kind <= 3) {
        b.step = 2;
    } else {
        b.step = int8_t(in.endExtra ? 3 : 1);
        if (!in.endExtra) b.shootoutLabel = T_SHOOTOUT;
        shootout = true;
    }
    if (shootout)
        for (int s = 0; s < 2; s++) b.shootout[s] = in.shootoutGoals[s];
    return b;
}

// Bit 7 of a stored minute marks added time, and the low seven bits then run on past the period's
// end; taking 14 off brings them back into the period they belong to. A plain 95 is period 2, but
// 95 with the bit set becomes 81 and so period 1.
int hudMinutePeriod(uint8_t m) {
    int v = m & 127;
    if (m & 128) v -= 14;
    return v < 45 ? 0 : v < 90 ? 1 : v <= 104 ? 2 : 3;
}
// Added time is shown as the minute the period ended on: 47 with bit 7 set shows 45, and 95 with
// it shows 90. Plain minutes are shown as they are.
int hudMinuteDisplay(uint8_t m) {
    if (!(m & 128)) return m;
    const int v = m & 127;
    return v < 60 ? 45 : v < 105 ? 90 : v <= 119 ? 105 : 120;
}
// Quarter-hour slices, with added time pulled back as in hudMinutePeriod: a marked 47 becomes 33
// and falls in slice 2. Marked values under 14 would go negative and count as slice 0. The highest
// result is 8, from 127 / 15.
int hudMinuteSegment(uint8_t m) {
    int v = m & 127;
    if (m & 128) v -= 14;
    return v < 0 ? 0 : v / 15;
}
// Kind 4 has no row of its own: it takes the row of the period the shoot-out followed, so 4 gives
// row 8 with endExtra and row 6 without. Any other kind outside 0 to 3 falls back to row 3.
int hudResultShootoutRow(int kind, int endExtra) {
    static constexpr int kRows[4] = {3, 6, 7, 8};
    if (kind == 4) kind = endExtra ? 3 : 1;
    return kind >= 0 && kind < 4 ? kRows[kind] : kRows[0];
}
int hudResultSideRow(int i) {
    static constexpr int kRows[4] = {0, 1, 7, 17};
    return i >= 0 && i < 4 ? kRows[i] : 0;
}

void hudResultHeadingSet() {
    ResultView& v = hudResultView;
    if (v.built) mnItemSetTextIdFit(&v.labels[HUD_VIEW_HEADING], v.board.heading);
}

// If the layout definition is not found, nothing is created and built stays 0, so the next
// hudResultViewShow(1) tries again. A board already built is left as it is, scores included.
void hudResultViewBuild() {
    ResultView& v = hudResultView;
    if (v.built) return;
    LayoutDef* def = sprLayoutDefFind(online() ? HUD_RESULT_LAYOUT_ONLINE : HUD_RESULT_LAYOUT);
    if (!def) return;
    ResultBoardInput in{};
    in.final = hudIsFinalResult();
    in.endKind = endKind();
    in.endExtra = kEndExtra;
    // Only used for the heading of a board that is not final: end kind 1 gives 4, extra time; 3
    // and 4 give 6, penalties; 0 and 2 give 5, which hudResultBoardMake turns into the half-time
    // heading.
    in.sceneEndKind = in.endKind >= 3 ? 6 : in.endKind == 1 ? 4 : 5;
    in.gameMode = int(mtGameModeWord);
    in.forced = tmSubstitutionNeedBoth() == 1;
    for (int s = 0; s < 2; s++) {
        in.goals[s] = int16_t(recGetTeamScore(s, 0));
        in.shootoutGoals[s] = int16_t(recGetShootoutScore(s));
        for (int p = 0; p < 4; p++) in.periodGoals[p][s] = int16_t(recGetPeriodScore(s, p));
    }
    v.board = hudResultBoardMake(in);
    mnPageBuild(&v.page, v.labels, nullptr, def, kViewTable, kViewEntries);
    hudResultGuideSet(kGuideResult, 1);
    if (!online()) {
        const float base = mnBtnGuideGetDepth();
        v.drawPair = mnDrawModePairCreate(base + HUD_VIEW_PAIR_ABOVE, base - HUD_VIEW_PAIR_BELOW);
    }
    // Set before the heading is written, because hudResultHeadingSet does nothing on a view that
    // is not built.
    v.built = 1;
    v.timesBuilt++;
    hudResultHeadingSet();
    for (int s = 0; s < 2; s++) {
        const char* name = dbGetTeamName(mtMatchSetup.teamId[s], 0, 0);
        mnItemSetString(&v.labels[HUD_VIEW_NAME + s], name ? name : "");
        mnItemSetNumber(&v.labels[HUD_VIEW_SCORE + s], v.board.score[s]);
    }
    for (int p = 0; p < 4; p++)
        for (int s = 0; s < 2; s++) {
            // The cells lie in pairs by period, side 0 first: period 2 of side 1 is
            // HUD_VIEW_PERIOD + 5. HUD_CELL_BLANK keeps a period not played apart from one that
            // ended without a goal, which shows 0.
            MatchMenuItem* cell = &v.labels[HUD_VIEW_PERIOD + 2 * p + s];
            if (v.board.cells[p][s] == HUD_CELL_BLANK) mnItemSetString(cell, " ");
            else mnItemSetNumber(cell, v.board.cells[p][s]);
        }
    if (v.board.shootoutLabel) mnItemSetTextIdFit(&v.labels[HUD_VIEW_SHOOTOUT_LABEL], v.board.shootoutLabel);
    else mnItemSetString(&v.labels[HUD_VIEW_SHOOTOUT_LABEL], " ");
    for (int s = 0; s < 2; s++) {
        MatchMenuItem* cell = &v.labels[HUD_VIEW_SHOOTOUT + s];
        if (v.board.shootout[s] == HUD_CELL_BLANK) mnItemSetString(cell, " ");
        else mnItemSetNumber(cell, v.board.shootout[s]);
    }
    emblemsBuild();
    // The bar graphs hang from a root of their own; its panel stays empty.
    static constexpr float kNoRect[4] = {0, 0, 0, 0};
    sprWidgetSetRect(hudWidgetRootCreate(&v.barRoot), kNoRect, nullptr);
    const int carried0 = mtCfgGetSideBonus(0), carried1 = mtCfgGetSideBonus(1);
    if (carried0 || carried1) mnItemSetTextIdFit(&v.labels[HUD_VIEW_CARRIED], T_CARRIED);
    else mnItemSetString(&v.labels[HUD_VIEW_CARRIED], " ");
    hudResultSidePanelSet(-1, 0);
    // Behind the result the camera films the stadium's shots of this break.
    hudResultShotsStart();
    // The finished board starts hidden, page and emblems alike; hudResultViewShow brings both up.
    mnPageShow(&v.page, 0);
    hudResultEmblemGroupsShow(0);
    v.shown = 0;
}

void hudResultViewUpdate() {
    ResultView& v = hudResultView;
    if (!v.built) return;
    // The match's points: one step of the pop-up a frame until it is done,
    // once a result screen, offline and outside a straight shoot-out.
    if (hudIsFinalResult() && !v.awardDone && mtGameModeWord != kGameModeShootout && !online() &&
        ResultState.quitState == 0)
        v.awardDone = mmAwardPopupSimple(MM_AWARD_MATCH, kAwardRect);
    // The chat's input takes the guide for its own keys while it has the pads.
    const int chat = hudResultChatInputActive();
    // chatGuide remembers that the guide was pushed, so a chat that stays open pushes once and not
    // on every frame, and each push is matched by one pop when it closes.
    if (chat && !v.chatGuide) {
        hudResultGuidePush();
        v.chatGuide = 1;
    } else if (!chat && v.chatGuide) {
        hudResultGuidePop();
        v.chatGuide = 0;
    }
    emblemsPlace();
}

void hudResultViewFree() {
    ResultView& v = hudResultView;
    if (!v.built) return;
    mmAwardPopupCancel();
    // The bars were created under barRoot's panel, so they go before that root is destroyed;
    // hudResultBarsFree then never meets a bar whose parent has gone.
    hudResultBarsFree();
    if (v.barRoot.root) sprWidgetDestroyRoot(v.barRoot.root);
    v.barRoot = WidgetHolder{};
    emblemsFree();
    if (v.drawPair) mnDrawModePairFree(v.drawPair);
    v.drawPair = nullptr;
    hudResultSidePanelFree();
    mnPageDestroy(&v.page);
    while (v.guideLevel > 0) hudResultGuidePop();
    if (!hudResultChatOwnsGuide()) mmSetButtonGuide(kGuideClosed);
    v.built = v.shown = 0;
    v.awardDone = 0;
    v.chatGuide = 0;
    v.page = MatchMenuPage{};
}

// With tmSubstitutionNeedBoth() at 1, which the build takes as a forced result, the panel stays
// hidden even when it is asked for.
void hudResultPeriodPanelShow(int shown) {
    ResultView& v = hudResultView;
    if (!v.built) return;
    sprLayoutSetVisible(mnPageLayout(&v.page, 1), uint8_t(shown && tmSubstitutionNeedBoth() != 1 ? 1 : 0));
}

namespace {
const MatchMenuCmd kSideTable[] = {{HUD_SIDE_PANEL_SEQ, MN_PAGE_LAYOUT, 0}, {HUD_SIDE_PANEL_SEQ, MN_PAGE_TEXT, 0}};
constexpr int kSideEntries = int(sizeof kSideTable / sizeof kSideTable[0]);

void sideArrowsFree() {
    ResultView& v = hudResultView;
    if (v.sideArrows) mnArrowPairFree(v.sideArrows);
    v.sideArrows = nullptr;
}
}  // namespace

// The panel is a page of its own: the statistics pages hide the board but
// keep their title and arrows on it.
void hudResultSidePanelSet(int step, TextId text) {
    ResultView& v = hudResultView;
    // The panel's page is made the first time a step of 0 or more is asked for. Hiding a panel
    // that was never made returns at once, so the build and the menu can ask for it freely.
    if (!v.side.objectCount) {
        if (step < 0) return;
        LayoutDef* def = sprLayoutDefFind(online() ? HUD_RESULT_LAYOUT_ONLINE : HUD_RESULT_LAYOUT);
        if (!def) return;
        mnPageBuild(&v.side, &v.sideLabel, nullptr, def, kSideTable, kSideEntries);
        if (!v.side.objectCount) return;
    }
    Layout2D* panel = mnPageLayout(&v.side, 0);
    if (text) mnItemSetTextIdFit(&v.sideLabel, text);
    else mnItemSetString(&v.sideLabel, " ");
    // The arrows are placed by the panel's current step, so the old pair is freed on every call
    // and a new one is made further down if the step has arrows.
    sideArrowsFree();
    if (step < 0) {
        v.sideStep = -1;
        mnPageShow(&v.side, 0);
        return;
    }
    // Step 3 looks like step 0 but has no arrows, while step 2 has a look of its own and no arrows
    // either. sideStep keeps the number asked for, so 3 can still be told from 0.
    const int shown = step == 3 ? 0 : step;
    v.sideStep = int8_t(step);
    sprLayoutSetStep(panel, shown < HUD_SIDE_PANEL_STEPS ? shown : 0);
    mnPageShow(&v.side, 1);
    if (step == 2 || step == 3) return;
    float r[4];
    if (!sprLayoutGetPartRect(panel, HUD_SIDE_ARROW_PART, r)) return;
    v.sideArrows = mnArrowPairCreate(HUD_SIDE_ARROW_KIND, r);
    if (!v.sideArrows) return;
    mnArrowPairSetDrawLayer(v.sideArrows, HUD_TOP_LAYER);
    mnArrowPairSetDepth(v.sideArrows, sprLayoutGetPartZ(panel, HUD_SIDE_ARROW_PART));
    mnArrowPairShow(v.sideArrows, 1);
}

// Needs no built board and may run twice. hudResultViewFree calls it, but returns early when the
// board was never built, so mpResultFree and hudResultReset call it again for a side panel
// standing alone.
void hudResultSidePanelFree() {
    ResultView& v = hudResultView;
    sideArrowsFree();
    if (v.side.objectCount) mnPageDestroy(&v.side);
    v.side = MatchMenuPage{};
    v.sideLabel = MatchMenuItem{};
    v.sideStep = -1;
}

// Modes from 0 up show the main panel at that step with the period panel and the emblems; mode 0
// becomes 2 when mtCfgGetTieRule() is set. Mode -1 leaves only the emblems, -2 shows the main
// panel alone at step 1, and anything lower hides all three.
void hudResultViewSetMode(int mode) {
    ResultView& v = hudResultView;
    if (!v.built) return;
    if (mode == 0 && mtCfgGetTieRule()) mode = 2;
    hudResultPeriodPanelShow(mode >= 0);
    hudResultEmblemGroupsShow(mode >= -1);
    Layout2D* main = mnPageLayout(&v.page, 0);
    if (mode < 0 && mode != -2) {
        sprLayoutSetVisible(main, 0);
        return;
    }
    sprLayoutSetVisible(main, 1);
    sprLayoutSetStep(main, mode == -2 ? 1 : mode);
    emblemsPlace();
}

// Not a mere query: the main panel is left standing at the given step. Returns 0 when the board is
// not built or the part is not found, and depth is written only on success.
int hudResultPanelPartRect(float out[4], uint32_t part, int step, float* depth) {
    ResultView& v = hudResultView;
    Layout2D* main = v.built ? mnPageLayout(&v.page, 0) : nullptr;
    if (!main || !out) return 0;
    sprLayoutSetStep(main, step);
    if (!sprLayoutGetPartRect(main, part, out)) return 0;
    if (depth) *depth = sprLayoutGetPartZ(main, part);
    return 1;
}

void hudResultBarsFree() {
    for (Widget2D*& bar : hudResultView.bars) {
        if (bar) sprWidgetDestroy(bar);
        bar = nullptr;
    }
}

// The old bars go first in every case, so a negative step or null values simply clears them. Like
// hudResultPanelPartRect, this leaves the main panel at the step it measured.
void hudResultBarsSet(int step, const float values[HUD_VIEW_BARS]) {
    static constexpr float kScreenHalf = 256;
    ResultView& v = hudResultView;
    hudResultBarsFree();
    Layout2D* main = v.built ? mnPageLayout(&v.page, 0) : nullptr;
    if (step < 0 || !main || !values || !v.barRoot.panel) return;
    sprLayoutSetStep(main, step);
    for (int i = 0; i < HUD_VIEW_BARS; i++) {
        const uint32_t part = HUD_VIEW_BAR_PART + uint32_t(i);
        float r[4];
        if (!sprLayoutGetPartRect(main, part, r)) continue;
        // Positions count from the middle of a 512 wide screen, -256 to 256: a bar at 200 with
        // width 100 would end at 300 and is skipped.
        if (r[0] < -kScreenHalf || r[0] + r[2] > kScreenHalf) continue;  // parked off the screen at this step
        // Written as a negated range so that a NaN, from a share of nothing for example, is
        // skipped as well; every comparison with NaN is false.
        if (!(values[i] >= 0 && values[i] <= 1)) continue;
        Widget2D* bar = hudScrollBarCreate(v.barRoot.panel, r, values[i]);
        if (!bar) continue;
        sprWidgetSetLayer(bar, HUD_TOP_LAYER);
        sprWidgetSetZ(bar, sprLayoutGetPartZ(main, part));
        // An empty bar is still created and kept in bars, only hidden.
        if (values[i] == 0) sprWidgetSetVisible(bar, 0);
        v.bars[i] = bar;
    }
}

MnClip* hudResultClipPair(const float rect[4], float z1, float z2) {
    MnClip* clip = mnClipCreate(rect, z1, z2);
    mnClipSetDrawLayer(clip, HUD_TOP_LAYER);
    return clip;
}

// --- the result screens' button guide ---

void hudResultGuideSet(int32_t preset, int on) {
    // While the chat owns the button guide, setting, labelling, clearing, pushing and popping all
    // leave it untouched, so the result pages cannot overwrite the chat's keys.
    if (hudResultChatOwnsGuide()) return;
    mmSetButtonGuide(preset);
    if (on) mnBtnGuideBarOn();
    else mnBtnGuideBarOff();
    mnBtnGuideSetDrawLayer(HUD_TOP_LAYER);
}

void hudResultGuideText(uint32_t slot, TextId text) {
    if (hudResultChatOwnsGuide()) return;
    if (text) mnBtnGuideAddText(slot, text);
    else mnBtnGuideRemove(slot);
}

void hudResultGuideClearSlots() {
    if (!hudResultChatOwnsGuide()) mnBtnGuideClear();
}

// Saves the labels of the kept slots under a new level and clears the guide for the page that
// opens on top. An entry with level 0 is free. Levels beyond HUD_GUIDE_LEVELS are counted but not
// saved, so pushes and pops still pair up. The text is copied before mnBtnGuideClear, cut to the
// entry's size if it is longer.
int32_t hudResultGuidePush() {
    static constexpr uint32_t kKept[HUD_GUIDE_KEPT_SLOTS] = {5, 6, 11, 12, 7, 10};
    ResultView& v = hudResultView;
    if (hudResultChatOwnsGuide()) return v.guideLevel;
    v.guideLevel++;
    for (uint32_t slot : kKept) {
        const char* text = mnBtnGuideGetLabel(slot);
        if (!text || !*text || v.guideLevel > HUD_GUIDE_LEVELS) continue;
        for (ResultGuideSave& e : v.guideSaves)
            if (!e.level) {
                e.slot = slot;
                e.level = uint8_t(v.guideLevel);
                std::snprintf(e.text, sizeof e.text, "%s", text);
                break;
            }
    }
    mnBtnGuideClear();
    return v.guideLevel;
}

// Puts back the labels saved at the current level and frees their entries before going one level
// down. With slots 5 and 7 saved at level 1, both return and guideLevel becomes 0. At level 0 the
// guide is not touched.
int32_t hudResultGuidePop() {
    ResultView& v = hudResultView;
    if (hudResultChatOwnsGuide() || v.guideLevel <= 0) return v.guideLevel;
    mnBtnGuideClear();
    for (ResultGuideSave& e : v.guideSaves)
        if (e.level == v.guideLevel) {
            mnBtnGuideAddLabel(e.slot, e.text);
            e = ResultGuideSave{};
        }
    v.guideLevel--;
    return v.guideLevel;
}

void hudResultViewShow(int shown) {
    ResultView& v = hudResultView;
    if (shown && !v.built) hudResultViewBuild();
    if (!v.built) return;
    mnPageShow(&v.page, uint8_t(shown ? 1 : 0));
    hudResultEmblemGroupsShow(shown);
    v.shown = uint8_t(shown ? 1 : 0);
}

// --- the post-match menu ---

PostMatchList hudPostMatchItems(int final, int gameMode, int isOnline, int netPlayerId, int kind, int endExtra) {
    // Decides from its arguments alone. A final result in a mode that has no table gives an empty
    // list, which hudPostMatchMenuStep answers by closing at once with C_LEAVE.
    PostMatchList out{};
    auto add = [&out](uint32_t code, TextId text) {
        if (out.count < HUD_MENU_ITEMS_MOST) out.items[out.count++] = PostMatchItem{code, text};
    };
    auto copy = [&out](const ListRow& r) {
        out.count = r.count;
        for (int i = 0; i < r.count; i++) out.items[i] = r.items[i];
    };
    if (!final) {
        const TextId cont = kind == 1 ? (endExtra ? T_PENALTIES : T_EXTRA_TIME) : kind == 3 ? T_EXTRA_TIME : T_SECOND_HALF;
        add(C_LEAVE, cont);
        add(C_SUB, T_TEAM_SETUP);
        add(C_STATS, T_STATISTICS);
        if (isOnline) return out;
        add(C_RATINGS, T_RATINGS);
        if (gameMode == 0) add(C_LEAVE, T_QUIT);
        return out;
    }
    if (gameMode == 0 || gameMode == 8) {
        if (!isOnline) copy(kEndSingle);
        else if (netPlayerId == 5) copy(kEndNet5);
        else if (netPlayerId == 6) copy(kEndNet6);
        else copy(kEndNet);
        return out;
    }
    if (gameMode == kGameModeShootout) {
        copy(kEndShootout);
        return out;
    }
    for (const ModeEnd& e : kModeEnds)
        if (e.mode == gameMode) {
            add(C_LEAVE, e.leave);
            add(C_STATS, T_STATISTICS);
            add(C_RATINGS, T_RATINGS);
        }
    return out;
}

// Only teams 57 to 63 can be refused: they need an offline match and to be unlocked.
int hudTeamUsable(uint32_t teamId) {
    if (teamId < uint32_t(kExtraTeamFirst) || teamId > uint32_t(kExtraTeamLast)) return 1;
    return !online() && mmIsExtraTeamUnlocked(teamId);
}

// Only the team setup can be blocked. As kEndExtra is 0 here, it is blocked at end kinds 1 and 3,
// and at any kind when no pad belongs to a side.
int hudMenuItemBlocked(uint32_t code) {
    if (code != C_SUB) return 0;
    const int kind = endKind();
    if (kind == kBlockedKind || (kind == 1 && !kEndExtra)) return 1;
    for (int p = 0; p < kPads; p++)
        if (hudPadSide(p) >= 0) return 0;
    return 1;
}

void hudMenuItemsSet(const PostMatchItem* items, int count) {
    PostMatchMenu& m = hudMenu;
    if (count > HUD_MENU_ITEMS_MOST) count = HUD_MENU_ITEMS_MOST;
    if (count < 0) count = 0;
    m.count = count;
    for (int i = 0; i < count; i++) {
        m.codes[i] = items[i].code;
        m.texts[i] = items[i].text;
        m.flags[i] = 0;
        const bool off = ((items[i].code == C_STATS || items[i].code == C_RATINGS) && tmSubstitutionNeedBoth() == 1) ||
                         hudMenuItemBlocked(items[i].code) ||
                         (items[i].code == C_TEAMS && !hudTeamUsable(mtMatchSetup.teamId[0]) &&
                          !hudTeamUsable(mtMatchSetup.teamId[1]));
        if (off) m.flags[i] = kFlagDisabled;
    }
}

void hudMenuDraw() {
    PostMatchMenu& m = hudMenu;
    if (!m.page.objectCount) return;
    for (int i = 0; i < HUD_MENU_ITEMS_MOST; i++) {
        MatchMenuItem* item = &m.labels[i];
        if (i >= m.count) {
            mnItemShow(item, 0);
            continue;
        }
        mnItemSetTextIdFit(item, m.texts[i]);
        // The disabled colour wins over the cursor's, so a refused item looks refused even with
        // the cursor on it. Bit 0 is the part of kFlagDisabled that is tested here and in
        // itemRefused.
        mnItemSetColour(item, (m.flags[i] & 1) ? kColourDisabled : i == m.cursor ? kColourCursor : kColourNormal);
    }
    float r[4];
    if (MnCursor* c = menuCursor(); c && sprLayoutGetPartRect(mnPageLayout(&m.page, 0), kAnchorPart, r)) {
        // The anchor part is the first row, and its height is the row step: an anchor at y 40 with
        // height 20 puts the cursor for item 2 at y 80.
        const SprRect rect{r[0], r[1] + float(m.cursor) * r[3], r[2], r[3]};
        mnCmncsrSetRect(c, &rect);
    }
}

void hudPostMatchMenuBuild() {
    PostMatchMenu& m = hudMenu;
    // The last position survives the wipe below, so the menu reopens on the item it was left on;
    // the remainder brings it into a shorter list, such as 4 in a list of 3 to item 1. Pad
    // handlers must be off already, as sub-step 7 leaves them, since the handle table is
    // overwritten here.
    const int32_t kept = m.keptCursor;
    if (m.page.objectCount) mnPageDestroy(&m.page);
    m = PostMatchMenu{};
    m.keptCursor = kept;
    for (auto& pad : m.handlers)
        for (int32_t& h : pad) h = -1;
    const PostMatchList list =
        hudPostMatchItems(hudIsFinalResult(), int(mtGameModeWord), online(), netOwnPlayerId(), endKind(), kEndExtra);
    hudMenuItemsSet(list.items, list.count);
    LayoutDef* def = sprLayoutDefFind(online() ? HUD_RESULT_LAYOUT_ONLINE : HUD_RESULT_LAYOUT);
    if (def) mnPageBuild(&m.page, m.labels, nullptr, def, kMenuTable, kMenuEntries);
    m.cursor = m.count ? kept % m.count : 0;
    m.state = 1;
    hudResultViewShow(1);
    hudResultSidePanelSet(-1, 0);
    hudMenuDraw();
    registerHandlers();
    hudRoundTickerFree(&gTicker);
    hudRoundTickerBuild(&gTicker, kTickerRect);
    // Comes after hudResultViewShow, which may build the board and with it set the guide's preset;
    // this label is added on top of that.
    if (hudRoundManyFixtures()) hudResultGuideText(HUD_MENU_OTHER_RESULTS_BUTTON, T_ALL_RESULTS);
}

// Returns 0 while the menu runs and the chosen code once it has closed. Sub-step 0 builds, 1
// waits, 7 closes and goes back to 0, so the next call after a choice opens the menu afresh.
int32_t hudPostMatchMenuStep() {
    PostMatchMenu& m = hudMenu;
    switch (m.subStep) {
    case 0:
        // At a break where tmSubstitutionNeedBoth() is 2, the team setup is chosen without a menu.
        // The sub-step stays 0, so the question is asked again on return.
        if (!hudIsFinalResult() && tmSubstitutionNeedBoth() == 2 && !hudMenuItemBlocked(C_SUB)) return C_SUB;
        hudPostMatchMenuBuild();
        if (!m.count) {
            m.subStep = 7;
            return 0;
        }
        m.subStep = 1;
        return 0;
    case 1:
        // The count is not reset, so once reached the press is repeated on every call until it
        // closes the menu; an item index outside the list leaves the cursor where it is.
        if (hudMenuAuto.frames && ++m.frames >= hudMenuAuto.frames) {
            const int32_t item = hudIsFinalResult() ? hudMenuAuto.item : hudMenuAuto.breakItem;
            if (item >= 0 && item < m.count) m.cursor = item;
            hudMenuDecide(0, PAD_BUTTON_DECIDE, PADEV_PRESS, -1);
        }
        return 0;
    case 7: {
        if (hudPauseDialog) return 0;  // the quit confirmation closes first
        // A choice made by its own key comes before the item under the cursor, and an empty list
        // leaves. quitYes also ends up here, with the cursor still on the quit item and its
        // C_LEAVE.
        const uint32_t choice = m.keyChoice ? m.keyChoice : m.count ? m.codes[m.cursor] : C_LEAVE;
        m.keyChoice = 0;
        if (online()) {
            hudPointsPanelShow(0, 0);
            hudPointsPanelShow(1, 0);
        }
        if (hudRoundManyFixtures()) hudResultGuideText(HUD_MENU_OTHER_RESULTS_BUTTON, 0);
        removeHandlers();
        hudRoundTickerFree(&gTicker);
        if (m.page.objectCount) mnPageDestroy(&m.page);
        m.keptCursor = m.cursor;
        m.subStep = 0;
        m.state = 0;
        return int32_t(choice);
    }
    default:
        return 0;
    }
}

// Ignored while the menu is closing or a dialog is open, so one choice cannot be made twice. A
// refused item only sounds and leaves the menu open.
int32_t hudMenuDecide(int pad, int, int, int32_t) {
    PostMatchMenu& m = hudMenu;
    if (m.state != 1 || m.subStep != 1 || m.count <= 0 || hudPauseDialog) return PADEV_PASS;
    if (itemRefused(m.cursor)) {
        SD_call(SND_REFUSED);
        return PADEV_CONSUMED;
    }
    SD_call(SND_DECIDE);
    // Quitting at a break is asked first: its code is the one that goes on
    // to the next period, so only the quit state the yes sets ends the match.
    if (!hudIsFinalResult() && m.texts[m.cursor] == T_QUIT) {
        if (pad >= 0 && pad < 8) PauseFlags.pad = uint8_t(pad);  // the dialog answers the pad that asked
        if (PauseDialog* d = hudDialogOpen(T_QUIT_SURE, quitYes, quitNo, quitClose))
            mnDlgSetDepth(d->window, kQuitDialogDepth);
        return PADEV_CONSUMED;
    }
    // The handler only marks the choice. The page and the handlers, this one among them, are taken
    // down by the next hudPostMatchMenuStep and not from inside the pad call.
    m.state = 2;
    m.subStep = 7;
    return PADEV_CONSUMED;
}
int32_t hudMenuOtherResults(int, int, int, int32_t) {
    PostMatchMenu& m = hudMenu;
    if (hudResultInputBlocked() || m.state != 1 || m.subStep != 1 || !hudRoundManyFixtures()) return PADEV_PASS;
    SD_call(SND_DECIDE);
    // The request tells the statistics pages where to open, and keyChoice makes the menu return
    // that code instead of the one under the cursor.
    hudStatPagesStartRequest = HUD_STAT_START_ROUND;
    m.keyChoice = HUD_STAT_START_ROUND;
    m.state = 2;
    m.subStep = 7;
    return PADEV_CONSUMED;
}
int32_t hudMenuUp(int, int, int, int32_t) { return move(-1); }
int32_t hudMenuDown(int, int, int, int32_t) { return move(1); }

// The heap and the pad lists went first (a test's reset): the pages and
// handlers held here are gone, so they are forgotten, not freed.
void hudResultForget() {
    hudAbsence = AbsenceReportState{};
    hudPoints = PointsPanel{};
    gTicker = RoundTicker{};
    hudRoundTickerReset();
    hudResultView = ResultView{};
    hudResultView.sideStep = -1;
    hudMenu = PostMatchMenu{};
    for (auto& pad : hudMenu.handlers)
        for (int32_t& h : pad) h = -1;
    hudTeamSelectReset();  // a team selection left open starts afresh, not on its grids that went
}

// Unlike hudResultForget, this runs while the pages and handlers still exist: they are released
// through the stored pointers first, and only then are the records wiped.
void hudResultReset() {
    hudAbsenceReset();
    hudPointsReset();
    removeHandlers();
    gTicker = RoundTicker{};
    hudRoundTickerReset();
    hudResultViewFree();
    hudResultSidePanelFree();
    hudResultView = ResultView{};
    hudResultView.sideStep = -1;
    if (hudMenu.page.objectCount) mnPageDestroy(&hudMenu.page);
    hudMenu = PostMatchMenu{};
    for (auto& pad : hudMenu.handlers)
        for (int32_t& h : pad) h = -1;
}

// The result screen's exit frees the board and whatever is left of the menu.
void mpResultFree() {
    hudPointsPanelStop();
    // Each part copes with being gone already, so this works whether the menu was closed by a
    // choice or is still open. keptCursor is left alone for the next menu.
    removeHandlers();
    if (hudMenu.page.objectCount) mnPageDestroy(&hudMenu.page);
    hudResultViewFree();
    hudResultSidePanelFree();
    hudStatsRelease();
}

// Only the points panel follows the layer; the board's own objects keep theirs.
void hudResultViewSetLayer(int layer) { hudPointsPanelSetLayer(layer); }
