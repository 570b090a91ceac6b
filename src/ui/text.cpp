// Text objects: the string reader with its escape table, the expansion of
// inserted texts, creation, setters and getters, and the measures.
#include "ui/text.h"

#include <cstring>

#include "runtime/memory.h"

// Turns byte strings with embedded codes into text objects, keeps their settings and measures
// strings. Strings are read one unit at a time by sprTextReadChar, which describes the unit in
// this shared cursor; the walks in this code reset the cursor first and step by the byte count
// returned. Creation expands inserted texts into an owned copy and builds glyphs from it. Setters
// store a value and mark dirty bits where a redraw needs them, while a new string or mode rebuilds
// the glyphs at once. Cursor and layout results are global, so they must be used before the next
// read or layout.
TextCursor sprTextCursor;

namespace {

uint32_t gLanguage;
// Copied into an object when it is created in mode 0; changing it later leaves existing objects as
// they are.
float gDefaultSpacing[2];
TextProvider gProviders[TEXT_PROVIDERS];
// The channel between a provider and escInsert: the provider answers by calling sprTextSetInsert,
// and escInsert moves the pair into the cursor.
const char* gInsert;
uint8_t gInsertLength;
// Raised by sprTextCreateBase and lowered by sprTextDestroy, so the temporary objects of the
// measures count while they exist.
int gLive;

uint8_t hexDigit(char c) {
    if (c >= '0' && c <= '9') return uint8_t(c - '0');
    if (c >= 'a' && c <= 'f') return uint8_t(c - 'a' + 10);
    return 0;  // any other character counts as 0
}
// True when n bytes from p hold no NUL: a code cut short by the end reads as the end.
bool whole(const char* p, int n) {
    // Stops at the first NUL, so nothing beyond the terminator is read even when n reaches past
    // it.
    for (int i = 0; i < n; i++)
        if (!p[i]) return false;
    return true;
}

// The escape letters' argument bytes and handlers; each answers the bytes it consumed.
using EscapeHandler = void (*)(const char* args, int provider);
void escColour(const char* a, int) {
    // Two digits per channel: "ff8000ff" gives 255, 128, 0, 255.
    for (int ch = 0; ch < 4; ch++) sprTextCursor.colour[ch] = uint8_t(hexDigit(a[2 * ch]) << 4 | hexDigit(a[2 * ch + 1]));
    // Stays set for the units that follow, until the cursor is reset.
    sprTextCursor.colourOverride = 1;
    sprTextCursor.control = TEXT_CTRL_COLOUR;
}
void escFont(const char* a, int) {
    // The name is passed in place, as three bytes inside the string with no terminator after them.
    sprTextCursor.font = sprTextFontFindByName(a);
    sprTextCursor.control = TEXT_CTRL_FONT;
}
void escSpacing(const char* a, int) {
    // The byte is taken as signed so that spacing can tighten: "fe" is 254 and becomes -2.
    sprTextCursor.spacing = int8_t(hexDigit(a[0]) << 4 | hexDigit(a[1]));
    sprTextCursor.control = TEXT_CTRL_SPACING;
}
void escInsert(const char* a, int provider) {
    // Cleared first, so that an empty slot or a provider that sets nothing yields no text instead
    // of the previous answer.
    gInsert = nullptr;
    gInsertLength = 0;
    // The provider gets a pointer to the code's single argument byte and is expected to answer
    // through sprTextSetInsert before it returns.
    if (gProviders[provider]) gProviders[provider](reinterpret_cast<const uint8_t*>(a));
    sprTextCursor.insert = gInsert;
    sprTextCursor.insertLength = gInsert ? gInsertLength : 0;
    sprTextCursor.control = TEXT_CTRL_INSERT;
}
// One escape code: the letter after the escape byte, the count of argument bytes after that, and
// the provider slot, which only escInsert uses as an index.
struct Escape {
    char letter;
    uint8_t argBytes;
    EscapeHandler handler;
    int8_t provider;
};
// A code's whole length is 2 + argBytes, so a colour takes 10 bytes and an insert 3. The letters j
// to q map to provider slots 0 to 6, which must stay below TEXT_PROVIDERS.
constexpr Escape kEscapes[] = {
    {'c', 8, escColour, -1},  {'m', 3, escFont, -1},   {'w', 2, escSpacing, -1}, {'j', 1, escInsert, 0},
    {'k', 1, escInsert, 1},   {'l', 1, escInsert, 2},  {'p', 1, escInsert, 3},   {'n', 1, escInsert, 4},
    {'o', 1, escInsert, 5},   {'q', 1, escInsert, 6},
};

// The length comes from the run of leading one bits, as in UTF-8: 0xE3 is 1110 0011 and gives 3,
// while 0x80 has a single one bit and gives 1.
int unitLength(uint8_t b) {
    if (b < 0x80) return 1;
    int n = 0;
    while (n < 8 && (b & (0x80 >> n))) n++;
    return n >= 2 && n <= 6 ? n : 1;  // a stray continuation byte or 0xFE/0xFF stands alone
}

// Leaves code, param, spacing and the other cursor fields as they are, and returns the length so
// that the reader can end with it.
int setUnit(uint32_t kind, uint32_t control, int length) {
    sprTextCursor.kind = kind;
    sprTextCursor.control = control;
    sprTextCursor.length = sprTextCursor.advance = uint8_t(length);
    return length;
}

}  // namespace

