// Scene motion playback: each step turns the person's playing motion into
// facing, movement direction and speed, from the motion's movement table and
// its authored turns; and the match's step rate.
#pragma once
#include <cstdint>

struct SceneContext;
struct PersonRecord;

// One playback step: alias ids (1434 up) through the scene table, others
// through the bank table. Neither advances the motion nor moves the person.
void scrMotionAdvance(SceneContext* c);
void scrBankMotionStep(PersonRecord* p);
void scrAliasMotionStep(PersonRecord* p);
// Per-step increments of a target turn / a fixed turn over frames [start, end);
// 0 outside the window.
int32_t scrTurnToTargetInWindow(const PersonRecord* p, int start, int end);
int32_t scrTurnByInWindow(const PersonRecord* p, int start, int end, int degrees);
// Before the reference frame: heads along the actor's targetFacing at the
// speed byte and returns 1; from it on returns 0 and changes nothing.
int scrSteerUntilFrame(PersonRecord* p, uint8_t speedByte, int referenceFrame);
// Sum of the speed bytes met stepping the motion from frame 0 at the
// person's current motion speed until the frame; 0 for frames of 0 or less.
uint32_t scrMotionTravelUntil(SceneContext* c, int motionId, int frame);
// The current scene motion's aim frame less min(speed, 1.0), truncated; 0 for
// bank motions and motions without one.
int scrMotionAimFrame(SceneContext* c);
// Where the rest of the current motion (or up to stopFrame when above 0)
// takes the person; the person and its controller are left as they were.
void scrPredictMotionEnd(SceneContext* c, float* x, float* z, uint16_t* facing, int stopFrame);
constexpr int SCR_PREDICT_MAX_STEPS = 3600;  // a minute at 60: speed-0 motions never end
// Travel value (pitch units x 256) of a scene motion number, 0 when unlisted.
uint32_t scrSceneMotionTravel(uint32_t number);

// Kind 1: 50 steps a second, 2: 30, 3: 15, any other 60.
void scrSetMotionRate(int kind);
// Mode 1 (50 Hz video) runs the match at 50, any other mode at 60.
void scrSetVideoRate(int mode);
