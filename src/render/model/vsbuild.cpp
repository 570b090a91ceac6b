/*
 * Turns the draw state in grShaderKey into a vertex program: a token declaration of the inputs,
 * the program as text, then a device handle made from both. The text grows fragment by fragment,
 * with the current position and normal carried as operand words that a fragment may replace with a
 * new temporary. The declaration and the text number the inputs separately, so both must walk the
 * key in the same order. Output buffer, temporaries and program storage are global or static, so
 * builds cannot overlap. The start and shutdown hooks at the end bracket the shading state's life.
 */
#include "render/model/vsbuild.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "platform/host/gfx/device.h"
#include "platform/host/gfx/helpers.h"
#include "platform/host/gfx/vprog.h"
#include "render/lifecycle.h"
#include "render/model/shading.h"
#include "render/renderer.h"
#include "render/view/frame.h"

// Must be filled before a build and stay unchanged through it, because the declaration and the
// text each read it afresh.
ShaderKey grShaderKey;

namespace {

// --- operand words: bits 24..31 the file, 8..19 up to four 3-bit selectors
// (1 x .. 4 w, 0 ends), 0..7 the register plus 96; negated operands negative.
enum : uint32_t {
    VS_TEMP = 0, VS_CONST = 2, VS_INPUT = 3, VS_ADDR = 4, VS_COLOUR = 5, VS_TEXOUT = 6, VS_POS = 7, VS_FOG = 8,
    VS_RELCONST = 9,
};
// Registers must lie in -96..159 to fit the low byte; beyond that they would spill into the
// selector bits.
constexpr int32_t kRegBias = 96;

// For example v3 is 3 << 24 | 99, or 0x03000063.
constexpr int32_t op(uint32_t file, int reg) { return int32_t(file << 24 | uint32_t(reg + kRegBias)); }
constexpr int32_t kNone = op(VS_CONST, 0);  // c0, no selectors: no register

// Replaces whatever selectors the word had: r2 (0x62) with "xz" becomes 0x1962. It edits the bits
// in place, so select first and negate afterwards; on a negated word the masks would hit the wrong
// bits.
int32_t sel(int32_t word, const char* letters) {
    uint32_t bits = 0;
    for (int i = 0; letters[i] && i < 4; i++) {
        const char* at = std::strchr("xyzw", letters[i]);
        bits |= uint32_t(at ? at - "xyzw" + 1 : 0) << (3 * i);
    }
    return int32_t(uint32_t(word) & ~0xfff00u) | int32_t(bits << 8);
}
int32_t selIndex(int32_t word, int component) {
    const char letter[2] = {"xyzw"[component & 3], 0};
    return sel(word, letter);
}
int32_t neg(int32_t word) { return -word; }
uint32_t fileOf(int32_t word) { return uint32_t(word < 0 ? -word : word) >> 24; }
int regOf(int32_t word) { return int(uint32_t(word < 0 ? -word : word) & 255) - kRegBias; }

// --- temporaries

constexpr int kTemps = 12;
// One slot more than there are temporaries, so that twelve free registers still leave read and
// write apart and equality can only mean that none is free.
constexpr int kRing = 13;
struct TempRing {
    uint8_t slot[kRing];
    int read, write;
    uint8_t uses[kTemps];
} gTemps;

int stepDown(int at) { return at == 0 ? kRing - 1 : at - 1; }

// --- text

struct Out {
    char* p;
    size_t at, cap;
    bool full;
} gOut;

// The test leaves room for the terminator. Once a piece does not fit, full stays set and later,
// shorter pieces are dropped too, so the text never resumes after a gap.
void put(const char* s) {
    const size_t n = std::strlen(s);
    if (gOut.full || gOut.at + n >= gOut.cap) {
        gOut.full = true;
        return;
    }
    std::memcpy(gOut.p + gOut.at, s, n + 1);
    gOut.at += n;
}

void putOperand(int32_t word) {
    char b[32];
    if (word < 0) put("-");
    const uint32_t w = uint32_t(word < 0 ? -word : word);
    const int reg = regOf(word);
    switch (w >> 24) {
        case VS_TEMP: case 1: std::snprintf(b, sizeof b, "r%d", reg); break;
        case VS_CONST: std::snprintf(b, sizeof b, "c%d", reg); break;
        case VS_INPUT: std::snprintf(b, sizeof b, "v%d", reg); break;
        case VS_ADDR: std::snprintf(b, sizeof b, "a%d", reg); break;
        case VS_COLOUR: std::snprintf(b, sizeof b, "oD%d", reg); break;
        case VS_TEXOUT: std::snprintf(b, sizeof b, "oT%d", reg); break;
        case VS_POS: std::snprintf(b, sizeof b, "oPos"); break;
        case VS_FOG: std::snprintf(b, sizeof b, "oFog"); break;
        case VS_RELCONST: std::snprintf(b, sizeof b, "c[a0.x+%d]", reg); break;
        default: b[0] = 0; break;
    }
    put(b);
    uint32_t bits = (w >> 8) & 0xfff;
    if (!bits) return;
    put(".");
    // Selectors come out from the low bits up and stop at the first 0: 0x1962 holds 1 then 3 and
    // prints as r2.xz.
    for (; bits & 7; bits >>= 3) {
        const char letter[2] = {"?xyzw"[bits & 7], 0};
        put(letter);
    }
}

void emit(const char* mnemonic, std::initializer_list<int32_t> operands) {
    put(mnemonic);
    put(" ");
    bool first = true;
    for (int32_t o : operands) {
        if (!first) put(",");
        putOperand(o);
        first = false;
    }
    put("\n");
}

int32_t temp() { return op(VS_TEMP, vsTempAlloc()); }
// Gives back temporaries only and ignores inputs and constants, so callers can release pos or
// normal without knowing whether a fragment has replaced it.
void release(int32_t word) {
    if (fileOf(word) <= 1 && word != kNone) vsTempFree(regOf(word));
}

// The inputs the declaration gave each part of the vertex.
struct Inputs {
    int32_t weights, indices, normal, colour, tex0, morph0;
};

// Numbers must match the order of vsBuildDecl. With weights, bones, normal, colour and one
// coordinate set they are v1 to v5, and the morph deltas start at v6.
Inputs inputsOf(const ShaderKey& k) {
    Inputs in{kNone, kNone, kNone, kNone, kNone, kNone};
    int next = 1;  // v0 the position
    if (k.hasWeights) in.weights = op(VS_INPUT, next++);
    if (k.boneCount) in.indices = op(VS_INPUT, next++);
    if (k.hasNormal) in.normal = op(VS_INPUT, next++);
    // The tangent is not read but still occupies a register, so it has to be counted.
    if (k.hasTangent) next++;
    if (k.hasColour) in.colour = op(VS_INPUT, next++);
    if (k.texCoordCount) in.tex0 = op(VS_INPUT, next);
    next += k.texCoordCount;
    in.morph0 = op(VS_INPUT, next);
    return in;
}

const int32_t c57 = op(VS_CONST, 57);

// Diffuse accumulator D: the first term writes it, later ones add.
struct Diffuse {
    int32_t reg;
};
// The accumulator is allocated by its first term, so a register still equal to kNone afterwards
// tells lighting that no light contributed.
void addTerm(Diffuse& d, int32_t a, int32_t b) {
    if (d.reg == kNone) {
        d.reg = temp();
        emit("mul", {d.reg, a, b});
    } else {
        emit("mad", {d.reg, a, b, d.reg});
    }
}

const char* const kMasks[4] = {"x", "xy", "xyz", "xyzw"};

// Directional (two constants each) or hemisphere (three) lights, up to four a group.
void groupedLights(Diffuse& d, int& n, int32_t normal, int count, bool hemi) {
    const int stride = hemi ? 3 : 2;
    for (int first = 0; first < count; first += 4) {
        const int in = count - first < 4 ? count - first : 4;
        const int32_t s = temp();
        for (int i = 0; i < in; i++) emit("dp3", {selIndex(s, i), normal, op(VS_CONST, n - stride * i)});
        const int32_t m = in == 4 ? s : sel(s, kMasks[in - 1]);
        // Maps the cosine from -1..1 to 0..1 with c57.w = 0.5, so surfaces facing away still get a
        // share: -1 gives 0, 0 gives 0.5.
        if (hemi) emit("mad", {m, m, sel(c57, "w"), sel(c57, "w")});
        else emit("max", {m, m, sel(c57, "x")});
        for (int i = 0; i < in; i++) {
            if (hemi) {
                addTerm(d, op(VS_CONST, n - 3 * i - 1), selIndex(s, i));
                // The third constant is added unscaled: v0 is declared with three floats, so its w
                // reads as 1. Using an input as the factor also keeps the instruction to the one
                // constant register that vs.1.1 allows.
                addTerm(d, op(VS_CONST, n - 3 * i - 2), sel(op(VS_INPUT, 0), "w"));
            } else {
                addTerm(d, selIndex(s, i), op(VS_CONST, n - 2 * i - 1));
            }
        }
        release(s);
        n -= stride * in;
    }
}

// Takes three constants a light, downwards from n: position, attenuation factors in x and y,
// colour. The caller's n is left at the first constant of the next group.
void pointLights(Diffuse& d, int& n, int32_t pos, int32_t normal, int count) {
    if (!count) return;
    const int32_t a = temp(), l = temp();
    const int32_t dist = sel(l, "x"), ax = sel(a, "x");
    for (int i = 0; i < count; i++, n -= 3) {
        emit("sub", {sel(l, "xyz"), op(VS_CONST, n), pos});
        emit("dp3", {ax, sel(normal, "xyz"), sel(l, "xyz")});
        emit("max", {ax, ax, sel(c57, "x")});
        // The squared length overwrites l.x, so the dot product with the normal has to come before
        // it.
        emit("dp3", {dist, sel(l, "xyz"), sel(l, "xyz")});
        emit("rsq", {dist, dist});
        // The light vector was not normalized, so the clamped dot product is divided by the
        // distance here; the reciprocal after it recovers the distance itself.
        emit("mul", {ax, ax, dist});
        emit("rcp", {dist, dist});
        // Attenuation 1 / (c(n-1).x + c(n-1).y x distance).
        emit("mad", {dist, dist, sel(op(VS_CONST, n - 1), "y"), sel(op(VS_CONST, n - 1), "x")});
        // With factors (1, 0.1) and distance 10 the sum is 2 and the light is scaled by 0.5.
        emit("rcp", {dist, dist});
        emit("mul", {ax, ax, dist});
        addTerm(d, ax, op(VS_CONST, n - 2));
    }
    release(a);
    release(l);
}

void lighting(const ShaderKey& k, int32_t pos, int32_t normal, int32_t colour) {
    Diffuse d{kNone};
    // All three light kinds share one run of constants, so they must be loaded in this order:
    // directional, point, hemisphere.
    int n = 95;
    groupedLights(d, n, normal, k.dirLights, false);
    pointLights(d, n, pos, normal, k.pointLights);
    groupedLights(d, n, normal, k.hemiLights, true);
    const bool constant = !k.hasColour;
    if (d.reg != kNone) {
        const int32_t t = temp();
        // A constant colour is c69, and vs.1.1 can read only one constant register per
        // instruction, so the ambient c68 needs a separate add. A vertex colour is an input and
        // fits in one mad.
        if (constant) {
            emit("mul", {sel(t, "xyz"), d.reg, colour});
            emit("add", {sel(t, "xyz"), t, op(VS_CONST, 68)});
        } else {
            emit("mad", {sel(t, "xyz"), d.reg, colour, op(VS_CONST, 68)});
        }
        emit("mul", {sel(op(VS_COLOUR, 0), "xyz"), t, op(VS_CONST, 72)});
        release(t);
        if (constant) {
            // The same one-constant limit: c69 passes through a temporary before it is multiplied
            // by c72.
            const int32_t u = temp();
            emit("mov", {sel(u, "w"), colour});
            emit("mul", {sel(op(VS_COLOUR, 0), "w"), u, op(VS_CONST, 72)});
            release(u);
        } else {
            emit("mul", {sel(op(VS_COLOUR, 0), "w"), colour, op(VS_CONST, 72)});
        }
        release(d.reg);
    } else {
        // Without lights the result is ambient times c72, alpha included; the vertex or constant
        // colour is not read.
        const int32_t t = temp();
        emit("mov", {t, op(VS_CONST, 68)});
        emit("mul", {op(VS_COLOUR, 0), t, op(VS_CONST, 72)});
        release(t);
    }
    if (k.specular && !k.normalCoords) {
        const int32_t s = temp();
        // lit wants the diffuse dot in x, the highlight dot in y and the exponent in w. The same
        // dot serves both, and z comes back as y to the power w, or 0 when the surface faces away.
        emit("dp3", {sel(s, "xy"), normal, neg(op(VS_CONST, 63))});
        emit("mov", {sel(s, "w"), sel(op(VS_CONST, 70), "w")});
        emit("lit", {s, s});
        emit("mul", {op(VS_COLOUR, 1), sel(s, "z"), op(VS_CONST, 70)});
        release(s);
    }
}

}  // namespace

