// Player motion step of a side's active person, not on main yet.
#pragma once

// The movement step of a side's active person (mode 0).
void plActivePersonStep(int person, int mode);
