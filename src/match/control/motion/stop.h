// Bringing a running person to a standstill over several frames while the
// body turns to a chosen direction.
#pragma once

// faceMode 1: face wantDir; 2: keep the facing; else face the ball. 1 once
// the person counts as standing.
int plStopStep(int person, int faceMode);
int plStopStepDone(int person, int unused);
