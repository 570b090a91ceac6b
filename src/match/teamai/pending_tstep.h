// Team-AI states the person step dispatches that the team AI does not give yet.
#pragma once

// The moving state 24: the person jogs on, slows, stops or waits, then
// leaves for the run, stand or receive states.
void taiState24(int person);
