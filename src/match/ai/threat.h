// The rating of the attackers the side without the ball marks: 0 ignore,
// 1 watch, 2 mark, 3 mark closely, in each attacker's threatLevel.
#pragma once

void aiRateAttackerThreat();
