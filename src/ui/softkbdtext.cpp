// The software keyboard's text: the UTF-8 edit text measured in font 23 and
// wrapped into display lines, the caret and how it moves, insertion under the
// byte, character and width limits and the field's character class,
// deletion, the field's display, and a PC key as an editor command or a
// typed character under the keyboard layout.
#include <cstring>

#include "sound/sound.h"
#include "ui/encoding.h"
#include "ui/font.h"
#include "ui/keyinput.h"
#include "ui/softkbd.h"
#include "ui/text.h"

namespace {

constexpr int kStarRun = 80;  ///< a password field measures a run of stars this long

// Virtual-key codes the editor runs as commands.
enum : uint32_t {
    VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18, VK_CAPITAL = 20,
    VK_CONVERT = 28, VK_NONCONVERT = 29, VK_ESCAPE = 27, VK_SPACE = 32, VK_END = 35, VK_HOME = 36, VK_LEFT = 37,
    VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_DELETE = 46, VK_NUMPAD0 = 96, VK_NUMPAD9 = 105, VK_MULTIPLY = 106,
    VK_DIVIDE = 111, VK_DECIMAL = 110, VK_F1 = 112, VK_F15 = 126, VK_KANA_PAGE = 242, VK_HALF_WIDTH = 244,
};

// UTF-8 continuation bytes are 10xxxxxx, so 0xA9 & 0xC0 = 0x80 fails here while 0xC3 and plain
// ASCII pass. The zero terminator passes too, which lets the cutting loops below stop at the end
// of a string.
bool isStart(uint8_t b) { return (b & 0xC0) != 0x80; }

// Bytes of the character at p (1 for a stray continuation byte).
int charBytes(const char* p) {
    // The answer is 0 at the terminator, so a loop that advances by this count must test *p itself
    // or it would stand still.
    if (!*p) return 0;
    int n = 1;
    while (p[n] && !isStart(uint8_t(p[n]))) n++;
    return n;
}

// Pixels one character of font 23 moves the pen, with the field's spacing.
float charWidth(const char* p) {
    uint8_t adv = 0;
    // The spacing comes from the live field object. Before the objects are built it counts as 0,
    // so the same text can measure differently then.
    sprTextCharAdvance(TXT_EDIT_FONT, p, &adv);
    const float spacing = txtEditObjects.field ? txtEditObjects.field->spacing[0] : 0.0f;
    return float(adv) + spacing;
}

int bytesOf(const char* s) { return int(std::strlen(s)); }

int fieldW() { return int(txtEdit.fieldW); }

bool multiLine() { return (txtEdit.flags & TXT_EDIT_MULTILINE) != 0; }

void refused() { SD_call(TXT_SND_REFUSED); }

// The edge sound once a press: the bump flag stays set until the direction is pressed anew.
int bump(uint8_t& flag) {
    if (flag) return 0;
    flag = 1;
    refused();
    return -1;
}

// Edits work on character indices, while a multi-line caret is kept as column and display line.
// The pair is turned into an index before the text changes, since any change can rewrap the lines.
int caretIndex() {
    if (!multiLine()) return txtEdit.caretCol;
    return txtWrapIndex(txtEdit.text, fieldW(), txtEdit.caretCol, txtEdit.caretLine);
}

// The inverse of caretIndex. An index past the end gives the end position in a multi-line field;
// in a single line it is stored as it is, and txtEditPlaceCaret later clamps it.
void caretToIndex(int index) {
    if (!multiLine()) {
        txtEdit.caretCol = index;
        return;
    }
    txtWrapPosition(txtEdit.text, fieldW(), index, &txtEdit.caretCol, &txtEdit.caretLine);
}

// Removes n characters from character index on.
void removeChars(char* text, int index, int n) {
    // The index must not be negative: txtUtf8At would then answer its static empty string, not a
    // place inside text.
    char* a = const_cast<char*>(txtUtf8At(text, index));
    const char* b = txtUtf8At(a, n);
    // The + 1 carries the terminator along. If fewer than n characters remain, b already stands on
    // the terminator and the text simply ends at index.
    std::memmove(a, b, std::strlen(b) + 1);
}

// Keeps whole characters of s within the byte count.
void cutToBytes(char* s, int bytes) {
    // A zero or negative count empties the string. With a two-byte character and a count of 1,
    // s[1] is a continuation byte, so n steps back to 0 and the character goes as a whole.
    size_t n = std::strlen(s);
    if (n <= size_t(bytes > 0 ? bytes : 0)) return;
    n = size_t(bytes > 0 ? bytes : 0);
    while (n > 0 && !isStart(uint8_t(s[n]))) n--;
    s[n] = 0;
}

// At most bytes of source into destination, whole characters only.
void copyWhole(char* destination, const char* source, int bytes) {
    // The destination needs bytes + 1 bytes, and bytes must not be negative because it is cast to
    // size_t. The byte tested at the cut is the first one left out: if it starts a character,
    // nothing is split.
    size_t n = std::strlen(source);
    if (n > size_t(bytes)) {
        n = size_t(bytes);
        while (n > 0 && !isStart(uint8_t(source[n]))) n--;
    }
    std::memmove(destination, source, n);
    destination[n] = 0;
}

// Bytes of 0x80 and above fail, so filter modes 2 and 3 refuse every multi-byte character through
// this test.
bool singleByteWord(uint8_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
}

// Shift-JIS code as its bytes, converted and inserted.
int insertSjis(uint32_t code) {
    char sjis[3] = {0, 0, 0};
    // Codes below 256 are one byte; larger ones go lead byte first, so 0x82A0 becomes 82 A0. The
    // third array element stays zero as the terminator.
    if (code < 256) {
        sjis[0] = char(code);
    } else {
        sjis[0] = char(code >> 8);
        sjis[1] = char(code & 0xFF);
    }
    char utf8[8];
    mnSjisToUtf8(sjis, utf8, sizeof utf8);
    return txtEditInsert(utf8);
}

// Windows-1252 byte as UTF-8, inserted when font 23 can show it.
int insertCp1252(uint8_t c) {
    const char one[2] = {char(c), 0};
    char utf8[8];
    txtCp1252ToUtf8(one, utf8, sizeof utf8);
    // An undefined code page position converts to an empty string. That case and a missing glyph
    // return 0 without the refusal sound, as if no key had been pressed.
    if (!utf8[0] || !txtFontHasGlyphs(utf8)) return 0;
    return txtEditInsert(utf8);
}

// Shifted kana of the JIS kana keys, and the punctuation of the plain keys.
struct SjisPair {
    uint16_t from, to;
};
constexpr SjisPair kKanaShift[] = {
    {0x82A0, 0x829F}, {0x82A2, 0x82A1}, {0x82A4, 0x82A3}, {0x82A6, 0x82A5}, {0x82A8, 0x82A7},  // a i u e o small
    {0x82E2, 0x82E1}, {0x82E4, 0x82E3}, {0x82E6, 0x82E5}, {0x82C2, 0x82C1},                    // ya yu yo tsu small
    {0x82E9, 0x8142}, {0x82ED, 0x82F0}, {0x814B, 0x8175}, {0x82CB, 0x8141}, {0x82DE, 0x8176}, {0x82DF, 0x8145},
};
constexpr SjisPair kJapanesePunct[] = {{'-', 0x815B}, {'[', 0x8175}, {']', 0x8176}, {'/', 0x8145}, {',', 0x8141}, {'.', 0x8142}};
// Hiragana become katakana by adding 0xA1, but Shift-JIS has no trail byte 0x7F, so results above
// 0x837E move up by one. 0x82DD gives 0x837E and stays; 0x82DE gives 0x837F and becomes 0x8380.
constexpr uint16_t kHiraganaFirst = 0x829F, kHiraganaLast = 0x82F1, kToKatakana = 0xA1, kKatakanaGap = 0x837E;

uint32_t mapped(const SjisPair* table, int n, uint32_t code) {
    for (int i = 0; i < n; i++)
        if (table[i].from == code) return table[i].to;
    return code;
}

bool shiftDown() { return txtKeyIsDown(VK_SHIFT) != 0; }
// True when lock 0 and Shift are both on or both off. The two cancel each other, and that is when
// a capital code is turned into its small letter.
bool capsEqualsShift() { return (txtKeyLockOn(0) != 0) == shiftDown(); }

int typeJapanese(uint32_t vk) {
    uint32_t code;
    if (txtEdit.mode & TXT_EDIT_KANA_LOCK) {
        code = txtKeyKana(vk);
        if (!code) return 0;
        // Shift is applied before the katakana step, so small kana are converted as well: 0x82A0
        // becomes 0x829F, then 0x8340 on page 1. Punctuation such as 0x8142 lies outside the
        // hiragana range and keeps its code.
        if (shiftDown()) code = mapped(kKanaShift, int(sizeof kKanaShift / sizeof kKanaShift[0]), code);
        if (txtEdit.page == 1 && code >= kHiraganaFirst && code <= kHiraganaLast) {
            code += kToKatakana;
            if (code > kKatakanaGap) code++;
        }
    } else {
        code = txtKeyChar(vk);
        if (!code) return 0;
        if (code >= 'A' && code <= 'Z' && capsEqualsShift()) code += 32;
        code = mapped(kJapanesePunct, int(sizeof kJapanesePunct / sizeof kJapanesePunct[0]), code);
    }
    return insertSjis(code);
}

// Indexed by the byte minus 0x80, so 0x80 gives 0x20AC. A zero marks a position that Windows-1252
// leaves undefined, and txtCp1252ToUtf8 ends the text there.
constexpr uint16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};
}  // namespace

