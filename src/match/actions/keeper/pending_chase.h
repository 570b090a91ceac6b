// The keeper's shot test the field defenders' challenges read (not on main yet).
#pragma once
#include <cstdint>

// 1 when the player at the ball is at it in the moment of his kick with the
// other side's keeper still able to meet it; mode 1 adds the distance tests.
uint8_t gkCanKeeperReachShot(int person, int mode);

extern uint8_t gkInterimReachAnswer;  // the stand-in's answer (tests)
