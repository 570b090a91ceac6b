// Vertex programs of the 1.1 model: the assembler of their text, the input
// declarations, and the interpreter both back ends agree with. A program is
// kept pre-decoded (one record per instruction, the matrix forms whole).
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int kHgVpConsts = 96;
constexpr int kHgVpTemps = 12;
constexpr int kHgVpInputs = 16;
constexpr int kHgVpTexOut = 4;
constexpr int kHgVpMaxCode = 128;  // instructions a program may hold, the matrix forms counted by their rows
constexpr int kHgStreams = 16;

enum HgVpOp : uint8_t {
    HGVP_MOV, HGVP_ADD, HGVP_SUB, HGVP_MUL, HGVP_MAD, HGVP_DP3, HGVP_DP4, HGVP_M4X4, HGVP_M4X3, HGVP_M3X3,
    HGVP_MAX, HGVP_MIN, HGVP_SGE, HGVP_SLT, HGVP_RSQ, HGVP_RCP, HGVP_LIT, HGVP_OPCOUNT,
};
// Register files: sources read r, c, c[a0.x+n], v; destinations write r, a0, oPos, oFog, oD, oT.
enum HgVpFile : uint8_t {
    HGVP_TEMP, HGVP_CONST, HGVP_RELCONST, HGVP_INPUT, HGVP_ADDR, HGVP_OPOS, HGVP_OFOG, HGVP_OD, HGVP_OT,
};

struct HgVpSrc {
    uint8_t file, index;  // relative reads: index is the offset added to a0.x
    uint8_t swizzle[4];   // component read into each of x, y, z, w
    bool negate;
    uint8_t kind;         // HGVP_SWZ_*: how the interpreter reads it
};
enum : uint8_t { HGVP_SWZ_AS_IS, HGVP_SWZ_REPLICATE, HGVP_SWZ_OTHER };
struct HgVpDst {
    uint8_t file, index, mask;  // mask: bit 0 x .. bit 3 w
};
struct HgVpInstr {
    uint8_t op;
    HgVpDst dst;
    HgVpSrc src[3];
};
struct HgVpProgram {
    HgVpInstr code[kHgVpMaxCode];
    int count;
    uint16_t inputsRead;   // bit per v register
    uint8_t outputsWritten;  // HGVP_WROTE_* bits
};
enum : uint8_t { HGVP_WROTE_POS = 1, HGVP_WROTE_FOG = 2, HGVP_WROTE_D0 = 4, HGVP_WROTE_D1 = 8, HGVP_WROTE_T0 = 16 };

// Assembles program text ("vs.1.1" first, one instruction a line, ";" and
// "//" start comments). On failure returns false and writes one line
// "line N: what" into error (when given).
bool hostGfxVpAssemble(const char* text, size_t length, HgVpProgram* out, char* error, size_t errorBytes);
const char* hostGfxVpOpName(uint8_t op);

// Declaration tokens: a stream token, then a register token per input of
// that stream in the order its vertex bytes hold them; the end token last.
constexpr uint32_t hostGfxDeclStream(uint32_t stream) { return 1u << 29 | stream; }
constexpr uint32_t hostGfxDeclReg(uint32_t reg, uint32_t type) { return 2u << 29 | type << 16 | reg; }
constexpr uint32_t kHgDeclEnd = 0xffffffffu;
enum : uint32_t {
    HG_DECLTYPE_FLOAT1 = 0, HG_DECLTYPE_FLOAT2 = 1, HG_DECLTYPE_FLOAT3 = 2, HG_DECLTYPE_FLOAT4 = 3,
    HG_DECLTYPE_PACKEDCOLOR = 4,
};
constexpr int kHgDeclMaxTokens = 64;

struct HgVpInputRef {
    uint8_t reg, type, stream;
    uint16_t offset;  // byte offset inside the stream's vertex
};
struct HgVpDecl {
    HgVpInputRef input[kHgVpInputs];
    int count;
    uint16_t streamBytes[kHgStreams];  // bytes the declaration reads of each stream's vertex
    uint16_t streamsUsed;              // bit per stream
};
// Reads declaration tokens up to the end token; false for an unknown token,
// type, stream or register, a register declared twice, or no end within the limit.
bool hostGfxVpParseDecl(const uint32_t* tokens, HgVpDecl* out);

struct HgVpOut {
    float pos[4], d0[4], d1[4], tex[kHgVpTexOut][4];
    float fog;
};
struct HgVpRegs {
    float v[kHgVpInputs][4];
    const float (*c)[4];  // kHgVpConsts registers
};
// Fills v from the declared streams of one vertex (packed colours: x red,
// y green, z blue, w alpha; missing components 0, w 1).
void hostGfxVpFetch(const HgVpDecl& decl, const uint8_t* const streams[kHgStreams], HgVpRegs& regs);
// Runs one vertex. Colours come out clamped to 0..1.
void hostGfxVpRun(const HgVpProgram& p, const HgVpRegs& regs, HgVpOut& out);

// The interpreter's registers in one array: the constants, the inputs, the
// temporaries and a register of zeros. A draw loads the constants once
// (Begin), then fetches and runs each vertex; only declared inputs change.
constexpr int kHgVpFirstInput = kHgVpConsts;
constexpr int kHgVpFirstTemp = kHgVpFirstInput + kHgVpInputs;
constexpr int kHgVpZero = kHgVpFirstTemp + kHgVpTemps;
struct HgVpMachine {
    float f[kHgVpZero + 1][4];
    int a0;
};
void hostGfxVpMachineBegin(HgVpMachine& m, const float (*c)[4]);
void hostGfxVpMachineFetch(HgVpMachine& m, const HgVpDecl& decl, const uint8_t* const streams[kHgStreams]);
void hostGfxVpMachineRun(HgVpMachine& m, const HgVpProgram& p, HgVpOut& out);

// The program as GLSL 3.30 vertex-shader text: inputs "in vec4 v0".."v15",
// "uniform vec4 c[96]", and the outputs as the interpreter gives them in
// "out vec4 oPos, oD0, oD1, oT0".."oT3" and "out float oFog" (colours and fog
// clamped). gl_Position is left to a tail the caller appends (the text ends
// inside main). Returns the length, or 0 when it does not fit.
size_t hostGfxVpToGlsl(const HgVpProgram& p, char* out, size_t outBytes);
