// Vertex programs: the assembler's refusals, each instruction's results at its
// edges, and the renderer's program shapes run over hand-computed vertices.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/host/gfx/vprog.h"

namespace {

// Bundles one program with the constants, registers and outputs it runs on. A test calls assemble
// first, fills constants with set, then calls run. regs.c points into this object's own c array,
// so a copied Vp would still read the constants of the object it was copied from.
struct Vp {
    HgVpProgram prog;
    float c[kHgVpConsts][4];
    HgVpRegs regs;
    HgVpOut out;
    Vp() {
        // Constants a test leaves alone read as zeros, so the cases below need only set the
        // registers they use.
        std::memset(c, 0, sizeof c);
        std::memset(&regs, 0, sizeof regs);
        // Has to follow the memset of regs, which would wipe the pointer again.
        regs.c = c;
    }
    void set(int reg, float x, float y, float z, float w) {
        c[reg][0] = x, c[reg][1] = y, c[reg][2] = z, c[reg][3] = w;
    }
    void in(int reg, float x, float y, float z, float w) {
        regs.v[reg][0] = x, regs.v[reg][1] = y, regs.v[reg][2] = z, regs.v[reg][3] = w;
    }
    ::testing::AssertionResult assemble(const std::string& text) {
        char err[128];
        // On refusal the message and the whole text go into the assertion output, so the line
        // number in the message can be looked up at once.
        if (!hostGfxVpAssemble(text.data(), text.size(), &prog, err, sizeof err))
            return ::testing::AssertionFailure() << err << "\n" << text;
        return ::testing::AssertionSuccess();
    }
    // Constants are reached through regs.c here, at run time, so values set after assemble still
    // count. A successful assemble must come first, because the constructor leaves prog unset.
    void run() { hostGfxVpRun(prog, regs, out); }
};

// Gives the assembler's message, or "assembled" when the text was accepted, so a wrongly accepted
// program shows up as a plain string mismatch. "untouched" would come back if the assembler
// refused without writing a message.
std::string refusal(const std::string& text) {
    HgVpProgram p;
    char err[128] = "untouched";
    if (hostGfxVpAssemble(text.data(), text.size(), &p, err, sizeof err)) return "assembled";
    return err;
}

TEST(VertexProgramAssembler, RefusesWhatTheModelLacksNamingTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Blank and comment lines count towards the line number: in the c96 case the bad mov is the
    // fifth line of text. A missing oPos write can only be known once the text has ended, and here
    // it is reported against the last line, 2.
    const Case cases[] = {
        {"vs.1.1\nm4x4 oPos,v0,c58\nmov r12,c0\n", "line 3: register out of range 'r12'"},
        {"vs.1.1\nm4x4 oPos,v0,c58\n\n; a comment\nmov r0,c96\n", "line 5: register out of range 'c96'"},
        {"vs.1.1\nm4x4 oPos,v0,c58\nfrc r0,c1\n", "line 3: unknown instruction 'frc'"},
        {"vs.1.1\nm4x4 oPos,v0,c58\nmov.sat r0,c1\n", "line 3: unknown instruction 'mov.sat'"},  // no modifiers
        {"vs.1.1\nm4x4 oPos,v0,c58\nmov r0,c1.xyzwx\n", "line 3: bad selector 'c1.xyzwx'"},
        {"vs.1.1\nm4x4 oPos,v0,c58\nmov r0,c1.q\n", "line 3: bad selector 'c1.q'"},
        {"vs.1.1\nm4x4 oPos,v0,c58\nmov r0.yx,c1\n", "line 3: bad write mask 'r0.yx'"},
        {"vs.1.1\nm4x4 oPos,v0,c58\nmov r0.xx,c1\n", "line 3: bad write mask 'r0.xx'"},
        {"vs.1.1\nm4x4 oPos,v0,c58\nmov r0,a0.x\n", "line 3: not a source 'a0'"},
        {"vs.1.1\nm4x4 oPos,v0,c58\nmov a0.y,c1\n", "line 3: the address register takes only .x 'a0.y'"},
        {"vs.1.1\nm4x4 oPos,v0,c58\nmov c1,r0\n", "line 3: not a destination 'c1'"},
        {"vs.1.1\nm4x4 oPos,v0,c58\nmov r0,v16\n", "line 3: register out of range 'v16'"},
        {"vs.1.1\nm4x4 oPos,v0,c58\nmov r0,c1000\n", "line 3: unknown register 'c1000'"},
        {"vs.1.1\nm4x4 oPos,v0,c58\nmov r0,c[a0.x+96]\n", "line 3: register out of range 'c[a0.x+96]'"},
        {"vs.1.1\nm4x4 oPos,v0,c58\nmov r0,c[a0.y+1]\n", "line 3: bad relative address 'c[a0.y+1]'"},
        {"vs.1.1\nm4x4 oPos,v0,c58\nmov r0,v[a0.x+1]\n", "line 3: unknown register 'v[a0.x+1]'"},  // constants only
        {"vs.1.1\nm4x4 oPos,v0,c93\n", "line 2: register out of range 'c93'"},  // rows c93..c96
        {"vs.1.1\nm4x4 oPos,v0,r1\n", "line 2: a matrix must be constants 'r1'"},
        {"vs.1.1\nm4x4 oPos,v0,c58\nadd r0,c1\n", "line 3: missing operand"},
        {"vs.1.1\nm4x4 oPos,v0,c58\nmov r0,c1,c2\n", "line 3: extra operand ',c2'"},
        {"vs.1.1\nm4x4 oPos,v0,c58\nadd a0.x,c1,c2\n", "line 3: the address register is written by mov only"},
        {"mov r0,c1\n", "line 1: expected vs.1.1 first 'mov r0,c1'"},
        {"vs.1.1\nmov r0,c1\n", "line 2: oPos is never written"},
        {"vs.1.1\nm4x4 oPos,v0,c58\nmov oT4,c1\n", "line 3: register out of range 'oT4'"},
        {"vs.1.1\nm4x4 oPos,v0,c58\nmov oD2,c1\n", "line 3: register out of range 'oD2'"},
    };
    // The comparison is exact, so the wording, the line number and the quoted operand are all
    // fixed by this table.
    for (const Case& c : cases) EXPECT_EQ(refusal(c.text), c.error) << c.text;
}

TEST(VertexProgramAssembler, TakesCommentsBlanksAndAFullProgramLength) {
    std::string text = "  vs.1.1   // header\n\tm4x4 oPos , v0 , c58 ; transform\n";
    // Starts at 4 because the m4x4 takes four instruction slots, one per row. If the limit were
    // 20, 16 movs would follow and the text would have 18 lines.
    for (int i = 4; i < kHgVpMaxCode; i++) text += "mov r0,c1\n";
    Vp r;
    ASSERT_TRUE(r.assemble(text));
    EXPECT_EQ(r.prog.count, kHgVpMaxCode);
    // One mov more is refused on its own line. The accepted text has kHgVpMaxCode - 2 lines, as
    // the header takes a line but no slot and the m4x4 packs four slots into one line, so the
    // extra mov stands on line kHgVpMaxCode - 1.
    EXPECT_EQ(refusal(text + "mov r0,c1\n"), "line " + std::to_string(kHgVpMaxCode - 1) + ": too many instructions");
}

// Each case is one instruction writing r0 (inputs in c1..c3), then r0 goes out through oT0.
TEST(VertexProgramInterpreter, EachInstructionAtItsEdges) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        const char* code;
        // Operands given as {} or cut short are filled with zeros.
        float c1[4], c2[4], c3[4];
        float want[4];
    };
    // Some results traced: mad gives 1*2+1=3, 2*2+0=4, 3*2-1=5 and 4*2+0=8; dp3 gives 4+10+18=32,
    // where counting w would add 10000; lit gives 0.25 squared, 0.0625, as its highlight. Both lit
    // limits come to 2^-128, which a float holds only as a subnormal; without the limits 2^-200
    // and 2^-300 would both end as 0. The masked write also needs r0 to read as zeros before its
    // first write.
    const Case cases[] = {
        {"mov swizzles", "mov r0,c1.wzyx", {1, 2, 3, 4}, {}, {}, {4, 3, 2, 1}},
        {"a short selector repeats its last letter", "mov r0,c1.yz", {1, 2, 3, 4}, {}, {}, {2, 3, 3, 3}},
        {"a selector naming a letter twice", "mov r0,c1.xxzw", {1, 2, 3, 4}, {}, {}, {1, 1, 3, 4}},
        {"a selector that repeats all but the last", "mov r0,c1.xxxy", {1, 2, 3, 4}, {}, {}, {1, 1, 1, 2}},
        {"negation", "mov r0,-c1", {1, -2, 3, 0}, {}, {}, {-1, 2, -3, 0}},
        {"add", "add r0,c1,c2", {1, 2, 3, 4}, {10, 20, 30, 40}, {}, {11, 22, 33, 44}},
        {"sub", "sub r0,c1,c2", {1, 2, 3, 4}, {10, 20, 30, 40}, {}, {-9, -18, -27, -36}},
        {"mul", "mul r0,c1,c2.x", {1, 2, 3, 4}, {-2, 0, 0, 0}, {}, {-2, -4, -6, -8}},
        {"mad", "mad r0,c1,c2,c3", {1, 2, 3, 4}, {2, 2, 2, 2}, {1, 0, -1, 0}, {3, 4, 5, 8}},
        {"dp3 leaves w out", "dp3 r0,c1,c2", {1, 2, 3, 100}, {4, 5, 6, 100}, {}, {32, 32, 32, 32}},
        {"dp4", "dp4 r0,c1,c2", {1, 2, 3, 4}, {4, 5, 6, 7}, {}, {60, 60, 60, 60}},
        {"max", "max r0,c1,c2", {1, -2, 3, 0}, {0, 0, 5, 0}, {}, {1, 0, 5, 0}},
        {"min", "min r0,c1,c2", {1, -2, 3, 0}, {0, 0, 5, 0}, {}, {0, -2, 3, 0}},
        {"sge at equality", "sge r0,c1,c2", {1, 2, 3, 4}, {1, 3, 2, 4}, {}, {1, 0, 1, 1}},
        {"slt", "slt r0,c1,c2", {1, 2, 3, 4}, {1, 3, 2, 5}, {}, {0, 1, 0, 1}},
        {"rsq reads the last selected component", "rsq r0,c1", {9, 9, 9, 4}, {}, {}, {0.5f, 0.5f, 0.5f, 0.5f}},
        {"rsq of a negative takes its size", "rsq r0,c1.x", {-16, 0, 0, 0}, {}, {}, {0.25f, 0.25f, 0.25f, 0.25f}},
        {"rsq of 0 is +inf", "rsq r0,c1.x", {0, 1, 1, 1}, {}, {}, {inf, inf, inf, inf}},
        {"rcp", "rcp r0,c1.y", {0, -4, 0, 0}, {}, {}, {-0.25f, -0.25f, -0.25f, -0.25f}},
        {"rcp of 0 is +inf", "rcp r0,c1.x", {0, 1, 1, 1}, {}, {}, {inf, inf, inf, inf}},
        {"lit lit from the front", "lit r0,c1", {0.5f, 0.25f, 0, 2}, {}, {}, {1, 0.5f, 0.0625f, 1}},
        {"lit from behind has no highlight", "lit r0,c1", {-0.5f, 0.5f, 0, 2}, {}, {}, {1, 0, 0, 1}},
        {"lit without a half-vector term", "lit r0,c1", {0.5f, 0, 0, 2}, {}, {}, {1, 0.5f, 0, 1}},
        {"lit edge-on has no highlight", "lit r0,c1", {0, 0.5f, 0, 2}, {}, {}, {1, 0, 0, 1}},
        {"lit power above 128 is 128", "lit r0,c1", {1, 0.5f, 0, 200}, {}, {}, {1, 1, std::pow(0.5f, 128.0f), 1}},
        {"lit power below -128 is -128", "lit r0,c1", {1, 2, 0, -300}, {}, {}, {1, 1, std::pow(2.0f, -128.0f), 1}},
        {"masked write keeps the rest", "mov r0.xz,c1", {1, 2, 3, 4}, {}, {}, {1, 0, 3, 0}},
    };
    for (const Case& c : cases) {
        Vp r;
        // The mov to oPos is there because a program that never writes oPos is refused.
        ASSERT_TRUE(r.assemble(std::string("vs.1.1\nmov oPos,c0\n") + c.code + "\nmov oT0,r0\n")) << c.name;
        // 16 bytes is one whole register of four floats.
        std::memcpy(r.c[1], c.c1, 16);
        std::memcpy(r.c[2], c.c2, 16);
        std::memcpy(r.c[3], c.c3, 16);
        r.run();
        // The comparison allows a few units in the last place, treats -0 and 0 as equal, which the
        // negation case needs for w, and accepts infinities of the same sign.
        for (int k = 0; k < 4; k++) EXPECT_FLOAT_EQ(r.out.tex[0][k], c.want[k]) << c.name << " component " << k;
    }
}

