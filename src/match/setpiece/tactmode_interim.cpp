// Least bodies until the tactical changes read the play log and form values
// of the match records: no mode changes a player or the shape.
#include "match/setpiece/tactmode.h"

int tmCpuAttackSubs(const uint8_t*, int) { return 0; }
int tmCpuDefenceSubs(const uint8_t*, int) { return 0; }
int tmCpuAttackShape(const uint8_t*, int) { return 0; }
int tmCpuDefenceShape(const uint8_t*, int) { return 0; }
