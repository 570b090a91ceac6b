// Mode five's match routines: who takes part in an attempt, the benches the
// others sit on, the set-up spot of the corner attempts and the side counts.
#pragma once
#include <cstdint>

uint32_t taiMode5IsSlotEnabled(int team, int bit);
void taiMode5SetSlotEnabled(int team, int bit, int on);
void taiMode5SetAllSlots(int team, int all);
void taiMode5SetSlotMask(int team, uint32_t mask);
// Sub-kinds 3 and 4: the restart spot on the corner of the attempt.
void taiMode5SetCornerSpot();
// Where a parked person sits: bench x, z and whether seated.
float taiMode5ParkX(int person);
float taiMode5ParkZ(int person);
int taiMode5ParkSeated(int person);
// Every player the attempt does not use goes to the bench.
void taiMode5ParkDisabled();
// Side counts of the persons on the pitch (side = pitch group).
int taiCountSideDefenders(int side);
int taiCountSideOnPitch(int side);
int taiCountSideOutfieldOnPitch(int side);
int taiCountSideEnabled(int side);
int taiMode5CheckPass(int person);  // 1
// The persons' model types are set up and the referee's object destroyed.
void taiMode5RemoveReferee();
// Sub-mode 0, sub-kinds 1..4: the records' three last-kick bytes back to 255.
void taiMode5ClearLastKicks();
// Sub-mode 0, sub-kinds 1..4: the attempt clock; 1 when it ran out and the
// attempt ends in a restart.
int taiMode5ClockStep();
// The free kick of an attempt: its partner beside the ball, the defending
// keeper on his line, the rest on the benches.
void taiMode5SetupFreeKickPartner(int taker);
// Action state 255, a parked person: walks to the bench and sits; a person
// the attempt takes part again leaves for play (result: the outfield
// player's formation slot, 0 for the keeper and the still parked, 1 skipped).
int taiState255(int person);
int taiIsBeforeBenchLine(int side, float z);

// The ball's and every person's position of the previous step (ball first,
// then persons 0..22), for the pitch effects.
extern float PrevPositions[24][3];
void taiStorePositions();
// Players an attempt does not use leave play for state 255 (the bench
// walk); a controller left on such a person moves to the first free team-mate.
void taiMode5DropDisabled();
// The next attempt: a scoring attempt lets the mode move on; sub-kinds 1 and
// 2 place the ball anew (situation 13, result 1), the others restart from
// the corner spot (result 0).
int taiMode5NextAttempt();

// Play situation 13: before a mode-five free kick or penalty the user moves
// the ball over the pitch with the pad and confirms its spot.
struct PlacementXZ {
    int16_t x, z;
};
extern PlacementXZ PlacementCursor;  // the point the user moves
extern PlacementXZ PlacementPoint;   // the confirmed point
extern uint8_t PlacementRepeat;      // 2 after a refused move, back to 0 when its sound may repeat
// Situation 13's steps (level 2 of the sequence state); each advances to the next.
enum PlaceBallStep : uint8_t {
    PLACE_0_START = 0,    ///< faded out, the ball at the last placement point
    PLACE_1_MOVE = 1,     ///< the user moves the ball until he confirms
    PLACE_2_CONFIRM = 2,  ///< the spot confirmed (any later step too)
};
void taiSituationPlaceBall();
// 1 when the ball may be placed at (x, z): inside the pitch, short of the
// attacked goal line and outside the goal mouth's strip.
int taiPlacementAccepted(int32_t x, int32_t z);
