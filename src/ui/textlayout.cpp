// Text layout and drawing: glyph records over the glyph cache, the word
// engine (tokens, groups, line breaks, alignment, justify and squeeze), the
// character engine (breaks anywhere, the line-start rule), clipping and
// projection, colours, the page list, the reveal, the update and the draw.
#include <cmath>
#include <cstring>

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/renderer.h"
#include "render/texture/texheader.h"
#include "runtime/memory.h"
#include "runtime/texture.h"
#include "ui/sprite.h"
#include "ui/text.h"

// A layout leaves its results here and not in the Text2D, so laying out another text overwrites
// them; read them before the next layout.
float sprTextWidth, sprTextHeight;
int32_t sprTextLines;

namespace {

constexpr uint32_t kSpace = 0x20;
constexpr float kStyledInset = 2.0f;  // shadowed and outlined glyphs carry a margin up and left
constexpr uint16_t kGlyphsMost = 0xFFFF;

// Characters that may not begin a line in the character engine.
constexpr uint32_t kNoLineStart[] = {
    0x21,     0x29,     0x2C,     0x2E,     0x3F,     0xE38081, 0xE38082, 0xE38183, 0xE38185, 0xE38187,
    0xE381A3, 0xE38283, 0xE38285, 0xE38287, 0xE3829B, 0xE3829C, 0xE382A3, 0xE382A5, 0xE382A7, 0xE382A9,
    0xE383A3, 0xE383A5, 0xE383A7, 0xE383BC, 0,
};
bool noLineStart(uint32_t code) {
    for (const uint32_t* c = kNoLineStart; *c; c++)
        if (*c == code) return true;
    return false;
}

// The clip box for a glyph's top-left corner: a glyph may begin 64 pixels
// left of and above the screen.
float gClip[4];  // left, top, right, bottom
void clipBox() {
    gClip[0] = -64.0f - sprScreen.halfWidthI;
    gClip[1] = -64.0f - sprScreen.halfHeightI;
    gClip[2] = sprScreen.halfWidthI;
    gClip[3] = sprScreen.halfHeightI;
}

// The packed uv holds u in the low 16 bits and v in the high 16, in sixteenths of a texel. Entries
// 0 and 1 span the width, 0 and 2 the height: u from 160 to 480 is 320 / 16 = 20 texels. A null
// cell measures 0.
float cellTexelWidth(const GlyphCell* c) {
    return c ? float(int((c->uv[1] & 0xffff) - (c->uv[0] & 0xffff)) / 16) : 0.0f;
}
float cellTexelHeight(const GlyphCell* c) { return c ? float(int((c->uv[2] >> 16) - (c->uv[0] >> 16)) / 16) : 0.0f; }
float advanceOf(const GlyphRecord* g) { return g->cell ? float(g->cell->advanceX) : 0.0f; }
float advanceYOf(const GlyphRecord* g) { return g->cell ? float(g->cell->advanceY) : 0.0f; }

// One reader unit of the expanded string.
enum : uint8_t { U_CHAR, U_SPACE, U_NEWLINE, U_TAB, U_SPACING, U_OTHER };
// The pointers lead into the text's own string and record list, so a unit is useless once either
// is freed. glyph is null for controls and when the records run out; value is a tab's pixels or a
// new letter spacing.
struct Unit {
    const char* at;
    GlyphRecord* glyph;
    int32_t value;
    uint8_t kind;
};
// A word, a space run or a control: a run of units.
enum : uint8_t { T_CONTROL = 0, T_WORD = 1, T_SPACES = 2 };
// Ranges in Token, Group and Line are inclusive indices into the level below: lines over groups,
// groups over tokens, tokens over units.
struct Token {
    int first, last;  // units
    float width;
    uint8_t kind;
    uint8_t control;  // of a control: U_NEWLINE, U_TAB, U_SPACING, U_OTHER
};
struct Group {
    int first, last;  // tokens
    float width;
    uint8_t kind;  // T_WORD (words and controls), T_SPACES, T_CONTROL (a new line alone)
    uint8_t dropped;
};
// width leaves out a space run that ends the line; wordsWidth counts word groups only, which is
// what justify needs to share out the rest.
struct Line {
    int first, last;  // groups
    float width, wordsWidth;
    int spaceRuns;
};

struct Work {
    Unit* units;
    Token* tokens;
    Group* groups;
    Line* lines;
    int unitCount, tokenCount, groupCount, lineCount;
    const char* end;
};
Work gKept;  // the measures' layout, until sprTextLayoutFree

// Clearing the struct also zeroes the counts. The passes append at those counts, so a used Work
// must go through here before it is filled again.
void workFree(Work& w) {
    memFreeIfSet(w.units);
    memFreeIfSet(w.tokens);
    memFreeIfSet(w.groups);
    memFreeIfSet(w.lines);
    w = Work{};
}

// The first walk counts the units, the second fills them. A unit yields at most one token, a token
// at most one group and a group at most one line, so n + 1 entries suffice for all four arrays and
// the passes need no bounds checks. On false some arrays may be set, and the owner still has to
// call workFree.
bool readUnits(const Text2D* t, Work& w) {
    int n = 0;
    const char* p = t->string;
    sprTextCursorReset();
    for (;; n++) {
        const int len = sprTextReadChar(p);
        if (sprTextCursor.kind == TEXT_UNIT_CONTROL && sprTextCursor.control == TEXT_CTRL_END) break;
        p += len;
    }
    w.end = p;
    w.units = static_cast<Unit*>(memCalloc(size_t(n) + 1, sizeof(Unit)));
    w.tokens = static_cast<Token*>(memCalloc(size_t(n) + 1, sizeof(Token)));
    w.groups = static_cast<Group*>(memCalloc(size_t(n) + 1, sizeof(Group)));
    w.lines = static_cast<Line*>(memCalloc(size_t(n) + 1, sizeof(Line)));
    if (!w.units || !w.tokens || !w.groups || !w.lines) return false;
    GlyphRecord* g = t->glyphRuns;
    p = t->string;
    sprTextCursorReset();
    for (int i = 0; i < n; i++) {
        Unit& u = w.units[i];
        u.at = p;
        p += sprTextReadChar(p);
        const TextCursor& c = sprTextCursor;
        if (c.kind == TEXT_UNIT_CHAR) {
            // Character units take the records in list order, one each, which matches only while
            // the list was built from this same string.
            u.glyph = g;
            u.kind = c.code == kSpace ? U_SPACE : U_CHAR;
            if (g) g = g->next;
        } else if (c.control == TEXT_CTRL_NEWLINE) {
            u.kind = U_NEWLINE;
        } else if (c.control == TEXT_CTRL_TAB) {
            u.kind = U_TAB;
            u.value = c.param;
        } else if (c.control == TEXT_CTRL_SPACING) {
            u.kind = U_SPACING;
            u.value = c.spacing;
        } else {
            u.kind = U_OTHER;
        }
    }
    w.unitCount = n;
    return true;
}

void quad(GlyphRecord* g, float x, float y, float w, float h) {
    const float r[4] = {x, y, w, h};
    sprGlyphSetQuad(g, r);
}

// Kerning between consecutive kerning characters.
struct Kern {
    KernState state;
    bool previous;
    // Answers the kerning to add before code, 0 unless this character and the one before both have
    // a kerning slot. The character is then noted as the left half of the next pair. Callers clear
    // previous where no pair may form, as at the start of a token or line.
    float before(uint32_t code) {
        const bool k = sprKernSlotOf(code) >= 0;
        float a = 0.0f;
        if (k && previous) a = sprKernAmount(&state, code);
        sprKernCancel(&state);
        if (k) sprKernNote(&state, code);
        previous = k;
        return a;
    }
};

// Lays each word or space run out from x = 0 at its own origin; placeLines moves it once the
// breaks are known. Letter spacing follows every glyph, the last included: advances 10 and 12 with
// spacing 1 at scale 2 and no kerning put the second glyph at 22 and make the token 48 wide.
void tokenize(const Text2D* t, Work& w) {
    float letter = t->spacing[0];
    const float sx = t->scale[0], sy = t->scale[1];
    Kern kern{};
    sprKernBegin(&kern.state, int(t->fontId));
    float x = 0.0f;
    int cur = -1;
    for (int i = 0; i < w.unitCount; i++) {
        const Unit& u = w.units[i];
        if (u.kind == U_CHAR || u.kind == U_SPACE) {
            const uint8_t kind = u.kind == U_SPACE ? T_SPACES : T_WORD;
            if (cur < 0 || w.tokens[cur].kind != kind) {
                cur = w.tokenCount++;
                w.tokens[cur] = Token{i, i, 0.0f, kind, 0};
                x = 0.0f;
                kern.previous = false;
            }
            GlyphRecord* g = u.glyph;
            if (!g) continue;
            if (kind == T_SPACES) {
                quad(g, x, 0.0f, advanceOf(g) * sx, advanceYOf(g) * sy);
            } else {
                x += kern.before(g->code);
                quad(g, x, 0.0f, cellTexelWidth(g->cell) * sx, cellTexelHeight(g->cell) * sy);
            }
            x += (advanceOf(g) + letter) * sx;
            w.tokens[cur].last = i;
            w.tokens[cur].width = x;
            continue;
        }
        cur = w.tokenCount++;
        Token& tk = w.tokens[cur];
        tk = Token{i, i, 0.0f, T_CONTROL, u.kind};
        if (u.kind == U_TAB) tk.width = float(u.value);
        if (u.kind == U_SPACING) letter = float(u.value);
        kern.previous = false;
    }
}

// Groups are what a line break may not split. A colour or font change inside a word must not open
// a break, so word, control, word becomes one group with the summed width; only a space run or a
// new line closes it. A tab joins the word group too.
void group(Work& w) {
    bool open = false;  // a word group takes the tokens that follow
    for (int i = 0; i < w.tokenCount; i++) {
        const Token& tk = w.tokens[i];
        if (tk.kind == T_SPACES || (tk.kind == T_CONTROL && tk.control == U_NEWLINE)) {
            w.groups[w.groupCount++] = Group{i, i, tk.width, tk.kind, 0};
            open = false;
            continue;
        }
        if (!open) w.groups[w.groupCount++] = Group{i, i, 0.0f, T_WORD, 0};
        open = true;
        Group& g = w.groups[w.groupCount - 1];
        g.last = i;
        g.width += tk.width;
    }
}

// Fills lines greedily: in a box of 100, a 60 word and a 10 space make 70, and a 40 word would
// reach 110, so it opens line two. The first group of a line is taken without a width test, so a
// word wider than the box still gets placed and overhangs.
void breakLines(const Text2D* t, Work& w) {
    const bool wrap = !(t->align & TEXT_ALIGN_NO_WRAP);
    bool pending = false;
    Line* line = nullptr;
    for (int i = 0; i < w.groupCount; i++) {
        Group& g = w.groups[i];
        if (line && (pending || (wrap && line->width + g.width > t->box[0]))) {
            if (g.kind == T_SPACES) {
                g.dropped = 1;  // the space that would start a line
                continue;
            }
            line = nullptr;
            pending = false;
        }
        if (!line) {
            line = &w.lines[w.lineCount++];
            *line = Line{i, i, 0.0f, 0.0f, 0};
        }
        line->last = i;
        line->width += g.width;
        if (g.kind == T_WORD) line->wordsWidth += g.width;
        if (g.kind == T_SPACES) line->spaceRuns++;
        // The break waits for the next group, so a new line at the very end of the string adds no
        // empty line, while two in a row leave one blank line.
        if (g.kind == T_CONTROL) pending = true;
    }
    sprTextWidth = 0.0f;
    for (int l = 0; l < w.lineCount; l++) {
        Line& ln = w.lines[l];
        // A space run that ends the line stays in it but not in its width: a 60 word with a 10
        // space after it counts as 60, so centring and right alignment ignore the space. A line of
        // spaces alone keeps its width.
        const Group& last = w.groups[ln.last];
        if (last.kind == T_SPACES && ln.last > ln.first) {
            ln.width -= last.width;
            ln.spaceRuns--;
        }
        if (ln.width > sprTextWidth) sprTextWidth = ln.width;
    }
    sprTextLines = w.lineCount;
}

float lineAdvance(const Text2D* t) { return float(sprTextFontCellHeight(int(t->fontIndex))) * t->scale[1] + t->spacing[1]; }

// Serves both axes, since 1 means centre and 2 the far edge for align and valign alike. The result
// is floored to whole pixels: room 200 and used 81 give 59.5, hence 59. Content larger than the
// room gets a negative start.
float blockStart(uint8_t where, float room, float used, const Text2D* t) {
    float s = 0.0f;
    // Centring or right-aligning in an unbounded box would put the text out of reach: it stays at the start.
    if (room < TEXT_UNBOUNDED) {
        if (where == 1) s = (room - used) * 0.5f;
        else if (where == 2) s = room - used;
    }
    if (t->mode) s -= kStyledInset;
    return std::floor(s);
}

// Turns token-relative corners into text space in place, so it may run only once for each time
// tokenize writes the quads.
void placeGlyph(GlyphRecord* g, float startX, float runX, float lineY, float squeeze) {
    for (auto& c : g->corners) {
        c[0] = (startX + runX + c[0]) * squeeze;
        c[1] += lineY;
    }
}

void placeLines(const Text2D* t, Work& w) {
    const float advance = lineAdvance(t);
    const float startY = blockStart(t->valign, t->box[1], float(w.lineCount) * advance, t);
    const uint8_t align = t->align & 0x0f;
    for (int l = 0; l < w.lineCount; l++) {
        const Line& ln = w.lines[l];
        const float y = startY + float(l) * advance;
        const float squeeze = (t->align & TEXT_ALIGN_NO_WRAP) && ln.width > t->box[0] ? t->box[0] / ln.width : 1.0f;
        // Justify without a space run, or in an unbounded box, is left-aligned.
        const bool justify = align == TEXT_ALIGN_JUSTIFY && ln.spaceRuns > 0 && t->box[0] < TEXT_UNBOUNDED;
        // Words keep their widths and the space runs share what is left: box 200, words 140 and 3
        // runs give 20 each, however many spaces a run holds.
        const float gap = justify ? (t->box[0] - ln.wordsWidth) / float(ln.spaceRuns) : 0.0f;
        const float startX = blockStart(align == TEXT_ALIGN_JUSTIFY ? 0 : align, t->box[0], ln.width, t);
        float run = 0.0f;
        for (int gi = ln.first; gi <= ln.last; gi++) {
            const Group& g = w.groups[gi];
            if (g.dropped) continue;
            for (int ti = g.first; ti <= g.last; ti++) {
                const Token& tk = w.tokens[ti];
                if (tk.kind != T_CONTROL)
                    for (int u = tk.first; u <= tk.last; u++)
                        if (w.units[u].glyph) placeGlyph(w.units[u].glyph, startX, run, y, squeeze);
                run += tk.kind == T_SPACES && justify ? gap : tk.width;
            }
        }
    }
    // Dropped spaces are not drawn.
    for (int gi = 0; gi < w.groupCount; gi++)
        if (w.groups[gi].dropped)
            for (int ti = w.groups[gi].first; ti <= w.groups[gi].last; ti++)
                for (int u = w.tokens[ti].first; u <= w.tokens[ti].last; u++)
                    if (w.units[u].glyph) w.units[u].glyph->dropped = 1;
    sprTextHeight = float(w.lineCount) * advance;
}

// Corners stay relative to the text's position, which is added only here; that is why a move needs
// no new layout. The clip test looks at the top-left corner alone. A glyph outside keeps its
// earlier screenCorners, so check inClip before using them.
void project(Text2D* t) {
    t->visibleGlyphs = 0;
    const SprVec4 offset{t->position[0], t->position[1], t->z, 1.0f};
    for (GlyphRecord* g = t->glyphRuns; g; g = g->next) {
        const float x = g->corners[0][0] + t->position[0], y = g->corners[0][1] + t->position[1];
        g->inClip = !g->dropped && x >= gClip[0] && x <= gClip[2] && y >= gClip[1] && y <= gClip[3];
        if (!g->inClip) continue;
        SprVec4 corners[4];
        SprScreenWord words[4];
        for (int c = 0; c < 4; c++) corners[c] = SprVec4{g->corners[c][0], g->corners[c][1], g->corners[c][2], g->corners[c][3]};
        sprProjectTranslate(words, corners, &offset, 4);
        for (int c = 0; c < 4; c++) {
            g->screenCorners[c][0] = words[c].x, g->screenCorners[c][1] = words[c].y;
            g->screenCorners[c][2] = words[c].depth, g->screenCorners[c][3] = words[c].z;
        }
        t->visibleGlyphs++;
    }
}

// An empty text still measures one line high, without the vertical spacing that lineAdvance adds.
void emptyResult(const Text2D* t) {
    sprTextWidth = 0.0f;
    sprTextHeight = float(sprTextFontCellHeight(int(t->fontIndex))) * t->scale[1];
    sprTextLines = 1;
}

// Each pass reads the table the one before it filled, so their order is fixed. The dropped flags
// are cleared first because an earlier layout may have set them and placeLines only sets them. A
// text with no glyphs still has its units read, which gives sprTextLineRange its end pointer.
bool wordLayout(Text2D* t, Work& w) {
    for (GlyphRecord* g = t->glyphRuns; g; g = g->next) g->dropped = 0;
    if (!t->glyphRuns) {
        emptyResult(t);
        return readUnits(t, w);
    }
    sprTextWidth = sprTextHeight = 0.0f;
    sprTextLines = 0;
    if (!readUnits(t, w)) return false;
    tokenize(t, w);
    group(w);
    breakLines(t, w);
    placeLines(t, w);
    return true;
}

// The character engine.
void charLayout(Text2D* t) {
    if (!t->font || !t->font->data) return;
    Work w{};
    for (GlyphRecord* g = t->glyphRuns; g; g = g->next) g->dropped = 0;
    if (!readUnits(t, w)) {
        workFree(w);
        return;
    }
    const float sx = t->scale[0], sy = t->scale[1];
    const bool wrap = !(t->align & TEXT_ALIGN_NO_WRAP);
    const float advance = lineAdvance(t);
    float letter = t->spacing[0];
    float y = 0.0f, x = 0.0f;
    int lines = 0, lineFirst = 0;
    bool lineHasGlyph = false;
    Kern kern{};
    sprKernBegin(&kern.state, int(t->fontId));
    sprTextWidth = 0.0f;
    const uint8_t align = t->align & 0x0f;
    // Closes the line whose quads were placed from x = 0. x is both the pen and the line's width,
    // so it is used before the reset. Units lineFirst to last are squeezed and shifted together;
    // justify is laid out as left here.
    auto endLine = [&](int last) {
        if (x > sprTextWidth) sprTextWidth = x;
        const float squeeze = !wrap && x > t->box[0] ? t->box[0] / x : 1.0f;
        const float startX = blockStart(align == TEXT_ALIGN_JUSTIFY ? 0 : align, t->box[0], x, t);
        if (startX != 0.0f || squeeze != 1.0f)
            for (int u = lineFirst; u <= last; u++)
                if (GlyphRecord* g = w.units[u].glyph)
                    for (auto& c : g->corners) c[0] = squeeze * c[0] + startX;
        lines++;
        y += advance;
        x = 0.0f;
        lineHasGlyph = false;
        kern.previous = false;
    };
    for (int i = 0; i < w.unitCount; i++) {
        const Unit& u = w.units[i];
        if (u.kind == U_NEWLINE) {
            // The new line belongs to the line it ends. The last line is closed after the loop, so
            // a string ending in a new line counts one more, empty line here, unlike in the word
            // engine.
            endLine(i);
            lineFirst = i + 1;
            continue;
        }
        if (u.kind == U_TAB) x += float(u.value);
        if (u.kind == U_SPACING) letter = float(u.value);
        if ((u.kind != U_CHAR && u.kind != U_SPACE) || !u.glyph) continue;
        GlyphRecord* g = u.glyph;
        const float adv = advanceOf(g);
        // A line must hold a glyph before it can wrap, so a glyph wider than the box is placed
        // without leaving an empty line above it.
        if (wrap && lineHasGlyph) {
            float nextAdv = 0.0f;
            bool nextHeld = false;
            if (i + 1 < w.unitCount && w.units[i + 1].glyph && t->lineStartRule) {
                nextHeld = noLineStart(w.units[i + 1].glyph->code);
                nextAdv = advanceOf(w.units[i + 1].glyph);
            }
            // A glyph that fits is still moved down when the next one does not fit and may not
            // begin a line: at x 80 in a box of 100, with advances 15 and 15, scale 1 and no
            // spacing, 95 fits but 110 does not, so the break comes before both. Only the very
            // next unit is looked at.
            const bool pairOver = nextHeld && (adv + nextAdv + 2.0f * letter) * sx + x > t->box[0];
            if (pairOver || (adv + letter) * sx + x > t->box[0]) {
                endLine(i - 1);
                lineFirst = i;
            }
        }
        x += kern.before(g->code);
        quad(g, x, y, cellTexelWidth(g->cell) * sx, cellTexelHeight(g->cell) * sy);
        if (g->code == kSpace) quad(g, x, y, adv * sx, advanceYOf(g) * sy);
        x += (adv + letter) * sx;
        lineHasGlyph = true;
    }
    endLine(w.unitCount - 1);
    sprTextLines = lines;
    sprTextHeight = y;
    // The vertical start depends on the line count, so it is applied to all corners after the
    // loop.
    float v = 0.0f;
    if (t->box[1] < TEXT_UNBOUNDED) {
        if (t->valign == 1) v = (t->box[1] - sprTextHeight) * 0.5f;
        else if (t->valign == 2) v = t->box[1] - sprTextHeight;
    }
    if (t->mode) v -= kStyledInset;
    if (v != 0.0f) {
        v = std::floor(v);
        for (GlyphRecord* g = t->glyphRuns; g; g = g->next)
            for (auto& c : g->corners) c[1] += v;
    }
    workFree(w);
}

bool useCharEngine(const Text2D* t) {
    if (t->layoutMode == TEXT_LAYOUT_WORDS) return false;
    if (t->layoutMode == TEXT_LAYOUT_CHARS) return true;
    const uint32_t l = sprTextLanguage();
    return l == 5 || l == 6 || l == 7;
}

}  // namespace

