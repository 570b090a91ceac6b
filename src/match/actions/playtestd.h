// Play test D of the player actions, which the crowd's state code asks.
#pragma once
#include <cstdint>

int plPlayTestD();
extern uint8_t plPlayTestDInterim;  // what it answers until the actions keep it (tests set it)