// Needed before each walk: colour override, font, spacing and insert stay in the cursor from unit
// to unit and would otherwise leak from the last string read.
void sprTextCursorReset() { sprTextCursor = TextCursor{}; }
void sprTextCursorCopy(TextCursor* out) {
    if (out) *out = sprTextCursor;
}

// Reads the unit at p into the cursor and returns its bytes, which is 1 or more even at the end.
// Loops therefore have to test for TEXT_CTRL_END and not for a count of 0. p must not be null.
int sprTextReadChar(const char* p) {
    const uint8_t b = uint8_t(p[0]);
    // Cleared for every unit, so a control unit never shows the code of the character before it.
    sprTextCursor.code = 0;
    if (b >= 32) {
        const int n = unitLength(b);
        // Ending here keeps the caller from stepping over the terminator in the middle of a
        // character.
        if (!whole(p, n)) return setUnit(TEXT_UNIT_CONTROL, TEXT_CTRL_END, 1);
        uint32_t code = 0;
        // The code is the raw bytes packed together, not a decoded code point: C3 A9 becomes
        // 0xC3A9. Units of five or six bytes keep their last four.
        for (int i = 0; i < n; i++) code = code << 8 | uint8_t(p[i]);
        setUnit(TEXT_UNIT_CHAR, 0, n);
        sprTextCursor.code = code;
        return n;
    }
    switch (b) {
        case 0: return setUnit(TEXT_UNIT_CONTROL, TEXT_CTRL_END, 1);
        case 10: return setUnit(TEXT_UNIT_CONTROL, TEXT_CTRL_NEWLINE, 1);
        case 13: return setUnit(TEXT_UNIT_CONTROL, TEXT_CTRL_IGNORED, 1);
        case 9:
            // The byte after the tab is its distance. If that is the terminator, the string ends
            // here.
            if (!p[1]) return setUnit(TEXT_UNIT_CONTROL, TEXT_CTRL_END, 1);
            // Signed, so a tab can also move the pen back: 0xF8 is -8.
            sprTextCursor.param = int8_t(p[1]);
            return setUnit(TEXT_UNIT_CONTROL, TEXT_CTRL_TAB, 2);
        case TEXT_ESCAPE:
            for (const Escape& e : kEscapes) {
                // An escape byte right before the terminator matches no letter; it is ignored as
                // one byte and the next read finds the end.
                if (p[1] != e.letter) continue;
                if (!whole(p + 2, e.argBytes)) return setUnit(TEXT_UNIT_CONTROL, TEXT_CTRL_END, 1);
                e.handler(p + 2, e.provider);
                // The handler has already chosen the control, and setUnit writes that field again,
                // so the value is handed back to it.
                const uint32_t control = sprTextCursor.control;
                return setUnit(TEXT_UNIT_CONTROL, control, 2 + e.argBytes);
            }
            break;  // an unknown letter: the escape byte alone is skipped
        default: break;
    }
    // Bytes that start nothing valid take one byte, so that every reader moves on.
    return setUnit(TEXT_UNIT_CONTROL, TEXT_CTRL_IGNORED, 1);
}

// Overwrites the shared cursor like any other read. Only a null pointer answers 0; the terminator
// answers 1.
int sprTextUnitBytes(const char* p) { return p ? sprTextReadChar(p) : 0; }

