// Per-object resource caches (model file, texture A, texture B), the resident
// file list, the body-shape block and the file completions the object code
// shares.
#pragma once
#include <cstdint>

#include "render/model.h"
#include "runtime/file.h"

struct EngineObject;

// The body-shape block, with its offsets turned into pointers.
struct ObjBodyShape {
    const float* heightRange;   // h0, h1
    const float* weightLimits;  // lo at h0, hi at h0, lo at h1, hi at h1
    const float* rows;          // width and height rows: three floats per row
    uint32_t rowCount;
    const float* widthRange;    // five floats
    const float* regionRows;    // 18 floats per row
    uint32_t regionRowCount;
    const int8_t* buildRows;    // ten signed bytes per row
    uint32_t buildRowCount;
};
const ObjBodyShape* objBodyShape();

// Mesh i of the model file the object is bound to; null when none (yet).
const MdlFile* objCacheModelMesh(const EngineObject* obj, int i);
// The resident motion file (mesh table A, index 0): its default track starts
// every skeleton; null until loaded.
const void* objResidentMotionFile();

void* objResidentAdd(FileId id);
void* objResidentFind(FileId id);
void objResidentClear();
