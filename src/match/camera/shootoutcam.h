// The penalty shoot-out's cameras: mode 17 films both sides' takers before
// the first kick, mode 18 each kick, its run-up and its result. Every shot is
// drawn from the match generator, so both peers film alike.
#pragma once
#include <cstdint>

void camShootoutOpening();  // mode 17
void camShootoutCamera();   // mode 18
void camShootoutStep();     // the per-kick decision by the situation step
void camShootoutRunUp();
void camShootoutResultA();
void camShootoutResultB();
void camShootoutResultC();
void camShootoutAfterKick();
int camShootoutPresetPick();
// 1 for the reaction codes that end a shoot-out.
int camShootoutIsFinalKick(int code);
// A person byte as a camera subject: 255 (none) is person 1, as everywhere
// in the match; others name persons, the ball, the fixed point or nothing,
// and a byte past those is a person index taken modulo 23.
int camPersonSubject(int person);