// Each written component is the dot product of the source with one row. Row c10 is all ones, so x
// is 1+2+3+4=10, and c11, all twos, gives 20. m3x3 leaves w out of the sum, hence 1+2+3=6. A write
// mask drops results but does not shift the rows: r0.y still gets the second row's 20.
TEST(VertexProgramInterpreter, MatrixFormsReadConsecutiveRows) {
    struct Case {
        const char* code;
        float want[4];
    };
    // Rows c10..c13; the source (1, 2, 3, 4); r0 starts at (7, 7, 7, 7).
    const Case cases[] = {
        {"m4x4 r0,c1,c10", {10, 20, 30, 40}},
        {"m4x3 r0,c1,c10", {10, 20, 30, 7}},
        {"m3x3 r0,c1,c10", {6, 12, 18, 7}},
        {"m4x4 r0.y,c1,c10", {7, 20, 7, 7}},
    };
    for (const Case& c : cases) {
        Vp r;
        ASSERT_TRUE(r.assemble(std::string("vs.1.1\nmov oPos,c0\nmov r0,c2\n") + c.code + "\nmov oT0,r0\n"));
        r.set(1, 1, 2, 3, 4);
        // The 7s mark components an instruction must leave alone; a 0 there would mean they had
        // been cleared.
        r.set(2, 7, 7, 7, 7);
        for (int row = 0; row < 4; row++) r.set(10 + row, float(row + 1), float(row + 1), float(row + 1), float(row + 1));
        r.run();
        for (int k = 0; k < 4; k++) EXPECT_FLOAT_EQ(r.out.tex[0][k], c.want[k]) << c.code << " component " << k;
    }
}

