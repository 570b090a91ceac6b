// Match records the match core calls before the camera and records are built.
#pragma once
#include <cstdint>

void recResetTeamSettings();
// The byte lists behind the overlay's pair record; -1 at or beyond a list's count.
int8_t recPairFirst(uint16_t entry);
int8_t recPairSecond(uint16_t entry);
uint8_t recPairThird(uint16_t entry);
// The team's goals (plus the carried goals when addCarry is set).
int32_t recGetTeamScore(int team, int addCarry);
// The match minute 0..120.
int32_t recGetMatchMinute();
// Stand-ins read by the two above until the records are built (tests set them).
extern uint8_t recInterimScore[2];
extern int32_t recInterimMinute;