void sprTextSetProvider(int slot, TextProvider routine) {
    if (slot >= 0 && slot < TEXT_PROVIDERS) gProviders[slot] = routine;
}
void sprTextProvidersReset() {
    for (TextProvider& p : gProviders) p = nullptr;
    gInsert = nullptr;
    gInsertLength = 0;
}
// Keeps the pointer and not the text, so the text has to stay valid until the reader of the cursor
// has copied it. The length is a byte, which limits one insert to 255 bytes.
void sprTextSetInsert(const char* text, uint8_t length) {
    gInsert = text;
    gInsertLength = text ? length : 0;
}

// Sets the language and clears the cursor, providers, font table, code flags and default spacing.
// The live count is left alone, since objects made earlier can still be destroyed later.
void sprTextSystemReset(uint32_t language) {
    gLanguage = language;
    sprTextCursorReset();
    sprTextProvidersReset();
    sprTextFontTableClear();
    sprCodeFlagsReset();
    gDefaultSpacing[0] = gDefaultSpacing[1] = 0.0f;
}
uint32_t sprTextLanguage() { return gLanguage; }
int sprTextLiveCount() { return gLive; }

namespace {

// The string with every inserted text in place of its code, in a new block.
char* expand(const char* s) {
    // The first pass only adds up sizes. With an insert of 5 bytes, "ab" plus a 3-byte insert code
    // counts 2 + 5 = 7.
    size_t total = 0;
    bool inserted = false;
    sprTextCursorReset();
    for (const char* p = s;;) {
        const int n = sprTextReadChar(p);
        if (sprTextCursor.kind == TEXT_UNIT_CONTROL && sprTextCursor.control == TEXT_CTRL_END) break;
        if (sprTextCursor.kind == TEXT_UNIT_CONTROL && sprTextCursor.control == TEXT_CTRL_INSERT) {
            total += sprTextCursor.insertLength;
            inserted = true;
        } else {
            total += size_t(n);
        }
        p += n;
    }
    // The extra zeroed byte terminates the result, also when the second pass writes less than
    // total.
    auto* out = static_cast<char*>(memCalloc(1, total + 1));
    if (!out) return nullptr;
    if (!inserted) {
        // Copies total bytes and not the whole source, so a code cut short at the end is dropped.
        std::memcpy(out, s, total);
        return out;
    }
    // The providers answer again; an answer longer than the first is cut to the room.
    size_t at = 0;
    // The second pass must start from the same state as the first.
    sprTextCursorReset();
    for (const char* p = s; at < total;) {
        const int n = sprTextReadChar(p);
        if (sprTextCursor.kind == TEXT_UNIT_CONTROL && sprTextCursor.control == TEXT_CTRL_END) break;
        const bool ins = sprTextCursor.kind == TEXT_UNIT_CONTROL && sprTextCursor.control == TEXT_CTRL_INSERT;
        const char* from = ins ? sprTextCursor.insert : p;
        // The inserted text is copied as it is: codes inside it stay in the result and are not
        // expanded here.
        size_t len = ins ? sprTextCursor.insertLength : size_t(n);
        if (len > total - at) len = total - at;
        if (from && len) std::memcpy(out + at, from, len);
        at += len;
        // Steps by the bytes of the code in the source, not by the bytes written.
        p += n;
    }
    return out;
}

// Replaces the string and all that was built from it. The page list is dropped too and its count
// zeroed with it, so neither describes the old glyphs.
void rebuild(Text2D* t, const char* string) {
    sprTextFreeGlyphs(t);
    memFreeIfSet(t->string);
    t->string = expand(string);
    sprTextBuildGlyphs(t);
    memFreeIfSet(t->pageList);
    t->pageList = nullptr;
    t->pageCount = 0;
    // Sets every dirty bit, since position, colour and layout all have to be worked out again.
    t->dirty = 255;
}

const uint8_t kDefaultModeParam[8] = {255, 255, 255, 255, 0, 0, 0, 255};

// The font alias's own scale on axis 0 (x) or 1 (y), and 1 for a font without a scaled alias.
float aliasScale(const Text2D* t, int axis) {
    return t->fontAlias && t->fontAlias->kind == FONT_ALIAS_SCALED ? (axis ? t->fontAlias->scaleY : t->fontAlias->scaleX)
                                                                    : 1.0f;
}

}  // namespace

