// Least bodies until the renderer's shading state is built.
#include "render/lifecycle.h"

void grRendererStart() {}
void grRendererShutdown() {}
