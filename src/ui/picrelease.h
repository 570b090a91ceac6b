// The release of picture textures no longer drawn, run at the end of every
// update pass.
#pragma once
#include <cstdint>

void sprPictureReleaseUnused();
uint32_t sprPictureReleaseCalls();  // calls since start-up
