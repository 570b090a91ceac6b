// The landing speed the aerial states ask of the shared action routines.
#pragma once

// velY that brings the body down by the motion's section end.
void actSetLandingVelY(int person);
