// One more frame of the person's running motion, as it plays.
#pragma once

void plContinueMotion(int person);