// The address register rounds down; reads outside c0..c95 give zeros.
TEST(VertexProgramInterpreter, RelativeReadsRoundTheAddressDown) {
    struct Case {
        float a, want;
        int offset;
    };
    // Rounding down differs from cutting off the fraction only below zero: -0.5 becomes -1, and
    // -1+10 reads c9, where cutting off would read c10. At the top, 85+10=95 is still a constant
    // and 86+10=96 is not. Infinity and NaN must also end in zeros.
    const Case cases[] = {
        {2.7f, 12, 10},   // a0 2: c12
        {-0.5f, 9, 10},   // a0 -1: c9
        {-1.0f, 9, 10},   // exactly -1
        {0.999f, 10, 10},
        {85.0f, 95, 10},  // the last constant
        {86.0f, 0, 10},   // one past: zero
        {-0.5f, 0, 0},    // before c0: zero
        {std::numeric_limits<float>::infinity(), 0, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0, 0},
    };
    for (const Case& c : cases) {
        Vp r;
        ASSERT_TRUE(r.assemble("vs.1.1\nmov oPos,c0\nmov a0.x,c1.y\nmov r0,c[a0.x+" + std::to_string(c.offset) +
                               "]\nmov oT0,r0\n"));
        // Each constant from c2 up holds its own number, so the result names the register that was
        // read. c1 is left out because it carries the address.
        for (int i = 2; i < kHgVpConsts; i++) r.set(i, float(i), float(i), float(i), float(i));
        // The address sits in y alone, as the program loads a0.x from c1.y.
        r.set(1, 0, c.a, 0, 0);
        r.run();
        EXPECT_FLOAT_EQ(r.out.tex[0][0], c.want) << "a0.x from " << c.a << " offset " << c.offset;
        // w is checked too, because a read out of range must give zeros in the whole register and
        // not the 0, 0, 0, 1 of an unwritten output.
        EXPECT_FLOAT_EQ(r.out.tex[0][3], c.want);
    }
}

