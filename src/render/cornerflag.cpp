// The corner flag's wind: a gust mode that toggles every 1200 frames, a
// strength drawn now and then (a transition blends the old wave and bends
// into the new), joint bends that stiffen with the strength, and a wave
// that runs out along the cloth's spokes.
#include "render/cornerflag.h"

#include <cmath>
#include <cstring>

#include "match/teamai/environment.h"
#include "render/banner.h"
#include "render/fxgeom.h"
#include "render/prim3d.h"
#include "render/scenedata.h"
#include "render/stadiumbounds.h"
#include "runtime/fade.h"
#include "runtime/view.h"

// Simulates one waving cloth and draws it on the nearest corner post in view, along with the posts
// of the four corners. fxCornerFlagCreate builds the rest shape, colours and posts, then runs
// fxCornerFlagStep once in init mode to shape the cloth. Later steps advance the gust mode,
// strength and transition, reset the cloth to rest, bend it joint by joint and turn it to the
// wind. fxCornerFlagDraw lights this shared cloth for the chosen corner and draws a shifted copy.
// Stepping, drawing and building the posts do nothing while fxCornerFlag is null.
CornerFlagRecord* fxCornerFlag;

const float fxCornerPoints[FX_CORNERS][3] = {
    {-2690.0f, 0.0f, 1740.0f}, {2690.0f, 0.0f, 1740.0f}, {-2690.0f, 0.0f, -1740.0f}, {2690.0f, 0.0f, -1740.0f}};

