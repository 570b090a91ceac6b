// What the receive steps share: the step's view of the person and its
// motion, and the touch scheme every step plays the ball with.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "match/core/angles.h"
#include "match/core/reads.h"
#include "match/core/person.h"
#include "runtime/motion.h"

struct RcvStep {
    int person = 0;
    PersonRecord* p = nullptr;
    MotionCtrl* c = nullptr;
    uint32_t motion = 0;  // the running motion
    float frame = 0.0f;   // the current frame, truncated
    float event = 0.0f;   // the motion's event frame (twice the header's word)
    int32_t s = 1;        // +1 as authored, -1 mirrored
    int32_t ctl = 0;      // the control ability, 0..100
};

namespace rcv {
// n frames at 60 a second in logic steps (past the table's end too).
int32_t frames(int n);
float vY();                 // the ball's vertical speed (positive downward)
float absVY();
// The lift above cap is cut to cap and each unit cut adds 64 to the speed.
void capLift(int32_t& lift, int32_t& speed, int32_t cap);
// The lift below floor is raised to it and each unit raised adds 94.
void floorLift(int32_t& lift, int32_t& speed, int32_t floor);
// True when this step passes the frame and the motion touches the ball.
bool contactAt(const RcvStep& x, float frame);
bool contactAtEvent(const RcvStep& x);
bool atFrame(const RcvStep& x, float frame);
bool atEvent(const RcvStep& x);
// The lift error of a strong vertical ball (the common rule): 2 for a soft
// one, else an error growing with the vertical speed.
int32_t verticalLift(const RcvStep& x);
// Adds the error of a ball faster than the touch: x over the touch's speed
// and lift (less a margin unless the ball is fresh and fast), factor k.
int32_t excessError(const RcvStep& x, int32_t speed, int32_t lift, int32_t margin, int32_t k);
// The hard touch of command bit 0x800: more lift and speed, a random
// direction error; answers the lift limit (32 hard, else 48).
int32_t hardTouch(const RcvStep& x, uint32_t& dir, int32_t& speed, int32_t& lift, int32_t add);

}  // namespace rcv

// The steps, by group; each answers true when it left the state (or a
// command took the frame) so that the frame's epilogue is skipped.
bool rcvStepRunTouch(RcvStep& x);   // 8
bool rcvStepFlick(RcvStep& x);      // 192
bool rcvStepControl16(RcvStep& x);
bool rcvStepControl17(RcvStep& x);
bool rcvStepControl18(RcvStep& x);
bool rcvStepControl19(RcvStep& x);
bool rcvStepControl20(RcvStep& x);
bool rcvStepControl21(RcvStep& x);
bool rcvStepTurn(RcvStep& x);       // 128
bool rcvStepTurnOnRun(RcvStep& x);  // 129
bool rcvStepDummy(RcvStep& x);      // 130
bool rcvStepDummyRun(RcvStep& x);   // 131
bool rcvStepTurnAway(RcvStep& x);   // 132
bool rcvStepFollow(RcvStep& x);     // 32, 33
bool rcvStepRunFlick(RcvStep& x);   // 48
bool rcvStepSettle(RcvStep& x);     // 64
bool rcvStepStruck(RcvStep& x);     // 112
bool rcvStepQuick(RcvStep& x);      // 144
bool rcvStepOnRun(RcvStep& x);      // 160
bool rcvStepRunOn(RcvStep& x);      // 176
