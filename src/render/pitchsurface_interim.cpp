// Least body until the scene set-up keeps its surface: a normal pitch, or the
// value a test sets.
#include "render/pitchsurface.h"

int fxInterimPitchSurface = 100;
int fxGetPitchSurface() { return fxInterimPitchSurface; }
