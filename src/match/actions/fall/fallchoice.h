// The fall and stagger motions: which fall a knocked-down person plays
// (state 16) by who struck him, with what and from where, and which stagger
// (state 20) a body contact gives.
#pragma once
#include <cstdint>

extern uint8_t FallMirrorSave;  // the victim's mirror flag when his fall was chosen

void actStartFall(int victim);
// The mirror flag of the fall; clears the struck-by-a-person marker.
uint8_t actFallSide(int victim);
// The victim is about to strike (at most 4 frames before the event) or striking.
bool actCaughtInKick(int victim);
void actContactReact(int victim, int striker, uint32_t mode);
void actStaggerByAngle(int victim, int striker, uint32_t mode);

// Starters: each faces the body angle first.
void actFall916(int person);
void actFall917(int person);
void actFall920(int person, uint8_t mirror);
void actStagger595(int person);
void actStagger596(int person);
void actStagger682(int person, uint8_t mirror);
void actStagger386(int person);
void actStagger388(int person);
