/*
 * Lets both sides pick their teams again after a match, one step for each call of
 * hudTeamSelectStep. Each step function returns the number of the next step: build the screen, set
 * the cursors, run the grids, read edit teams, load sprites, run the kit screen, cover, finish.
 * The steps share one work record, gWork, and the choice itself lives in mtMatchSetup.teamId,
 * which follows the cursors and is put back to the teams that played unless the kit screen was
 * confirmed. A failed edit load or a back from the kit screen returns to the cursor step. The
 * caller gets 0 until the last step returns the outcome.
 */
#include "matchui/result/teamchange.h"

#include <cstring>

#include "match/core/match.h"
#include "match/core/teamtablesprite.h"
#include "matchui/menupages.h"
#include "matchui/menus/kits.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/menus/padcmd.h"
#include "matchui/menus/ratingchart.h"
#include "matchui/menus/screens.h"
#include "matchui/result/rematch.h"
#include "matchui/result/restask.h"
#include "matchui/result/resultview.h"
#include "matchui/overlay/hudkit.h"
#include "matchui/pause/pausedialog.h"
#include "matchui/pauseflags.h"
#include "matchui/unlocks.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "save/save.h"
#include "sound/sound.h"
#include "ui/btnguide.h"
#include "ui/dialog.h"
#include "ui/emblem.h"
#include "ui/layoutdef.h"
#include "ui/menuservices.h"
#include "ui/nowloading.h"
#include "ui/padev.h"
#include "ui/resqueue.h"
#include "ui/sprite.h"
#include "ui/teamselect.h"
#include "ui/textpack.h"
#include "ui/texreg.h"

// Null until init() has its resources and again after finish(); the random button's handler and
// hudTeamSelectRandom do nothing while it is null.
RematchTeamSelectWork* hudTeamSelect;

