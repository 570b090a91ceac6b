// The audio kit's start, per-frame server and stop.
#pragma once

void sndKitStart();
void sndKitStop();
void sndKitServer();  // one server step: the sector streams, the archive reader, then the kit
void sndKitStopReader();
void sndKitFinish();
