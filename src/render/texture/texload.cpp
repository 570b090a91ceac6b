// The game texture loader: classifies the texels, enlarges sizes that are not
// powers of two, takes the first device format of the code's list the device
// accepts, and fills each stored level through the converters.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host/gfx/device.h"
#include "platform/host/gfx/helpers.h"
#include "platform/host/system.h"
#include "platform/win32/device.h"
#include "render/texobj.h"
#include "render/texture/texconv.h"
#include "render/texture/texheader.h"

TexLoadRecord texLoadRecord;

namespace {

// Largest working buffer a load may take: a 2048 x 2048 32-bit level, twice over.
constexpr uint64_t kMostBytes = 2048ull * 2048 * 4 * 2;
constexpr int kMaxFormats = 4;

struct FormatList {
    uint32_t formats[kMaxFormats];
    int count;
};

// The device formats tried, in order, per texel code.
FormatList formatsOf(uint32_t code) {
    switch (code) {
        case TEXC_16:
        case TEXC_A1R5G5B5: return {{HG_FMT_A1R5G5B5, HG_FMT_A8R8G8B8}, 2};
        case TEXC_DXT1: return {{HG_FMT_DXT1, HG_FMT_A8R8G8B8, HG_FMT_A4R4G4B4, HG_FMT_A1R5G5B5}, 4};
        case TEXC_DXT3: return {{HG_FMT_DXT3, HG_FMT_A8R8G8B8, HG_FMT_A4R4G4B4, HG_FMT_A1R5G5B5}, 4};
        case TEXC_DXT5: return {{HG_FMT_DXT5, HG_FMT_A8R8G8B8, HG_FMT_A4R4G4B4, HG_FMT_A1R5G5B5}, 4};
        case TEXC_A4R4G4B4: return {{HG_FMT_A4R4G4B4, HG_FMT_A8R8G8B8}, 2};
        case TEXC_R5G6B5: return {{HG_FMT_R5G6B5, HG_FMT_A8R8G8B8}, 2};
        default: return {{HG_FMT_A8R8G8B8, HG_FMT_A4R4G4B4, HG_FMT_A1R5G5B5}, 3};
    }
}

bool isBlockCode(uint32_t code) { return code >= TEXC_DXT1 && code <= TEXC_DXT5; }
bool isPow2(uint32_t v) { return v && !(v & (v - 1)); }
uint32_t nextPow2(uint32_t v) {
    uint32_t p = 1;
    while (p < v) p <<= 1;
    return p;
}
uint32_t log2Floor(uint32_t v) {
    uint32_t n = 0;
    while (v > 1) v >>= 1, n++;
    return n;
}

// Alpha other than fully clear and fully opaque on the console's scale.
bool halfAlpha(uint8_t a) { return (a & 0x7f) != 0; }

uint8_t translucency(uint32_t code, const GameTextureHeader& h, const uint8_t* texels, const uint8_t* palette) {
    const uint32_t n = uint32_t(h.width) * h.height;
    switch (code) {
        case TEXC_32:
            for (uint32_t i = 0; i < n; i++)
                if (halfAlpha(texels[4 * i + 3])) return 1;
            return 0;
        case TEXC_8BIT:
        case TEXC_4BIT: {
            const uint32_t entries = code == TEXC_8BIT ? 256 : 16;
            for (uint32_t i = 0; i < entries; i++)
                if (halfAlpha(palette[4 * i + 3])) return 1;
            return 0;
        }
        case TEXC_DXT3:
        case TEXC_DXT5: return (h.flags & GTF_TRANSLUCENT) ? 1 : 0;
        // Device-layout 32-bit texels: translucent when some alpha lies between clear and opaque.
        case TEXC_A8R8G8B8:
            for (uint32_t i = 0; i < n; i++)
                if (texels[4 * i + 3] != 0 && texels[4 * i + 3] != 255) return 1;
            return 0;
        case TEXC_A4R4G4B4: return 1;
        default: return 0;
    }
}

void unsupportedFormat(uint32_t code) {
    std::snprintf(texLoadRecord.lastMessage, sizeof texLoadRecord.lastMessage, "can't support texture format: %.8x\n",
                  code);
    texLoadRecord.unsupportedMessages++;
}

void refuse(const GameTextureHeader& h, const char* what) {
    texLoadRecord.refused++;
    hostSay("texture %u (%u x %u, format %u): %s", h.number, h.width, h.height, h.format, what);
}

// Fills one level: straight conversion into the locked level when it has the
// source's size, else through an A8R8G8B8 picture sampled to the level's size.
bool fillLevel(HgTexture t, uint32_t level, uint32_t format, uint32_t code, const uint8_t* src, uint32_t w,
               uint32_t h, const uint32_t* table) {
    uint32_t lw = 0, lh = 0, lf = 0;
    const HgSurface s = hostGfxTextureSurface(t, level);
    if (!hostGfxSurfaceInfo(s, &lw, &lh, &lf)) return false;
    void* bits = nullptr;
    uint32_t pitch = 0;
    if (hostGfxIsBlockFormat(format)) {
        // Only a block texture of the level's own size keeps its blocks.
        if (lw != w || lh != h) return false;
        if (hostGfxLockTexture(t, level, &bits, &pitch) != HG_OK) return false;
        const uint32_t rowBytes = uint32_t(texLevelSize(code, w, 4)), rows = (h + 3) / 4;
        for (uint32_t y = 0; y < rows; y++)
            std::memcpy(static_cast<uint8_t*>(bits) + size_t(y) * pitch, src + size_t(y) * rowBytes, rowBytes);
        hostGfxUnlockTexture(t, level);
        return true;
    }
    auto* picture = static_cast<uint32_t*>(std::malloc(size_t(w) * h * 4));
    if (!picture) return false;
    texDecodeLevel(code, src, w, h, table, picture);
    bool done = false;
    if (lw != w || lh != h) {
        // The device gave another size: the picture is resampled onto the level.
        done = hostGfxLoadSurfaceFromMemory(s, picture, HG_FMT_A8R8G8B8, w * 4, nullptr, w, h, HG_FILTER_LINEAR) == HG_OK;
    } else if (hostGfxLockTexture(t, level, &bits, &pitch) == HG_OK) {
        const uint32_t bytes = hostGfxFormatBytes(format);
        for (uint32_t y = 0; y < lh; y++) {
            uint8_t* row = static_cast<uint8_t*>(bits) + size_t(y) * pitch;
            for (uint32_t x = 0; x < lw; x++) texEncode(format, picture[size_t(y) * w + x], row + size_t(x) * bytes);
        }
        hostGfxUnlockTexture(t, level);
        done = true;
    }
    std::free(picture);
    return done;
}

}  // namespace

