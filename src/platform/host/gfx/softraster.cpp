// Software rasteriser back end: deterministic, headless. Conventions of the
// device the game was written for: pixel centres on integer coordinates,
// top-left fill rule, depth 0..1, row-vector transforms (v * M), clockwise
// culling in screen space with y down.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

#include <emmintrin.h>

#include "platform/host/gfx/backend.h"
#include "platform/host/gfx/lighting.h"
#include "runtime/bytes.h"
#include "platform/host/window.h"

bool gHostGfxSoftFastPaths = true;
uint64_t gHostGfxSoftSpanPixels;

namespace {

using C4 = HgColour;

struct Vtx {
    float x, y, z, w;  // clip space, then screen space (w kept; inv = 1/w)
    float inv;
    C4 diffuse, specular;
    float u[kHgVpTexOut], v[kHgVpTexOut];
    float fog;  // 1 no fog .. 0 all fog
};

float asFloat(uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

struct ByteTable {
    float v[256];
    ByteTable() {
        for (int i = 0; i < 256; i++) v[i] = float(i) / 255.0f;
    }
};
const ByteTable kByte;

[[gnu::always_inline]] inline C4 unpack(uint32_t argb) {
    return C4{kByte.v[(argb >> 16) & 255], kByte.v[(argb >> 8) & 255], kByte.v[argb & 255], kByte.v[argb >> 24]};
}

[[gnu::always_inline]] inline uint32_t toByte(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return uint32_t(v * 255.0f + 0.5f);
}

[[gnu::always_inline]] inline uint32_t pack(const C4& c) { return toByte(c.a) << 24 | toByte(c.r) << 16 | toByte(c.g) << 8 | toByte(c.b); }

void mulRow(const float v[4], const float m[16], float out[4]) {
    for (int c = 0; c < 4; c++) out[c] = v[0] * m[c] + v[1] * m[4 + c] + v[2] * m[8 + c] + v[3] * m[12 + c];
}

[[gnu::always_inline]] inline bool compare(uint32_t func, float a, float b) {
    switch (func) {
        case HG_CMP_NEVER: return false;
        case HG_CMP_LESS: return a < b;
        case HG_CMP_EQUAL: return a == b;
        case HG_CMP_LESSEQUAL: return a <= b;
        case HG_CMP_GREATER: return a > b;
        case HG_CMP_NOTEQUAL: return a != b;
        case HG_CMP_GREATEREQUAL: return a >= b;
        default: return true;
    }
}

// --- vertex stage ---

struct Pipeline {
    const HgDraw* d;
    const HgState* s;
    float wvp[16], wv[16];
    bool rhw, hasNormal, hasDiffuse, hasSpecular, lighting, fog;
    int texSets;
    uint32_t offNormal, offDiffuse, offSpecular, offTex;
    float fogStart, fogEnd;
};

void setup(Pipeline& p, const HgDraw& d) {
    p.d = &d;
    p.s = d.state;
    uint32_t fvf = d.fvf;
    p.rhw = (fvf & HG_FVF_XYZRHW) != 0;
    uint32_t off = p.rhw ? 16 : 12;
    p.hasNormal = !p.rhw && (fvf & HG_FVF_NORMAL);
    if (p.hasNormal) p.offNormal = off, off += 12;
    p.hasDiffuse = fvf & HG_FVF_DIFFUSE;
    if (p.hasDiffuse) p.offDiffuse = off, off += 4;
    p.hasSpecular = fvf & HG_FVF_SPECULAR;
    if (p.hasSpecular) p.offSpecular = off, off += 4;
    p.texSets = int((fvf >> 8) & 0xf);
    p.offTex = off;
    p.lighting = !p.rhw && p.s->rs[HG_RS_LIGHTING];
    p.fog = p.s->rs[HG_RS_FOGENABLE] != 0;
    p.fogStart = asFloat(p.s->rs[HG_RS_FOGSTART]);
    p.fogEnd = asFloat(p.s->rs[HG_RS_FOGEND]);
    hostGfxMatMul(p.s->world, p.s->view, p.wv);
    hostGfxMatMul(p.wv, p.s->proj, p.wvp);
}


Vtx fetch(const Pipeline& p, uint32_t index) {
    const uint8_t* v = p.d->vertices + size_t(index) * p.d->stride;
    Vtx o{};
    float pos[4] = {rdf32(v), rdf32(v + 4), rdf32(v + 8), 1.0f};
    o.diffuse = p.hasDiffuse ? unpack(rd32(v + p.offDiffuse)) : C4{1, 1, 1, 1};
    o.specular = p.hasSpecular ? unpack(rd32(v + p.offSpecular)) : C4{0, 0, 0, 0};
    for (int t = 0; t < kHgVpTexOut && t < p.texSets; t++) {
        o.u[t] = rdf32(v + p.offTex + 8 * t);
        o.v[t] = rdf32(v + p.offTex + 8 * t + 4);
    }
    o.fog = 1.0f;
    if (p.rhw) {
        float rhw = rdf32(v + 12);
        o.x = pos[0];
        o.y = pos[1];
        o.z = pos[2];
        o.inv = rhw != 0.0f ? rhw : 1.0f;
        o.w = 1.0f / o.inv;
        if (p.fog) o.fog = o.specular.a;  // pre-transformed vertices carry fog in specular alpha
        return o;
    }
    float clip[4];
    mulRow(pos, p.wvp, clip);
    o.x = clip[0];
    o.y = clip[1];
    o.z = clip[2];
    o.w = clip[3];
    const HgState& s = *p.s;
    if (p.fog) {
        float eye[4];
        mulRow(pos, p.wv, eye);
        float range = p.fogEnd - p.fogStart;
        // Range fog takes the distance from the eye, else the depth.
        float dist = s.rs[HG_RS_RANGEFOGENABLE] ? std::sqrt(eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2]) : eye[2];
        float f = range != 0.0f ? (p.fogEnd - dist) / range : 1.0f;
        o.fog = f < 0.0f ? 0.0f : f > 1.0f ? 1.0f : f;
    }
    if (p.lighting) {
        o.diffuse = hostGfxLightVertex(s, p.hasDiffuse ? &o.diffuse : nullptr, p.hasNormal ? v + p.offNormal : nullptr);
        o.specular = C4{0, 0, 0, 0};
    }
    return o;
}

// A vertex through the draw's program: clip position, colours, coordinate
// sets and the fog factor as the program wrote them.
Vtx fetchProgram(const HgDraw& d, HgVpMachine& m, uint32_t index) {
    const HgProgramRec& pr = *d.program;
    const uint8_t* streams[kHgStreams] = {};
    for (int s = 0; s < kHgStreams; s++)
        if (d.streams[s]) streams[s] = d.streams[s] + size_t(index) * d.streamStride[s];
    hostGfxVpMachineFetch(m, pr.decl, streams);
    HgVpOut out;
    hostGfxVpMachineRun(m, pr.code, out);
    Vtx o{};
    o.x = out.pos[0];
    o.y = out.pos[1];
    o.z = out.pos[2];
    o.w = out.pos[3];
    o.diffuse = C4{out.d0[0], out.d0[1], out.d0[2], out.d0[3]};
    o.specular = C4{out.d1[0], out.d1[1], out.d1[2], out.d1[3]};
    for (int t = 0; t < kHgVpTexOut; t++) o.u[t] = out.tex[t][0], o.v[t] = out.tex[t][1];
    o.fog = out.fog < 0.0f ? 0.0f : out.fog > 1.0f ? 1.0f : out.fog;
    return o;
}

Vtx lerp(const Vtx& a, const Vtx& b, float t) {
    auto L = [t](float x, float y) { return x + (y - x) * t; };
    Vtx o;
    o.x = L(a.x, b.x);
    o.y = L(a.y, b.y);
    o.z = L(a.z, b.z);
    o.w = L(a.w, b.w);
    o.inv = 0;
    o.diffuse = C4{L(a.diffuse.r, b.diffuse.r), L(a.diffuse.g, b.diffuse.g), L(a.diffuse.b, b.diffuse.b), L(a.diffuse.a, b.diffuse.a)};
    o.specular = C4{L(a.specular.r, b.specular.r), L(a.specular.g, b.specular.g), L(a.specular.b, b.specular.b),
                    L(a.specular.a, b.specular.a)};
    for (int i = 0; i < kHgVpTexOut; i++) {
        o.u[i] = L(a.u[i], b.u[i]);
        o.v[i] = L(a.v[i], b.v[i]);
    }
    o.fog = L(a.fog, b.fog);
    return o;
}

// Clips a polygon in clip space against 0 <= z <= w; returns the vertex count.
int clipNearFar(Vtx* poly, int n, Vtx* tmp) {
    for (int plane = 0; plane < 2; plane++) {
        int m = 0;
        for (int i = 0; i < n; i++) {
            const Vtx& a = poly[i];
            const Vtx& b = poly[(i + 1) % n];
            float da = plane == 0 ? a.z : a.w - a.z;
            float db = plane == 0 ? b.z : b.w - b.z;
            if (da >= 0) tmp[m++] = a;
            if ((da >= 0) != (db >= 0)) tmp[m++] = lerp(a, b, da / (da - db));
        }
        std::memcpy(static_cast<void*>(poly), tmp, sizeof(Vtx) * size_t(m));
        n = m;
        if (n < 3) return 0;
    }
    return n;
}

bool insideNearFar(const Vtx& v) { return v.z >= 0 && v.w - v.z >= 0; }

void toScreen(Vtx& v, const HostGfxViewport& vp) {
    float inv = v.w != 0.0f ? 1.0f / v.w : 0.0f;
    v.inv = inv;
    v.x = float(vp.x) + (v.x * inv + 1.0f) * 0.5f * float(vp.width);
    v.y = float(vp.y) + (1.0f - v.y * inv) * 0.5f * float(vp.height);
    v.z = vp.minZ + v.z * inv * (vp.maxZ - vp.minZ);
}

// --- pixel stage ---

struct Texel {
    const uint32_t* px;
    int w, h;
    uint32_t addrU, addrV, mag;
    int maskU, maskV;  // size - 1 when a power of two, else -1
};

// floor without a library call (the values are texel and pixel coordinates);
// values outside the int range are pinned so that the conversion stays defined.
[[gnu::always_inline]] inline int floorInt(float x) {
    if (!(x > -1.0e9f && x < 1.0e9f)) return x > 0 ? 1000000000 : -1000000000;  // NaN and far-off values stay in range
    int i = int(x);
    return (x < float(i)) ? i - 1 : i;
}

// Blends two A8R8G8B8 words by f/256, two channels at a time.
[[gnu::always_inline]] inline uint32_t lerpTexel(uint32_t a, uint32_t b, uint32_t f) {
    uint32_t g = 256 - f;
    uint32_t rb = (((a & 0xff00ffu) * g + (b & 0xff00ffu) * f) >> 8) & 0xff00ffu;
    uint32_t ag = (((a >> 8) & 0xff00ffu) * g + ((b >> 8) & 0xff00ffu) * f) & 0xff00ff00u;
    return rb | ag;
}

[[gnu::always_inline]] inline int address(int i, int n, int mask, uint32_t mode) {
    if (mode == HG_TADDRESS_CLAMP) return i < 0 ? 0 : i >= n ? n - 1 : i;
    if (mode == HG_TADDRESS_MIRROR) {
        int period = 2 * n;
        int m = ((i % period) + period) % period;
        return m < n ? m : period - 1 - m;
    }
    if (mask >= 0) return i & mask;
    return ((i % n) + n) % n;
}

// Wrapping on power-of-two sides, the common case, picks the texel address()
// picks without its tests of the mode.
template <bool kWrap>
[[gnu::always_inline]] inline int addressAs(int i, int n, int mask, uint32_t mode) {
    if constexpr (kWrap) return i & mask;
    else return address(i, n, mask, mode);
}

bool wrapsByMask(const Texel& t) {
    return t.addrU == HG_TADDRESS_WRAP && t.addrV == HG_TADDRESS_WRAP && t.maskU >= 0 && t.maskV >= 0;
}

// The A8R8G8B8 texel (point) or the blend of four (bilinear) at u, v.
template <bool kWrap = false>
[[gnu::always_inline]] inline uint32_t fetchTexel(const Texel& t, float u, float v, bool linear) {
    float fu = u * float(t.w), fv = v * float(t.h);
    if (!linear) {
        int x = addressAs<kWrap>(floorInt(fu), t.w, t.maskU, t.addrU);
        int y = addressAs<kWrap>(floorInt(fv), t.h, t.maskV, t.addrV);
        return t.px[size_t(y) * t.w + x];
    }
    // Bilinear in 8-bit fractions: texel centres sit at half-texel offsets.
    int su = floorInt((fu - 0.5f) * 256.0f), sv = floorInt((fv - 0.5f) * 256.0f);
    int ax = su & 255, ay = sv & 255;
    int xi = su >> 8, yi = sv >> 8;
    int x0 = addressAs<kWrap>(xi, t.w, t.maskU, t.addrU), x1 = addressAs<kWrap>(xi + 1, t.w, t.maskU, t.addrU);
    int y0 = addressAs<kWrap>(yi, t.h, t.maskV, t.addrV), y1 = addressAs<kWrap>(yi + 1, t.h, t.maskV, t.addrV);
    uint32_t top = lerpTexel(t.px[size_t(y0) * t.w + x0], t.px[size_t(y0) * t.w + x1], uint32_t(ax));
    uint32_t bottom = lerpTexel(t.px[size_t(y1) * t.w + x0], t.px[size_t(y1) * t.w + x1], uint32_t(ax));
    return lerpTexel(top, bottom, uint32_t(ay));
}

[[gnu::always_inline]] inline C4 sampleWith(const Texel& t, float u, float v, uint32_t filter) {
    if (!t.px) return C4{1, 1, 1, 1};
    return unpack(fetchTexel(t, u, v, filter == HG_TEXF_LINEAR));
}

[[gnu::always_inline]] inline C4 sample(const Texel& t, float u, float v) { return sampleWith(t, u, v, t.mag); }

struct Frag {
    C4 diffuse, specular;
    float u[kHgVpTexOut], v[kHgVpTexOut];
    float fog;
    // Screen-space derivatives of each coordinate set (du/dx, dv/dx, du/dy,
    // dv/dy), for the mip level; zero where none are known (lines, points).
    float d[kHgVpTexOut][4];
};

// A stage's mip chain and how a level is chosen from it.
struct MipChain {
    Texel level[kHgMaxLevels];
    int count;
    int base;  // most detailed level allowed (the maximum-mip-level state)
    uint32_t minFilter, mipFilter;
    float bias;
    bool needLod;  // minification changes the result: several levels or another filter
};

struct Shader {
    const HgState* s;
    Texel tex[kHgStages];
    MipChain mip[kHgStages];
    bool anyLod;
    int stages;
    C4 factor, fogColour;
    bool fog, specular, alphaTest, blend;
    // Straight texel copy: stage 0 takes colour from the texture
    // (times a white diffuse) and alpha from the texture or the diffuse,
    // nothing after it changes the pixel.
    bool copy, copyAlphaFromDiffuse;
    int sets;  // coordinate sets the enabled stages read
    // Texture times diffuse on stage 0 (alpha from either or both), blended by
    // source alpha or not at all, nothing else: the 2D screens' common case.
    // The second argument may be the texture factor in place of diffuse, the
    // texture may be missing (white texels), and the alpha test may be on.
    bool modulate;
    bool modulateFactor;     // the texture factor in place of diffuse
    uint32_t modulateAlpha;  // the alpha operation
    uint32_t alphaRef, alphaFunc, src, dst, op, mask;
    uint32_t fastBlend;  // the blend as one of the span loops' kinds
    // A linear mip blend fixed for a whole triangle: tex[i] and mixTex[i]
    // mixed by mixT[i] (0: tex[i] alone).
    Texel mixTex[kHgStages];
    float mixT[kHgStages];
};

// Blends the span loops carry: none, source alpha over the target, source
// times its alpha added, source added.
enum : uint32_t { kBlendNone, kBlendAlpha, kBlendAdditive, kBlendAdd, kBlendOther };

void classify(Shader& sh);

C4 mixC4(const C4& a, const C4& b, float t) {
    return C4{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Level of detail: log2 of the texels one pixel step covers along the
// longer screen axis; 0 or less magnifies.
float levelOfDetail(const Texel& l0, const float d[4]) {
    float w = float(l0.w), h = float(l0.h);
    float xu = d[0] * w, xv = d[1] * h, yu = d[2] * w, yv = d[3] * h;
    float rho2 = std::fmax(xu * xu + xv * xv, yu * yu + yv * yv);
    if (!(rho2 > 0.0f)) return -1000.0f;
    return 0.5f * std::log2(rho2);
}

C4 sampleStage(const Shader& sh, int i, float u, float v, const float d[4]) {
    const MipChain& m = sh.mip[i];
    if (!m.needLod) {
        if (sh.mixT[i] != 0.0f) return mixC4(sample(sh.tex[i], u, v), sample(sh.mixTex[i], u, v), sh.mixT[i]);
        return sample(sh.tex[i], u, v);
    }
    float lod = levelOfDetail(m.level[0], d) + m.bias;
    int last = m.count - 1;
    int base = m.base < last ? m.base : last;
    if (lod <= 0.0f) return sampleWith(m.level[base], u, v, sh.tex[i].mag);
    if (m.mipFilter == HG_TEXF_NONE || m.count == 1) return sampleWith(m.level[base], u, v, m.minFilter);
    if (m.mipFilter == HG_TEXF_POINT) {
        int l = floorInt(lod + 0.5f);
        l = l < base ? base : l > last ? last : l;
        return sampleWith(m.level[l], u, v, m.minFilter);
    }
    int l0 = floorInt(lod);
    float t = lod - float(l0);
    if (l0 < base) l0 = base, t = 0.0f;
    if (l0 >= last) return sampleWith(m.level[last], u, v, m.minFilter);
    return mixC4(sampleWith(m.level[l0], u, v, m.minFilter), sampleWith(m.level[l0 + 1], u, v, m.minFilter), t);
}

C4 arg(uint32_t a, const C4& cur, const C4& diff, const C4& tex, const C4& tf, const C4& specular) {
    C4 v;
    switch (a & 0xf) {
        case HG_TA_DIFFUSE: v = diff; break;
        case HG_TA_TEXTURE: v = tex; break;
        case HG_TA_TFACTOR: v = tf; break;
        case HG_TA_SPECULAR: v = specular; break;
        default: v = cur; break;
    }
    if (a & HG_TA_COMPLEMENT) v = C4{1 - v.r, 1 - v.g, 1 - v.b, 1 - v.a};
    if (a & HG_TA_ALPHAREPLICATE) v = C4{v.a, v.a, v.a, v.a};
    return v;
}

float clamp01(float x) { return x < 0 ? 0 : x > 1 ? 1 : x; }

// One channel of a stage operation; alphas gives the blend weights' sources.
float op(uint32_t o, float a1, float a2, float a0, float diffA, float texA, float tfA, float curA) {
    switch (o) {
        case HG_TOP_MULTIPLYADD: return clamp01(a1 + a2 * a0);
        case HG_TOP_SELECTARG1: return a1;
        case HG_TOP_SELECTARG2: return a2;
        case HG_TOP_MODULATE: return a1 * a2;
        case HG_TOP_MODULATE2X: return clamp01(a1 * a2 * 2);
        case HG_TOP_MODULATE4X: return clamp01(a1 * a2 * 4);
        case HG_TOP_ADD: return clamp01(a1 + a2);
        case HG_TOP_ADDSIGNED: return clamp01(a1 + a2 - 0.5f);
        case HG_TOP_ADDSIGNED2X: return clamp01((a1 + a2 - 0.5f) * 2);
        case HG_TOP_SUBTRACT: return clamp01(a1 - a2);
        case HG_TOP_ADDSMOOTH: return clamp01(a1 + a2 - a1 * a2);
        case HG_TOP_BLENDDIFFUSEALPHA: return a1 * diffA + a2 * (1 - diffA);
        case HG_TOP_BLENDTEXTUREALPHA: return a1 * texA + a2 * (1 - texA);
        case HG_TOP_BLENDFACTORALPHA: return a1 * tfA + a2 * (1 - tfA);
        default: return a1 * curA + a2 * (1 - curA);  // blend-current-alpha and anything unknown
    }
}

C4 shade(const Shader& sh, const Frag& f) {
    C4 cur = f.diffuse;
    for (int i = 0; i < sh.stages; i++) {
        const uint32_t* t = sh.s->tss[i];
        uint32_t cop = t[HG_TSS_COLOROP];
        if (cop == HG_TOP_DISABLE) break;
        int set = int(t[HG_TSS_TEXCOORDINDEX] & 3);
        C4 tx = sampleStage(sh, i, f.u[set], f.v[set], f.d[set]);
        C4 c1 = arg(t[HG_TSS_COLORARG1], cur, f.diffuse, tx, sh.factor, f.specular);
        C4 c2 = arg(t[HG_TSS_COLORARG2], cur, f.diffuse, tx, sh.factor, f.specular);
        C4 c0 = cop == HG_TOP_MULTIPLYADD ? arg(t[HG_TSS_COLORARG0], cur, f.diffuse, tx, sh.factor, f.specular) : C4{};
        C4 out;
        out.r = op(cop, c1.r, c2.r, c0.r, f.diffuse.a, tx.a, sh.factor.a, cur.a);
        out.g = op(cop, c1.g, c2.g, c0.g, f.diffuse.a, tx.a, sh.factor.a, cur.a);
        out.b = op(cop, c1.b, c2.b, c0.b, f.diffuse.a, tx.a, sh.factor.a, cur.a);
        uint32_t aop = t[HG_TSS_ALPHAOP];
        if (aop == HG_TOP_DISABLE) {
            out.a = cur.a;
        } else {
            float x1 = arg(t[HG_TSS_ALPHAARG1], cur, f.diffuse, tx, sh.factor, f.specular).a;
            float x2 = arg(t[HG_TSS_ALPHAARG2], cur, f.diffuse, tx, sh.factor, f.specular).a;
            float x0 = aop == HG_TOP_MULTIPLYADD ? arg(t[HG_TSS_ALPHAARG0], cur, f.diffuse, tx, sh.factor, f.specular).a : 0.0f;
            out.a = op(aop, x1, x2, x0, f.diffuse.a, tx.a, sh.factor.a, cur.a);
        }
        cur = out;
    }
    if (sh.specular) {
        cur.r = clamp01(cur.r + f.specular.r);
        cur.g = clamp01(cur.g + f.specular.g);
        cur.b = clamp01(cur.b + f.specular.b);
    }
    if (sh.fog) {
        float k = clamp01(f.fog);
        cur.r = cur.r * k + sh.fogColour.r * (1 - k);
        cur.g = cur.g * k + sh.fogColour.g * (1 - k);
        cur.b = cur.b * k + sh.fogColour.b * (1 - k);
    }
    return cur;
}

C4 factorOf(uint32_t f, const C4& src, const C4& dst) {
    switch (f) {
        case HG_BLEND_ZERO: return C4{0, 0, 0, 0};
        case HG_BLEND_SRCCOLOR: return src;
        case HG_BLEND_INVSRCCOLOR: return C4{1 - src.r, 1 - src.g, 1 - src.b, 1 - src.a};
        case HG_BLEND_SRCALPHA: return C4{src.a, src.a, src.a, src.a};
        case HG_BLEND_INVSRCALPHA: return C4{1 - src.a, 1 - src.a, 1 - src.a, 1 - src.a};
        case HG_BLEND_DESTALPHA: return C4{dst.a, dst.a, dst.a, dst.a};
        case HG_BLEND_INVDESTALPHA: return C4{1 - dst.a, 1 - dst.a, 1 - dst.a, 1 - dst.a};
        case HG_BLEND_DESTCOLOR: return dst;
        case HG_BLEND_INVDESTCOLOR: return C4{1 - dst.r, 1 - dst.g, 1 - dst.b, 1 - dst.a};
        default: return C4{1, 1, 1, 1};
    }
}

float blendOp(uint32_t o, float s, float d) {
    switch (o) {
        case HG_BLENDOP_SUBTRACT: return s - d;
        case HG_BLENDOP_REVSUBTRACT: return d - s;
        case HG_BLENDOP_MIN: return s < d ? s : d;
        case HG_BLENDOP_MAX: return s > d ? s : d;
        default: return s + d;
    }
}

struct Target {
    uint32_t* colour;
    float* depth;
    int w, h;
    int x0, y0, x1, y1;  // viewport clamped to the target, exclusive ends
    bool zTest, zWrite;
    uint32_t zFunc;
    // Stencil: active only when enabled and the depth surface has stencil bits.
    uint8_t* stencil;
    bool sTest;
    uint32_t sFunc, sFail, sZFail, sPass;
    uint8_t sRef, sMask, sWriteMask, sMax;
};

[[gnu::always_inline]] inline uint8_t stencilOp(uint32_t op, uint8_t s, uint8_t ref, uint8_t max) {
    switch (op) {
        case HG_STENCILOP_ZERO: return 0;
        case HG_STENCILOP_REPLACE: return ref;
        case HG_STENCILOP_INCRSAT: return s < max ? uint8_t(s + 1) : max;
        case HG_STENCILOP_DECRSAT: return s > 0 ? uint8_t(s - 1) : 0;
        case HG_STENCILOP_INVERT: return uint8_t(~s & max);
        case HG_STENCILOP_INCR: return s < max ? uint8_t(s + 1) : 0;
        case HG_STENCILOP_DECR: return s > 0 ? uint8_t(s - 1) : max;
        default: return s;  // keep, and anything unknown
    }
}

// Inline: the span loops call it for every pixel they store.
[[gnu::always_inline]] inline void stencilUpdate(const Target& t, size_t at, uint32_t op) {
    uint8_t old = t.stencil[at];
    uint8_t v = stencilOp(op, old, t.sRef, t.sMax);
    t.stencil[at] = uint8_t(((old & ~t.sWriteMask) | (v & t.sWriteMask)) & t.sMax);
}

// A stencil that always passes, with no depth test to fail, only applies its
// pass operation: the fast paths can carry it.
bool stencilPassOnly(const Target& t) {
    return !t.sTest || (t.sFunc == HG_CMP_ALWAYS && !(t.depth && t.zTest));
}

// Stencil test, then depth test, with the stencil operation of the outcome;
// true when the pixel goes on.
bool stencilAndDepth(const Target& t, size_t at, float z) {
    if (!compare(t.sFunc, float(t.sRef & t.sMask), float(t.stencil[at] & t.sMask))) {
        stencilUpdate(t, at, t.sFail);
        return false;
    }
    if (t.depth && t.zTest && !compare(t.zFunc, z, t.depth[at])) {
        stencilUpdate(t, at, t.sZFail);
        return false;
    }
    stencilUpdate(t, at, t.sPass);
    return true;
}

void storeColour(const Shader& sh, const Target& t, size_t at, const C4& c);

// Everything after the depth test for one pixel; returns false when discarded.
void writePixel(const Shader& sh, const Target& t, int x, int y, float z, const Frag& f) {
    size_t at = size_t(y) * t.w + x;
    if (t.sTest) {
        // The alpha test comes before the stencil test: a pixel it rejects changes no stencil.
        C4 c = shade(sh, f);
        if (sh.alphaTest && !compare(sh.alphaFunc, float(toByte(c.a)), float(sh.alphaRef))) return;
        if (!stencilAndDepth(t, at, z)) return;
        if (t.depth && t.zWrite) t.depth[at] = z;
        storeColour(sh, t, at, c);
        return;
    }
    if (t.depth && t.zTest && !compare(t.zFunc, z, t.depth[at])) return;
    C4 c = shade(sh, f);
    if (sh.alphaTest && !compare(sh.alphaFunc, float(toByte(c.a)), float(sh.alphaRef))) return;
    if (t.depth && t.zWrite) t.depth[at] = z;
    storeColour(sh, t, at, c);
}

void storeColour(const Shader& sh, const Target& t, size_t at, const C4& c) {
    uint32_t old = t.colour[at];
    uint32_t out;
    if (sh.blend) {
        C4 d = unpack(old);
        C4 fs = factorOf(sh.src, c, d), fd = factorOf(sh.dst, c, d);
        C4 r{blendOp(sh.op, c.r * fs.r, d.r * fd.r), blendOp(sh.op, c.g * fs.g, d.g * fd.g),
             blendOp(sh.op, c.b * fs.b, d.b * fd.b), blendOp(sh.op, c.a * fs.a, d.a * fd.a)};
        out = pack(r);
    } else {
        out = pack(c);
    }
    if (sh.mask != 15) {
        uint32_t keep = 0;
        if (!(sh.mask & 1)) keep |= 0x00ff0000u;  // red
        if (!(sh.mask & 2)) keep |= 0x0000ff00u;  // green
        if (!(sh.mask & 4)) keep |= 0x000000ffu;  // blue
        if (!(sh.mask & 8)) keep |= 0xff000000u;  // alpha
        out = (out & ~keep) | (old & keep);
    }
    t.colour[at] = out;
}

void interp(const Vtx& a, const Vtx& b, const Vtx& c, float l0, float l1, float l2, bool persp, Frag& f) {
    float w0 = l0, w1 = l1, w2 = l2;
    if (persp) {
        w0 *= a.inv;
        w1 *= b.inv;
        w2 *= c.inv;
        float s = w0 + w1 + w2;
        if (s != 0.0f) {
            w0 /= s;
            w1 /= s;
            w2 /= s;
        }
    }
    auto I = [&](float x, float y, float z) { return x * w0 + y * w1 + z * w2; };
    f.diffuse = C4{I(a.diffuse.r, b.diffuse.r, c.diffuse.r), I(a.diffuse.g, b.diffuse.g, c.diffuse.g),
                   I(a.diffuse.b, b.diffuse.b, c.diffuse.b), I(a.diffuse.a, b.diffuse.a, c.diffuse.a)};
    f.specular = C4{I(a.specular.r, b.specular.r, c.specular.r), I(a.specular.g, b.specular.g, c.specular.g),
                    I(a.specular.b, b.specular.b, c.specular.b), I(a.specular.a, b.specular.a, c.specular.a)};
    for (int i = 0; i < kHgVpTexOut; i++) {
        f.u[i] = I(a.u[i], b.u[i], c.u[i]);
        f.v[i] = I(a.v[i], b.v[i], c.v[i]);
    }
    f.fog = I(a.fog, b.fog, c.fog);
    std::memset(f.d, 0, sizeof f.d);
}

// Attributes carried across a triangle, in plane form (value = a*x + b*y + c).
// Coordinate set s is kAu0 + 2s and kAv0 + 2s; a draw carries the sets its stages read.
enum { kAz, kAinv, kAr, kAg, kAb, kAa, kAsr, kAsg, kAsb, kAsa, kAfog, kAu0, kAv0, kAttrs = kAu0 + 2 * kHgVpTexOut };

void attrsOf(const Vtx& v, bool persp, float out[kAttrs]) {
    float k = persp ? v.inv : 1.0f;
    out[kAz] = v.z;
    out[kAinv] = k;
    const float src[] = {v.diffuse.r, v.diffuse.g, v.diffuse.b, v.diffuse.a, v.specular.r, v.specular.g,
                         v.specular.b, v.specular.a, v.fog, v.u[0], v.v[0], v.u[1], v.v[1],
                         v.u[2], v.v[2], v.u[3], v.v[3]};
    static_assert(sizeof src / sizeof src[0] == kAttrs - 2);
    for (int i = 0; i < kAttrs - 2; i++) out[2 + i] = src[i] * k;
}

// A triangle's edges and attribute planes, as the span loops take them.
struct Spans {
    const float *A, *B, *C;
    const bool* tl;
    const float *pa, *pb, *pc;
    int x0, x1, y0, y1;
};

// How many binary places after the point a finite float needs: it is a whole
// multiple of 2^-places (0 for whole numbers).
inline int placesOf(float x) {
    uint32_t bits;
    std::memcpy(&bits, &x, 4);
    int e = int(bits >> 23 & 255);
    uint32_t m = bits & 0x7fffffu;
    if (e == 0 && m == 0) return 0;  // zero
    if (e) m |= 0x800000u;
    int places = (e ? 150 - e : 149) - __builtin_ctz(m);
    return places > 0 ? places : 0;
}

// The run of inside pixels k = 0..n along a row, as stepping the edge values
// one pixel at a time finds it, without the steps: where each edge value and
// its step are whole multiples of 2^-places and no sum along the row passes
// 2^24 of those, every step's sum is exact, so the value k pixels on is
// e + k A, and each edge's share of the row follows from it. False where the
// sums could round (or a value is not finite): the row is then stepped.
// An empty run comes back with first past last.
bool exactRun(const float e[3], const float A[3], const bool tl[3], int n, int& first, int& last) {
    int lo = 0, hi = n;
    for (int i = 0; i < 3; i++) {
        if (!std::isfinite(e[i]) || !std::isfinite(A[i])) return false;
        int places = std::max(placesOf(e[i]), placesOf(A[i]));
        if (places > 24 || std::fabs(double(e[i])) + double(n) * std::fabs(double(A[i])) > double(1u << (24 - places)))
            return false;
        // Such sums are exact in double as well.
        const double e0 = e[i], a = A[i];
        auto in = [&](long k) {
            double v = e0 + double(k) * a;
            return v > 0 || (v == 0 && tl[i]);
        };
        if (a == 0) {
            if (!in(0)) lo = n + 1;
            continue;
        }
        // Inside from some pixel on (a rising value) or up to some pixel (a
        // falling one): near the quotient, then checked on both sides.
        double guess = std::floor(-e0 / a);
        if (a > 0) {
            long k = long(std::clamp(guess, 0.0, double(n) + 1));
            while (k > 0 && in(k - 1)) k--;
            while (k <= n && !in(k)) k++;
            lo = std::max(lo, int(k));
        } else {
            long k = long(std::clamp(guess, -1.0, double(n)));
            while (k < n && in(k + 1)) k++;
            while (k >= 0 && !in(k)) k--;
            hi = std::min(hi, int(k));
        }
    }
    first = lo, last = hi;
    return true;
}

// Four channels in one register, lanes blue, green, red, alpha: the same
// per-channel float operations as C4, in the same order, so the same results.
[[gnu::always_inline]] inline __m128 unpack4(uint32_t argb) {
    __m128i b = _mm_cvtsi32_si128(int(argb));
    b = _mm_unpacklo_epi8(b, _mm_setzero_si128());
    b = _mm_unpacklo_epi16(b, _mm_setzero_si128());
    return _mm_div_ps(_mm_cvtepi32_ps(b), _mm_set1_ps(255.0f));
}

// unpack4 through the byte table: the same quotients without a division on
// the way from the texel to the colour.
[[gnu::always_inline]] inline __m128 unpack4Table(uint32_t argb) {
    return _mm_setr_ps(kByte.v[argb & 255], kByte.v[(argb >> 8) & 255], kByte.v[(argb >> 16) & 255], kByte.v[argb >> 24]);
}

[[gnu::always_inline]] inline uint32_t pack4(__m128 c) {
    // toByte per lane: NaN and below zero give 0, one and above 255.
    c = _mm_min_ps(_mm_max_ps(c, _mm_setzero_ps()), _mm_set1_ps(1.0f));
    __m128i i = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(c, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
    i = _mm_packs_epi32(i, i);
    i = _mm_packus_epi16(i, i);
    return uint32_t(_mm_cvtsi128_si32(i));
}

[[gnu::always_inline]] inline __m128 alphaOf(__m128 c) { return _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 3, 3, 3)); }

// Lane 3 (alpha) of c replaced by lane 3 of a.
[[gnu::always_inline]] inline __m128 withAlphaOf(__m128 c, __m128 a) {
    const __m128 mask = _mm_castsi128_ps(_mm_set_epi32(-1, 0, 0, 0));
    return _mm_or_ps(_mm_andnot_ps(mask, c), _mm_and_ps(mask, a));
}


// fetchTexel's bilinear blend, unpacked as unpack4 would unpack it: the
// same per-channel (a * (256 - f) + b * f) >> 8 steps, four channels of two
// texels at a time in 16-bit lanes (no sum passes 65280).
// Lanes 256 - f four times, then f four times.
[[gnu::always_inline, maybe_unused]] inline __m128i weights(int f) {
    __m128i w = _mm_cvtsi32_si128((256 - f) | f << 16);
    w = _mm_unpacklo_epi16(w, w);
    return _mm_unpacklo_epi32(w, w);
}

// floorInt on four lanes, its pins included: below -1e9 and not a number
// give -1e9, 1e9 and above 1e9.
[[gnu::always_inline]] inline __m128i floor4(__m128 x) {
    x = _mm_min_ps(_mm_max_ps(x, _mm_set1_ps(-1.0e9f)), _mm_set1_ps(1.0e9f));  // the max gives its second operand for NaN
    __m128i i = _mm_cvttps_epi32(x);
    return _mm_add_epi32(i, _mm_castps_si128(_mm_cmplt_ps(x, _mm_cvtepi32_ps(i))));  // less one where truncation rose
}

// The lanes of weights(f) for each lane's f = s & 255 of four sample
// coordinates in 1/256 texels: 256 - f in the low half, f in the high one, as
// one 16-bit lane each; spread<L> then fills the halves with lane L's pair.
[[gnu::always_inline]] inline __m128i weightPairs(__m128i s) {
    __m128i f = _mm_and_si128(s, _mm_set1_epi32(255));
    return _mm_packs_epi32(_mm_sub_epi32(_mm_set1_epi32(256), f), f);
}
template <int kLane>
[[gnu::always_inline]] inline __m128i spread(__m128i pairs) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(pairs, kLane * 0x55), kLane * 0x55);
}

