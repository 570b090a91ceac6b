// Team-AI questions the controlled-player switching asks.
#pragma once

// Persons of the pitch side (0 or 1) taking part in the match.
int taiCountSideEnabled(int side);
// 1 when the person holds the ball or is in an action with it.
int taiIsOnBall(int person);
// The receiver chosen for the current throw-in, 255 none.
int taiThrowInReceiverOf();
