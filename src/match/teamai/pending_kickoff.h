// Where the kick-off situation's calls into the restart logic and the sound
// hooks live.
#pragma once
#include <cstdint>

#include "match/setpiece/pending_freekick.h"  // taiRunRestartHook, taiFinishRedress
#include "match/setpiece/pending_throwin.h"   // taiCheckPendingSwapNotice, taiUpdateSwapNotice
#include "match/setpiece/teamstep.h"          // taiChooseActivePair
#include "match/teamai/formplace.h"           // taiPlaceKickoffPositions, KickoffFormationTable
#include "sound/sound.h"                      // sndPlayCue