// Builds an object without draw or update node, which is all the measures need; create adds the
// nodes. Null when the font slot is missing or has no data, when the string is null, or when the
// object's block cannot be had. The position is read as x, y, z, and null leaves it at 0.
Text2D* sprTextCreateBase(int font, const float* position, const char* string, int mode, const uint8_t* colours) {
    FontAlias* alias = sprTextFontAliasFind(font);
    SprFontSlot* slot = sprTextFontSlot(font);
    if (!slot || !slot->data || !string) return nullptr;
    auto* t = static_cast<Text2D*>(memCalloc(1, sizeof(Text2D)));
    if (!t) return nullptr;
    // This runs before the mode is stored, so everything below, the default spacing included, sees
    // the mode really used.
    if (sprTextFontPaletteSize(int(slot->index)) != 16) mode = 0;  // shadows and outlines need 4-bit pages
    if (mode < 0 || mode >= GLYPH_STYLES) mode = 0;
    t->fontId = uint32_t(font);
    t->fontIndex = slot->index;
    t->font = slot;
    t->fontAlias = alias;
    t->mode = uint8_t(mode);
    // Always 8 bytes, so the colours passed in must hold that many.
    std::memcpy(t->modeParam, colours ? colours : kDefaultModeParam, 8);
    if (position) {
        t->position[0] = position[0];
        t->position[1] = position[1];
        t->z = position[2];
    }
    t->box[0] = t->box[1] = TEXT_UNBOUNDED;
    t->visible = 1;
    std::memset(t->colour, 255, 4);
    t->brightness = 1.0f;
    t->lineStartRule = 1;
    t->scale[0] = aliasScale(t, 0);
    t->scale[1] = aliasScale(t, 1);
    if (mode == 0) {
        t->spacing[0] = gDefaultSpacing[0];
        t->spacing[1] = gDefaultSpacing[1];
    }
    t->string = expand(string);
    sprTextBuildGlyphs(t);
    t->dirty = 255;
    gLive++;
    return t;
}

namespace {
// The shared end of the four public creators. Without update the object has no update callback,
// and updateNode stays null from the zeroed block, which is how sprTextDestroy knows there is none
// to remove.
Text2D* create(int font, const float* position, const char* string, int mode, const uint8_t* colours, bool update) {
    if (!string) return nullptr;
    Text2D* t = sprTextCreateBase(font, position, string, mode, colours);
    if (!t) return nullptr;
    t->layer = 0;
    t->drawNode = sprDrawNodeCreate();
    sprDrawNodeSetRoutine(t->drawNode, t, sprTextDraw);
    if (update) t->updateNode = sprAddUpdateCallback(t, sprTextUpdate);
    return t;
}
}  // namespace

Text2D* sprTextCreateAt(int font, const float* position, const char* string) {
    return create(font, position, string, 0, nullptr, true);
}
Text2D* sprTextCreateModeAt(int font, const float* position, const char* string, int mode, const uint8_t* colours) {
    return create(font, position, string, mode, colours, true);
}
Text2D* sprTextCreateManual(int font, const float* position, const char* string) {
    return create(font, position, string, 0, nullptr, false);
}
Text2D* sprTextCreateModeManual(int font, const float* position, const char* string, int mode,
                                const uint8_t* colours) {
    return create(font, position, string, mode, colours, false);
}

// Takes the nodes out before freeing what they refer to: both carry the object's address. Null is
// ignored.
void sprTextDestroy(Text2D* t) {
    if (!t) return;
    sprDrawNodeDestroy(t->drawNode);
    if (t->updateNode) sprRemoveUpdateCallback(t->updateNode);
    sprTextFreeGlyphs(t);
    memFreeIfSet(t->string);
    memFreeIfSet(t->pageList);
    memFree(t);
    gLive--;
}

void sprTextSetString(Text2D* t, const char* string) {
    // While a reveal runs the call is dropped, not postponed.
    if (!t || !string || t->revealOn) return;
    // The stored string is the expanded one, so a string with insert codes normally differs from
    // it and is rebuilt. Setting the same source again thus asks the providers for fresh texts.
    if (t->string && std::strcmp(t->string, string) == 0) return;
    rebuild(t, string);
}

namespace {
void setDirty(Text2D* t, uint8_t bit) { t->dirty = uint8_t(t->dirty | bit); }
template <class T>
void store(Text2D* t, T& field, T value, uint8_t bit) {
    if (field == value) return;
    field = value;
    setDirty(t, bit);
}
}  // namespace

