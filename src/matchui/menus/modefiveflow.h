// The pre-match flow of mode five: the screens it runs in turn before it
// leaves for its mode or back to the title menu.
#pragma once
#include <cstdint>

extern uint32_t mmModeFiveSub;  // the mode-five flow's step, 0..10

// One frame of the mode-five flow; it ends with the match state (the main
// menu then leaves for mode five) or back at the title.
void mmModeFiveFlow();
void mmModeFiveFlowReset();  // tests
