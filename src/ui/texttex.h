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

// Null when the string is null or the font is not loaded.
TextTexture* sprTextTexCreate(int font, int minWidth, int minHeight, const char* text);
void sprTextTexDestroy(TextTexture* text);
uint32_t sprTextTexGetTextureId(const TextTexture* text);

// Interim: every character is a cell of this size; a drawn one is a box of
// fill texels (1) inside an outline (2).
enum : int { TXT_INTERIM_CELL_W = 8, TXT_INTERIM_CELL_H = 16 };
int sprTextTexLiveCount();
void sprTextTexInterimReset();
