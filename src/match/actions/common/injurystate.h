// Action state 82: the injury sequence of a player whose injury came due.
#pragma once

// Stops the player, walks him a second, plays the injury motions and then
// records the injury; he stays in the injury motion until the state is ended
// from outside.
void st82Injury(int person);
