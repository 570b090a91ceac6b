// The goalkeeper's decision on a ball nobody holds: come for it, stay, hand
// the decision to the plans against the man on the ball, or clear the way.
#pragma once

void gkFreeBallDecision(int keeper);