namespace {

CornerFlagRecord gCorner;

constexpr float kPi = 3.14159265f;
constexpr float kDeg = 0.017453292f;
// Heights above the ground. The upper section, 60 to 80, is as tall as the cloth that hangs beside
// it.
constexpr float kPoleTop = 80.0f, kPoleJoin = 60.0f;
constexpr float kCloth = 20.0f;
constexpr float kSmallBend = 4.0f * kDeg;
constexpr float kStiffBend = 1.3962635f;  // 80 degrees
constexpr float kBendFalloff = 0.6f;
constexpr float kWaveDegrees = 40.0f * kDeg;
constexpr uint32_t kGustFrames = 1200, kGustFrames50 = 1000;
constexpr uint32_t kTransitionTail = 180;
constexpr uint32_t kStrongest = 10;
constexpr float k50Hz = 0.8333333f;
constexpr uint16_t kVideo50Hz = 1;
constexpr float kGreyA = 139.2f, kGreyB = 207.0f;
constexpr float kYellowA[3] = {237, 242, 109}, kYellowB[3] = {240, 244, 124};
constexpr float kClothA = 232.0f, kClothB = 207.0f;
constexpr float kBlueTint[3] = {0.95f, 0.95f, 1.06f};

bool fiftyHz() { return sysGetVideoRate() == kVideo50Hz; }

bool cornerOffscreen(int c) {
    float data[27] = {};
    std::memcpy(data, fxCornerPoints[c], 3 * sizeof(float));
    return fxIsBoxOffscreen(FX_BOX_CORNERS, data, FX_SPACE_LAYER) != 0;
}

// Joints below the strength get a slight 4 degree bend, so strong wind holds the cloth out. The
// bends after them start at stiffness squared times 80 degrees and shrink by 0.6 a joint. Strength
// 1 has stiffness 0.9, which gives 4, 64.8, 38.9, 23.3 degrees and so on.
void computeBends(CornerFlagRecord& r) {
    float a = r.stiffness * r.stiffness * kStiffBend;
    for (uint32_t k = 0; k < FX_CORNER_JOINTS; k++) {
        if (k < r.strength) {
            r.bend[k] = kSmallBend;
        } else {
            r.bend[k] = a;
            a *= kBendFalloff;
        }
    }
}

void computePeriod(CornerFlagRecord& r) {
    // Stronger wind waves faster: strength 1 gives 35 + 58 = 93 steps, strength 10 gives 35, and
    // 50 Hz scales these to 77 and 29. The period is never zero, so the step can divide by it.
    uint32_t p = 35 + uint32_t(65.0f * r.stiffness);
    if (fiftyHz()) p = uint32_t(float(p) * k50Hz);
    r.period = p;
    r.waveCounter = 0;
}

// A new strength: 1 in gust mode 0; in mode 1 the largest of 10..2 that
// divides a draw of 0..109, else 1.
uint32_t drawStrength(const CornerFlagRecord& r) {
    if (r.gustMode == 0) return 1;
    const uint32_t v = sysRandom(110);
    // Counting down lets the largest divisor win: 45 fails 10 and gives 9, 44 gives 4, and 0 gives
    // 10. Of the 110 draws, 26 fall through to 1.
    for (uint32_t k = kStrongest; k >= 2; k--)
        if (v % k == 0) return k;
    return 1;
}

// The old bends, amplitude and wave are saved before computeBends and computePeriod overwrite
// them, because the step blends away from them. s must differ from the current strength, which the
// caller checks.
void startTransition(CornerFlagRecord& r, uint32_t s) {
    const uint32_t old = r.strength;
    r.prevStrength = old;
    r.prevAmplitude = r.amplitude;
    std::memcpy(r.prevBend, r.bend, sizeof r.bend);
    r.prevPeriod = r.period;
    r.prevWaveCounter = r.waveCounter;
    r.strength = s;
    r.amplitude = 0.1f * float(s);
    // stiffness runs against the strength, from 0.9 at 1 down to 0 at 10, and the bends and the
    // period follow it.
    r.stiffness = 1.0f - 0.1f * float(s);
    // Wind picks up fast and dies down slowly: 1 to 4 takes 10 + 12 = 22 steps, 4 to 1 takes 100 +
    // 30 = 130. Choosing by size also keeps the unsigned differences from wrapping.
    r.transitionLength = s > old ? 10 + uint32_t(4.0f * float(s - old)) : 100 + uint32_t(10.0f * float(old - s));
    r.transitionCounter = 1;
    computeBends(r);
    computePeriod(r);
}

float wrapAngle(float a) {
    while (a > kPi) a -= 2.0f * kPi;
    while (a <= -kPi) a += 2.0f * kPi;
    return a;
}

// Turns the part of the cloth beyond spoke k about that spoke. B and its transpose change between
// the cloth's axes and ones in which the spoke lies along x, so a plain turn about x does the
// work. The spoke runs from the origin through vertex k + 2, so k + 3 is the first vertex to move.
void turnAboutSpoke(CornerFlagRecord& r, int k, float angle) {
    const float a = r.spokeA[k], b = r.spokeB[k];
    const float B[9] = {a, -b, 0, b, a, 0, 0, 0, 1};
    const float Bt[9] = {a, b, 0, -b, a, 0, 0, 0, 1};
    float rx[9], m[9];
    fxTurnX(-wrapAngle(angle), rx);
    fxTurnMul(B, rx, m);
    fxTurnMul(m, Bt, m);
    for (int v = k + 3; v < FX_CORNER_CLOTH; v++) {
        float p[3] = {r.cloth[v].x, r.cloth[v].y, r.cloth[v].z};
        fxTurnApply(p, m, p);
        r.cloth[v].x = p[0];
        r.cloth[v].y = p[1];
        r.cloth[v].z = p[2];
    }
}

void lightCloth(CornerFlagRecord& r, const FxColourPair& pair) {
    const float* dir = fxSceneLights.direction;
    for (int k = 0; k < FX_CORNER_CLOTH; k++) {
        // The hub's normal is fixed to point up, y being down. The other vertices average the unit
        // normals of the fan triangles beside them, of which the first and last rim vertices have
        // just one.
        float n[3] = {0.0f, -1.0f, 0.0f};
        if (k > 0) {
            n[1] = 0.0f;
            for (int t = 0; t < 2; t++) {
                const int a = t == 0 ? k - 1 : k, b = t == 0 ? k : k + 1;
                if (a < 1 || b >= FX_CORNER_CLOTH) continue;
                const float p0[3] = {r.cloth[0].x, r.cloth[0].y, r.cloth[0].z};
                const float p1[3] = {r.cloth[a].x, r.cloth[a].y, r.cloth[a].z};
                const float p2[3] = {r.cloth[b].x, r.cloth[b].y, r.cloth[b].z};
                float tn[3];
                fxTriangleNormal(p0, p1, p2, tn);
                const float len = std::sqrt(tn[0] * tn[0] + tn[1] * tn[1] + tn[2] * tn[2]);
                if (len > 0.0f)
                    for (int x = 0; x < 3; x++) n[x] += tn[x] / len;
            }
            const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
            if (len > 0.0f)
                for (float& x : n) x /= len;
        }
        const float d = n[0] * dir[0] + n[1] * dir[1] + n[2] * dir[2];
        fxLitColour(r.cloth[k].rgba, d, 1.0f, pair.a, pair.b);
        fxLitColour(r.cloth[FX_CORNER_CLOTH + k].rgba, -d, 1.0f, pair.a, pair.b);
    }
}

// The rest shape is a 20 x 20 square fanned from vertex 0, its corner at the post's top. Vertices
// 1 to 7 run along the lower edge away from the post, 8 to 13 up the free edge. The back is a
// second set of the same vertices, so that it can be lit separately.
void buildCloth(CornerFlagRecord& r) {
    std::memset(r.rest, 0, sizeof r.rest);
    for (int i = 0; i <= 6; i++) {
        r.rest[1 + i][0] = -3.3333333f * float(i);
        r.rest[1 + i][1] = kCloth;
    }
    for (int i = 1; i <= 6; i++) {
        r.rest[7 + i][0] = -kCloth;
        r.rest[7 + i][1] = (1.0f - float(i) / 6.0f) * kCloth;
    }
    for (int k = 0; k < FX_CORNER_JOINTS; k++) {
        const float x = r.rest[k + 2][0], y = r.rest[k + 2][1];
        const float len = std::sqrt(x * x + y * y);
        r.spokeA[k] = x / len;
        r.spokeB[k] = std::sqrt(1.0f - r.spokeA[k] * r.spokeA[k]);
    }
    for (int k = 0; k < FX_CORNER_CLOTH; k++) {
        GameVertex& v = r.cloth[k];
        v.x = r.rest[k][0];
        v.y = r.rest[k][1];
        v.z = r.rest[k][2];
        if (k == 0) {
            v.u = v.v = 0.0f;
        } else if (k <= 7) {
            v.u = float(k - 1) / 6.0f;
            v.v = 1.0f;
        } else {
            v.u = 1.0f;
            v.v = 1.0f - float(k - 7) / 6.0f;
        }
        r.cloth[FX_CORNER_CLOTH + k] = v;
    }
    int t = 0;
    for (int i = 0; i < 12; i++) {
        r.clothIndices[t++] = 0;
        r.clothIndices[t++] = uint16_t(i + 1);
        r.clothIndices[t++] = uint16_t(i + 2);
    }
    for (int i = 0; i < 12; i++) {
        // The back swaps the last two indices, reversing the winding so that culling tells the two
        // sides apart.
        r.clothIndices[t++] = FX_CORNER_CLOTH;
        r.clothIndices[t++] = uint16_t(i + 16);
        r.clothIndices[t++] = uint16_t(i + 15);
    }
    r.clothBatch = PrimRecord{uint16_t(PRIM_KIND_TRIANGLES | PRIM_TEXTURED | PRIM_SECOND_FORMAT), FX_CORNER_CLOTH_TRIANGLES,
                              {255, 255, 255, 255}, r.drawCloth, r.clothIndices};
}

void buildPoleIndices(CornerFlagRecord& r) {
    int t = 0;
    for (int c = 0; c < FX_CORNERS; c++)
        for (int k = 0; k < FX_CORNER_POLE_SIDES; k++) {
            // Even vertices of a post form the section's upper ring and odd ones its lower ring;
            // the modulo closes the tube.
            const int base = c * FX_CORNER_POLE_VERTS, n = (k + 1) % FX_CORNER_POLE_SIDES;
            const uint16_t a = uint16_t(base + 2 * k), b = uint16_t(a + 1), d = uint16_t(base + 2 * n), e = uint16_t(d + 1);
            const uint16_t tri[6] = {a, b, d, d, b, e};
            for (uint16_t i : tri) r.poleIndices[t++] = i;
        }
    // The caps over the posts' tops (the upper sections only).
    for (int c = 0; c < FX_CORNERS; c++)
        for (int i = 0; i < 6; i++) {
            const int base = c * FX_CORNER_POLE_VERTS;
            r.poleIndices[t++] = uint16_t(base);
            r.poleIndices[t++] = uint16_t(base + 2 * (i + 2));
            r.poleIndices[t++] = uint16_t(base + 2 * (i + 1));
        }
    r.upperBatch = PrimRecord{uint16_t(PRIM_KIND_TRIANGLES | PRIM_TEXTURED | PRIM_SECOND_FORMAT), FX_CORNER_UPPER_TRIANGLES,
                              {255, 255, 255, 255}, r.upper, r.poleIndices};
    // The lower sections use the same index list but stop after the side triangles, so the caps
    // must stay at its end.
    r.lowerBatch = PrimRecord{uint16_t(PRIM_KIND_TRIANGLES | PRIM_TEXTURED), FX_CORNER_SIDE_TRIANGLES, {255, 255, 255, 255},
                              r.lower, r.poleIndices};
}

void pair(FxColourPair& p, const float a[3], const float b[3]) {
    for (int c = 0; c < 3; c++) {
        p.a[c] = a[c];
        p.b[c] = b[c];
    }
    p.a[3] = p.b[3] = 255.0f;
}

// Layer space is a fifth of the scale fxShadeAt is given, with x mirrored: the corner at x -2690,
// z 1740 is looked up at 13450, 8700.
float cornerShade(int c) { return fxShadeAt(-5.0f * fxCornerPoints[c][0], 5.0f * fxCornerPoints[c][2]); }

}  // namespace