namespace {

RematchTeamSelectWork gWork;  // the one selection; hudTeamSelect points here while it runs

constexpr int kPads = 8;
constexpr int kRandomButton = 11;
// What hudTeamSelectStep returns. kLeave is also handed back by backFromOwnChoice as a step
// number, and finish() then works out the real result from the quit state.
constexpr int32_t kStay = 0, kBackToMenu = 1, kLeave = 8, kPlayAgain = 9;
constexpr int32_t kLoaded = 5;  ///< the save service's answer: the edit team is in
constexpr uint32_t kGuideText = 0x6c003a;
constexpr int kFrameWholeArea = 0;  ///< the frame's alignment that fills its rectangle
constexpr uint32_t kSoundRandom = 0x8400f802, kSoundDecide = 0x84008400, kSoundBack = 0x84008401;
constexpr uint32_t kBlockCaptions[3] = {0x6c006e, 0x6c006f, 0x3b0011};
constexpr uint8_t kGrey[4] = {128, 128, 128, 255}, kWhite[4] = {255, 255, 255, 255};
// The two grids side by side across the top, the chart under them, clear
// of the button guide at the foot.
constexpr float kGridAt[2][3] = {{-236.0f, -210.0f, 1300.0f}, {36.0f, -210.0f, 1300.0f}};
constexpr float kChartDepth = 200.0f;  ///< in front of its frame
// The same ids the extra ranges of rows 3 (57 to 58) and 1 (59 to 63) name in kRows.
constexpr uint16_t kFirstLockedExtra = 57, kLastLockedExtra = 63;
// Ranges for the random draw: the first group is teams 0 to 63, the second 64 to 201, and 64 + 138
// = 202 makes the whole. The edit team lies outside them and is drawn only from its own row.
constexpr uint32_t kFirstGroupTeams = 64, kSecondGroupTeams = 138, kAllTeams = 202;
// Fading comes before faded, and both are non-zero, so quitting() stays true through the change.
constexpr uint8_t kQuitFading = 2, kQuitFaded = 1;
constexpr int kClubEmblems = 1;  ///< the emblem list's source: the clubs' emblems
constexpr uint8_t kQuitFadeSpeed = 32;
constexpr int kRandomTries = 1000;  ///< a row of teams the grid refuses ends the search

// The grid rows: first team and count, the unlockable extra teams after
// them, the row's name and picture.
struct TeamRow {
    // Index into a side's codes and counts as well as the grid's row number. The numbers have gaps
    // (5 to 9, 18 to 22), and those rows keep a count of 0.
    int row;
    uint16_t first, count;
    // extraFirst alone decides whether there are extras. 0 can mean none because team 0 is in row
    // 0's plain range.
    uint16_t extraFirst, extraLast;  ///< 0, 0: none
    uint32_t name;
    int32_t picture;
};
// Rows 0 to 4 with their extras cover teams 0 to 63, rows 10 to 17 cover 64 to 201 without a gap.
// The group constants of the random draw rely on these bounds, so change them together.
constexpr TeamRow kRows[] = {
    {0, 0, 20, 0, 0, 0x66007d, 20087},      {1, 20, 12, 59, 63, 0x66007e, 20086},
    {2, 32, 7, 0, 0, 0x66007f, 20083},      {3, 39, 12, 57, 58, 0x660080, 20084},
    {4, 51, 6, 0, 0, 0x660081, 20085},      {10, 64, 20, 0, 0, 0x660069, 20088},
    {11, 84, 20, 0, 0, 0x66006a, 20089},    {12, 104, 18, 0, 0, 0x66006b, 20090},
    {13, 122, 20, 0, 0, 0x66006c, 20091},   {14, 142, 18, 0, 0, 0x66006d, 20092},
    {15, 160, 20, 0, 0, 0x66006e, 20093},   {16, 180, 19, 0, 0, 0x660095, 20094},
    {17, 199, 3, 0, 0, 0x660096, 20095},    {23, TSEL_EDIT_CODE, 1, 0, 0, 0x3b0011, 20238},
};

// The layouts the grids and the chart are drawn from, and the menus'
// language pack the kit screen words its rows from.
constexpr int8_t kLayoutArea = 2, kTextArea = 3;
constexpr uint32_t kMenuTexts = 19;
constexpr MnResEntry kResources[] = {{MN_RES_ENTRY_LAYOUT, MN_TS_LAYOUT, kLayoutArea},
                                     {MN_RES_ENTRY_LAYOUT, 0x10289, kLayoutArea},
                                     {MN_RES_ENTRY_TEXT_PACK, kMenuTexts, kTextArea}};
constexpr int kResourceCount = int(sizeof kResources / sizeof kResources[0]);

// Kept outside gWork because init() clears gWork after the loading is done, and the bits must last
// until finish() gives the resources back.
uint32_t gLoadedHere;  ///< bit i: kResources[i] was loaded for this screen

RematchTeamSelectWork& w() { return gWork; }

// True for a team that hudTeamSelectRows leaves out of the grid. A side can still hold one from
// the match just played; a back then does not reopen its choice, since the cursor would have no
// cell to go to.
bool lockedExtra(uint16_t team) {
    return team >= kFirstLockedExtra && team <= kLastLockedExtra && !mmIsExtraTeamUnlocked(team);
}
// The match team id of a grid code: the edit team code is this side's edit team.
uint16_t teamOfCode(int side, uint16_t code) {
    return code == TSEL_EDIT_CODE ? uint16_t(HUD_EDIT_TEAM_0 + side) : code;
}
// The inverse of teamOfCode for the same side. The other side's edit team id is not turned into
// the edit code.
uint16_t codeOfTeam(int side, uint16_t team) {
    return team == HUD_EDIT_TEAM_0 + side ? TSEL_EDIT_CODE : team;
}
bool quitting() { return ResultState.quitState != 0; }

// Needs hudTeamSelectRows to have filled the side's codes and counts first.
void fillGrid(RematchSideRecord& s) {
    for (int b = 0; b < 3; b++) mnTsSetImageData(s.grid, b, sprTextGet(TextId(kBlockCaptions[b])));
    for (const TeamRow& r : kRows) {
        TsRegion rec{};
        // Cells past the row's count keep this mark, so the grid has no team there.
        for (uint32_t& c : rec.codes) c = MN_TS_EMPTY;
        for (int i = 0; i < s.counts[r.row]; i++) rec.codes[i] = s.codes[r.row][i];
        const char* name = sprTextGet(TextId(r.name));
        // rec starts zeroed and the last byte is never written, so a name that is cut short still
        // ends in a null.
        std::strncpy(rec.name, name ? name : "", sizeof rec.name - 1);
        rec.emblemTexture = r.picture;
        mnTsSetRow(s.grid, r.row, &rec);
    }
}

void chartTeam(int side, uint16_t code) {
    if (w().chart) mmRatingChartSetTeam(w().chart, code == TSEL_NONE ? MM_CHART_NO_TEAM : code, side);
}

bool eitherEdit() {
    for (int side = 0; side < 2; side++)
        if (codeOfTeam(side, mtMatchSetup.teamId[side]) == TSEL_EDIT_CODE) return true;
    return false;
}
// The choosing is over, so the random button's guide text goes; cursorsReset adds it again if the
// screen comes back. The save data is read only when a side holds its edit team.
int32_t decidedStep() {
    mnBtnGuideRemove(kRandomButton);
    return eitherEdit() ? int32_t(TSEL_STEP_3_LOAD_EDIT) : int32_t(TSEL_STEP_4_PREPARE);
}

// The side's grid takes its pad's choice; the chart and the match team follow the cursor.
int32_t runGrid(int side, int target) {
    // side is the one whose request and pad are used, target the one whose grid and team change.
    // They differ only while a side chooses for the one nobody controls.
    RematchTeamSelectWork& k = w();
    RematchSideRecord& g = k.side[target];
    const int32_t r = mnTsUpdate(g.grid);
    // A random move is made only when the grid reported nothing this frame, so it cannot change
    // the team under a mark or a leave.
    if (r == MN_TS_NOTHING && k.side[side].randomRequest) hudTeamSelectRandom(side);
    // Read after the update and the random move, so the team taken over is the one the cursor ends
    // on.
    const uint16_t code = uint16_t(mnTsGetCursorCode(g.grid));
    uint16_t shown = code;
    // The edit team's row is chosen as a whole: its header is the item.
    if (!mnTsIsCursorOnItem(g.grid) && code != TSEL_EDIT_CODE) {
        // Off a team cell nothing is shown, but mtMatchSetup keeps the last team the cursor stood
        // on, so the side is never without a team.
        g.leftCode = code;
        shown = TSEL_NONE;
    } else if (code != TSEL_NONE) {
        mtMatchSetup.teamId[target] = teamOfCode(target, code);
    }
    // The chart is touched only on a change. The edit team counts as shown but is charted as no
    // team; hudTeamSelectEmblems reads the same field later in the frame.
    if (shown != g.shown) {
        g.shown = shown;
        chartTeam(target, shown == TSEL_EDIT_CODE ? TSEL_NONE : shown);
    }
    return r;
}

// lookChoosing reverses the colours, the side value and the lock set here; a setting added to one
// needs its reverse in the other.
void lookDecided(RematchSideRecord& s) {
    mnTsSetColours(s.grid, kWhite, kGrey);
    mnTsSetSideValue(s.grid, 0, 0);
    mnTsLockSide(s.grid, 1);
}
void lookChoosing(RematchSideRecord& s) {
    mnTsSetColours(s.grid, kGrey, kWhite);
    mnTsSetSideValue(s.grid, 0, 1);
    mnTsLockSide(s.grid, 0);
    mnTsSetAllCellAttr(s.grid, 0);
}

int32_t backFromOwnChoice(int side) {
    // Passed on as the next step, which is none of the working steps and so ends the screen.
    if (!quitting()) return kLeave;
    // Quitting, leaving is asked first; with the other side waiting a back
    // would leave it stranded.
    if (w().side[side ^ 1].state != TSEL_3_WAITING) hudTeamSelectQuitAsk(w().side[side].pad);
    return TSEL_STEP_2_UPDATE;
}

// One side's part of the frame. With two pads the first side to mark waits and the second mark
// ends the choosing; with one pad the side marks its own team, then goes on to the other grid and
// marks there. It returns TSEL_STEP_2_UPDATE for as long as the choosing goes on.
int32_t updateSide(int side) {
    RematchTeamSelectWork& k = w();
    RematchSideRecord& s = k.side[side];
    RematchSideRecord& o = k.side[side ^ 1];
    switch (s.state) {
    case TSEL_1_CHOOSING: {
        mnTsSetExitSound(s.grid, o.state != TSEL_3_WAITING);
        const int32_t r = runGrid(side, side);
        if (r == MN_TS_LEAVE) return backFromOwnChoice(side);
        if (r != MN_TS_MARKED) return TSEL_STEP_2_UPDATE;
        lookDecided(s);
        // Nobody controls the other side, so this side's pad takes over its grid, starting from
        // the team that side holds now.
        if (o.state == TSEL_0_NOT_CONTROLLED) {
            s.state = TSEL_2_CHOOSING_OTHER;
            lookChoosing(o);
            mnTsMoveCursorToCode(o.grid, 0, codeOfTeam(side ^ 1, mtMatchSetup.teamId[side ^ 1]));
            mnTsSetMode(o.grid, 1);
            if (k.chart) mmRatingChartShowTeam(k.chart, side ^ 1, 1);
            return TSEL_STEP_2_UPDATE;
        }
        if (o.state == TSEL_1_CHOOSING) {
            s.state = TSEL_3_WAITING;
            return TSEL_STEP_2_UPDATE;
        }
        // Only a waiting other side is left here, so both teams are decided.
        return decidedStep();
    }
    case TSEL_2_CHOOSING_OTHER: {
        const int32_t r = runGrid(side, side ^ 1);
        if (r == MN_TS_LEAVE) {
            // A locked team could not be picked again in this side's grid, so the back counts as
            // leaving instead.
            if (lockedExtra(mtMatchSetup.teamId[side])) return backFromOwnChoice(side);
            // Back to this side's own choice; the other side waits unchosen.
            s.state = TSEL_1_CHOOSING;
            lookChoosing(s);
            mnTsSetSideValue(o.grid, 0, 0);
            return TSEL_STEP_2_UPDATE;
        }
        if (r != MN_TS_MARKED) return TSEL_STEP_2_UPDATE;
        lookDecided(o);
        return decidedStep();
    }
    case TSEL_3_WAITING: {
        // The grid is still updated while waiting, because a back or an unmark there is what
        // reopens the choice.
        const int32_t r = mnTsUpdate(s.grid);
        if (r != MN_TS_LEAVE && r != MN_TS_UNMARKED) return TSEL_STEP_2_UPDATE;
        if (lockedExtra(mtMatchSetup.teamId[side])) return backFromOwnChoice(side);
        s.state = TSEL_1_CHOOSING;
        lookChoosing(s);
        return TSEL_STEP_2_UPDATE;
    }
    // A side without control does nothing itself; the other side runs its grid from
    // TSEL_2_CHOOSING_OTHER.
    default: return TSEL_STEP_2_UPDATE;
    }
}

// An empty window: only its frame, around the chart.
void frameOpen() {
    RematchTeamSelectWork& k = w();
    k.frame = mnDlgCreateDefault();
    if (!k.frame) return;
    mnDlgFrameBgShow(k.frame, 0);
    mnDlgSetStyle(k.frame, TSEL_FRAME_STYLE);
    mnDlgSetFrameParamB(k.frame, kFrameWholeArea);  // no content: the frame keeps its rectangle
    const SprRect r{TSEL_FRAME_RECT[0], TSEL_FRAME_RECT[1], TSEL_FRAME_RECT[2], TSEL_FRAME_RECT[3]};
    mnDlgSetRect(k.frame, &r);
    const MnDlgContent none{};
    mnDlgLoadPage(k.frame, &none);
    mnDlgSetDepth(k.frame, TSEL_FRAME_DEPTH);
    mnDlgOpen(k.frame);
}

void removeHandlers() {
    // Each handle is zeroed once removed, so the second call, from finish() after a yes to the
    // quit question, removes nothing twice.
    for (RematchSideRecord& s : w().side)
        for (int32_t& h : s.handlers) {
            if (h > 0) mnPadEvRemove(h);
            h = 0;
        }
}

// --- the quit question ---

int32_t quitYes(int, int, int, int32_t handle) {
    PauseDialog* d = hudPauseDialog;
    if (!d) return PADEV_PASS;
    SD_call(kSoundDecide);
    hudDialogClose(d, handle);
    // Set from the pad handler; hudTeamSelectStep takes it up at its next call, and cover() then
    // waits until quitClose has cleared the dialog.
    w().step = TSEL_STEP_7_COVER;
    removeHandlers();
    return PADEV_REMOVE_STOP;
}
int32_t quitNo(int, int, int, int32_t handle) {
    PauseDialog* d = hudPauseDialog;
    if (!d) return PADEV_PASS;
    // Tells quitClose to leave the step as it is, so the choosing goes on where it was.
    w().quitAnsweredNo = 1;
    SD_call(kSoundBack);
    hudDialogClose(d, handle);
    mnBtnGuideAddText(kRandomButton, kGuideText);
    return PADEV_REMOVE_STOP;
}
// Three ways in: after a no the step stays, after a yes it is already the cover, and a close
// without an answer goes straight to the finish. The dialog is freed and the pad put back in all
// three.
void quitClose(int32_t) {
    RematchTeamSelectWork& k = w();
    // A yes has the cover to come first; it goes on to the end by itself.
    if (!k.quitAnsweredNo && k.step != TSEL_STEP_7_COVER) k.step = TSEL_STEP_8_FINISH;
    hudDialogFree(k.quitDialog);
    k.quitDialog = nullptr;
    PauseFlags.pad = uint8_t(k.savedPad);
}

// Step 0: the work, both grids filled, the chart with the teams that played.
int32_t init() {
    RematchTeamSelectWork& k = w();
    // Comes back here on each call until the resources are in; loadStep keeps the request from
    // being made twice.
    if (!mnResAreLoaded(kResources, kResourceCount)) {
        if (!k.loadStep) hudTeamSelectLoadResources();
        k.loadStep = 1;
        return TSEL_STEP_0_INIT;
    }
    // Clears loadStep too, which loadEdit expects to find at 0 for its first call.
    k = RematchTeamSelectWork{};
    hudTeamSelect = &k;
    hudResultViewShow(0);
    const int pads[2] = {hudSidePad(0), hudSidePad(1)};
    for (int side = 0; side < 2; side++) {
        RematchSideRecord& s = k.side[side];
        s.hasPad = pads[side] >= 0;
        // A side without a pad borrows the other side's, so its grid answers to whoever chooses
        // for it. With no pad on either side both use pad 0.
        s.pad = s.hasPad ? pads[side] : pads[side ^ 1] >= 0 ? pads[side ^ 1] : 0;
        s.state = s.hasPad ? TSEL_1_CHOOSING : TSEL_0_NOT_CONTROLLED;
        s.handlers[0] = mnPadEvSet(s.pad, kRandomButton, PADEV_REPEAT, hudTeamSelectRandomKey);
        s.handlers[1] = mnPadEvSet(s.pad, kRandomButton, PADEV_RELEASE, hudTeamSelectRandomKey);
        s.randomCategory = TSEL_RANDOM_UNDECIDED;
        // The teams that played, taken as the starting choice and kept so that finish() and a
        // failed edit load can go back to them.
        k.entryTeam[side] = hudResultKept.teamId[side];
        mtMatchSetup.teamId[side] = k.entryTeam[side];
        s.shown = codeOfTeam(side, k.entryTeam[side]);
        s.leftCode = s.shown;
        s.grid = Mn_Ts_Init(0, s.pad, kGridAt[side]);
        hudTeamSelectRows(s);
        fillGrid(s);
    }
    // 0 is a real team id, so the cleared work would read as a cache full of team 0.
    for (uint16_t& t : k.spriteTeams) t = TSEL_NONE;
    k.emblems = sprEmblemListCreate(TSEL_EMBLEM_PICTURES);
    sprEmblemListSetSource(k.emblems, kClubEmblems);
    // Differs from the shown team on purpose: the first update then sees a change and puts the
    // emblem up.
    for (uint16_t& c : k.emblemCode) c = TSEL_NONE;
    k.chart = mmRatingChartCreate();
    mmRatingChartMoveTo(k.chart, TSEL_CHART_AT);
    mmRatingChartSetDepth(k.chart, kChartDepth);
    for (int side = 0; side < 2; side++) chartTeam(side, k.entryTeam[side]);
    frameOpen();
    return TSEL_STEP_1_CURSORS;
}

// Step 1: cursors on the teams, each side choosing again where it can.
int32_t cursorsReset() {
    // Also the way back from the kit screen and from a failed edit load, so it starts from the
    // teams in mtMatchSetup, not from those that played.
    RematchTeamSelectWork& k = w();
    for (int side = 0; side < 2; side++) {
        RematchSideRecord& s = k.side[side];
        mnTsSetAllCellAttr(s.grid, 0);
        mnTsMoveCursorToCode(s.grid, 0, codeOfTeam(side, mtMatchSetup.teamId[side]));
        mnTsSetColours(s.grid, kGrey, kWhite);
        mnTsSetMode(s.grid, 1);
    }
    if (k.chart) mmRatingChartShow(k.chart, 1);
    mnDlgFrameShow(k.frame, 1);
    for (int side = 0; side < 2; side++) {
        RematchSideRecord& s = k.side[side];
        if (lockedExtra(mtMatchSetup.teamId[side])) continue;
        // Nobody holds a pad: the first pad chooses both teams in turn, side 0's first.
        if (!s.hasPad && (side == 1 || k.side[1].hasPad)) {
            // Reached by side 0 when only side 1 has a pad, and by side 1 whenever it has none.
            // Its team is hidden from the chart until the other side has marked its own and moves
            // over.
            s.state = TSEL_0_NOT_CONTROLLED;
            mnTsSetSideValue(s.grid, 0, 0);
            if (k.chart) mmRatingChartShowTeam(k.chart, side, 0);
            continue;
        }
        s.state = TSEL_1_CHOOSING;
        lookChoosing(s);
    }
    mnBtnGuideAddText(kRandomButton, kGuideText);
    return TSEL_STEP_2_UPDATE;
}

int32_t update() {
    int32_t next = TSEL_STEP_2_UPDATE;
    // Side 0 goes first and a new step ends the loop. If both mark in one frame, side 0 finds side
    // 1 still choosing and waits, then side 1 finds side 0 waiting and the choosing ends in that
    // same frame.
    for (int side = 0; side < 2 && next == TSEL_STEP_2_UPDATE; side++) next = updateSide(side);
    if (w().chart) mmRatingChartUpdate(w().chart);
    hudTeamSelectEmblems();
    return next;
}

// Step 3: the edit teams chosen are read from the save data.
int32_t loadEdit() {
    RematchTeamSelectWork& k = w();
    uint16_t codes[2];
    for (int side = 0; side < 2; side++) codes[side] = codeOfTeam(side, mtMatchSetup.teamId[side]);
    // The first call starts the request, later calls only poll it; loadStep tells them apart and
    // goes back to 0 for the next time.
    if (k.loadStep == 0) {
        // The edit teams' pictures are read again with them.
        hudTeamSpriteRelease(HUD_EDIT_TEAM_0);
        hudTeamSpriteRelease(HUD_EDIT_TEAM_1);
        hudTeamSelectSetMode(0, 0);
        // The pad of the side that chose the edit team asks; side 1's only when side 0 did not.
        const int asking = codes[0] == TSEL_EDIT_CODE ? 0 : 1;
        svRequest(mmTeamSelectEditOp(codes[0], codes[1]), uint32_t(k.side[asking].pad));
        k.loadStep = 1;
        return TSEL_STEP_3_LOAD_EDIT;
    }
    if (svPoll() != 1) return TSEL_STEP_3_LOAD_EDIT;
    k.loadResult = svGetResult();
    k.loadStep = 0;
    const bool loaded = k.loadResult == kLoaded;
    for (int side = 0; side < 2; side++) {
        if (codes[side] != TSEL_EDIT_CODE) continue;
        if (!loaded) {
            // Without the data the edit team cannot be played, so the side falls back to its entry
            // team and both choose again.
            mtMatchSetup.teamId[side] = k.entryTeam[side];
            continue;
        }
        hudResultKept.editTeam[side] = 1;
        // The team id is the same as in the match just played, yet its data was read anew; the
        // flag records what the id cannot show.
        if (mtMatchSetup.teamId[side] == hudResultKept.teamId[side]) hudResultKept.editReloaded = 1;
    }
    hudTeamSelectSetMode(1, 1);
    return loaded ? int32_t(TSEL_STEP_4_PREPARE) : int32_t(TSEL_STEP_1_CURSORS);
}

// Step 4: what the kit screen may change is kept, then the kit screen opens.
int32_t prepare() {
    if (!fileQueuesIdle()) return TSEL_STEP_4_PREPARE;
    // Both calls are made before either answer is tested, so the two loads start in the same
    // frame. Repeating them on later frames is harmless, as a team already held is not loaded
    // again.
    const int in0 = hudTeamSpriteAdd(mtMatchSetup.teamId[0]);
    const int in1 = hudTeamSpriteAdd(mtMatchSetup.teamId[1]);
    if (!in0 || !in1 || !fileQueuesIdle()) return TSEL_STEP_4_PREPARE;
    RematchTeamSelectWork& k = w();
    // Copied only once, when everything is loaded and just before the kit screen starts; preview()
    // writes it back if the kit screen is left without a confirm.
    std::memcpy(k.savedSquad, mtSquad, sizeof k.savedSquad);
    for (int side = 0; side < 2; side++) k.entryKit[side] = KitSelection[side];
    hudTeamSelectSetMode(0, 0);
    mmCheckKitClash();
    // Paired with the Mdsl_PadExit in preview(), which runs for either answer.
    Mdsl_PadInit();
    mmKitSelectReset();
    return TSEL_STEP_5_PREVIEW;
}

int32_t preview() {
    RematchTeamSelectWork& k = w();
    // 0 while the kit screen runs, 2 for a confirm; any other answer is a back and undoes what
    // prepare() saved.
    const uint32_t answer = mmKitSelectScreen(3);
    if (answer == 0) return TSEL_STEP_5_PREVIEW;
    Mdsl_PadExit();
    if (answer == 2) {
        // Makes finish() keep the new teams and return kPlayAgain; without it the teams that
        // played come back.
        k.confirmed = 1;
        return TSEL_STEP_7_COVER;
    }
    hudTeamSpriteRelease(HUD_EDIT_TEAM_0);
    hudTeamSpriteRelease(HUD_EDIT_TEAM_1);
    std::memcpy(mtSquad, k.savedSquad, sizeof k.savedSquad);
    for (int side = 0; side < 2; side++) KitSelection[side] = k.entryKit[side];
    hudTeamSelectSetMode(1, 1);
    return TSEL_STEP_1_CURSORS;
}

// Step 7: the now-loading screen covers the screen before it ends, for the
// next match as for the way out.
// The question closes first: its close routine still reads the work.
int32_t cover() {
    if (w().quitDialog) return TSEL_STEP_7_COVER;
    // Asked again each frame until the loading screen reports that it is up.
    return mnNowloadingOpen(0) ? int32_t(TSEL_STEP_8_FINISH) : int32_t(TSEL_STEP_7_COVER);
}

int32_t finish() {
    RematchTeamSelectWork& k = w();
    if (k.quitDialog) {
        hudDialogFree(k.quitDialog);
        k.quitDialog = nullptr;
        PauseFlags.pad = uint8_t(k.savedPad);
    }
    int32_t result = kPlayAgain;
    if (k.confirmed) {
        ResultState.teamsChanged = 1;
        // The board is showing textures found through the emblem list, so they are taken off
        // before the list is freed below. The other branch does the same by setting the earlier
        // emblems.
        for (int side = 0; side < 2; side++) hudResultEmblemSet(side, nullptr, nullptr);
    } else {
        result = quitting() ? kLeave : kBackToMenu;
        for (int side = 0; side < 2; side++) {
            mtMatchSetup.teamId[side] = k.entryTeam[side];
            // The board goes back to the emblems of the teams that played.
            SprRect uv{};
            TexEntry* tex = hudSideEmblemTexture(side, HUD_VIEW_EMBLEM_KIND, &uv);
            hudResultEmblemSet(side, tex, tex && uv.w > 0 ? &uv : nullptr);
        }
        hudResultViewShow(1);
    }
    sprEmblemListFree(k.emblems);
    k.emblems = nullptr;
    mnBtnGuideRemove(kRandomButton);
    removeHandlers();
    for (RematchSideRecord& s : k.side) {
        mnTsDestroy(s.grid);
        s.grid = nullptr;
    }
    mmRatingChartFree(k.chart);
    k.chart = nullptr;
    mnDlgFree(k.frame);
    k.frame = nullptr;
    hudTeamSpriteReleaseAll();
    // Comes after the grids, the chart and the frame are gone, since the grids and the chart are
    // drawn from these layouts.
    hudTeamSelectUnloadResources();
    hudTeamSelect = nullptr;
    return result;
}

}  // namespace

