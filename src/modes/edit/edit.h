// Edit mode, as the runtime calls it.
#pragma once

void edModeStep();  // top-level mode 6
