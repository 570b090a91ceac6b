// File requests by file id, one queue step per frame.
#pragma once
#include <cstdint>

// Bits 16-18 the archive volume, bits 0-15 the file number.
using FileId = uint32_t;

void fileSystemStart();
void fileQueueStep();
int fileQueuesIdle();
int fileIdNotQueued(FileId id);
void fileSystemStop();  // the file-system kit finished (waits for open handles)
