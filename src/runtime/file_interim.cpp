// Least bodies until file requests are built: the queues are always idle.
#include "runtime/file.h"

void fileSystemStart() {}
void fileQueueStep() {}
int fileQueuesIdle() { return 1; }
int fileIdNotQueued(FileId) { return 1; }
void fileSystemStop() {}
// No archive is read yet: every file is missing, so nothing is queued.
int fileRequest(FileId, FileCompletion, void*, uint32_t, const FileRequestOpts*) { return 0; }
int fileMountLangArchive(int, int, int) { return 1; }
int fileMountPoll() { return 1; }