void sprTextSetPosition(Text2D* t, float x, float y) {
    if (!t) return;
    store(t, t->position[0], x, TEXT_DIRTY_POSITION);
    store(t, t->position[1], y, TEXT_DIRTY_POSITION);
}
void sprTextSetZ(Text2D* t, float z) {
    if (t) store(t, t->z, z, TEXT_DIRTY_POSITION);
}
// The box is never smaller than one cell at the alias's scale: a 16-wide cell at 0.5 raises a
// width of 3 to 8. A scale set through sprTextSetScale does not count here.
void sprTextSetBox(Text2D* t, float width, float height) {
    if (!t) return;
    const float cellW = float(sprTextFontCellWidth(int(t->fontIndex))) * aliasScale(t, 0);
    const float cellH = float(sprTextFontCellHeight(int(t->fontIndex))) * aliasScale(t, 1);
    if (width < cellW) width = cellW;
    if (height < cellH) height = cellH;
    store(t, t->box[0], width, TEXT_DIRTY_LAYOUT);
    store(t, t->box[1], height, TEXT_DIRTY_LAYOUT);
}
void sprTextSetColour(Text2D* t, const uint8_t rgba[4]) {
    if (!t || !rgba) return;
    if (std::memcmp(t->colour, rgba, 4) == 0) return;
    std::memcpy(t->colour, rgba, 4);
    setDirty(t, TEXT_DIRTY_COLOUR);
}
void sprTextSetAlpha(Text2D* t, uint8_t alpha) {
    if (t) store(t, t->colour[3], alpha, TEXT_DIRTY_COLOUR);
}
void sprTextSetBrightness(Text2D* t, float value) {
    if (!t) return;
    // Held to 0..1 before the comparison, so going from 1.0 to 1.5 changes nothing and marks
    // nothing.
    value = value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
    store(t, t->brightness, value, TEXT_DIRTY_COLOUR);
}
// Replaces the whole field, including the TEXT_ALIGN_NO_WRAP bit that sprTextSetFitWidth sets; set
// the alignment first and the fit after it.
void sprTextSetAlignH(Text2D* t, uint8_t value) {
    if (t) store(t, t->align, value, TEXT_DIRTY_LAYOUT);
}
void sprTextSetAlignV(Text2D* t, uint8_t value) {
    if (t) store(t, t->valign, value, TEXT_DIRTY_LAYOUT);
}
void sprTextSetFitWidth(Text2D* t) {
    if (t) store(t, t->align, uint8_t(t->align | TEXT_ALIGN_NO_WRAP), TEXT_DIRTY_LAYOUT);
}
void sprTextClearFitWidth(Text2D* t) {
    if (t) store(t, t->align, uint8_t(t->align & ~TEXT_ALIGN_NO_WRAP), TEXT_DIRTY_LAYOUT);
}
void sprTextSetSpacing(Text2D* t, const float xy[2]) {
    if (!t || !xy) return;
    store(t, t->spacing[0], xy[0], TEXT_DIRTY_LAYOUT);
    store(t, t->spacing[1], xy[1], TEXT_DIRTY_LAYOUT);
}
// The factors multiply the alias's scale and not the current one, so calls do not add up: 2 over
// an alias of 0.5 gives 1.0 however often it is set. Null goes back to the alias's scale.
void sprTextSetScale(Text2D* t, const float* xy) {
    if (!t) return;
    store(t, t->scale[0], aliasScale(t, 0) * (xy ? xy[0] : 1.0f), TEXT_DIRTY_LAYOUT);
    store(t, t->scale[1], aliasScale(t, 1) * (xy ? xy[1] : 1.0f), TEXT_DIRTY_LAYOUT);
}
// Answers the object only when its glyphs were rebuilt; null means refused or unchanged. A mode
// other than 0 needs colours, even for a font that then falls back to mode 0.
Text2D* sprTextSetMode(Text2D* t, int mode, const uint8_t* colours) {
    if (!t || (mode && !colours)) return nullptr;
    if (sprTextFontPaletteSize(int(t->fontIndex)) != 16 || mode < 0 || mode >= GLYPH_STYLES) mode = 0;
    // Mode 0 without colours keeps the present parameters, so going back to plain text does not
    // lose them.
    const uint8_t* key = colours ? colours : t->modeParam;
    if (t->mode == mode && std::memcmp(t->modeParam, key, 8) == 0) return nullptr;
    sprTextFreeGlyphs(t);
    t->mode = uint8_t(mode);
    // The source may be modeParam itself, which memmove allows and memcpy does not.
    std::memmove(t->modeParam, key, 8);
    sprTextBuildGlyphs(t);
    memFreeIfSet(t->pageList);
    t->pageList = nullptr;
    t->pageCount = 0;
    t->dirty = 255;
    return t;
}
void sprTextSetLineStartRule(Text2D* t, uint8_t flag) {
    if (t) store(t, t->lineStartRule, flag, TEXT_DIRTY_LAYOUT);
}
void sprTextSetLayoutMode(Text2D* t, uint8_t value) {
    if (t) store(t, t->layoutMode, value, TEXT_DIRTY_LAYOUT);
}
// Visibility and layer mark nothing dirty.
void sprTextSetVisible(Text2D* t, uint8_t flag) {
    if (t) t->visible = flag;
}
void sprTextSetLayer(Text2D* t, uint8_t layer) {
    if (t) t->layer = layer;
}
void sprTextSetDefaultSpacing(const float xy[2]) {
    if (!xy) return;
    gDefaultSpacing[0] = xy[0];
    gDefaultSpacing[1] = xy[1];
}
// Starts the reveal from the first glyph run with all counters at 0. Ignored for 0 frames or for
// an object without glyph runs.
void sprTextStartReveal(Text2D* t, uint8_t frames, uint8_t step) {
    if (!t || !t->glyphRuns || !frames) return;
    t->revealOn = 1;
    t->revealFrames = frames;
    t->revealStep = step;
    t->revealCounter = t->revealAlpha = t->revealStarted = 0;
    t->revealCount = 0;
    t->revealGlyph = t->glyphRuns;
}

