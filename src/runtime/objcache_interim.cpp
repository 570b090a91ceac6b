// Least bodies of the per-object caches until they are built: no model file
// is bound, a built-in neutral body-shape block, no resident motion file.
#include "runtime/objcache.h"
#include "runtime/object.h"

namespace {
// One neutral row of each table: every derived scale comes out as the plain
// height scale (a region row's entry 17 is half of the bone length factor).
const float kHeightRange[2] = {150.0f, 200.0f};
const float kWeightLimits[4] = {45.0f, 80.0f, 65.0f, 110.0f};
const float kRows[3] = {1.0f, 1.0f, 1.0f};
const float kWidthRange[5] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
// Fifteen region rows: a part byte of 7 (the middle build) plus or minus 7.
constexpr int kRegionCount = 15;
struct RegionRows {
    float v[kRegionCount * 18];
};
constexpr RegionRows makeRegionRows() {
    RegionRows r{};
    for (int i = 0; i < kRegionCount * 18; i++) r.v[i] = (i % 18 == 17) ? 0.5f : 1.0f;
    return r;
}
constexpr RegionRows kRegionRows = makeRegionRows();
const int8_t kBuildRows[10] = {};
const ObjBodyShape kDefault = {kHeightRange, kWeightLimits, kRows, 1, kWidthRange, kRegionRows.v, kRegionCount, kBuildRows, 1};
}  // namespace

const ObjBodyShape* objBodyShape() { return &kDefault; }
const MdlFile* objCacheModelMesh(const EngineObject*, int) { return nullptr; }
const void* objResidentMotionFile() { return nullptr; }
void objUnbindAll(EngineObject*, int) {}
