// Kit name and number lettering: each person's shirt number and printed name
// rendered at run time into 4-bit textures from the glyph images of the
// person's kit, gathered in a shared 256 x 128 atlas the person models sample.
#pragma once
#include <cstdint>

struct EngineObject;
struct TexRect;

enum : uint32_t {
    LET_TEX_ATLAS = 9489,
    LET_TEX_NAME = 9250,    // + person
    LET_TEX_NUMBER = 9400,  // + person
    LET_NAME_MAX = 16,
    LET_NAME_WIDTH = 230,   // widest printed name in texels
};

struct LetGlyph {
    int16_t x, y, w, h;
};
extern const LetGlyph letGlyphs[39];
int letGlyphIndex(char c);
// The advance replacing the first glyph's width for a listed pair, else -1.
int letPairAdvance(char a, char b);

// Per-person caches; a record index of 255 forces a redraw.
struct LetNumberCache {
    uint8_t record;
    char text[3];
};
struct LetNameCache {
    uint8_t record;
    uint8_t arch;
    char text[LET_NAME_MAX + 1];
};
const LetNumberCache* letNumberCache(int person);
const LetNameCache* letNameCache(int person);

void objUpdateLettering(EngineObject* obj);
// 1 when the texture was drawn, 0 when the cache was current or nothing could be drawn.
int letBuildNumber(EngineObject* obj);
int letBuildName(EngineObject* obj);
void letInvalidateNumbers(int record);
void letInvalidateNames(int record);
void objApplyNumberTextures(EngineObject* obj);
void objApplyNameTexture(EngineObject* obj);

int letTextWidth(const char* text, int level);
int letFitWidth(int level, const char* text, int maxWidth);
void letDrawNumber(void* numberTexture, const char* text, void* glyphTexture);
void letDrawName(int levels, void* texture, const char* text, void* glyphTexture, int arch, int maxWidth);
// Coverage buffer: four bytes a texel, fill in the first, outline in the third.
void letPackCells(const uint8_t* cells, void* texture, int width, int height);
// Draws one glyph through the letter matrix; returns the cells that fell
// outside the buffer (not written).
int letDrawGlyph(uint8_t* cells, int width, int height, const void* glyphTexture, const LetGlyph& glyph);
void objSetLetterMatrix(const float rows[12]);
float* letLetterMatrix();

void letReset();  // tests: every cache forced to redraw
