// Least bodies until the texture registry and renderer hooks are built.
#include "render/renderer.h"
#include "runtime/modestack.h"
#include "runtime/texture.h"

void grStartRenderer() {}
void grFrameSetup() {}
void grShutdownRenderer() {}
void grUnbindAndClearTextures() {}
void grScissorFullScreen() { grSetScissor(0, 0, sysFrameInfo.screenWidth - 1, sysFrameInfo.screenHeight - 1); }
