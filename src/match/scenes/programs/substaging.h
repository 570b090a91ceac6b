// The substitution scene's staging choices: the style of each shown
// substitution, the motion set and aliases the styles play, the style's scene
// file, the camera row and shot list, and the cells of the board's digits.
#pragma once
#include <cstdint>

constexpr uint8_t SUB_STYLE_NONE = 255;
constexpr uint8_t SUB_MOTION_SET_NONE = 160;

// What the style choice knows of a shown substitution.
struct SubStyleInput {
    uint8_t shown;        // 0: no substitution in this place
    uint8_t hasOutgoing;  // a person shows the player going off
    int8_t code;          // priority code
    uint8_t forced;       // the player going off has a forced reason
    uint8_t sideLeads;    // its side leads on goals
};
// Styles of the two substitutions (255 none) from the draw r.
void scrSubstitutionChooseStyles(const SubStyleInput in[2], int r, uint8_t style[2]);

// The motion set both styles play (0..16), 160 when no set holds them.
int scrStyleMotionSetOf(uint8_t style0, uint8_t style1);
int scrStyleMotionSetIndex();  // of the substitution work's styles
// The motion id of an actor: second 0 the first actor of a pair, 1 the second.
int scrStyleMotionAlias(int second, int set, int role);
// The scene file of a style (0 for none).
int scrStyleSceneFileOf(uint8_t style);
int scrStyleSceneFile();  // of the first style

// The camera row (0..34) of the first style and side: d the draw (or stored
// choice), n the note's code-5 flag, sameSide both substitutions of one side.
int scrSubstitutionShotRow(uint8_t style, int side, int d, int n, int sameSide, int stored);
struct SubShot {
    uint16_t code, time;  // code below 100 a path group; 100 the end; 65535 no time
};
void scrSubstitutionShotList(int row, SubShot list[3]);

// The cell (column, row) of the digit texture a board digit shows; -1 blank.
struct BoardCell {
    uint8_t col, row;
};
BoardCell scrBoardDigitCell(int digit);
// The units and tens cells of a board number (100 or more: both blank).
void scrBoardNumberCells(int number, BoardCell* units, BoardCell* tens);

// The staged scene: the actors' scripts, their placement and motion routines,
// the camera of mode 28 and the fourth official's number board.

// What an actor's script does every frame; the person's action step counts
// the routine's stage.
enum SubRoutine : uint8_t {
    SUB_ROUTINE_NONE = 0,
    SUB_ROUTINE_CHAIN_LOOP,       // into the follow-on, then its loop; runs build up speed
    SUB_ROUTINE_CHAIN_LOOP_WALK,  // the same, the walk (1166) at walking speed
    SUB_ROUTINE_HOLD,             // the motion's own loop section for ever
    SUB_ROUTINE_WALK_ON,          // the official's walk-on frames twice
    SUB_ROUTINE_EXTRA_WALK,       // an extra actor keeps walking
    SUB_ROUTINES
};

struct SubScript {
    float x, z;
    uint16_t facing;
    uint16_t speedWord;   // the run speed the actor starts with
    uint16_t mirror;
    uint16_t motion;      // 65535 until the style's alias is given
    uint32_t startFrame;
    float speedFactor;    // times the motion's own speed
    uint16_t startTime;   // motion frames before the actor is shown; 0 from the start
    uint8_t routine;      // SubRoutine
};

constexpr int SUB_SCRIPTS = 5;  // the official, then per substitution incoming and outgoing
constexpr int SUB_EXTRA_SCRIPTS = 2;
constexpr float SUB_BOARD_TIME = 15.0f;  // seconds the board is held up

struct SubStagingState {
    SubScript script[SUB_SCRIPTS];
    SubScript extra[SUB_EXTRA_SCRIPTS];
    uint8_t extraUsed[SUB_EXTRA_SCRIPTS];
    float boardTime;
    uint8_t cameraPhase;  // 1 build the shot list, 2 start a shot, 3 run it
    SubShot shots[3];
    uint8_t boardStep;    // 1 first numbers due .. 4 done
    uint8_t boardShown[2];  // the numbers last shown (100 blank)
};
extern SubStagingState SubStaging;
// A new match: the staging as at start-up.
void scrSubStagingReset();

// The person each script plays, 255 none (scripts 2 and 4 may go to an extra actor).
int scrSubstitutionScriptPerson(int script);
// Preparation: styles, motion set, scripts and extra officials; always 1.
int scrSubstitutionStyles();
// 1 when substitution k brings an extra official on.
int scrExtraOfficialUsed(int k);
// The scene run's first frame: every actor at its place in its motion.
void scrSubstitutionPlaceActors();
// Every frame of the scene run.
void scrSubstitutionScripts();
// Camera mode 28, every frame.
void scrSubstitutionCamera();
// The board: numbers up at their frames, blank at the end.
void scrSubstitutionBoard();
void scrBoardReset();
void scrBoardShowNumbers(int first, int second);
