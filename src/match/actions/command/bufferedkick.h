// The buffered kick: a kick commanded while the person was busy waits in
// resumeState until the motion allows it, then its kind's starter runs.
#pragma once

// 1 when the buffered kick started (or a late turn with the ball did), 0
// when nothing changed.
int actPrepareBufferedKick(int person);
