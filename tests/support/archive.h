// Archives written into a private data folder for the file tests.
#pragma once
#include "runtime/memory.h"
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "pack.h"
#include "platform/host/sector_stream.h"
#include "runtime/kit.h"
#include "support/reset.h"

inline std::string c9DataDir() {
    std::string dir = c9TempDir() + "/dat";
    mkdir(dir.c_str(), 0700);
    return dir;
}

inline void c9WriteData(const std::string& name, const PackBytes& bytes) {
    ASSERT_TRUE(packWriteFile(c9DataDir() + "/" + name, bytes)) << name;
}

// A file whose every byte tells its file and offset apart.
inline PackBytes c9Pattern(size_t size, uint32_t seed) {
    PackBytes b(size);
    for (size_t i = 0; i < size; i++) b[i] = static_cast<uint8_t>(seed * 131 + i * 7 + (i >> 11));
    return b;
}

// A scene file: no references (relocation count 0), then its own file id.
inline PackBytes c9SceneFile(uint32_t id) {
    PackBytes raw(16, 0);
    std::memcpy(raw.data() + 8, &id, 4);
    return packBlock(raw, 1);
}

// A fresh start reading from the private data folder.
inline void c9ResetWithData() {
    c9Reset();
    memInit();  // file requests take their buffers from the game heaps
    hostStmSetRoot(c9DataDir().c_str());
}

// Runs frames of the kit's server and the file queue until idle (bounded).
inline int c9RunQueue(int maxFrames = 1000) {
    int frames = 0;
    while (!fileQueuesIdle() && frames < maxFrames) {
        sndKitServer();
        fileQueueStep();
        frames++;
    }
    return frames;
}
