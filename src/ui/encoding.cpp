/*
 * Converts text between UTF-8 and Shift-JIS with 16-bit units as the middle form. The direct UTF-8
 * and Shift-JIS pair decode into a stack buffer and then encode from it. Single characters go
 * through mnSjisToUnicode and mnUnicodeToSjis, which index constant tables and answer 0 for no
 * match; the string loops turn that 0 into '?'. No state is kept between calls, so they may come
 * in any order.
 */
#include "ui/encoding.h"

namespace {
// Both ends are inclusive, and entries[0] belongs to first, so the array needs last - first + 1
// values.
struct UnicodeTable {
    uint32_t first, last;
    const uint16_t* entries;
};
const UnicodeTable kUnicodeTables[] = {
    {0x0391, 0x0451, mnUnicodeGreekCyrillic}, {0x2010, 0x2312, mnUnicodePunctuation},
    {0x2500, 0x25EF, mnUnicodeBoxShapes},     {0x3000, 0x30FE, mnUnicodeCjkSymbols},
    {0x4E00, 0x9FA0, mnUnicodeIdeographs},    {0xFF00, 0xFFE5, mnUnicodeFullWidth},
};
// The user area maps by plain subtraction: 0xF040 becomes 0xE000 and 0xF9FC becomes 0xE9BC.
constexpr uint32_t kUserFirst = 0xF040, kUserLast = 0xF9FC, kUserShift = 0x1040;
constexpr uint32_t kPrivateFirst = 0xE000, kPrivateLast = 0xF8FF;
constexpr uint32_t kSjisFa11 = 0xED95, kUnicodeFa11 = 0xFA11;
constexpr uint16_t kByteOrderMark = 0xFEFF;

bool continuation(uint8_t b) { return (b & 0xC0) == 0x80; }
}  // namespace

int mnUtf8Length(const char* s) {
    int n = 0;
    // Bytes C3 A9 count as one character, because A9 is a continuation byte. A null string counts
    // 0.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(s); p && *p; p++)
        if (!continuation(*p)) n++;
    return n;
}

char* mnUtf16ToUtf8(const uint16_t* src, char* dst, size_t dstBytes) {
    if (!dst || dstBytes == 0) return dst;
    size_t n = 0;
    for (const uint16_t* p = src; p && *p; p++) {
        const uint32_t c = *p;
        uint8_t b[3];
        size_t len;
        if (c <= 0x7F) {
            b[0] = static_cast<uint8_t>(c);
            len = 1;
        } else if (c <= 0x7FF) {
            b[0] = static_cast<uint8_t>(0xC0 | (c >> 6));
            b[1] = static_cast<uint8_t>(0x80 | (c & 0x3F));
            len = 2;
        } else {
            // 0x3042 gives E3 81 82: the top 4 bits, the middle 6 and the low 6.
            b[0] = static_cast<uint8_t>(0xE0 | (c >> 12));
            b[1] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
            b[2] = static_cast<uint8_t>(0x80 | (c & 0x3F));
            len = 3;
        }
        // The >= keeps a byte for the terminator: a three-byte character needs dstBytes of at
        // least 4.
        if (n + len >= dstBytes) break;  // a character that does not fit whole ends the text
        for (size_t i = 0; i < len; i++) dst[n++] = static_cast<char>(b[i]);
    }
    dst[n] = 0;
    return dst;
}