// Multiplies into the pair, so it belongs once on freshly set colours; a second call would darken
// them again. Without grey light or weather, an a component of 200 becomes 194 at s = 0 and 114 at
// s = 1.
void fxShadeColours(float s, FxColourPair& p) {
    float fa[3], fb[3];
    if (fxSceneIsGreyLight()) {
        for (int c = 0; c < 3; c++) {
            fa[c] = (0.97f - 0.7f * s) * kBlueTint[c];
            fb[c] = (0.86f - 0.76f * s) * kBlueTint[c];
        }
    } else if (fxSceneOptions.weather) {
        fa[0] = fa[1] = fa[2] = 0.97f - 0.52f * s;
        fb[0] = fb[1] = fb[2] = 0.93f - 0.48f * s;
    } else {
        fa[0] = fa[1] = fa[2] = 0.97f - 0.4f * s;
        fb[0] = fb[1] = fb[2] = 0.95f - 0.45f * s;
    }
    for (int c = 0; c < 3; c++) {
        p.a[c] *= fa[c];
        p.b[c] *= fb[c];
    }
}

void fxCornerPolesBuild(const float shade[FX_CORNERS]) {
    if (!fxCornerFlag) return;
    CornerFlagRecord& r = *fxCornerFlag;
    const float* dir = fxSceneLights.direction;
    const float greyA[3] = {kGreyA, kGreyA, kGreyA}, greyB[3] = {kGreyB, kGreyB, kGreyB};
    float yellowA[3], yellowB[3];
    for (int c = 0; c < 3; c++) {
        yellowA[c] = fxSceneLights.ambient[c] * kYellowA[c];
        yellowB[c] = fxSceneLights.light[c] * kYellowB[c];
    }
    for (int c = 0; c < FX_CORNERS; c++) {
        FxColourPair grey, yellow;
        pair(grey, greyA, greyB);
        pair(yellow, yellowA, yellowB);
        fxShadeColours(shade[c], grey);
        fxShadeColours(shade[c], yellow);
        const float* at = fxCornerPoints[c];
        for (int k = 0; k < FX_CORNER_POLE_SIDES; k++) {
            const float ang = float(k) * 45.0f * kDeg, cs = std::cos(ang), sn = std::sin(ang);
            const float p[3] = {at[0] + cs, at[1], at[2] + sn};
            GameVertex* up = &r.upper[c * FX_CORNER_POLE_VERTS + 2 * k];
            GameVertex* lo = &r.lower[c * FX_CORNER_POLE_VERTS + 2 * k];
            up[0] = GameVertex{p[0], p[1] - kPoleTop, p[2], {}, 0.0f, 0.0f};
            up[1] = GameVertex{p[0], p[1] - kPoleJoin, p[2], {}, 0.0f, 1.0f};
            lo[0] = GameVertex{p[0], p[1] - kPoleJoin, p[2], {}, 0.0f, 0.0f};
            lo[1] = GameVertex{p[0], p[1], p[2], {}, 0.0f, 1.0f};
            // The top ring's normal leans halfway between outward and up, (cs, -1, sn) over the
            // square root of 2. The rings below use the plain outward normal.
            const float rl = std::sqrt(cs * cs + 1.0f + sn * sn);
            const float dTop = (cs * dir[0] - dir[1] + sn * dir[2]) / rl;
            const float dSide = cs * dir[0] + sn * dir[2];
            fxLitColour(up[0].rgba, dTop, 1.0f, grey.a, grey.b);
            fxLitColour(up[1].rgba, dSide, 1.0f, grey.a, grey.b);
            fxLitColour(lo[0].rgba, dSide, 1.0f, yellow.a, yellow.b);
            std::memcpy(lo[1].rgba, lo[0].rgba, 4);
        }
    }
}

