// Action state 2, the first touch of an arriving ball: the frame every step
// shares, the touch itself, the touch speed against the incoming ball and the
// hand-over once the touch motion is over.
#pragma once
#include <cstdint>

#include "match/core/person.h"
#include "runtime/motion.h"

// The touch speed the latest actTouchSpeedForBall left; only its low 16 bits
// are kept, so a sum past 65535 wraps (the touch never checks it).
extern uint32_t gTouchKickSpeed;

void actFirstTouchState(int person);
// Returns the lift to touch with; leaves the speed in gTouchKickSpeed.
int32_t actTouchSpeedForBall(int32_t speed, int32_t lift, int person);
// The follow-on once a touch is over: state 24, the saved state, the run
// (1 step 19), the dribble (3 step 2) or the stop (0 step 0).
void actFinishFirstTouch(int person);

// What a step sees of the person in this frame.
struct FtStep {
    int person = 0;
    PersonRecord* p = nullptr;
    MotionCtrl* c = nullptr;
    int32_t v = 0;       // the motion frame, truncated
    bool early = false;  // the ball came off someone within 16 frames and the contact step is ahead
};

// The play count of the touch motion on which the ball is met; the entry
// routines keep it in the turn's prediction-step slot.
inline uint32_t& ftContactDist(PersonRecord* p) { return p->flickPower; }
// The sprint-dash count of the approach (0..8).
inline uint8_t& ftDashFrames(PersonRecord* p) { return p->stateAux; }

// The touch a step plays on its contact step.
struct FtTouch {
    int32_t speed = 0;      // S
    int32_t lift = 0;       // L0
    uint32_t dir = 0;       // D
    int32_t curve = 0;      // K
    bool raw = false;       // kick with S and L0 as they are
    bool vary = false;      // vary the speed by ability and chance
    bool ground = false;    // the ball on the ground (y = -28) rather than at its predicted height
    int32_t window = -1;    // the ball's reach window; -1 for 8 frames
    float timer = 0.0f;     // the ball-contact timer after the touch
    bool heightAfter = false;  // the ball's height set to its predicted one after the kick
    bool heightKept = false;   // the ball's height left as it is
    bool keepState = false;    // the ball's state left as it is
    bool keepSpin = false;     // no spin from the kick motion
    bool keepWindow = false;   // the reach window left as it is
    bool keepCurve = false;    // the ball's curve left as it is
    int32_t varyDir = -1;      // the direction the speed is varied for; -1 D
    // A random curve, drawn when the curve is set (after the kick): the curve
    // is (curve + curveRandSign x random(curveRand)) / curveDiv.
    int32_t curveRand = 0;
    int32_t curveRandSign = -1;
    int32_t curveDiv = 1;
};
void ftTouchBall(const FtStep& s, const FtTouch& t);
// C14' and C21' (rescaled from 40): the touch and the running-with-the-ball abilities.
int32_t ftTouchAbility(const PersonRecord* p);
int32_t ftRunAbility(const PersonRecord* p);
// The standard curves: A -1536, B -2048, less 7 x the touch ability.
int32_t ftCurveA(const PersonRecord* p);
int32_t ftCurveB(const PersonRecord* p);
