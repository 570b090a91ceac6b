// Match-core routines the frame calls whose own modules come later: the
// highlight store, the goal frame and net, the referee's foul flag and the
// look-at pass.
#pragma once
#include <cstdint>

uint8_t mtGetMatchOptionByte();
void mtHighlightStoreReset();
void mtGoalFrameStep();       // the goal net's per-step relaxation and hits
extern uint8_t refFoulFlag;
void mtPersonSetAttention(int person, int mode);
void mtPersonAttendTo(int person, int target);
uint8_t mtPersonGetAttendTarget(int person);
void mtSceneFreeCamSequence();
// Referee and restart words shared by fouls and offside until the match
// sequence's restart record is built: the restart kicker pair and point, the
// indirect-free-kick flag, the whistle request, the restart wait, the saved
// camera view and the first camera-state byte.
int refFoulIsPending();       // a foul waits for its whistle (its delay is not 32767)
extern uint8_t SetPieceKicker;
extern uint8_t SetPiecePartner;
extern float RestartPoint[3];
extern uint8_t mtIndirectFreeKick;
extern uint8_t mtWhistleRequest;   // 3: the referee's whistle for a stoppage
extern uint16_t mtRestartWait;     // frames before the restart is set up
extern float mtSavedViewEye[3];
extern float mtSavedViewTarget[3];
extern uint8_t mtCameraStateByte;
// The four 100-byte side kit descriptors of the match kits, index = descriptor + 2 x side.
uint8_t* mtSideKitDesc(int index);
