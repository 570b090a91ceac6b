// Whom and where a cross from the wing is aimed at: the team-mates that may
// take it, the pulled-back cross to a mate at the edge of the box, and the
// target point written to the kick request (stateWordD, stateWordE).
#pragma once
#include <cstdint>

// 1 for a team-mate that may receive the crosser's cross.
int actIsCrossCandidate(int crosser, int mate);
// A team-mate for a pulled-back cross, its point written, or 0.
int actPickCutBackTarget(int person);
// The cross's receiver (0 none); the target point goes to stateWordD, stateWordE.
uint8_t actChooseCrossTarget(int person);
// The x of the line the crosses measure their depth against: the opposing
// side's offside line (its second-last person, the keeper counted).
float actCrossLineX(int side);
// The x of the side's most advanced outfield person.
float actCrossFrontX(int side);
