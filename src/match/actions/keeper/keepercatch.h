// The ball side of a save: the ball glancing off a body, the goalkeeper's
// catch and parry, the lift and aim of a parry, and the event bytes the
// camera and the commentary read as the strength of a save or a catch.
#pragma once
#include <cstdint>

// A hard shot reached the keeper (flag 1) and how hard (27..40, 70 for a dive save).
extern uint8_t SaveEventFlag, SaveEventLevel;
// The keeper caught a hard or a late ball (flag 1) and how hard.
extern uint8_t CatchEventFlag, CatchEventLevel;

// The ball glances off the person toward dir: the ball keeps part of its
// speed, loses more the more it turns, and speedAdd is added; lift -80..80.
void actDeflectBall(int person, uint32_t direction, int32_t lift, int32_t speedAdd, int contactKind);
// Records the save event of a hard ball (faster than 16384) reaching a keeper's state.
void actNoteKeeperSave(int person);
// The goalkeeper catches and holds the ball.
void kpCatchBall(int person);
// The goalkeeper parries the ball: it is placed between the keeper's two
// contact points (BodyPoint as the caller's reach test left it, and the
// contact point of the keeper's motion now) and curves off to the parry's side.
void kpParryBall(int person);
// A parry's lift from the ball's vertical speed, -64..64.
int32_t kpParryLift();
// The dive's goal direction auxDir toward a post (flag 1 the post at z -971,
// 0 the one at +971, on the keeper's half) and the difference to steer by.
int32_t kpDiveAim(int person, int flag, int step);
