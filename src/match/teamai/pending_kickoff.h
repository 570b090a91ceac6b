// Names the kick-off situation calls whose own code lands with the restart
// logic and the sound hooks, and where the built ones live.
#pragma once
#include <cstdint>

#include "match/setpiece/pending_freekick.h"  // taiRunRestartHook, taiFinishRedress
#include "match/setpiece/pending_throwin.h"   // taiCheckPendingSwapNotice, taiUpdateSwapNotice
#include "match/setpiece/teamstep.h"          // taiChooseActivePair
#include "match/teamai/formplace.h"           // taiPlaceKickoffPositions, KickoffFormationTable

void sndPlayCue(int n);  // whistle cue n (0..6)
