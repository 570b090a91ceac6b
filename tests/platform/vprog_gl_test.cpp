// Each of the renderer's program shapes, and a program of every instruction,
// run by the interpreter and by its GLSL translation on the GPU (transform
// feedback) over random vertices: the outputs agree within 1e-5 relative.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/host/gfx/backend.h"
#include "platform/host/gfx/vprog.h"
#include "support/reset.h"
#include "support/skinmesh.h"
#include "support/vprograms.h"

namespace {

// A small repeatable number source. The top 24 bits of the state become a fraction, as many as a
// float holds exactly, so a given seed yields the same inputs on each run.
struct Lcg {
    uint32_t s;
    float next(float lo, float hi) {
        s = s * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(s >> 8) / float(1u << 24);
    }
};

// Every instruction and operand form, with edges the renderer never feeds but the table allows.
const TestProgram kEveryInstruction = {
    "every instruction",
    "vs.1.1\n"
    "mov r0,v0\n"
    "add r1,v1,-c1\n"
    "sub r2.xz,v2.yxwz,c2.w\n"
    "mul r3,r1,r2.x\n"
    "mad r4,v3,c3,r3\n"
    "dp3 r5.x,r4,v4\n"
    "dp4 r5.y,r4,v5\n"
    "max r6,r4,-r3\n"
    "min r7,r4,r3\n"
    "sge r8,v0,v1\n"
    "slt r9,v0,v1\n"
    "rsq r10.x,r5.x\n"
    "rcp r10.y,r5.y\n"
    "mov a0.x,v6.x\n"
    "mov r11,c[a0.x+4]\n"
    "lit r10.zw,v7\n"
    "m4x4 oPos,r0,c10\n"
    "m4x3 r2,r4,c[a0.x+14]\n"
    "m3x3 r1,r6,c20\n"
    "add oT0,r1,r2\n"
    "mad oT1,r7,r8,r9\n"
    "mov oT2,r10\n"
    "mov oT3,r11\n"
    "mul oD0,r5,c5\n"
    "mov oD1,v7\n"
    "dp4 oFog,r4,c6\n",
    {hostGfxDeclStream(0), kHgDeclEnd}};

// The tolerance is relative for large values and absolute below 1: near 100 it is 0.001, near 0 it
// is 0.00001. Infinities must match in sign, as subtracting two equal ones gives NaN. A NaN on
// either side fails the comparison and so counts as a difference.
bool close(float a, float b) {
    if (std::isinf(a) || std::isinf(b)) return a == b;
    return std::fabs(a - b) <= 1e-5f * std::fmax(1.0f, std::fmax(std::fabs(a), std::fabs(b)));
}

TEST(ProgramOnTheGpu, TranslationAgreesWithTheInterpreter) {
    c9Reset();
    if (!hostGfxGlAvailable()) GTEST_SKIP() << "no OpenGL context";
    const TestProgram* programs[] = {&kTestSmallest, &kTestOneLight, &kTestTwoBones, &kTestThreeMorphs,
                                     &kTestThreeLights, &kEveryInstruction};
    constexpr int kVertices = 256;
    for (const TestProgram* tp : programs) {
        HgVpProgram p;
        char err[96] = "";
        ASSERT_TRUE(hostGfxVpAssemble(tp->text, std::strlen(tp->text), &p, err, sizeof err)) << tp->name << ": " << err;
        // Seeded from the program's length, so a failure repeats exactly. The draws below share
        // this one sequence, and adding or moving one changes the values after it.
        Lcg rng{0x1234u + uint32_t(p.count)};
        static float c[96][4];
        for (auto& r : c)
            for (float& x : r) x = rng.next(-2, 2);
        // The person's registers where the shape reads them: bone offsets and the encoded index scale.
        if (tp == &kTestTwoBones) {
            // Overwrites part of the random constants, so it must follow the fill above. Bones 2
            // to 10 then get random matrices.
            c9SkinConstants(c, 0.7f, 0.1f);
            for (int b = 2; b < 11; b++) {
                float m[16];
                c9RotateZ(m, rng.next(-3, 3), rng.next(-1, 1), rng.next(-1, 1), rng.next(-1, 1));
                c9BoneInto(c, b, m);
            }
        }
        // Set last, over the random value. An index byte of 5 arrives as 5 / 255, and times 765.03
        // that is 15.0006: just above a whole number, so rounding down cannot drop to 14.
        c[57][2] = 765.03f;
        // Inputs of all vertices end to end, each a full set of registers of four floats, as the
        // GPU run takes them.
        std::vector<float> in(size_t(kVertices) * kHgVpInputs * 4);
        std::vector<HgVpOut> want(kVertices), got(kVertices);
        for (int v = 0; v < kVertices; v++) {
            HgVpRegs regs;
            regs.c = c;
            for (int r = 0; r < kHgVpInputs; r++)
                for (int k = 0; k < 4; k++) regs.v[r][k] = rng.next(-3, 3);
            // Colour inputs as a declaration gives them: bytes over 255; bone indices to ten.
            for (int k = 0; k < 4; k++) {
                // The upper limit lies just under the next whole number, so the cut to int gives 0
                // to 255 here and 0 to 10 on the next line.
                regs.v[1][k] = float(int(rng.next(0, 255.99f))) / 255.0f;
                regs.v[2][k] = float(int(rng.next(0, 10.99f))) / 255.0f;
            }
            // With c[a0.x+4] an address of -6 asks for register -2, below the first constant, and
            // both sides must give the same result there.
            regs.v[6][0] = rng.next(-6, 12);  // the address: inside and outside the constants
            // Copied after the last register is set, so the GPU gets the very bits the interpreter
            // runs on.
            std::memcpy(&in[size_t(v) * kHgVpInputs * 4], regs.v, sizeof regs.v);
            hostGfxVpRun(p, regs, want[v]);
        }
        ASSERT_EQ(hostGfxGlRunVertexProgram(p, c, in.data(), kVertices, got.data()), 0) << tp->name;
        // Stops a broken translation from flooding the log. The limit is looked at between
        // vertices, and one vertex can add five failures, so at most twelve are reported for a
        // program.
        int bad = 0;
        for (int v = 0; v < kVertices && bad < 8; v++) {
            const HgVpOut &a = want[v], &b = got[v];
            for (int k = 0; k < 4; k++) {
                bool ok = close(a.pos[k], b.pos[k]) && close(a.d0[k], b.d0[k]) && close(a.d1[k], b.d1[k]);
                for (int t = 0; t < kHgVpTexOut; t++) ok = ok && close(a.tex[t][k], b.tex[t][k]);
                if (!ok) {
                    bad++;
                    ADD_FAILURE() << tp->name << " vertex " << v << " component " << k << ": pos " << a.pos[k] << "/"
                                  << b.pos[k] << " d0 " << a.d0[k] << "/" << b.d0[k] << " d1 " << a.d1[k] << "/"
                                  << b.d1[k] << " t0 " << a.tex[0][k] << "/" << b.tex[0][k] << " t1 " << a.tex[1][k]
                                  << "/" << b.tex[1][k] << " t2 " << a.tex[2][k] << "/" << b.tex[2][k] << " t3 "
                                  << a.tex[3][k] << "/" << b.tex[3][k];
                }
            }
            // Fog is a single number, so it is compared once for each vertex, outside the
            // component loop.
            if (!close(a.fog, b.fog)) bad++, ADD_FAILURE() << tp->name << " vertex " << v << " fog " << a.fog << "/" << b.fog;
        }
    }
}

}  // namespace
