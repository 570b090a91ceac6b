// Storage until the ball code owns these bytes.
#include "match/core/keeperbytes.h"

uint8_t LastReleaser = 255;
uint16_t BallEventWord = 0;
uint16_t BallFlightKindAux = 0;
uint8_t KeeperPlayFlag = 0;
uint8_t BallHoldLevel = 0;
int32_t PassTarget[2] = {0, 0};
uint8_t KeeperRuleFlag = 0;