void fxCornerFlagCreate() {
    if (fxCornerFlag) return;
    CornerFlagRecord& r = gCorner;
    r = CornerFlagRecord{};
    r.drawnCorner = -1;
    fxTurnY(-taiVectorAngleRadians(taiGetWindVector()), r.placement);
    // Set before the build is finished because fxCornerPolesBuild and fxCornerFlagStep work
    // through this pointer.
    fxCornerFlag = &r;
    float shade[FX_CORNERS];
    for (int c = 0; c < FX_CORNERS; c++) {
        shade[c] = cornerShade(c);
        float a[3], b[3];
        for (int k = 0; k < 3; k++) {
            a[k] = fxSceneLights.ambient[k] * kClothA;
            b[k] = fxSceneLights.light[k] * kClothB;
        }
        pair(r.clothColours[c], a, b);
        fxShadeColours(shade[c], r.clothColours[c]);
    }
    buildCloth(r);
    buildPoleIndices(r);
    fxCornerPolesBuild(shade);
    r.waving = uint32_t(fxSceneGetFlag4());
    r.init = 1;
    // The init step skips the waving and visibility tests, so a flag that does not wave still gets
    // its bent shape once.
    fxCornerFlagStep();
    r.init = 0;
}

void fxCornerFlagDestroy() { fxCornerFlag = nullptr; }

