// The stadium's collision set, shade map and spawn places over any bytes:
// each installs or is refused, and every query of what installed reads only
// inside the block (the sanitizer traps a read past it).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/scenedata.h"
#include "render/scenepoints.h"
#include "render/stadiumbounds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1u << 20) return 0;
    // Each table gets its own copy, so a read past the end of one leaves its own allocation rather
    // than landing in a neighbour's bytes.
    std::vector<uint8_t> set(data, data + size), shade(data, data + size), points(data, data + size);
    const uint32_t n = uint32_t(size);
    fxSceneOptions.supporters[0] = fxSceneOptions.supporters[1] = 3;
    if (fxSetCollisionSet(1, set.data(), n)) {
        const float starts[3][3] = {{14000, -100, 3000}, {-14000, -100, -3000}, {0, -500, 9000}};
        const float moves[3][3] = {{3000, 0, 0}, {-3000, 50, 0}, {0, 0, 3000}};
        // Row i of the starts goes with row i of the moves. The outputs are never looked at; only
        // the memory the call touches matters here.
        for (int i = 0; i < 3; i++) {
            float hit[3], dir[3];
            fxCollideSegment(hit, dir, starts[i], moves[i]);
        }
    }
    // The grid makes 37 steps in x, ending at 30200, and 48 in z, ending at 30100: 1776 lookups
    // for each map that installs.
    if (fxSetShadeMap(shade.data(), n))
        for (float x = -31000; x <= 31000; x += 1700)
            for (float z = -31000; z <= 31000; z += 1300) {
                const float v = fxShadeAt(x, z);
                // NaN is let through, since it is the one value for which v == v fails; a number
                // such as 1.5 or -0.1 traps.
                if (!(v >= 0.0f && v <= 1.0f) && v == v) __builtin_trap();
            }
    if (fxSetScenePoints(points.data(), n)) {
        float p[3], f[3], value;
        for (int t = 0; t < 4; t++)
            for (int k = 0; k < 8; k++) {
                fxSpawnPointInQuad(p, t);
                fxSpawnSmokePointInQuad(p, t);
                // The shift passes one set bit at a time, from 1 up to 128.
                fxSpawnPointOnEdge(p, f, t, uint16_t(1 << k));
                fxSpawnCrowdPoint(k & 1, t, p, &value);
            }
        for (int side = 0; side < 2; side++) {
            const FxScenePoint* list = nullptr;
            const int count = fxSceneGetList(side, &list);
            volatile float sink = 0.0f;
            // The records are read here directly, so a count larger than the list would run off
            // the block. The volatile sink keeps the compiler from dropping the reads.
            for (int i = 0; i < count; i++) sink = sink + list[i].value;
            for (int kind = 0; kind < 2; kind++) {
                const int c = fxGetPointListCount(kind, side);
                // The cap bounds the work when a count is large: with 200 entries, only 0 to 63
                // are fetched.
                for (int i = 0; i < c && i < 64; i++) fxGetPointListEntry(kind, side, i, p, &value);
            }
        }
        uint32_t param;
        uint16_t group, flare;
        for (int i = 0; i < fxGetLightCount() && i < 64; i++) fxGetLight(i, p, &param, &group, &flare);
        fxGetExtraQuadWord();
        fxRandomPointInExtraQuad(p);
    }
    // The resets run after refused installs too, and before the three vectors are freed.
    fxCollisionReset();
    fxShadeMapReset();
    fxScenePointsReset();
    return 0;
}
