// Least bodies until the match core says which of its scenes and stoppages
// keep these bytes: nothing writes them, so every person byte reads none
// (255) and the scene flag 0 unless a test sets them.
#include "match/core/scenepersons.h"

uint8_t mtPersonByteA = 255, mtPersonByteB = 255, mtPersonByteC = 255;
uint8_t mtScenePersonA = 255, mtScenePersonB = 255;
uint8_t mtSceneFlag;