// --- measures ---

int txtUtf8Count(const char* text) {
    int n = 0;
    for (; *text; text++) n += isStart(uint8_t(*text));
    return n;
}

// Widths are summed as floats and cut to whole pixels once at the end, so fractions of the spacing
// add up over the text. An n beyond the text measures all of it.
int txtTextWidth(const char* text, int n) {
    float w = 0;
    for (const char* p = text; *p && n > 0; p += charBytes(p), n--) w += charWidth(p);
    return int(w);
}

// A count past the end gives the terminator's address, so the result can be read without a length
// check. A negative count gives a static empty string, which must not be written through.
const char* txtUtf8At(const char* text, int n) {
    static const char kEmpty[1] = {0};
    if (n < 0) return kEmpty;
    const char* p = text;
    while (*p && n > 0) {
        p += charBytes(p);
        n--;
    }
    return p;
}

void txtUtf8CopyChars(const char* source, char* destination, int n) {
    if (n < 1) {
        destination[0] = 0;
        return;
    }
    const char* end = txtUtf8At(source, n);
    const size_t bytes = size_t(end - source);
    // memmove lets source and destination be the same buffer; txtEditInsert relies on this to
    // shorten its addition in place.
    std::memmove(destination, source, bytes);
    destination[bytes] = 0;
}

