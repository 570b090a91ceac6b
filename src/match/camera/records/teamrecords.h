// The team records of a match: score, period and shoot-out goals, the
// counters the result screens show and the territory grid, cleared when a
// match starts and counted from each written event.
#pragma once
#include <cstddef>
#include <cstdint>

struct TeamMatchRecord {
    uint16_t goals;            // own goals of the opponent included
    int16_t periodGoals[4];
    uint16_t shootoutGoals;
    uint16_t shots;            // shot classes 3..6 and 18..21
    uint16_t shotsOnTarget;    // classes 18..21
    uint16_t countA;           // kinds 26, 27
    uint16_t countB;           // kinds 24, 25
    uint16_t fouls;            // kinds 37..42 not of class 22, and 43
    uint16_t countC;           // kind 43
    uint16_t cautions;         // kinds 38, 39
    uint16_t sendingsOff;      // kinds 37, 38
    float lineLengthSum;
    float lineWidthSum;
    uint32_t territory[8][6][8];  // quarter, row, column: 1/32 quarters, at most 255
    float areaTime[6][8];
    uint32_t attackFrames[8];
};
static_assert(sizeof(TeamMatchRecord) == 1796);

struct MatchEventRecord;

extern TeamMatchRecord recTeams[2];

TeamMatchRecord* recGetTeamRecord(int team);
int32_t recGetTeamScore(int team, int addCarry);
int32_t recGetShootoutScore(int team);
int32_t recGetPeriodScore(int team, int period);
uint8_t recGetQuarterIndex();  // the 15-minute part 0..7
int recGetTravelFrames();
int recGetTravelFramesAtEvent();
// Byte 0 scoring team, 1 scorer slot, 2 assist slot (255 none), 3 the own-goal flag.
uint32_t recGetLatestGoalInfo();
// The counters one written event adds (kind 34 to the other team's record).
void recUpdateTeamCounters(const MatchEventRecord* e);
// A match start: the block cleared unless kept, the header started, the
// statistics record, the player records and tables, the ring's details and
// the strength table. Returns 0.
int recMatchStart();
int recMatchEnd();
// 1 when the keep flag is set; otherwise the whole block zeroed and 0.
int recClearBlock();
// The header of a new match: active and kept, the quarter's frames, its
// counters and bytes cleared, no last situation.
void recStartHeader();
// Zero-filled memory from the current heap; null when count or size is 0.
void* recCalloc(size_t count, size_t size);
// 1 when the keep flag was already clear; else clears it and 0.
int recClearKeepFlag();
// Every ring record's detail byte back to 255 (never written).
void recClearEventDetails();
// The header's bytes of the latest event: its class, team and raw code.
int recGetLastClass();
void recSetLastClass(int value);
int recGetLastTeam();
void recSetLastTeam(int value);
int recGetLastRaw();
void recSetLastRaw(int value);
void recResetTeamRecords();
