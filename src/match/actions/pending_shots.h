// Routines of the action states that are being built beside the shots; the
// shot code calls them by these names.
#pragma once
#include <cstdint>

// Turns with the ball and their turn-rate helpers.
int32_t motTurnRateForDegrees(int motion, int n, int32_t degrees);
int32_t motTurnRateToEvent(int motion, int32_t degrees);
int32_t motTurnRateForFrames(int frames, int n, int32_t degrees);
int motPickOfTwoByHeight(int person, float height, int motionA, int motionB);
int actSlowOrStopped(int person);
int actTryBallTurn(int person);

// The pass state's choices.
int actChoosePassMotion(int person);
int actTryStrikeNearOwnGoal(int person);