// --- glyph records ---

void sprGlyphSetColour(GlyphRecord* r, const uint8_t rgba[4]) {
    if (!r || !rgba) return;
    std::memcpy(r->colour, rgba, 4);
    // 255 maps to 128 where a shift would give 127; 200 becomes 100. sprTextDraw reads colour, not
    // this copy.
    for (int c = 0; c < 4; c++) r->console[c] = rgba[c] == 255 ? 128 : uint8_t(rgba[c] >> 1);
}

void sprGlyphSetQuad(GlyphRecord* r, const float q[4]) {
    // The triangle strip in sprTextDraw and the cell's uv entries both rely on this corner order.
    const float xs[4] = {q[0], q[0] + q[2], q[0], q[0] + q[2]};
    const float ys[4] = {q[1], q[1], q[1] + q[3], q[1] + q[3]};
    for (int i = 0; i < 4; i++) {
        r->corners[i][0] = xs[i];
        r->corners[i][1] = ys[i];
        r->corners[i][2] = 0.0f;
        r->corners[i][3] = 1.0f;
    }
}

namespace {
void addGlyph(Text2D* t, int font) {
    // glyphCount is 16 bits wide and would wrap to 0 on one more. Characters past the limit get no
    // record, which is one reason Unit::glyph can be null.
    if (t->glyphCount == kGlyphsMost) return;
    auto* r = static_cast<GlyphRecord*>(memCalloc(1, sizeof(GlyphRecord)));
    if (!r) return;
    r->code = sprTextCursor.code;
    sprGlyphSetColour(r, sprTextCursor.colourOverride ? sprTextCursor.colour : t->colour);
    // The cell may be null, and the layout then gives the glyph no advance. sprTextFreeGlyphs
    // releases what is taken here.
    r->cell = sprGlyphGet(font, r->code, t->mode, t->modeParam);
    r->flags = sprCodeFlagsGet(uint32_t(sprTextFontResolve(font)), r->code) & CODE_FLAG_PICTURE;
    (t->glyphRunsLast ? t->glyphRunsLast->next : t->glyphRuns) = r;
    t->glyphRunsLast = r;
    t->glyphCount++;
}
}  // namespace

