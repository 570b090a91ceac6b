// Kick and pass-aim services the command interpreter calls whose
// own modules land beside it.
#pragma once
#include "match/actions/pass.h"

// Plays the buffered kick when the motion allows it (or a late turn); 1 when started.
int actPrepareBufferedKick(int person);