// Colours are clamped to 0..1 after the negation: c2 is (2, -1, 0.5, 1), so oD1 receives (-2, 1,
// -0.5, -1) and keeps (0, 1, 0, 0). The position is not clamped. Fog is 1*0.25 + 4*0.125 = 0.75.
TEST(VertexProgramInterpreter, OutputsClampColoursAndCarryFog) {
    Vp r;
    ASSERT_TRUE(r.assemble("vs.1.1\nmov oPos,c1\nmov oD0,c2\nmov oD1,-c2\ndp4 oFog,c1,c3\nmov oT3.xy,c3\n"));
    r.set(1, 1, 2, 3, 4);
    r.set(2, 2, -1, 0.5f, 1);
    r.set(3, 0.25f, 0, 0, 0.125f);
    r.run();
    const float pos[4] = {1, 2, 3, 4}, d0[4] = {1, 0, 0.5f, 1}, d1[4] = {0, 1, 0, 0}, t3[4] = {0.25f, 0, 0, 1};
    for (int k = 0; k < 4; k++) {
        EXPECT_FLOAT_EQ(r.out.pos[k], pos[k]);
        EXPECT_FLOAT_EQ(r.out.d0[k], d0[k]);
        EXPECT_FLOAT_EQ(r.out.d1[k], d1[k]);
        EXPECT_FLOAT_EQ(r.out.tex[3][k], t3[k]) << "unwritten components keep 0, 0, 0, 1";
    }
    EXPECT_FLOAT_EQ(r.out.fog, 0.75f);
    // The mask belongs to the assembled program. oT3 is the T0 bit moved up by 3, and it is set
    // even though only .xy was written.
    EXPECT_EQ(r.prog.outputsWritten, HGVP_WROTE_POS | HGVP_WROTE_FOG | HGVP_WROTE_D0 | HGVP_WROTE_D1 | (HGVP_WROTE_T0 << 3));
}

