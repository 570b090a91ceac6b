// The opposing side's last line: the x of its rearmost outfield person, the
// one nearest the goal it defends.
#pragma once

float plOppDefenceLineX(int person);
