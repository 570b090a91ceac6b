// Least bodies until the match records are built: no lists; the players'
// statistics, bytes and event counts set by tests; closing the match keeps them.
#include "match/camera/records/records.h"

#include <cstring>

#include "match/camera/records/stats.h"
#include "match/core/ballowner.h"

int8_t recPairFirst(uint16_t) { return -1; }
int8_t recPairSecond(uint16_t) { return -1; }
uint8_t recPairThird(uint16_t) { return 0; }
// No attack levels yet: the group of the latest toucher counts as the side
// with the ball; 0 asks for that side's first outfield person (person 2 for
// group 0 or nobody, 13 for group 1), 1 for the other side's.
int recGetSideSecondPerson(int withoutBall) {
    const uint8_t t = LastToucherHistory[0];
    const int group = (t >= 12 && t <= 22 ? 1 : 0) ^ (withoutBall ? 1 : 0);
    return group ? 13 : 2;
}

namespace {
bool inRange(int team, int slot) { return team >= 0 && team < 2 && slot >= 0 && slot < 32; }
}  // namespace

uint32_t recInterimPlayerStat[2][32][8];
uint8_t recInterimPlayerBytes[2][32][2];
uint32_t recInterimEvents[2][2];

uint32_t recGetPlayerStat(int team, int slot, int, int stat) {
    return inRange(team, slot) && stat >= 0 && stat < 8 ? recInterimPlayerStat[team][slot][stat] : 0;
}
uint8_t recPlayerByte1(int team, int slot) { return inRange(team, slot) ? recInterimPlayerBytes[team][slot][0] : 0; }
uint8_t recPlayerByte2(int team, int slot) { return inRange(team, slot) ? recInterimPlayerBytes[team][slot][1] : 0; }
uint32_t recCountEvents(int team, int kind) { return kind >= 0 && kind < 2 ? recInterimEvents[team & 1][kind] : 0; }

// Clears these, the built player records and the statistics record with
// them, so one reset serves.
void recInterimRecordsReset() {
    recPlayersReset();
    recStatsInit();
    std::memset(recInterimPlayerStat, 0, sizeof recInterimPlayerStat);
    std::memset(recInterimPlayerBytes, 0, sizeof recInterimPlayerBytes);
    std::memset(recInterimEvents, 0, sizeof recInterimEvents);
}
void recCloseMatch() {}
