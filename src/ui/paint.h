// The paint canvas of the flag and emblem designer: an indexed-colour picture
// shown enlarged in a view, with a table of eleven per-frame jobs (one per
// tool), the five textures the tools paint into, the view that maps screen
// points to canvas pixels and clips the tools, the cursor and the sprites
// that show it all. The tools live beside it: the palette (paintpal.cpp),
// pen, shapes, fill and undo (paintdraw.cpp), and the selection's rotate,
// copy, move and flip (paintsel.cpp).
//
// Screen points are 2D coordinates (origin at the screen centre) held in
// 16 bits: the view's arithmetic is 16-bit, as the edit screens feed it.
#pragma once
#include <cstdint>

struct TexEntry;
struct Sprite2D;
struct SpriteGroup;
struct DrawStateNode;
struct Prim2D;

struct PaintPoint {
    int16_t x, y;
};

// --- the job table ---
using PaintRoutine = void (*)();
struct PaintJobSlot {
    PaintRoutine routine;  // per-frame routine, or null
    uint32_t command;      // 0 nothing to do; else the tool's own sub-state
    uint8_t state;         // only state 1 runs the routine
    uint8_t request;       // the last state asked for
};
enum : int {
    PAINT_SLOT_UNDO = 0, PAINT_SLOT_IDLE_A = 1, PAINT_SLOT_IDLE_B = 2, PAINT_SLOT_PALETTE = 3,
    PAINT_SLOT_CURSOR = 4, PAINT_SLOT_SHAPE = 5, PAINT_SLOT_PEN = 6, PAINT_SLOT_CLIP = 7, PAINT_SLOT_FILL = 8,
    PAINT_SLOT_ROTATE = 9, PAINT_SLOT_TEXTURES = 10, PAINT_SLOTS = 11,
};
extern PaintJobSlot paintSlots[PAINT_SLOTS];

struct PaintEngine {
    uint32_t running;  // the job table runs only while this is 1
    uint32_t spare;    // cleared with it
};
extern PaintEngine paintEngine;

// --- the textures ---
enum : int {
    PAINT_TEX_SOURCE = 0, PAINT_TEX_CANVAS = 1, PAINT_TEX_SWATCH = 2, PAINT_TEX_MASK = 3, PAINT_TEX_BLANK = 4,
    PAINT_TEXTURES = 5,
};
constexpr uint32_t PAINT_TEX_DEFAULT_ID = 28992;  // records 0..4 take 28992..28996
constexpr uint32_t PAINT_PALETTE_BYTES = 1024;   // 256 RGBA entries
struct PaintTexRecord {
    uint32_t id;
    TexEntry* entry;
    uint8_t* pixels;   // w x h palette indexes, or null
    uint8_t* palette;  // 256 RGBA entries (alpha 0..128), or null
    uint16_t w, h;
    uint8_t dirty;     // 1: upload at the next texture job
    uint8_t external;  // 1: the id came from the screens
    uint8_t created;   // 1: the engine registered this entry and releases it
};
extern PaintTexRecord paintTex[PAINT_TEXTURES];
extern uint8_t paintTexReadyFlag;

// --- the view ---
enum : int { PAINT_RECT_VIEW = 0, PAINT_RECT_PREVIEW = 1, PAINT_RECT_SWATCH = 2, PAINT_RECT_SPARE = 3, PAINT_RECTS = 4 };
struct PaintView {
    float rects[PAINT_RECTS][4];  // x, y, w, h
    float centreX, centreY, halfW, halfH;
    uint32_t zoom;  // 0..3: scale 1, 2, 4, 8
    uint16_t width, height;
    float panX, panY;
    float depth;
    int16_t clip[4];  // x0, y0, x1, y1, inclusive
    uint8_t paletteLo, paletteHi;
    uint16_t paletteCount;
    uint8_t background;
};
extern PaintView paintView;
extern PaintPoint paintCursorScreen, paintCursorCanvasPoint;

// --- the display ---
enum : int { PAINT_LAYER_PREVIEW = 0, PAINT_LAYER_ZOOMED = 1, PAINT_LAYER_SWATCH = 2, PAINT_LAYER_MASK = 3,
             PAINT_LAYER_BLANK = 4, PAINT_LAYERS = 5 };
struct PaintLayer {
    Sprite2D* sprite;
    uint8_t texRecord;
    uint8_t visible;
    float centreX, centreY, halfW, halfH;
    float scale;
    uint16_t rect[4];  // 0, 0, w, h of the texture
};
constexpr int PAINT_GRID_MOST = 256;  // boundaries a 128-pixel side has, both ways
struct PaintDisplay {
    PaintLayer layers[PAINT_LAYERS];
    DrawStateNode* filter;     // square enlarged pixels
    DrawStateNode* scissor;    // the zoomed view
    DrawStateNode* unscissor;  // the whole screen again
    DrawStateNode* resetAll;
    SpriteGroup* zoomed;   // the zoomed canvas and the preview mask
    SpriteGroup* small;    // the actual-size preview and the swatch
    SpriteGroup* grid;     // the grid lines
    Prim2D* lines[PAINT_GRID_MOST];
    Prim2D* border[2];
    int lineCount;  // column boundaries first, then row boundaries
    uint8_t gridMode;  // 0 none, 1..4 every 1, 2, 4 or 8 pixels
    uint8_t gridColour[4];
    uint8_t built;
};
extern PaintDisplay paintDisplay;

