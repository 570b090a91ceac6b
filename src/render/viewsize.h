// The view size the renderer is asked for: stored and applied at its next frame.
#pragma once

void rndRequestViewSize(int width, int height);
int rndViewSizePending();  // 1 until the renderer has taken the request
void rndRequestedViewSize(int* width, int* height);
