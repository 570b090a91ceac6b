// The tackle from the side or behind on an opponent who dribbles past close by.
#pragma once

// The result of the tackle starter (kind 3) when the tackle starts, else 0.
int actTryChaseTackle(int person);
