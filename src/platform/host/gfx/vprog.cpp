// Vertex-program assembler, declarations and interpreter.
#include "platform/host/gfx/vprog.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>

#include <emmintrin.h>

#include "runtime/bytes.h"

namespace {

// One row per instruction, indexed by opcode. The assembler, the interpreter and the GLSL writer
// share it, so a row must sit at the position of its HGVP_ code. The loops that walk a program
// advance by rows, and the assembler reserves slots by the same number, so the two can't drift
// apart.
struct OpInfo {
    const char* name;
    uint8_t sources;
    uint8_t rows;       // matrix forms: rows written (and instruction slots taken); else 1
    uint8_t rowWidth;   // matrix forms: components each row's product reads
};
constexpr OpInfo kOps[HGVP_OPCOUNT] = {
    {"mov", 1, 1, 0}, {"add", 2, 1, 0}, {"sub", 2, 1, 0}, {"mul", 2, 1, 0}, {"mad", 3, 1, 0},
    {"dp3", 2, 1, 0}, {"dp4", 2, 1, 0}, {"m4x4", 2, 4, 4}, {"m4x3", 2, 3, 4}, {"m3x3", 2, 3, 3},
    {"max", 2, 1, 0}, {"min", 2, 1, 0}, {"sge", 2, 1, 0}, {"slt", 2, 1, 0}, {"rsq", 1, 1, 0},
    {"rcp", 1, 1, 0}, {"lit", 1, 1, 0},
};

// Named registers without a number, and the numbered files with their limits.
struct NamedReg {
    const char* name;
    // A count of 0 marks a register whose name stands alone, like oPos. Otherwise the name needs a
    // number below count, so oD takes oD0 and oD1.
    uint8_t file, count;
    bool isSource, isDest;
};
constexpr NamedReg kRegs[] = {
    {"oPos", HGVP_OPOS, 0, false, true}, {"oFog", HGVP_OFOG, 0, false, true},
    {"oD", HGVP_OD, 2, false, true},     {"oT", HGVP_OT, kHgVpTexOut, false, true},
    {"r", HGVP_TEMP, kHgVpTemps, true, true}, {"c", HGVP_CONST, kHgVpConsts, true, false},
    {"v", HGVP_INPUT, kHgVpInputs, true, false}, {"a", HGVP_ADDR, 1, false, true},
};

// State carried through one assembly. line is 1-based once the first line is entered and goes into
// messages; error may be null or errorBytes zero, and then failures are reported by the return
// value alone.
struct Asm {
    const char* p;
    const char* end;
    int line;
    char* error;
    size_t errorBytes;
    bool failed;
};

// Returns false so that callers can write "return fail(...)". Only the first failure is written,
// and the token is printed by length because it points into the source text and has no terminator
// of its own.
bool fail(Asm& a, const char* what, const char* token, size_t tokenLen) {
    if (!a.failed && a.error && a.errorBytes) {
        if (token)
            std::snprintf(a.error, a.errorBytes, "line %d: %s '%.*s'", a.line, what, int(tokenLen), token);
        else
            std::snprintf(a.error, a.errorBytes, "line %d: %s", a.line, what);
    }
    a.failed = true;
    return false;
}

// The newline is absent because lines are split on it beforehand; the carriage return is here so
// that text with CRLF endings trims properly.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool isIdent(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}
// Colour letters are aliases of the position letters, so .rgba and .xyzw give the same indices.
// The -1 for other letters is relied on by both callers, as a failed selector and as a value that
// can't exceed the last mask letter.
int component(char c) {
    switch (c) {
        case 'x': case 'r': return 0;
        case 'y': case 'g': return 1;
        case 'z': case 'b': return 2;
        case 'w': case 'a': return 3;
        default: return -1;
    }
}

// A decimal number of at most three digits; false when there is none.
bool number(const char*& s, const char* e, int& out) {
    int n = 0, digits = 0;
    while (s < e && *s >= '0' && *s <= '9' && digits < 4) n = n * 10 + (*s++ - '0'), digits++;
    // The loop stops at four digits, so n can't overflow, and a run of four is refused here. Thus
    // 95 and 095 both give 95, while 1234 fails and leaves out untouched.
    if (digits == 0 || digits > 3) return false;
    out = n;
    return true;
}

// Parses "name[index]" or "c[a0.x+n]"; s..e is the operand without negation or selector.
bool registerOf(Asm& a, const char* s, const char* e, bool dest, uint8_t& file, uint8_t& index) {
    const char* t = s;
    size_t len = size_t(e - s);
    // The length test comes first so that the fixed-offset reads below stay inside the operand,
    // which isn't terminated.
    if (len >= 6 && s[0] == 'c' && s[1] == '[') {
        // c[a0.x], c[a0.x+n] or c[a0.x-n] is not allowed: offsets are 0..95
        if (dest) return fail(a, "a constant is not a destination", s, len);
        if (e[-1] != ']' || std::strncmp(s + 2, "a0.x", 4) != 0) return fail(a, "bad relative address", s, len);
        const char* q = s + 6;
        int off = 0;
        if (q < e - 1) {
            if (*q != '+') return fail(a, "bad relative address", s, len);
            q++;
            if (!number(q, e - 1, off) || q != e - 1) return fail(a, "bad relative address", s, len);
        }
        if (off >= kHgVpConsts) return fail(a, "register out of range", s, len);
        file = HGVP_RELCONST;
        // For c[a0.x+8] the index is 8, the offset alone. The address register is added when the
        // program runs, so the range of the sum can be checked only there.
        index = uint8_t(off);
        return true;
    }
    // A matching prefix isn't enough: the rest of the operand must be exactly the number, else the
    // next name is tried. A known name with a number too large, or used on the wrong side, fails
    // at once with a more precise message than "unknown register".
    for (const NamedReg& r : kRegs) {
        size_t n = std::strlen(r.name);
        if (len < n || std::strncmp(t, r.name, n) != 0) continue;
        const char* q = s + n;
        int idx = 0;
        if (r.count == 0) {
            if (q != e) continue;
        } else if (!number(q, e, idx) || q != e) {
            continue;
        }
        if (r.count && idx >= r.count) return fail(a, "register out of range", s, len);
        if (dest && !r.isDest) return fail(a, "not a destination", s, len);
        if (!dest && !r.isSource) return fail(a, "not a source", s, len);
        file = r.file;
        index = uint8_t(idx);
        return true;
    }
    return fail(a, "unknown register", s, len);
}

// Splits the operand at its first dot into register and write mask. Bit k of the mask stands for
// component k: "r1.xz" gives 1 + 4 = 5, and a bare "r1" gives 15.
bool parseDest(Asm& a, const char* s, const char* e, HgVpDst& d) {
    const char* dot = s;
    while (dot < e && *dot != '.') dot++;
    if (!registerOf(a, s, dot, true, d.file, d.index)) return false;
    d.mask = 15;
    if (dot < e) {
        d.mask = 0;
        // Starting at -1 makes one comparison reject three things: a letter that isn't a component
        // (-1), a repeat, and a letter out of order such as .yx.
        int last = -1;
        for (const char* q = dot + 1; q < e; q++) {
            int c = component(*q);
            // Mask letters name each component once, in order.
            if (c <= last) return fail(a, "bad write mask", s, size_t(e - s));
            d.mask |= uint8_t(1 << c);
            last = c;
        }
        // Reached with an empty mask when the operand ends in a bare dot, as in "r0.".
        if (d.mask == 0) return fail(a, "bad write mask", s, size_t(e - s));
    }
    // A bare a0 has mask 15 and is refused too, so the .x must be written out.
    if (d.file == HGVP_ADDR && d.mask != 1) return fail(a, "the address register takes only .x", s, size_t(e - s));
    // Fog is one number, taken from x of the result by both the interpreter and the GLSL, so the
    // mask is reduced to x.
    if (d.file == HGVP_OFOG) d.mask = 1;
    return true;
}

// Reads an optional minus, the register, then an optional selector. The swizzle is stored as four
// component indices in full, so later code needn't know how short the written form was.
bool parseSource(Asm& a, const char* s, const char* e, HgVpSrc& src) {
    src.negate = false;
    if (s < e && *s == '-') src.negate = true, s++;
    // The selector starts at the first dot outside the brackets.
    const char* dot = s;
    // A relative operand has a dot of its own: in "c[a0.x+3].w" the depth count skips the one in
    // a0.x, leaving "c[a0.x+3]" as the register and "w" as the selector.
    int depth = 0;
    while (dot < e && (depth > 0 || *dot != '.')) {
        if (*dot == '[') depth++;
        if (*dot == ']') depth--;
        dot++;
    }
    if (!registerOf(a, s, dot, false, src.file, src.index)) return false;
    // The identity order, which stays when no selector is written.
    for (int i = 0; i < 4; i++) src.swizzle[i] = uint8_t(i);
    if (dot < e) {
        int n = int(e - dot - 1);
        if (n < 1 || n > 4) return fail(a, "bad selector", s, size_t(e - s));
        for (int i = 0; i < n; i++) {
            int c = component(dot[1 + i]);
            if (c < 0) return fail(a, "bad selector", s, size_t(e - s));
            src.swizzle[i] = uint8_t(c);
        }
        // A short selector repeats its last letter.
        for (int i = n; i < 4; i++) src.swizzle[i] = src.swizzle[n - 1];
    }
    // Sorts the swizzle so that read() can choose a cheaper load. ".w" becomes 3,3,3,3 and is a
    // replicate; ".xy" becomes 0,1,1,1 and is the general case; no selector or ".xyzw" is as is.
    // kind must agree with swizzle, since for an as-is operand read() doesn't look at the swizzle.
    const uint8_t* w = src.swizzle;
    src.kind = (w[0] == 0 && w[1] == 1 && w[2] == 2 && w[3] == 3)   ? HGVP_SWZ_AS_IS
               : (w[0] == w[1] && w[1] == w[2] && w[2] == w[3]) ? HGVP_SWZ_REPLICATE
                                                                : HGVP_SWZ_OTHER;
    return true;
}

// One operand: from s to the next comma or the end of the line, spaces trimmed.
bool nextOperand(const char*& s, const char* e, const char*& os, const char*& oe) {
    while (s < e && isSpace(*s)) s++;
    os = s;
    while (s < e && *s != ',') s++;
    oe = s;
    while (oe > os && isSpace(oe[-1])) oe--;
    // s is left on the comma or at the end of the line, and the caller steps over the comma. An
    // empty operand gives false, so "mov r0,,r1" is a missing operand and not skipped.
    return oe > os;
}

// Parses one trimmed, non-empty line into a local instruction and appends it only when every check
// has passed. The register masks in p are updated last as well, so a refused line adds nothing to
// the program.
bool assembleLine(Asm& a, const char* s, const char* e, HgVpProgram& p) {
    const char* m = s;
    while (m < e && isIdent(*m)) m++;
    size_t mlen = size_t(m - s);
    int op = -1;
    for (int i = 0; i < HGVP_OPCOUNT; i++)
        if (std::strlen(kOps[i].name) == mlen && std::strncmp(kOps[i].name, s, mlen) == 0) op = i;
    if (op < 0) return fail(a, "unknown instruction", s, mlen);
    const OpInfo& info = kOps[op];
    // Matrix forms are charged for all their rows: an m4x4 needs four free slots, even though only
    // the first is filled.
    if (p.count + info.rows > kHgVpMaxCode) return fail(a, "too many instructions", nullptr, 0);
    HgVpInstr in{};
    in.op = uint8_t(op);
    const char* q = m;
    const char *os, *oe;
    if (!nextOperand(q, e, os, oe)) return fail(a, "missing destination", nullptr, 0);
    if (!parseDest(a, os, oe, in.dst)) return false;
    for (int i = 0; i < info.sources; i++) {
        if (q >= e || *q != ',') return fail(a, "missing operand", nullptr, 0);
        q++;
        if (!nextOperand(q, e, os, oe)) return fail(a, "missing operand", nullptr, 0);
        if (!parseSource(a, os, oe, in.src[i])) return false;
        // The second source of a matrix form names its first row, and the others follow in the
        // constants. With 96 constants, m4x4 accepts c92 (rows 92 to 95) and refuses c93. A
        // relative matrix can't be checked here; fileOf handles its rows one at a time.
        if (info.rows > 1 && i == 1) {
            if (in.src[1].file != HGVP_CONST && in.src[1].file != HGVP_RELCONST)
                return fail(a, "a matrix must be constants", os, size_t(oe - os));
            if (in.src[1].file == HGVP_CONST && in.src[1].index + info.rows > kHgVpConsts)
                return fail(a, "register out of range", os, size_t(oe - os));
        }
    }
    while (q < e && isSpace(*q)) q++;
    if (q < e) return fail(a, "extra operand", q, size_t(e - q));
    // Other instructions can't target a0, so the interpreter needs no special case beyond taking x
    // of the result.
    if (in.dst.file == HGVP_ADDR && op != HGVP_MOV) return fail(a, "the address register is written by mov only", nullptr, 0);
    if (info.rows > 1 && in.dst.file != HGVP_TEMP && in.dst.file != HGVP_OPOS && in.dst.file != HGVP_OT)
        return fail(a, "bad matrix destination", nullptr, 0);
    // Records which vertex inputs the program reads, one bit per register. The shift binds tighter
    // than the or, so each source adds just its own bit.
    for (int i = 0; i < info.sources; i++)
        if (in.src[i].file == HGVP_INPUT) p.inputsRead = uint16_t(p.inputsRead | 1u << in.src[i].index);
    switch (in.dst.file) {
        case HGVP_OPOS: p.outputsWritten |= HGVP_WROTE_POS; break;
        case HGVP_OFOG: p.outputsWritten |= HGVP_WROTE_FOG; break;
        case HGVP_OD: p.outputsWritten |= in.dst.index ? HGVP_WROTE_D1 : HGVP_WROTE_D0; break;
        case HGVP_OT: p.outputsWritten |= uint8_t(HGVP_WROTE_T0 << in.dst.index); break;
        default: break;
    }
    p.code[p.count] = in;
    p.count += info.rows;  // the matrix forms take a slot per row; the rest stay unused
    return true;
}

}  // namespace