// Has to run before each program, as vsBuildText does, so that register numbers do not depend on
// the previous build.
void vsTempReset() {
    for (int i = 0; i < kRing; i++) gTemps.slot[i] = uint8_t(i < kTemps ? i : 0);
    gTemps.read = kTemps - 1;
    gTemps.write = kTemps;
    std::memset(gTemps.uses, 0, sizeof gTemps.uses);
}

int vsTempAlloc() {
    // Program text built here keeps at most six temporaries live at once, so it does not reach
    // this case.
    if (gTemps.read == gTemps.write) return 0;  // all twelve live
    const int reg = gTemps.slot[gTemps.read];
    gTemps.read = stepDown(gTemps.read);
    gTemps.uses[reg]++;
    return reg;
}

void vsTempFree(int reg) {
    // Out-of-range registers and those not in use are ignored, so a second free cannot put a
    // register in the ring twice.
    if (reg < 0 || reg >= kTemps || gTemps.uses[reg] == 0) return;
    if (--gTemps.uses[reg]) return;
    gTemps.slot[gTemps.write] = uint8_t(reg);
    gTemps.write = stepDown(gTemps.write);
}

int vsBuildDecl(uint32_t* tokens) {
    const ShaderKey& k = grShaderKey;
    int n = 0, reg = 0;
    auto add = [&](uint32_t t) {
        // Tokens beyond the limit are dropped, and the last place is kept for the end token.
        if (n < VS_DECL_TOKENS - 1) tokens[n++] = t;
    };
    add(hostGfxDeclStream(0));
    add(hostGfxDeclReg(reg++, HG_DECLTYPE_FLOAT3));
    if (k.hasWeights) add(hostGfxDeclReg(reg++, HG_DECLTYPE_PACKEDCOLOR));
    if (k.boneCount) add(hostGfxDeclReg(reg++, HG_DECLTYPE_PACKEDCOLOR));
    if (k.hasNormal) add(hostGfxDeclReg(reg++, HG_DECLTYPE_FLOAT3));
    if (k.hasTangent) add(hostGfxDeclReg(reg++, HG_DECLTYPE_FLOAT3));
    if (k.hasColour) add(hostGfxDeclReg(reg++, HG_DECLTYPE_PACKEDCOLOR));
    for (int i = 0; i < k.texCoordCount; i++) add(hostGfxDeclReg(reg++, HG_DECLTYPE_FLOAT2));
    // Each morph target has its own stream, but the register numbers run on from the base
    // stream's.
    for (int j = 1; j <= k.morphCount; j++) {
        add(hostGfxDeclStream(uint32_t(j)));
        add(hostGfxDeclReg(reg++, HG_DECLTYPE_FLOAT3));
    }
    tokens[n++] = kHgDeclEnd;
    return n;
}

