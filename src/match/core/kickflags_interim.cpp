// Least body until the kick record is built: no kick is ever flagged.
#include "match/core/kickflags.h"

uint8_t mtTeamKickFlag[2];