// Gives "?" for a code outside the table, so it can be called on any byte.
const char* hostGfxVpOpName(uint8_t op) { return op < HGVP_OPCOUNT ? kOps[op].name : "?"; }

// Assembles text of the given length, which needs no terminator. out is cleared first and filled
// as lines pass, so after a false return it may hold part of a program and must not be run. A null
// out fails without a message.
bool hostGfxVpAssemble(const char* text, size_t length, HgVpProgram* out, char* error, size_t errorBytes) {
    if (error && errorBytes) error[0] = 0;
    Asm a{text, text + length, 0, error, errorBytes, false};
    if (!out) return false;
    std::memset(out, 0, sizeof *out);
    if (!text) return fail(a, "no text", nullptr, 0);
    bool header = false;
    const char* s = text;
    while (s < a.end) {
        // Blank and comment lines count too, so the number in a message matches the source text.
        a.line++;
        const char* e = s;
        while (e < a.end && *e != '\n') e++;
        // Taken before the comment is cut off, since e moves back to the comment's start and would
        // no longer point at the newline.
        const char* next = e < a.end ? e + 1 : e;
        // Comments run to the end of the line.
        for (const char* c = s; c < e; c++)
            if (*c == ';' || (*c == '/' && c + 1 < e && c[1] == '/')) {
                e = c;
                break;
            }
        while (s < e && isSpace(*s)) s++;
        while (e > s && isSpace(e[-1])) e--;
        if (s < e) {
            // Checked after comments are removed, so a nul inside a comment passes while one in
            // code is refused.
            for (const char* c = s; c < e; c++)
                if (*c == 0) return fail(a, "a nul byte in the text", nullptr, 0);
            if (!header) {
                if (size_t(e - s) != 6 || std::strncmp(s, "vs.1.1", 6) != 0)
                    return fail(a, "expected vs.1.1 first", s, size_t(e - s));
                header = true;
            } else if (!assembleLine(a, s, e, *out)) {
                return false;
            }
        }
        s = next;
    }
    if (!header) return fail(a, "expected vs.1.1 first", nullptr, 0);
    // Checked for the whole program, so the line reported is the last one. Writing any part of
    // oPos is enough.
    if (!(out->outputsWritten & HGVP_WROTE_POS)) return fail(a, "oPos is never written", nullptr, 0);
    return true;
}

