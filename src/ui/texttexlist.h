// Text-texture lists: an array of strings rendered once, each into a text
// texture of its own, optionally stepped down until it fits a width.
#pragma once
#include <cstdint>

#include "ui/texttex.h"

struct TextTexList {
    TextTexture** textures;
    int32_t count;
};

constexpr int TEXTTEX_LISTS = 16;
constexpr int TEXTTEX_LIST_LAST_STEP = -11;  // the smallest step a string is tried at

// A negative start step is tried, then made smaller one by one while the
// string is wider than maxWidth, down to the last step. Null when the pool
// or memory runs out; a null or empty string is rendered as " ".
TextTexList* lstTextTexListCreate(const char* const* strings, int count, int font, int minWidth, int minHeight,
                                  int8_t startStep, uint16_t maxWidth);
void lstTextTexListDestroy(TextTexList* list);
TextTexture* lstTextTexListGet(const TextTexList* list, int index);
float lstTextTexListGetWidth(const TextTexList* list, int index);
int lstTextTexCount(const TextTexList* list);
// The texture with its UV rectangle and size; for an absent index null, the
// whole-texture rectangle and 16 x 16.
void* lstTextTexListGetImage(const TextTexList* list, int index, const float** uv, uint16_t* width, uint16_t* height);
void lstTextTexListReset();
