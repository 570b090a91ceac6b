// The player match records of both teams, the two (team, roster slot) index
// tables and each person's wear word and condition block.
#include <algorithm>
#include <cstring>

#include "match/camera/records/eventlog.h"
#include "match/camera/records/periodcalls.h"
#include "match/camera/records/records.h"
#include "match/camera/records/snapblocks.h"
#include "match/camera/records/stats.h"
#include "match/camera/records/tracking.h"
#include "match/core/formation.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/teamblock.h"
#include "runtime/motion.h"
#include "match/setpiece/manager/lineup.h"

namespace {
constexpr int kTeams = 2;
constexpr int kSlots = 32;
constexpr uint8_t kNone = 255;
constexpr uint32_t kModeFive = 5;
constexpr uint8_t kSituationCodeLineup = 8;  // the record code of the line-up situation (12)  // the mode whose lists keep side 0's records for any slot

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
RecTrackingBuffer recPersonTracking[REC_PERSONS];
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
uint32_t recGetWear(int person) { return recGetPersonWear(person); }
const uint32_t* recGetPersonCondition(int person) {
    static const uint32_t kDefault[2] = {};
    return personInRange(person) ? recPersonCondition[person] : kDefault;
}
uint32_t recGetConditionPeak(int person) { return recGetPersonCondition(person)[1]; }

PlayerMatchRecord* recGetPersonRecord(int person) {
    const PersonRecord& p = mtPersons[person >= 1 && person < REC_PERSONS ? person : 1];
    const int team = p.team & 1;
    const int k = recGetSlotStats(team, p.squadSlot);
    return k >= 0 && k < REC_PLAYER_RECORDS ? &gPlayers[team][k] : gPlayers[team];
}

void recClearPersonCondition(int person) {
    if (!personInRange(person)) return;
    recPersonCondition[person][0] = 0;
    recPersonCondition[person][1] = 0;
}

namespace {
// Each (team, roster slot) to the person who plays it now, none for the rest.
void bindSlotsToPersons() {
    std::memset(gSlotToPerson, kNone, sizeof gSlotToPerson);
    for (int i = 1; i < REC_PERSONS; i++)
        if (slotInRange(mtPersons[i].team & 1, mtPersons[i].squadSlot))
            gSlotToPerson[mtPersons[i].team & 1][mtPersons[i].squadSlot] = uint8_t(i);
}

// The first record of the team whose player nobody on the pitch holds and
// who has not been marked as gone yet: the one a newcomer replaced.
PlayerMatchRecord* leaverOf(int team) {
    for (PlayerMatchRecord& r : gPlayers[team]) {
        if (r.slot >= kSlots || r.minuteLeft != kNone) continue;
        bool held = false;
        for (int i = 1; i < REC_PERSONS && !held; i++)
            held = (mtPersons[i].team & 1) == team && mtPersons[i].squadSlot == r.slot;
        if (!held) return &r;
    }
    return nullptr;
}
}  // namespace

int recRefreshRoster() {
    MatchRecordHeader& h = recHeader;
    if (!h.rosterRefreshPending || !h.recordsActive) return 0;
    h.rosterRefreshPending = 0;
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
        // The person's blocks start afresh for the newcomer, once the player
        // he replaced has his samples in his zone words.
        if (PlayerMatchRecord* left = leaverOf(team)) recFlushTracking(left, i);
        std::memset(&recPersonTracking[i], 0, sizeof recPersonTracking[i]);
        recPersonWear[i] = 0;
        recClearPersonCondition(i);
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
        // The newcomer's person held the leaver's record or none until now.
        p.matchRecord = uint8_t(k);
        recSetLineCode(team, slot, mtSlotToLine(p.formationPos));
        given++;
    }
    // The slots bound again to the persons now on the pitch; a player no
    // person holds any more has left at this minute.
    bindSlotsToPersons();
    for (int team = 0; team < kTeams; team++)
        for (PlayerMatchRecord& r : gPlayers[team])
            if (r.slot < kSlots && r.minuteLeft == kNone && gSlotToPerson[team][r.slot] == kNone)
                r.minuteLeft = uint8_t(h.minuteByte & 127);
    return given;
}

int recPlayersInit() {
    // A running match keeps its records; mode five's exercises start afresh.
    if (mtGameModeWord != kModeFive && recHeader.frameCounter != 0) return 0;
    recPlayersReset();
    for (int team = 0; team < kTeams; team++) {
        const uint8_t* shape = tmActiveStrategySlot(team);
        for (int place = 0; place < 11; place++) {
            const int person = team * 11 + place + 1;
            const int slot = mtTeamBlock[team].roster[place];
            PlayerMatchRecord& r = gPlayers[team][place];
            r.minuteOn = 0;
            r.minuteLeft = kNone;
            r.flag[0] = 0;
            r.flag[1] = 45;
            if (slot >= kSlots) continue;
            r.slot = uint8_t(slot);
            gSlotToStats[team][slot] = uint8_t(place);
            gSlotToPerson[team][slot] = uint8_t(person);
            recSetLineCode(team, slot, mtSlotToLine(shape ? shape[TM_SLOT_CODE + place] : 0));
        }
    }
    // Each person's link follows his team and slot, whichever end he plays.
    recRefreshStatsLink();
    return 1;
}

