// Kick and turn services the command interpreter calls whose
// own modules land beside it.
#pragma once

// Starts a turn with the ball toward the pad direction (or the attacked goal);
// 1 when a turn was started.
int actTryBallTurn(int person);
// Plays the buffered kick when the motion allows it (or a late turn); 1 when started.
int actPrepareBufferedKick(int person);
// The aim set-up of a pass: aim and kick direction from the facing or the stick.
void actPassAimInit(int person);

// Tests: what the least bodies answer, and how often they ran.
extern int actInterimBallTurnAnswer;
extern int actInterimBufferedKickAnswer;
extern int actInterimBallTurnCalls, actInterimBufferedKickCalls;
void actInterimPendingCommandReset();
