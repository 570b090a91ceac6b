// Least body until the transport is built: no network match runs unless a
// test says so.
#include "net/transport/transport.h"

namespace {
int gActive;
}
int netIsActive() { return gActive; }
void netInterimSetActive(int on) { gActive = on; }
