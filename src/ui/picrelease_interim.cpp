// Least body of the release of picture textures no longer drawn, until the
// layout and widget drawing is built: it counts its calls.
#include "ui/picrelease.h"

namespace {
uint32_t gCalls;
}

void sprPictureReleaseUnused() { gCalls++; }
uint32_t sprPictureReleaseCalls() { return gCalls; }
