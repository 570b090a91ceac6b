// The match frame: entries called once per frame by the match modes, the
// logic step with its fixed order, the set-up stages, the match clock, the
// attention rule, and the camera-mode and fog controls.
#pragma once
#include <cstdint>

#include "match/core/match.h"

extern uint8_t mtLogicStepCount;   // logic steps run in this frame
extern uint32_t mtPhaseWord;       // frame counter & 3
extern uint8_t mtStepEventByte;    // cleared at every logic step
extern uint8_t mtReplayRecording;  // 1: every logic step records a replay frame
extern uint8_t mtScoreUpdateByte;  // nonzero: the scoreboard sequencer runs

// The match clock.
extern uint32_t mtRemainingTicks;
extern int16_t mtAddedTicks;
extern uint8_t mtClockRunning;
extern uint8_t mtRegularTimeOver;
extern uint8_t mtAddedAnnounced;
extern uint8_t mtRestartKind;  // 2 corner, 3 penalty, 4 foul, 5 goal kick, 7 shoot-out, 8 a taken restart
extern uint32_t mtHostRemainingTicks;  // as last received from the host

extern uint8_t mtCameraNeighbour[2];  // the two bytes cleared with CameraModeByte
extern uint8_t mtCameraSubMode;
extern uint8_t mtFogLatch;
extern uint8_t mtLookTimer[23];  // per person, the attention rule's countdown
extern uint8_t mtSavedLineup[2][11];   // each team's eleven starting slots, saved at the match reset
extern uint8_t mtResetPersonBytes[2];  // two person bytes the match reset sets to none (255)

int mtFrameOffline();
void mtLogicFrame();
int mtFrameOnline();
// Online, the match generator takes the session's shared seed, so that both
// peers draw the same choices from here on.
void mtReseedOnline();
int mtOnlineSession();  // 1 while a network match runs
void mtOnlineFrameTail();
void mtLogicStep();
void mtInPlayStep();
void mtStage0Intro();
void mtStage1Reset();
void mtStage2Period();
void mtStage3Dress();
void mtClockStep();
void mtAttentionStep();

void mtRequestCameraMode(int mode);
uint8_t mtGetCameraMode();
void mtSetCameraSubMode(uint8_t v);
uint8_t mtGetCameraSubMode();
int mtCamClearCues();
// The restart cameras' cue (1 running, 2 finished, 3 hand over at once).
void mtSetCameraCue(uint8_t cue);
void mtSetDefaultView();
void mtResetCameraView();
void mtApplySceneFog(int kind);
void mtFogLatchStep(int kind);
void camLeaveMode(uint8_t mode);
void mtSetFogOverrideHook(void (*hook)(int on));

void mtFrameReset();  // tests: a fresh start of everything above
// The match's step counters back to 0 for a new match: the logic steps since
// the start, this frame's steps and the phase.
void mtResetCounters();
