// Least bodies until team set-up fills the tactics of a match: every slot
// man-marks with no free place, pressing at the middle level, with neutral
// direct-play bias and styles.
#include "match/setpiece/tactics.h"

namespace {
constexpr SideTacticsRecord kDefaultTactics = {50, 1, 50, 50, 50, 50};
}  // namespace

SideTacticsRecord SideTactics[2] = {kDefaultTactics, kDefaultTactics};

void spTacticsInterimReset() { SideTactics[0] = SideTactics[1] = kDefaultTactics; }
