// How a person speeds up, brakes and swings its body: shares of the top
// speed per frame, scaled by the match frame rate.
#pragma once
#include <cstdint>

struct PersonRecord;

int32_t plTopSpeed(const PersonRecord* p);  // 6400 - 12 x tiredness
int32_t plDecelerate(int person, int32_t amount);
void plApproachRunSpeed(int person, int32_t target, int32_t rate);
void plApproachRunSpeedSoft(int person, int32_t target, int32_t rate);
int32_t plSetSpeedBCapped(int person, int32_t value, int32_t cap);
void plApproachMotionSpeed(int person, int32_t target, int32_t rate);
int plTurnFacingForMotion(int person);
int plTurnFacingForTurnMotion(int person, uint32_t dir);
int plPreTurnForMotion(int person, uint32_t nextMotion, uint32_t faceTo);