// Appends to the list, so records of an earlier string have to be freed first. The font starts as
// fontId and follows the string's font changes, so one text may hold cells of several fonts.
void sprTextBuildGlyphs(Text2D* t) {
    if (!t || !t->string) return;
    int font = int(t->fontId);
    sprTextCursorReset();
    for (const char* p = t->string;;) {
        const int n = sprTextReadChar(p);
        const TextCursor& c = sprTextCursor;
        if (c.kind == TEXT_UNIT_CONTROL && c.control == TEXT_CTRL_END) break;
        // A font change to a font that is not there keeps the font in use.
        if (c.kind == TEXT_UNIT_CONTROL && c.control == TEXT_CTRL_FONT && c.font && sprTextFontIsLoaded(c.font))
            font = c.font;
        if (c.kind == TEXT_UNIT_CHAR) addGlyph(t, font);
        p += n;
    }
}

void sprTextFreeGlyphs(Text2D* t) {
    if (!t) return;
    for (GlyphRecord* g = t->glyphRuns; g;) {
        GlyphRecord* next = g->next;
        sprGlyphRelease(g->cell);
        memFree(g);
        g = next;
    }
    t->glyphRuns = t->glyphRunsLast = nullptr;
    t->glyphCount = 0;
    t->visibleGlyphs = 0;
    // The reveal pointer leads into the freed list, so it is cleared with it.
    t->revealGlyph = nullptr;
}

