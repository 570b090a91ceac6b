// Replay and play-capture bytes of the records the situation queries and
// escape directions read, until the records keep them.
#pragma once
#include <cstdint>

extern uint8_t CaptureCounter;   // the play capture's counter
extern uint8_t PlayCaptureFlag;  // set while the play capture follows an attack
