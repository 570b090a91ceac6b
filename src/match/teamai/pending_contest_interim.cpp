// Until the reach predictions are kept: a per-person frame count that the
// restore puts back as the meet frames; the contact group is one answer
// for every motion.
#include "match/control/meet.h"
#include "match/teamai/pending_contest.h"

int32_t taiInterimReachFrames[23];

int taiRestoreReachPrediction(int person, int) {
    plMeetFrames = person >= 0 && person < 23 ? taiInterimReachFrames[person] : 0;
    return 1;
}

uint8_t taiInterimGroupA;
int taiIsMotionInGroupA(int) { return taiInterimGroupA; }