// --- declarations ---

bool hostGfxVpParseDecl(const uint32_t* tokens, HgVpDecl* out) {
    // Turns the token list into one entry per input register, with the stream and byte offset to
    // read it from. False means a malformed list, and out may then be partly filled.
    if (!tokens || !out) return false;
    std::memset(out, 0, sizeof *out);
    int stream = -1;
    uint16_t declared = 0;
    for (int i = 0; i < kHgDeclMaxTokens; i++) {
        uint32_t t = tokens[i];
        // The end token must appear within the token limit, and a list that declares no register
        // is refused.
        if (t == kHgDeclEnd) return out->count > 0;
        uint32_t kind = t >> 29;
        if (kind == 1) {
            // The whole 29-bit payload is compared, so stray high bits make the token invalid and
            // aren't dropped.
            if ((t & 0x1fffffffu) >= uint32_t(kHgStreams)) return false;
            stream = int(t & 0x1fffffffu);
            if (out->streamsUsed & (1u << stream)) return false;  // one run of registers per stream
            out->streamsUsed = uint16_t(out->streamsUsed | 1u << stream);
        } else if (kind == 2) {
            // The register is the low 16 bits and the type the next 13, which with the 3-bit kind
            // uses the whole token: 0x40020001 is kind 2, type 2, register 1. A register needs a
            // current stream and can be declared once.
            uint32_t reg = t & 0xffff, type = (t >> 16) & 0x1fff;
            if (stream < 0 || reg >= uint32_t(kHgVpInputs) || (declared & (1u << reg)) ||
                type > HG_DECLTYPE_PACKEDCOLOR)
                return false;
            declared = uint16_t(declared | 1u << reg);
            HgVpInputRef& r = out->input[out->count++];
            r.reg = uint8_t(reg);
            r.type = uint8_t(type);
            r.stream = uint8_t(stream);
            r.offset = out->streamBytes[stream];
            // The running size of the stream is the offset of its next element. Type t below the
            // packed colour holds t + 1 floats, so type 2 followed by a packed colour gives
            // offsets 0 and 12 and a total of 16 bytes.
            out->streamBytes[stream] = uint16_t(out->streamBytes[stream] + (type == HG_DECLTYPE_PACKEDCOLOR ? 4 : 4 * (type + 1)));
        } else {
            return false;
        }
    }
    return false;
}

