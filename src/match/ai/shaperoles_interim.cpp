// Least bodies until the back and attacking adjusters land: the shape point
// stays as the shape rules left it.
#include "match/ai/shaperoles.h"

void aiRoleAtkBack(int) {}
void aiRoleAtkWide(int) {}
void aiRoleAtkMid(int) {}
void aiRoleAtkWideMid(int) {}
void aiRoleAtkCentreMid(int) {}
void aiRoleAtkLink(int) {}
void aiRoleAtkForward(int) {}
void aiRoleDefBack(int) {}
void aiRoleDefCentreBack(int) {}
void aiRoleDefWide(int) {}
