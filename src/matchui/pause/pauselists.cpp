/*
 * Holds the pause menu's contents as constant tables and picks the list that fits the game. Each
 * row constant pairs a pad routine with a label, the two row stores lay those rows end to end as
 * runs, and the index gives the start and length of the run for each list number. A caller takes
 * the variant from hudPauseVariant and hands it with its kind to hudPauseList, which turns the
 * pair into an index that stays inside the table. The small tests on sub-mode 1 and team
 * management answer whether an item may act now; they do not change which rows a list holds. The
 * two work pointers that the sub-screens share also live here.
 */
#include "matchui/pause/pauselists.h"

#include "matchui/pause/displayoptions.h"
#include "matchui/pause/camoptions.h"

#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "matchui/menupages.h"
#include "matchui/pause/helpscreen.h"
#include "matchui/pause/itemscreens.h"
#include "matchui/pause/pausedialog.h"
#include "matchui/pause/practiceoptions.h"
#include "matchui/pause/pausereplay.h"
#include "matchui/pause/speedpicker.h"
#include "matchui/pause/subsscreen.h"
#include "matchui/unlocks.h"
#include "net/transport/transport.h"
#include "ui/pausemenu.h"
#include "ui/takermenu.h"

namespace {

// One row of each item, by what it opens. Items whose screens are not built
// yet carry no routine: the menu shows them and binds nothing.
constexpr PauseItemRow RESUME{mnPauseCloseAction, PAUSE_T_RESUME};
// Runs the same routine as RESUME. Only the label differs, so code that finds the resume item by
// its label must know both ids.
constexpr PauseItemRow M5_RESUME{mnPauseCloseAction, PAUSE_T_M5_RESUME};
constexpr PauseItemRow TEAM_SETUP{pauseItemTeamSetup, PAUSE_T_TEAM_SETUP};
constexpr PauseItemRow SAVE_SETUP{hudPauseItemSaveSetup, PAUSE_T_SAVE_SETUP};
constexpr PauseItemRow KICKERS{mnTakerOpen, PAUSE_T_KICKERS};
constexpr PauseItemRow SUBS{hudSubsOpen, PAUSE_T_SUBSTITUTION};
constexpr PauseItemRow SUB1{pauseItemController, PAUSE_T_SUB_SCREEN_1};  // the controller screen
// The numbers in SUB1 to SUB3 follow the label names and not the order on screen: the lists place
// SUB3 before SUB2.
constexpr PauseItemRow SUB2{pauseItemSettingsA, PAUSE_T_SUB_SCREEN_2};
constexpr PauseItemRow SUB3{pauseItemSettingsB, PAUSE_T_SUB_SCREEN_3};
constexpr PauseItemRow CAMERA{hudOptMenuOpen, PAUSE_T_CAMERA};
constexpr PauseItemRow OPTIONS{optItemOpen, PAUSE_T_OPTIONS};
constexpr PauseItemRow CONTROLS{hudHelpOpen, PAUSE_T_CONTROLS};
constexpr PauseItemRow REPLAY{hudPauseItemReplay, PAUSE_T_REPLAY};
// The four quit rows run one routine and differ only in their label, so hudPauseItemQuit cannot
// tell from the row's routine which wording the player chose.
constexpr PauseItemRow QUIT{hudPauseItemQuit, PAUSE_T_QUIT};
constexpr PauseItemRow QUIT_CUP{hudPauseItemQuit, PAUSE_T_QUIT_CUP};
constexpr PauseItemRow QUIT_END_B{hudPauseItemQuit, PAUSE_T_END_B};
constexpr PauseItemRow QUIT_END_A{hudPauseItemQuit, PAUSE_T_END_A};
constexpr PauseItemRow SPEED{hudSpeedOpen, PAUSE_T_SPEED};
constexpr PauseItemRow PLAYBACK{hudPauseItemPlayback, PAUSE_T_PLAYBACK};
constexpr PauseItemRow RECORD{hudPauseItemRecord, PAUSE_T_RECORD};
constexpr PauseItemRow DRILL{hudDrillOpen, PAUSE_T_DRILL};
constexpr PauseItemRow PRACTICE_OPTIONS{hudPracticeOptionsOpen, PAUSE_T_PRACTICE_OPTIONS};
constexpr PauseItemRow RESTART_DRILL{hudPauseItemRestartDrill, PAUSE_T_RESTART_DRILL};
constexpr PauseItemRow RETRY{hudPauseItemRetry, PAUSE_T_RETRY};
constexpr PauseItemRow END_A{hudPauseItemEndPracticeA, PAUSE_T_END_A};
constexpr PauseItemRow END_A_SHOOTOUT{hudPauseItemEndPracticeA, PAUSE_T_END_A_SHOOTOUT};
// Shares its label with QUIT_END_B but runs another routine. The label alone therefore does not
// say what this item does; the list it stands in decides.
constexpr PauseItemRow END_B{hudPauseItemEndPracticeB, PAUSE_T_END_B};

// Where each list's run starts in its store.
enum : int {
    // Each offset is the one before it plus the length of the run before it, so a longer run moves
    // all later starts in its store. A1 is 0 + 12 = 12, A2 is 12 + 13 = 25, and so on up to A_END
    // = 137. The digits are list numbers; a number left out either lives in the other store or
    // shares a run, as 13 does with 12.
    A0 = 0, A1 = A0 + 12, A2 = A1 + 13, A3 = A2 + 13, A4 = A3 + 14, A5 = A4 + 12, A6 = A5 + 13, A7 = A6 + 5,
    A9 = A7 + 6, A10 = A9 + 6, A11 = A10 + 16, A22 = A11 + 17, A_END = A22 + 10,
    B8 = 0, B12 = B8 + 5, B14 = B12 + 10, B16 = B14 + 9, B17 = B16 + 16, B18 = B17 + 17, B20 = B18 + 9,
    B_END = B20 + 10,
};
// Compares the totals only. A row moved from one run to its neighbour keeps the sum and still
// compiles, so the rows, the offsets here and the counts in PauseItemListIndex have to be changed
// together.
static_assert(A_END == PAUSE_STORE_A_ROWS && B_END == PAUSE_STORE_B_ROWS);

constexpr uint32_t kSub1RetryA = 4, kSub1RetryB = 5;  ///< sub-mode 1's states that allow a retry

}  // namespace

