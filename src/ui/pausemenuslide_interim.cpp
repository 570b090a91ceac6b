// Least body until the pause menu says how its panel slides: out of view the
// menu's rows and cursor are hidden where they stand, and shown again in view.
#include "ui/pausemenu.h"

void hudPauseMenuSlide(int out) { mnPauseShow(uint8_t(out ? 0 : 1)); }