// --- interpreter ---

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Where each source file starts in the machine's one register array.
constexpr int kFileBase[] = {kHgVpFirstTemp, 0, 0, kHgVpFirstInput};

// Returns the register row to read. Direct operands aren't range-checked here: the assembler has
// already bounded the index, matrix rows included, so a program built any other way must keep the
// same limits.
inline const float* fileOf(const HgVpMachine& m, const HgVpSrc& s, int rowOffset) {
    if (s.file == HGVP_RELCONST) {
        // Relative reads outside the constants give zero.
        int at = m.a0 + int(s.index) + rowOffset;
        // Checked per row: with a0 at 94, an m4x4 on c[a0.x] reads c94 and c95, then the zero row
        // twice. That row must stay zero, which hostGfxVpMachineBegin sees to.
        return m.f[at >= 0 && at < kHgVpConsts ? at : kHgVpZero];
    }
    return m.f[kFileBase[s.file] + s.index + rowOffset];
}

// Loads a source with its selector and sign applied. Negation flips the sign bit, so zero becomes
// -0.0 as in a scalar negate.
inline __m128 read(const HgVpMachine& m, const HgVpSrc& s, int rowOffset = 0) {
    const float* f = fileOf(m, s, rowOffset);
    __m128 v = s.kind == HGVP_SWZ_AS_IS       ? _mm_loadu_ps(f)
               : s.kind == HGVP_SWZ_REPLICATE ? _mm_set1_ps(f[s.swizzle[0]])
                                              : _mm_setr_ps(f[s.swizzle[0]], f[s.swizzle[1]], f[s.swizzle[2]], f[s.swizzle[3]]);
    return s.negate ? _mm_xor_ps(v, _mm_set1_ps(-0.0f)) : v;
}