void recRequestRosterRefresh(int value) { recHeader.rosterRefreshPending = uint8_t(value); }

void recRosterStep() {
    MatchRecordHeader& h = recHeader;
    if (h.rosterDirty && h.situationCode == kSituationCodeLineup) {
        h.rosterDirty = 0;
        recPlayersInit();
    }
    recRefreshRoster();
}

void recPlayersFree() {
    for (auto& team : gPlayers)
        for (PlayerMatchRecord& r : team) r.slot = r.flag[0] = r.flag[1] = r.minuteOn = r.minuteLeft = kNone;
}

namespace {
PlayerMatchRecord* ownRecord(int team, int slot) {
    const int k = recGetSlotStats(team, slot);
    return k >= 0 && k < REC_PLAYER_RECORDS ? &gPlayers[team][k] : nullptr;
}
}  // namespace

namespace {
// The minute of the team's carried-out substitution that brought the player
// on (in) or took him off (out); -1 when none did. Open entries have no
// minute yet.
int substitutionMinute(int team, int slot, bool in) {
    const MatchTeamBlock& b = mtTeamBlock[team & 1];
    const int done = std::min<int>(mtSubsDone[team & 1], MT_SUB_ENTRIES);
    for (int e = 0; e < done; e++)
        if ((in ? b.subs[e].in : b.subs[e].out) == slot) return b.subs[e].extra[0];
    return -1;
}
}  // namespace

int recGetSubOnMinute(int team, int slot) {
    if (!ownRecord(team, slot)) return kNone;
    const int m = substitutionMinute(team, slot, true);
    return m < 0 ? 0 : m;
}
int recGetSubOffMinute(int team, int slot) {
    const PlayerMatchRecord* r = ownRecord(team, slot);
    if (!r) return kNone;
    const int m = substitutionMinute(team, slot, false);
    return m < 0 ? r->minuteLeft : m;
}


void recPlayersReset() {
    std::memset(static_cast<void*>(gPlayers), 0, sizeof gPlayers);
    recPlayersFree();
    std::memset(gSlotToStats, kNone, sizeof gSlotToStats);
    std::memset(gSlotToPerson, kNone, sizeof gSlotToPerson);
    std::memset(recPersonWear, 0, sizeof recPersonWear);
    std::memset(recPersonCondition, 0, sizeof recPersonCondition);
    std::memset(recPersonTracking, 0, sizeof recPersonTracking);
}

int recSetMinuteLeft(int team, int slot, int minute) {
    // The period-end rules read the last exit told.
    recPeriodInterim.exitTeam = team;
    recPeriodInterim.exitSlot = slot;
    recPeriodInterim.exitMinute = minute;
    PlayerMatchRecord* r = ownRecord(team, slot);
    if (!r) return 1;
    r->minuteLeft = uint8_t(minute);
    return 0;
}

int recGetMinutesByKind(int team, int slot, int kind) {
    const PlayerMatchRecord* r = ownRecord(team, slot);
    return r && kind >= 0 && kind < int(sizeof r->minutesByKind) ? r->minutesByKind[kind] : 0;
}

namespace {
// The minutes since the last count go to each active person's current
// position kind; at a period change his samples are flushed too.
void countMinutes(bool flush) {
    MatchRecordHeader& h = recHeader;
    const int now = h.minuteByte & 127;
    const int add = now - h.lastMinuteCounted;
    for (int i = 1; i < REC_PERSONS; i++) {
        PersonRecord& p = mtPersons[i];
        if (!p.motion || !p.motion->active) continue;
        PlayerMatchRecord* r = ownRecord(p.team & 1, p.squadSlot);
        if (!r) continue;
        if (flush) recFlushTracking(r, i);
        const int kind = mtSlotToPositionKind(p.formationPos);
        if (add > 0 && kind >= 0 && kind < int(sizeof r->minutesByKind))
            r->minutesByKind[kind] = uint8_t(std::min(255, r->minutesByKind[kind] + add));
    }
    h.lastMinuteCounted = uint8_t(now);
}
}  // namespace

void recOnPeriodChange() { countMinutes(true); }

void recOnRosterChange() {
    recHeader.rosterRefreshPending = 1;
    bindSlotsToPersons();
    countMinutes(false);
}
