// Least body until the pause control is built: the flags as the shoot-out
// reads them, a pause allowed and nothing paused.
#include "matchui/pauseflags.h"

PauseFlagsRecord PauseFlags = {1, 0, 0, 0};
