#include "kerngen.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "uigen.h"

const int kernFonts[] = {10, 11, 12, 15, 16, 21, 22, 23, 24};
const int kernFontCount = static_cast<int>(sizeof kernFonts / sizeof kernFonts[0]);

namespace {
constexpr char kPunct[] = {'"', '\'', ',', '.', '?'};
constexpr uint32_t kInvertedQuestion = 0xC2BF;  ///< how the string parser packs it
constexpr int kMost = 2, kLeast = -7;             ///< the whole-pixel range of an adjustment
// Pairs weaker than this in the source font are left out.
constexpr double kThreshold = 1.0;
// Characters that may follow: letters, digits and the common punctuation.
constexpr char kNext[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,;:'\"-?!)";
}  // namespace

uint32_t kernSlotCode(int slot) {
    if (slot < 26) return static_cast<uint32_t>('A' + slot);
    if (slot < 52) return static_cast<uint32_t>('a' + slot - 26);
    if (slot < 57) return static_cast<uint32_t>(static_cast<unsigned char>(kPunct[slot - 52]));
    return slot == 57 ? kInvertedQuestion : 0;
}

bool kernBuild(const std::string& fontDir, std::vector<KernTable>& out, std::string& err) {
    FT_Library lib;
    if (FT_Init_FreeType(&lib)) {
        err = "FreeType does not start";
        return false;
    }
    out.clear();
    bool ok = true;
    for (int i = 0; i < kernFontCount && ok; i++) {
        const UiFontRow* row = uiFontRow(kernFonts[i]);
        const std::string path = fontDir + "/" + uiFaceFile(row->face);
        FT_Face face;
        if (FT_New_Face(lib, path.c_str(), 0, &face)) {
            err = "cannot open font " + path;
            ok = false;
            break;
        }
        // Pairs are measured with the em at the cell height.
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(row->cell));
        KernTable t{row->number, {}};
        for (int s = 0; s < KERN_SLOTS; s++) {
            const uint32_t code = kernSlotCode(s);
            const FT_ULong left = code == kInvertedQuestion ? 0xBF : code;
            for (const char* n = kNext; *n; n++) {
                FT_Vector k;
                if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, static_cast<unsigned char>(*n)),
                                   FT_KERNING_UNFITTED, &k))
                    continue;
                const double px = k.x / 64.0;
                if (std::fabs(px) < kThreshold) continue;
                // Whole pixels, rounded down: the tighter fit at small sizes.
                const int amount = std::clamp(static_cast<int>(std::floor(px)), kLeast, kMost);
                t.slots[s].push_back(KernPair{static_cast<uint32_t>(static_cast<unsigned char>(*n)), amount});
            }
            // The strongest pairs first, then by code.
            std::stable_sort(t.slots[s].begin(), t.slots[s].end(), [](const KernPair& a, const KernPair& b) {
                return a.amount != b.amount ? a.amount < b.amount : a.next < b.next;
            });
        }
        FT_Done_Face(face);
        out.push_back(std::move(t));
    }
    FT_Done_FreeType(lib);
    return ok;
}

std::string kernSource(const std::vector<KernTable>& tables) {
    std::string s =
        "// Written by c9kerning from the fonts' own kerning (tools/kerngen.cpp); do not edit.\n"
        "#include \"ui/font.h\"\n";
    char line[128];
    for (const KernTable& t : tables) {
        for (int k = 0; k < KERN_SLOTS; k++) {
            if (t.slots[k].empty()) continue;
            std::snprintf(line, sizeof line, "\nstatic const SprKernPair kFont%dSlot%d[] = {", t.font, k);
            s += line;
            for (const KernPair& p : t.slots[k]) {
                std::snprintf(line, sizeof line, "{0x%X, %d.0f}, ", p.next, p.amount);
                s += line;
            }
            s += "{0xFFFFFFFE, 0.0f}};";
        }
        std::snprintf(line, sizeof line, "\nextern const SprKernPair* const sprKernFont%d[%d] = {\n", t.font, KERN_SLOTS);
        s += line;
        for (int k = 0; k < KERN_SLOTS; k++) {
            if (t.slots[k].empty()) std::snprintf(line, sizeof line, "    nullptr,\n");
            else std::snprintf(line, sizeof line, "    kFont%dSlot%d,\n", t.font, k);
            s += line;
        }
        s += "};\n";
    }
    s += "\n// The code that selects each slot.\nextern const uint32_t sprKernSlotCodes[58] = {";
    for (int k = 0; k < KERN_SLOTS; k++) {
        std::snprintf(line, sizeof line, "%s0x%X,", k % 12 ? " " : "\n    ", kernSlotCode(k));
        s += line;
    }
    s += "\n};\n";
    return s;
}
