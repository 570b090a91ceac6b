// Match records the match core calls before the camera and records are built.
#pragma once
#include <cstdint>

void recResetTeamSettings();
// The byte lists behind the overlay's pair record; -1 at or beyond a list's count.
int8_t recPairFirst(uint16_t entry);
int8_t recPairSecond(uint16_t entry);
uint8_t recPairThird(uint16_t entry);
