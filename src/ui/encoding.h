// Conversions between UTF-8, 16-bit characters and Shift-JIS over the
// constant code-page tables. Every string conversion takes its destination's
// room (in bytes or in 16-bit units), never writes past it, never splits a
// character, and always terminates a destination with room for one unit.
// A character that cannot be read or written in the target becomes '?'.
#pragma once
#include <cstddef>
#include <cstdint>

// The tables, written at build time (0 = no character).
constexpr int MN_SJIS_TRAILS = 189;  // trail bytes 0x40..0xFC per lead byte
constexpr uint32_t MN_SJIS_LAST_E0 = 0xEAA4;
extern const uint16_t mnSjisLead81[31 * MN_SJIS_TRAILS];                            // from 0x8140
extern const uint16_t mnSjisLeadE0[(0xEA - 0xE0) * MN_SJIS_TRAILS + 0xA4 - 0x40 + 1];  // from 0xE040
extern const uint16_t mnSjisKana[64];                                               // from 0xA0
extern const uint16_t mnUnicodeGreekCyrillic[0x0451 - 0x0391 + 1];
extern const uint16_t mnUnicodePunctuation[0x2312 - 0x2010 + 1];
extern const uint16_t mnUnicodeBoxShapes[0x25EF - 0x2500 + 1];
extern const uint16_t mnUnicodeCjkSymbols[0x30FE - 0x3000 + 1];
extern const uint16_t mnUnicodeIdeographs[0x9FA0 - 0x4E00 + 1];
extern const uint16_t mnUnicodeFullWidth[0xFFE5 - 0xFF00 + 1];
extern const uint16_t mnUnicodeLatin1[0x00FF - 0x0080 + 1];

constexpr uint16_t MN_UNREADABLE = '?';
constexpr int MN_CONVERT_UNITS = 512;  // the 16-bit buffer between UTF-8 and Shift-JIS

int mnUtf8Length(const char* s);  // characters: the bytes that are not 0x80-0xBF
char* mnUtf16ToUtf8(const uint16_t* src, char* dst, size_t dstBytes);
uint16_t* mnUtf8ToUtf16(const char* src, uint16_t* dst, size_t dstUnits);  // a byte-order mark is dropped
uint16_t mnSjisToUnicode(uint32_t code);  // 0 for none
uint32_t mnUnicodeToSjis(uint32_t ch);    // 0 for none
uint16_t* mnSjisToUtf16(const char* src, uint16_t* dst, size_t dstUnits);
char* mnUtf16ToSjis(const uint16_t* src, char* dst, size_t dstBytes);
char* mnUtf8ToSjis(const char* src, char* dst, size_t dstBytes);  // at most 511 characters of input
char* mnSjisToUtf8(const char* src, char* dst, size_t dstBytes);
