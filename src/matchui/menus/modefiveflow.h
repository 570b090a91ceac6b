// The pre-match flows of mode five and of the options: the screens each runs
// in turn before it leaves for its mode or back to the title menu.
#pragma once
#include <cstdint>

extern uint32_t mmModeFiveSub;  // the mode-five flow's step, 0..10

// One frame of the mode-five flow; it ends with the match state (the main
// menu then leaves for mode five) or back at the title.
void mmModeFiveFlow();
// One frame of the options: the screen of the chosen sub-kind, which goes
// back to the title itself when it closes. 0.
int mmOptionsStep();
void mmModeFiveFlowReset();  // tests