// The bilinear blend at whole texel (xi, yi) and the next ones, with the
// weights across (wx) and down (wy) as weights() lays them out; as fetchTexel
// finds it.
template <bool kWrap>
[[gnu::always_inline]] inline __m128 bilinearWeighted(const Texel& t, int xi, int yi, __m128i wx, __m128i wy) {
    int x0 = addressAs<kWrap>(xi, t.w, t.maskU, t.addrU), x1 = addressAs<kWrap>(xi + 1, t.w, t.maskU, t.addrU);
    int y0 = addressAs<kWrap>(yi, t.h, t.maskV, t.addrV), y1 = addressAs<kWrap>(yi + 1, t.h, t.maskV, t.addrV);
    const uint32_t* r0 = t.px + size_t(y0) * t.w;
    const uint32_t* r1 = t.px + size_t(y1) * t.w;
    const __m128i zero = _mm_setzero_si128();
    // Built in registers: a quad gathered through memory would wait on its stores.
    __m128i quad = _mm_unpacklo_epi64(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(r0[x0])), _mm_cvtsi32_si128(int(r0[x1]))),
                                      _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(r1[x0])), _mm_cvtsi32_si128(int(r1[x1]))));
    // Weights of the left texel's four channels, then the right one's.
    __m128i top = _mm_mullo_epi16(_mm_unpacklo_epi8(quad, zero), wx);
    __m128i bottom = _mm_mullo_epi16(_mm_unpackhi_epi8(quad, zero), wx);
    top = _mm_srli_epi16(_mm_add_epi16(top, _mm_unpackhi_epi64(top, top)), 8);
    bottom = _mm_srli_epi16(_mm_add_epi16(bottom, _mm_unpackhi_epi64(bottom, bottom)), 8);
    __m128i col = _mm_mullo_epi16(_mm_unpacklo_epi64(top, bottom), wy);
    col = _mm_srli_epi16(_mm_add_epi16(col, _mm_unpackhi_epi64(col, col)), 8);
    return _mm_div_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(col, zero)), _mm_set1_ps(255.0f));
}

