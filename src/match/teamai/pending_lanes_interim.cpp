// Least body: no team has a player it likes to find.
#include "match/teamai/pending_lanes.h"

uint8_t PreferredReceiver[2];
