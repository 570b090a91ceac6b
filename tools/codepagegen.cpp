#include "codepagegen.h"

#include <iconv.h>

#include <cstdio>
#include <cstring>

namespace {
// Asks the converter for one character of the given bytes; 0 when it has none
// or it is outside the Basic Multilingual Plane.
uint16_t toUnicode(iconv_t cd, const uint8_t* bytes, size_t len) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char in[2] = {static_cast<char>(bytes[0]), len > 1 ? static_cast<char>(bytes[1]) : '\0'};
    uint32_t cp = 0;
    char* ip = in;
    char* op = reinterpret_cast<char*>(&cp);
    size_t il = len, ol = 4;
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0 || ol != 0) return 0;
    return cp <= 0xFFFF ? static_cast<uint16_t>(cp) : 0;
}

// The Shift-JIS rows the game maps: JIS X 0208 (0x81-0x84, 0x88-0x9F,
// 0xE0-0xEA) and of row 0x87 only the Roman numerals and three symbols.
bool sjisMapped(uint16_t code) {
    const int lead = code >> 8;
    if (lead == 0x87)
        return (code >= 0x8754 && code <= 0x875C) || code == 0x8793 || code == 0x8798 || code == 0x8799;
    return (lead >= 0x81 && lead <= 0x84) || (lead >= 0x88 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEA);
}
constexpr uint16_t kLastE0 = 0xEAA4;  ///< the last code of the 0xE0-0xEA table

// The Unicode blocks of the reverse tables.
struct Block {
    const char* name;
    uint32_t first, last;
};
constexpr Block kReverse[] = {
    {"mnUnicodeGreekCyrillic", 0x0391, 0x0451}, {"mnUnicodePunctuation", 0x2010, 0x2312},
    {"mnUnicodeBoxShapes", 0x2500, 0x25EF},     {"mnUnicodeCjkSymbols", 0x3000, 0x30FE},
    {"mnUnicodeIdeographs", 0x4E00, 0x9FA0},    {"mnUnicodeFullWidth", 0xFF00, 0xFFE5},
    {"mnUnicodeLatin1", 0x0080, 0x00FF},
};
// Mapped although not the inverse of a Shift-JIS entry.
struct Extra {
    uint16_t unicode, sjis;
};
constexpr Extra kExtras[] = {{0x2016, 0x8161}, {0x301C, 0x8160}, {0x203E, 0x007E}, {0x00D7, 0x817E}};

CodepageTable* find(std::vector<CodepageTable>& t, uint32_t unicode) {
    for (CodepageTable& c : t)
        if (std::strncmp(c.name, "mnUnicode", 9) == 0 && unicode >= c.first && unicode < c.first + c.entries.size())
            return &c;
    return nullptr;
}
}  // namespace

const CodepageTable* codepageFind(const std::vector<CodepageTable>& tables, const char* name) {
    for (const CodepageTable& t : tables)
        if (std::strcmp(t.name, name) == 0) return &t;
    return nullptr;
}

