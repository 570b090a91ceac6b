// Texture registry front end and the renderer's frame and start-up hooks.
#pragma once

void grStartRenderer();
void grFrameSetup();
void grShutdownRenderer();
void grUnbindAndClearTextures();
void grScissorFullScreen();
