// Least bodies until the team AI's reach records are built: a record is fresh
// only in the logic step that stored it, and no motion has contact data.
#include <cstring>

#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/teamai/reach.h"

ReachRecord ReachRecords[TAI_REACH_RECORDS];
int taiInterimMeetStrict = 1;

ReachRecord* taiReachRecordOf(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int place = p->index ? (p->index - 1) % 11 : 0;
    return &ReachRecords[((p->team & 1) * 11 + place) % TAI_REACH_RECORDS];
}

int taiMeetSearchStrict(int) { return taiInterimMeetStrict; }

int taiRestoreReachPrediction(int person, int) {
    const ReachRecord* r = taiReachRecordOf(person);
    if (!r->stored || r->stamp != mtFrameCounter) return 0;
    mtBall->meetX = r->point[0];
    mtBall->meetY = r->point[1];
    mtBall->meetZ = r->point[2];
    mtBall->meetSteps = r->steps;
    mtBall->meetHeight = r->height;
    mtBall->meetFrames = r->frames;
    return 1;
}

void taiSaveReachRecord(int person) {
    ReachRecord* r = taiReachRecordOf(person);
    r->stored = 1;
    r->stamp = mtFrameCounter;
    r->point[0] = mtBall->meetX;
    r->point[1] = mtBall->meetY;
    r->point[2] = mtBall->meetZ;
    r->steps = mtBall->meetSteps;
    r->height = mtBall->meetHeight;
    r->frames = mtBall->meetFrames;
}

void taiClearReachRecord(int person) { *taiReachRecordOf(person) = ReachRecord{}; }

uint8_t taiInterimGroupA = 0;
int taiIsMotionInGroupA(int) { return taiInterimGroupA; }

void taiKeepReachRecord(int person) { taiReachRecordOf(person)->state = 0; }

void taiReachRecordsReset() {
    std::memset(ReachRecords, 0, sizeof ReachRecords);
    taiInterimMeetStrict = 1;
    taiInterimGroupA = 0;
}
