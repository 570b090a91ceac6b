// The match core's bookkeeping the receive state calls.
#pragma once

// After the ball was played: its current touch kind and the last toucher go
// into the touch histories (nothing shifts for the same touch twice).
void mtNoteBallPlayed();
