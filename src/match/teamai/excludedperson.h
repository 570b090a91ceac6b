// The player AI's excluded person: no rule of the player AI names one, so it
// stays 0 (nobody) and the intercept search leaves no behaviour-1 player out.
#pragma once
#include <cstdint>

extern uint8_t AiExcludedPerson;     // the player AI's excluded person, 0 none