// There is no capacity check here. The caller must have left room for the string and the
// terminator, as txtEditInsert does by cutting to the byte limit first. The tail moves up before
// the new bytes go in, or they would overwrite it.
void txtUtf8Insert(char* text, int index, const char* string) {
    char* at = const_cast<char*>(txtUtf8At(text, index));
    const size_t add = std::strlen(string);
    std::memmove(at + add, at, std::strlen(at) + 1);
    std::memcpy(at, string, add);
}

// Walks the wrapped lines; calls at(index, column, line) for every
// character and answers the position after the last one.
namespace {
template <class F>
void wrapWalk(const char* text, int w, F at, int32_t* endCol, int32_t* endLine) {
    int col = 0, line = 0, index = 0;
    float lineWidth = 0;
    for (const char* p = text; *p; p += charBytes(p), index++) {
        const float cw = charWidth(p);
        // The col > 0 test keeps a character wider than the field on a line of its own; without
        // it, an empty line would be added before it.
        if (*p != '\n' && col > 0 && int(lineWidth + cw) > w) {
            line++;
            col = 0;
            lineWidth = 0;
        }
        // A callback that answers true ends the walk with endCol and endLine untouched.
        // txtWrapPosition needs this, as it passes the same variables for the hit and for the end.
        if (at(index, col, line, *p)) return;
        col++;
        lineWidth += cw;
        if (*p == '\n') {
            line++;
            col = 0;
            lineWidth = 0;
        }
    }
    if (endCol) *endCol = col;
    if (endLine) *endLine = line;
}
}  // namespace

int txtWrapIndex(const char* text, int w, int column, int line) {
    int found = -1, lineBreak = -1;
    int32_t endCol = 0, endLine = 0;
    wrapWalk(
        text, w,
        [&](int index, int col, int ln, char c) {
            if (ln == line && col == column) return (found = index), true;
            if (ln == line && c == '\n') lineBreak = index;
            if (ln > line) return (found = lineBreak >= 0 ? lineBreak : index), true;
            return false;
        },
        &endCol, &endLine);
    if (found >= 0) return found;
    return lineBreak >= 0 ? lineBreak : txtUtf8Count(text);
}

// An index at or past the text length matches no character, so the walk's end position is the
// answer. Either output may be null.
void txtWrapPosition(const char* text, int w, int index, int32_t* column, int32_t* line) {
    int32_t c = 0, l = 0;
    bool hit = false;
    wrapWalk(
        text, w,
        [&](int i, int col, int ln, char) {
            if (i != index) return false;
            c = col, l = ln, hit = true;
            return true;
        },
        &c, &l);
    (void)hit;
    if (column) *column = c;
    if (line) *line = l;
}

// Measures the edit text. Empty text counts as one line, and "a\n" as two, because the caret can
// stand after the newline.
int txtWrapLineCount(int w) {
    int32_t line = 0;
    txtWrapPosition(txtEdit.text, w, txtUtf8Count(txtEdit.text), nullptr, &line);
    return line + 1;
}