TEST(VertexProgramDeclaration, StreamsRegistersAndPackedColours) {
    // Offsets within a stream follow the order of the tokens, not the register numbers: v0 is at
    // byte 0, v2 at 12 and v1 at 16. Stream 3 starts again at 0.
    const uint32_t decl[] = {hostGfxDeclStream(0),
                             hostGfxDeclReg(0, HG_DECLTYPE_FLOAT3),
                             hostGfxDeclReg(2, HG_DECLTYPE_PACKEDCOLOR),
                             hostGfxDeclReg(1, HG_DECLTYPE_FLOAT2),
                             hostGfxDeclStream(3),
                             hostGfxDeclReg(5, HG_DECLTYPE_FLOAT3),
                             kHgDeclEnd};
    HgVpDecl d;
    ASSERT_TRUE(hostGfxVpParseDecl(decl, &d));
    EXPECT_EQ(d.count, 4);
    EXPECT_EQ(d.streamBytes[0], 12 + 4 + 8);
    EXPECT_EQ(d.streamBytes[3], 12);
    EXPECT_EQ(d.streamsUsed, (1u << 0) | (1u << 3));
    uint8_t s0[24], s3[12];
    const float pos[3] = {1.5f, -2, 3}, uv[2] = {0.25f, 0.75f}, delta[3] = {7, 8, 9};
    const uint32_t colour = 0x80ff4000u;  // alpha 0x80, red 0xff, green 0x40, blue 0
    std::memcpy(s0, pos, 12);
    std::memcpy(s0 + 12, &colour, 4);
    std::memcpy(s0 + 16, uv, 8);
    std::memcpy(s3, delta, 12);
    // Only the streams in streamsUsed have data; the other entries are null.
    const uint8_t* streams[kHgStreams] = {s0, nullptr, nullptr, s3};
    HgVpRegs regs;
    hostGfxVpFetch(d, streams, regs);
    // Components a type does not supply become 0, 0, 0, 1, so the FLOAT2 in v1 gets z 0 and w 1.
    // The packed colour arrives as red, green, blue, alpha, each divided by 255. v3 and v4 are not
    // declared, yet they must be filled as well, since regs is not cleared before the fetch.
    const float want[6][4] = {{1.5f, -2, 3, 1}, {0.25f, 0.75f, 0, 1}, {1, 64 / 255.0f, 0, 128 / 255.0f},
                              {0, 0, 0, 1},     {0, 0, 0, 1},        {7, 8, 9, 1}};
    for (int r = 0; r < 6; r++)
        for (int k = 0; k < 4; k++) EXPECT_FLOAT_EQ(regs.v[r][k], want[r][k]) << "v" << r << " component " << k;
}

// The parser is given no length, so each list carries kHgDeclEnd, even the faulty ones. Apart from
// the fault in its name, a case keeps its tokens valid, so the refusal can be put down to that
// fault.
TEST(VertexProgramDeclaration, RefusesMalformedTokens) {
    struct Case {
        const char* name;
        uint32_t tokens[6];
    };
    const Case cases[] = {
        {"register before any stream", {hostGfxDeclReg(0, HG_DECLTYPE_FLOAT3), kHgDeclEnd}},
        {"a register twice", {hostGfxDeclStream(0), hostGfxDeclReg(0, 2), hostGfxDeclReg(0, 2), kHgDeclEnd}},
        {"a stream twice", {hostGfxDeclStream(0), hostGfxDeclReg(0, 2), hostGfxDeclStream(0), hostGfxDeclReg(1, 2), kHgDeclEnd}},
        {"stream 16", {hostGfxDeclStream(16), hostGfxDeclReg(0, 2), kHgDeclEnd}},
        {"register v16", {hostGfxDeclStream(0), hostGfxDeclReg(16, 2), kHgDeclEnd}},
        {"an unknown type", {hostGfxDeclStream(0), hostGfxDeclReg(0, 9), kHgDeclEnd}},
        {"an unknown token kind", {hostGfxDeclStream(0), 4u << 29, kHgDeclEnd}},
        {"no register at all", {hostGfxDeclStream(0), kHgDeclEnd}},
    };
    for (const Case& c : cases) {
        HgVpDecl d;
        EXPECT_FALSE(hostGfxVpParseDecl(c.tokens, &d)) << c.name;
    }
}

}  // namespace
