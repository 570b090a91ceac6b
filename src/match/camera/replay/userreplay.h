// The replays the viewer drives with the pad (the goal's third replay, the
// pause menu's instant replay, a mode shell's replay): playback, shots,
// focus, caption, the replay menu's pause and the end when nobody plays.
#pragma once
#include <cstdint>

extern uint8_t rpUserFocus;   // the person the camera follows, 0 the ball
extern uint8_t rpInRange[23]; // who may be chosen
extern uint8_t rpCaptionOn;   // kept for the program's life
extern uint32_t rpCueReplay;  // 1 while a user replay runs

void rpUserStart();
void rpUserCaption();
uint32_t rpUserAdvance();
uint32_t rpUserControl(int pad);
void rpUserCamera(int pad);
void rpUserCycleFocus(int direction);
void rpPauseSequence();
int rpIdleExpired();
void rpCueReset();
