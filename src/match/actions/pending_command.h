// Kick and pass-aim services the command interpreter calls whose
// own modules land beside it.
#pragma once

// Plays the buffered kick when the motion allows it (or a late turn); 1 when started.
int actPrepareBufferedKick(int person);
// The aim set-up of a pass: aim and kick direction from the facing or the stick.
void actPassAimInit(int person);