// Compares each side's shown code with the one its emblem was made for and works only on a change.
// No team and the edit team have no picture in the list, so the board's emblem is cleared for
// them.
void hudTeamSelectEmblems() {
    RematchTeamSelectWork& k = w();
    for (int side = 0; side < 2; side++) {
        const uint16_t code = k.side[side].shown;
        uint16_t& was = k.emblemCode[side];
        if (code == was) continue;
        // The old team goes before the new one is added, as the list was created for a fixed
        // number of pictures.
        if (was != TSEL_NONE && was != TSEL_EDIT_CODE) sprEmblemListRemoveTeam(k.emblems, EMB_SIZE_BIG, was);
        was = code;
        if (code == TSEL_NONE || code == TSEL_EDIT_CODE) {
            hudResultEmblemSet(side, nullptr, nullptr);
            continue;
        }
        SprRect r{};
        sprEmblemListAddTeam(k.emblems, EMB_SIZE_BIG, code);
        const uint32_t number = sprEmblemListGetTeamTexNumber(k.emblems, code, 1, &r);
        TexEntry* tex = number ? sprTexFind(number) : nullptr;
        hudResultEmblemSet(side, tex, tex && r.w > 0 ? &r : nullptr);
    }
}

// Returns 1 once the team's sprite is in and 0 while it loads, so the caller repeats the call
// until it gets 1.
int hudTeamSpriteAdd(uint16_t team) {
    RematchTeamSelectWork& k = w();
    bool held = false;
    for (uint16_t t : k.spriteTeams) held = held || t == team;
    if (!held) {
        // Full (the entries are kept without gaps): the first team neither side plays makes room.
        for (int i = 0; i < TSEL_SPRITE_CACHE && k.spriteTeams[TSEL_SPRITE_CACHE - 1] != TSEL_NONE; i++) {
            // A release moves the later entries down and frees the last one, which is also what
            // ends this loop after one team.
            const uint16_t t = k.spriteTeams[i];
            if (t != mtMatchSetup.teamId[0] && t != mtMatchSetup.teamId[1]) hudTeamSpriteRelease(t);
        }
        for (uint16_t& t : k.spriteTeams)
            if (t == TSEL_NONE) {
                t = team;
                mtLoadTeamTableSprite(team, 0);
                break;
            }
    }
    return mtTeamTableSpriteLoading(team) ? 0 : 1;
}