uint16_t* mnUtf8ToUtf16(const char* src, uint16_t* dst, size_t dstUnits) {
    if (!dst || dstUnits == 0) return dst;
    size_t n = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(src ? src : "");
    while (*p && n + 1 < dstUnits) {
        const uint8_t b = *p;
        uint16_t c;
        if (b < 0x80) {
            c = b;
            p += 1;
        } else if (b >= 0xC0 && b <= 0xDF) {
            // The terminator is tested first, so p never steps over the end of the string.
            if (!p[1]) break;  // cut short by the end
            if (!continuation(p[1])) {
                c = MN_UNREADABLE;
                // Only the lead is consumed; the byte after it is read again as a start of its
                // own, so C3 41 gives "?A".
                p += 1;
            } else {
                c = static_cast<uint16_t>(((b & 0x1F) << 6) | (p[1] & 0x3F));
                p += 2;
            }
        } else if (b >= 0xE0 && b <= 0xEF) {
            // p[2] is read only when p[1] is not the terminator.
            if (!p[1] || !p[2]) break;
            if (!continuation(p[1]) || !continuation(p[2])) {
                c = MN_UNREADABLE;
                p += 1;
            } else {
                // The cast to 16 bits drops the lead's marker bits: 0xE3 << 12 is 0xE3000, which
                // leaves 0x3000.
                c = static_cast<uint16_t>((b << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
                p += 3;
                // EF BB BF is skipped wherever it stands in the text, not just at the start.
                if (c == kByteOrderMark) continue;
            }
        } else {
            // A stray continuation byte, or a character past 16 bits: one '?'
            // for the lead and the continuation bytes that follow it.
            c = MN_UNREADABLE;
            p += 1;
            // The terminator is not a continuation byte, so this loop stops at the end of the
            // text.
            if (b >= 0xC0)
                while (continuation(*p)) p++;
        }
        dst[n++] = c;
    }
    dst[n] = 0;
    return dst;
}

uint16_t mnSjisToUnicode(uint32_t code) {
    // This range and 0xED95 are tested first because both lie past the last code the lead-byte
    // tables cover.
    if (code >= kUserFirst && code <= kUserLast) return static_cast<uint16_t>(code - kUserShift);
    if (code == kSjisFa11) return kUnicodeFa11;
    if (code > 0xFFFF) return 0;
    const uint32_t hi = code >> 8, lo = code & 0xFF;
    if (hi < 0x80 && lo < 0x80) return static_cast<uint16_t>(code);
    if (hi < 0x80 && lo >= 0xA0 && lo <= 0xDF) return mnSjisKana[lo - 0xA0];
    // Keeps the trail offset within 0..188, the width of one row in the tables below.
    if (lo < 0x40 || lo > 0xFC) return 0;
    // 0x8260 reads entry 1 * 189 + 0x20 = 221.
    if (hi >= 0x81 && hi <= 0x9F) return mnSjisLead81[(hi - 0x81) * MN_SJIS_TRAILS + lo - 0x40];
    // The bound is on the whole code because the last row is short: it stops at trail 0xA4.
    if (hi >= 0xE0 && code <= MN_SJIS_LAST_E0) return mnSjisLeadE0[(hi - 0xE0) * MN_SJIS_TRAILS + lo - 0x40];
    return 0;
}

uint32_t mnUnicodeToSjis(uint32_t ch) {
    if (ch < 0x80) return ch;
    if (ch <= 0xFF) return mnUnicodeLatin1[ch - 0x80];
    for (const UnicodeTable& t : kUnicodeTables)
        if (ch >= t.first && ch <= t.last) return t.entries[ch - t.first];
    // Private codes past 0xE9BC all end up as 0xF9FC, so only 0xE000..0xE9BC can be converted back
    // to the same value.
    if (ch >= kPrivateFirst && ch <= kPrivateLast) return ch + kUserShift < kUserLast ? ch + kUserShift : kUserLast;
    if (ch == kUnicodeFa11) return kSjisFa11;
    return 0;
}

uint16_t* mnSjisToUtf16(const char* src, uint16_t* dst, size_t dstUnits) {
    if (!dst || dstUnits == 0) return dst;
    size_t n = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(src ? src : "");
    while (*p && n + 1 < dstUnits) {
        const uint8_t b = *p;
        uint16_t c;
        if (b < 0x80) {
            c = b;
            p += 1;
        } else if (b >= 0xA0 && b <= 0xDF) {
            c = mnSjisToUnicode(b);
            p += 1;
        } else {
            // The lone lead is dropped without a '?'.
            if (!p[1]) break;  // a lead byte at the end
            c = mnSjisToUnicode(static_cast<uint32_t>(b) << 8 | p[1]);
            // Both bytes are consumed even when the pair has no character.
            p += 2;
        }
        dst[n++] = c ? c : MN_UNREADABLE;  // a 0 would end the text early
    }
    dst[n] = 0;
    return dst;
}

char* mnUtf16ToSjis(const uint16_t* src, char* dst, size_t dstBytes) {
    if (!dst || dstBytes == 0) return dst;
    size_t n = 0;
    for (const uint16_t* p = src; p && *p; p++) {
        uint32_t s = mnUnicodeToSjis(*p);
        if (!s) s = MN_UNREADABLE;
        const size_t len = s > 0xFF ? 2 : 1;
        if (n + len >= dstBytes) break;
        // The lead byte goes first, as mnSjisToUtf16 expects it.
        if (len == 2) dst[n++] = static_cast<char>(s >> 8);
        dst[n++] = static_cast<char>(s & 0xFF);
    }
    dst[n] = 0;
    return dst;
}

char* mnUtf8ToSjis(const char* src, char* dst, size_t dstBytes) {
    // The input is fully decoded before dst is written, so src and dst may be the same memory.
    uint16_t units[MN_CONVERT_UNITS];
    mnUtf8ToUtf16(src, units, MN_CONVERT_UNITS);
    return mnUtf16ToSjis(units, dst, dstBytes);
}

char* mnSjisToUtf8(const char* src, char* dst, size_t dstBytes) {
    // 511 units of up to three bytes each need at most 1534 bytes in dst, terminator included.
    uint16_t units[MN_CONVERT_UNITS];
    mnSjisToUtf16(src, units, MN_CONVERT_UNITS);
    return mnUtf16ToUtf8(units, dst, dstBytes);
}
