// Least bodies until the match records are built: no lists, nothing to reset.
#include "match/camera/records.h"

void recResetTeamSettings() {}
int8_t recPairFirst(uint16_t) { return -1; }
int8_t recPairSecond(uint16_t) { return -1; }
uint8_t recPairThird(uint16_t) { return 0; }

// No score records yet: goals are set by tests through these two bytes.
uint8_t recInterimScore[2];
int32_t recGetTeamScore(int team, int) { return recInterimScore[team & 1]; }
int32_t recInterimMinute;
int32_t recGetMatchMinute() { return recInterimMinute; }
