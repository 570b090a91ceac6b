// Small person-dressing fixtures: game textures, image blocks in the layout of
// face, face-part and kit files, face files with their scrambled header, the
// fixed textures of the appearance records and an appearance record builder.
#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "pack.h"
#include "render/person.h"
#include "render/texobj.h"
#include "runtime/appearance.h"
#include "runtime/memory.h"
#include "runtime/texture.h"

// A game texture in a byte vector; fill(x, y) gives each texel's index,
// pal(i) each palette entry (R, G, B, A packed little-endian).
inline PackBytes personTexture(int kind, int w, int h, const std::function<int(int, int)>& fill = nullptr,
                               const std::function<uint32_t(int)>& pal = nullptr) {
    PackBytes t(texCalcSize(kind, w, h), 0);
    texCreate(t.data(), 0, kind, w, h);
    if (fill)
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                const int v = fill(x, y);
                uint8_t* px = texGetPixelData(t.data());
                if (kind == TEXK_8BIT) {
                    px[y * w + x] = uint8_t(v);
                } else {
                    uint8_t& b = px[(y * w + x) / 2];
                    b = (x & 1) ? uint8_t((b & 0x0f) | (v << 4)) : uint8_t((b & 0xf0) | (v & 15));
                }
            }
    if (pal)
        for (uint32_t i = 0; i < texPaletteCount(t.data()); i++) {
            const uint32_t c = pal(int(i));
            std::memcpy(texGetPaletteEntry(t.data(), i), &c, 4);
        }
    return t;
}

inline int personTexel(const void* t, int x, int y) {
    const uint8_t* px = texGetPixelData(t);
    const int w = TexGetWidth(t);
    if (texGetKind(t) == TEXK_8BIT) return px[y * w + x];
    const uint8_t b = px[(y * w + x) / 2];
    return (x & 1) ? b >> 4 : b & 15;
}
inline uint32_t personEntry(uint32_t number, uint32_t i) {
    uint32_t c = 0;
    if (const uint8_t* e = texGetPaletteEntry(TexGetHandle(number), i)) std::memcpy(&c, e, 4);
    return c;
}
inline uint32_t rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

// A relocatable block whose references are the given images (an empty entry
// is a null reference).
inline PackBytes personImageBlock(const std::vector<PackBytes>& images) {
    const uint32_t n = uint32_t(images.size());
    PackBytes b(8 + 4 * n, 0);
    std::memcpy(b.data(), &n, 4);
    const uint32_t table = 8;
    std::memcpy(b.data() + 4, &table, 4);
    for (uint32_t k = 0; k < n; k++) {
        if (images[k].empty()) continue;
        while (b.size() % 16) b.push_back(0);
        const uint32_t at = uint32_t(b.size());
        b.insert(b.end(), images[k].begin(), images[k].end());
        std::memcpy(b.data() + 8 + 4 * k, &at, 4);
    }
    return b;
}

// A face file: the 64-byte header with its scrambled words, then the stored
// block. spoil changes the check word so that the check fails.
inline PackBytes personFaceFile(const PackBytes& block, bool spoil = false, bool noCheck = false) {
    const PackBytes stored = packBlock(block, 1);
    PackBytes f(APP_FACE_HEADER, 0);
    const uint32_t k0 = 0x12345678u, k1 = 0x9abcdef0u;
    uint32_t count;
    std::memcpy(&count, block.data(), 4);
    const uint32_t words[4] = {uint32_t(stored.size()), count, 0,
                               appFaceCheckWord(k0, k1, stored.data(), uint32_t(stored.size())) + (spoil ? 1u : 0u)};
    std::memcpy(f.data(), &k0, 4);
    std::memcpy(f.data() + 4, &k1, 4);
    for (int i = 0; i < 4; i++) {
        const uint32_t w = words[i] ^ appFaceMask(i + 2, k0, k1);
        std::memcpy(f.data() + 8 + 4 * i, &w, 4);
    }
    if (noCheck) f[APP_FACE_NOCHECK] = 1;
    f.insert(f.end(), stored.begin(), stored.end());
    return f;
}
// Kit and part files are stored blocks of an image block.
inline PackBytes personPlainFile(const PackBytes& block) { return packBlock(block, 1); }

// The fixed textures of the appearance records and the lettering, as the
// object start-up registers them. Kept alive by the returned buffers.
struct PersonTextures {
    std::vector<void*> blocks;
    void add(uint32_t number, int kind, int w, int h) {
        void* t = memCalloc(1, texCalcSize(kind, w, h));
        texCreate(t, number, kind, w, h);
        TexAdd(t);
        blocks.push_back(t);
    }
    void registerAll() {
        for (uint32_t i = 0; i < 4; i++) {
            add(APP_TEX_FACE + i, TEXK_8BIT, 512, 256);
            add(APP_TEX_KIT1 + i, TEXK_4BIT, 256, 128);
            add(APP_TEX_KIT1_PAL + i, TEXK_4BIT, 0, 0);
            add(APP_TEX_KIT2 + i, TEXK_4BIT, 256, 64);
            add(APP_TEX_LUT_NAME + i, TEXK_4BIT, 0, 0);
            add(APP_TEX_LUT_NUMBER + i, TEXK_4BIT, 0, 0);
            add(APP_TEX_LUT_NUMBER2 + i, TEXK_4BIT, 0, 0);
        }
        add(APP_TEX_EYES, TEXK_8BIT, 64, 128);
        add(APP_TEX_EYES + 1, TEXK_8BIT, 64, 128);
        add(APP_TEX_REF_PALETTE, TEXK_8BIT, 0, 0);
        add(9489, TEXK_4BIT, 256, 128);
        for (uint32_t n = 1; n < 23; n++) {
            add(9400 + n, TEXK_4BIT, 64, 64);
            add(9250 + n, TEXK_4BIT, 256, 64);
        }
    }
};

// An appearance record: face kind and face words, kit numbers, set and
// variant, and colours (all 0 unless given).
struct PersonLook {
    uint8_t b[APP_BYTES] = {};
    PersonLook() {
        for (int k = 0; k < 8; k++) face(k, -1);
    }
    PersonLook& kind(uint8_t k) {
        b[APPB_FACE_KIND] = k;
        return *this;
    }
    PersonLook& face(int k, int32_t v) {
        std::memcpy(b + APPB_FACE_WORDS + 4 * k, &v, 4);
        return *this;
    }
    PersonLook& kits(uint8_t first, uint8_t second, uint8_t set, uint16_t variant) {
        b[APPB_KIT1] = first;
        b[APPB_KIT2] = second;
        b[APPB_KIT_SET] = set;
        std::memcpy(b + APPB_KIT_VARIANT, &variant, 2);
        return *this;
    }
    PersonLook& colour(int j, uint16_t c) {
        std::memcpy(b + APPB_COLOURS + 2 * j, &c, 2);
        return *this;
    }
    PersonLook& byte(int at, uint8_t v) {
        b[at] = v;
        return *this;
    }
};
