// Font files over any bytes read from an archive: a file is stored whole or
// refused, and every glyph of a stored one is found, unpacked into the glyph
// cache and laid out without reading outside the file.
#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/memory.h"
#include "ui/drawlayer.h"
#include "ui/font.h"
#include "ui/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The game's heaps and the font table exist before anything is read into them.
    static const bool ready = [] {
        memInit();
        sprReset2D();
        sprTextSystemReset(0);
        sprTextFontsInstall();
        return true;
    }();
    (void)ready;
    if (size > 0xffffffu) return 0;
    constexpr int kFont = 3;
    void* block = memAlloc(size ? size : 1);
    if (!block) return 0;
    if (size) std::memcpy(block, data, size);
    if (!sprTextFontStore(kFont, block, uint32_t(size))) {
        memFree(block);
        return 0;
    }
    // Characters from the file's own first bytes, and a few fixed ones.
    std::vector<char> s;
    for (size_t i = 0; i < size && s.size() < 24; i++)
        if (data[i] >= 0x20 && data[i] < 0x7f) s.push_back(char(data[i]));
    const char* fixed = "A B\nT\xC3\xA9\xEE\x80\x80";
    s.insert(s.end(), fixed, fixed + std::strlen(fixed));
    s.push_back(0);
    const uint8_t key[8] = {255, 255, 255, 255, 0, 0, 0, 255};
    for (int mode = 0; mode < 3; mode++) {
        Text2D* t = sprTextCreateModeManual(kFont, nullptr, s.data(), mode, key);
        if (!t) continue;
        sprTextSetBox(t, 40.0f, TEXT_UNBOUNDED);
        sprTextUpdateShown(t);
        sprTextDestroy(t);
    }
    sprTextFontFree(kFont);
    return 0;
}