void paintReset();  // start-up: everything zeroed, nothing freed

// Job table.
void paintSlotsClear();
void paintSlotSetRoutine(int slot, PaintRoutine routine);
int paintSlotSetCommand(int slot, uint32_t word);
uint32_t paintSlotGetCommand(int slot);
int paintSlotDecCommand(int slot);
int paintSlotClearCommand(int slot);
void paintSlotRequest(int slot, uint8_t state);
void paintRegisterAll();
void paintAllocAll();
void paintStart();
void paintFrame();
void paintFreeAll();

// Textures.
void paintSetTexId(int k, uint32_t id);
void paintLoadSource(uint32_t id);
void paintTexLoad();
void paintTexMarkDirty(int k);
// The editable range of a 256-entry palette into the swatch's (no mark).
void paintSwatchCopyRange(const uint8_t* palette);
int paintTexReady();
TexEntry* paintTexEntry(int k);
void paintTexSize(int k, uint16_t* w, uint16_t* h);
uint8_t* paintTexPixels(int k);
uint32_t paintTexByteSize(int k);
uint8_t* paintTexPalette(int k);
void paintPutPixel(int k, const PaintPoint* p, uint8_t index);
uint8_t paintGetPixel(int k, const PaintPoint* p);  // 0 off the picture

// Colours between the outside (alpha 0..255) and the engine (0..128).
uint8_t paintAlphaIn(uint8_t a);
uint8_t paintAlphaOut(uint8_t a);

// View and cursor.
void paintSetRect(int k, const float rect[4]);
void paintGetRect(int k, float out[4]);
void paintSetZoom(uint32_t z);
uint32_t paintGetZoom();
void paintSetPan(float x, float y);
void paintSetDepth(float z);
float paintGetDepth();
void paintSetSize(uint16_t w, uint16_t h);
void paintGetSize(uint16_t out[2]);
void paintSetPaletteRange(uint8_t a, uint8_t b);
void paintGetPaletteRange(uint8_t* lo, uint8_t* hi);
uint16_t paintGetPaletteCount();
void paintSetBackground(uint8_t index);
uint8_t paintGetBackground();
void paintScreenToCanvas(const PaintPoint* screen, PaintPoint* canvas);
void paintCanvasToScreen(const PaintPoint* canvas, PaintPoint* screen);
void ovlViewResetClip();
void ovlViewSetClip(PaintPoint* a, PaintPoint* b);  // the points are clamped in place
void paintGetClip(PaintPoint* a, PaintPoint* b);
void paintSetClipScreen(const PaintPoint* a, const PaintPoint* b);
void paintSetCursor(const PaintPoint* screen);
void paintGetCursorScreen(PaintPoint* out);
void paintGetCursorCanvas(PaintPoint* out);
int paintCursorInCanvas();
int paintCursorInClip();
int paintPointInCanvas(const PaintPoint* p);
int paintPointInClip(const PaintPoint* p);
void paintSetLayerVisible(int k, int on);
void paintSetGridMode(uint8_t mode);  // 0..4
void paintSetGridColour(const uint8_t rgba[4]);

// --- the palette tool (slot 3) ---
enum : uint32_t { PAINT_PAL_COPY_IN = 1, PAINT_PAL_SELECT = 2, PAINT_PAL_GRADIENT = 3, PAINT_PAL_SORT = 4 };
struct PalettePick {
    uint32_t rangeState;  // 0 no end chosen, 1 start chosen, 2 both
    uint8_t* pixels;
    int16_t width, height;
    uint8_t* temp;  // the colours waiting to be copied in
    uint16_t tempCount;
    uint8_t* canvasPalette;
    uint8_t* swatchPalette;
    uint16_t usedCount;
    uint8_t selected;  // the drawing colour
    uint8_t rangeStart, rangeEnd;
};
extern PalettePick paintPal;
void paintPalRegister();
void paintPalAlloc();
void paintPalFree();
void paintPalJob();
void paintPalSetColours(uint8_t index, uint32_t count, const uint8_t* rgba);
void paintPalSetColour(uint8_t index, const uint8_t rgba[4]);
void paintPalGetColours(uint8_t index, uint32_t count, uint8_t* out);
void paintPalGetColour(uint8_t index, uint8_t out[4]);
void paintPalGetSelectedColour(uint8_t out[4]);
void paintPalSelect(uint8_t index);
uint8_t paintPalGetSelected();
uint8_t paintPickColour();
void paintPalGradientCmd();
void paintPalRangeStart(uint8_t index);
void paintPalRangeEnd(uint8_t index);
void paintPalRangeCancel();
void paintPalSortCmd();
uint16_t paintPalUsedCount();

