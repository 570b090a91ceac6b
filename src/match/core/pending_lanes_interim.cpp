// Least bodies: no kick flag, no restart byte.
#include "match/core/pending_lanes.h"

uint8_t KickRecordTeamFlag[2];
uint8_t SideRestartByte[2];
