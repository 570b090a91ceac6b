// Least bodies until the match flow keeps these bytes: no loading icon is
// asked for, no celebration holds the commentary, no scripted scene plays
// and side 0 took the first kick-off.
#include "match/core/match.h"

uint8_t mtLoadingIconRequested() { return 0; }
uint8_t mtCelebrationFlag() { return 0; }
uint8_t mtScriptedSceneByte() { return 0; }
uint8_t mtFirstKickOffSide() { return 0; }
