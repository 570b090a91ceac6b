// Least bodies: no delay, no downed players, even attack weights unset, and
// no absence class.
#include "match/teamai/pending_notes.h"

uint8_t DelayFlag;
uint8_t TeamAttackWeights[2][3];
uint16_t SideAimDir[2];

int taiMaskPlayersInState70() { return 0; }
int taiState70HeldLong() { return 0; }
int taiDelayLevelOk() { return 0; }
int taiBallOutOrShort() { return 0; }
int taiDelayTooLong() { return 0; }
int taiGetInjuryClassFull(const SquadParamRecord*) { return 0; }