// The bilinear blend from the sample point in 1/256 texels (su, sv), as fetchTexel finds it.
template <bool kWrap>
[[gnu::always_inline]] inline __m128 bilinearAt(const Texel& t, int su, int sv) {
    return bilinearWeighted<kWrap>(t, su >> 8, sv >> 8, weights(su & 255), weights(sv & 255));
}

template <bool kWrap>
[[gnu::always_inline]] inline __m128 bilinear4(const Texel& t, float u, float v) {
    float fu = u * float(t.w), fv = v * float(t.h);
    return bilinearAt<kWrap>(t, floorInt((fu - 0.5f) * 256.0f), floorInt((fv - 0.5f) * 256.0f));
}

// The point-sampled texel at the sample point in whole texels (lanes 0 and 1
// of at, u times the width and v times the height), as fetchTexel picks it.
template <bool kWrap>
[[gnu::always_inline]] inline __m128 pointAt(const Texel& t, __m128 at) {
    const __m128i s = floor4(at);
    int x = addressAs<kWrap>(_mm_cvtsi128_si32(s), t.w, t.maskU, t.addrU);
    int y = addressAs<kWrap>(_mm_cvtsi128_si32(_mm_shuffle_epi32(s, 1)), t.h, t.maskV, t.addrV);
    return unpack4Table(t.px[size_t(y) * t.w + x]);
}

