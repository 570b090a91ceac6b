// The highlight show after a match (play situation 14): the stored scenes
// put back into the replay ring one after another, each played with the
// highlight camera, the important ones again slower, with fades and white
// flashes between showings, until a pad skips it.
#pragma once
#include <cstdint>

enum : uint8_t {
    HL_STEP_0_BEGIN = 0,
    HL_STEP_1_WAIT_FILES = 1,
    HL_STEP_3_WAIT_BANK = 3,
    HL_STEP_4_FIRST_SHOWING = 4,
    HL_STEP_5_NEXT_SHOWING = 5,
    HL_STEP_6_WAIT_REDRESS = 6,
    HL_STEP_7_FADE_IN = 7,
    HL_STEP_8_PLAY = 8,
    HL_STEP_9_FADE_OUT = 9,
    HL_STEP_10_LOOP = 10,
    HL_STEP_11_FINISH = 11,
    HL_STEP_12_END = 12,
};
// The showings' playback speeds in eighths of a stored frame (a stored frame
// spans two recorded steps, so 4 is real time).
constexpr uint8_t HL_SPEED_FIRST = 4, HL_SPEED_SECOND = 2, HL_SPEED_THIRD = 3;

extern uint8_t hlSceneIndex;  ///< 0..6
extern uint8_t hlPass;        ///< 0 first showing, 1 second, 2 third
extern uint8_t hlSpeedCode;
extern uint8_t hlRepeat;      ///< show the scene once more
extern uint8_t hlShowRunning;
extern uint8_t hlMarksKnown;  ///< the marks are computed in the first cycle only
extern uint8_t hlSeamFrozen;

struct HlShowState {
    uint8_t flash;       ///< frames of the white flash between showings
    uint8_t seamFlash;   ///< frames of the flash around a seam
    uint8_t preloaded;   ///< the next scene's players asked for in this showing
    uint8_t wait;        ///< frames spent waiting for files
    uint8_t savedPeriod, savedParity;
    uint8_t highlightsDone;  ///< the match flow's flag: the show has ended
    uint8_t loading;         ///< the match's loading indicator as the show raised it
};
extern HlShowState hlShow;

// What the show asks of the layers above the match: the scene effects, the
// match sound, the network and the clip check of the camera's data file.
// Installed by the top level; a call left null is skipped.
struct HlShowCalls {
    void (*effectsOn)(uint8_t on);
    void (*effectsAnimate)(uint8_t on);
    void (*effectsStop)();
    void (*effectsRestart)();
    void (*effectsEndShots)();  // the stadium shots' own parts off (the board's fireworks)
    void (*sound)(int event);
    int (*online)();
    void (*onlineStart)();
    void (*onlineEnd)();  // the local player's end of the show to the peer
    int (*clipCheck)(const void* clip, uint32_t size);
};
extern HlShowCalls hlShowCalls;

int hlIsShowing();
void hlShowStep();
void hlPrepareScene();
void hlLoadScene(int slot);
void hlDressScenePlayers(int slot);
void hlPreloadScenePlayers(int slot);
int hlIsSceneAtEnd();
// The match flow leaves the show while it plays (its result page closed):
// the show ends as its own end does, the period and ends given back.
void hlShowStop();
void hlShowReset();  // a new match, and tests
// A fresh boot (the game started again in one process, as the tests do): no
// show runs, and nothing it held in the old memory block is freed again.
void hlShowForget();
