// The built-in texture names: ids 20000 to 20534, shared by the game's
// texture registry and the data generators.
#pragma once
#include <cstdint>

struct TexNamePair {
    uint32_t id;
    const char* name;
};
constexpr uint32_t SPR_TEX_NAME_FIRST = 20000;
constexpr int SPR_TEX_NAME_COUNT = 535;
// The 535 pairs in id order, then a zero pair.
extern const TexNamePair* const sprTexBuiltinNames;
// The built-in name of an id, or null.
const char* sprTexBuiltinName(uint32_t id);
