// Persons 12..22 play for side 1, the rest for side 0.
#include "match/core/person_side.h"

uint8_t mtPersonSideByte(int person) { return person >= 12 && person <= 22 ? 1 : 0; }
