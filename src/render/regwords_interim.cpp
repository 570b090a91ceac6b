// Least bodies of the register-word calls until their callers use the
// register emulation's own names: each word is recorded (the last 64) and set
// on the device through that emulation.
#include "render/regwords.h"

#include "platform/host/gfx/device.h"
#include "render/texture/gsregs.h"

namespace {
GrRegCall gTrace[GR_REG_TRACE];
int gCount;
void record(uint8_t which, uint32_t low, uint32_t high) {
    if (gCount == GR_REG_TRACE) {
        for (int i = 1; i < GR_REG_TRACE; i++) gTrace[i - 1] = gTrace[i];
        gCount--;
    }
    gTrace[gCount++] = GrRegCall{which, uint64_t(high) << 32 | low};
}
}  // namespace

void grSetBlendReg(uint32_t low, uint32_t high) {
    record(GR_REG_BLEND, low, high);
    grSetGsAlpha(low);
}
void grSetClampReg(uint32_t low, uint32_t high) {
    record(GR_REG_CLAMP, low, high);
    grSetGsClamp(low);
}
void grSetTestReg(uint32_t low, uint32_t high) {
    record(GR_REG_TEST, low, high);
    grSetGsTest(low);
}
void grDepthWritesOff() {
    record(GR_REG_DEPTH_OFF, 0, 0);
    grDepthWriteOff();
}
void grSetScissorReg(uint32_t low, uint32_t high) {
    record(GR_REG_SCISSOR, low, high);
    grSetGsScissor(low, high);
}
void grSetMagFilterLinear(int linear) {
    record(GR_REG_MAG_FILTER, uint32_t(linear), 0);
    hostGfxSetTextureStageState(0, HG_TSS_MAGFILTER, linear ? HG_TEXF_LINEAR : HG_TEXF_POINT);
}
int grRegTraceCount() { return gCount; }
GrRegCall grRegTraceAt(int i) { return i >= 0 && i < gCount ? gTrace[i] : GrRegCall{}; }
void grRegTraceReset() { gCount = 0; }
