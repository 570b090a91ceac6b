// The captions' 2D pack that the presentation loads before its captions show.
#pragma once

void capLoaderStart();
int capLoaderStep();  // 1 when the pack is in
void capLoaderRelease();