// Products summed in order, x first, as the scalar form would.
inline __m128 dot(__m128 a, __m128 b, bool four) {
    // The order matters because float addition rounds at each step: ((x + y) + z) + w can differ
    // in its last bits from a pairwise sum.
    __m128 p = _mm_mul_ps(a, b);
    __m128 d = _mm_add_ss(_mm_add_ss(p, _mm_shuffle_ps(p, p, 1)), _mm_shuffle_ps(p, p, 2));
    if (four) d = _mm_add_ss(d, _mm_shuffle_ps(p, p, 3));
    return _mm_shuffle_ps(d, d, 0);  // the sum in every lane
}

// Written so that a NaN fails the first comparison and comes out as 0.
float clamp01(float x) { return x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f; }

}  // namespace

// Loads what stays the same across vertices: constants, input defaults and the zero row. Call it
// once before fetching and running; hostGfxVpMachineRun resets the temporaries and the address
// itself and never writes constants or inputs, so one begin can serve many vertices.
void hostGfxVpMachineBegin(HgVpMachine& m, const float (*c)[4]) {
    std::memcpy(m.f, c, sizeof(float) * 4 * kHgVpConsts);
    for (int i = 0; i < kHgVpInputs; i++) {
        float* v = m.f[kHgVpFirstInput + i];
        v[0] = v[1] = v[2] = 0, v[3] = 1;
    }
    std::memset(m.f[kHgVpZero], 0, sizeof m.f[kHgVpZero]);
}

// Writes the declared inputs only; the others keep what the machine already holds. Each stream
// pointer must already point at the current vertex, as no stride is applied here.
void hostGfxVpMachineFetch(HgVpMachine& m, const HgVpDecl& decl, const uint8_t* const streams[kHgStreams]) {
    for (int i = 0; i < decl.count; i++) {
        const HgVpInputRef& r = decl.input[i];
        const uint8_t* p = streams[r.stream] + r.offset;
        float* v = m.f[kHgVpFirstInput + r.reg];
        // The colour is packed as alpha, red, green, blue from the top byte down: 0x80FF0000
        // becomes (1, 0, 0, 0.502).
        if (r.type == HG_DECLTYPE_PACKEDCOLOR) {
            uint32_t c = rd32(p);
            v[0] = float((c >> 16) & 255) / 255.0f;
            v[1] = float((c >> 8) & 255) / 255.0f;
            v[2] = float(c & 255) / 255.0f;
            v[3] = float(c >> 24) / 255.0f;
        } else {
            // Absent components default to 0, 0, 1 for y, z, w, so two floats a, b give (a, b, 0,
            // 1). x needs no default because the loop writes at least one component.
            v[1] = v[2] = 0, v[3] = 1;
            for (uint32_t k = 0; k <= r.type; k++) v[k] = rdf32(p + 4 * k);
        }
    }
}

void hostGfxVpFetch(const HgVpDecl& decl, const uint8_t* const streams[kHgStreams], HgVpRegs& regs) {
    // The machine outlives the call, one per thread, so its inputs are reset first; otherwise a
    // register missing from this declaration would show a value from an earlier one. Constants in
    // regs are left alone.
    static thread_local HgVpMachine m;
    for (int i = 0; i < kHgVpInputs; i++) {
        float* v = m.f[kHgVpFirstInput + i];
        v[0] = v[1] = v[2] = 0, v[3] = 1;
    }
    hostGfxVpMachineFetch(m, decl, streams);
    std::memcpy(regs.v, m.f[kHgVpFirstInput], sizeof regs.v);
}

// The form for a single vertex: it copies all constants on each call, which callers with many
// vertices can avoid through the machine functions.
void hostGfxVpRun(const HgVpProgram& p, const HgVpRegs& regs, HgVpOut& out) {
    static thread_local HgVpMachine m;
    hostGfxVpMachineBegin(m, regs.c);
    std::memcpy(m.f[kHgVpFirstInput], regs.v, sizeof regs.v);
    hostGfxVpMachineRun(m, p, out);
}

