/*
 * Keeps three bytes that start at 255 and reset to it.
 */
#include "match/camera/records/lastkicks.h"

uint8_t LastKickBytes[REC_LAST_KICK_BYTES] = {255, 255, 255};

void recClearLastKicks() {
    for (uint8_t& b : LastKickBytes) b = 255;
}
