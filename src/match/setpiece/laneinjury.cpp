// Two per-person answers the set pieces read that nothing in the match keeps.
#include "match/setpiece/laneinjury.h"
#include <cstdint>
#include "match/setpiece/restart.h"    // the restart chain
#include "match/setpiece/restartplaces.h"  // spPlaceMarkers, spSeparateFromKicker
#include "match/teamai/throwin.h"       // taiThrowInRun

// The shot-lane test the wall's size reads: the match has no such test, so it
// rejects nobody unless a test names persons here.
uint8_t LaneRejectedPersons[23];
int mtPersonLaneRejected(int person) { return person >= 0 && person < 23 ? LaneRejectedPersons[person] : 0; }

// Nothing counts an injured player's steps down, so the counter reads 0 and a
// player with a short absence always leaves at the stoppage.
int taiInjuryCounter(int) { return 0; }
