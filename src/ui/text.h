// Text objects: one string in one font at a place on the 2D screen, with
// colour, box, alignment, scale, glyph style and draw layer. Strings are
// UTF-8 with embedded control codes (colour, font, letter spacing, pen moves,
// text inserted by the game). This module holds the objects, the string
// reader, the glyph records that hold the glyph cache's cells, the two
// layout engines, the reveal, and the draw; and the measures screens use.
#pragma once
#include <cstddef>
#include <cstdint>

#include "ui/drawlayer.h"
#include "ui/font.h"
#include "ui/glyphcache.h"

constexpr float TEXT_UNBOUNDED = 3.4028235e38f;
constexpr char TEXT_ESCAPE = 0x11;
constexpr int TEXT_PROVIDERS = 7;
constexpr float TEXT_SCREEN_HEIGHT = 448.0f;

// --- the reader ---
enum : uint32_t {
    TEXT_CTRL_END = 0, TEXT_CTRL_NEWLINE = 1, TEXT_CTRL_TAB = 2, TEXT_CTRL_COLOUR = 3, TEXT_CTRL_FONT = 4,
    TEXT_CTRL_SPACING = 5, TEXT_CTRL_INSERT = 8, TEXT_CTRL_IGNORED = 9,
};
enum : uint32_t { TEXT_UNIT_CONTROL = 0, TEXT_UNIT_CHAR = 1 };
struct TextCursor {
    uint32_t kind;     // TEXT_UNIT_*
    uint32_t control;  // TEXT_CTRL_*, for control units
    uint32_t code;     // the character's UTF-8 bytes packed big-endian
    uint8_t length;    // bytes of the unit in the string
    uint8_t advance;
    int8_t param;          // a pen move's pixels
    uint8_t colourOverride;
    uint8_t colour[4];     // RGBA
    int32_t font;          // a font change's font (0 none)
    int32_t spacing;       // a letter-spacing change
    const char* insert;    // an inserted text and its length
    uint8_t insertLength;
};
extern TextCursor sprTextCursor;
void sprTextCursorReset();
void sprTextCursorCopy(TextCursor* out);
// Reads the unit at p into sprTextCursor; answers its length (1 at the end).
// A byte that starts nothing valid is one byte long and reads as ignored; a
// unit cut short by the string's end reads as the end.
int sprTextReadChar(const char* p);
int sprTextUnitBytes(const char* p);

using TextProvider = void (*)(const uint8_t* argument);
void sprTextSetProvider(int slot, TextProvider routine);
void sprTextProvidersReset();
void sprTextSetInsert(const char* text, uint8_t length);

// --- objects ---
struct GlyphRecord {
    GlyphRecord* next;
    GlyphCell* cell;
    float corners[4][4];       // text space: top-left, top-right, bottom-left, bottom-right
    int32_t screenCorners[4][4];
    uint8_t colour[4];         // 0..255
    uint8_t console[4];        // halved, 255 as 128
    uint32_t code;
    uint8_t flags;             // CODE_FLAG_PICTURE
    uint8_t inClip;
    uint8_t dropped;           // a space dropped at a line break
};

enum : uint8_t { TEXT_DIRTY_LAYOUT = 1, TEXT_DIRTY_POSITION = 2, TEXT_DIRTY_COLOUR = 4, TEXT_DIRTY_PAGES = 8 };
enum : uint8_t {
    TEXT_ALIGN_LEFT = 0, TEXT_ALIGN_CENTRE = 1, TEXT_ALIGN_RIGHT = 2, TEXT_ALIGN_JUSTIFY = 3,
    TEXT_ALIGN_NO_WRAP = 0x10,  // breaks at new lines only, a wider line squeezed to the box
};
enum : uint8_t { TEXT_LAYOUT_BY_LANGUAGE = 0, TEXT_LAYOUT_CHARS = 1, TEXT_LAYOUT_WORDS = 2 };

struct Text2D {
    SprFontSlot* font;
    FontAlias* fontAlias;
    GlyphRecord* glyphRuns;
    GlyphRecord* glyphRunsLast;
    uint32_t fontIndex;
    uint32_t fontId;
    char* string;
    float position[2];
    float box[2];
    float spacing[2];
    float scale[2];
    void** pageList;
    uint16_t pageCount;
    uint8_t layoutMode;
    uint16_t glyphCount;
    uint16_t visibleGlyphs;
    uint8_t colour[4];
    float brightness;
    float z;
    DrawNode* drawNode;
    UpdateCallback* updateNode;
    uint8_t modeParam[8];  // fill colour, second colour
    GlyphRecord* revealGlyph;
    uint8_t revealOn;
    uint8_t revealFrames;
    uint8_t revealCounter;
    uint8_t revealAlpha;
    uint8_t revealStep;
    uint8_t revealStarted;
    uint16_t revealCount;
    uint32_t packetSize;
    uint8_t dirty;
    uint8_t align;
    uint8_t valign;
    uint8_t layer;
    uint8_t visible;
    uint8_t hasVisible;
    uint8_t mode;
    uint8_t lineStartRule;
};