// --- the drawing tools ---
struct PaintPen {
    uint8_t* pixels;
    uint32_t size;
    int16_t width, height;
    uint8_t brush;  // 0 one pixel, 1 3 x 3, 2 round 5 x 5, 3 nothing
    uint8_t penDown;
    uint8_t colour;
};
enum : uint32_t { PAINT_SHAPE_IDLE = 0, PAINT_SHAPE_ARMED = 1, PAINT_SHAPE_DRAGGING = 2, PAINT_SHAPE_COMMIT = 3 };
enum : uint8_t { PAINT_RECTANGLE = 0, PAINT_RECTANGLE_FILLED = 1, PAINT_ELLIPSE = 2, PAINT_ELLIPSE_FILLED = 3 };
struct PaintShape {
    PaintPoint start, end, released;
    int16_t maskWidth, maskHeight;
    uint32_t maskSize;
    uint8_t* mask;
    uint8_t* maskPalette;
    int16_t centreX, centreY, radiusX, radiusY;
    uint8_t parityX, parityY;
    int16_t* colTop;
    int16_t* colBottom;
    uint8_t kind;
    uint8_t previewDrawn;
    int16_t pulse;   // grey 0..255
    int8_t pulseStep;
};
enum : uint32_t { PAINT_FILL_RUN = 2 };
struct PaintFill {
    uint8_t palette[PAINT_PALETTE_BYTES];  // the swatch's colours, outside alpha
    uint8_t* marks[2];
    int16_t width, height;
    uint8_t generation;
    PaintPoint clipA, clipB;
    PaintPoint seed;
    uint8_t fillIndex, targetIndex;
};
enum : uint32_t { PAINT_UNDO_SAVE = 1, PAINT_UNDO_RESTORE = 2, PAINT_UNDO_SWAP = 3, PAINT_UNDO_CLEAR = 4 };
struct PaintUndo {
    uint8_t* scratchPixels;
    uint8_t* scratchPalette;
    uint8_t* snapshotPixels;
    uint8_t* snapshotPalette;
    uint8_t* livePixels;
    uint8_t* livePalette;
    uint8_t* swatchPalette;
    uint32_t pixelBytes, paletteBytes;
};
extern PaintPen paintPen;
extern PaintShape paintShape;
extern PaintFill paintFill;
extern PaintUndo paintUndo;

void paintPenRegister();
void paintPenAlloc();
void paintPenFree();
void paintPenJob();
void paintPenSetBrush(uint8_t b);
void paintPenSetDown(uint8_t on);
void paintPenRelease();

void paintShapeRegister();
void paintShapeAlloc();
void paintShapeFree();
void paintShapeJob();
void paintShapeSetKind(uint8_t k);
void paintShapePress();
void paintShapeRelease();
void paintShapeBack();
// The shape of the kind between two canvas points into the mask, value 2.
void paintShapeDraw(uint8_t kind, PaintPoint a, PaintPoint b);

void paintFillRegister();
void paintFillAlloc();
void paintFillFree();
void paintFillJob();
void paintFillStart();

void paintUndoRegister();
void paintUndoAlloc();
void paintUndoFree();
void paintUndoJob();
void paintUndoPost(uint32_t command);

// --- the selection tools ---
enum : uint32_t { PAINT_SEL_IDLE = 0, PAINT_SEL_DRAGGING = 2, PAINT_SEL_LIFTED = 3 };
constexpr uint8_t PAINT_ROT_NONE = 4;  // no rotation painted since the lift
struct PaintRotate {
    PaintPoint dragStart, dragEnd;
    int16_t x0, y0, x1, y1;
    uint16_t w, h;
    int16_t rx0, ry0, rx1, ry1;
    PaintPoint placed[2];
    uint8_t* buffer;  // the canvas backup, then the block
    uint8_t* backup;
    uint8_t* block;
    uint8_t* canvas;
    int16_t stride;
    uint32_t size;
    uint8_t requested, current;
};
enum : uint8_t { PAINT_CLIP_COPY = 0, PAINT_CLIP_MOVE = 1, PAINT_CLIP_FLIP = 2 };
enum : uint8_t { PAINT_FLIP_ROWS = 1, PAINT_FLIP_COLUMNS = 2 };
struct PaintClip {
    PaintPoint dragStart, dragEnd;
    int16_t x0, y0, x1, y1;
    uint16_t w, h;
    uint8_t* buffer;
    uint8_t* backup;
    uint8_t* block;
    uint8_t* canvas;
    int16_t stride;
    uint32_t size;
    uint8_t mode;
    uint8_t flip;
};
extern PaintRotate paintRot;
extern PaintClip paintClip;

void paintRotRegister();
void paintRotAlloc();
void paintRotFree();
void paintRotJob();
void paintRotPress();
void paintRotRelease();
void paintRotSet(uint8_t rotation);
void paintRotGetPlaced(PaintPoint out[2]);
void paintRotFinish();

void paintClipRegister();
void paintClipAlloc();
void paintClipFree();
void paintClipJob();
void paintClipSetMode(uint8_t mode);
void paintClipPress();
void paintClipRelease();
void paintClipToggleFlip(uint8_t bits);
void paintClipFinish();
