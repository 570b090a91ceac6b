// Match records the match core calls before the camera and records are built.
#pragma once
#include <cstdint>

#include "match/camera/records/clock.h"
#include "match/camera/records/teamrecords.h"

// The byte lists behind the overlay's pair record; -1 at or beyond a list's count.
int8_t recPairFirst(uint16_t entry);
int8_t recPairSecond(uint16_t entry);
uint8_t recPairThird(uint16_t entry);

// The per-team and per-player match records the match start rebuilds. They
// hold native references: they are rebuilt after every restore.
struct PersonRecord;
struct MotionCtrl;
struct EngineObject;
constexpr int REC_PLAYER_RECORDS = 18;  // per team: the eleven, the bench and those sent off
struct PlayerMatchRecord {
    uint8_t slot;            // roster slot, 255 empty
    uint8_t flag[2];         // 255 empty
    uint8_t byte1, byte2;
    uint8_t stat[8];         // capped at 255
    uint8_t releases[48];    // by zone: where his touches ended with another player next
    uint8_t minuteOn;        // 0 for a starter
    uint8_t minuteLeft;      // 255 while he has not left
    PersonRecord* person;    // the person's three work areas
    MotionCtrl* motion;
    EngineObject* object;
    // The samples of open play: read by the result screens only, so they
    // stay out of a match snapshot.
    float distance[8];            // metres per quarter
    float possessionDistance[8];  // of it with the ball
    float lastStep, lastX, lastZ;
    uint32_t zoneTime[48];        // per zone eight 4-bit quarter values, in 1/32 of a quarter
    uint32_t zoneTouch[48];
    uint8_t minutesByKind[14];    // minutes played in each position kind
    // His goals and assists by the quarter they fell in (the ninth after the
    // last period change) and his own goals: the result screens count them
    // from the report, so they too stay out of a match snapshot.
    uint8_t goals[9];
    uint8_t assists[9];
    uint8_t ownGoals;
};
PlayerMatchRecord* recGetTeamPlayers(int team);
// The record index 0..17 of a roster slot (255 none); -1 for team >= 2 or slot >= 32.
int recGetSlotStats(int team, int slot);
void recSetSlotStats(int team, int slot, int index);  // ignored out of range
uint8_t recGetSlotPerson(int team, int slot);  // 255 none or out of range
// The slot-to-record table itself, [team][slot].
const uint8_t (*recGetSlotTable())[32];
// The slot's record when it has one; in game mode 5 side 0's first record
// answers for any other slot, else none.
PlayerMatchRecord* recGetPlayerRecord(int team, int slot);
// The reference person of a side, person 2 or 13.
int recGetSideSecondPerson(int flag);
void recSetSlotPerson(int team, int slot, int person);
uint32_t recGetPlayerStat(int team, int slot, int kind, int stat);
uint8_t recPlayerByte1(int team, int slot);
uint8_t recPlayerByte2(int team, int slot);
// Until their counts are known: the statistics and bytes above are read from
// these (tests set them); recInterimRecordsReset clears all.
extern uint32_t recInterimPlayerStat[2][32][8];
extern uint8_t recInterimPlayerBytes[2][32][2];
void recInterimRecordsReset();
// The tear-down closes the match's records: their keep flag is cleared and
// the event walker stopped, the records kept until the next match starts.
void recCloseMatch();
// Each person's wear word and condition block {count, peak}, persons 1..22;
// zero for persons outside them. The tracking writes them.
constexpr int REC_PERSONS = 23;
extern uint32_t recPersonWear[REC_PERSONS];
extern uint32_t recPersonCondition[REC_PERSONS][2];
// Each person's tracking buffer: the flush request and the zone-time and
// zone-touch counts of the running quarter.
struct RecTrackingBuffer {
    uint8_t flush[2];
    uint16_t time[48];
    uint16_t touch[48];
};
extern RecTrackingBuffer recPersonTracking[REC_PERSONS];
uint32_t recGetPersonWear(int person);
uint32_t recGetWear(int person);  // the player's wear word, as recGetPersonWear
const uint32_t* recGetPersonCondition(int person);
void recClearPersonCondition(int person);  // both words, persons 1..22 only
uint32_t recGetConditionPeak(int person);  // the block's second word, 0 outside 1..22
// The person's own player record; a person without one (or outside 1..22)
// answers with his team's first record.
PlayerMatchRecord* recGetPersonRecord(int person);
// Clears the records, both index tables (255) and the persons' blocks.
void recPlayersReset();
// The minute he came on (0 a starter) and went off, from the team's
// carried-out substitutions; one who went off otherwise (sent off, or the
// match decided) has his record's minute left, 255 while he has not gone.
// 255 without a record.
int recGetSubOnMinute(int team, int slot);
int recGetSubOffMinute(int team, int slot);
// Minutes the player played in position kind 0..13; 0 past the kinds or
// without a record.
int recGetMinutesByKind(int team, int slot, int kind);
// At each period change: every person on the pitch whose motion is active
// has his samples flushed and the minutes since the last count added to his
// current position kind.
void recOnPeriodChange();
// When players or their places change: asks for the roster refresh, binds
// the slots to the persons again and counts the minutes since the last count
// to each active person's position kind.
void recOnRosterChange();
// Every record free (slot 255), for a new match.
void recPlayersFree();
// At a match start: every record empty, then the eleven of each side in
// line-up order take records 0..10 with their slots, position lines and
// persons. A running match (open-play frames counted) keeps its records,
// except in mode five; 1 when built.
int recPlayersInit();
// Asks the next live frame to give newcomers their records.
void recRequestRosterRefresh(int value);
// While a refresh is asked for and the records are active: gives each of
// the 22 persons whose (team, roster slot) has no record the first free one
// of his team, with his position line, binds the slots to the persons again
// and marks the minute left of a player nobody holds now; the count given.
int recRefreshRoster();
// Each frame of live play: the line-up situation after a period change
// rebuilds the records (a running match keeps them), then the refresh.
void recRosterStep();
