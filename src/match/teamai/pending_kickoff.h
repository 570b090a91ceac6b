// Names the kick-off situation calls whose own code lands with the restart
// logic, the team step, the formation places and the sound hooks.
#pragma once
#include <cstdint>

int taiRunRestartHook();                // 1 when no restart hook holds the restart
int taiFinishRedress();                 // 1 once the re-dressing after a substitution is done
void taiCheckPendingSwapNotice();       // the substitution notice at a restart
void taiUpdateSwapNotice(int person);   // hides the notice once the restart is under way
void taiChooseActivePair(int first);    // the side of outfield person 2 or 13: its active pair
void sndPlayCue(int n);                 // whistle cue n (0..6)
// Both teams' outfield kick-off places into the kick-off table.
void taiPlaceKickoffPositions();
// Per team the kick-off place (x, z) of each formation index 1..11.
constexpr int TAI_KICKOFF_ENTRIES = 156;
extern int16_t KickoffFormationTable[2][TAI_KICKOFF_ENTRIES][2];
