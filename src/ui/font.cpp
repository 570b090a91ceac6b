// The numbered font slots' buffers: what the heap code needs to move a
// loaded font from one heap to another.
#include "ui/ui.h"

SprFontSlot sprFontSlots[SPR_FONT_SLOTS];

namespace {
SprFontSlot* slot(int f) { return f >= 0 && f < SPR_FONT_SLOTS ? &sprFontSlots[f] : nullptr; }
}  // namespace

int sprFontIsLoaded(int f) { return slot(f) && slot(f)->buffer ? 1 : 0; }
uint32_t sprFontGetWord68(int f) { return slot(f) ? slot(f)->size : 0; }
void* sprFontGetBuffer(int f) { return slot(f) ? slot(f)->buffer : nullptr; }
void sprFontSetBuffer(int f, void* buffer) {
    if (slot(f)) slot(f)->buffer = buffer;
}
