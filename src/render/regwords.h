// The renderer's emulation of the console's graphics-register words: blend,
// texture clamp, alpha and depth test, depth writes and scissor, and stage
// 0's magnification filter.
#pragma once
#include <cstdint>

void grSetBlendReg(uint32_t low, uint32_t high);
void grSetClampReg(uint32_t low, uint32_t high);
void grSetTestReg(uint32_t low, uint32_t high);
void grDepthWritesOff();
void grSetScissorReg(uint32_t low, uint32_t high);
void grSetMagFilterLinear(int linear);

// What the calls were given, in order (the newest last), for the tests.
struct GrRegCall {
    uint8_t which;  // GR_REG_*
    uint64_t word;
};
enum : uint8_t { GR_REG_BLEND = 1, GR_REG_CLAMP, GR_REG_TEST, GR_REG_DEPTH_OFF, GR_REG_SCISSOR, GR_REG_MAG_FILTER };
constexpr int GR_REG_TRACE = 64;
int grRegTraceCount();
GrRegCall grRegTraceAt(int i);
void grRegTraceReset();
