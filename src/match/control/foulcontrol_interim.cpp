// Least body: the sides keep the controllers they have.
#include "match/control/foulcontrol.h"

void plRestoreFoulController(int) {}
