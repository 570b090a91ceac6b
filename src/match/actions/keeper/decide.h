// The goalkeeper's decision on a ball nobody holds: come for it, stay, hand
// the decision to the plans against the man on the ball, or clear the way.
#pragma once
#include <cstdint>

void gkFreeBallDecision(int keeper);
// The free ball counts as a shot at the keeper's goal: it moves, and the
// danger test finds it threatening.
bool gkBallIsShotAtGoal(int keeper);
// The race to a meeting at meetX by the keeper's and the threat's race
// scores: true when he takes it on, else the plan against the man running
// onto the ball has decided.
bool gkRaceToMeet(int keeper, int threat, int64_t keeperScore, int64_t threatScore, float meetX, bool inZone);
