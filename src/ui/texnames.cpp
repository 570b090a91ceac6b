// Three names are the screens' own; the others follow one pattern, so a
// layout or a deferred pack can name any menu texture.
#include "ui/texnames.h"

#include <array>

namespace {
constexpr const char* kGiven[] = {"common_wind", "position", "common_footer"};
// "menu_" and five digits, one buffer per id.
constexpr auto kNumbered = [] {
    std::array<std::array<char, 11>, SPR_TEX_NAME_COUNT> t{};
    for (int i = 0; i < SPR_TEX_NAME_COUNT; i++) {
        const uint32_t id = SPR_TEX_NAME_FIRST + static_cast<uint32_t>(i);
        const char prefix[] = "menu_";
        for (int k = 0; k < 5; k++) t[i][k] = prefix[k];
        uint32_t v = id;
        for (int k = 9; k >= 5; k--, v /= 10) t[i][k] = static_cast<char>('0' + v % 10);
        t[i][10] = 0;
    }
    return t;
}();
constexpr auto kPairs = [] {
    std::array<TexNamePair, SPR_TEX_NAME_COUNT + 1> p{};
    for (int i = 0; i < SPR_TEX_NAME_COUNT; i++)
        p[i] = TexNamePair{SPR_TEX_NAME_FIRST + static_cast<uint32_t>(i), i < 3 ? kGiven[i] : kNumbered[i].data()};
    p[SPR_TEX_NAME_COUNT] = TexNamePair{0, nullptr};
    return p;
}();
}  // namespace

const TexNamePair* const sprTexBuiltinNames = kPairs.data();

const char* sprTexBuiltinName(uint32_t id) {
    return id >= SPR_TEX_NAME_FIRST && id - SPR_TEX_NAME_FIRST < SPR_TEX_NAME_COUNT ? kPairs[id - SPR_TEX_NAME_FIRST].name
                                                                                    : nullptr;
}
