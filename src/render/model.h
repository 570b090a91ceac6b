// Model files as the object code holds them, and the shared drawable data
// built once per file. The layout and its checks are render/model/mdlfile.h's.
#pragma once
#include <cstdint>

// 1 when the block is at least a header long and starts with the model magic
// (a quick test of a cache's blocks; the full check is mdlCheck's).
int mdlIsModel(const void* file, uint32_t size);
// 1 when the bytes hold a model file every reader can walk (mdlCheck's test).
int mdlFileChecks(const void* file, uint32_t size);

// The shared drawable data of one model file, built once per file: one
// zero-filled block holding this header and the node matrices.
struct ModelShared {
    const uint8_t* file;
    uint32_t fileSize;
    uint32_t flags;  // bit 0: built to its end
    float* matrices;  // nodeCount (at least 1) x 16, 16-byte aligned: the rest pose
    uint32_t nodeCount;
    struct GrModel* drawable;  // what the draw path walks
};

// A model file as the object code holds it: its bytes and their length.
struct MdlFile {
    const void* data;
    uint32_t size;
};
