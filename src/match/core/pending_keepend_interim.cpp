// Storage until the team's match parameters fill the throw preference.
#include "match/core/pending_keepend.h"

uint8_t TeamThrowChance[2] = {50, 50};
