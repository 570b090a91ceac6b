// The keeper's release of a ball held in his hands: waiting with it (151),
// carrying it inside his area (149) and throwing it to a team-mate (146),
// with the choice of the throw's receiver and the direction of a kick from
// the hands.
#pragma once
#include <cstdint>

void gkState151AwaitRelease(int keeper);
void gkState149CarryBall(int keeper);
void gkState146Throw(int keeper);
// The team-mate to throw to (person index), or 0; writes throwLead.
uint8_t gkPickThrowTarget(int keeper);
// The direction of a kick from the hands.
uint16_t gkKickOutDirection(int keeper);
