// Team management words the shape adjusters read before their owner lands.
#pragma once
#include <cstdint>

// Per team: the squad slot of the captain, 255 none.
extern uint8_t TeamCaptainSlot[2];
