// The run-motion step the aerial receive hands over with, built by the pass
// receiver's developer.
#pragma once

// One more frame of the person's running motion, as it plays.
void plContinueMotion(int person);
