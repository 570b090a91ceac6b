// The renderer's own start and shutdown steps, run by the boot's graphics
// defaults and by the first step of the shutdown chain.
#pragma once

void grRendererStart();
void grRendererShutdown();
