// Whether a person still stands inside the ring the others keep clear round
// the restart spot: the team AI's own keep-away radius for the situation and
// for his side.
#pragma once

// True while the person stands within the keep-away distance of the restart spot.
bool taiTooCloseToRestart(int person);
