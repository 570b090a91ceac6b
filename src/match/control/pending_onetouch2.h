// The loose-ball step the one-touch chase falls back to, not built yet.
#pragma once

// The standard loose-ball step when no chase point is chosen.
void plLooseBallStep(int person);