// One pointer serves several sub-screens, and each casts it to its own work type. An opener must
// find it null before it stores its record, and the finish routine must clear it again, or the
// next sub-screen is refused.
void* hudPauseScreenWork;
void* hudPauseDialogWork;

// Runs lie in the order of the A offsets, without separators; a row belongs to a list only by its
// position. In the match and shoot-out pairs the odd list is the even one with SPEED added, which
// is how the variant brings in the game-speed item.
const PauseItemRow PauseRowStoreA[PAUSE_STORE_A_ROWS] = {
    // 0: an ordinary match
    RESUME, TEAM_SETUP, KICKERS, SUBS, SUB1, CAMERA, OPTIONS, SUB3, SUB2, CONTROLS, REPLAY, QUIT,
    // 1
    RESUME, TEAM_SETUP, KICKERS, SUBS, SUB1, CAMERA, OPTIONS, SUB3, SUB2, SPEED, CONTROLS, REPLAY, QUIT,
    // 2: a competition match with a team record
    RESUME, TEAM_SETUP, SAVE_SETUP, KICKERS, SUBS, SUB1, CAMERA, OPTIONS, SUB3, SUB2, CONTROLS, REPLAY, QUIT_CUP,
    // 3
    RESUME, TEAM_SETUP, SAVE_SETUP, KICKERS, SUBS, SUB1, CAMERA, OPTIONS, SUB3, SUB2, SPEED, CONTROLS, REPLAY,
    QUIT_CUP,
    // 4: another competition match
    RESUME, TEAM_SETUP, KICKERS, SUBS, SUB1, CAMERA, OPTIONS, SUB3, SUB2, CONTROLS, REPLAY, QUIT_CUP,
    // 5
    RESUME, TEAM_SETUP, KICKERS, SUBS, SUB1, CAMERA, OPTIONS, SUB3, SUB2, SPEED, CONTROLS, REPLAY, QUIT_CUP,
    // 6: the shoot-out of an ordinary match
    RESUME, SUB1, SUB3, SUB2, QUIT,
    // 7
    RESUME, SUB1, SUB3, SUB2, SPEED, QUIT,
    // 9: the shoot-out of a competition match, with the speed item
    RESUME, SUB1, SUB3, SUB2, SPEED, QUIT_CUP,
    // 10: mode five's practice
    M5_RESUME, PLAYBACK, RECORD, TEAM_SETUP, KICKERS, DRILL, PRACTICE_OPTIONS, RESTART_DRILL, SUB1, CAMERA, OPTIONS,
    SUB3, SUB2, CONTROLS, REPLAY, QUIT_CUP,
    // 11
    M5_RESUME, PLAYBACK, RECORD, TEAM_SETUP, KICKERS, DRILL, PRACTICE_OPTIONS, RESTART_DRILL, SUB1, CAMERA, OPTIONS,
    SUB3, SUB2, SPEED, CONTROLS, REPLAY, QUIT_CUP,
    // 22 = 23: online
    RESUME, TEAM_SETUP, KICKERS, SUBS, SUB1, CAMERA, OPTIONS, SUB3, SUB2, CONTROLS,
};

