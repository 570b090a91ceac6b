// Least bodies until the goal-net drawing is built: the full mesh in its
// resting shape (the vertex numbering and quad table the net physics relies
// on), the frame ribbons' vertices, the override word and net kind 0.
#include "render/goalnet.h"

namespace {

// Back-net depth of each of the seven rows, top to bottom.
const float kDepth[7] = {13906.0f, 13906.0f, 13908.001f, 13908.001f, 13914.004f, 13922.994f, 13935.0f};
// The back frame's four support points.
const float kSupport[4][3] = {
    {14200.0f, -730.0f, -1100.0f}, {14180.0f, -702.0f, -357.74667f},
    {14180.0f, -702.0f, 357.74667f}, {14200.0f, -730.0f, 1100.0f}};
const uint16_t kColumnTop[4] = {0, 35, 77, 112};  // top vertex of each support column

struct FrameVertex {
    float pos[3];
    uint32_t colour;
    float u, v;
};

float gVerts[FX_NET_VERTICES][3];
FrameVertex gFrame[FX_NET_FRAME_VERTICES];
float gRestOut[3];
bool gBuilt;
uint32_t gOverride;

// Sag of back-net column k (0..16) between the supports at 0, 5, 11 and 16.
float sag(int k) {
    int a, b;
    if (k < 5) {
        a = 5 - k;
        b = k;
    } else if (k < 11) {
        a = 11 - k;
        b = k - 5;
    } else {
        a = 16 - k;
        b = k - 11;
    }
    return float(a * b) * (1.0f / 9.0f) * 72.0f;
}

void restOf(uint32_t i, float* out) {
    if (i < 119) {
        const int k = int(i) / 7, r = int(i) % 7;
        out[0] = kDepth[r];
        out[1] = sag(k) + float(r) * 106.66667f - 640.0f;
        out[2] = float(k) * 118.875f - 951.0f;
    } else if (i < 187) {
        const int j = int(i) - 119, k = j / 4, r = j % 4;
        out[0] = 13440.0f + float(r) * 116.5f;
        out[1] = float(r) * sag(k) * 0.16666667f - 640.0f;
        out[2] = float(k) * 118.875f - 951.0f;
    } else {
        const int j = int(i) - (i < 211 ? 187 : 211), h = j / 4, k = j % 4;
        out[0] = 13440.0f + (kDepth[h] - 13440.0f) * float(k) * 0.25f;
        out[1] = -float(h) * 106.66667f;
        out[2] = i < 211 ? -951.0f : 951.0f;
    }
    if (out[1] > 0.0f) out[1] = 0.0f;
}

void setFrame(int v, const float* p, float dy, float u, float tv) {
    gFrame[v].pos[0] = p[0];
    gFrame[v].pos[1] = p[1] + dy;
    gFrame[v].pos[2] = p[2];
    gFrame[v].colour = 0xFFFFFFFFu;
    gFrame[v].u = u;
    gFrame[v].v = tv;
}

void build() {
    for (uint32_t i = 0; i < FX_NET_VERTICES; i++) restOf(i, gVerts[i]);
    // Ribbons 0-3 from each support to its column top, 4-6 between supports;
    // each ribbon's second edge 12 lower than its first.
    for (int q = 0; q < 4; q++) {
        setFrame(4 * q, kSupport[q], 0.0f, 0.0f, 0.004f);
        setFrame(4 * q + 1, kSupport[q], 12.0f, 0.0f, 0.06f);
        setFrame(4 * q + 2, gVerts[kColumnTop[q]], 0.0f, 1.0f, 0.004f);
        setFrame(4 * q + 3, gVerts[kColumnTop[q]], 12.0f, 1.0f, 0.06f);
    }
    for (int j = 0; j < 3; j++) {
        const int q = 4 + j;
        setFrame(4 * q, kSupport[j], 0.0f, 0.0f, 0.06f);
        setFrame(4 * q + 1, kSupport[j], 12.0f, 0.0f, 0.12f);
        setFrame(4 * q + 2, kSupport[j + 1], 0.0f, 1.0f, 0.06f);
        setFrame(4 * q + 3, kSupport[j + 1], 12.0f, 1.0f, 0.12f);
    }
    gBuilt = true;
}

}  // namespace

void fxNetQuadVertices(uint32_t q, uint16_t* out) {
    if (q > 207 || !out) return;
    int a, b, c, d;
    if (q < 96) {
        const int n = int(q / 6) * 7 + int(q % 6);
        a = n + 7, b = n + 8, c = n, d = n + 1;
    } else if (q < 160) {
        const int k = int(q) - 96, m = k % 4, base = (k / 4) * 4 + m;
        a = base + 123, b = base + 124, c = base + 119, d = base + 120;
        if (m == 3) {  // the roof's back edge is the back net's top row
            b = (k / 4) * 7 + 7;
            d = (k / 4) * 7;
        }
    } else if (q < 184) {
        const int k = int(q) - 160, s = k / 6, t = 5 - k % 6, e = s + 4 * t;
        a = e + 192, b = e + 188, c = e + 191, d = e + 187;
        if (t == 5) {  // top row joins the roof
            c = s + 119;
            a = s + 120;
        }
        if (s == 3) {  // back column joins the back net
            a = 5 - t;
            b = 6 - t;
        }
    } else {
        const int k = int(q) - 184, s = k / 6, u = k % 6, t = 5 - u, e = 3 - s + 4 * t + 211;
        a = e + 4, b = e, c = e + 5, d = e + 1;
        if (t == 5) {
            a = 186 - s;
            c = a + 1;
        }
        if (s == 0) {
            c = u + 112;
            d = u + 113;
        }
    }
    out[0] = uint16_t(a);
    out[1] = uint16_t(b);
    out[2] = uint16_t(c);
    out[3] = uint16_t(d);
}

const float* fxNetVertexRest(uint32_t i) {
    restOf(i < FX_NET_VERTICES ? i : FX_NET_VERTICES - 1, gRestOut);
    return gRestOut;
}

float* fxGoalNetVertex(uint32_t i) {
    if (i >= FX_NET_VERTICES) return nullptr;
    if (!gBuilt) build();
    return gVerts[i];
}

float* fxGoalNetFrameElement(uint32_t i) {
    if (i >= FX_NET_FRAME_VERTICES) return nullptr;
    if (!gBuilt) build();
    return gFrame[i].pos;
}

void fxGoalNetsSetOverride(uint32_t on) { gOverride = on; }
uint32_t fxGoalNetsGetOverride() { return gOverride; }

void fxGoalNetsInterimReset() {
    gBuilt = false;
    gOverride = 0;
}
