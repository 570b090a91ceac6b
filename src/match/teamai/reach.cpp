#include "match/teamai/reach.h"

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/teamai/teamai.h"

ReachRecord ReachRecords[TAI_REACH_RECORDS];

namespace {
constexpr uint8_t kOpenPlay = 1;  // play situation 1
ReachRecord refereeScratch;  // the referee has no record: callers that look at one see an empty one

// The person's record, none for the referee.
ReachRecord* recordFor(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));  // 255 reads person 1, others mod 23
    if (p->index == 0) return nullptr;
    const int first = p->index <= 11 ? 1 : 12;
    return &ReachRecords[((p->team & 1) * 11 + (p->index - first)) % TAI_REACH_RECORDS];
}
}  // namespace

ReachRecord* taiReachRecordOf(int person) {
    ReachRecord* r = recordFor(person);
    if (r) return r;
    refereeScratch = ReachRecord{TAI_REACH_EMPTY, TAI_REACH_EMPTY, {}, {}, 0, 0, 0};
    return &refereeScratch;
}

void taiSaveReachRecord(int person) {
    ReachRecord* r = recordFor(person);
    if (!r) return;
    const BallRecord& b = *mtBall;
    r->state = 0;
    r->ownPoint[0] = r->otherPoint[0] = b.meetX;
    r->ownPoint[1] = r->otherPoint[1] = b.meetY;
    r->ownPoint[2] = r->otherPoint[2] = b.meetZ;
    r->ownTime = r->otherTime = b.meetFrames;
    r->stamp = mtFrameCounter;
}

void taiRefreshReachRecord(int person) {
    ReachRecord* r = recordFor(person);
    if (!r) return;
    r->state = 0;
    r->stamp = mtFrameCounter;
    r->ownTime = mtBall->meetFrames;
}

void taiSetReachRecordOther(int person, float x, float y, float z, uint16_t time) {
    ReachRecord* r = recordFor(person);
    if (!r) return;
    r->state = 0;
    r->otherPoint[0] = x;
    r->otherPoint[1] = y;
    r->otherPoint[2] = z;
    r->otherTime = time;
}

void taiClearReachRecord(int person) {
    ReachRecord* r = recordFor(person);
    if (!r) return;
    r->state = TAI_REACH_EMPTY;
    r->spare = TAI_REACH_EMPTY;
}

int taiRestoreReachPrediction(int person, int viewer) {
    BallRecord& b = *mtBall;
    const ReachRecord* r = recordFor(person);
    if (!r) {
        b.meetFrames = 255;
        return 0;
    }
    const PersonRecord* p = mtPerson(uint32_t(person));
    const bool own = mtPerson(uint32_t(viewer))->index == p->index;
    const int64_t gap = int64_t(mtFrameCounter) - int64_t(r->stamp);
    const int64_t age = gap < 0 ? -gap : gap;
    // The stored point goes back whatever the state: clearing only marks the
    // record stale, its point is still this person's last one, and it
    // replaces whatever another person's search left in the ball record
    // (callers keep the restored point as their "old" meeting). A record
    // never written since the match start holds the reset's origin.
    const float* point = own ? r->ownPoint : r->otherPoint;
    b.meetX = point[0];
    b.meetY = point[1];
    b.meetZ = point[2];
    int limit;
    if (own)
        limit = (BallHolder != p->index && p->ballDist >= 768) ? FrameStepTable[6] : FrameStepTable[3];
    else
        limit = FrameStepTable[10];
    const bool fresh = age <= limit && r->state == 0;
    const int64_t left = (fresh && own ? int64_t(r->ownTime) : int64_t(r->otherTime)) - age;
    // The reach frame is never 0 (met now) nor past the prediction path.
    const int64_t last = taiFramesToSteps(224) - 1;
    b.meetFrames = uint8_t(left < 1 ? 1 : left > last ? last : left);
    return fresh ? 1 : 0;
}

void taiReachRecordsReset() {
    for (ReachRecord& r : ReachRecords) r = ReachRecord{TAI_REACH_EMPTY, TAI_REACH_EMPTY, {}, {}, 0, 0, 0};
}

// The kind rules judge a live, contested ball; a ball set up at a restart
// only needs to be reached.
int taiMeetSearchStrict(int) { return mtGetSeqState(SEQ_1_SITUATION) == kOpenPlay ? 1 : 0; }
