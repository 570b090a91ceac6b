// Text textures: a string rendered once, in a font, into a texture of its own
// that sprites and the kit builder can use.
#pragma once
#include <cstdint>

struct TextTexture {
    uint32_t kind;       // 1 4-bit (16-colour fonts), 2 8-bit
    uint32_t textureId;  // 26500..26999
    void* texture;       // the registered game texture
    uint16_t width, height;  // the rendered text in pixels
    uint16_t texWidth, texHeight;  // power-of-two sizes
    float uv[4];  // u0, v0, u1, v1 of the text's rectangle
};

// Null when the string is null or the font is not loaded. A minimum larger
// than the font's cell widens (heightens) the texture to it.
TextTexture* sprTextTexCreate(int font, int minWidth, int minHeight, const char* text);
void sprTextTexDestroy(TextTexture* text);
// The text's texture replaced by a slanted copy (the top row moved right by
// shift texels, the slant 0 at row rows) or a scaled one (into the heap,
// negative the current), under a new id; the sizes and UVs follow. 1 when
// replaced; 0 leaves the text as it was.
int sprTextTexShift(TextTexture* text, uint8_t shift, int rows);
int sprTextTexScale(TextTexture* text, const float scale[2], int heap);
uint32_t sprTextTexGetTextureId(const TextTexture* text);

// The id pool: from a cursor, wrapping from the last id to the first; 0 when
// every id is in use.
constexpr uint32_t TEXTTEX_FIRST_ID = 26500, TEXTTEX_IDS = 500;
uint32_t sprTextTexAllocId();
void sprTextTexFreeId(uint32_t id);
// Added to the pen before each following glyph while the sum stays positive.
void sprTextTexSetExtraSpacing(int8_t spacing);
int sprTextTexLiveCount();
void sprTextTexReset();
