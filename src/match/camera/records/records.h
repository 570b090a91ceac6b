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
    PersonRecord* person;    // the person's three work areas
    MotionCtrl* motion;
    EngineObject* object;
};
PlayerMatchRecord* recGetTeamPlayers(int team);
// The record index 0..17 of a roster slot (255 none); -1 for team >= 2 or slot >= 32.
int recGetSlotStats(int team, int slot);
void recSetSlotStats(int team, int slot, int index);
uint8_t recGetSlotPerson(int team, int slot);  // 255 none or out of range
// The reference person of a side, person 2 or 13.
int recGetSideSecondPerson(int flag);
void recSetSlotPerson(int team, int slot, int person);
uint32_t recGetPlayerStat(int team, int slot, int kind, int stat);
uint8_t recPlayerByte1(int team, int slot);
uint8_t recPlayerByte2(int team, int slot);
uint32_t recCountEvents(int team, int kind);
// Until the records are built: the statistics, bytes and event counts above
// are read from these (tests set them); recInterimRecordsReset clears all.
extern uint32_t recInterimPlayerStat[2][32][8];
extern uint8_t recInterimPlayerBytes[2][32][2];
extern uint32_t recInterimEvents[2][2];
void recInterimRecordsReset();
// Each player's wear word and condition block {count, peak}; zero for persons
// outside 1..22. Until the records' tracking is built they hold what tests set.
uint32_t recGetPersonWear(int person);
const uint32_t* recGetPersonCondition(int person);
extern uint32_t recInterimPersonWear[23];
extern uint32_t recInterimPersonCondition[23][2];
