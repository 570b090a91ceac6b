// Least body until the set-piece flow sets it before situation 15.
#include "match/setpiece/pending_victim.h"

uint16_t ReturningPerson = 255;
