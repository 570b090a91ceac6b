// Least body until the renderer's view block takes size requests: the
// request is kept and stays pending (the back buffer keeps its own size).
#include "render/viewsize.h"

namespace {
int gWidth = 512, gHeight = 448, gPending;
}

void rndRequestViewSize(int width, int height) {
    gWidth = width;
    gHeight = height;
    gPending = 1;
}
int rndViewSizePending() { return gPending; }
void rndRequestedViewSize(int* width, int* height) {
    if (width) *width = gWidth;
    if (height) *height = gHeight;
}