// Later fragments must see the position and normal as moved by earlier ones, so the order morph,
// skin, extrude, project is fixed.
size_t vsBuildText(char* buffer, size_t bytes) {
    if (!buffer || bytes == 0) return 0;
    gOut = Out{buffer, 0, bytes, false};
    buffer[0] = 0;
    const ShaderKey& k = grShaderKey;
    const Inputs in = inputsOf(k);
    put("vs.1.1\n");
    vsTempReset();
    const int32_t v0 = op(VS_INPUT, 0);
    int32_t pos = v0, normal = in.normal;
    const int32_t colour = k.hasColour ? in.colour : op(VS_CONST, 69);
    const bool anyLight = k.dirLights || k.pointLights || k.hemiLights;
    const bool lit = k.lightMode != 0 && k.lightMode != 3 && k.lightMode != 6;
    const bool needNormal = k.lightMode == 4 || k.normalCoords || k.specular || k.reflection ||
                            (anyLight && lit && k.hasNormal);
    // Dot products with the zero vector give 0, so the fragments below need no variant for formats
    // without normals.
    if (needNormal && !k.hasNormal) {
        normal = temp();
        emit("mov", {sel(normal, "xyz"), sel(c57, "x")});  // a zero vector
    }
    if (k.morphCount) {
        const int32_t p = temp();
        // Inputs are read-only, and vs.1.1 reads one input register per instruction, so the sum
        // needs a temporary. The full copy also carries w = 1 over. Only positions are morphed,
        // not normals.
        emit("mov", {p, v0});
        for (int i = 0; i < k.morphCount; i++)
            emit("mad", {sel(p, "xyz"), op(VS_INPUT, regOf(in.morph0) + i), selIndex(op(VS_CONST, 81 + i / 4), i % 4), p});
        pos = p;
    }
    if (k.boneCount) {
        const int32_t s = temp(), idx = temp();
        const int32_t rel = op(VS_RELCONST, 0), a0 = sel(op(VS_ADDR, 0), "x");
        emit("mul", {idx, in.indices, sel(c57, "z")});  // packed indices to register offsets
        int32_t n = kNone;
        // A single bone moves the vertex at full strength; no weights are read.
        if (k.boneCount == 1) {
            emit("mov", {a0, sel(idx, "x")});
            emit("m4x3", {s, pos, rel});
            if (needNormal) {
                n = temp();
                emit("m3x3", {n, normal, rel});
            }
        } else {
            const int32_t t = temp();
            emit("mov", {a0, sel(idx, "x")});
            emit("m4x3", {s, pos, rel});
            emit("mul", {sel(s, "xyz"), sel(s, "xyz"), sel(in.weights, "x")});
            if (needNormal) {
                n = temp();
                emit("m3x3", {n, normal, rel});
                emit("mul", {sel(n, "xyz"), sel(n, "xyz"), sel(in.weights, "x")});
            }
            // Every bone transforms the original position and normal, which is why these are
            // released only after the loop. The results are summed by weight in s and n, with t as
            // scratch for both.
            for (int b = 1; b < k.boneCount && b < 4; b++) {
                emit("mov", {a0, selIndex(idx, b)});
                emit("m4x3", {t, pos, rel});
                emit("mad", {sel(s, "xyz"), sel(t, "xyz"), selIndex(in.weights, b), sel(s, "xyz")});
                if (needNormal) {
                    emit("m3x3", {t, normal, rel});
                    emit("mad", {sel(n, "xyz"), sel(t, "xyz"), selIndex(in.weights, b), sel(n, "xyz")});
                }
            }
            release(t);
        }
        release(idx);
        release(pos);
        release(normal);
        pos = s;
        if (n != kNone) normal = n;
        // m4x3 writes only x, y and z; the projection and fog below need w = 1.
        emit("mov", {sel(s, "w"), sel(v0, "w")});
    }
    if (k.lightMode == 4) {
        // Vertices whose normal faces away from c75 move along it.
        const int32_t e = temp(), d = temp();
        emit("dp3", {d, normal, neg(op(VS_CONST, 75))});
        // Gives 1 when the normal is at right angles to c75 or faces away, else 0. A zero normal
        // also gives 1, so without normals every vertex moves.
        emit("sge", {sel(d, "x"), d, sel(c57, "x")});
        emit("mad", {e, op(VS_CONST, 75), sel(d, "x"), pos});
        emit("mov", {sel(e, "w"), sel(v0, "w")});
        release(d);
        release(pos);
        pos = e;
    }
    // Reads c58..c61. Projection and fog both take the final model-space position, so fog follows
    // skinning and extrusion.
    emit("m4x4", {op(VS_POS, 0), pos, op(VS_CONST, 58)});
    emit("dp4", {op(VS_FOG, 0), pos, op(VS_CONST, 67)});
    // c75 is the plane here, the direction in mode 4 and the first row for texTransform, so one
    // program cannot give these uses different values.
    if (k.lightMode == 3) {
        emit("dp4", {sel(op(VS_COLOUR, 0), "w"), pos, op(VS_CONST, 75)});
        if (k.hasColour) emit("mul", {sel(op(VS_COLOUR, 0), "xyz"), colour, op(VS_CONST, 72)});
        else emit("mov", {sel(op(VS_COLOUR, 0), "xyz"), op(VS_CONST, 72)});
    } else if (k.lightMode == 0 || k.lightMode == 4) {
        // Unlit modes leave c69 out: without a vertex colour the output is c72 alone.
        if (k.hasColour) emit("mul", {op(VS_COLOUR, 0), colour, op(VS_CONST, 72)});
        else emit("mov", {op(VS_COLOUR, 0), op(VS_CONST, 72)});
    } else {
        lighting(k, pos, normal, colour);
    }
    // Counts the coordinate outputs in use, so the generated sets follow without gaps: reflection
    // goes to oT1 after a base set, otherwise to oT0.
    int texOut = 0;
    if (k.texCoordCount) {
        if (k.texTransform) {
            const int32_t t = temp();
            // Computes u * c75.xy + c75.zw, then adds v * c76.xy. With c75 = (2, 0, 0.1, 0) and
            // c76.xy = (0, 2), the input (0.5, 0.25) becomes (1.1, 0.5).
            emit("mad", {sel(t, "xy"), sel(in.tex0, "x"), sel(op(VS_CONST, 75), "xy"), sel(op(VS_CONST, 75), "zw")});
            emit("mad", {sel(op(VS_TEXOUT, 0), "xy"), sel(in.tex0, "y"), op(VS_CONST, 76), t});
            release(t);
        } else {
            emit("mov", {sel(op(VS_TEXOUT, 0), "xy"), in.tex0});
        }
        texOut = 1;
    }
    if (k.reflection) {
        const int32_t e = temp(), q = temp(), r = temp();
        emit("add", {e, op(VS_CONST, 62), neg(pos)});
        const int32_t u = temp();
        emit("dp3", {sel(u, "x"), e, e});
        emit("rsq", {sel(u, "x"), sel(u, "x")});
        emit("mul", {e, e, sel(u, "x")});
        release(u);
        const int32_t n = temp();
        emit("m3x3", {n, normal, op(VS_CONST, 64)});
        // The unmasked dot fills all components of r, so the next line can scale n by it. Doubling
        // and subtracting e then gives 2(n.e)n - e.
        emit("dp3", {r, n, e});
        emit("mul", {sel(r, "xyz"), n, r});
        release(n);
        emit("add", {sel(r, "xyz"), r, r});
        emit("add", {sel(r, "xyz"), r, neg(e)});  // the reflection vector
        emit("m3x3", {q, r, op(VS_CONST, 77)});
        // Sphere mapping: x and y are divided by sqrt((1 - z) / 2), then scaled by 0.25 and moved
        // by 0.5. A vector (0, 0, -1) lands at the centre (0.5, 0.5), and (1, 0, 0) at about
        // (0.854, 0.5).
        emit("mad", {sel(r, "x"), neg(sel(q, "z")), sel(c57, "w"), sel(c57, "w")});
        emit("rsq", {sel(r, "x"), sel(r, "x")});
        emit("mul", {sel(r, "xy"), q, sel(r, "x")});
        emit("mad", {sel(op(VS_TEXOUT, texOut), "xy"), r, sel(c57, "y"), sel(c57, "w")});
        texOut++;
        release(r);
        release(q);
        release(e);
    }
    if (k.normalCoords) {
        // dp4 needs w = 1 for the constant offset in c73 and c74. A normal read from the vertex
        // already has it and cannot be written; one in a temporary has only x, y and z set.
        if (fileOf(normal) != VS_INPUT) emit("mov", {sel(normal, "w"), sel(v0, "w")});
        emit("dp4", {sel(op(VS_TEXOUT, texOut), "x"), normal, op(VS_CONST, 73)});
        emit("dp4", {sel(op(VS_TEXOUT, texOut), "y"), normal, op(VS_CONST, 74)});
    }
    return gOut.full ? 0 : gOut.at;
}

