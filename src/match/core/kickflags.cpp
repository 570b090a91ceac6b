// Per team: the kick record's kick flag (none at the start).
#include "match/core/kickflags.h"

uint8_t mtTeamKickFlag[2];
