// The dribble moves' pad gestures: the request bits a person's gestures have
// built up, the stages of the secondary-stick gestures and the two
// double-press latches, kept once for the match.
#pragma once
#include <cstdint>

// The secondary-stick gestures, each a small stage machine with a countdown.
enum MoveStickGesture : uint8_t {
    MG_ROTATE,    // stick rotation (request 0x10)
    MG_FORWARD,   // forward double push (0x02)
    MG_BACKWARD,  // backward double push (0x08)
    MG_SIDE,      // side double push (0x20, 0x40) and its follow-up stage (0x200)
    MG_FLICK,     // pull back, then push up (0x80)
    MG_STICK_GESTURES
};
// The side push's stage after a 744/745 turn: a direction command along the
// recorded direction soon after asks for motion 568.
constexpr uint8_t MG_SIDE_FOLLOW_UP_STAGE = 3;

struct MoveGestureStage {
    uint8_t counter, stage, countdown;
};
enum MovePressLatch : uint8_t { ML_PRESS_400, ML_PRESS_200, ML_PRESS_LATCHES };

struct MoveGestureRecord {
    uint8_t idleCounter;  // frames without a direction or a held 0x200 (request 0x01)
    MoveGestureStage stick[MG_STICK_GESTURES];
    uint16_t recordedAngle;  // the first push's angle, or the follow-up's direction
    uint16_t rotateAngle;    // the stick's angle where a rotation began
    uint8_t latch[ML_PRESS_LATCHES], latchCountdown[ML_PRESS_LATCHES];
};
extern MoveGestureRecord MoveGestureState;
extern uint8_t RotateSide;  // the side the stick rotation turned to

// Forgets the move request (stateWordA), every gesture stage and latch and
// the stick hold; a ball holder in the turn 744 or 745 gets the follow-up
// stage armed toward his wanted direction. Answers 0.
int actClearMoveRequest(int person);

void actMoveGesturesReset();  // back to a fresh start (tests, match start)
