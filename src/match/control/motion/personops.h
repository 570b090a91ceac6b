// Small per-person operations the action states share: the receivers and
// chasers of a pass, speeds for various situations, turn rates of turning
// motions, fatigue, ability-scaled variation, the cone of each kicking
// motion, target points and field accessors.
#pragma once
#include <cstdint>

// Team-mates.
// Sends the nearest free team-mate of (x, z) to receive (state 27); kind
// non-zero also the opposing side's, kind 2 only the opposing side's.
void plAssignPassReceiver(int person, int kind, int notify, float x, float z);
// The same with each side's pair from the defensive sort.
void plAssignChasers(int person, int kind, int notify);
// The member of the person's own active pair that is not the person.
int plOtherActiveOfSide(int person);
// The nearest team-mate from the side's nearest pair, else the person.
int plOwnNearestOther(int person);
// Calls the person's team-mates to support him (action state 69); with far
// also those beyond 1024 that are near the meet point.
void plPickTeammateState69(int person, int far);

// Speeds.
int32_t plCarrySpeed(int person);
int32_t plApproachSpeedForAngle(int person, uint32_t t);
int32_t plSpeedUnderHighBall(int person);
int32_t plTurnSpeedLimit(int person, uint32_t a, uint32_t b, int32_t speed, int32_t k);
void plSlowForTurn(int person, uint32_t dir);
int32_t plReachByAngle(int person, uint32_t t);
int32_t plMinKickSpeed(int person, int32_t v);
int32_t plDivIfAbove(int32_t a, int32_t b, int32_t c);  // a / (b - c), a while b <= c
int32_t plDivIfPositive(int32_t a, int32_t b);         // a / b, a while b < 1

// num / count toward zero for counts taken from motion data or the frame
// rate; a count of zero or less answers none (the caller's "no turn").
int32_t plDivByCount(int32_t num, int32_t count, int32_t none);

// Turn rates (whole degrees, 182 angle units each); 0 for a motion with no
// frames left to turn in.
uint16_t plTurnPerFrameOfMotion(int motion, int32_t degrees);
// Per-frame turn that spreads the given degrees over the playing motion.
int32_t plTurnPerFrameForMotion(int person, int32_t degrees);
// The turn per frame that brings the facing to dir by the end of the playing motion.
int32_t plTurnRateToDir(int person, uint32_t dir);
// The degrees spread over the frames that follow the motion's event frame.
int32_t plTurnPerFrameAfterEvent(int person, int32_t degrees);

// Fatigue and ability variation.
// Adds an effort (negative) or a recovery to the player's stamina pool and
// running total; only in open play and while the person moves. Heat and
// humidity make efforts dearer, by up to a tenth.
void plAddFatigue(int person, int32_t amount);
int32_t plAbilityJitter(int person, int32_t amount);
int32_t plJitter40(int32_t n);
int32_t plBallCloseness(int person);
int32_t plKickAngleError(int person, int32_t amount, int32_t cls);
int32_t plKickAngleErrorSmall(int person, int32_t x);
int32_t plTouchLift(int person);

// Kick shaping.
// The kick direction limited to the playing motion's cone about the facing.
uint32_t plLimitKickDir(int person, uint32_t dir);
// The side's front line as a pitch x: its most advanced outfield player, but
// no more than 2048 behind the person.
float plFrontLineX(int person);
int32_t plDashBoost(int person);
void plDashHold(int person);
uint8_t plTouchModeForPad(int person);

// Targets, pitch and accessors.
void plSetTargetAhead(int person);
void plSetTargetClamped(int person, float x, float z);
void plReturnToPitch(int person);
void plUpdateBallDirAll();
void plMarkKickMoment8();
void plClearApproachTimers(int person);
int plPreferAimPoint(int person);
// The release of a touch: the side keeps the ball, the run goes on at the
// contact's speed and direction (with the speed also for the run).
void plTouchReleaseRun(int person);
void plTouchRelease(int person);
void plStandIfCounterFull(int person);
void plTurnToBallOffset(int person, uint32_t step, uint32_t offset);
int plParam8Bit17(int person);
uint16_t plGetOppGoalDir(int person);
uint16_t plGetOwnGoalDir(int person);
uint32_t plGetOppGoalDist2(int person);
uint32_t plGetOwnGoalDist2(int person);
uint32_t plMinOppGoalOrKeeperDist2(int person);
int plSideSlotOf(int person);
void plEmptyOppStep(int person);
