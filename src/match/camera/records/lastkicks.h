// The records' three last-kick bytes (255 each: none). Play resuming after a
// restart clears them, and so does a mode-five set-piece attempt; nothing in
// the match reads them yet.
#pragma once
#include <cstdint>

constexpr int REC_LAST_KICK_BYTES = 3;
extern uint8_t LastKickBytes[REC_LAST_KICK_BYTES];
void recClearLastKicks();  // all three back to 255
