// Motion services the receive run needs that are not on main yet.
#pragma once

// One more frame of the person's running motion, as it plays.
void plContinueMotion(int person);