// --- layout ---

void sprTextRelayout(Text2D* t) {
    if (!t) return;
    clipBox();
    if (useCharEngine(t)) {
        if (!t->glyphRuns) emptyResult(t);
        else charLayout(t);
    } else {
        Work w{};
        wordLayout(t, w);
        workFree(w);
    }
    project(t);
}

void sprTextReposition(Text2D* t) {
    if (!t) return;
    clipBox();
    project(t);
}

// Uses the word engine whatever the text's layout mode, and does not project. The kept tables
// point into this text's string and records, so they must not be used once either is freed.
void sprTextLayout(Text2D* t) {
    workFree(gKept);
    if (!t) return;
    clipBox();
    wordLayout(t, gKept);
}

void sprTextLayoutFree() { workFree(gKept); }

// The range is half-open. It runs to the start of the next line, so a trailing space, a dropped
// one or a new line belongs to the line before: "ab cd" broken at the space gives "ab " and "cd".
// A line out of range gives an empty range.
void sprTextLineRange(int line, const char** first, const char** last) {
    const Work& w = gKept;
    auto lineStart = [](int l) -> const char* {
        const Line& ln = gKept.lines[l];
        return gKept.units[gKept.tokens[gKept.groups[ln.first].first].first].at;
    };
    const char* textStart = w.unitCount ? w.units[0].at : w.end;
    if (line < 0 || line >= w.lineCount) {
        *first = *last = textStart;
        return;
    }
    *first = lineStart(line);
    *last = line + 1 < w.lineCount ? lineStart(line + 1) : w.end;
}

