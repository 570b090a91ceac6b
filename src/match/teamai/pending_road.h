// Team-AI handler of the person step's state table, not on main yet.
#pragma once

// The action-state handler of state 255 (an inactive person).
void taiState255(int person);
