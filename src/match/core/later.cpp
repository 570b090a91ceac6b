// Match-core words the restart, the whistle, the saved view and the play
// flag share; all clear at the start.
#include "match/core/later.h"

#include <cmath>

#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"

uint8_t mtIndirectFreeKick;
uint8_t mtWhistleRequest;
uint16_t mtRestartWait;
float CameraSavedEye[3];
float CameraSavedTarget[3];
uint8_t mtCameraStateByte;


float BallFreeTime;
uint8_t PlayActiveFlag;
