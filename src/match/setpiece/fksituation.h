// The free-kick situation: set-up after the foul, the walk to the places, the
// kick-off that hands the taker his state, and the aimed kick mode.
#pragma once
#include <cstdint>

#include "match/core/restartsteps.h"  // FreeKickStep
#include "match/setpiece/switchvalues.h"

extern uint8_t KickMode;         // 0 normal, 1 and 2 the aimed kick mode
extern uint8_t KickModeReady;    // 0 while the taker hands the kick to his partner
extern uint8_t KickSecondFeint;  // the second-feint byte the mode toggle flips
extern uint8_t KickPending;      // 1 from the kick-off until the kick is under way
extern uint8_t AimedKickByte;    // 1 while a human taker's aimed kick runs
extern uint8_t FreeKickPlaced;   // 1 after the first kick-off of this free kick
extern uint8_t FreeKickPlacementDone;
// The free kick's copy of the teams' defending bytes (SideOutOfPossession:
// 0 the side taking it, 1 the other), put back every frame of the wait.
extern uint8_t SavedRestartSide[2];
extern uint8_t WallByZCount, WallByZ[6];  // the wall (state 53) ordered by z
extern uint8_t FreeKickSilent;       // set while spRunSilentSteps runs
// Where the ball and every person stood at the free kick's kick-off, with
// the direct flag, its inverse and a spare byte.
struct FreeKickSnapshot {
    float ball[3];
    float persons[23][3];
    uint8_t direct;
    uint8_t indirect;
    uint8_t spare;
};
extern FreeKickSnapshot FreeKickStartSnapshot;


void spFreeKickSituation();
void spFreeKickStart();
void spFreeKickCameraStep();
void spFreeKickWaitTaker();
void spFreeKickToggleMode();
void spFreeKickKickOff(int flag);  // flag 1 re-runs the set-up and 100 silent steps
void spSetKickMode(int mode);
int spKickModeOfKicker(int person);  // the set-piece style the taker kicks with
int spSpotInAttackedHalf();
int spEncroachment();
void spSortWallByZ();
void spTakeKickOffSnapshot();  // into FreeKickStartSnapshot
int spMetresToGoal(int person);      // posts and returns the distance caption
void spRunSilentSteps(int n);
// Every person's model rebuilds its pose on its next update and the
// person-model pass runs again (after a camera cut).
void spRefreshAllPersonObjects();
