// Open play and the restart situations: open play (1), the free-kick
// stoppage (12), the corner (4), the goal kick (9), the penalty (24) and the
// placed restart with one opponent (28), with the action states of their
// takers (45 goal kick, 47 corner, 49 penalty bystanders, 76 placed restart).
#pragma once

#include <cstdint>

void mtOpenPlayStep();
void mtCornerKickStep();
void mtGoalKickStep();
void mtFoulStoppageStep();
void mtPenaltyKickStep();
void mtPlacedRestartStep();

void mtCornerShortChoice(int taker);
void mtCornerPairPlace();
void mtCornerStart();
uint8_t mtGoalKickOpponent(int kicker);
void mtPlacedRestartSetup(int walk);
// The goal kick's long kick: spin, curve, speed and lift drawn in order, then launched.
void mtGoalKickLaunch(int person);

void mtGoalKickTakerState(int person);    // action state 45
void mtCornerTakerState(int person);      // action state 47
void mtPenaltyBystanderState(int person); // action state 49
void mtPlacedRestartState(int person);    // action state 76

extern uint8_t SetPieceKicker;       // the restart's kicker, 255 none
extern uint8_t SetPiecePartner;      // the set-piece opponent, 255 none
// The restart set-ups write the defending bytes into the possession bytes
// (SideOutOfPossession: 0 the team that kicks, 1 the team that defends); this
// copy is what the corner, goal-kick and penalty handlers restore them from.
extern uint8_t mtDefendingSaved[2];
extern uint8_t mtPlayHoldByte;
extern uint8_t mtBallOutByte;        // set by the ball-out check
extern uint32_t mtSituationTimer;
extern uint16_t mtStoppageWait;      // counted down by the handlers
extern uint8_t mtFirstRestartByte;   // set after the first set-up
extern uint8_t mtRestartByte;        // 1 from a ball out of play until the restart starts
// The lane flags of open play stand while set; nothing in the match sets it, so
// they always run.
extern uint8_t mtLaneHold;
extern int16_t mtMarkerX;            // 32767 hides the ground marker
extern uint8_t mtReplayAvailable;    // the incident may be replayed before the restart
extern uint8_t mtReplayKind;
extern uint8_t mtReplayMarker;
extern uint8_t mtIntroByte;          // set by the match start-ups of the modes
extern uint8_t mtGoalLineOutByte;    // set by the ball-out decisions
extern uint8_t mtSavedKicker;        // the goal kick's kicker across its steps
extern uint8_t mtCornerFlagWord;     // set while a corner taker aims
extern uint8_t mtReplayReturn[2];    // situation and step a replay of the incident returns to

void mtOpenPlayReset();  // tests: a fresh start
void mtSetRestartByte(int value);

// The checks every restart waits through, from step first of its situation:
// the scene request, the injured leaving, a pending substitution and the
// injuries; each passed check goes on to its step (a pending substitution
// that skips to the retake to cSkip). 0 when the step is none of the four.
int mtRestartSceneChecks(uint8_t a, uint8_t b, uint8_t c, uint8_t cSkip, uint8_t d, uint8_t first);
