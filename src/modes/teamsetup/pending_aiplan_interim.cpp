// Least body: neutral tactics until team set-up fills them.
#include "modes/teamsetup/pending_aiplan.h"

SideTacticsRecord SideTactics[2] = {{50, 1, 50, 50, 50, 50}, {50, 1, 50, 50, 50, 50}};
