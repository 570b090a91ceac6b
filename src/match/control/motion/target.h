// Runs with a point to reach: to the person's target point watching the
// ball, toward a point while marking the nearest opponent, walking while
// facing another way, and the turns on the spot of the walking machines.
#pragma once
#include <cstdint>

void plRunToTarget(int person);
// A run toward dir facing faceDir at up to speed with dist still to go.
void plGuardStep(int person, uint32_t dir, uint32_t faceDir, int32_t speed, int32_t dist);
void plWalkFacingStep(int person, uint32_t dir, uint32_t faceDir);
void plTurnInPlaceStep(int person, uint32_t dir);
void plStartTurn748(int person, uint32_t dir);
void plStartTurn747(int person, uint32_t dir);
