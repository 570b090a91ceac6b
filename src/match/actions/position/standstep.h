// The action layer's step of a computer player standing in state 7.
#pragma once

// After his behaviour (target 255): a player whose behaviour ended without
// a move this frame walks to his positioning target. With a team-mate
// index the caller has set the point; the step leaves it.
void actStandStep(int person, int target);
