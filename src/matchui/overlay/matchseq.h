// The overlay and pause tasks as the demonstration hands a match back.
#pragma once

void hudPauseTasksFree();
int hudPauseTasksIdle();     // 1 when no pause sub-screen is active
void hudOverlayReset();      // the overlay's step back to 0
int hudOverlayRebuildStep();  // 1 when the overlay is rebuilt
void hudOverlayPauseClear();  // the overlay's two pause bytes cleared
