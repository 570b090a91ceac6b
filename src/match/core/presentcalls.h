// The match core's calls that the match presentation's set-up and tear-down
// make: the stadium's assets, the ball loader's finish and extra buffers, and
// the match's period bytes.
#pragma once

void mtStadiumReset();
void mtStadiumLoad();
void mtResetMatchBytes();
void ballModelLoadedStep();
void ballFreeBuffers();
