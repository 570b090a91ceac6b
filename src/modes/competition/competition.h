// Competition calls made by the runtime.
#pragma once

void cerModeStep();       // top-level mode 13, the auto-played scene
int cerIsScenePlaying();  // 1 while the auto-played scene runs
