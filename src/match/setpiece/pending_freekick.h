// Set-piece routines the free kick needs from their owners before they land.
#pragma once
#include <cstdint>

#include "match/setpiece/restart.h"    // the restart chain
#include "match/setpiece/placement.h"  // spPlaceMarkers, spSeparateFromKicker
#include "match/teamai/throwin.h"       // taiThrowInRun

// 1 when the lane test of the match core rejects the person (blocks the shot lane).
int mtPersonLaneRejected(int person);
extern uint8_t LaneRejectedPersons[23];  // the persons it rejects: none unless a test names them
