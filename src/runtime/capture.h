// Screen capture into a paletted texture.
#pragma once

extern int sysCaptureRequested;
void sysCaptureDrawStep();