// The runs marked with two list numbers serve both variants, so the speed item does not appear
// there even when it is unlocked. The longest run, 17 rows here and in list 11 of the other store,
// fits the menu's table of PAUSE_ROWS_MOST = 18.
const PauseItemRow PauseRowStoreB[PAUSE_STORE_B_ROWS] = {
    // 8: the shoot-out of a competition match
    RESUME, SUB1, SUB3, SUB2, QUIT_CUP,
    // 12 = 13: mode five's sub-modes 1 and 2
    M5_RESUME, RETRY, SUB1, CAMERA, OPTIONS, SUB3, SUB2, CONTROLS, END_A, QUIT_CUP,
    // 14 = 15: sub-mode 4
    M5_RESUME, RETRY, CAMERA, OPTIONS, SUB3, SUB2, CONTROLS, END_B, QUIT_CUP,
    // 16: sub-mode 0 with its variant word 1
    M5_RESUME, PLAYBACK, RECORD, TEAM_SETUP, KICKERS, DRILL, PRACTICE_OPTIONS, RESTART_DRILL, SUB1, CAMERA, OPTIONS,
    SUB3, SUB2, CONTROLS, REPLAY, QUIT_END_B,
    // 17
    M5_RESUME, PLAYBACK, RECORD, TEAM_SETUP, KICKERS, DRILL, PRACTICE_OPTIONS, RESTART_DRILL, SUB1, CAMERA, OPTIONS,
    SUB3, SUB2, SPEED, CONTROLS, REPLAY, QUIT_END_A,
    // 18 = 19: sub-mode 5
    M5_RESUME, RETRY, SUB1, CAMERA, OPTIONS, SUB3, SUB2, CONTROLS, END_A_SHOOTOUT,
    // 20 = 21: sub-mode 3
    M5_RESUME, RETRY, SUB1, CAMERA, OPTIONS, SUB3, SUB2, CONTROLS, END_B, QUIT_CUP,
};

// Indexed by list number, so the order of entries is fixed: entries 2k and 2k + 1 belong to kind
// k. The stores alternate freely, as with list 8 in store B and list 9 in store A. Each count must
// equal the length of its run; a larger one would read on into the next list's rows.
const PauseItemListEntry PauseItemListIndex[PAUSE_LISTS] = {
    {PauseRowStoreA + A0, 12},  {PauseRowStoreA + A1, 13},  {PauseRowStoreA + A2, 13},  {PauseRowStoreA + A3, 14},
    {PauseRowStoreA + A4, 12},  {PauseRowStoreA + A5, 13},  {PauseRowStoreA + A6, 5},   {PauseRowStoreA + A7, 6},
    {PauseRowStoreB + B8, 5},   {PauseRowStoreA + A9, 6},   {PauseRowStoreA + A10, 16}, {PauseRowStoreA + A11, 17},
    {PauseRowStoreB + B12, 10}, {PauseRowStoreB + B12, 10}, {PauseRowStoreB + B14, 9},  {PauseRowStoreB + B14, 9},
    {PauseRowStoreB + B16, 16}, {PauseRowStoreB + B17, 17}, {PauseRowStoreB + B18, 9},  {PauseRowStoreB + B18, 9},
    {PauseRowStoreB + B20, 10}, {PauseRowStoreB + B20, 10}, {PauseRowStoreA + A22, 10}, {PauseRowStoreA + A22, 10},
};

// The position is the PAUSE_KEY_ number and the first value is the pad button, and the two do not
// match: PAUSE_KEY_LEFT is position 4 and holds button 3, PAUSE_KEY_RIGHT is position 5 and holds
// button 2. Decide, back and button 11 react to a new press only, so holding one does not repeat
// it.
const PauseKeyEntry PauseKeyTable[PAUSE_KEYS] = {
    {5, 0}, {6, 0}, {0, 1}, {1, 1}, {3, 1}, {2, 1}, {7, 1}, {8, 1}, {11, 0}, {9, 1}, {10, 1},
};

// Sub-mode 1's attempt may be retried in its states 4 and 5.
int hudPauseCanRetrySub1() {
    const uint32_t state = mtMode5Sub1Value(&mtM5Sub1State);
    return state == kSub1RetryA || state == kSub1RetryB ? 1 : 0;
}

// Team set-up and substitutions need a pad on a side, and wait while a
// foul's restart is pending.
int hudPauseCanManageTeam() { return hudPadCount() > 0 && mtRestartPending == 0 ? 1 : 0; }

int hudPauseListNumber(int kind, int variant) {
    // With the kind forced into 0..11 the result stays within 0..23, the size of the index. Kind 8
    // with variant 1 gives 2 x 8 + 1 = 17; kind 12 with variant 1 falls back to list 1, as the
    // variant still counts. Any non-zero variant reads as 1.
    if (kind < 0 || kind >= PAUSE_KINDS) kind = 0;
    return 2 * kind + (variant ? 1 : 0);
}

// The network test comes first, so an online match gets variant 0 whatever this player has
// unlocked.
int hudPauseVariant() { return !netIsActive() && mmIsExtraUnlocked(PAUSE_UNLOCK_SPEED) ? 1 : 0; }

// Returns a reference into the constant index, so the caller owns nothing and may keep it.
const PauseItemListEntry& hudPauseList(int kind, int variant) {
    return PauseItemListIndex[hudPauseListNumber(kind, variant)];
}
