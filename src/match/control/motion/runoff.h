// Sending a person off running (the run-off motion and, for the ball holder,
// the knock of the ball ahead) and the bookkeeping around interrupted
// actions: where a person's state machine resumes, forgetting a charged kick,
// and taking the ball under control.
#pragma once

// Starts the run-off; setState puts the person into the run state 1 with its
// step. Answers 1 when the ball was knocked ahead (callers need not look).
int plStartRunMotion(int person, int setState);

void plSaveResumeState(int person);
void plClearKickMemory(int person);
void plTakeBallControl(int person);