// --- colour, pages, reveal ---

void sprTextApplyColour(Text2D* t) {
    if (!t || !t->string) return;
    t->hasVisible = 0;
    GlyphRecord* g = t->glyphRuns;
    sprTextCursorReset();
    for (const char* p = t->string; g;) {
        const int n = sprTextReadChar(p);
        const TextCursor& c = sprTextCursor;
        if (c.kind == TEXT_UNIT_CONTROL && c.control == TEXT_CTRL_END) break;
        p += n;
        if (c.kind != TEXT_UNIT_CHAR) continue;
        uint8_t rgba[4];
        std::memcpy(rgba, c.colourOverride ? c.colour : t->colour, 4);
        // Brightness scales alpha alone: 200 at 0.5 gives 100.
        rgba[3] = uint8_t(float(rgba[3]) * t->brightness);
        if (g->flags & CODE_FLAG_PICTURE) rgba[0] = rgba[1] = rgba[2] = 255;  // picture glyphs keep their own colours
        sprGlyphSetColour(g, rgba);
        if (rgba[3]) t->hasVisible = 1;
        g = g->next;
    }
}

void sprTextCollectPages(Text2D* t) {
    if (!t) return;
    memFreeIfSet(t->pageList);
    t->pageList = nullptr;
    t->pageCount = 0;
    if (!t->glyphCount) return;
    // There can be no more distinct pages than glyphs, so glyphCount bounds the list.
    t->pageList = static_cast<void**>(memCalloc(t->glyphCount, sizeof(void*)));
    if (!t->pageList) return;
    for (GlyphRecord* g = t->glyphRuns; g; g = g->next) {
        if (!g->cell) continue;
        bool seen = false;
        for (int i = 0; i < t->pageCount && !seen; i++) seen = t->pageList[i] == g->cell->pageTexture;
        if (!seen) t->pageList[t->pageCount++] = g->cell->pageTexture;
    }
}

