// The client side of the online state correction.
#pragma once

// Runs a situation's handler framed by the client's state correction.
void mtSnapClientSituation(int situation, void (*handler)());
void mtSnapClearApplied();
