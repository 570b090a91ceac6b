// Frame pacing, presentation and the screen layer.
#pragma once
#include <cstdint>

void pcScreenStart();
void pcScreenStop();
void pcResetRenderStates();
void pcApplyFrameRenderStates(bool dither);  // the fixed states each frame is drawn with
void pcSetFrameStep(uint32_t step);
uint32_t pcGetFrameStep();
void pcSetPresentInterval(uint32_t n);
uint32_t pcGetPresentInterval();
void pcPresent(int arg);
void pcSetArrowCursor(int cursor);
// Frame-skip decision after the mode dispatch; skipRun is the idle step's counter.
void pcFrameSkipDecide(int32_t* skipRun);
// Whether the frame limiter holds frames to their time (off for fast headless runs).
extern bool pcPacingEnabled;