// Runs the program once, straight through, on a machine whose constants, inputs and zero row are
// ready. Outputs the program doesn't write keep the defaults set here.
void hostGfxVpMachineRun(HgVpMachine& m, const HgVpProgram& p, HgVpOut& out) {
    std::memset(m.f[kHgVpFirstTemp], 0, sizeof(float) * 4 * kHgVpTemps);
    m.a0 = 0;
    for (int i = 0; i < 4; i++) {
        out.pos[i] = 0;
        for (int t = 0; t < kHgVpTexOut; t++) out.tex[t][i] = i == 3 ? 1.0f : 0.0f;
    }
    out.pos[3] = 1;
    out.fog = 1;
    // The colours are kept apart from out so that they can be clamped once, after the last write.
    float oD[2][4] = {{1, 1, 1, 1}, {0, 0, 0, 0}};
    const __m128 one = _mm_set1_ps(1.0f);
    for (int pc = 0; pc < p.count;) {
        const HgVpInstr& in = p.code[pc];
        __m128 r;
        uint8_t mask = in.dst.mask;
        switch (in.op) {
            case HGVP_MOV: r = read(m, in.src[0]); break;
            case HGVP_ADD: r = _mm_add_ps(read(m, in.src[0]), read(m, in.src[1])); break;
            case HGVP_SUB: r = _mm_sub_ps(read(m, in.src[0]), read(m, in.src[1])); break;
            case HGVP_MUL: r = _mm_mul_ps(read(m, in.src[0]), read(m, in.src[1])); break;
            case HGVP_MAX:
            case HGVP_MIN: {
                // The first where it is the larger (smaller), else the second, a NaN included.
                __m128 a = read(m, in.src[0]), b = read(m, in.src[1]);
                __m128 pick = in.op == HGVP_MAX ? _mm_cmpge_ps(a, b) : _mm_cmplt_ps(a, b);
                r = _mm_or_ps(_mm_and_ps(pick, a), _mm_andnot_ps(pick, b));
                break;
            }
            // The comparison gives all-ones or all-zero lanes; masking 1.0 with them leaves 1.0 or
            // 0.0, and a NaN on either side gives 0.
            case HGVP_SGE: r = _mm_and_ps(_mm_cmpge_ps(read(m, in.src[0]), read(m, in.src[1])), one); break;
            case HGVP_SLT: r = _mm_and_ps(_mm_cmplt_ps(read(m, in.src[0]), read(m, in.src[1])), one); break;
            case HGVP_MAD:
                r = _mm_add_ps(_mm_mul_ps(read(m, in.src[0]), read(m, in.src[1])), read(m, in.src[2]));
                break;
            case HGVP_DP3:
            case HGVP_DP4: r = dot(read(m, in.src[0]), read(m, in.src[1]), in.op == HGVP_DP4); break;
            case HGVP_M4X4:
            case HGVP_M4X3:
            case HGVP_M3X3: {
                const OpInfo& info = kOps[in.op];
                __m128 a = read(m, in.src[0]);
                const bool four = info.rowWidth == 4;
                // All rows are worked out before anything is stored, so a matrix form may write
                // the register it reads, as in "m4x4 r0, r0, c0".
                __m128 x = dot(a, read(m, in.src[1], 0), four), y = dot(a, read(m, in.src[1], 1), four);
                __m128 z = dot(a, read(m, in.src[1], 2), four);
                __m128 w = info.rows == 4 ? dot(a, read(m, in.src[1], 3), four) : _mm_setzero_ps();
                // Interleaves x with y and z with w, then joins the low halves into (x, y, z, w).
                r = _mm_movelh_ps(_mm_unpacklo_ps(x, y), _mm_unpacklo_ps(z, w));
                // With three rows there is no w product, so the destination's w is left as it was
                // even under a full mask.
                if (info.rows == 3) mask &= 7;
                break;
            }
            case HGVP_RSQ:
            case HGVP_RCP: {
                float v[4];
                _mm_storeu_ps(v, read(m, in.src[0]));
                float x = v[3];  // a scalar source reads its last selected component
                float q;
                // Zero of either sign gives positive infinity, and a negative input is used by its
                // magnitude: -4 gives 0.5.
                if (in.op == HGVP_RSQ) q = x == 0.0f ? kInf : 1.0f / std::sqrt(std::fabs(x));
                else q = x == 0.0f ? kInf : 1.0f / x;
                r = _mm_set1_ps(q);
                break;
            }
            case HGVP_LIT: {
                float a[4];
                _mm_storeu_ps(a, read(m, in.src[0]));
                // The exponent in w is held to -128..128; the specular term is y raised to it when
                // both x and y are positive, else 0.
                float power = a[3] < -128.0f ? -128.0f : a[3] > 128.0f ? 128.0f : a[3];
                r = _mm_setr_ps(1.0f, a[0] > 0.0f ? a[0] : 0.0f,
                                (a[0] > 0.0f && a[1] > 0.0f) ? std::pow(a[1], power) : 0.0f, 1.0f);
                break;
            }
            default: r = _mm_setzero_ps(); break;
        }
        float res[4];
        _mm_storeu_ps(res, r);
        float* dst = nullptr;
        switch (in.dst.file) {
            case HGVP_TEMP: dst = m.f[kHgVpFirstTemp + in.dst.index]; break;
            case HGVP_OPOS: dst = out.pos; break;
            case HGVP_OD: dst = oD[in.dst.index]; break;
            case HGVP_OT: dst = out.tex[in.dst.index]; break;
            case HGVP_OFOG: out.fog = res[0]; break;
            case HGVP_ADDR: {
                // The address rounds down; anything far outside the constants (or not a number) reads zeros.
                float f = std::floor(res[0]);
                // The range test comes before the conversion because int() of a huge value or a
                // NaN is undefined. 8192 lies past the constants whatever offset is added.
                // Rounding down means -0.5 becomes -1, so c[a0.x+1] then reads c0.
                m.a0 = f >= -4096.0f && f <= 4096.0f ? int(f) : 8192;
                break;
            }
            default: break;
        }
        if (dst) {
            if (mask == 15) std::memcpy(dst, res, sizeof res);
            else
                for (int k = 0; k < 4; k++)
                    if (mask & (1 << k)) dst[k] = res[k];
        }
        // Steps over the slots a matrix form reserved. They are zero-filled and opcode 0 is mov,
        // so walking one by one would run them as stray instructions.
        pc += kOps[in.op].rows;
    }
    for (int k = 0; k < 4; k++) {
        out.d0[k] = clamp01(oD[0][k]);
        out.d1[k] = clamp01(oD[1][k]);
    }
}

