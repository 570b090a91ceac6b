// The persons' reach records: a meet point the team AI keeps per player so
// that the meet-point search need not run twice in one step, and the tests
// the search asks of the team AI.
#pragma once
#include <cstdint>

constexpr int TAI_REACH_RECORDS = 22;  // one per place of each team

struct ReachRecord {
    uint8_t state;       // 0 free or kept, 1 searched with the full rules, 2 first active
    uint8_t stored;      // a prediction is held
    uint32_t stamp;      // the logic step it was stored at
    float point[3];      // the ball's meet point
    int32_t steps, height;
    uint8_t frames;      // the ball's meet frames
};
extern ReachRecord ReachRecords[TAI_REACH_RECORDS];

// The record of a person: team x 11 + its place within its pitch group.
ReachRecord* taiReachRecordOf(int person);
// 1 when the meet-point search must apply its full rule set.
int taiMeetSearchStrict(int person);
extern int taiInterimMeetStrict;  // the answer until the team AI decides it (1)
// Puts the person's stored meet point back into the ball record; 1 while it
// is fresh (stored in this logic step).
int taiRestoreReachPrediction(int person, int holder);
// Stores the ball's meet point and the logic step in the person's record.
void taiSaveReachRecord(int person);
void taiClearReachRecord(int person);
// Keeps the stored prediction where a new meet point was turned down.
void taiKeepReachRecord(int person);
// 1 for the motions whose movement their contact data drives.
int taiIsMotionInGroupA(int motionId);
extern uint8_t taiInterimGroupA;  // what the least body answers for every motion (tests)
void taiReachRecordsReset();  // all free (tests)
