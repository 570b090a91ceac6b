// The air strike planner's helpers: the approach direction, the choice of a
// variant of the kick motion, the retry of a meeting the run cannot reach,
// and the tests of the opposition around the meeting. The planner itself
// (actPlanOneTouchStrike) is declared with the other planners in
// onetouchsearch.h.
#pragma once
#include <cstdint>

// The facing the strike motion is played with, from the person's direction
// to the meet point (ballDir), the direction to the ball's point (t) and the aim.
uint16_t actStrikeApproachDir(int person, uint16_t ballDir, uint16_t t, uint16_t aim);
// A variant of the chosen kick motion by the geometry of the meeting: d the
// direction from the contact point to the ball at path entry n, r the motion
// direction, need the needed run speed. Leaves the direction and foot in
// StrikePlan (planFaceDir, planMirror) and answers the motion.
uint16_t actStrikeRefineMotion(uint8_t foot, uint16_t d, uint16_t r, int person, uint16_t motion, int32_t need,
                               uint8_t n, uint16_t aim);
// The side-on swings 573-575 for a meeting the run cannot reach with the
// chosen motion; ahead: the opposing active person stands in the run. Leaves
// the direction and foot in StrikePlan and answers the motion (unchanged
// when no swing fits).
uint16_t actStrikeRetryMotion(int ahead, uint16_t t, uint16_t aim, int person, uint16_t motion, uint16_t motionDir,
                              uint8_t foot);
// True when the opponent nearest to the ball's point at path entry frame is
// 192 units or more away (or there is none).
bool actOppNearMeet(int person, int frame);
// Whether a challenge on the man is worth more than the strike: the ball runs
// along dir and the opposing keeper is nearer its point 18 frames ahead.
bool actChallengeWorthIt(int person, uint16_t dir, int32_t speed, int32_t speedB, uint16_t dir2);
// True when the other person stands in the way to the meet point: within 32
// of ballDir and nearer than the meet point.
bool actOppAheadInRange(int person, int other);
