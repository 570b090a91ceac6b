// The action state in which a person meets an arriving ball first time.
#pragma once
#include <cstdint>

// The state of the first strike starter that accepts (10, 30, 31, 32, 33, 34,
// 39, 41, 66 or 68), or -1 when no first-time action applies. allowSelf lets
// a person near the ball in his own half ask for the shot himself.
int8_t actChooseFirstTimeAction(int person, uint8_t allowSelf);
