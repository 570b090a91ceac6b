// The persons' reach records: the meet point the reach search found for a
// player, kept so that a later step restores the prediction instead of
// searching again.
#pragma once
#include <cstdint>

constexpr int TAI_REACH_RECORDS = 22;  // one per place of each team
constexpr uint8_t TAI_REACH_EMPTY = 255;

struct ReachRecord {
    uint8_t state;          // 0 valid, 2 first active, 255 empty
    uint8_t spare;          // second state byte: 1 once a meet search ran with the full rules, 255 once cleared
    float ownPoint[3];      // meet point of the person's own run
    float otherPoint[3];    // meet point another person's view of the run keeps
    uint16_t ownTime;       // reach frame (steps ahead) of ownPoint
    uint16_t otherTime;     // reach frame of otherPoint
    uint32_t stamp;         // mtFrameCounter when ownPoint was saved or refreshed
};
static_assert(sizeof(ReachRecord) == 36, "kept in the match snapshot");
extern ReachRecord ReachRecords[TAI_REACH_RECORDS];

// The record of a person: team x 11 + its place within its side. The
// referee has none: he gets an empty scratch record that nothing keeps.
ReachRecord* taiReachRecordOf(int person);
// 1 when the meet-point search must apply its full rule set: in open play.
int taiMeetSearchStrict(int person);
// Puts the stored point and a reach frame back into the ball record; 1 when
// the record was fresh for that viewer.
int taiRestoreReachPrediction(int person, int viewer);
// Both points and times from the ball's meet point, stamped now.
void taiSaveReachRecord(int person);
// Valid again and stamped now with the ball's reach frame; points kept.
void taiRefreshReachRecord(int person);
void taiSetReachRecordOther(int person, float x, float y, float z, uint16_t time);
void taiClearReachRecord(int person);
void taiReachRecordsReset();  // all empty, points at the origin (match start, tests)
// 1 for the motions whose touch data the ball-touch code uses (the contact
// group: the listed bank motions and the extra motions of the listed kinds).
int taiIsMotionInGroupA(int motionId);
