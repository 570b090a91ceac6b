// Bookkeeping around interrupted actions: where a person's state machine
// resumes, forgetting a charged kick, and taking the ball under control.
#pragma once

void plSaveResumeState(int person);
void plClearKickMemory(int person);
void plTakeBallControl(int person);
