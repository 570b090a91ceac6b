// Least bodies until player control is built: no pads, no play cases.
#include "match/control/control.h"
#include "match/core/ballowner.h"

#include <cmath>
#include <cstring>

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/pitch.h"
#include "match/teamai/teamai.h"

void taiSwitchControlledPlayer(int, int) {}

// Read as "nothing to hold for" until the player control keeps it.
int32_t plGetDword348(int) { return 16777216; }
#include "match/core/random.h"
#include "match/core/shootout.h"
#include "match/setpiece/setpiece.h"
#include "runtime/motion.h"

void plHumanControlStep() {}
void plControlHandover(int, int) {}