void fxCornerFlagStep() {
    if (!fxCornerFlag) return;
    CornerFlagRecord& r = *fxCornerFlag;
    if (!r.init) {
        // A still flag, or one with no corner in view, skips the whole step, so the gust timer and
        // the waves stand still too.
        if (!r.waving) return;
        bool any = false;
        for (int c = 0; c < FX_CORNERS && !any; c++) any = !cornerOffscreen(c);
        if (!any) return;
    } else {
        r.gustMode = r.gustTimer = 0;
        r.strength = 1;
        r.amplitude = 0.1f;
        r.stiffness = 0.9f;
        r.transitionLength = r.transitionCounter = 0;
        computeBends(r);
        computePeriod(r);
    }
    if (++r.gustTimer >= (fiftyHz() ? kGustFrames50 : kGustFrames)) {
        r.gustTimer = 0;
        r.gustMode ^= 1;
    }
    // In gust mode 0 the draw is 1, so a strong wind can fall back to 1 and then stays there. No
    // new strength is drawn until the running transition and its tail of 180 steps are over.
    if (r.transitionCounter == 0 && sysRandom(20) == 0) {
        const uint32_t s = drawStrength(r);
        if (s != r.strength) startTransition(r, s);
    }
    // During a transition the bends and the waves blend from the old
    // strength's into the new one's.
    const bool blending = r.transitionCounter != 0 && r.transitionCounter < r.transitionLength;
    const float t = blending ? float(r.transitionCounter) / float(r.transitionLength) : 1.0f;
    float bend[FX_CORNER_JOINTS];
    for (int k = 0; k < FX_CORNER_JOINTS; k++) bend[k] = blending ? t * r.bend[k] + (1.0f - t) * r.prevBend[k] : r.bend[k];
    if (++r.waveCounter >= r.period) r.waveCounter = 0;
    if (blending && ++r.prevWaveCounter >= r.prevPeriod) r.prevWaveCounter = 0;
    const float phase = float(r.waveCounter) / float(r.period);
    const float prevPhase = r.prevPeriod ? float(r.prevWaveCounter) / float(r.prevPeriod) : 0.0f;
    if (r.transitionCounter != 0 && ++r.transitionCounter > r.transitionLength + kTransitionTail) r.transitionCounter = 0;
    // Vertices 0 and 1 lie on the post's axis, where neither the bends nor the turn to the wind
    // moves them, so they are left out here and below.
    for (int k = 2; k < FX_CORNER_CLOTH; k++) {
        r.cloth[k].x = r.rest[k][0];
        r.cloth[k].y = r.rest[k][1];
        r.cloth[k].z = r.rest[k][2];
    }
    // The outermost joint goes first. A turn moves just the vertices beyond its spoke, so each
    // spoke still lies in its rest direction when its own turn comes, as spokeA and spokeB
    // require. Going outwards instead would bend about stale axes.
    for (int k = FX_CORNER_JOINTS - 1; k >= 0; k--) {
        // f is 1 at joint 0 and falls outwards, to 0.625 at joint 5. It shrinks the wave and also
        // shifts its phase: as phase grows, a given point of the sine moves to a smaller f, so the
        // wave runs away from the post.
        const float f = (1.0f - 0.1f * float(k)) * (1.0f - 0.1f * float(k)) * 0.5f + 0.5f;
        float angle = bend[k];
        if (r.waving) {
            float wave = std::sin((f + phase) * 2.0f * kPi) * r.amplitude * f * kWaveDegrees;
            if (blending)
                wave = t * wave + (1.0f - t) * std::sin((f + prevPhase) * 2.0f * kPi) * r.prevAmplitude * f * kWaveDegrees;
            angle += wave;
        }
        turnAboutSpoke(r, k, angle);
    }
    for (int k = 2; k < FX_CORNER_CLOTH; k++) {
        float p[3] = {r.cloth[k].x, r.cloth[k].y, r.cloth[k].z};
        fxTurnApply(p, r.placement, p);
        r.cloth[k].x = p[0];
        r.cloth[k].y = p[1];
        r.cloth[k].z = p[2];
        r.cloth[FX_CORNER_CLOTH + k].x = p[0];
        r.cloth[FX_CORNER_CLOTH + k].y = p[1];
        r.cloth[FX_CORNER_CLOTH + k].z = p[2];
    }
}

