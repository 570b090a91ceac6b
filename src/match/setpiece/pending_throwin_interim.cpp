// Least bodies until the restart logic lands.
#include "match/setpiece/pending_throwin.h"

// No side-swap notice.
void taiCheckPendingSwapNotice() {}
void taiUpdateSwapNotice(int) {}
