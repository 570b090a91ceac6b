// The audio kit's start, per-frame server and stop.
#pragma once

void sndKitStart();
void sndKitStop();
void sndKitServer();
void sndKitStopReader();
void sndKitFinish();
