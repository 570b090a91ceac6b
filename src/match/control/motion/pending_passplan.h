// Player queries the pass planning needs before they land.
#pragma once

// x of the opposing side's rearmost outfield person.
float plOppDefenceLineX(int person);
