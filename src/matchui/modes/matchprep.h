// The set-up every new match of two chosen teams shares: the match core as a
// fresh start leaves it, the officials, the players and team records of the
// two match team ids, the motion sets and the camera options.
#pragma once

void mmMatchPairingPrepare();
