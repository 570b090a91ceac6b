// The close-down state's approach style choice, shared with the cover state.
#pragma once

// Sets actByteA (4..9) from the opponent's line to goal, the person's role
// and the team's pressing; reruns every 32 or 48 steps (stateWordB counts).
void st22PickApproach(int person);
#include <cstdint>
// Writes the cover point c in front of the opposing active person into the
// ball's meet point (meetX, meetZ); bA the ball angle.
void st22SetCoverPoint(int person, int32_t c, uint32_t bA);
// 1 when the person should contest the meet point against opponent o; (mx,
// mz) the person's own meet point (read as 16-bit integers).
int st22MeetContest(int person, int o, uint32_t bA, int32_t mx, int32_t mz);
