// The pitch surface of the loaded scene: 100 is a normal pitch; the ball's
// rolling factor moves 2 % for each point away from it.
#pragma once

int fxGetPitchSurface();
extern int fxInterimPitchSurface;  // tests: the value answered until the scenes keep one
