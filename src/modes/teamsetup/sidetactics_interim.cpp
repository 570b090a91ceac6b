// Least bodies until the side set-up record's bytes for them are placed: the
// plan choice's direct-play bias and styles, the pressing bytes and the run
// chance, which the player AI reads from the record but whose bytes are not
// said. Neutral bias and styles, pressing bytes 0.
#include "match/setpiece/manager/tactics.h"

namespace {
constexpr SideTacticsRecord kDefaultTactics = {50, 1, 50, 50, 50, 50};
}  // namespace

SideTacticsRecord SideTactics[2] = {kDefaultTactics, kDefaultTactics};

void spTacticsInterimReset() { SideTactics[0] = SideTactics[1] = kDefaultTactics; }