// Starting at alpha 0 with 4 frames and step 64, a glyph shows 0, 64 and 128 and on the fourth
// call goes to 255; the next glyph begins on the call after. The 8-bit alpha wraps, so (frames -
// 1) x step has to stay within 255 for a steady rise.
void sprTextRevealStep(Text2D* t) {
    if (!t || !t->revealOn) return;
    if (!t->revealStarted) {
        for (GlyphRecord* g = t->glyphRuns; g; g = g->next) g->colour[3] = 0;
        t->hasVisible = 0;
        t->revealStarted = 1;
    } else {
        t->hasVisible = 1;
    }
    GlyphRecord* g = t->revealGlyph;
    if (g) g->colour[3] = t->revealAlpha;
    t->revealAlpha = uint8_t(t->revealAlpha + t->revealStep);
    t->revealCounter++;
    if (t->revealCounter >= t->revealFrames) {
        t->revealCounter = t->revealAlpha = 0;
        if (g) g->colour[3] = 255;
        t->revealCount++;
        if (t->revealCount >= t->glyphCount || !g) t->revealOn = 0;
        else t->revealGlyph = g->next;
    }
}

// --- update and draw ---

void sprTextUpdateShown(Text2D* t) {
    // Leaving early keeps dirty as it is, so changes to a hidden text are still pending when it is
    // shown.
    if (!t || !t->visible || !t->glyphCount) return;
    if (spr2DGetEnableMask() & SPR_ENABLE_REBUILD) {
        // A full layout ends in project, so it settles a position change too.
        if (t->dirty & TEXT_DIRTY_LAYOUT) {
            sprTextRelayout(t);
            t->dirty = uint8_t(t->dirty & ~(TEXT_DIRTY_LAYOUT | TEXT_DIRTY_POSITION));
        } else if (t->dirty & TEXT_DIRTY_POSITION) {
            sprTextReposition(t);
        }
        if (t->dirty & TEXT_DIRTY_COLOUR) sprTextApplyColour(t);
        if (t->dirty & TEXT_DIRTY_PAGES) sprTextCollectPages(t);
    }
    t->packetSize = sprGroupPacketSize(1, t->pageCount, t->visibleGlyphs);
    // The reveal has to run after this: its first step hides every glyph and sets hasVisible to 0,
    // which keeps sprTextUpdate from queueing the text that time.
    t->hasVisible = t->visibleGlyphs ? 1 : 0;
    if (t->revealOn == 1) sprTextRevealStep(t);
    t->dirty = 0;
}

