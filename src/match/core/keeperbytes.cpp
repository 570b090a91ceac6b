// The ball's keeper-play bytes: the last releaser, the event and flight words,
// the keeper's play and rule flags, the hold level and the pass targets.
#include "match/core/keeperbytes.h"

uint8_t LastReleaser = 255;
uint16_t BallEventWord = 0;
uint16_t BallFlightKindAux = 0;
uint8_t KeeperPlayFlag = 0;
uint8_t BallHoldLevel = 0;
int32_t PassTarget[2] = {0, 0};
uint8_t KeeperRuleFlag = 0;