void txtCp1252ToUtf8(const char* source, char* destination, size_t size) {
    uint16_t units[TXT_EDIT_TEXT_BYTES];
    size_t n = 0;
    for (const uint8_t* p = reinterpret_cast<const uint8_t*>(source); *p && n + 1 < TXT_EDIT_TEXT_BYTES; p++) {
        uint16_t u = *p;
        if (u >= 0x80 && u <= 0x9F) u = kCp1252High[u - 0x80];
        if (!u) break;  // an undefined position ends the text
        if (u == 0xA2) u = 0xFFE0;        // cent, full width
        else if (u == 0xA3) u = 0xFFE1;   // pound, full width
        else if (u == 0xB7) u = 0x30FB;   // middle dot, katakana
        else if (u == '\r') u = 0xE0B7;   // the font's Enter symbol
        units[n++] = u;
    }
    units[n] = 0;
    mnUtf16ToUtf8(units, destination, size);
}

int txtFontHasGlyphs(const char* text) {
    for (const char* p = text; *p; p += charBytes(p)) {
        // The glyph code is the character's UTF-8 bytes packed with the first byte highest: C3 A9
        // is looked up as 0xC3A9. Empty text passes.
        uint32_t code = 0;
        for (int i = 0; i < charBytes(p); i++) code = (code << 8) | uint8_t(p[i]);
        if (!sprTextFontFindGlyphFont(TXT_EDIT_FONT, code)) return 0;
    }
    return 1;
}

int txtEditGetPageMode(uint32_t* page, uint32_t* mode) {
    if (page) *page = txtEdit.page;
    if (mode) *mode = txtEdit.mode;
    return 0;
}

// --- editing ---

int txtEditSetText(const char* text) {
    // The buffer is emptied first, so text must not point into txtEdit.text. Null leaves the field
    // empty. The field's own limits and filter are not applied here, and the display is not
    // redrawn.
    txtEdit.text[0] = 0;
    if (text) {
        copyWhole(txtEdit.text, text, TXT_EDIT_MAX_BYTES);  // cut to the buffer, never inside a character
    }
    txtEdit.firstVisible = 0;
    txtEdit.caretCol = txtUtf8Count(txtEdit.text);
    txtEdit.caretLine = 0;
    // caretCol holds a plain character index at this point; a multi-line field needs it split into
    // column and display line.
    if (multiLine()) caretToIndex(txtEdit.caretCol);
    return 0;
}

// One failing byte rejects the whole string. Modes 2 to 4 list what they accept, 5 to 7 refuse a
// space, and other modes accept any byte. With the pages locked on page 2, strings of two or more
// bytes are refused first, except in modes 2 to 4, which do their own test.
int txtEditFilterRejects(const char* s) {
    const int mode = txtEdit.filterMode;
    const bool wide = std::strlen(s) >= 2;
    if (mode != 2 && mode != 3 && mode != 4 && wide && txtEdit.page == 2 && (txtEdit.mode & TXT_EDIT_PAGES_LOCKED)) return 1;
    for (const uint8_t* p = reinterpret_cast<const uint8_t*>(s); *p; p++) {
        const uint8_t c = *p;
        switch (mode) {
            case 2:
                if (!singleByteWord(c)) return 1;
                break;
            case 3:
                if (!singleByteWord(c) && !std::strchr("!:#+*$%@", c)) return 1;
                break;
            case 4:
                if (!(c >= '0' && c <= '9') && c != ' ') return 1;
                break;
            case 5:
            case 6:
            case 7:
                if (c == ' ') return 1;
                break;
            default: break;
        }
    }
    return 0;
}