// Texture times diffuse on stage 0 with one of the plain blends: the general
// path's arithmetic without its dispatch; a colour shared by all three corners
// is taken as it is rather than interpolated. kScreen: a shared colour, no
// perspective, no depth and no stencil (the 2D screens), so the loop carries
// none of their tests.
template <uint32_t kBlend, bool kLinear, bool kMix, bool kWrap, bool kScreen>
void modulateSpans(const Shader& sh, const Target& target, const Spans& sp, const C4& corner, bool flatIn,
                   bool perspIn) {
    const bool flatColour = kScreen || flatIn, persp = !kScreen && perspIn;
    // Copies of the target, the textures and the planes: the colour, depth and
    // stencil stores could otherwise alias them, and each pixel would read them again.
    const Target t = target;
    const Texel tx = sh.tex[0];
    const Texel tx2 = sh.mixTex[0];
    const __m128 mixT = _mm_set1_ps(sh.mixT[0]);
    const float *A = sp.A, *B = sp.B, *C = sp.C;
    const bool* tl = sp.tl;
    const uint32_t alphaOp = sh.modulateAlpha;
    const bool textured = tx.px != nullptr;  // else white texels, as the general path samples them
    const bool alphaTest = sh.alphaTest;
    const uint32_t alphaFunc = sh.alphaFunc;
    const float alphaRef = float(sh.alphaRef);
    const bool depthTest = !kScreen && t.depth && t.zTest, depthWrite = !kScreen && t.depth && t.zWrite;
    const bool stencil = !kScreen && t.sTest;
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 flat = _mm_setr_ps(corner.b, corner.g, corner.r, corner.a);
    float pa[kAttrs], pb[kAttrs], pc[kAttrs];
    std::memcpy(pa, sp.pa, sizeof pa);
    std::memcpy(pb, sp.pb, sizeof pb);
    std::memcpy(pc, sp.pc, sizeof pc);
    // Texture coordinates as u, v of the level, then u, v of the level blended in.
    const __m128 uvA = _mm_setr_ps(pa[kAu0], pa[kAv0], pa[kAu0], pa[kAv0]);
    const __m128 uvC = _mm_setr_ps(pc[kAu0], pc[kAv0], pc[kAu0], pc[kAv0]);
    const __m128 sizes = _mm_setr_ps(float(tx.w), float(tx.h), float(tx2.w), float(tx2.h));
    const __m128 half = _mm_set1_ps(0.5f), k256 = _mm_set1_ps(256.0f);
    // The colour planes in the lanes the colour takes (blue, green, red, alpha).
    const __m128 colA = _mm_setr_ps(pa[kAb], pa[kAg], pa[kAr], pa[kAa]);
    const __m128 colC = _mm_setr_ps(pc[kAb], pc[kAg], pc[kAr], pc[kAa]);
    // Each edge value steps by the same amount along a row, so it only rises,
    // only falls or stays (an infinite one stays infinite, one that is not a
    // number stays so and counts as inside): the pixels inside make one run,
    // found before any pixel is drawn.
    auto inside = [&](float e0, float e1, float e2) {
        return !(e0 < 0 || e1 < 0 || e2 < 0) && !((e0 == 0 && !tl[0]) || (e1 == 0 && !tl[1]) || (e2 == 0 && !tl[2]));
    };
    // Rows are found without stepping only across wide triangles whose edges'
    // coefficients have few binary places (corners on whole to quarter pixels
    // and the like): elsewhere the sums seldom stay exact, or the steps are
    // few, and the test would cost more than it saves.
    bool exactRows = sp.x1 - sp.x0 >= 16;
    for (int i = 0; i < 3 && exactRows; i++)
        exactRows &= std::isfinite(A[i]) && std::isfinite(B[i]) && std::isfinite(C[i]) && placesOf(A[i]) <= 8 &&
                     placesOf(B[i]) <= 8 && placesOf(C[i]) <= 8;
    // A source the same at every pixel (no texture, one colour, no
    // perspective): its colour, alpha test and blend terms are worked out
    // once, and a pixel over the same target colour as the one before takes
    // the same result.
    const bool constant = !textured && flatColour && !persp;
    __m128 srcTerm = _mm_setzero_ps(), keepTerm = _mm_setzero_ps();
    if (constant) {
        __m128 c = _mm_mul_ps(one, flat);
        if (alphaOp != HG_TOP_SELECTARG1 && alphaOp != HG_TOP_MODULATE) c = withAlphaOf(c, flat);
        else if (alphaOp == HG_TOP_SELECTARG1) c = withAlphaOf(c, one);
        if (alphaTest && !compare(alphaFunc, float(toByte(_mm_cvtss_f32(alphaOf(c)))), alphaRef)) return;
        srcTerm = c;
        if constexpr (kBlend == kBlendAlpha) srcTerm = _mm_mul_ps(c, alphaOf(c)), keepTerm = _mm_sub_ps(one, alphaOf(c));
        else if constexpr (kBlend == kBlendAdditive) srcTerm = _mm_mul_ps(c, alphaOf(c));
    }
    auto blendConstant = [&](uint32_t o) {
        if constexpr (kBlend == kBlendAlpha) return pack4(_mm_add_ps(srcTerm, _mm_mul_ps(unpack4(o), keepTerm)));
        else if constexpr (kBlend == kBlendAdditive || kBlend == kBlendAdd) return pack4(_mm_add_ps(srcTerm, unpack4(o)));
        else return (void)o, pack4(srcTerm);
    };
    uint32_t memoIn = 0, memoOut = 0;
    bool memo = false;
    for (int y = sp.y0; y <= sp.y1; y++) {
        float fy = float(y);
        float e0 = A[0] * float(sp.x0) + B[0] * fy + C[0];
        float e1 = A[1] * float(sp.x0) + B[1] * fy + C[1];
        float e2 = A[2] * float(sp.x0) + B[2] * fy + C[2];
        const float e[3] = {e0, e1, e2};
        int first, last;
        if (exactRows && exactRun(e, A, tl, sp.x1 - sp.x0, first, last)) {
            if (first > last) continue;
            first += sp.x0, last += sp.x0;
        } else {
            first = sp.x0;
            while (first <= sp.x1 && !inside(e0, e1, e2)) first++, e0 += A[0], e1 += A[1], e2 += A[2];
            if (first > sp.x1) continue;  // nothing of the triangle on this row
            last = first;
            while (last < sp.x1) {
                e0 += A[0], e1 += A[1], e2 += A[2];
                if (!inside(e0, e1, e2)) break;
                last++;
            }
        }
        gHostGfxSoftSpanPixels += uint64_t(last - first + 1);
        if (constant) {
            const float rbz = pb[kAz] * fy;
            const size_t rowStart = size_t(y) * t.w;
            for (int x = first; x <= last; x++) {
                const size_t at = rowStart + size_t(x);
                if (depthTest || depthWrite) {
                    const float z = pa[kAz] * float(x) + rbz + pc[kAz];
                    if (depthTest && !compare(t.zFunc, z, t.depth[at])) continue;
                    if (depthWrite) t.depth[at] = z;
                }
                if (stencil) stencilUpdate(t, at, t.sPass);
                const uint32_t o = t.colour[at];
                if (!memo || o != memoIn) memoIn = o, memoOut = blendConstant(o), memo = true;
                t.colour[at] = memoOut;
            }
            continue;
        }
        // The row's share of each plane, as the sum takes it: (a x + b y) + c.
        float rb[kAttrs];
        for (int k = 0; k < kAttrs; k++) rb[k] = pb[k] * fy;
        const __m128 uvB = _mm_setr_ps(rb[kAu0], rb[kAv0], rb[kAu0], rb[kAv0]);
        const __m128 colB = _mm_setr_ps(rb[kAb], rb[kAg], rb[kAr], rb[kAa]);
        size_t rowAt = size_t(y) * t.w;
        for (int x = first; x <= last; x++) {
            float fx = float(x);
            size_t at = rowAt + size_t(x);
            float z = 0;
            if (depthTest || depthWrite) {  // a depth that nothing tests or keeps is not worked out
                z = pa[kAz] * fx + rb[kAz] + pc[kAz];
                if (depthTest && !compare(t.zFunc, z, t.depth[at])) continue;
            }
            float q = persp ? pa[kAinv] * fx + rb[kAinv] + pc[kAinv] : 1.0f;
            float w = persp && q != 0.0f ? 1.0f / q : 1.0f;
            // Each plane as (a x + b y) + c, lane for lane; times 1 changes
            // nothing: without perspective the product is left out.
            const __m128 vx = _mm_set1_ps(fx), vw = _mm_set1_ps(w);
            __m128 d = flat;
            if (!flatColour) {
                d = _mm_add_ps(_mm_add_ps(_mm_mul_ps(colA, vx), colB), colC);
                if (persp) d = _mm_mul_ps(d, vw);
            }
            __m128 tex = one;
            if (textured) {
                // Both levels' sample points at once.
                __m128 uv = _mm_add_ps(_mm_add_ps(_mm_mul_ps(uvA, vx), uvB), uvC);
                if (persp) uv = _mm_mul_ps(uv, vw);
                if constexpr (kLinear) {
                    __m128i s = floor4(_mm_mul_ps(_mm_sub_ps(_mm_mul_ps(uv, sizes), half), k256));
                    // Whole texels and the weights of all four coordinates at once.
                    const __m128i whole = _mm_srai_epi32(s, 8), pairs = weightPairs(s);
                    tex = bilinearWeighted<kWrap>(tx, _mm_cvtsi128_si32(whole), _mm_cvtsi128_si32(_mm_shuffle_epi32(whole, 1)),
                                                  spread<0>(pairs), spread<1>(pairs));
                    if constexpr (kMix) {
                        __m128 t2 = bilinearWeighted<kWrap>(tx2, _mm_cvtsi128_si32(_mm_shuffle_epi32(whole, 2)),
                                                            _mm_cvtsi128_si32(_mm_shuffle_epi32(whole, 3)), spread<2>(pairs),
                                                            spread<3>(pairs));
                        tex = _mm_add_ps(tex, _mm_mul_ps(_mm_sub_ps(t2, tex), mixT));
                    }
                } else {
                    const __m128 at = _mm_mul_ps(uv, sizes);
                    tex = pointAt<kWrap>(tx, at);
                    if constexpr (kMix) {
                        __m128 t2 = pointAt<kWrap>(tx2, _mm_movehl_ps(at, at));
                        tex = _mm_add_ps(tex, _mm_mul_ps(_mm_sub_ps(t2, tex), mixT));
                    }
                }
            }
            __m128 c = _mm_mul_ps(tex, d);  // alpha lane: texture times diffuse
            if (alphaOp == HG_TOP_SELECTARG1) c = withAlphaOf(c, tex);
            else if (alphaOp != HG_TOP_MODULATE) c = withAlphaOf(c, d);
            // Before the depth and stencil stores, as the general path tests it.
            if (alphaTest && !compare(alphaFunc, float(toByte(_mm_cvtss_f32(alphaOf(c)))), alphaRef)) continue;
            if (depthWrite) t.depth[at] = z;
            if (stencil) stencilUpdate(t, at, t.sPass);
            if constexpr (kBlend == kBlendAlpha) {
                __m128 o = unpack4(t.colour[at]), ca = alphaOf(c);
                c = _mm_add_ps(_mm_mul_ps(c, ca), _mm_mul_ps(o, _mm_sub_ps(one, ca)));
            } else if constexpr (kBlend == kBlendAdditive) {
                __m128 o = unpack4(t.colour[at]);
                c = _mm_add_ps(_mm_mul_ps(c, alphaOf(c)), o);
            } else if constexpr (kBlend == kBlendAdd) {
                c = _mm_add_ps(c, unpack4(t.colour[at]));
            }
            t.colour[at] = pack4(c);
        }
    }
}

