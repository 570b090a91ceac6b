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
