// The stoppage for a downed player: while a player lies on the pitch the side
// with the ball is expected to play it out. The state is armed when the
// player is seen down, counts time, tells the plans and actions whether a
// kick-out is wanted, and disarms itself once play has moved on.
#pragma once
#include <cstdint>

// One block, so that the match snapshot carries it whole.
struct StoppageState {
    uint8_t phase;    // 0 none; 1..3 the phases plan 18 runs in; 4 and above later
    uint8_t armed;
    uint8_t spare;    // the byte the reset clears with them
    uint8_t request;  // set on arming, cleared when the ball goes out
    uint32_t timer;   // steps since arming
};
extern StoppageState taiStoppageState;
// The person of the current stoppage, 255 none: the stoppage cameras film him.
extern uint8_t StoppagePerson;
extern uint8_t& stoppagePhase;
extern uint8_t& stoppageArmed;
extern uint8_t& stoppageSpare;
extern uint32_t& stoppageTimer;
extern uint8_t& stoppageRequest;

void taiStoppageReset();
void taiStoppageArm();
void taiStoppageCancel();
int taiStoppageArmed();
// Armed in one of the phases 1 to 3: play is held for the downed player.
int taiStoppageHolds();
int taiStoppageIdle();
int taiStoppageRequested();
int taiDownedWaitLong();
int taiSameSideCode(int a, int b);
int taiKickOutDirOk(int s);
int taiStoppageBallOut();
int taiStoppageStep(int frames);
// Every preferred-octant list rebuilt, for both sides.
void taiRefreshOctantListsAll();