// Returns 0 when text went in or there was nothing to insert, and -1 with the refusal sound
// otherwise. A field already full, or a filter that objects, refuses before anything changes; both
// filters see the whole string. What passes is then shortened to the byte, width and character
// limits in turn.
int txtEditInsert(const char* s) {
    TextEditState& e = txtEdit;
    if (!s || !*s) return 0;
    const int haveBytes = bytesOf(e.text), haveChars = txtUtf8Count(e.text);
    const bool widthLimit = (e.flags & TXT_EDIT_WIDTH_LIMIT) != 0;
    const int haveWidth = widthLimit ? txtTextWidth(e.text, haveChars) : 0;
    if ((e.maxBytes && haveBytes >= e.maxBytes) || (e.maxChars && haveChars >= e.maxChars) ||
        (widthLimit && haveWidth >= e.maxWidth) || txtEditFilterRejects(s) || (e.filter && e.filter(s))) {
        refused();
        return -1;
    }
    char add[TXT_EDIT_TEXT_BYTES];
    copyWhole(add, s, TXT_EDIT_MAX_BYTES);
    // The buffer is the limit when the field sets none, and always its ceiling.
    const int limit = e.maxBytes > 0 && e.maxBytes < TXT_EDIT_MAX_BYTES ? e.maxBytes : TXT_EDIT_MAX_BYTES;
    // With a limit of 10 bytes and 8 used, a three-byte character does not fit in the 2 left, so
    // add becomes empty and is refused below.
    cutToBytes(add, limit - haveBytes);
    if (widthLimit) {
        // k grows to the largest number of leading characters whose width fits the remaining
        // pixels, so a long string may go in partly.
        const int room = e.maxWidth - haveWidth;
        int k = 0;
        const int n = txtUtf8Count(add);
        while (k < n && txtTextWidth(add, k + 1) <= room) k++;
        if (k == 0) {
            refused();
            return -1;
        }
        txtUtf8CopyChars(add, add, k);
    }
    if (e.maxChars) txtUtf8CopyChars(add, add, e.maxChars - haveChars);
    if (!add[0]) {
        refused();
        return -1;
    }
    const int count = txtUtf8Count(add);
    if (!multiLine()) {
        txtUtf8Insert(e.text, e.caretCol, add);
        e.caretCol += count;
    } else {
        // Kept so that the text can be put back if the wrapped result does not fit the field.
        char before[TXT_EDIT_TEXT_BYTES];
        std::memcpy(before, e.text, sizeof before);
        const int32_t oldCol = e.caretCol, oldLine = e.caretLine;
        // Taken before the insertion, since column and line would describe another place once the
        // text has rewrapped.
        const int index = caretIndex();
        txtUtf8Insert(e.text, index, add);
        // Whatever falls below the field's last line is dropped.
        if (e.visibleLines > 0) {
            // Lines count from 0, so line visibleLines is the first one below the field. When the
            // text has no such line, txtWrapIndex answers some earlier position or the text end,
            // so the line of cut is checked before anything is removed.
            const int cut = txtWrapIndex(e.text, fieldW(), 0, e.visibleLines);
            int32_t line = 0;
            txtWrapPosition(e.text, fieldW(), cut, nullptr, &line);
            if (line >= e.visibleLines) *const_cast<char*>(txtUtf8At(e.text, cut)) = 0;
        }
        caretToIndex(index + count);
        // With the caret at column 0, the first added character is looked for at its index. If it
        // is missing, the addition fell below the field and the caret returns to where it was.
        const bool cutAway = oldCol == 0 && std::strncmp(txtUtf8At(e.text, index), add, size_t(charBytes(add))) != 0;
        if (cutAway) {
            e.caretCol = oldCol;
            e.caretLine = oldLine;
        } else if (e.caretCol == oldCol && e.caretLine == oldLine) {
            // A caret that has not moved means the addition found no room. The whole text is
            // restored, because the cut may also have dropped characters that were there before.
            std::memcpy(e.text, before, sizeof before);
            refused();
            return -1;
        }
    }
    txtEditPlaceCaret();
    return 0;
}

int txtEditSpace() {
    const int m = txtEdit.filterMode;
    if (m == 2 || m == 3 || (m >= 5 && m <= 7)) {
        refused();
        return -1;
    }
    return txtEditInsert(" ");
}

// On a text that is long enough, Enter finishes a single-line field, a field in mode 3, or any
// field when fromOk is set. Otherwise it tries to add a newline and the result goes back to
// editing.
int txtEditEnterFrom(int fromOk) {
    TextEditState& e = txtEdit;
    if (e.minChars > 0 && txtUtf8Count(e.text) < e.minChars) {
        e.result = TXT_EDIT_EDITING;
        refused();
        return -1;
    }
    e.result = TXT_EDIT_DONE;
    if (!multiLine() || e.filterMode == 3 || fromOk) return 0;
    e.result = TXT_EDIT_EDITING;
    const char* at = txtUtf8At(e.text, caretIndex());
    // A newline needs a caret past column 0, no newline right at the caret, and a free line: with
    // 3 visible lines the text may have 2 at most. The first two conditions keep Enter from making
    // blank lines.
    if (e.caretCol != 0 && *at != '\n' && txtWrapLineCount(fieldW()) < e.visibleLines) return txtEditInsert("\n");
    refused();
    return -1;
}

int txtEditEnter() { return txtEditEnterFrom(0); }

