// Vertex-program text: any bytes either assemble or are refused with one line
// naming where; what assembles runs one vertex without leaving its registers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/host/gfx/vprog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1u << 16) return 0;
    std::vector<char> text(data, data + size);  // exact size, so reads past it trip the sanitizer
    static HgVpProgram prog;
    char error[96];
    if (!hostGfxVpAssemble(text.data(), text.size(), &prog, error, sizeof error)) {
        if (std::strncmp(error, "line ", 5) != 0) __builtin_trap();
        return 0;
    }
    static float c[kHgVpConsts][4];
    for (int i = 0; i < kHgVpConsts; i++)
        for (int k = 0; k < 4; k++) c[i][k] = float(i * 4 + k) * 0.37f - 50.0f;
    HgVpRegs regs;
    regs.c = c;
    for (int i = 0; i < kHgVpInputs; i++)
        for (int k = 0; k < 4; k++) regs.v[i][k] = float(i - k) * 1.5f;
    HgVpOut out;
    hostGfxVpRun(prog, regs, out);
    for (int k = 0; k < 4; k++)
        if (!(out.d0[k] >= 0.0f && out.d0[k] <= 1.0f)) __builtin_trap();
    return 0;
}