// Start-up: the text language (5, 6 and 7 lay out character by character),
// the reader, the providers, the fonts and the default spacing.
void sprTextSystemReset(uint32_t language);
uint32_t sprTextLanguage();

Text2D* sprTextCreateBase(int font, const float* position, const char* string, int mode, const uint8_t* colours);
Text2D* sprTextCreateAt(int font, const float* position, const char* string);
Text2D* sprTextCreateModeAt(int font, const float* position, const char* string, int mode, const uint8_t* colours);
Text2D* sprTextCreateManual(int font, const float* position, const char* string);
Text2D* sprTextCreateModeManual(int font, const float* position, const char* string, int mode,
                                const uint8_t* colours);
void sprTextDestroy(Text2D* text);

void sprTextSetString(Text2D* text, const char* string);
void sprTextSetPosition(Text2D* text, float x, float y);
void sprTextSetZ(Text2D* text, float z);
void sprTextSetBox(Text2D* text, float width, float height);
void sprTextSetColour(Text2D* text, const uint8_t rgba[4]);
void sprTextSetAlpha(Text2D* text, uint8_t alpha);
void sprTextSetBrightness(Text2D* text, float value);
void sprTextSetAlignH(Text2D* text, uint8_t value);
void sprTextSetAlignV(Text2D* text, uint8_t value);
void sprTextSetFitWidth(Text2D* text);
void sprTextClearFitWidth(Text2D* text);
void sprTextSetSpacing(Text2D* text, const float xy[2]);
void sprTextSetScale(Text2D* text, const float* xy);
Text2D* sprTextSetMode(Text2D* text, int mode, const uint8_t* colours);
void sprTextSetLineStartRule(Text2D* text, uint8_t flag);
void sprTextSetLayoutMode(Text2D* text, uint8_t value);
void sprTextSetVisible(Text2D* text, uint8_t flag);
void sprTextSetLayer(Text2D* text, uint8_t layer);
void sprTextSetDefaultSpacing(const float xy[2]);
// A glyph-by-glyph appearance over frames per glyph, the alpha rising by step.
void sprTextStartReveal(Text2D* text, uint8_t frames, uint8_t step);

void sprTextGetRect(const Text2D* text, float out[4]);  // x, y, box width, box height
void sprTextGetSpacing(const Text2D* text, float out[2]);
void sprTextGetColour(const Text2D* text, uint8_t out[4]);
float sprTextGetZ(const Text2D* text);
int sprTextIsVisible(const Text2D* text);
uint32_t sprTextGetFontId(const Text2D* text);
const char* sprTextGetString(const Text2D* text);
int sprTextGetMode(const Text2D* text);
void sprTextGetCellSize(const Text2D* text, uint16_t out[2]);
float sprTextGetWidth(Text2D* text);
float sprTextGetHeight(Text2D* text);

// --- string services and measures ---
int sprTextCharAdvance(int font, const char* p, uint8_t* out);
int sprTextCharAdvanceY(int font, const char* p, uint8_t* out);
float sprTextKernPair(int font, const char* p);
// Line n of the string wrapped at the width into the buffer (room for size
// bytes, cut and terminated); null when the string has fewer lines or the
// font is not loaded.
char* sprTextGetLine(int font, const char* string, char* buffer, size_t size, int line, uint16_t maxWidth);
int sprTextCountLines(int font, const char* string, uint16_t maxWidth);
float sprTextMeasureWidth(int font, const char* string);
float sprTextMeasureHeight(int font, const char* string, float maxWidth);
float sprGetScreenHeight();

// --- layout and drawing ---
extern float sprTextWidth, sprTextHeight;
extern int32_t sprTextLines;
void sprTextBuildGlyphs(Text2D* text);
void sprTextFreeGlyphs(Text2D* text);
void sprGlyphSetColour(GlyphRecord* record, const uint8_t rgba[4]);
void sprGlyphSetQuad(GlyphRecord* record, const float xywh[4]);
void sprTextRelayout(Text2D* text);
void sprTextReposition(Text2D* text);
// A word-engine layout that keeps its line table for sprTextLineRange, until sprTextLayoutFree.
void sprTextLayout(Text2D* text);
void sprTextLayoutFree();
void sprTextLineRange(int line, const char** first, const char** last);
void sprTextApplyColour(Text2D* text);
void sprTextCollectPages(Text2D* text);
void sprTextRevealStep(Text2D* text);
void sprTextUpdate(void* text);
void sprTextUpdateShown(Text2D* text);
void sprTextDraw(void* text);
int sprTextLiveCount();
