// Change teams inside the result screen: after an offline single match
// each side picks the next match's team on its own grid (one pad picks for
// both sides in turn), with a random pick, the edit teams read from the
// save data, and both teams' ratings on a chart; the pairing then goes
// through the kit selection and the result screen ends with play again and
// the teams-changed flag set, so that the rematch rebuild sets the new teams
// up. Backing out puts the teams that played back.
#pragma once
#include <cstdint>

#include "match/core/squad.h"

struct TeamSelectWork;
struct RatingChart;
struct EmblemList;
struct MnDialog;
struct PauseDialog;

enum : int32_t {
    TSEL_0_NOT_CONTROLLED = 0,  ///< no pad of its own; the other side's pad chooses for it
    TSEL_1_CHOOSING = 1,
    TSEL_2_CHOOSING_OTHER = 2,  ///< decided, now choosing the other side's team
    TSEL_3_WAITING = 3,         ///< decided, waiting for the other side
};
enum : uint32_t {
    TSEL_STEP_0_INIT = 0,
    TSEL_STEP_1_CURSORS = 1,
    TSEL_STEP_2_UPDATE = 2,
    TSEL_STEP_3_LOAD_EDIT = 3,
    TSEL_STEP_4_PREPARE = 4,
    TSEL_STEP_5_PREVIEW = 5,
    TSEL_STEP_7_COVER = 7,  ///< the now-loading screen covers the way out
    TSEL_STEP_8_FINISH = 8,
};
// The random category of a side's grid.
enum : int32_t {
    TSEL_RANDOM_UNDECIDED = -99,
    TSEL_RANDOM_FIRST_GROUP = -1,   ///< teams 0..63
    TSEL_RANDOM_SECOND_GROUP = -2,  ///< teams 64..201
    TSEL_RANDOM_ALL = -3,           ///< teams 0..201
};
constexpr uint16_t TSEL_EDIT_CODE = 234;  ///< the grid's code for this side's edit team
constexpr uint16_t TSEL_NONE = 0xFFFF;
constexpr int TSEL_ROWS = 25, TSEL_ROW_CELLS = 20;
constexpr int TSEL_SPRITE_CACHE = 4;  ///< the team table sprites held at once
// The chart stands under the gap between the grids, in a window frame.
constexpr float TSEL_CHART_AT[2] = {-64.0f, 40.0f};
constexpr int TSEL_FRAME_STYLE = 23;
constexpr float TSEL_FRAME_DEPTH = 270.0f;
constexpr float TSEL_FRAME_RECT[4] = {-96.0f, 28.0f, 196.0f, 148.0f};  ///< x, y, w, h around the chart and its labels

struct RematchSideRecord {
    int32_t state;          ///< TSEL_0.. TSEL_3
    uint16_t shown;         ///< the code the side's cursor shows; TSEL_NONE on a row header
    uint16_t leftCode;      ///< the code remembered while the cursor is on a header
    int32_t pad;            ///< the pad that chooses for this side
    int32_t hasPad;         ///< the side has a pad of its own
    int32_t handlers[2];    ///< button 11's press and release
    int32_t randomRequest;  ///< button 11 pressed this frame
    int32_t randomCategory; ///< TSEL_RANDOM_.. or a row
    TeamSelectWork* grid;
    uint16_t codes[TSEL_ROWS][TSEL_ROW_CELLS];
    uint8_t counts[TSEL_ROWS];
};

struct RematchTeamSelectWork {
    uint32_t step;
    RematchSideRecord side[2];
    uint8_t confirmed;
    int32_t loadStep;
    int32_t loadResult;
    uint16_t entryTeam[2];  ///< the teams that played
    uint8_t entryKit[2];    ///< the kit choice bytes before the kit screen
    RatingChart* chart;
    MnDialog* frame;         ///< the window frame around the chart, shown with it
    EmblemList* emblems;     ///< the shown teams' club emblems, for the score board
    uint16_t emblemCode[2];  ///< the code each side's board emblem shows; TSEL_NONE none
    uint16_t spriteTeams[TSEL_SPRITE_CACHE];  ///< the teams whose table sprites are held, in order; TSEL_NONE free
    PauseDialog* quitDialog; ///< the open quit question, null none
    int32_t savedPad;        ///< the result's deciding pad while the question has it
    uint8_t quitAnsweredNo;
    SquadParamRecord savedSquad[2 * MT_SQUAD_SLOTS];
};
// The running selection, null while none runs.
extern RematchTeamSelectWork* hudTeamSelect;

int32_t hudTeamSelectStep();  // 0 running, 1 back to the menu, 8 leave the result screen, 9 play again
void hudTeamSelectLoadResources();
void hudTeamSelectUnloadResources();
int hudSidePad(int side);  // the pad that controls a side, -1 none
// A side's grid rows: the teams by row, the extra teams only when unlocked.
void hudTeamSelectRows(RematchSideRecord& s);
void hudTeamSelectRandom(int side);
// The score board shows the emblems of the teams the cursors are on: a code
// that changed since the last call replaces its team in the emblem list (a
// row header or the edit team frees it and shows no emblem).
void hudTeamSelectEmblems();
// The team table sprites the kit screen shows the pairing by, held for the
// selection: add answers 1 once the team's sprite is in (a full cache first
// lets go of a team neither side plays), release lets one go and closes the
// gap behind it.
int hudTeamSpriteAdd(uint16_t team);
void hudTeamSpriteRelease(uint16_t team);
void hudTeamSpriteReleaseAll();
// Both grids' mode and whether the rating chart and its frame show.
void hudTeamSelectSetMode(int mode, int shown);
constexpr int TSEL_EMBLEM_PICTURES = 207;
int32_t hudTeamSelectRandomKey(int pad, int button, int kind, int32_t handle);
// While the result screen quits, back from a side's own choice asks whether
// to leave: yes covers the screen and ends it, no goes on choosing.
void hudTeamSelectQuitAsk(int pad);
constexpr uint32_t TSEL_QUIT_MESSAGE = 0xc0039;
void hudTeamSelectReset();  // tests
