// Shape points: where the team's formation wants a player to stand, in
// possession (attacking) and out of it (defending). Both leave the point in
// aiPointX/aiPointZ and, with move 1, send the player there.
#pragma once

void aiAttackPoint(int person, int move);
void aiDefendPoint(int person, int move);
