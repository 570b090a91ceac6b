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

// ---- camera-shot sequences

struct Shot {
    int32_t frames;
    float dist0, eye0[3], target0[3];
    float dist1, eye1[3], target1[3];
};

// One camera-cut list: the count, the offsets, then each cut: a spare word,
// its frames, the start and end screen distance, eye and target, a spare
// word and a command stream of only its end word.
PackBytes cutList(const std::vector<Shot>& shots) {
    constexpr uint32_t kCutBytes = 72;
    PackBytes b;
    putU32(b, uint32_t(shots.size()));
    const uint32_t first = 4 + 4 * uint32_t(shots.size());
    for (uint32_t i = 0; i < shots.size(); i++) putU32(b, first + i * kCutBytes);
    for (const Shot& s : shots) {
        putU32(b, 0);
        putU32(b, uint32_t(s.frames));
        putF32(b, s.dist0);
        for (float f : s.eye0) putF32(b, f);
        for (float f : s.target0) putF32(b, f);
        putF32(b, s.dist1);
        for (float f : s.eye1) putF32(b, f);
        for (float f : s.target1) putF32(b, f);
        putU32(b, 0);
        putU32(b, 0xff000001u);  // end of the command stream
    }
    return b;
}

// The stadium's presentation shots, each sequence a stored block of the
// group's +8 file: a sweep along the main stand, then a look down the pitch
// from behind each goal.
PackBytes camSequences() {
    const std::vector<Shot> sweep = {
        {240, 1430.0f, {-9000.0f, -3000.0f, -9000.0f}, {-3000.0f, -800.0f, 11000.0f},
         1430.0f, {9000.0f, -3000.0f, -9000.0f}, {3000.0f, -800.0f, 11000.0f}},
        {180, 1430.0f, {0.0f, -6000.0f, -12000.0f}, {0.0f, 0.0f, 0.0f},
         1800.0f, {0.0f, -2500.0f, -6000.0f}, {0.0f, 0.0f, 0.0f}},
    };
    const std::vector<Shot> ends = {
        {150, 1430.0f, {-16000.0f, -2000.0f, 0.0f}, {0.0f, 0.0f, 0.0f},
         1430.0f, {-15000.0f, -1500.0f, 2000.0f}, {0.0f, 0.0f, 0.0f}},
        {150, 1430.0f, {16000.0f, -2000.0f, 0.0f}, {0.0f, 0.0f, 0.0f},
         1430.0f, {15000.0f, -1500.0f, -2000.0f}, {0.0f, 0.0f, 0.0f}},
    };
    return packBlock(packReloc({packBlock(cutList(sweep), 1), packBlock(cutList(ends), 1)}), 1);
}

// ---- the teams' small stand textures

// Six 64 x 48 pictures (set 0 for one-colour teams, set 1 for two colours)
// drawn in palette entries 0 to 2, and a palette texture holding the sixteen
// scene colours at their indices.
PackBytes teamTextures() {
    constexpr int kW = SCENE_TEAM_TEX_W, kH = SCENE_TEAM_TEX_H;
    std::vector<PackBytes> textures;
    for (int k = 0; k < int(SCENE_TEAM_PICTURES); k++) {
        std::vector<uint8_t> pixels(size_t(kW) * kH);
        for (int y = 0; y < kH; y++)
            for (int x = 0; x < kW; x++) {
                // Set 0: a scarf of one colour with a light stripe; set 1:
                // halves of the two colours; each picture shifts the pattern.
                const int shift = (k % 3) * 8;
                uint8_t v;
                if (k < 3) v = ((y + shift) / 8) % 3 == 1 ? 1 : ((x + shift) / 16) % 4 == 3 ? 2 : 0;
                else v = ((x + shift) % kW) < kW / 2 ? 0 : ((y / 6) % 4 == 0 ? 2 : 1);
                pixels[size_t(y) * kW + size_t(x)] = v;
            }
        textures.push_back(packTexture8(0, kW, kH, pixels, std::vector<uint8_t>(1024, 0)));
    }
    // The sixteen scene colours, alpha 128 (opaque).
    static const uint8_t kColours[16][3] = {
        {240, 240, 240}, {20, 20, 20},    {200, 30, 30},  {30, 60, 200},  {240, 210, 40}, {30, 150, 60},
        {250, 130, 30},  {250, 250, 250}, {120, 40, 140}, {110, 170, 230}, {130, 20, 40}, {0, 90, 60},
        {250, 200, 0},   {60, 60, 60},    {150, 110, 60}, {0, 0, 0},
    };
    std::vector<uint8_t> palette(1024, 0);
    for (int i = 0; i < 16; i++) {
        // The console's block order stores entries 8 to 15 after 16 to 23.
        const size_t slot = size_t(i >= 8 ? i + 8 : i);
        for (int c = 0; c < 3; c++) palette[4 * slot + size_t(c)] = kColours[i][c];
        palette[4 * slot + 3] = 128;
    }
    textures.push_back(packTexture8(0, 16, 16, std::vector<uint8_t>(256, 0), palette));
    return packBlock(packReloc(textures), 1);
}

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
                for (uint32_t off : {0u, 1u, 4u, 5u, 9u, 10u}) ids.push_back(g + off);
                put(g + 8, camSequences());
            }
    for (uint32_t b = 0; b < 14; b++) ids.push_back(mtSceneBoardFile(b));
    for (uint32_t c = 0; c < 2; c++) ids.push_back(mtSceneColdFile(c));
    for (uint32_t row = 0; row < 4; row++)
        for (uint32_t col = 0; col < 5; col++) {
            const uint32_t id = mtSceneCrowdFile((row << 24) | (col << 16));
            if (id) ids.push_back(id);
        }
    for (uint32_t id : ids) put(id, stored({tag(id)}));
    put(SCENE_TEAM_TEX_FILE, teamTextures());
}
