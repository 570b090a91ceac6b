// The strike routines the volley asks of the one-touch strike code, not
// built yet: the contact test, the meet test, the aim corrections and the
// lift bias.
#pragma once
#include <cstdint>

// Whether the running motion's contact point meets the ball now; with snap the
// ball is set onto it.
bool actStrikeContactTest(int person, uint8_t checkHeight, uint8_t snap);
// 0 no meet; 1 a meet with a jump; 2 a meet.
uint8_t actCanMeetBallAt(int person, uint8_t frame, uint8_t heightMode, uint8_t flag, int32_t rangeSq);
uint16_t actOwnBoxClearAim(int person, uint16_t aim);
uint16_t actShotDirError(int person, uint16_t dir, uint8_t flag);
// A lift bias for a strike by state and situation.
int32_t actStrikeLiftBias(int person);

// Tests: what the least meet test answers.
extern uint8_t actInterimMeetAnswer;

// The kick direction kept within what the running strike motion can play, and
// turned toward the ball when the contact point lies off it.
uint16_t actKickDirWithinMotion(int person, uint16_t dir);
uint16_t actKickDirToContact(int person, uint16_t dir);
