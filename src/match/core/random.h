// The match random generator (one 32-bit seed word, the whole state, so two
// peers of an online match draw alike), the referee bias, and the Q12 sine
// table with the integer rotations of 16-bit angles.
#pragma once
#include <cstdint>

extern uint8_t mtVenueFlag;     // switches on the referee bias and the away-goal weighting
extern int8_t mtRefereeBias;    // set at match start
extern uint8_t mtConditionA;    // the match's two condition bytes, 0..3
extern uint8_t mtConditionB;
// 512 entries: -4096 x sin(i/512 of a turn), truncated; index = angle >> 7.
const int16_t* mtSineTable();

void mtSetRandomSeed(uint32_t seed);
uint32_t mtGetRandomSeed();
uint32_t mtSyncRandomSeed();
int32_t mtRandom(int32_t n);
int32_t mtRandomSpread(int32_t n);
int mtChance(int16_t percent);
int8_t refComputeBias(int official);
int8_t refBiasFromProfile(int8_t profileByte21, int a, int b);
int32_t mtNegSinMul(uint32_t angle, int32_t r);
int32_t mtCosMul(uint32_t angle, int32_t r);
float mtWrapRadians(float a);
void mtRandomReset();  // tests: program-start state
