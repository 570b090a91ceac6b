// The close-down state's approach style choice, shared with the cover state.
#pragma once

// Sets actByteA (4..9) from the opponent's line to goal, the person's role
// and the team's pressing; reruns every 32 or 48 steps (stateWordB counts).
void st22PickApproach(int person);