void fxCornerFlagDraw() {
    if (!fxCornerFlag) return;
    CornerFlagRecord& r = *fxCornerFlag;
    float eye[3];
    sysViewGetEye(eye);
    // The eye is brought into the corners' layer space, a fifth of the scale with x mirrored, so
    // the distances below compare like with like.
    const float layerEye[3] = {-0.2f * eye[0], 0.2f * eye[1], 0.2f * eye[2]};
    int best = -1;
    float bestD = 0.0f;
    for (int c = 0; c < FX_CORNERS; c++) {
        if (cornerOffscreen(c)) continue;
        float d = 0.0f;
        for (int a = 0; a < 3; a++) d += (fxCornerPoints[c][a] - layerEye[a]) * (fxCornerPoints[c][a] - layerEye[a]);
        if (best < 0 || d < bestD) {
            best = c;
            bestD = d;
        }
    }
    r.drawnCorner = best;
    // With no corner in view the posts are skipped as well; otherwise the batches below draw the
    // posts of the four corners but the cloth at the nearest alone.
    if (best < 0) return;
    lightCloth(r, r.clothColours[best]);
    sprDevResetState();
    grSetDrawBlend(SPR_BLEND_NONE, 0);
    grSetDrawCull(1);
    sprDevBeginDraw();
    grSetDrawTexture(FX_CORNER_FLAG_TEXTURE);
    // The cloth stands on the post's top: its vertices moved there (the
    // same as drawing it under that translation of the view).
    const float at[3] = {fxCornerPoints[best][0], fxCornerPoints[best][1] - kPoleTop, fxCornerPoints[best][2]};
    // The shift goes into a copy because r.cloth must stay about the origin. A still flag is not
    // reset between draws, so shifting it in place would carry it further off each time.
    for (int k = 0; k < 2 * FX_CORNER_CLOTH; k++) {
        r.drawCloth[k] = r.cloth[k];
        r.drawCloth[k].x += at[0];
        r.drawCloth[k].y += at[1];
        r.drawCloth[k].z += at[2];
    }
    sprDevDrawPrimitive(&r.clothBatch);
    sprDevDrawPrimitive(&r.upperBatch);
    sprDevDrawPrimitive(&r.lowerBatch);
}