void sprTextUpdate(void* object) {
    auto* t = static_cast<Text2D*>(object);
    sprTextUpdateShown(t);
    if (t && t->visible && t->glyphCount && t->hasVisible) sprDrawNodeQueue(t->drawNode, t->layer, t->packetSize, t->z);
}

namespace {
// Screen words to the back buffer: 512 x 448 across the buffer, centre at 2048.
float deviceCoord(int32_t word, float half, float size, float extent) {
    // Words are in sixteenths of a pixel: 32768 is 2048, the centre, which lands at 256 x 640 /
    // 512 = 320 on a buffer 640 wide. Fractions below a half snap down, so 10.3 becomes 10 while
    // 10.6 stays.
    const float v = (float(uint16_t(word)) / 16.0f - 2048.0f + half) * size / extent;  // the low 16 bits, unsigned
    const float whole = std::floor(v);
    return v - whole < 0.5f ? whole : v;
}
float deviceDepth(int32_t word) {
    // Depth is turned round: word 1 gives 1.0 and 65535 gives 0.0, with words outside that range
    // clamped to its ends.
    const int32_t d = word < 1 ? 1 : word > 65535 ? 65535 : word;
    return 1.0f - float(d - 1) / 65534.0f;
}
float texCoord(uint32_t packed, int shift, int size) {
    // The shift drops the fraction bits and the mask keeps 10 bits of whole texels: a u of 320 on
    // a page 256 wide is 20 / 256 = 0.078125, rounded to 0.07813. A size of 0 divides by 1.
    const float t = float((packed >> shift) & 0x3ff) / float(size ? size : 1);
    return std::round(t * 100000.0f) / 100000.0f;
}
}  // namespace

