// The computer's command choice for a person it drives: the command code the
// kick bits its AI pressed this frame ask for, as the command reader gives
// them with the ball; nothing for a pad's player or without a kick pressed.
#pragma once

// The computer's command choice for the person, 0 none.
int taiPickCpuCommand(int person);