using SpanLoop = void (*)(const Shader&, const Target&, const Spans&, const C4&, bool, bool);

// Indexed by screen << 5 | blend << 3 | linear << 2 | mix << 1 | wrap.
template <size_t... I>
constexpr std::array<SpanLoop, sizeof...(I)> spanLoops(std::index_sequence<I...>) {
    return {modulateSpans<uint32_t((I >> 3) & 3), bool(I & 4), bool(I & 2), bool(I & 1), bool(I & 32)>...};
}
constexpr auto kSpanLoops = spanLoops(std::make_index_sequence<2 * 4 * 8>{});

// Where texture coordinates are affine across a triangle (no perspective, and
// the 1/w plane exactly flat) every pixel has the same derivatives, so every
// pixel would choose the same level and filter: choose them once, and the
// triangle may take a span loop. A linear mip blend that falls between two
// levels stays per pixel.
bool resolveLevels(Shader& sh, const float pa[], const float pb[]) {
    bool changed = false;
    for (int i = 0; i < kHgStages; i++) {
        MipChain& m = sh.mip[i];
        if (!m.needLod) continue;
        int set = int(sh.s->tss[i][HG_TSS_TEXCOORDINDEX] & 3);
        float dd[4] = {pa[kAu0 + 2 * set], pa[kAv0 + 2 * set], pb[kAu0 + 2 * set], pb[kAv0 + 2 * set]};
        float lod = levelOfDetail(m.level[0], dd) + m.bias;
        int last = m.count - 1;
        int base = m.base < last ? m.base : last;
        int level;
        uint32_t filter = m.minFilter;
        if (lod <= 0.0f) {
            level = base, filter = sh.tex[i].mag;
        } else if (m.mipFilter == HG_TEXF_NONE || m.count == 1) {
            level = base;
        } else if (m.mipFilter == HG_TEXF_POINT) {
            int l = floorInt(lod + 0.5f);
            level = l < base ? base : l > last ? last : l;
        } else {
            int l0 = floorInt(lod);
            if (l0 < base) level = base;  // blend weight 0: the base level alone
            else if (l0 >= last) level = last;
            else {
                level = l0;
                sh.mixT[i] = lod - float(l0);
                sh.mixTex[i] = m.level[l0 + 1];
                sh.mixTex[i].mag = filter;
            }
        }
        sh.tex[i] = m.level[level];
        sh.tex[i].mag = filter;
        m.needLod = false;
        changed = true;
    }
    if (!changed) return false;
    sh.anyLod = false;
    for (const MipChain& m : sh.mip) sh.anyLod |= m.needLod;
    classify(sh);
    return true;
}