void hudTeamSpriteRelease(uint16_t team) {
    RematchTeamSelectWork& k = w();
    if (team == TSEL_NONE) return;
    for (int i = 0; i < TSEL_SPRITE_CACHE; i++) {
        if (k.spriteTeams[i] != team) continue;
        mtReleaseTeamTableSprite(team);
        // Closes the gap. hudTeamSpriteAdd tests only the last entry to see whether the cache is
        // full, and hudTeamSpriteReleaseAll only the first to see whether it is empty.
        for (int j = i; j + 1 < TSEL_SPRITE_CACHE; j++) k.spriteTeams[j] = k.spriteTeams[j + 1];
        k.spriteTeams[TSEL_SPRITE_CACHE - 1] = TSEL_NONE;
        return;
    }
}

void hudTeamSpriteReleaseAll() {
    RematchTeamSelectWork& k = w();
    while (k.spriteTeams[0] != TSEL_NONE) hudTeamSpriteRelease(k.spriteTeams[0]);
}

// mode goes to both grids, shown to the chart and its frame. The steps pass 1, 1 for choosing and
// 0, 0 while the save request or the kit screen runs.
void hudTeamSelectSetMode(int mode, int shown) {
    RematchTeamSelectWork& k = w();
    for (RematchSideRecord& s : k.side) mnTsSetMode(s.grid, mode);
    if (k.chart) mmRatingChartShow(k.chart, shown);
    mnDlgFrameShow(k.frame, shown);
}

