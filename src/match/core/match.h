// Match-core globals: the kind of game, the match variant, the camera mode,
// timing and period bytes, and the calls made by the boot and the draw list.
#pragma once
#include <cstdint>

using MtCameraModeHandler = void (*)(int mode);

// The kind of game: 0 single match, 1/2/4 the menu's competition kinds, 5 mode
// five, 6 a further menu mode, 7 shoot-out only, 10 replay viewing, 14 the
// mode-five screens, 12 and 255 outside matches.
extern uint32_t mtGameModeWord;
// 0 normal, 2 match mode 10 and after a shoot-out, 3 match mode 11, 4 online
// and the match-flow shells, 6 mode five.
void mtSetMatchVariant(uint32_t v);
uint32_t mtGetMatchVariant();

extern uint8_t CameraModeByte;  // 1..35, changed through the camera-mode request
extern uint32_t mtFrameCounter;   // logic steps since the match started
extern uint8_t mtPeriod;          // 0, 1 halves; 2, 3 extra time; 4 shoot-out
extern uint8_t mtEndSwap;         // period & 1
extern uint8_t mtMatchLength;     // the match-length setting, 0 upwards
extern uint8_t mtFramesPerSecond; // 60, or 50 in the 50 Hz setting; 60 online
extern float mtFrameRateFactor;   // divides per-frame velocities: rate / 60 x 256
extern uint8_t mtPauseByte;       // while set the logic step does not run
extern uint8_t mtDoubleStepByte;  // 1: two logic steps per frame
extern uint8_t mtDoubleStepVeto;  // set for one frame after a replay
extern uint32_t mtReplayFromPause;  // set while a replay started from the pause menu plays
extern uint8_t mtSpeedChangedByte;  // set when the game speed was changed in the pause
extern uint8_t mtMatchAbandoned;    // set when the players quit the match from the pause
extern uint8_t mtMatchRunning;      // cleared while play is handed to a pause replay or left for good; set again after
extern uint8_t mtRestartPending;    // a foul's restart is waiting: the side's set-up stays as it is
extern uint8_t mtMatchOver;         // set by whatever ends the match; the camera stops refreshing
extern uint8_t mtCueByte;           // the match flow's cue byte; the quit path clears it
void mtSetCueByte(uint8_t value);
// Mode five's practice recordings: offered while the flag is set; the record
// item asks for one; a recording whose first word is not 0 holds data.
constexpr int MT_PRACTICE_RECORDINGS = 4;
struct PracticeRecordingStore {
    uint8_t offered;
    uint8_t request;
    uint32_t firstWord[MT_PRACTICE_RECORDINGS];
};
extern PracticeRecordingStore mtPracticeRecording;

void mtSetPeriod(uint8_t period);

// The match's set-up as the pre-match screens leave it.
struct MatchSetupRecord {
    uint16_t teamId[2];   // database team ids of side A and side B
    uint8_t stadium;      // 0..34
    uint8_t homeFlag;
    uint8_t night;        // 1 for an evening kick-off
    uint8_t winterMonth;  // the month switch: a winter match
    uint8_t setupFlag;    // set outside game mode 7: no presenters, the match fonts kept after loading
    uint8_t settingByte;  // 2 picks presenter 7 for the loading screen, else presenter 8
    uint8_t crowd[2];     // the ground's two crowd bytes (0..3, 0..2): its size class
    uint8_t supportMode;  // 0 both sides' supporters, 1 side A's only, 2 both, 3 by supportSide
    uint8_t supportSide;  // with mode 3: 0 or 3 both, 1 side A, 2 side B
    uint8_t preMatchFlag; // the pre-match scenes play before the kick-off
};
extern MatchSetupRecord mtMatchSetup;

void mtSetCameraModeHandler(MtCameraModeHandler handler);
void mtCallCameraModeHandler(int mode);
void mtMatchDisplayInit();
void mtBindPersonObjects();
void mtKitBoot();
void mtRequestDisplaySetting();
void mtDrawBallModel();     // draw list 7
void mtDrawPersonModels();  // 8
void mtDrawSceneTick();     // 12
void mtDrawPersonSway();    // 13
void mtDrawReplayClock();   // 21

// The scene's crowd file id of a colour and a crowd code.
uint32_t mtFileIdFromCode(uint32_t colour, uint32_t code);

void mtMatchStateReset();  // back to a fresh start (tests)
void mtCarriedWordsReset();  // the AI's and set pieces' words kept from one decision to the next

// The waiting time of the aerial pass, doubled as the follow-up wait of the
// receive run: a match byte the restart logic sets as play resumes.
constexpr uint8_t MT_REACT_WAIT_FRAMES = 60;  // the wait every restart leaves
extern uint8_t ReactWaitFrames;

// Match state the commentary reads, kept by the match flow once it is built.
uint8_t mtLoadingIconRequested();  // the loading-icon request byte
uint8_t mtCelebrationFlag();       // set while a goal celebration holds the scene
uint8_t mtSequenceWord();          // the match sequence word (0..5) the time calls read
uint8_t mtScriptedSceneByte();     // 1 while a scripted scene plays
uint8_t mtFirstKickOffSide();      // the side that took the first kick-off
uint8_t mtGoalKindByte();          // set for the goals the crowd greets loudest
uint8_t mtCelebrationKind();       // what the celebration holds (7: its replay)
uint8_t mtGetSituationSubKind();   // the situation sub-kind byte
uint32_t mtCommentaryBlockWord();  // set while the commentary is held off the match
// What the two bytes above answer until the match keeps them (tests set it).
struct MtFlowWordsInterim {
    uint8_t goalKind;
    uint32_t commentaryBlock;
};
extern MtFlowWordsInterim mtFlowWordsInterim;
