// Action-layer step of a standing person, not on main yet.
#pragma once

// The step of a standing person: 255 after a behaviour, or a team-mate to look at.
void actStandStep(int person, int target);
