// The keep-away test of the restart walk, until the restart run lands.
#pragma once

// True while the person stands within the keep-away distance of the restart spot.
bool taiTooCloseToRestart(int person);
