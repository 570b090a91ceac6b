// Match rule answers of the transport that the match's own tests ask online.
#pragma once

// Whether both sides flag the request of the current situation: in 10 and
// 14 the own pad's request buttons, in 11 flag 0x4 on both sides, in 23
// flag 0x2 on both or the other side already in 12 or 23, elsewhere flag
// 0x2 on both; a player leaving the match (event 25 or 26) answers 1 too.
int netSideRequestFlagged();