void triangle(const Shader& shIn, const Target& t, Vtx a, Vtx b, Vtx c, uint32_t cull, bool persp, bool flat) {
    float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (area == 0.0f) return;
    if (cull == HG_CULL_CW && area > 0) return;  // clockwise on screen (y down)
    if (cull == HG_CULL_CCW && area < 0) return;
    if (area < 0) {
        std::swap(b, c);
        area = -area;
    }
    if (flat) b.diffuse = c.diffuse = a.diffuse, b.specular = c.specular = a.specular;
    float minx = std::fmin(a.x, std::fmin(b.x, c.x)), maxx = std::fmax(a.x, std::fmax(b.x, c.x));
    float miny = std::fmin(a.y, std::fmin(b.y, c.y)), maxy = std::fmax(a.y, std::fmax(b.y, c.y));
    int x0 = -floorInt(-minx), x1 = floorInt(maxx), y0 = -floorInt(-miny), y1 = floorInt(maxy);
    if (x0 < t.x0) x0 = t.x0;
    if (y0 < t.y0) y0 = t.y0;
    if (x1 >= t.x1) x1 = t.x1 - 1;
    if (y1 >= t.y1) y1 = t.y1 - 1;
    if (x0 > x1 || y0 > y1) return;
    // Edge e runs from P to Q; inside is positive. Top-left rule: a pixel centre
    // exactly on an edge belongs to the triangle only for top or left edges.
    const Vtx* P[3] = {&b, &c, &a};
    const Vtx* Q[3] = {&c, &a, &b};
    float A[3], B[3], C[3];
    bool tl[3];
    for (int e = 0; e < 3; e++) {
        A[e] = P[e]->y - Q[e]->y;
        B[e] = Q[e]->x - P[e]->x;
        C[e] = P[e]->x * Q[e]->y - P[e]->y * Q[e]->x;
        float dx = Q[e]->x - P[e]->x, dy = Q[e]->y - P[e]->y;
        // With inside on the positive side the edges run clockwise on the
        // screen (y down): a top edge runs left to right, a left edge runs up.
        tl[e] = (dy == 0 && dx > 0) || dy < 0;
    }
    // Barycentric weight of vertex a is edge 0 / area, of b edge 1, of c edge 2:
    // every attribute is a plane over the screen.
    float va[kAttrs], vb[kAttrs], vc[kAttrs];
    attrsOf(a, persp, va);
    attrsOf(b, persp, vb);
    attrsOf(c, persp, vc);
    float inv = 1.0f / area;
    float pa[kAttrs], pb[kAttrs], pc[kAttrs];
    for (int i = 0; i < kAttrs; i++) {
        // A value the three corners share stays exactly that value: the edge
        // weights sum to one only within rounding, and coplanar 2D quads of one
        // depth would otherwise fight over the depth test along a diagonal.
        if (va[i] == vb[i] && vb[i] == vc[i]) {
            pa[i] = pb[i] = 0.0f;
            pc[i] = va[i];
            continue;
        }
        pa[i] = (va[i] * A[0] + vb[i] * A[1] + vc[i] * A[2]) * inv;
        pb[i] = (va[i] * B[0] + vb[i] * B[1] + vc[i] * B[2]) * inv;
        pc[i] = (va[i] * C[0] + vb[i] * C[1] + vc[i] * C[2]) * inv;
    }
    Shader resolved;
    const Shader* shp = &shIn;
    if (shIn.anyLod && gHostGfxSoftFastPaths && !persp && pa[kAinv] == 0.0f && pb[kAinv] == 0.0f) {
        resolved = shIn;
        if (resolveLevels(resolved, pa, pb)) shp = &resolved;
    }
    const Shader& sh = *shp;
    const int nAttr = kAu0 + 2 * sh.sets;
    auto white = [](const Vtx& v) { return v.diffuse.r >= 1 && v.diffuse.g >= 1 && v.diffuse.b >= 1 && v.diffuse.a >= 1; };
    if (sh.copy && stencilPassOnly(t) && !(t.depth && (t.zTest || t.zWrite)) && white(a) && white(b) && white(c)) {
        const Texel& tx = sh.tex[0];
        uint32_t alpha = sh.copyAlphaFromDiffuse ? 0xff000000u : 0;
        uint32_t keep = sh.copyAlphaFromDiffuse ? 0x00ffffffu : 0xffffffffu;
        // A texel for each pixel along the row (a screen copy): rows whose ends
        // land on texels as far apart as the pixels are copied whole.
        const float slope = pa[kAu0] * float(tx.w);
        const bool rowCopy = !persp && tx.mag != HG_TEXF_LINEAR && pa[kAv0] == 0.0f && slope > 0.9999f &&
                             slope < 1.0001f && x1 - x0 < 4096;
        for (int y = y0; y <= y1; y++) {
            float fy = float(y);
            float e0 = A[0] * float(x0) + B[0] * fy + C[0];
            float e1 = A[1] * float(x0) + B[1] * fy + C[1];
            float e2 = A[2] * float(x0) + B[2] * fy + C[2];
            uint32_t* out = t.colour + size_t(y) * t.w;
            if (rowCopy) {
                int first = -1, last = -1, count = 0;
                float f0 = e0, f1 = e1, f2 = e2;
                for (int x = x0; x <= x1; x++, f0 += A[0], f1 += A[1], f2 += A[2]) {
                    if (f0 < 0 || f1 < 0 || f2 < 0) continue;
                    if ((f0 == 0 && !tl[0]) || (f1 == 0 && !tl[1]) || (f2 == 0 && !tl[2])) continue;
                    if (first < 0) first = x;
                    last = x;
                    count++;
                }
                if (count == 0) continue;
                auto texelX = [&](int x) { return floorInt((pa[kAu0] * float(x) + pb[kAu0] * fy + pc[kAu0]) * float(tx.w)); };
                int ix0 = texelX(first), ix1 = texelX(last);
                int iy = floorInt((pa[kAv0] * float(first) + pb[kAv0] * fy + pc[kAv0]) * float(tx.h));
                if (count == last - first + 1 && ix1 - ix0 == last - first && ix0 >= 0 && ix1 < tx.w && iy >= 0 &&
                    iy < tx.h) {
                    const uint32_t* from = tx.px + size_t(iy) * tx.w + size_t(ix0);
                    for (int k = 0; k <= last - first; k++) out[first + k] = (from[k] & keep) | alpha;
                    if (t.sTest)
                        for (int x = first; x <= last; x++) stencilUpdate(t, size_t(y) * t.w + size_t(x), t.sPass);
                    continue;
                }
            }
            for (int x = x0; x <= x1; x++, e0 += A[0], e1 += A[1], e2 += A[2]) {
                if (e0 < 0 || e1 < 0 || e2 < 0) continue;
                if ((e0 == 0 && !tl[0]) || (e1 == 0 && !tl[1]) || (e2 == 0 && !tl[2])) continue;
                float fx = float(x);
                float q = persp ? pa[kAinv] * fx + pb[kAinv] * fy + pc[kAinv] : 1.0f;
                float w = q != 0.0f ? 1.0f / q : 1.0f;
                float u = (pa[kAu0] * fx + pb[kAu0] * fy + pc[kAu0]) * w;
                float v = (pa[kAv0] * fx + pb[kAv0] * fy + pc[kAv0]) * w;
                if (t.sTest) stencilUpdate(t, size_t(y) * t.w + size_t(x), t.sPass);
                if (tx.mag == HG_TEXF_LINEAR) {
                    // The blended texel as it is: unpacking a byte and packing it again gives the byte.
                    out[x] = (fetchTexel(tx, u, v, true) & keep) | alpha;
                    continue;
                }
                int ix = address(floorInt(u * float(tx.w)), tx.w, tx.maskU, tx.addrU);
                int iy = address(floorInt(v * float(tx.h)), tx.h, tx.maskV, tx.addrV);
                out[x] = (tx.px[size_t(iy) * tx.w + ix] & keep) | alpha;
            }
        }
        return;
    }
    // With perspective a colour all corners share comes out of the general
    // path's interpolation a rounding away from itself: the cases the span
    // loops learnt later (no texture, the texture factor, the alpha test)
    // interpolate it there as the general path does, so that 3D pictures stay
    // as they were to the bit.
    const bool lateCase = sh.alphaTest || !sh.tex[0].px || sh.modulateFactor;
    if (sh.modulate && stencilPassOnly(t)) {
        Spans sp{A, B, C, tl, pa, pb, pc, x0, x1, y0, y1};
        // Planes that are not finite (a corner at infinity) interpolate to no
        // number even for a shared colour: those keep the interpolation.
        bool finitePlanes = true;
        for (int k = kAr; k <= kAa; k++)
            finitePlanes &= std::isfinite(pa[k]) && std::isfinite(pb[k]) && std::isfinite(pc[k]);
        // The texture factor is one colour on both paths, interpolated or not.
        const bool flatColour = sh.modulateFactor || (!(persp && lateCase) && finitePlanes &&
                                                      std::memcmp(&a.diffuse, &b.diffuse, sizeof(C4)) == 0 &&
                                                      std::memcmp(&a.diffuse, &c.diffuse, sizeof(C4)) == 0);
        const bool linear = sh.tex[0].mag == HG_TEXF_LINEAR, mix = sh.mixT[0] != 0.0f;
        // A mip chain halves its sides: levels below a power-of-two one are powers of two too.
        const bool wrap = wrapsByMask(sh.tex[0]);
        // One loop per blend, filter, level blend and addressing, each free of the others' tests.
        const bool screen = flatColour && !persp && !t.sTest && !(t.depth && (t.zTest || t.zWrite));
        unsigned pick = unsigned(screen) << 5 | sh.fastBlend << 3 | unsigned(linear) << 2 |
                        unsigned(mix) << 1 | unsigned(wrap);
        kSpanLoops[pick](sh, t, sp, sh.modulateFactor ? sh.factor : a.diffuse, flatColour, persp);
        return;
    }
    Frag f;
    float row[kAttrs], at[kAttrs];
    for (int y = y0; y <= y1; y++) {
        float fy = float(y), fx0 = float(x0);
        float e0 = A[0] * fx0 + B[0] * fy + C[0];
        float e1 = A[1] * fx0 + B[1] * fy + C[1];
        float e2 = A[2] * fx0 + B[2] * fy + C[2];
        for (int i = 0; i < nAttr; i++) row[i] = pa[i] * fx0 + pb[i] * fy + pc[i];
        for (int x = x0; x <= x1; x++, e0 += A[0], e1 += A[1], e2 += A[2]) {
            bool in = !(e0 < 0 || e1 < 0 || e2 < 0) &&
                      !((e0 == 0 && !tl[0]) || (e1 == 0 && !tl[1]) || (e2 == 0 && !tl[2]));
            if (in) {
                // Evaluated afresh at each pixel so that long rows do not drift.
                float fx = float(x);
                for (int i = 0; i < nAttr; i++) at[i] = pa[i] * fx + pb[i] * fy + pc[i];
                float w = persp && at[kAinv] != 0.0f ? 1.0f / at[kAinv] : 1.0f;
                f.diffuse = C4{at[kAr] * w, at[kAg] * w, at[kAb] * w, at[kAa] * w};
                f.specular = C4{at[kAsr] * w, at[kAsg] * w, at[kAsb] * w, at[kAsa] * w};
                for (int set = 0; set < sh.sets; set++) {
                    f.u[set] = at[kAu0 + 2 * set] * w;
                    f.v[set] = at[kAv0 + 2 * set] * w;
                }
                f.fog = sh.fog ? at[kAfog] * w : 1.0f;
                if (sh.anyLod) {
                    // d(U/Q)/dx = (dU/dx - u dQ/dx) / Q, and the same along y.
                    const float qx = pa[kAinv], qy = pb[kAinv];
                    for (int set = 0; set < sh.sets; set++) {
                        int ku = kAu0 + 2 * set, kv = kAv0 + 2 * set;
                        f.d[set][0] = (pa[ku] - f.u[set] * qx) * w;
                        f.d[set][1] = (pa[kv] - f.v[set] * qx) * w;
                        f.d[set][2] = (pb[ku] - f.u[set] * qy) * w;
                        f.d[set][3] = (pb[kv] - f.v[set] * qy) * w;
                    }
                } else {
                    std::memset(f.d, 0, sizeof f.d);
                }
                writePixel(sh, t, x, y, at[kAz], f);
            }
        }
        (void)row;
    }
}

