// Action state 26: guarding a post of the own goal at a set piece.
#pragma once

// Walks to the post spot, faces the play, waits out the kick and blocks or
// clears a low ball that crosses the person's line within reach.
void st26GuardPost(int person);
