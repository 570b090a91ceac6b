// Action state 8, the pass with a power gauge: aim and charge while the
// button is held, wait for the ball, choose the kicking motion that meets it,
// and launch the pass at the motion's contact frame.
#pragma once
#include <cstdint>
#include "match/core/actionstates.h"

constexpr uint8_t PASS_NO_RECEIVER = 128;  // passTarget: kick without a receiver (state 9)

void actPassState(int person);
void actPassStateInit(int person);
void actPassAimInit(int person);
int actTryStrikeNearOwnGoal(int person);
// The receiver's person index, 0 for none; sets kickMode and the lead words.
uint8_t actPickPassReceiver(int person, uint32_t aimDir);
void actChoosePassMotion(int person);
// 1 when the person started the dodge of an incoming tackle (state 18).
int actTryDodgeTackle(int person, int anySituation);
// The pad's pass-assist level 0..4 (byte 1 of its settings); 0 without a pad.
uint8_t actPassAssistLevel(int person);
// The foot rule of the dribble button: the preferred foot when dir is within
// 14/256 of the facing, else the side dir lies on.
uint8_t actFootForDir(int person, uint32_t dir);
