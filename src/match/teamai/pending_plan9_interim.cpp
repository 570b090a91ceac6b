// Least value of the team's strategy byte until the team AI keeps it.
#include "match/teamai/pending_plan9.h"

uint8_t taiTeamStrategy[2];
