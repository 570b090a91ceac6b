// Player AI step of a side's first active person, not on main yet.
#pragma once

// The receiver and marker upkeep of the side's first active person.
void aiActivePersonStep(int person);
