// Mode five, as the runtime calls it.
#pragma once

void m5FrameStep();  // top-level mode 14

