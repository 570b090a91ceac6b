// The competition's hooks at the end of a match's result scene.
#pragma once

// (result kind, featured person, deciding side): a competition's result
// scene set-up; kinds 3 and 9 are the ones it acts on.
void cerHookSetup(int kind, int person, int side);
// One step of the ceremony; 1 when finished (also when none is installed).
int cerHookRun();
