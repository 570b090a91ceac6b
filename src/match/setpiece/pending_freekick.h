// Set-piece routines the free kick needs from their owners before they land.
#pragma once
#include <cstdint>

#include "match/setpiece/placement.h"  // spPlaceMarkers, spSeparateFromKicker
#include "match/teamai/throwin.h"       // taiThrowInRun

// The side's usable outfield players ranked as aerial targets (10 bytes, 255-padded).
void spRankHeadingTargets(uint8_t* out, int sideFlag);
// 1 when the lane test of the match core rejects the person (blocks the shot lane).
int mtPersonLaneRejected(int person);
extern uint8_t spInterimLaneRejected[23];  // tests: persons the least lane test rejects
// Restart-chain steps.
int taiRunRestartHook();          // 1 when no restart hook holds the restart
int taiFinishRedress();           // 1 once the re-dressing is done
int taiStopRestartIdleMotions();  // 1 while waiting motions are still being stopped
void taiShowMatchScene(int flag);
int taiRestartFastStart();        // 1 when the walk to the places may be skipped
int taiRestartPlacementRepeats(); // placement steps run in one frame while waiting
