// Team AI services the referee calls: line positions, motion locks, the
// out-of-play test and the injury calls.
#pragma once
#include <cstdint>

#include "match/core/sharedwords.h"
#include "match/teamai/absence.h"    // taiInjuryMayPlayOn
#include "match/teamai/goalframe.h"  // taiClassifyBallOut
#include "match/teamai/injury.h"     // taiInjuryFromFoul, taiIncidentStart, taiQueueTreatment

// Per pitch group: the x of its rearmost outfield player (its line, which
// the action states read as the side's line too), whether an opponent stands
// beyond that line, and that player (255 none); the team step keeps them.
extern float DirectionLine[2];
extern uint8_t LineBeatenFlag[2];
extern uint8_t DirectionMarker[2];
void taiUpdateDirectionLines();  // the three from where the players stand
void taiDirectionLinesReset();

void taiNotifyStoppage(int a, int b);  // the lines taken again for a stoppage
int taiIsPersonLocked(int person);     // 1 when locked in its current motion
int taiIsPersonBusy(int person);       // 1 when the person cannot start a new action
int taiTeamLacksBall(int person);      // 1 when nobody or the other direction touched last
int taiCheckBallOut();                 // runs the out-of-play restart; answers the reason
int taiInjuryPending();                // 1 while the injury-pending record holds a person
// Carried knocks: whether the person carries one and the match tick it was taken.
// A usable player whose squad record holds a pending injury status carries it
// from his injury's tick until he goes down with it (the injury state clears it).
int taiCarriedKnock(int person, uint32_t* takenTick);

// Tests: the words above back to a fresh start.
void taiRefCallsReset();
