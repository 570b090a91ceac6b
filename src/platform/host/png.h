// Pictures written as PNG files by our own writer on zlib: eight-bit RGBA,
// no interlace, every row filtered with "none" (what the golden pictures and
// the script runner's shots are).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Appends the PNG bytes of a w x h picture of A8R8G8B8 words to out; false
// for a picture without pixels or when zlib refuses.
bool hostPngEncode(const uint32_t* argb, uint32_t w, uint32_t h, std::vector<uint8_t>& out);
// Writes it to path (through hostFileReplace: never half a file); false when
// it cannot be encoded or written.
bool hostPngWrite(const char* path, const uint32_t* argb, uint32_t w, uint32_t h);