// Here -1 means a character was removed and 0 that there was nothing to remove, unlike
// txtEditInsert, where -1 is a refusal.
int txtEditBackspace() {
    TextEditState& e = txtEdit;
    if (!multiLine()) {
        if (e.caretCol <= 0) return 0;
        removeChars(e.text, e.caretCol - 1, 1);
        e.caretCol--;
    } else {
        if (e.caretCol == 0 && e.caretLine == 0) return 0;
        const int index = caretIndex();
        if (index < 1) return 0;
        removeChars(e.text, index - 1, 1);
        // Removing a newline joins two lines, and any removal can rewrap, so column and line are
        // worked out again from the index.
        caretToIndex(index - 1);
    }
    txtEditPlaceCaret();
    return -1;
}

int txtEditBack() {
    // Tested before the deletion: the press that removes the last character leaves an empty field
    // open, and the next one cancels.
    if (!txtEdit.text[0]) txtEdit.result = TXT_EDIT_CANCELLED;
    return txtEditBackspace();
}

int txtEditDeleteAt(int cut) {
    TextEditState& e = txtEdit;
    const int index = caretIndex();
    char* at = const_cast<char*>(txtUtf8At(e.text, index));
    if (!*at) return 0;
    // A nonzero cut drops everything from the caret to the end of the text, not just to the end of
    // the display line.
    if (cut) *at = 0;
    else removeChars(e.text, index, 1);
    if (multiLine()) caretToIndex(index);
    txtEditPlaceCaret();
    return -1;
}

int txtEditEscape() {
    txtEdit.result = TXT_EDIT_CANCELLED;
    return -1;
}

int txtEditInsertPhrase(int n) {
    TextEditState& e = txtEdit;
    // n is checked before it indexes the table, so F11 to F15, which arrive as 10 to 14, do
    // nothing. Disabled or locked phrases return 0 without a sound.
    if (n < 0 || n >= TXT_EDIT_PHRASES || e.defaultText || (e.pageMask & (1u << TXT_EDIT_PHRASE_PAGE)) ||
        (e.mode & TXT_EDIT_PAGES_LOCKED) || !e.pageTables[TXT_EDIT_PHRASE_PAGE])
        return 0;
    const char* phrase = e.pageTables[TXT_EDIT_PHRASE_PAGE][n];
    return phrase ? txtEditInsert(phrase) : 0;
}

// --- caret moves ---

int txtEditCaretLeft() {
    TextEditState& e = txtEdit;
    const int index = caretIndex();
    // Stepping by index carries a multi-line caret over line ends without a special case.
    if (index >= 1) {
        caretToIndex(index - 1);
        SD_call(TXT_SND_MOVE);
        txtEditPlaceCaret();
        return -1;
    }
    return bump(e.bumpLeft);
}

int txtEditCaretRight() {
    TextEditState& e = txtEdit;
    const int length = txtUtf8Count(e.text);
    if (!multiLine()) {
        if (e.caretCol + 1 <= length) {
            e.caretCol++;
            SD_call(TXT_SND_MOVE);
            txtEditPlaceCaret();
            return -1;
        }
        e.caretCol = length;
        return bump(e.bumpRight);
    }
    const int index = caretIndex();
    int32_t line = 0;
    // The step is tried out first: the caret may move only if the next position still lies on a
    // visible line.
    if (index < length) txtWrapPosition(e.text, fieldW(), index + 1, nullptr, &line);
    if (index < length && line < e.visibleLines) {
        caretToIndex(index + 1);
        SD_call(TXT_SND_MOVE);
        txtEditPlaceCaret();
        return -1;
    }
    return bump(e.bumpRight);
}

namespace {
// The column on the target line whose start-of-line width first reaches x.
int columnAt(int line, int x) {
    const int start = txtWrapIndex(txtEdit.text, fieldW(), 0, line);
    const char* p = txtUtf8At(txtEdit.text, start);
    int32_t endCol = 0, endLine = 0;
    txtWrapPosition(txtEdit.text, fieldW(), txtWrapIndex(txtEdit.text, fieldW(), 1 << 20, line), &endCol, &endLine);
    const int chars = endLine == line ? endCol : 0;
    // Stops at the first column whose left edge is at or beyond x. With characters 12 wide and x =
    // 30, columns 0 to 2 lie at 0, 12 and 24, so column 3 at 36 is taken if the line offers it.
    int k = 0;
    while (k < chars && txtTextWidth(p, k) < x) k++;
    return k;
}

int verticalMove(int step) {
    TextEditState& e = txtEdit;
    if (!multiLine() || (e.flags & TXT_EDIT_GRID_SHOWN)) {
        txtEditPlaceCaret();
        return 0;
    }
    // Going through the index turns a column beyond the line's end into a real position before the
    // line is compared with the edges.
    caretToIndex(caretIndex());
    const int target = e.caretLine + step;
    const int lastLine = txtWrapLineCount(fieldW()) - 1;
    if (step < 0 && e.caretLine == 0) return bump(e.bumpUp);
    if (step > 0 && (target >= e.visibleLines || target > lastLine)) return bump(e.bumpDown);
    const char* lineStart = txtUtf8At(e.text, txtWrapIndex(e.text, fieldW(), 0, e.caretLine));
    // The caret keeps its distance in pixels rather than its column number, since characters
    // differ in width.
    const int x = e.caretCol == 0 ? 0 : txtTextWidth(lineStart, e.caretCol);
    e.caretCol = x == 0 ? 0 : columnAt(target, x);
    e.caretLine = target;
    SD_call(TXT_SND_MOVE);
    txtEditPlaceCaret();
    return -1;
}
}  // namespace

