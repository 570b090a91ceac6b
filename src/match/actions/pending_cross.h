// The late challenge on a kicker, which the cross state asks for.
#pragma once

// The nearest opponent's late reaction to a kick or strike.
void actLateChallengeCheck(int person, int flag);
