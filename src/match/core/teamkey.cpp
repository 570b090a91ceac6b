// Per team: the key player's slot (255: none).
#include "match/core/teamkey.h"

uint8_t TeamKeySlot[2] = {255, 255};
