// Least body until the match records are built: no stop state sent to a peer.
#include "match/camera/camera.h"
#include "match/camera/records/injurystop.h"

void injSendStopState() {}