// Gives position and box as set, not the measured size; width and height are TEXT_UNBOUNDED until
// a box is set.
void sprTextGetRect(const Text2D* t, float out[4]) {
    if (!t || !out) return;
    out[0] = t->position[0];
    out[1] = t->position[1];
    out[2] = t->box[0];
    out[3] = t->box[1];
}
void sprTextGetSpacing(const Text2D* t, float out[2]) {
    if (!t || !out) return;
    out[0] = t->spacing[0];
    out[1] = t->spacing[1];
}
void sprTextGetColour(const Text2D* t, uint8_t out[4]) {
    if (t && out) std::memcpy(out, t->colour, 4);
}
float sprTextGetZ(const Text2D* t) { return t ? t->z : 0.0f; }
int sprTextIsVisible(const Text2D* t) { return t ? t->visible : 0; }
uint32_t sprTextGetFontId(const Text2D* t) { return t ? t->fontId : 0; }
const char* sprTextGetString(const Text2D* t) { return t ? t->string : nullptr; }
int sprTextGetMode(const Text2D* t) { return t ? t->mode : 3; }
void sprTextGetCellSize(const Text2D* t, uint16_t out[2]) {
    if (!t || !out) return;
    // Uses the object's full scale and cuts the fraction: 13 at 0.75 is 9.75 and answers 9.
    out[0] = uint16_t(float(sprTextFontCellWidth(int(t->fontIndex))) * t->scale[0]);
    out[1] = uint16_t(float(sprTextFontCellHeight(int(t->fontIndex))) * t->scale[1]);
}
// Brings the layout up to date and reads the engine's global result at once, because the next
// layout of any object replaces it.
float sprTextGetWidth(Text2D* t) {
    if (!t) return 0.0f;
    sprTextRelayout(t);
    return sprTextWidth;
}
float sprTextGetHeight(Text2D* t) {
    if (!t) return 0.0f;
    sprTextRelayout(t);
    return sprTextHeight;
}

// --- string services ---

namespace {
// Answers the bytes of the unit at p and puts its unscaled advance in out, which is 0 for controls
// and characters without a glyph. For an insert code the advance is that of the inserted
// character, but the count stays that of the code, 3, so callers still step through their own
// string.
int advanceOf(int font, const char* p, uint8_t* out, bool vertical) {
    if (out) *out = 0;
    const SprFontSlot* s = sprTextFontSlot(font);
    if (!p || !s || !s->data) return 0;
    sprTextCursorReset();
    const int n = sprTextReadChar(p);
    const char* c = p;
    // An inserted text's first character stands for the code.
    if (sprTextCursor.kind == TEXT_UNIT_CONTROL && sprTextCursor.control == TEXT_CTRL_INSERT && sprTextCursor.insert &&
        sprTextCursor.insertLength) {
        c = sprTextCursor.insert;
        sprTextReadChar(c);
    }
    // Only the end of the caller's own string answers 0. An inserted text that reads as the end
    // still lets the caller step over its code.
    if (sprTextCursor.kind != TEXT_UNIT_CHAR) return sprTextCursor.control == TEXT_CTRL_END && c == p ? 0 : n;
    const FontGlyph* g = sprTextFontGetGlyph(s, sprTextCursor.code);
    if (out && g) *out = vertical ? g->advanceY : g->advanceX;
    return n;
}
}  // namespace

