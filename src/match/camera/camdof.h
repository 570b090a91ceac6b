// The camera's depth of field: the focus and band distances it hands the
// view, the band strengths it hands the renderer, and the nearest and
// farthest persons in the picture that choose how strong the near bands are.
#pragma once
#include <cstdint>

// Bit 1: a nearest person was found; bit 2: a farthest person or a goal in
// the picture. The outputs are depths along the line of sight.
uint8_t camNearFarPersons(float* nearDepth, float* farDepth);
void camUpdateDof(float focus, float screenDist, float spread);
uint8_t camDofSelector();  // 0, or 2 when something far behind the focus is in the picture
void camDofReset();
