// Least bodies of the sprite back end's shared projection and packet budget,
// until the sprite draw back end is built: the point and batch projections
// into 12.4 screen words, and the group packet size.
#include "ui/project.h"

#include "ui/drawlayer.h"

namespace {
float gNearest, gFarthest;
}  // namespace

void sprProjectPoint(const float point[4], int32_t out[4]) {
    float zc = point[2];
    if (zc > float(sprScreen.farI)) zc = float(sprScreen.farI);
    if (zc < float(sprScreen.nearI)) zc = float(sprScreen.nearI);
    out[0] = int32_t((point[0] + 2048.0f) * 16.0f);
    out[1] = int32_t((point[1] + 2048.0f) * 16.0f);
    out[2] = zc != 0.0f ? int32_t(sprScreen.depthOffset + sprScreen.depthScale / zc) : 0;
    out[3] = int32_t(zc);
    if (zc < gNearest) gNearest = zc;
    if (zc > gFarthest) gFarthest = zc;
}

void sprProjectTranslate(int32_t (*out)[4], const float (*vertices)[4], const float* offset, int n) {
    gNearest = float(sprScreen.farI);
    gFarthest = float(sprScreen.nearI);
    for (int i = 0; i < n; i++) {
        float p[4];
        for (int k = 0; k < 4; k++) p[k] = vertices[i][k] + (offset ? offset[k] : 0.0f);
        sprProjectPoint(p, out[i]);
    }
}

uint32_t sprGroupPacketSize(int mode, int k, int n) {
    static const uint32_t kPerMode[5] = {80, 160, 128, 208, 32};
    const uint32_t per = mode >= 0 && mode < 5 ? kPerMode[mode] : 0;
    return (k == 0 ? 16u : 288u * uint32_t(k) + 32u) + per * uint32_t(n) + 48u;
}
