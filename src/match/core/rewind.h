// The snapshot recorder's calls in the match frame.
#pragma once

int rwIsRestoring();  // 1 while a restore is pending
int rwStepLogic();    // nonzero: the frame ends with this value
void rwDoBrowse();    // the frame tail
void rwFrameStep();   // records this step's pads
void rwPlaybackStep();
void rwPlaybackEnd();
int rwIsActive();     // 1 while the rewind ring exists and browses, or mode five asks to rewind
