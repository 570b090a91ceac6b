// The team records: the counters each event adds, the match start and the
// getters the overlay, the managers and the scenes read the score through.
#include "match/camera/records/teamrecords.h"

#include <cstring>

#include "match/camera/records/eventlog.h"
#include "match/camera/records/ratings.h"
#include "match/camera/records/records.h"
#include "match/camera/records/stats.h"
#include "match/camera/records/walker.h"
#include "match/core/match.h"
#include "match/core/sidecfg.h"
#include "runtime/memory.h"

TeamMatchRecord recTeams[2];

namespace {
constexpr uint8_t kNoDetail = 255;
constexpr uint8_t kClassNoFoul = 22;  // a held restart: no foul of its own
constexpr int kFramesPerQuarterUnit = 50;  // a quarter's frames over 32 at (k + 1) x F x 50
}  // namespace

// Masking with 1 keeps the index inside the two records whatever number comes in: team 2 reads
// record 0, team 3 record 1.
TeamMatchRecord* recGetTeamRecord(int team) { return &recTeams[team & 1]; }

// The side's configured bonus joins the goals only when addCarry is exactly 1; another nonzero
// value returns the bare goals.
int32_t recGetTeamScore(int team, int addCarry) {
    int32_t g = recTeams[team & 1].goals;
    if (addCarry == 1) g += mtCfgGetSideBonus(team & 1);
    return g;
}
int32_t recGetShootoutScore(int team) { return recTeams[team & 1].shootoutGoals; }
int32_t recGetPeriodScore(int team, int period) {
    if (period < 0 || period > 3) return 0;
    return recTeams[team & 1].periodGoals[period];
}
uint8_t recGetQuarterIndex() { return recHeader.quarterIndex; }
int recGetTravelFrames() { return recHeader.travelFrames; }
int recGetTravelFramesAtEvent() { return recHeader.travelFramesAtEvent; }
// Shifts join the bytes lowest first, so the result does not depend on the platform's byte order:
// bytes 1, 9, 255, 0 give 0x00FF0901.
uint32_t recGetLatestGoalInfo() {
    const uint8_t* g = recHeader.latestGoal;
    return uint32_t(g[0]) | uint32_t(g[1]) << 8 | uint32_t(g[2]) << 16 | uint32_t(g[3]) << 24;
}

// Kind and class are counted separately, so one event can raise several counters: kind 31 with
// class 18 adds a goal, a period goal, a shot and a shot on target. A null event adds nothing.
void recUpdateTeamCounters(const MatchEventRecord* e) {
    if (!e) return;
    const int kind = e->kind;
    TeamMatchRecord& t = recTeams[(e->team & 1) ^ (kind == 34 ? 1 : 0)];
    const bool foul = e->eventClass != kClassNoFoul;
    // Periods past the fourth are counted in the last entry, which keeps the index inside
    // periodGoals.
    const int period = mtPeriod < 4 ? mtPeriod : 3;
    switch (kind) {
    case 24: case 25: t.countB++; break;
    case 26: case 27: t.countA++; break;
    case 30: t.shootoutGoals++; break;
    case 31: case 32: case 33: case 34:
        t.goals++;
        t.periodGoals[period]++;
        break;
    case 37:
        if (foul) t.fouls++;
        t.sendingsOff++;
        break;
    case 38:
        if (foul) t.fouls++;
        t.cautions++;
        t.sendingsOff++;
        break;
    case 39:
        if (foul) t.fouls++;
        t.cautions++;
        break;
    case 40: case 41: case 42:
        if (foul) t.fouls++;
        break;
    case 43:
        t.fouls++;
        t.countC++;
        break;
    default: break;
    }
    const int c = e->eventClass;
    if ((c >= 3 && c <= 6) || (c >= 18 && c <= 21)) t.shots++;
    if (c >= 18 && c <= 21) t.shotsOnTarget++;
}

// The statistics record is not among the three blocks zeroed here; recMatchStart calls
// recStatsInit for it.
int recClearBlock() {
    if (recHeader.keepFlag) return 1;
    std::memset(&recHeader, 0, sizeof recHeader);
    std::memset(&recRing, 0, sizeof recRing);
    std::memset(recTeams, 0, sizeof recTeams);
    return 0;
}

