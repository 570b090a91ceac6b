// The trophy room: the nineteen trophies of the game's competitions on two
// shelves, the won ones highlighted with their names and, for seven, the club
// they were won with; the selected one, when won, turns as a 3D model.
#pragma once
#include <cstdint>

constexpr int MM_TROPHIES = 19;
constexpr uint32_t MM_TROPHY_MODELS = 0x102d6;    ///< a count word 19 and 19 model files
constexpr uint32_t MM_TROPHY_TEXTURES = 0x102d7;  ///< the models' texture block
constexpr uint32_t MM_TROPHY_LAYOUT = 0x102d8;
constexpr float MM_TROPHY_TURN = 0.7f;            ///< degrees a frame
constexpr float MM_TROPHY_PROJECTION = 320.0f, MM_VIEW_PROJECTION = 1430.0f;

struct TrophyRow {
    uint32_t extraMask;  ///< the competition-win bit of the club it was won with, 0 none
    uint16_t clubPictureStep;
    int32_t clubName;    ///< custom name index, -1 the fixed text
    int16_t eyeY, eyeZ, targetY;
    uint16_t material;
};
extern const TrophyRow mmTrophyTable[MM_TROPHIES];

struct MnDrawModePair;
constexpr float MM_TROPHY_PAIR_NEAR = 751.0f, MM_TROPHY_PAIR_FAR = 749.0f;  ///< the cup's depths among the 2D

struct TrophyWork {
    uint8_t state;        ///< 0 entry .. 3 leave
    uint8_t step;
    uint32_t wins;        ///< the competition-win bits at entry
    int8_t cursor, previous;
    float angle;          ///< degrees
    uint8_t modelsAsked;  ///< the model files were requested
    uint8_t modelsIn;     ///< both files are in and the scene is set up
    uint8_t sceneOn;      ///< the selected trophy is drawn
    uint8_t clubShown;
    char name[64], club[64];
    MnDrawModePair* drawPair;  ///< the 2D depths the cup is drawn between, while the room is open
};
extern TrophyWork mmTrophyWork;

int mmTrophyRoom();  // 1 when the room has been left
void mmTrophyRoomSelect(int first);
// Up and down: the trophy on the other shelf.
int mmTrophyShelfJump(int cursor);
// The model files the room asked for since the start.
extern uint32_t mmTrophyFilesRequested;

void mmTrophyRoomReset();  // tests
