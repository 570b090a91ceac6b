// Knock-downs and body contacts: whether a person who meets another is
// knocked down (state 16), thrown off balance (state 20) or keeps his feet,
// and the record of who struck him with what.
#pragma once
#include <cstdint>

constexpr int32_t ACT_STRUCK_BY_PERSON = 2147483647;  // wantSpeed while the fall is still to be chosen

// Knocks the victim down unless he is busy or already down; mode 2 asks the referee nothing.
void actKnockDown(int attacker, int victim, int mode);
void actNoteStriker(int victim, int striker);
// strikerIndex 254 and 255: no person (the ball or the goal frame).
void actRecordStriker(int victim, uint8_t strikerIndex, uint16_t motion, float x, float z);
// The body-contact reaction of b; a stagger started from another state is judged.
void actBodyContact(int a, int b, int mode);
uint32_t actNearOppContact(int person);
uint32_t actOffBalanceTrip(int person);
uint32_t actShoulderKnockCheck(int person, int32_t bonus);
bool actFeetTouch(int a, int b, uint8_t scale);