void line(const Shader& sh, const Target& t, const Vtx& a, const Vtx& b) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float len = std::fmax(std::fabs(dx), std::fabs(dy));
    int steps = floorInt(len);
    Frag f;
    for (int i = 0; i < steps; i++) {  // the last pixel is left out, as the device does
        float k = steps ? float(i) / float(steps) * (float(steps) / len) : 0.0f;
        int x = floorInt(a.x + dx * k + 0.5f), y = floorInt(a.y + dy * k + 0.5f);
        if (x < t.x0 || y < t.y0 || x >= t.x1 || y >= t.y1) continue;
        interp(a, b, b, 1 - k, k, 0, false, f);
        writePixel(sh, t, x, y, a.z + (b.z - a.z) * k, f);
    }
}

Shader makeShader(const HgDraw& d) {
    const HgState& s = *d.state;
    Shader sh{};
    sh.s = &s;
    sh.stages = kHgStages;
    sh.sets = 1;
    auto texelOf = [&](const HgSurfaceRec* l, int i) {
        Texel tx;
        tx.px = l ? l->argb.data() : nullptr;
        tx.w = l ? int(l->width) : 1;
        tx.h = l ? int(l->height) : 1;
        tx.addrU = s.tss[i][HG_TSS_ADDRESSU];
        tx.addrV = s.tss[i][HG_TSS_ADDRESSV];
        tx.mag = s.tss[i][HG_TSS_MAGFILTER];
        tx.maskU = (tx.w & (tx.w - 1)) == 0 ? tx.w - 1 : -1;
        tx.maskV = (tx.h & (tx.h - 1)) == 0 ? tx.h - 1 : -1;
        return tx;
    };
    bool stageOn = true;  // stages after the first disabled one take no part
    for (int i = 0; i < kHgStages; i++) {
        if (s.tss[i][HG_TSS_COLOROP] == HG_TOP_DISABLE) stageOn = false;
        sh.tex[i] = texelOf(d.textureLevel0[i], i);
        MipChain& m = sh.mip[i];
        m.count = 0;
        for (uint32_t l = 0; l < d.textureLevelCount[i] && l < uint32_t(kHgMaxLevels) && d.textureLevels[i][l]; l++)
            m.level[m.count++] = texelOf(d.textureLevels[i][l], i);
        if (m.count == 0) m.level[m.count++] = sh.tex[i];
        m.base = int(s.tss[i][HG_TSS_MAXMIPLEVEL] < uint32_t(kHgMaxLevels) ? s.tss[i][HG_TSS_MAXMIPLEVEL] : kHgMaxLevels);
        m.minFilter = s.tss[i][HG_TSS_MINFILTER];
        m.mipFilter = s.tss[i][HG_TSS_MIPFILTER];
        m.bias = asFloat(s.tss[i][HG_TSS_MIPMAPLODBIAS]);
        if (stageOn) sh.sets = std::max(sh.sets, int(s.tss[i][HG_TSS_TEXCOORDINDEX] & 3) + 1);
        m.needLod = stageOn && sh.tex[i].px &&
                    ((m.count > 1 && (m.mipFilter != HG_TEXF_NONE || m.base > 0)) || m.minFilter != sh.tex[i].mag);
        sh.anyLod |= m.needLod;
    }
    sh.factor = unpack(s.rs[HG_RS_TEXTUREFACTOR]);
    sh.fogColour = unpack(s.rs[HG_RS_FOGCOLOR]);
    sh.fog = s.rs[HG_RS_FOGENABLE] != 0;
    sh.specular = s.rs[HG_RS_SPECULARENABLE] != 0;
    sh.alphaTest = s.rs[HG_RS_ALPHATESTENABLE] != 0;
    sh.alphaRef = s.rs[HG_RS_ALPHAREF] & 255;
    sh.alphaFunc = s.rs[HG_RS_ALPHAFUNC];
    sh.blend = s.rs[HG_RS_ALPHABLENDENABLE] != 0;
    sh.src = s.rs[HG_RS_SRCBLEND];
    sh.dst = s.rs[HG_RS_DESTBLEND];
    sh.op = s.rs[HG_RS_BLENDOP];
    sh.mask = s.rs[HG_RS_COLORWRITEENABLE] & 15;
    classify(sh);
    return sh;
}

