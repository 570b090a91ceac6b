// Least bodies until file requests are built: the queues are always idle.
#include "runtime/file.h"

void fileSystemStart() {}
void fileQueueStep() {}
int fileQueuesIdle() { return 1; }
int fileIdNotQueued(FileId) { return 1; }
void fileSystemStop() {}
