// Until the match set-up designates one, no team has a key player.
#include "match/core/teamkey.h"

uint8_t TeamKeySlot[2] = {255, 255};
