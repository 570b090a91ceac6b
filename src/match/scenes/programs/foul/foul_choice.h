// What the foul stoppage makes of a foul: the players' reactions rolled at
// its start and the cut-scene kind chosen once the screen is black.
#pragma once

// Sum of the yellow cards of the 22 players on the pitch.
int scrFoulTeamYellows();
// quadrant = 1 when the victim's x and z have opposite signs (0 is positive).
void scrFoulVictimQuadrant();
// 1 when the victim stands above a third of the half-width on the near side.
int scrFoulVictimAwayFromNearLine();
// 1 when the victim is the injured person and is hurt badly enough to show it.
int scrFoulVictimInjured();
// The two reaction chances in percent: the first (flags bit 4) and the
// second (flags bit 5, or the card reaction of classes 3 and 4).
void scrFoulReactionChances(int* a, int* b);
