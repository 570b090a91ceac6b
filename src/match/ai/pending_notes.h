// The AI's ball-holder choice the escape directions ask, until the AI builds it.
#pragma once

// 0 when it does not take over; sets the side's aiRunOctantDir.
int aiBallHolderChoice(int person);
