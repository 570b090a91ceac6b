// Stadium scene files: relocatable blocks of boxes in pitch units.
#include "scenegen.h"

#include <cstring>
#include <vector>

#include "match/core/scene.h"
#include "objpack.h"

namespace {

void putU32(PackBytes& b, uint32_t v) {
    for (int i = 0; i < 4; i++) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void putF32(PackBytes& b, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    putU32(b, v);
}

// A box from two corners: kind, corner count 2, the corners (y down).
PackBytes box(uint32_t kind, float x0, float y0, float z0, float x1, float y1, float z1) {
    PackBytes b;
    putU32(b, kind);
    putU32(b, 2);
    for (float f : {x0, y0, z0, x1, y1, z1}) putF32(b, f);
    return b;
}

PackBytes tag(uint32_t fileId) {
    PackBytes b;
    putU32(b, SCENEGEN_TAG);
    putU32(b, fileId);
    return b;
}

PackBytes stored(const std::vector<PackBytes>& blocks) { return packBlock(packReloc(blocks), 1); }

// Goal lines at x = +-13465; the goal mouth 732 wide, 244 high (y up is negative).
constexpr float kGoalX = 13465.0f;

}  // namespace

void scenegenBuild(const std::function<void(uint32_t, const PackBytes&)>& put) {
    put(SCENE_MAIN_FILE, stored({
                             box(SCENEGEN_PITCH, -kGoalX, 0.0f, -8800.0f, kGoalX, 0.0f, 8800.0f),
                             box(SCENEGEN_GOAL, -kGoalX - 200.0f, -244.0f, -366.0f, -kGoalX, 0.0f, 366.0f),
                             box(SCENEGEN_GOAL, kGoalX, -244.0f, -366.0f, kGoalX + 200.0f, 0.0f, 366.0f),
                             box(SCENEGEN_STAND, -kGoalX, -2000.0f, 10500.0f, kGoalX, 0.0f, 13000.0f),
                         }));
    std::vector<uint32_t> ids;
    for (uint32_t s = 0; s < SCENE_STADIUMS; s++)
        for (uint32_t light = 0; light < 2; light++)
            for (uint32_t w = 0; w < 3; w++) {
                const uint32_t g = mtSceneGroupBase(s, light, w);
                for (uint32_t off : {0u, 1u, 4u, 5u, 8u, 9u, 10u}) ids.push_back(g + off);
            }
    for (uint32_t b = 0; b < 14; b++) ids.push_back(mtSceneBoardFile(b));
    for (uint32_t c = 0; c < 2; c++) ids.push_back(mtSceneColdFile(c));
    for (uint32_t row = 0; row < 4; row++)
        for (uint32_t col = 0; col < 5; col++) {
            const uint32_t id = mtSceneCrowdFile((row << 24) | (col << 16));
            if (id) ids.push_back(id);
        }
    for (uint32_t id : ids) put(id, stored({tag(id)}));
}
