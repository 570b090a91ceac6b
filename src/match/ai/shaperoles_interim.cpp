// Least bodies until the back adjusters land: the shape point
// stays as the shape rules left it.
#include "match/ai/shaperoles.h"

void aiRoleDefBack(int) {}
void aiRoleDefCentreBack(int) {}
void aiRoleDefWide(int) {}
