/*
 * Sums a vertex's lit colour from the material, the global ambient and the enabled directional
 * lights; the software rasteriser builds its matrices here once per draw, then lights each vertex
 * it fetches without a program.
 */
#include "platform/host/gfx/lighting.h"

#include <cmath>

#include "runtime/bytes.h"

namespace {
constexpr uint32_t kDirectionalLight = 3;
}

HgColour hostGfxLightVertex(const HgState& s, const HgColour* vertexDiffuse, const uint8_t* normal) {
    const HostGfxMaterial& m = s.material;
    HgColour md = (s.rs[HG_RS_COLORVERTEX] && vertexDiffuse) ? *vertexDiffuse
                                                             : HgColour{m.diffuse[0], m.diffuse[1], m.diffuse[2], m.diffuse[3]};
    uint32_t ambient = s.rs[HG_RS_AMBIENT];
    HgColour amb{float((ambient >> 16) & 255) / 255.0f, float((ambient >> 8) & 255) / 255.0f, float(ambient & 255) / 255.0f,
                 float(ambient >> 24) / 255.0f};
    // Alpha comes from the chosen diffuse colour alone; the lights below add only to red, green
    // and blue.
    HgColour out{m.emissive[0] + amb.r * m.ambient[0], m.emissive[1] + amb.g * m.ambient[1],
                 m.emissive[2] + amb.b * m.ambient[2], md.a};
    if (!normal) return out;
    float n[3] = {rdf32(normal), rdf32(normal + 4), rdf32(normal + 8)};
    const float* w = s.world;
    // The translation in w[12] to w[14] is left out, as a normal is a direction.
    float wn[3] = {n[0] * w[0] + n[1] * w[4] + n[2] * w[8], n[0] * w[1] + n[1] * w[5] + n[2] * w[9],
                   n[0] * w[2] + n[1] * w[6] + n[2] * w[10]};
    float len = std::sqrt(wn[0] * wn[0] + wn[1] * wn[1] + wn[2] * wn[2]);
    // A zero normal stays zero, so its dot is 0 and it gains only the lights' ambient.
    if (len > 0.0f)
        for (float& c : wn) c /= len;
    for (int i = 0; i < kHgLights; i++) {
        if (!s.lightOn[i] || s.light[i].type != kDirectionalLight) continue;
        const HostGfxLight& l = s.light[i];
        // Negated because direction points away from the light: normal (0, 1, 0) under direction
        // (0, -1, 0) gives 1.
        float dot = -(wn[0] * l.direction[0] + wn[1] * l.direction[1] + wn[2] * l.direction[2]);
        out.r += l.ambient[0] * m.ambient[0];
        out.g += l.ambient[1] * m.ambient[1];
        out.b += l.ambient[2] * m.ambient[2];
        if (dot <= 0.0f) continue;
        out.r += dot * l.diffuse[0] * md.r;
        out.g += dot * l.diffuse[1] * md.g;
        out.b += dot * l.diffuse[2] * md.b;
    }
    // Sums are not clamped, so channels can pass 1.
    return out;
}

void hostGfxMatMul(const float a[16], const float b[16], float out[16]) {
    // out must not overlap a or b, which are still read while it fills.
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            out[r * 4 + c] = a[r * 4] * b[c] + a[r * 4 + 1] * b[4 + c] + a[r * 4 + 2] * b[8 + c] + a[r * 4 + 3] * b[12 + c];
}