void sprTextDraw(void* object) {
    auto* t = static_cast<Text2D*>(object);
    if (!t) return;
    hostGfxSetVertexShader(HG_FVF_XYZRHW | HG_FVF_TEX1);
    grApplyPreset(0);
    grApplyPreset(4);
    // Glyph texels lie one to one on pixels at scale 1: point sampling keeps
    // them sharp where the linear filter would spread each over two pixels.
    const bool oneToOne = t->scale[0] == 1.0f && t->scale[1] == 1.0f;
    const uint32_t magnify = hostGfxGetTextureStageState(0, HG_TSS_MAGFILTER);
    if (oneToOne) {
        hostGfxSetTextureStageState(0, HG_TSS_MAGFILTER, HG_TEXF_POINT);
        hostGfxSetTextureStageState(0, HG_TSS_MINFILTER, HG_TEXF_POINT);
    }
    const float bw = float(pcGetRenderWidth()), bh = float(pcGetRenderHeight());
    for (const GlyphRecord* g = t->glyphRuns; g; g = g->next) {
        // Alpha 0 also covers glyphs the reveal has not reached, and inClip keeps out screen
        // corners left from an earlier projection.
        if (!g->colour[3] || g->code == kSpace || !g->inClip || !g->cell) continue;
        hostGfxSetRenderState(HG_RS_TEXTUREFACTOR, uint32_t(g->colour[3]) << 24 | uint32_t(g->colour[0]) << 16 |
                                                       uint32_t(g->colour[1]) << 8 | g->colour[2]);
        // Glyphs of one text may lie on different pages, so the page is read and bound for each
        // glyph drawn.
        const GameTextureHeader h = texHeaderRead(g->cell->pageTexture);
        TexBind(h.number, h.number);
        VertexTLTex v[4];
        for (int i = 0; i < 4; i++) {
            // The cell's texels into the page's 4-bit pixel rows: u at bits 4-13, v at 20-29.
            v[i] = VertexTLTex{deviceCoord(g->screenCorners[i][0], 256.0f, bw, 512.0f),
                               deviceCoord(g->screenCorners[i][1], 224.0f, bh, 448.0f),
                               deviceDepth(g->screenCorners[i][2]), 1.0f,
                               texCoord(g->cell->uv[i], 4, h.width), texCoord(g->cell->uv[i], 20, h.height)};
        }
        hostGfxSetRenderState(HG_RS_ZWRITEENABLE, 1);
        hostGfxDrawPrimitiveUP(HG_PT_TRIANGLESTRIP, 2, v, sizeof(VertexTLTex));
    }
    if (oneToOne) {
        hostGfxSetTextureStageState(0, HG_TSS_MAGFILTER, magnify);
        hostGfxSetTextureStageState(0, HG_TSS_MINFILTER, HG_TEXF_LINEAR);
    }
}
