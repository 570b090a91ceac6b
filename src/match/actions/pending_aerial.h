// The strike routines the volley asks of the one-touch strike code, not
// built yet: the contact test, the meet test, the aim corrections and the
// lift bias.
#pragma once
#include <cstdint>

#include "match/actions/aerial/onetouchcontact.h"
#include "match/actions/aerial/onetouchdir.h"

// 0 no meet; 1 a meet with a jump; 2 a meet.
uint8_t actCanMeetBallAt(int person, uint8_t frame, uint8_t heightMode, uint8_t flag, int32_t rangeSq);
uint16_t actOwnBoxClearAim(int person, uint16_t aim);
uint16_t actShotDirError(int person, uint16_t dir, uint8_t flag);
// A lift bias for a strike by state and situation.
int32_t actStrikeLiftBias(int person);

// Tests: what the least meet test answers.
extern uint8_t actInterimMeetAnswer;


// The header motion for a meeting (fills StrikePlan's mirror and facing), its
// refinement, the aerial motions' run-speed cap and the first-time strike
// start (nonzero when one of states 38 to 40 started).
uint16_t actVolleyMotionChoice(int person, uint16_t aim, uint16_t ballLine, uint16_t angleClass, uint8_t frame);
uint16_t actVolleyMotionRefine(int person, uint16_t motion, int32_t need, int32_t speedMin, int32_t speedMax,
                               uint16_t line, uint16_t dirB, uint16_t dirC, uint16_t aim, uint8_t foot,
                               uint8_t eventFrame, uint8_t frame);
int32_t actVolleySpeedCap(int person, uint16_t motion, int32_t speed);
int actPlanOneTouchStrike(int person, uint16_t aim, int shot);
