// Least body until the transport is built: no network match runs.
#include "net/transport/transport.h"

int netIsActive() { return 0; }