int txtEditCaretUp() { return verticalMove(-1); }
int txtEditCaretDown() { return verticalMove(1); }

int txtEditHome() {
    // caretLine stays, so a multi-line caret goes to the start of its display line, whereas
    // txtEditEnd goes to the end of the whole text.
    txtEdit.caretCol = 0;
    txtEditPlaceCaret();
    return -1;
}

int txtEditEnd() {
    if (multiLine()) caretToIndex(txtUtf8Count(txtEdit.text));
    else txtEdit.caretCol = txtUtf8Count(txtEdit.text);
    txtEditPlaceCaret();
    return -1;
}

// --- the field ---

void txtEditDrawField() {
    TextEditState& e = txtEdit;
    Text2D* field = txtEditObjects.field;
    if (!field) return;
    char shown[TXT_EDIT_TEXT_BYTES];
    if (multiLine()) {
        std::memcpy(shown, e.text, sizeof shown);
    } else if (e.mode & TXT_EDIT_PASSWORD) {
        const int n = txtUtf8Count(txtUtf8At(e.text, e.firstVisible));
        int i = 0;
        for (; i < n && i < TXT_EDIT_MAX_BYTES; i++) shown[i] = '*';
        shown[i] = 0;
    } else {
        const char* from = txtUtf8At(e.text, e.firstVisible);
        int k = 0;
        const int n = txtUtf8Count(from);
        while (k < n && txtTextWidth(from, k + 1) <= fieldW()) k++;
        txtUtf8CopyChars(from, shown, k);
    }
    sprTextSetString(field, shown[0] ? shown : " ");
}

// Besides moving the caret, this scrolls a single-line field and redraws it, so the editing and
// caret functions end by calling it.
void txtEditPlaceCaret() {
    TextEditState& e = txtEdit;
    float x = e.fieldX, y = e.fieldY;
    if (!multiLine()) {
        // A password is drawn as stars, so the caret is measured over stars as well; the widths of
        // the real letters would put it in the wrong place.
        char stars[kStarRun + 1];
        std::memset(stars, '*', kStarRun);
        stars[kStarRun] = 0;
        const char* measured = (e.mode & TXT_EDIT_PASSWORD) ? stars : e.text;
        const int length = txtUtf8Count(e.text);
        if (e.caretCol > length) e.caretCol = length;
        if (e.firstVisible > e.caretCol) e.firstVisible = e.caretCol;
        int c = 0;
        for (;;) {
            // c is the width between the first shown character and the caret. In a field 40 wide
            // with characters 12 wide and the caret at 5, c runs 60, 48, 36 as firstVisible goes
            // 0, 1, 2, and the caret lands 36 pixels in.
            c = txtTextWidth(txtUtf8At(measured, e.firstVisible), e.caretCol - e.firstVisible);
            if (c <= fieldW()) {
                if (c > 0 || e.firstVisible == 0) break;
                e.firstVisible--;  // one more character shows before the caret
                continue;
            }
            if (e.firstVisible + 1 > length) break;
            e.firstVisible++;
        }
        x += float(c);
    } else {
        // Brings the pair back to a real column and line after the text or its wrapping has
        // changed.
        caretToIndex(caretIndex());
        const char* lineStart = txtUtf8At(e.text, txtWrapIndex(e.text, fieldW(), 0, e.caretLine));
        x += float(txtTextWidth(lineStart, e.caretCol));
        y += (e.lineH + 16.0f) * float(e.caretLine);
    }
    if (txtEditObjects.caret) sprTextSetPosition(txtEditObjects.caret, x, y);
    // Drawn last, because the loop above may have changed firstVisible, which decides where the
    // shown text starts.
    txtEditDrawField();
}

// --- PC keys ---

int txtKeyFlushDead() {
    const uint16_t accent = txtKeyState.deadKey;
    // Cleared before the insertion, so the accent is spent even if the field refuses it.
    txtKeyState.deadKey = 0;
    return accent ? insertCp1252(uint8_t(accent)) : 0;
}

