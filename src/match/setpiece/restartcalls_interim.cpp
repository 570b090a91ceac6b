// Least bodies of three restart services situation 28 calls that no rule of
// the set-piece layer describes beyond their one line. Each stands on the
// restart chain's routine the free kick and the throw-in call at the same
// point: a side that cannot go on abandons the match, the preparation is
// the chain's start of a stoppage, and the players still walking are the
// waiting motions not yet stopped. Nothing sets the skip byte yet.
#include "match/setpiece/restart.h"

uint8_t SetPieceSkipByte;

void spHandleSubstitutions() { taiAbandonMatch(); }
void spRestartPrepare() { taiBeginStoppage(); }
int spPlayersWalking() { return taiStopRestartIdleMotions(); }
