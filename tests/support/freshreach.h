// A person's reach record made fresh this step: its restore gives these meet
// frames (and, when given, this meet point as both the own and the other's).
#pragma once
#include <cstdint>

#include "match/core/match.h"
#include "match/teamai/reach.h"

inline ReachRecord* c9FreshReach(int person, int frames) {
    ReachRecord* r = taiReachRecordOf(person);
    r->state = 0;
    r->stamp = mtFrameCounter;
    r->ownTime = r->otherTime = uint8_t(frames);
    return r;
}

inline ReachRecord* c9FreshReach(int person, int frames, float x, float y, float z) {
    ReachRecord* r = c9FreshReach(person, frames);
    r->ownPoint[0] = r->otherPoint[0] = x;
    r->ownPoint[1] = r->otherPoint[1] = y;
    r->ownPoint[2] = r->otherPoint[2] = z;
    return r;
}