int txtEditTypeKey(uint32_t vk) {
    static const char* const kPadKeys[6] = {"*", "+", "", "-", ".", "/"};
    // The table runs from code 106 to 111: 109 picks index 3, "-". The empty entry at 108 makes
    // txtEditInsert return 0 without a sound.
    if (vk >= VK_MULTIPLY && vk <= VK_DIVIDE) return txtEditInsert(kPadKeys[vk - VK_MULTIPLY]);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
        const char digit[2] = {char('0' + (vk - VK_NUMPAD0)), 0};
        return txtKeyLockOn(1) ? txtEditInsert(digit) : 0;
    }
    if (txtKeyDetectLayout() == TXT_LAYOUT_JAPANESE) {
        // Under the Japanese layout pages 0 and 1 type through Shift-JIS, page 2 goes on to the
        // Windows-1252 path below, and the other pages take no typed characters.
        if (txtEdit.page == 0 || txtEdit.page == 1) return typeJapanese(vk);
        if (txtEdit.page != 2) return 0;
    }
    uint8_t c = txtKeyChar(vk);
    if (c >= 'A' && c <= 'Z' && capsEqualsShift()) c = uint8_t(c + 32);
    if (!c) return 0;
    // Comes after txtKeyChar, which may still combine the accent with this key. An accent left
    // pending goes in ahead of the character, and a key that yields no character returns earlier
    // and leaves it pending.
    txtKeyFlushDead();
    return insertCp1252(c);
}

int txtEditOnKey(uint32_t vk, uint32_t repeat) {
    (void)repeat;
    const bool japanese = txtKeyDetectLayout() == TXT_LAYOUT_JAPANESE;
    switch (vk) {
        case 0:
        case VK_SHIFT:
        case VK_MENU: return 0;  // the dead key stays pending
        // With an accent pending, Escape types the accent instead of cancelling; the next Escape
        // cancels. Space likewise gives the accent in place of a blank.
        case VK_ESCAPE: return txtKeyState.deadKey ? txtKeyFlushDead() : txtEditEscape();
        case VK_SPACE: return txtKeyState.deadKey ? txtKeyFlushDead() : txtEditSpace();
        case VK_DECIMAL:
            txtKeyFlushDead();
            return txtEditInsert(".");
        default: break;
    }
    const bool command = vk == VK_BACK || vk == VK_TAB || vk == VK_CONVERT || vk == VK_NONCONVERT || vk == VK_RETURN ||
                         vk == VK_CAPITAL || (vk >= VK_END && vk <= VK_DOWN) || vk == VK_DELETE ||
                         (vk >= VK_F1 && vk <= VK_F15) || vk == VK_KANA_PAGE || vk == VK_HALF_WIDTH;
    // A character key keeps the pending accent: it composes with it or types it first.
    if (!command) return txtEditTypeKey(vk);
    // Commands drop a pending accent without typing it, so it cannot attach to a letter typed
    // after the caret has moved.
    txtKeyState.deadKey = 0;
    switch (vk) {
        case VK_BACK: return txtEditBackspace();
        case VK_RETURN: return txtEditEnter();
        case VK_CAPITAL:
            if (japanese && !shiftDown()) txtEditSetCharSet(2);
            return 0;
        case VK_END: return txtEditEnd();
        case VK_HOME: return txtEditHome();
        case VK_LEFT: return shiftDown() ? 0 : txtEditCaretLeft();
        case VK_RIGHT: return shiftDown() ? 0 : txtEditCaretRight();
        case VK_UP: return txtEditCaretUp();
        case VK_DOWN: return txtEditCaretDown();
        case VK_DELETE: return txtEditDeleteAt(txtKeyIsDown(VK_CONTROL) != 0);
        case VK_KANA_PAGE:
            if (shiftDown()) txtEditSetCharSet(1);
            else if (txtKeyIsDown(VK_MENU)) txtEditSetKanaLock(!(txtEdit.mode & TXT_EDIT_KANA_LOCK));
            else txtEditSetCharSet(0);
            return 0;
        case VK_HALF_WIDTH:
            if (!japanese) return txtEditInsert(shiftDown() ? "~" : "`");
            // Switches between two groups: from page 2 or higher back to page 0, from page 0 or 1
            // to page 2.
            txtEditSetCharSet(txtEdit.page >= 2 ? 0 : 2);
            return 0;
        default:
            if (vk >= VK_F1 && vk <= VK_F15) return txtEditInsertPhrase(int(vk - VK_F1));
            return 0;  // Tab and the conversion keys
    }
}