// Which fast path, if any, the shader's state allows.
void classify(Shader& sh) {
    const HgState& s = *sh.s;
    sh.fastBlend = !sh.blend ? kBlendNone
                   : sh.op != HG_BLENDOP_ADD ? kBlendOther
                   : sh.src == HG_BLEND_SRCALPHA && sh.dst == HG_BLEND_INVSRCALPHA ? kBlendAlpha
                   : sh.src == HG_BLEND_SRCALPHA && sh.dst == HG_BLEND_ONE ? kBlendAdditive
                   : sh.src == HG_BLEND_ONE && sh.dst == HG_BLEND_ONE ? kBlendAdd
                                                                            : kBlendOther;
    if (!gHostGfxSoftFastPaths) {
        sh.copy = sh.modulate = false;
        return;
    }
    const uint32_t* t0 = s.tss[0];
    // On the first stage the current colour is the diffuse one.
    auto diffuse = [](uint32_t a) { return a == HG_TA_DIFFUSE || a == HG_TA_CURRENT; };
    bool colourFromTexture = (t0[HG_TSS_COLOROP] == HG_TOP_SELECTARG1 && t0[HG_TSS_COLORARG1] == HG_TA_TEXTURE) ||
                             (t0[HG_TSS_COLOROP] == HG_TOP_MODULATE && t0[HG_TSS_COLORARG1] == HG_TA_TEXTURE &&
                              diffuse(t0[HG_TSS_COLORARG2]));
    bool alphaTexture = (t0[HG_TSS_ALPHAOP] == HG_TOP_SELECTARG1 && t0[HG_TSS_ALPHAARG1] == HG_TA_TEXTURE);
    bool alphaDiffuse = (t0[HG_TSS_ALPHAOP] == HG_TOP_SELECTARG2 && diffuse(t0[HG_TSS_ALPHAARG2]));
    sh.copy = sh.tex[0].px && !sh.anyLod && sh.mixT[0] == 0.0f && colourFromTexture && (alphaTexture || alphaDiffuse) &&
              s.tss[1][HG_TSS_COLOROP] == HG_TOP_DISABLE && (t0[HG_TSS_TEXCOORDINDEX] & 3) == 0 && !sh.fog &&
              !sh.specular && !sh.alphaTest && !sh.blend && sh.mask == 15;
    sh.copyAlphaFromDiffuse = alphaDiffuse;
    bool plainBlend = sh.fastBlend != kBlendOther;
    // The texture times one colour source, diffuse or the texture factor, for
    // colour and alpha alike; without a texture both paths take white texels.
    const bool factor = t0[HG_TSS_COLORARG2] == HG_TA_TFACTOR;
    auto second = [&](uint32_t a) { return factor ? a == HG_TA_TFACTOR : diffuse(a); };
    bool alphaSecond = t0[HG_TSS_ALPHAOP] == HG_TOP_SELECTARG2 && second(t0[HG_TSS_ALPHAARG2]);
    bool alphaTimes = t0[HG_TSS_ALPHAOP] == HG_TOP_MODULATE && t0[HG_TSS_ALPHAARG1] == HG_TA_TEXTURE &&
                      second(t0[HG_TSS_ALPHAARG2]);
    sh.modulate = !sh.anyLod && t0[HG_TSS_COLOROP] == HG_TOP_MODULATE && t0[HG_TSS_COLORARG1] == HG_TA_TEXTURE &&
                  second(t0[HG_TSS_COLORARG2]) && (alphaTexture || alphaSecond || alphaTimes) &&
                  s.tss[1][HG_TSS_COLOROP] == HG_TOP_DISABLE && (t0[HG_TSS_TEXCOORDINDEX] & 3) == 0 && !sh.fog &&
                  !sh.specular && plainBlend && sh.mask == 15;
    sh.modulateFactor = factor;
    sh.modulateAlpha = t0[HG_TSS_ALPHAOP];
}

Target makeTarget(const HgDraw& d) {
    const HgState& s = *d.state;
    Target t{};
    t.colour = d.target->argb.data();
    t.w = int(d.target->width);
    t.h = int(d.target->height);
    t.depth = (d.depth && d.depth->width >= d.target->width && d.depth->height >= d.target->height)
                  ? d.depth->depth.data()
                  : nullptr;
    t.x0 = int(s.viewport.x);
    t.y0 = int(s.viewport.y);
    t.x1 = int(s.viewport.x + s.viewport.width);
    t.y1 = int(s.viewport.y + s.viewport.height);
    if (t.x1 > t.w) t.x1 = t.w;
    if (t.y1 > t.h) t.y1 = t.h;
    t.zTest = s.rs[HG_RS_ZENABLE] != 0;
    t.zWrite = t.zTest && s.rs[HG_RS_ZWRITEENABLE] != 0;  // depth off: the depth buffer is left alone
    t.zFunc = s.rs[HG_RS_ZFUNC];
    uint8_t bits = t.depth ? hostGfxStencilBits(d.depth->format) : 0;
    if (bits && s.rs[HG_RS_STENCILENABLE] && d.depth->stencil.size() == d.depth->depth.size()) {
        t.stencil = const_cast<uint8_t*>(d.depth->stencil.data());
        t.sTest = true;
        t.sMax = uint8_t((1u << bits) - 1);
        t.sFunc = s.rs[HG_RS_STENCILFUNC];
        t.sFail = s.rs[HG_RS_STENCILFAIL];
        t.sZFail = s.rs[HG_RS_STENCILZFAIL];
        t.sPass = s.rs[HG_RS_STENCILPASS];
        t.sRef = uint8_t(s.rs[HG_RS_STENCILREF] & t.sMax);
        t.sMask = uint8_t(s.rs[HG_RS_STENCILMASK] & t.sMax);
        t.sWriteMask = uint8_t(s.rs[HG_RS_STENCILWRITEMASK] & t.sMax);
    }
    return t;
}

void softDraw(const HgDraw& d) {
    Pipeline p;
    setup(p, d);
    Shader sh = makeShader(d);
    Target t = makeTarget(d);
    const HgState& s = *d.state;
    uint32_t cull = s.rs[HG_RS_CULLMODE];
    bool flat = s.rs[HG_RS_SHADEMODE] == 1;
    // A program's vertices are run once each per draw, however many triangles share them.
    static thread_local std::vector<Vtx> ran;
    static thread_local std::vector<uint32_t> ranStamp;
    static thread_local uint32_t stamp;
    static thread_local HgVpMachine machine;
    if (d.program) {
        hostGfxVpMachineBegin(machine, s.vsConst);
        if (ran.size() < d.vertexCount) ran.resize(d.vertexCount), ranStamp.resize(d.vertexCount, 0);
        if (++stamp == 0) std::fill(ranStamp.begin(), ranStamp.end(), 0), stamp = 1;
        p.rhw = false;
    }
    auto vertexAt = [&](uint32_t i) {
        uint32_t at = d.indices ? d.indices[i] : i;
        if (!d.program) return fetch(p, at);
        if (ranStamp[at] != stamp) ran[at] = fetchProgram(d, machine, at), ranStamp[at] = stamp;
        return ran[at];
    };
    auto tri = [&](uint32_t i0, uint32_t i1, uint32_t i2) {
        Vtx poly[9], tmp[9];  // room for the clipped polygon; only the first n are read
        poly[0] = vertexAt(i0), poly[1] = vertexAt(i1), poly[2] = vertexAt(i2);
        int n = 3;
        // A triangle inside both planes clips to itself; most do, so they skip it.
        if (!p.rhw && !(insideNearFar(poly[0]) && insideNearFar(poly[1]) && insideNearFar(poly[2])))
            n = clipNearFar(poly, 3, tmp);
        for (int i = 0; i < n && !p.rhw; i++) toScreen(poly[i], s.viewport);
        for (int i = 1; i + 1 < n; i++) triangle(sh, t, poly[0], poly[i], poly[i + 1], cull, !p.rhw, flat);
    };
    auto seg = [&](uint32_t i0, uint32_t i1) {
        Vtx a = vertexAt(i0), b = vertexAt(i1);
        if (!p.rhw) {
            if (a.w <= 0 || b.w <= 0) return;  // behind the eye: lines are only trivially clipped
            toScreen(a, s.viewport);
            toScreen(b, s.viewport);
        }
        line(sh, t, a, b);
    };
    uint32_t n = d.primCount;
    switch (d.type) {
        case HG_PT_TRIANGLELIST:
            for (uint32_t i = 0; i < n; i++) tri(3 * i, 3 * i + 1, 3 * i + 2);
            break;
        case HG_PT_TRIANGLESTRIP:
            for (uint32_t i = 0; i < n; i++) {
                if (i & 1) tri(i + 1, i, i + 2);  // odd triangles swap to keep the winding
                else tri(i, i + 1, i + 2);
            }
            break;
        case HG_PT_TRIANGLEFAN:
            for (uint32_t i = 0; i < n; i++) tri(0, i + 1, i + 2);
            break;
        case HG_PT_LINELIST:
            for (uint32_t i = 0; i < n; i++) seg(2 * i, 2 * i + 1);
            break;
        case HG_PT_LINESTRIP:
            for (uint32_t i = 0; i < n; i++) seg(i, i + 1);
            break;
        case HG_PT_POINTLIST:
            for (uint32_t i = 0; i < n; i++) {
                Vtx a = vertexAt(i);
                if (!p.rhw) {
                    if (a.w <= 0) continue;
                    toScreen(a, s.viewport);
                }
                int x = floorInt(a.x + 0.5f), y = floorInt(a.y + 0.5f);
                if (x < t.x0 || y < t.y0 || x >= t.x1 || y >= t.y1) continue;
                Frag f;
                interp(a, a, a, 1, 0, 0, false, f);
                writePixel(sh, t, x, y, a.z, f);
            }
            break;
        default: break;
    }
}

void softClear(HgSurfaceRec* target, HgSurfaceRec* depth, const HostGfxViewport& vp, uint32_t flags, uint32_t colour,
               float z, uint32_t stencil) {
    uint32_t x1 = vp.x + vp.width < target->width ? vp.x + vp.width : target->width;
    uint32_t y1 = vp.y + vp.height < target->height ? vp.y + vp.height : target->height;
    if (vp.x >= x1) return;
    if (flags & HG_CLEAR_TARGET)
        for (uint32_t y = vp.y; y < y1; y++) {
            uint32_t* row = target->argb.data() + size_t(y) * target->width;
            std::fill(row + vp.x, row + x1, colour);
        }
    if (!depth || vp.x >= depth->width) return;
    uint32_t dx1 = x1 < depth->width ? x1 : depth->width, dy1 = y1 < depth->height ? y1 : depth->height;
    const uint8_t s = uint8_t(stencil & ((1u << hostGfxStencilBits(depth->format)) - 1));
    for (uint32_t y = vp.y; y < dy1; y++) {
        size_t row = size_t(y) * depth->width;
        if (flags & HG_CLEAR_ZBUFFER) std::fill(depth->depth.data() + row + vp.x, depth->depth.data() + row + dx1, z);
        if (flags & HG_CLEAR_STENCIL)
            std::fill(depth->stencil.data() + row + vp.x, depth->stencil.data() + row + dx1, s);
    }
}

void softPresent(HgSurfaceRec* back, HostWindow* window) {
    if (back && window) hostWindowShowPixels(window, back->argb.data(), int(back->width), int(back->height));
}

void softDrop(const HgSurfaceRec*) {}

}  // namespace

const HostGfxBackendOps hostGfxSoftOps = {"software", softClear, softDraw, softPresent, nullptr, softDrop};