void recStartHeader() {
    MatchRecordHeader& h = recHeader;
    h.recordsActive = 1;
    h.keepFlag = 1;
    // With mtMatchLength 1 at 60 frames per second this is 2 x 60 x 50 = 6000, and 6000 >> 5 =
    // 187.
    h.quarterFrames = uint16_t(((mtMatchLength + 1) * mtFramesPerSecond * kFramesPerQuarterUnit) >> 5);
    h.minuteByte = 0;
    h.quarterIndex = 0;
    h.lastRawCode = 0;
    h.lastClass = 0;
    h.lastTeam = 0;
    h.situationCode = 0;
    h.followUpPending = 0;
    h.restartPending = 0;
    h.quarterFlushPending = 0;
    h.rosterRefreshPending = 0;
    h.travelFramesAtEvent = 0;
    h.travelFrames = 0;
    h.lastSituation = 255;
}

void* recCalloc(size_t count, size_t size) { return count && size ? memCalloc(count, size) : nullptr; }

int recMatchStart() {
    // The clearing must come before recStartHeader, which sets keepFlag; the other way round every
    // start would look like a kept one.
    const int kept = recClearBlock();
    recStartHeader();
    MatchRecordHeader& h = recHeader;
    // The team lines each team's sums read until the first period change.
    h.sideHalf[0] = uint8_t(mtEndSwap & 1);
    h.sideHalf[1] = uint8_t(h.sideHalf[0] ^ 1);
    // A zeroed byte would read as an assist by slot 0, so a fresh block gets 255 here. A kept
    // block holds on to its latest goal.
    if (!kept) h.latestGoal[2] = kNoDetail;
    recStatsInit();
    // A running match keeps its records; a kept block that has not played
    // yet takes the line-ups of this start.
    recPlayersInit();
    recClearEventDetails();
    recBuildStrengthTable();
    return 0;
}

int recClearKeepFlag() {
    if (!recHeader.keepFlag) return 1;
    recHeader.keepFlag = 0;
    return 0;
}

void recClearEventDetails() {
    for (MatchEventRecord& e : recRing.rec) e.detail = kNoDetail;
}

int recGetLastClass() { return recHeader.lastClass; }
// The setters store one byte, so -1 reads back as 255 and 256 as 0.
void recSetLastClass(int value) { recHeader.lastClass = uint8_t(value); }
int recGetLastTeam() { return recHeader.lastTeam; }
void recSetLastTeam(int value) { recHeader.lastTeam = uint8_t(value); }
int recGetLastRaw() { return recHeader.lastRawCode; }
void recSetLastRaw(int value) { recHeader.lastRawCode = uint8_t(value); }

// Dropping the keep flag lets the next match start zero the block. Until then the score and
// counters stay readable.
int recMatchEnd() {
    recHeader.keepFlag = 0;
    recWalkerStop();
    return 0;
}
void recCloseMatch() { recMatchEnd(); }

// Takes back the score, the event write position, the players' goals and assists and the
// statistics. The other team counters, such as shots, fouls and territory, keep their values.
void recResetTeamRecords() {
    for (TeamMatchRecord& t : recTeams) {
        t.goals = 0;
        std::memset(t.periodGoals, 0, sizeof t.periodGoals);
        t.shootoutGoals = 0;
    }
    recHeader.writeIndex = 0;
    for (int team = 0; team < 2; team++)
        for (int k = 0; k < REC_PLAYER_RECORDS; k++) {
            PlayerMatchRecord& r = recGetTeamPlayers(team)[k];
            std::memset(r.goals, 0, sizeof r.goals);
            std::memset(r.assists, 0, sizeof r.assists);
        }
    // The players' lines were given with their records, which stay: the
    // ratings read them for the whole match.
    uint8_t lines[REC_STAT_INDEXES];
    // The copy is taken before recStatsInit and put back after it, so the lines survive whatever
    // that call leaves in the record.
    std::memcpy(lines, recStats.lineNibbles, sizeof lines);
    recStatsInit();
    std::memcpy(recStats.lineNibbles, lines, sizeof lines);
}
