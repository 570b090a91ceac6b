// Least bodies of the lookups the match core's rebuild after a restore makes,
// which the records' own rules never describe (only the caller's one line
// names them): no pair lists; the players' statistics and bytes it reads back
// are set by tests, since no rule says which counts they hold.
#include "match/camera/records/records.h"

#include <cstring>

#include "match/camera/records/stats.h"

int8_t recPairFirst(uint16_t) { return -1; }
int8_t recPairSecond(uint16_t) { return -1; }
uint8_t recPairThird(uint16_t) { return 0; }

namespace {
bool inRange(int team, int slot) { return team >= 0 && team < 2 && slot >= 0 && slot < 32; }
}  // namespace

uint32_t recInterimPlayerStat[2][32][8];
uint8_t recInterimPlayerBytes[2][32][2];

uint32_t recGetPlayerStat(int team, int slot, int, int stat) {
    return inRange(team, slot) && stat >= 0 && stat < 8 ? recInterimPlayerStat[team][slot][stat] : 0;
}
uint8_t recPlayerByte1(int team, int slot) { return inRange(team, slot) ? recInterimPlayerBytes[team][slot][0] : 0; }
uint8_t recPlayerByte2(int team, int slot) { return inRange(team, slot) ? recInterimPlayerBytes[team][slot][1] : 0; }

// Clears these, the built player records and the statistics record with
// them, so one reset serves.
void recInterimRecordsReset() {
    recPlayersReset();
    recStatsInit();
    std::memset(recInterimPlayerStat, 0, sizeof recInterimPlayerStat);
    std::memset(recInterimPlayerBytes, 0, sizeof recInterimPlayerBytes);
}
