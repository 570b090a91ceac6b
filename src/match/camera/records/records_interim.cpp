// Least bodies until the match records are built: no lists; the record
// player tables the match start rebuilds, with their statistics set by tests.
#include "match/camera/records/records.h"

#include <cstring>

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
PlayerMatchRecord gPlayers[2][REC_PLAYER_RECORDS];
// Both index tables start empty (255).
struct SlotTables {
    uint8_t toStats[2][32];
    uint8_t toPerson[2][32];
    SlotTables() { clear(); }
    void clear() {
        std::memset(toStats, 255, sizeof toStats);
        std::memset(toPerson, 255, sizeof toPerson);
    }
} gSlots;
bool inRange(int team, int slot) { return team >= 0 && team < 2 && slot >= 0 && slot < 32; }
}  // namespace

uint32_t recInterimPlayerStat[2][32][8];
uint8_t recInterimPlayerBytes[2][32][2];
uint32_t recInterimEvents[2][2];

PlayerMatchRecord* recGetTeamPlayers(int team) { return gPlayers[team & 1]; }
int recGetSlotStats(int team, int slot) { return inRange(team, slot) ? gSlots.toStats[team][slot] : -1; }
void recSetSlotStats(int team, int slot, int index) {
    if (inRange(team, slot)) gSlots.toStats[team][slot] = uint8_t(index);
}
uint8_t recGetSlotPerson(int team, int slot) { return inRange(team, slot) ? gSlots.toPerson[team][slot] : 255; }
void recSetSlotPerson(int team, int slot, int person) {
    if (inRange(team, slot)) gSlots.toPerson[team][slot] = uint8_t(person);
}
uint32_t recGetPlayerStat(int team, int slot, int, int stat) {
    return inRange(team, slot) && stat >= 0 && stat < 8 ? recInterimPlayerStat[team][slot][stat] : 0;
}
uint8_t recPlayerByte1(int team, int slot) { return inRange(team, slot) ? recInterimPlayerBytes[team][slot][0] : 0; }
uint8_t recPlayerByte2(int team, int slot) { return inRange(team, slot) ? recInterimPlayerBytes[team][slot][1] : 0; }
uint32_t recCountEvents(int team, int kind) { return kind >= 0 && kind < 2 ? recInterimEvents[team & 1][kind] : 0; }

uint32_t recInterimPersonWear[23];
uint32_t recInterimPersonCondition[23][2];
uint32_t recGetPersonWear(int person) { return person >= 1 && person <= 22 ? recInterimPersonWear[person] : 0; }
const uint32_t* recGetPersonCondition(int person) {
    static const uint32_t kNone[2] = {};
    return person >= 1 && person <= 22 ? recInterimPersonCondition[person] : kNone;
}

void recInterimRecordsReset() {
    std::memset(static_cast<void*>(gPlayers), 0, sizeof gPlayers);
    gSlots.clear();
    std::memset(recInterimPlayerStat, 0, sizeof recInterimPlayerStat);
    std::memset(recInterimPlayerBytes, 0, sizeof recInterimPlayerBytes);
    std::memset(recInterimEvents, 0, sizeof recInterimEvents);
    std::memset(recInterimPersonWear, 0, sizeof recInterimPersonWear);
    std::memset(recInterimPersonCondition, 0, sizeof recInterimPersonCondition);
}