// --- GLSL ---

namespace {

// Appends formatted text to a fixed buffer. After the first piece that doesn't fit, full is set
// and later puts do nothing, so callers check once at the end. at stays below cap, which leaves
// room for the terminator.
struct Text {
    char* p;
    size_t at, cap;
    bool full;
    // The format attribute counts the hidden this as argument 1, hence 2 and 3.
    void put(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
        if (full) return;
        va_list ap;
        va_start(ap, fmt);
        int n = std::vsnprintf(p + at, cap - at, fmt, ap);
        va_end(ap);
        // vsnprintf returns the length it needed without the terminator, so a result equal to the
        // space left already means truncation.
        if (n < 0 || size_t(n) >= cap - at) full = true;
        else at += size_t(n);
    }
};

// A source operand, its selector in full; row is the matrix row read.
void source(Text& t, const HgVpSrc& s, int row) {
    static const char kLetters[] = "xyzw";
    // The parentheses keep the minus with its operand when it follows another operator.
    if (s.negate) t.put("(-");
    switch (s.file) {
        case HGVP_TEMP: t.put("r%d", s.index); break;
        case HGVP_CONST: t.put("c[%d]", s.index + row); break;
        case HGVP_RELCONST: t.put("rel(a0 + %d)", s.index + row); break;
        default: t.put("v%d", s.index); break;
    }
    t.put(".%c%c%c%c", kLetters[s.swizzle[0]], kLetters[s.swizzle[1]], kLetters[s.swizzle[2]], kLetters[s.swizzle[3]]);
    if (s.negate) t.put(")");
}

}  // namespace