// The lowest numbered pad on the side, or -1 when it has none.
int hudSidePad(int side) {
    for (int p = 0; p < kPads; p++)
        if (hudPadSide(p) == side) return p;
    return -1;
}

// Builds the side's rows from kRows with the extras unlocked now. Row 3, for example, gets teams
// 39 to 50 and then 57 and 58 if unlocked, so 12 to 14 cells, with TSEL_ROW_CELLS as the limit.
void hudTeamSelectRows(RematchSideRecord& s) {
    std::memset(s.codes, 0xff, sizeof s.codes);
    std::memset(s.counts, 0, sizeof s.counts);
    for (const TeamRow& r : kRows) {
        int n = 0;
        for (uint16_t t = r.first; t < r.first + r.count && n < TSEL_ROW_CELLS; t++) s.codes[r.row][n++] = t;
        if (r.extraFirst)
            for (uint16_t t = r.extraFirst; t <= r.extraLast && n < TSEL_ROW_CELLS; t++)
                if (mmIsExtraTeamUnlocked(t)) s.codes[r.row][n++] = t;
        s.counts[r.row] = uint8_t(n);
    }
}

// Only what is not in already is asked for, and only that is given back:
// the menus' pack may be another screen's.
void hudTeamSelectLoadResources() {
    for (int i = 0; i < kResourceCount; i++) {
        // Tested and requested one at a time, because each entry needs its own bit to be given
        // back on its own.
        if (mnResAreLoaded(&kResources[i], 1)) continue;
        mnResRequest(&kResources[i], 1);
        gLoadedHere |= 1u << i;
    }
}
void hudTeamSelectUnloadResources() {
    for (int i = 0; i < kResourceCount; i++)
        if (gLoadedHere & (1u << i)) mnResRelease(&kResources[i], 1);
    // Cleared so that a second unload releases nothing.
    gLoadedHere = 0;
}

