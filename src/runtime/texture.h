// Texture registry front end: game texture files registered under their
// texture number, and the renderer's frame and start-up hooks.
#pragma once
#include <cstdint>

struct TexObject;

// Byte offsets in a game texture file's header.
enum : uint32_t {
    TEX_HDR_NUMBER = 12,
    TEX_HDR_WIDTH = 20,
    TEX_HDR_HEIGHT = 22,
    TEX_HDR_FORMAT_A = 25,
    TEX_HDR_FORMAT_B = 26,
    TEX_HDR_FORMAT_C = 27,
    TEX_HDR_MIN_SIZE = 28,
};

int TexAdd(void* header);      // 1 registered and uploaded (or number 0), 0 otherwise
int TexRelease(void* header);  // 0 when a loaded texture was unloaded, else 1
void* TexGetHandle(uint32_t number);
void* TexGetDeviceTexture(uint32_t number);
uint32_t TexGetPaletteWord(uint32_t number);
void TexBind(uint32_t texture, uint32_t palette);
void TexNullHandle(TexObject** handle);
uint16_t TexGetWidth(const void* header);
uint16_t TexGetHeight(const void* header);
uint8_t TexGetFormatA(const void* header);
uint8_t TexGetFormatB(const void* header);
uint8_t TexGetFormatC(const void* header);
uint32_t sysGetWord12(const void* record);

void grStartRenderer();
void grFrameSetup();
void grShutdownRenderer();
void grUnbindAndClearTextures();
void grScissorFullScreen();
