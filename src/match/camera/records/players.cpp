// The player match records of both teams, the two (team, roster slot) index
// tables and each person's wear word and condition block.
#include <cstring>

#include "match/camera/records/eventlog.h"
#include "match/camera/records/records.h"
#include "match/camera/records/stats.h"
#include "match/core/formation.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"

namespace {
constexpr int kTeams = 2;
constexpr int kSlots = 32;
constexpr uint8_t kNone = 255;
constexpr uint32_t kModeFive = 5;  // the mode whose lists keep side 0's records for any slot

PlayerMatchRecord gPlayers[kTeams][REC_PLAYER_RECORDS];
uint8_t gSlotToStats[kTeams][kSlots];
uint8_t gSlotToPerson[kTeams][kSlots];

bool slotInRange(int team, int slot) { return team >= 0 && team < kTeams && slot >= 0 && slot < kSlots; }
bool personInRange(int person) { return person >= 1 && person < REC_PERSONS; }

// Both tables read "none" before any match start.
struct TablesAtBoot {
    TablesAtBoot() { recPlayersReset(); }
} gBoot;
}  // namespace

uint32_t recPersonWear[REC_PERSONS];
uint32_t recPersonCondition[REC_PERSONS][2];

PlayerMatchRecord* recGetTeamPlayers(int team) { return gPlayers[team & 1]; }

int recGetSlotStats(int team, int slot) { return slotInRange(team, slot) ? gSlotToStats[team][slot] : -1; }
void recSetSlotStats(int team, int slot, int index) {
    if (slotInRange(team, slot)) gSlotToStats[team][slot] = uint8_t(index);
}
uint8_t recGetSlotPerson(int team, int slot) { return slotInRange(team, slot) ? gSlotToPerson[team][slot] : kNone; }
void recSetSlotPerson(int team, int slot, int person) {
    if (slotInRange(team, slot)) gSlotToPerson[team][slot] = uint8_t(person);
}
const uint8_t (*recGetSlotTable())[32] { return gSlotToStats; }

PlayerMatchRecord* recGetPlayerRecord(int team, int slot) {
    const int k = recGetSlotStats(team, slot);
    if (k >= 0 && k < REC_PLAYER_RECORDS) return &gPlayers[team][k];
    return mtGameModeWord == kModeFive ? gPlayers[0] : nullptr;
}

uint32_t recGetPersonWear(int person) { return personInRange(person) ? recPersonWear[person] : 0; }
const uint32_t* recGetPersonCondition(int person) {
    static const uint32_t kDefault[2] = {};
    return personInRange(person) ? recPersonCondition[person] : kDefault;
}
void recClearPersonCondition(int person) {
    if (!personInRange(person)) return;
    recPersonCondition[person][0] = 0;
    recPersonCondition[person][1] = 0;
}

int recRefreshRoster() {
    int given = 0;
    for (int i = 1; i < REC_PERSONS; ++i) {
        PersonRecord& p = mtPersons[i];
        const int team = p.team & 1;
        const int slot = p.squadSlot;
        if (!slotInRange(team, slot) || gSlotToStats[team][slot] != kNone) continue;
        // The first free record: a player who left keeps his own.
        int k = 0;
        while (k < REC_PLAYER_RECORDS && gPlayers[team][k].slot != kNone) ++k;
        if (k == REC_PLAYER_RECORDS) continue;
        PlayerMatchRecord& r = gPlayers[team][k];
        std::memset(static_cast<void*>(&r), 0, sizeof r);
        r.slot = uint8_t(slot);
        r.minuteOn = uint8_t(recHeader.minuteByte & 127);
        r.minuteLeft = kNone;
        r.flag[0] = 0;
        r.flag[1] = 45;
        r.person = &p;
        r.motion = p.motion;
        r.object = mtMotionCtrlObject(p.motion);
        gSlotToStats[team][slot] = uint8_t(k);
        gSlotToPerson[team][slot] = uint8_t(i);
        recSetLineCode(team, slot, mtSlotToLine(p.formationPos));
        given++;
    }
    return given;
}

void recPlayersFree() {
    for (auto& team : gPlayers)
        for (PlayerMatchRecord& r : team) r.slot = r.minuteOn = r.minuteLeft = kNone;
}

namespace {
PlayerMatchRecord* ownRecord(int team, int slot) {
    const int k = recGetSlotStats(team, slot);
    return k >= 0 && k < REC_PLAYER_RECORDS ? &gPlayers[team][k] : nullptr;
}
}  // namespace

int recGetSubOnMinute(int team, int slot) {
    const PlayerMatchRecord* r = ownRecord(team, slot);
    return r ? r->minuteOn : kNone;
}
int recGetSubOffMinute(int team, int slot) {
    const PlayerMatchRecord* r = ownRecord(team, slot);
    return r ? r->minuteLeft : kNone;
}


void recPlayersReset() {
    std::memset(static_cast<void*>(gPlayers), 0, sizeof gPlayers);
    recPlayersFree();
    std::memset(gSlotToStats, kNone, sizeof gSlotToStats);
    std::memset(gSlotToPerson, kNone, sizeof gSlotToPerson);
    std::memset(recPersonWear, 0, sizeof recPersonWear);
    std::memset(recPersonCondition, 0, sizeof recPersonCondition);
}