// Sides that share a pad are all marked; hudTeamSelectStep drops the requests nobody used. The
// event is passed on either way, so other handlers still get it.
int32_t hudTeamSelectRandomKey(int pad, int, int kind, int32_t) {
    if (!hudTeamSelect) return PADEV_PASS;
    for (RematchSideRecord& s : hudTeamSelect->side) {
        if (s.pad != pad) continue;
        if (kind == PADEV_RELEASE) s.randomCategory = TSEL_RANDOM_UNDECIDED;
        else s.randomRequest = 1;
    }
    return PADEV_PASS;
}

void hudTeamSelectRandom(int side) {
    if (!hudTeamSelect || side < 0 || side > 1) return;
    RematchTeamSelectWork& k = *hudTeamSelect;
    RematchSideRecord& s = k.side[side];
    if (!s.randomRequest) return;
    // The request belongs to the side with the pad, but the cursor to move is the other side's
    // while it chooses for that one.
    const int target = s.state == TSEL_2_CHOOSING_OTHER ? side ^ 1 : side;
    RematchSideRecord& g = k.side[target];
    const RematchSideRecord& other = k.side[target ^ 1];
    // Decided once per press and kept until the button is released. A held button thus goes on
    // drawing from the row or group it began in, wherever the cursor has jumped to meanwhile.
    if (g.randomCategory == TSEL_RANDOM_UNDECIDED) {
        if (mnTsIsCursorOnItem(g.grid)) {
            g.randomCategory = mnTsGetRegion(g.grid);
        } else {
            constexpr int32_t kByBlock[3] = {TSEL_RANDOM_FIRST_GROUP, TSEL_RANDOM_SECOND_GROUP, TSEL_RANDOM_ALL};
            // On a row's header the block decides: 0 draws from teams 0 to 63, 1 from 64 to 201,
            // anything else from all.
            const int b = mnTsGetBlock(g.grid);
            g.randomCategory = kByBlock[b >= 0 && b < 3 ? b : 2];
        }
    }
    const int32_t cat = g.randomCategory;
    const bool row = cat >= 0 && cat < TSEL_ROWS;
    if (row && g.counts[cat] == 0) return;
    // With a single team in the row a redraw could only give the same one, so the test against the
    // other side's team is left out.
    const bool oneTeam = row && g.counts[cat] == 1;
    // Choosing for the other side, this side has decided already.
    const bool otherDecided =
        other.state == TSEL_2_CHOOSING_OTHER || other.state == TSEL_3_WAITING || target != side;
    const uint16_t otherTeam = mtMatchSetup.teamId[target ^ 1];
    for (int tries = 0; tries < kRandomTries; tries++) {
        uint16_t code;
        if (cat == TSEL_RANDOM_ALL) code = uint16_t(sysRandom(kAllTeams));
        else if (cat == TSEL_RANDOM_SECOND_GROUP) code = uint16_t(kFirstGroupTeams + sysRandom(kSecondGroupTeams));
        else if (cat == TSEL_RANDOM_FIRST_GROUP) code = uint16_t(sysRandom(kFirstGroupTeams));
        else code = g.codes[cat][sysRandom(g.counts[cat])];
        // The move is also the test: a code the grid refuses, such as an extra team still locked,
        // is drawn again.
        if (!mnTsMoveCursorToCode(g.grid, 0, code)) continue;
        if (!oneTeam && otherDecided && teamOfCode(target, code) == otherTeam) continue;
        break;
    }
    SD_call(kSoundRandom);
}