bool codepageBuild(std::vector<CodepageTable>& tables, std::string& err) {
    iconv_t sjis = iconv_open("UTF-32LE", "CP932");
    iconv_t w1252 = iconv_open("UTF-32LE", "WINDOWS-1252");
    if (sjis == reinterpret_cast<iconv_t>(-1) || w1252 == reinterpret_cast<iconv_t>(-1)) {
        err = "the C library has no CP932 or WINDOWS-1252 converter";
        if (sjis != reinterpret_cast<iconv_t>(-1)) iconv_close(sjis);
        if (w1252 != reinterpret_cast<iconv_t>(-1)) iconv_close(w1252);
        return false;
    }
    tables.clear();
    CodepageTable lead81{"mnSjisLead81", 0x8140, std::vector<uint16_t>(31 * CP_SJIS_TRAILS, 0)};
    CodepageTable leadE0{"mnSjisLeadE0", 0xE040,
                         std::vector<uint16_t>(size_t((kLastE0 >> 8) - 0xE0) * CP_SJIS_TRAILS + (kLastE0 & 0xFF) - 0x40 + 1, 0)};
    auto fill = [&](CodepageTable& t, int firstLead) {
        for (size_t i = 0; i < t.entries.size(); i++) {
            const uint16_t code = static_cast<uint16_t>((firstLead + i / CP_SJIS_TRAILS) << 8 | (0x40 + i % CP_SJIS_TRAILS));
            if ((code & 0xFF) == 0x7F || !sjisMapped(code)) continue;
            const uint8_t b[2] = {static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code)};
            t.entries[i] = toUnicode(sjis, b, 2);
        }
    };
    fill(lead81, 0x81);
    fill(leadE0, 0xE0);
    CodepageTable kana{"mnSjisKana", 0xA0, std::vector<uint16_t>(64, 0)};
    for (uint32_t b = 0xA1; b <= 0xDF; b++) {
        const uint8_t byte = static_cast<uint8_t>(b);
        kana.entries[b - 0xA0] = toUnicode(sjis, &byte, 1);
    }
    CodepageTable cp1252{"txtCp1252Unicode", 0x00, std::vector<uint16_t>(256, 0)};
    for (uint32_t b = 0; b < 256; b++) {
        const uint8_t byte = static_cast<uint8_t>(b);
        cp1252.entries[b] = b ? toUnicode(w1252, &byte, 1) : 0;
    }
    iconv_close(sjis);
    iconv_close(w1252);
    tables.push_back(std::move(lead81));
    tables.push_back(std::move(leadE0));
    tables.push_back(std::move(kana));
    for (const Block& b : kReverse) tables.push_back(CodepageTable{b.name, b.first, std::vector<uint16_t>(b.last - b.first + 1, 0)});
    // The inverse: the first Shift-JIS code of a character wins, row 0x87 left out.
    for (int t = 0; t < 3; t++) {
        const CodepageTable src = tables[t];
        for (size_t i = 0; i < src.entries.size(); i++) {
            const uint16_t u = src.entries[i];
            const uint16_t code = t == 2 ? static_cast<uint16_t>(0xA0 + i)
                                         : static_cast<uint16_t>((src.first >> 8) + i / CP_SJIS_TRAILS) << 8 |
                                               static_cast<uint16_t>(0x40 + i % CP_SJIS_TRAILS);
            if (!u || (code >> 8) == 0x87) continue;
            CodepageTable* dst = find(tables, u);
            if (dst && !dst->entries[u - dst->first]) dst->entries[u - dst->first] = code;
        }
    }
    // Of Latin-1 only the multiplication sign is mapped (by the extras).
    if (CodepageTable* latin = const_cast<CodepageTable*>(codepageFind(tables, "mnUnicodeLatin1")))
        std::fill(latin->entries.begin(), latin->entries.end(), 0);
    for (const Extra& e : kExtras)
        if (CodepageTable* dst = find(tables, e.unicode)) dst->entries[e.unicode - dst->first] = e.sjis;
    tables.push_back(std::move(cp1252));
    return codepageVerify(tables, err);
}

bool codepageVerify(const std::vector<CodepageTable>& tables, std::string& err) {
    // The converter must be code page 932's, not plain Shift-JIS's.
    const uint16_t a = codepageSjisToUnicode(tables, 0x82A0), wave = codepageSjisToUnicode(tables, 0x8160);
    if (a != 0x3042 || wave != 0xFF5E) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "the CP932 converter maps 0x82A0 to U+%04X and 0x8160 to U+%04X, not U+3042 and U+FF5E", a, wave);
        err = line;
        return false;
    }
    return true;
}

uint16_t codepageSjisToUnicode(const std::vector<CodepageTable>& tables, uint16_t sjis) {
    if (sjis < 0x80) return sjis;
    if (sjis >= 0xA0 && sjis <= 0xDF) return codepageFind(tables, "mnSjisKana")->entries[sjis - 0xA0];
    const int lead = sjis >> 8, trail = sjis & 0xFF;
    if (trail < 0x40 || trail > 0xFC) return 0;
    const CodepageTable* t = codepageFind(tables, lead >= 0xE0 ? "mnSjisLeadE0" : "mnSjisLead81");
    const int firstLead = static_cast<int>(t->first >> 8);
    if (lead < firstLead) return 0;
    const size_t i = size_t(lead - firstLead) * CP_SJIS_TRAILS + size_t(trail - 0x40);
    return i < t->entries.size() ? t->entries[i] : 0;
}

uint16_t codepageUnicodeToSjis(const std::vector<CodepageTable>& tables, uint16_t unicode) {
    if (unicode < 0x80) return unicode;
    for (const CodepageTable& t : tables)
        if (std::strncmp(t.name, "mnUnicode", 9) == 0 && unicode >= t.first && unicode < t.first + t.entries.size())
            return t.entries[unicode - t.first];
    return 0;
}

std::string codepageSource(const std::vector<CodepageTable>& tables) {
    std::string s = "// Written at build time from the C library's converters; do not edit.\n#include <cstdint>\n";
    char line[96];
    for (const CodepageTable& t : tables) {
        std::snprintf(line, sizeof line, "\n// From 0x%X, %zu entries.\nextern const uint16_t %s[%zu] = {", t.first,
                      t.entries.size(), t.name, t.entries.size());
        s += line;
        for (size_t i = 0; i < t.entries.size(); i++) {
            std::snprintf(line, sizeof line, "%s0x%04X,", i % 12 ? " " : "\n    ", t.entries[i]);
            s += line;
        }
        s += "\n};\n";
    }
    return s;
}
