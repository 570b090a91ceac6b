// The keeper family's ready state and its pad test, called by coming out and
// the settling states before the family's own code lands.
#pragma once

void gkState130Ready(int keeper);
// 1 when the pad steers the keeper himself.
int gkPadSteers(int keeper);
