// Least body: no team has a captain until the team manager names one.
#include "match/setpiece/pending_hmove.h"

uint8_t TeamCaptainSlot[2] = {255, 255};
