// Least bodies of the shoot-out bytes its cameras read, until the shoot-out
// keeps them: which side's result waits to be shown, the start code, whose
// turn the picture follows and the kick-done flag. Nothing in the match
// writes them, so they read 0 unless a test sets them.
#include "match/core/shootoutcam.h"

ShootoutCamBytes mtShootoutCam;

void mtShootoutCamReset() { mtShootoutCam = ShootoutCamBytes{}; }
