#include "trophygen.h"

#include <cmath>

#include "objpack.h"
#include "texwrite.h"

namespace {
constexpr int kSides = 10;  // facets around a cup
constexpr float kProfileToModel = 0.25f;  // the profiles' units to the model's: the tallest cup half the screen under its camera
constexpr float kTwoPi = 6.2831853f;

// A cup's profile from its foot up: radius and height (up is -y), scaled
// into the model file by kProfileToModel.
struct ProfilePoint {
    float r, h;
};
// Four shapes of cup, each trophy one of them at its own size.
constexpr int kShapePoints = 8;
constexpr ProfilePoint kShapes[4][kShapePoints] = {
    {{110, 0}, {110, 40}, {40, 70}, {28, 220}, {60, 260}, {150, 360}, {170, 520}, {150, 560}},   // a tall cup
    {{130, 0}, {130, 60}, {50, 90}, {35, 160}, {120, 230}, {180, 330}, {140, 420}, {60, 470}},   // a bowl
    {{90, 0}, {90, 120}, {70, 140}, {30, 300}, {45, 380}, {110, 450}, {60, 620}, {10, 660}},     // a spire
    {{120, 0}, {120, 50}, {45, 80}, {45, 260}, {200, 300}, {200, 330}, {60, 360}, {20, 420}},    // a plate on a column
};
// Per trophy: its shape, its scale and its texture (its material in the room's table).
struct TrophyLook {
    uint8_t shape;
    float scale;
    uint16_t texture;
};
constexpr TrophyLook kLooks[TROPHYGEN_COUNT] = {
    {0, 1.2f, 29688}, {1, 1.1f, 29689}, {2, 0.8f, 29688}, {0, 1.1f, 29689}, {3, 0.8f, 29689}, {1, 0.8f, 29687},
    {0, 1.3f, 29687}, {2, 0.9f, 29689}, {1, 0.9f, 29689}, {3, 0.7f, 29689}, {1, 0.6f, 29687}, {0, 0.7f, 29689},
    {2, 1.1f, 29689}, {0, 1.0f, 29689}, {1, 0.9f, 29689}, {3, 1.0f, 29688}, {2, 0.9f, 29689}, {0, 1.4f, 29687},
    {1, 1.3f, 29689},
};
// The ten metals: gold, silver, bronze and their darker and lighter kin.
constexpr uint32_t kMetals[TROPHYGEN_TEXTURE_COUNT] = {
    texwColour(120, 95, 40), texwColour(160, 160, 170), texwColour(110, 70, 40), texwColour(200, 170, 80),
    texwColour(90, 90, 100), texwColour(150, 110, 70), texwColour(230, 230, 240), texwColour(230, 185, 60),
    texwColour(205, 205, 215), texwColour(190, 125, 70)};
constexpr int kTextureSize = 8;

PackBytes metalTexture(int i) {
    TexwImage t;
    t.number = TROPHYGEN_FIRST_TEXTURE + uint32_t(i);
    t.width = t.height = kTextureSize;
    t.format = TEXW_RGBA32;
    // A light band across the middle rows: the metal's shine.
    for (int y = 0; y < kTextureSize; y++)
        for (int x = 0; x < kTextureSize; x++) {
            const uint32_t c = kMetals[i];
            const bool shine = y == 3 || y == 4;
            const auto lift = [shine](uint32_t v) { return shine ? (v + 255) / 2 : v; };
            t.texels.push_back(texwColour(uint8_t(lift(c & 0xff)), uint8_t(lift(c >> 8 & 0xff)),
                                          uint8_t(lift(c >> 16 & 0xff))));
        }
    return texwBuild(t);
}
}  // namespace

MdlwModel trophyModel(int n) {
    const TrophyLook& look = kLooks[n < 0 || n >= TROPHYGEN_COUNT ? 0 : n];
    const float size = look.scale * kProfileToModel;
    MdlwModel m;
    mdlwAddRoot(m, 0, 0, 0);
    m.materials.push_back(MdlwMaterial{MDLW_SPECULAR, {90, 90, 90, 255}, {230, 230, 230, 255}, {255, 255, 255}, 12.0f});
    m.textures = {look.texture};
    MdlwPart p;
    const ProfilePoint* prof = kShapes[look.shape];
    // One ring of vertices per profile point, the seam doubled for its u.
    for (int k = 0; k < kShapePoints; k++) {
        const ProfilePoint a = prof[k > 0 ? k - 1 : 0], b = prof[k + 1 < kShapePoints ? k + 1 : k];
        // The profile's normal: its slope turned a quarter.
        const float dr = b.r - a.r, dh = b.h - a.h;
        const float len = std::sqrt(dr * dr + dh * dh);
        const float nr = len > 0 ? dh / len : 1.0f, nh = len > 0 ? -dr / len : 0.0f;
        for (int s = 0; s <= kSides; s++) {
            const float t = kTwoPi * float(s) / float(kSides);
            MdlwVertex v{};
            v.pos[0] = prof[k].r * size * std::cos(t);
            v.pos[1] = -prof[k].h * size;
            v.pos[2] = prof[k].r * size * std::sin(t);
            v.normal[0] = nr * std::cos(t);
            v.normal[1] = -nh;
            v.normal[2] = nr * std::sin(t);
            v.uv[0] = float(s) / float(kSides);
            v.uv[1] = float(k) / float(kShapePoints - 1);
            p.vertices.push_back(v);
        }
    }
    const int ring = kSides + 1;
    for (int k = 0; k + 1 < kShapePoints; k++)
        for (int s = 0; s < kSides; s++) {
            const uint16_t a = uint16_t(k * ring + s), b = uint16_t(a + 1), c = uint16_t(a + ring), d = uint16_t(c + 1);
            p.triangles.insert(p.triangles.end(), {a, c, b, b, c, d});
        }
    m.parts.push_back(p);
    return m;
}

std::vector<TrophyFile> trophyBuild(std::string* error) {
    std::vector<PackBytes> models;
    for (int n = 0; n < TROPHYGEN_COUNT; n++) {
        PackBytes b = mdlwBuild(trophyModel(n), error);
        if (b.empty()) return {};
        models.push_back(std::move(b));
    }
    std::vector<PackBytes> textures;
    for (int i = 0; i < TROPHYGEN_TEXTURE_COUNT; i++) textures.push_back(metalTexture(i));
    return {{TROPHYGEN_MODELS, packReloc(models)}, {TROPHYGEN_TEXTURES, packReloc(textures)}};
}
