// Menu mode, as the runtime calls it.
#pragma once

void cmpMenuModeStep();  // top-level mode 7
