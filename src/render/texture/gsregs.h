// The console's ALPHA, CLAMP, TEST and SCISSOR register words as device
// states. The scissor is a viewport with an adjusted projection, so geometry
// keeps its full-screen place while pixels outside the rectangle are cut.
#pragma once
#include <cstdint>

struct GrScissor {
    int32_t left, top, right, bottom;  // render-target pixels, inclusive
};
extern GrScissor grScissor;

void grSetGsAlpha(uint32_t word);
void grSetGsClamp(uint32_t word);
void grSetGsAlphaTest(uint32_t word);
void grSetGsDepthTest(uint32_t word);
void grSetGsTest(uint32_t word);
void grDepthWriteOff();
void grSetGsScissor(uint32_t xWord, uint32_t yWord);
// grSetScissor (render/renderer.h) takes the 512 x 448 logical screen, inclusive.
void grApplyScissor();