void* texCreateDeviceTexture(TexObject* object, const uint8_t* palette) {
    if (!object || !object->header) return nullptr;
    const GameTextureHeader h = texHeaderRead(object->header);
    const uint32_t code = texHeaderFormat(h);
    if (code == TEXC_UNSUPPORTED) return nullptr;
    uint32_t w = h.width, hh = h.height, m = texHeaderExtraLevels(h);
    const uint8_t* texels = object->texels;
    // A side of 0 has no texels to load, and no levels to count.
    if (w == 0 || hh == 0 || !texels) return nullptr;
    const bool indexed = code == TEXC_8BIT || code == TEXC_4BIT;
    if (indexed && !palette) return nullptr;
    const auto* base = static_cast<const uint8_t*>(object->header);
    const uint64_t available = texels >= base && uint64_t(texels - base) < h.totalSize ? h.totalSize - uint64_t(texels - base) : 0;
    const uint64_t topBytes = texLevelSize(code, w, hh);
    if (topBytes > available) {
        refuse(h, "texels run past the end of the block");
        return nullptr;
    }
    if (isBlockCode(code) && (!isPow2(w) || !isPow2(hh))) {
        refuse(h, "block-compressed sides must be powers of two");
        return nullptr;
    }
    object->translucent = translucency(code, h, texels, palette);
    uint32_t rowBytes = texRowBytes(code, w);

    // Sides enlarged to powers of two keep their texels top left and load the top level only.
    uint8_t* enlarged = nullptr;
    const uint8_t* source = texels;
    uint64_t sourceBytes = available;
    const uint32_t w2 = nextPow2(w), h2 = nextPow2(hh);
    if (w2 != w || h2 != hh) {
        const uint32_t rowBytes2 = texRowBytes(code, w2);
        if (uint64_t(rowBytes2) * h2 > kMostBytes) {
            refuse(h, "too large");
            return nullptr;
        }
        enlarged = static_cast<uint8_t*>(std::calloc(size_t(rowBytes2) * h2, 1));
        if (!enlarged) return nullptr;
        for (uint32_t y = 0; y < hh; y++) std::memcpy(enlarged + size_t(y) * rowBytes2, texels + size_t(y) * rowBytes, rowBytes);
        source = enlarged;
        sourceBytes = uint64_t(rowBytes2) * h2;
        w = w2;
        hh = h2;
        rowBytes = rowBytes2;
        m = 0;
    }
    if (texLevelSize(code, w, hh) > kMostBytes) {
        std::free(enlarged);
        refuse(h, "too large");
        return nullptr;
    }
    uint32_t levels = m + 1;
    const uint32_t most = log2Floor(w < hh ? w : hh) + 1;
    if (levels > most) levels = most;

    uint32_t format = 0, tw = 0, th = 0, tl = 0;
    const FormatList list = formatsOf(code);
    for (int i = 0; i < list.count && !format; i++) {
        uint32_t cw = w, ch = hh, cl = levels, cf = list.formats[i];
        if (hostGfxCheckTextureRequirements(&cw, &ch, &cl, 0, &cf, HG_POOL_MANAGED) == HG_OK && cf == list.formats[i]) {
            format = cf;
            tw = cw;
            th = ch;
            tl = cl;
        }
    }
    if (!format) {
        unsupportedFormat(code);
        std::free(enlarged);
        return nullptr;
    }

    // The console's layouts in rows: block order for indexed texels stored as pages, else Morton order.
    uint8_t* prepared = nullptr;
    const bool pages = indexed && (h.storageFormat == 0 || h.storageFormat == 2);
    if (pages || (h.flags & GTF_MORTON)) {
        const size_t bytes = size_t(texLevelSize(code, w, hh));
        prepared = static_cast<uint8_t*>(std::malloc(bytes));
        if (!prepared) {
            std::free(enlarged);
            return nullptr;
        }
        const bool reordered = pages ? texUnswizzleGs(prepared, code, h.bufferWidth, source, h.storageFormat,
                                                      h.uploadBufferWidth, w, hh, size_t(sourceBytes))
                                     : isPow2(w) && isPow2(hh) && texDeswizzleMorton(w, hh, 1, prepared, source, code);
        if (!reordered) std::memcpy(prepared, source, bytes);  // a layout nothing reorders loads as it lies
        source = prepared;
        sourceBytes = bytes;
        m = 0;  // the reorder covers the top level only
    }

    HgTexture t = 0;
    if (hostGfxCreateTexture(tw, th, tl, 0, format, HG_POOL_MANAGED, &t) != HG_OK) {
        std::free(prepared);
        std::free(enlarged);
        return nullptr;
    }
    uint32_t table[256] = {};
    if (indexed) texPaletteTable(code, palette, table);
    const uint32_t fill = tl < m + 1 ? tl : m + 1;
    uint64_t units = h.levelUnits, offset = 0;
    for (uint32_t level = 0; level < fill; level++) {
        // A level whose stored texels would run past the block stays empty, and so do those below it.
        if (offset + texLevelSize(code, w, hh) > sourceBytes) break;
        fillLevel(t, level, format, code, source + offset, w, hh, table);
        offset += units * 16;
        units = (units + 3) / 4;
        w = w > 1 ? w / 2 : 1;
        hh = hh > 1 ? hh / 2 : 1;
    }
    std::free(prepared);
    std::free(enlarged);
    return pcDeviceTexturePtr(t);
}
