// Least body: nobody beyond the active pairs is looked at.
#include "match/core/casecalls.h"

int mtNearestOtherPerson(int, int, int) { return 0; }
