// Least body until the match persons exist: persons 12..22 play for side 1.
#include "match/core/person_side.h"

uint8_t mtPersonSideByte(int person) { return person >= 12 && person <= 22 ? 1 : 0; }