void hudTeamSelectQuitAsk(int pad) {
    RematchTeamSelectWork& k = w();
    // Only while quitting, and never over a question or pause dialog that is already open.
    if (!quitting() || k.quitDialog || hudPauseDialog) return;
    k.quitAnsweredNo = 0;
    // The question answers the pad that asked; the result's own pad comes back with its close.
    k.savedPad = PauseFlags.pad;
    if (pad >= 0 && pad < kPads) PauseFlags.pad = uint8_t(pad);
    k.quitDialog = hudDialogOpen(TSEL_QUIT_MESSAGE, quitYes, quitNo, quitClose);
    // Without a dialog quitClose never runs, so the pad is put back here.
    if (!k.quitDialog) PauseFlags.pad = uint8_t(k.savedPad);
}

// Call it again for as long as it returns 0; any other value means the screen is closed and the
// next call would start a new one.
int32_t hudTeamSelectStep() {
    if (!hudTeamChangeOffered()) return kBackToMenu;
    RematchTeamSelectWork& k = w();
    // A quit asked meanwhile: the overlay goes and the screen fades before it runs.
    if (ResultState.quitState == kQuitFading && k.step > TSEL_STEP_0_INIT) {
        mmHudSetShown(0);
        if (sprScreenFade(0, kQuitFadeSpeed)) ResultState.quitState = kQuitFaded;
    }
    // Done before the step runs, because finish() frees the frame.
    if (k.frame) mnDlgUpdate(k.frame);
    int32_t next = int32_t(k.step);
    switch (k.step) {
    case TSEL_STEP_0_INIT: next = init(); break;
    case TSEL_STEP_1_CURSORS: next = cursorsReset(); break;
    case TSEL_STEP_2_UPDATE: next = update(); break;
    case TSEL_STEP_3_LOAD_EDIT: next = loadEdit(); break;
    case TSEL_STEP_4_PREPARE: next = prepare(); break;
    case TSEL_STEP_5_PREVIEW: next = preview(); break;
    case TSEL_STEP_7_COVER: next = cover(); break;
    // Takes the finish step and the kLeave that a back returns. The step goes back to the start so
    // that the screen can be opened again.
    default: {
        const int32_t result = finish();
        k.step = TSEL_STEP_0_INIT;
        return result;
    }
    }
    // next was read before the step ran, so a step written into the work while one of these
    // functions runs is overwritten here.
    k.step = uint32_t(next);
    // A press of the random button counts for the frame it came in.
    for (RematchSideRecord& s : k.side) s.randomRequest = 0;
    return kStay;
}

// Only forgets: grids, dialogs, sprites and loaded resources still held are not released, which is
// finish()'s work.
void hudTeamSelectReset() {
    gWork = RematchTeamSelectWork{};
    // hudTeamSpriteReleaseAll stops at this value; a zero would be released as team 0.
    for (uint16_t& t : gWork.spriteTeams) t = TSEL_NONE;
    gLoadedHere = 0;
    hudTeamSelect = nullptr;
}