int sprTextCharAdvance(int font, const char* p, uint8_t* out) { return advanceOf(font, p, out, false); }
int sprTextCharAdvanceY(int font, const char* p, uint8_t* out) { return advanceOf(font, p, out, true); }

// The kerning between the character at p and the one right after it; 0 when either unit is a
// control, so a code between two characters breaks the pair.
float sprTextKernPair(int font, const char* p) {
    if (!p) return 0.0f;
    sprTextCursorReset();
    const int n = sprTextReadChar(p);
    if (sprTextCursor.kind != TEXT_UNIT_CHAR) return 0.0f;
    const uint32_t first = sprTextCursor.code;
    sprTextReadChar(p + n);
    if (sprTextCursor.kind != TEXT_UNIT_CHAR) return 0.0f;
    KernState k;
    sprKernBegin(&k, font);
    sprKernNote(&k, first);
    return sprKernAmount(&k, sprTextCursor.code);
}

// --- measures ---
// In text language 5 a pass over the characters measures; in the others a
// temporary object laid out by the layout engine.

namespace {

// Line numbers start at 0, so this value never equals the running line and the pass goes on to the
// end of the string.
constexpr int kAllLines = -1;

// While measureChars runs, lines is the index of the current line; the increment on leaving turns
// it into a count. first and last bound the line's bytes, with last one past the end.
struct Measure {
    int lines;
    float widest;
    float height;
    const char* first;  // the wanted line's bytes
    const char* last;
};

// Characters join a line while the pen stays within the limit; wanted stops
// the pass at the end of that line. False when the font is not loaded or the
// string ends before the wanted line.
bool measureChars(int font, const char* s, float limit, int wanted, Measure* m) {
    const SprFontSlot* slot = sprTextFontSlot(font);
    if (!s || !slot || !slot->data) return false;
    const FontAlias* a = sprTextFontAliasFind(font);
    const bool scaled = a && a->kind == FONT_ALIAS_SCALED;
    const float sx = scaled ? a->scaleX : 1.0f, sy = scaled ? a->scaleY : 1.0f;
    const float lineHeight = float(sprTextFontCellHeight(font)) * sy;
    KernState kern;
    sprKernBegin(&kern, font);
    float pen = 0.0f, extra = 0.0f;
    *m = Measure{0, 0.0f, 0.0f, s, s};
    // The pen is compared only when a line closes, so each way to a further line must call this
    // before changing the pen.
    auto widen = [&] {
        if (pen > m->widest) m->widest = pen;
    };
    sprTextCursorReset();
    for (const char* p = s;;) {
        const int n = sprTextReadChar(p);
        const TextCursor& c = sprTextCursor;
        if (c.kind == TEXT_UNIT_CONTROL && c.control == TEXT_CTRL_END) break;
        if (c.kind == TEXT_UNIT_CHAR) {
            const uint32_t code = c.code;
            const FontGlyph* g = sprTextFontGetGlyph(slot, code);
            const float advance = g ? float(g->advanceX) * sx : 0.0f;
            // With a limit of 25 and advances of 10, two characters reach 20; the third would
            // reach 30 and opens the next line with the pen at 10. The extra spacing is not put
            // before a line's first wrapped character.
            if (pen + extra + advance <= limit) {
                pen += extra + advance;
            } else {
                // The wanted line is complete before this character; last already lies at the end
                // of the unit before it.
                if (m->lines == wanted) {
                    m->lines++;
                    m->height += lineHeight;
                    return true;
                }
                // The character starts the next line.
                widen();
                // Forgets the previous character, so nothing is kerned across a line break.
                sprKernCancel(&kern);
                m->lines++;
                m->height += lineHeight;
                m->first = p;
                pen = advance;
            }
            if (sprKernSlotOf(code) >= 0) {
                // Added after the fit test, so a pair's kerning first counts when the next
                // character is tested.
                pen += sprKernAmount(&kern, code);
                sprKernNote(&kern, code);
            } else {
                sprKernCancel(&kern);
            }
        } else if (c.control == TEXT_CTRL_NEWLINE) {
            widen();
            m->height += lineHeight;
            // last is not moved over the new-line byte, so the line's range leaves it out.
            if (m->lines == wanted) {
                m->lines++;
                return true;
            }
            sprKernCancel(&kern);
            m->lines++;
            pen = 0.0f;
            // The next line starts empty behind the new-line byte; the continue keeps the common
            // step below from advancing a second time.
            m->first = m->last = p + n;
            p += n;
            continue;
        } else if (c.control == TEXT_CTRL_TAB) {
            pen += float(c.param);
        } else if (c.control == TEXT_CTRL_SPACING) {
            extra = float(c.spacing);
        }
        m->last = p + n;
        p += n;
    }
    widen();
    // The last line has no break to count it, so its height is added here: "A\nB" gives two line
    // heights, and an empty string gives one.
    m->height += lineHeight;
    if (wanted != kAllLines && m->lines < wanted) return false;
    m->lines++;
    return true;
}

bool byChars() { return gLanguage == 5; }

// Lays the string out in a temporary object with no height limit. The results are in the layout
// engine's globals, and the caller ends with measureEnd. sprTextSetBox raises a maxWidth below one
// cell to the cell.
Text2D* measureObject(int font, const char* string, float maxWidth) {
    if (!string || !sprTextFontIsLoaded(font)) return nullptr;
    Text2D* t = sprTextCreateBase(font, nullptr, string, 0, nullptr);
    if (!t) return nullptr;
    sprTextSetBox(t, maxWidth, TEXT_UNBOUNDED);
    sprTextLayout(t);
    return t;
}
void measureEnd(Text2D* t) {
    sprTextLayoutFree();
    sprTextDestroy(t);
}

// The wanted line's bytes into the buffer, cut to its room and terminated.
void copyLine(const Measure& m, char* buffer, size_t size) {
    size_t n = size_t(m.last - m.first);
    if (n >= size) n = size - 1;
    std::memcpy(buffer, m.first, n);
    buffer[n] = 0;
}

// The lines, widest width and height of the string at the limit, and the
// wanted line copied out when a buffer is given.
bool measure(int font, const char* string, float limit, int wanted, Measure* m, char* buffer = nullptr,
             size_t size = 0) {
    if (byChars()) {
        if (!measureChars(font, string, limit, wanted, m)) return false;
        if (buffer) copyLine(*m, buffer, size);
        return true;
    }
    Text2D* t = measureObject(font, string, limit);
    if (!t) return false;
    *m = Measure{sprTextLines, sprTextWidth, sprTextHeight, nullptr, nullptr};
    // The layout has counted every line, so a wanted number past the last is refused here and the
    // buffer stays untouched.
    const bool found = wanted == kAllLines || (wanted >= 0 && wanted < sprTextLines);
    if (buffer && found) {
        sprTextLineRange(wanted, &m->first, &m->last);
        // The line's own new-line byte ends it.
        if (m->last > m->first && m->last[-1] == '\n') m->last--;
        copyLine(*m, buffer, size);  // before the object and its string go
    }
    measureEnd(t);
    return found;
}

}  // namespace

// Lines count from 0. Answers the buffer, or null when the line does not exist, the font is not
// loaded or an argument is unusable.
char* sprTextGetLine(int font, const char* string, char* buffer, size_t size, int line, uint16_t maxWidth) {
    if (!buffer || !size || line < 0) return nullptr;
    Measure m;
    return measure(font, string, float(maxWidth), line, &m, buffer, size) ? buffer : nullptr;
}

// An empty string counts as one line in the pass over the characters; 0 there means that nothing
// could be measured.
int sprTextCountLines(int font, const char* string, uint16_t maxWidth) {
    Measure m;
    return measure(font, string, float(maxWidth), kAllLines, &m) ? m.lines : 0;
}

// Without a width limit only new-line codes break lines, so this is the width of the widest line
// as written.
float sprTextMeasureWidth(int font, const char* string) {
    Measure m;
    return measure(font, string, TEXT_UNBOUNDED, kAllLines, &m) ? m.widest : 0.0f;
}

float sprTextMeasureHeight(int font, const char* string, float maxWidth) {
    Measure m;
    return measure(font, string, maxWidth, kAllLines, &m) ? m.height : 0.0f;
}

float sprGetScreenHeight() { return TEXT_SCREEN_HEIGHT; }