// Only assembly errors are printed; a failed creation just returns 0, which callers must treat as
// no program.
uint32_t vsAssemble(const char* text, const uint32_t* declaration) {
    static HgVpProgram code;
    char error[160] = "";
    constexpr uint32_t kSkipValidation = 2;
    if (hostGfxAssembleShader(text, std::strlen(text), kSkipValidation, &code, error, sizeof error) != HG_OK) {
        // The debug output: the text, then what the assembler said of it.
        std::fprintf(stderr, "%s\n", text);
        std::fprintf(stderr, "%s\n", error);
        return 0;
    }
    uint32_t handle = 0;
    const uint32_t usage = grCaps.hwVertexShaders ? 0u : uint32_t(HG_USAGE_SOFTWAREPROCESSING);
    if (hostGfxCreateVertexShader(declaration, &code, &handle, usage) != HG_OK) return 0;
    return handle;
}

// The token count is not needed, as the end token closes the declaration. Text that did not fit is
// never assembled.
uint32_t vsBuild() {
    static char text[VS_TEXT_BYTES];
    uint32_t decl[VS_DECL_TOKENS];
    vsBuildDecl(decl);
    if (!vsBuildText(text, sizeof text)) return 0;
    return vsAssemble(text, decl);
}

namespace {
// The shading state keeps nothing in the default pool: its entry in the device
// lists only holds its place in their order.
void shadingDeviceNotice(void*) {}
}  // namespace

void grRendererStart() {
    // A second start (a boot run again) keeps one entry each.
    grOnDeviceLostRemove(shadingDeviceNotice, nullptr);
    grOnDeviceResetRemove(shadingDeviceNotice, nullptr);
    grOnDeviceLostAdd(shadingDeviceNotice, nullptr);
    grOnDeviceResetAdd(shadingDeviceNotice, nullptr);
    grShadingInit();
}

void grRendererShutdown() {
    grOnDeviceResetRemove(shadingDeviceNotice, nullptr);
    grOnDeviceLostRemove(shadingDeviceNotice, nullptr);
    grShadingShutdown();
}