// Writes a GLSL vertex shader that mirrors the interpreter step by step, so a change to an
// instruction's result has to be made in both. Returns the length without the terminator, or 0
// when the buffer is missing or too small; the partial text left in it then isn't usable.
size_t hostGfxVpToGlsl(const HgVpProgram& p, char* out, size_t outBytes) {
    if (!out || outBytes == 0) return 0;
    Text t{out, 0, outBytes, false};
    t.put("#version 330 core\nuniform vec4 c[%d];\n", kHgVpConsts);
    for (int i = 0; i < kHgVpInputs; i++) t.put("in vec4 v%d;\n", i);
    t.put("out vec4 oPos;\nout vec4 oD0;\nout vec4 oD1;\nout vec4 oT0;\nout vec4 oT1;\nout vec4 oT2;\nout vec4 oT3;\n"
          "out float oFog;\n"
          "const float kInf = uintBitsToFloat(0x7f800000u);\n"
          "vec4 rel(int i) { return i >= 0 && i < %d ? c[i] : vec4(0.0); }\n"
          "float rsq(float x) { return x == 0.0 ? kInf : inversesqrt(abs(x)); }\n"
          "float rcp(float x) { return x == 0.0 ? kInf : 1.0 / x; }\n"
          "vec4 lit(vec4 s) {\n"
          "    float power = clamp(s.w, -128.0, 128.0);\n"
          "    return vec4(1.0, max(s.x, 0.0), s.x > 0.0 && s.y > 0.0 ? pow(s.y, power) : 0.0, 1.0);\n"
          "}\n"
          "void main() {\n"
          "    vec4 r0 = vec4(0.0)",
          kHgVpConsts);
    for (int i = 1; i < kHgVpTemps; i++) t.put(", r%d = vec4(0.0)", i);
    // The same starting values as hostGfxVpMachineRun, so unwritten outputs and temporaries agree
    // between the two.
    t.put(";\n    vec4 res;\n    int a0 = 0;\n    float f;\n"
          "    oPos = vec4(0.0, 0.0, 0.0, 1.0); oD0 = vec4(1.0); oD1 = vec4(0.0);\n"
          "    oT0 = vec4(0.0, 0.0, 0.0, 1.0); oT1 = oT0; oT2 = oT0; oT3 = oT0; oFog = 1.0;\n");
    for (int pc = 0; pc < p.count; pc += kOps[p.code[pc].op].rows) {
        const HgVpInstr& in = p.code[pc];
        const HgVpSrc* s = in.src;
        uint8_t mask = in.dst.mask;
        // Each result goes through res before the masked store, so an instruction can read the
        // register it writes without seeing a half-updated value.
        t.put("    res = ");
        switch (in.op) {
            case HGVP_MOV: source(t, s[0], 0); break;
            case HGVP_ADD: case HGVP_SUB: case HGVP_MUL:
                source(t, s[0], 0);
                t.put(in.op == HGVP_ADD ? " + " : in.op == HGVP_SUB ? " - " : " * ");
                source(t, s[1], 0);
                break;
            case HGVP_MAD:
                source(t, s[0], 0), t.put(" * "), source(t, s[1], 0), t.put(" + "), source(t, s[2], 0);
                break;
            case HGVP_DP3: case HGVP_DP4:
                // The selector applies to all four components before .xyz cuts it down: "dp3 r0,
                // r1.w, c0" gives dot((r1.wwww).xyz, (c[0].xyzw).xyz).
                t.put(in.op == HGVP_DP3 ? "vec4(dot((" : "vec4(dot(");
                source(t, s[0], 0);
                t.put(in.op == HGVP_DP3 ? ").xyz, (" : ", ");
                source(t, s[1], 0);
                t.put(in.op == HGVP_DP3 ? ").xyz))" : "))");
                break;
            case HGVP_M4X4: case HGVP_M4X3: case HGVP_M3X3: {
                const OpInfo& info = kOps[in.op];
                t.put("vec4(");
                for (int row = 0; row < 4; row++) {
                    if (row) t.put(", ");
                    if (row >= info.rows) {
                        t.put("0.0");
                        continue;
                    }
                    t.put(info.rowWidth == 4 ? "dot(" : "dot((");
                    source(t, s[0], 0);
                    t.put(info.rowWidth == 4 ? ", " : ").xyz, (");
                    source(t, s[1], row);
                    t.put(info.rowWidth == 4 ? ")" : ").xyz)");
                }
                t.put(")");
                if (info.rows == 3) mask &= 7;
                break;
            }
            case HGVP_MAX: case HGVP_MIN: {
                // Component-wise as the interpreter picks: max takes the first on a tie or a NaN second.
                const char* cmp = in.op == HGVP_MAX ? "greaterThanEqual" : "lessThan";
                // mix with a bvec4 takes its second argument where the test is true, so the
                // operands go in reversed: source 1 first, source 0 second.
                t.put("mix(");
                source(t, s[1], 0), t.put(", "), source(t, s[0], 0), t.put(", bvec4(%s(", cmp);
                source(t, s[0], 0), t.put(", "), source(t, s[1], 0), t.put(")))");
                break;
            }
            case HGVP_SGE: case HGVP_SLT:
                t.put("vec4(%s(", in.op == HGVP_SGE ? "greaterThanEqual" : "lessThan");
                source(t, s[0], 0), t.put(", "), source(t, s[1], 0), t.put("))");
                break;
            case HGVP_RSQ: case HGVP_RCP:
                t.put("vec4(%s((", in.op == HGVP_RSQ ? "rsq" : "rcp");
                source(t, s[0], 0);
                // Selectors are printed in full, so .w is the last one chosen: r1.x is printed as
                // r1.xxxx, whose w is x.
                t.put(").w))");
                break;
            case HGVP_LIT: t.put("lit("), source(t, s[0], 0), t.put(")"); break;
            default: t.put("vec4(0.0)"); break;
        }
        t.put(";\n");
        const char* dst = nullptr;
        char name[8];
        switch (in.dst.file) {
            case HGVP_TEMP: std::snprintf(name, sizeof name, "r%d", in.dst.index), dst = name; break;
            case HGVP_OPOS: dst = "oPos"; break;
            case HGVP_OD: dst = in.dst.index ? "oD1" : "oD0"; break;
            case HGVP_OT: std::snprintf(name, sizeof name, "oT%d", in.dst.index), dst = name; break;
            case HGVP_OFOG: t.put("    oFog = res.x;\n"); break;
            case HGVP_ADDR:
                t.put("    f = floor(res.x);\n    a0 = f >= -4096.0 && f <= 4096.0 ? int(f) : 8192;\n");
                break;
            default: break;
        }
        if (dst && mask) {
            char m[5] = {};
            int n = 0;
            for (int k = 0; k < 4; k++)
                if (mask & (1 << k)) m[n++] = "xyzw"[k];
            // The mask is spelled on both sides, so mask 5 on r2 gives "r2.xz = res.xz;".
            t.put("    %s.%s = res.%s;\n", dst, m, m);
        }
    }
    // Clamped after the last instruction, as in the interpreter, so partial writes to a colour
    // combine unclamped.
    t.put("    oD0 = clamp(oD0, 0.0, 1.0);\n    oD1 = clamp(oD1, 0.0, 1.0);\n");
    if (t.full) return 0;
    return t.at;
}
