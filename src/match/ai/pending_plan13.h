// Player AI services the wing, shooting and long-ball plans call whose owners
// have not landed them yet: the pass receiver pickers and pass lock, the
// pass-plan routines, the carry plans' run octant and the shot, attacking-pass
// and wing-step starters.
#pragma once
#include <cstdint>

extern uint8_t PassLockWord[2];  // per side: the receiver the next pick must not take, 0 none

// A receiver toward dir within the cone with at least the rating, -1 none.
int aiPickPassReceiver(int holder, uint16_t dir, int minRating, uint32_t cone);
int aiPickPassReceiverWith(int holder, uint16_t dir, int minRating, uint32_t cone, int filter, int scoring);
// 1 when the pass toward dir over the squared distance should wait.
int aiHoldPassCheck(int holder, uint16_t dir, uint32_t dist2);
// The team-mate for a switch of play to the other half, 0 none.
int aiFindSwitchReceiver(int holder);
// Chooses the side's run octant for a carry (mode 0 plan start, 1 on the way); 1 when it did.
int aiChaseRunAngle(int person, int mode);
// The shot starter: plan 13 step 5 or 0; 1 when it took over.
int aiTryShotChain(int person);
// The attacking pass starter of the carry and wing plans; 1 when it took over.
int aiTryForwardPass(int person);
// The early pass tries by kind (3 and 4: the wing steps); 1 when one took over.
int aiTryPassByKind(int person, int kind);
// The wing chooser of the default wing run; 1 when it acted.
int aiWingChooser(int person);
