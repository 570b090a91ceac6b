// Team-AI answers the command reader and interpreter ask about the ball: may
// the person play it now, does the computer shoot, and the follow-up of an
// ended motion.
#pragma once

// 1 when the person may play the ball this frame: it is the BallHolder, or
// nobody holds the ball and it is no farther from it than the opposing
// active person.
int taiCanPlayBall(int person);
// The computer's decision to shoot; clears kickAlter when it says yes.
int taiWantsShot(int person);
// When the motion has ended starts its follow-up and answers 1; else 0.
int taiFinishMotion(int person);

extern int taiInterimWantsShot;  // tests: what the least decision answers
