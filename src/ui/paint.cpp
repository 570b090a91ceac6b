// The paint canvas engine: the job table, the five textures, the view with
// its clip and cursor, and the display built over them.
#include "ui/paint.h"

#include <cstring>
#include <initializer_list>

#include "render/texobj.h"
#include "render/texture/palette.h"
#include "render/texture/texel.h"
#include "render/texture/texheader.h"
#include "runtime/memory.h"
#include "ui/drawlayer.h"
#include "ui/sprite.h"
#include "ui/texreg.h"

// Runs a paletted paint canvas: tools edit pixel and palette buffers in memory, and a job in the
// table's last slot copies the marked buffers into their textures. The working order is
// paintRegisterAll, then the view's rectangles, size and palette range, then paintAllocAll,
// paintStart, paintFrame once a frame, and paintFreeAll. paintRegisterAll wipes the view, so
// settings made before it are lost, and paintAllocAll reads them to size the textures and build
// the display. Cursor points, screen clip points and grid lines are converted with the same
// centre, zoom and pan.
PaintJobSlot paintSlots[PAINT_SLOTS];
PaintEngine paintEngine;
PaintTexRecord paintTex[PAINT_TEXTURES];
uint8_t paintTexReadyFlag;
PaintView paintView;
PaintPoint paintCursorScreen, paintCursorCanvasPoint;
PaintDisplay paintDisplay;

namespace {

// Slot requests above this only record the request.
constexpr uint8_t kHeldStateMost = 3;
constexpr uint32_t kUploadCommand = 1;
constexpr uint32_t kZoomMost = 3;
constexpr uint8_t kGridModeMost = 4;
// Grid mode n shows the boundaries i with i mod m = m - 1.
constexpr int kGridEvery[kGridModeMost + 1] = {0, 1, 2, 4, 8};
// Filter word 1: enlarged pixels stay square.
constexpr uint32_t kFilterPoint = 1;
// The draw layer of the whole display.
constexpr int kDrawLayer = 0;
// Mask palette: clear, the white of a drawn point, the pulsing grey.
constexpr uint8_t kMaskPalette[3][4] = {{0, 0, 0, 0}, {255, 255, 255, 128}, {0, 0, 0, 128}};
// Alpha here is on the outside 0..255 scale; paintReset converts it to the engine's 128.
constexpr uint8_t kGridColourStart[4] = {0, 0, 0, 255};

// Each tool's register, allocation and free routine, in slot order.
struct PaintModule {
    void (*registerRoutine)();
    void (*allocRoutine)();
    void (*freeRoutine)();
};

void idleJobA() {
    // Acts only on a command nothing posts: a stray one is dropped.
    if (paintSlots[PAINT_SLOT_IDLE_A].command) paintSlotClearCommand(PAINT_SLOT_IDLE_A);
}
void idleJobB() {
    if (paintSlots[PAINT_SLOT_IDLE_B].command) paintSlotClearCommand(PAINT_SLOT_IDLE_B);
}
void cursorJob() {}

// Copies each marked record into its texture, then clears the command. This slot is the last one
// paintFrame visits, so a record marked by a tool in an earlier slot is uploaded in the same pass,
// provided this slot is in state 1.
void textureJob() {
    if (paintSlots[PAINT_SLOT_TEXTURES].command != kUploadCommand) return;
    for (PaintTexRecord& r : paintTex) {
        if (!r.dirty) continue;
        // A marked record without an entry uploads nothing, but its mark is still dropped below.
        void* t = r.entry ? r.entry->texture : nullptr;
        if (t && r.pixels) texSetPixelsFrom(t, r.pixels);  // marks the texels itself
        if (t && r.palette) {
            texSetPaletteLinear(t, r.palette);
            // Unlike the pixel copy, the palette copy has to be followed by its own mark, made by
            // texture id.
            texMarkPaletteDirty(r.id);
        }
        r.dirty = 0;
    }
    paintSlotClearCommand(PAINT_SLOT_TEXTURES);
}

void engineRegister() {
    paintSlotSetRoutine(PAINT_SLOT_IDLE_A, idleJobA);
    paintSlotSetRoutine(PAINT_SLOT_IDLE_B, idleJobB);
    paintSlotSetRoutine(PAINT_SLOT_CURSOR, cursorJob);
    paintSlotSetRoutine(PAINT_SLOT_TEXTURES, textureJob);
}
void engineNothing() {}

// Registering, allocating and freeing all walk this table from top to bottom; freeing does not
// reverse the order.
constexpr PaintModule kModules[] = {
    {paintUndoRegister, paintUndoAlloc, paintUndoFree},
    {engineRegister, engineNothing, engineNothing},
    {paintPalRegister, paintPalAlloc, paintPalFree},
    {paintShapeRegister, paintShapeAlloc, paintShapeFree},
    {paintPenRegister, paintPenAlloc, paintPenFree},
    {paintClipRegister, paintClipAlloc, paintClipFree},
    {paintFillRegister, paintFillAlloc, paintFillFree},
    {paintRotRegister, paintRotAlloc, paintRotFree},
};

bool slotOk(int slot) { return slot >= 0 && slot < PAINT_SLOTS; }
bool texOk(int k) { return k >= 0 && k < PAINT_TEXTURES; }
int shiftOf() { return int(paintView.zoom); }
int16_t clampI16(int v, int lo, int hi) { return int16_t(v < lo ? lo : v > hi ? hi : v); }

// --- textures ---

void releaseRecord(PaintTexRecord& r) {
    // Only an entry that createCanvasSized registered is released. An entry found by lookup, such
    // as the source or the swatch, belongs to someone else and is merely forgotten.
    if (r.created && r.entry) sprTexRelease(r.entry);
    r.entry = nullptr;
    r.created = 0;
}

void freeBuffers(PaintTexRecord& r) {
    memFreeIfSet(r.pixels);
    memFreeIfSet(r.palette);
    r.pixels = r.palette = nullptr;
}

// A new 8-bit paletted texture of the canvas size under the record's id,
// registered; its pixel and palette buffers zeroed. False when any part could
// not be had (nothing is left behind then).
bool createCanvasSized(PaintTexRecord& r) {
    r.w = paintView.width;
    r.h = paintView.height;
    const uint32_t bytes = uint32_t(r.w) * r.h;
    // A view whose size was never set has no pixels to hold, so creation fails here before
    // anything is allocated.
    if (!bytes) return false;
    if (sprTexFind(r.id)) return false;  // the id is someone else's texture
    void* header = texCreate(nullptr, r.id, TEXK_8BIT, r.w, r.h);
    if (!header) return false;
    r.entry = sprTexRegister(header);
    if (!r.entry) {
        // Registration failed, so no entry leads to the header and it has to be freed directly.
        // Once an entry exists, releaseRecord is the way to undo it.
        memFreeIfSet(header);
        return false;
    }
    r.created = 1;
    r.pixels = static_cast<uint8_t*>(memCalloc(1, bytes));
    r.palette = static_cast<uint8_t*>(memCalloc(1, PAINT_PALETTE_BYTES));
    if (!r.pixels || !r.palette) {
        freeBuffers(r);
        releaseRecord(r);
        return false;
    }
    return true;
}

// Copies the buffers at once, without using the dirty mark or the texture job, so paintTexLoad can
// fill textures before the job table runs.
void writeRecord(PaintTexRecord& r) {
    if (!r.entry) return;
    if (r.pixels) texSetPixelsFrom(r.entry->texture, r.pixels);
    if (r.palette) texSetPaletteLinear(r.entry->texture, r.palette);
}

// An 8-bit texture the records can read as indexes.
TexEntry* findIndexed(uint32_t id) {
    TexEntry* e = sprTexFind(id);
    return e && texGetKind(e->texture) == TEXK_8BIT ? e : nullptr;
}

// --- the display ---

void layoutGrid() {
    // Recomputes the vertices, colour and visibility of the lines and the frame from the current
    // view. It has to run after any change of zoom, pan, grid mode or colour. Before the display
    // is built it does nothing, and buildDisplay gets here later through placeZoomed.
    PaintDisplay& d = paintDisplay;
    if (!d.built) return;
    const int m = kGridEvery[d.gridMode];
    // A canvas of n pixels has n - 1 inner boundaries. Lines below this count are columns and the
    // rest are rows, the same split buildDisplay uses when it counts them.
    const int cols = paintView.width > 0 ? paintView.width - 1 : 0;
    PaintPoint tl{0, 0}, br{int16_t(paintView.width), int16_t(paintView.height)};
    PaintPoint s0, s1;
    paintCanvasToScreen(&tl, &s0);
    paintCanvasToScreen(&br, &s1);
    const float z = 0.0f;
    // Lines go to the device as given: the engine's alpha back on 0..255.
    const uint8_t colour[4] = {d.gridColour[0], d.gridColour[1], d.gridColour[2], paintAlphaOut(d.gridColour[3])};
    for (int i = 0; i < d.lineCount; i++) {
        const bool column = i < cols;
        const int boundary = (column ? i : i - cols) + 1;
        // Both coordinates get the boundary, so one conversion serves a column, which reads only
        // s.x, and a row, which reads only s.y.
        PaintPoint p{int16_t(boundary), int16_t(boundary)}, s;
        paintCanvasToScreen(&p, &s);
        const SprVec4 v[2] = {column ? SprVec4{float(s.x), float(s0.y), z, 0} : SprVec4{float(s0.x), float(s.y), z, 0},
                              column ? SprVec4{float(s.x), float(s1.y), z, 0} : SprVec4{float(s1.x), float(s.y), z, 0}};
        sprPrimSetVertices(d.lines[i], 2, v);
        sprPrimSetColour(d.lines[i], colour);
        const int index = column ? i : i - cols;
        // Mode 3 gives m = 4, so indexes 3, 7, 11 are shown, which are the boundaries after 4, 8
        // and 12 pixels. Mode 0 gives m = 0, and testing m first avoids a remainder by zero.
        sprPrimSetVisible(d.lines[i], m > 0 && index % m == m - 1);
    }
    // The frame round the canvas, in two strips.
    const SprVec4 a[3] = {{float(s0.x), float(s0.y), z, 0}, {float(s1.x), float(s0.y), z, 0},
                          {float(s1.x), float(s1.y), z, 0}};
    const SprVec4 b[3] = {{float(s1.x), float(s1.y), z, 0}, {float(s0.x), float(s1.y), z, 0},
                          {float(s0.x), float(s0.y), z, 0}};
    sprPrimSetVertices(d.border[0], 3, a);
    sprPrimSetVertices(d.border[1], 3, b);
    for (Prim2D* p : d.border) {
        sprPrimSetColour(p, colour);
        sprPrimSetVisible(p, d.gridMode != 0);
    }
}

// Moves and scales the zoomed canvas and the mask together, so a shape drawn in the mask lies over
// the pixels it refers to. The grid is laid out again afterwards because its vertices are screen
// positions and do not follow the sprites' scale.
void placeZoomed() {
    PaintDisplay& d = paintDisplay;
    if (!d.built) return;
    for (int k : {PAINT_LAYER_ZOOMED, PAINT_LAYER_MASK}) {
        PaintLayer& l = d.layers[k];
        // Zoom is a power of two: 0, 1, 2 and 3 give scales 1, 2, 4 and 8.
        l.scale = float(1u << paintView.zoom);
        l.centreX = paintView.centreX + paintView.panX;
        l.centreY = paintView.centreY + paintView.panY;
        const float at[4] = {l.centreX, l.centreY, 0, 0};
        const float scale[4] = {l.scale, l.scale, 1, 0};
        sprSetPosition(l.sprite, at);
        sprSetScale(l.sprite, scale);
    }
    layoutGrid();
}

void showLayer(int k) {
    PaintLayer& l = paintDisplay.layers[k];
    sprSetVisible(l.sprite, l.visible);
}

// Destroys the nodes and groups and clears the whole display record, including the layers' visible
// flags. buildDisplay calls it first, to drop an earlier display, and again when creating a node
// or group fails.
void destroyDisplay() {
    PaintDisplay& d = paintDisplay;
    sprDrawStateDestroy(d.filter);
    sprDrawStateDestroy(d.scissor);
    sprDrawStateDestroy(d.unscissor);
    sprDrawStateDestroy(d.resetAll);
    sprGroupDestroy(d.zoomed);
    sprGroupDestroy(d.small);
    sprGroupDestroy(d.grid);
    // The grid mode and colour are settings rather than built objects, so they are carried across
    // the clearing and survive a rebuild.
    const uint8_t mode = d.gridMode;
    uint8_t colour[4];
    std::memcpy(colour, d.gridColour, 4);
    d = PaintDisplay{};
    d.gridMode = mode;
    std::memcpy(d.gridColour, colour, 4);
}

// The layers' rectangles and textures: (view rectangle, texture record).
constexpr int kLayerRect[PAINT_LAYERS] = {PAINT_RECT_PREVIEW, PAINT_RECT_VIEW, PAINT_RECT_SWATCH, PAINT_RECT_VIEW,
                                          PAINT_RECT_PREVIEW};
// The preview and zoomed layers both use the canvas texture, so one upload changes both.
constexpr int kLayerTexture[PAINT_LAYERS] = {PAINT_TEX_CANVAS, PAINT_TEX_CANVAS, PAINT_TEX_SWATCH, PAINT_TEX_MASK,
                                             PAINT_TEX_BLANK};

// Adds a hidden sprite that shows its whole texture. The corners are relative to the centre: a 128
// x 128 texture gives -64, -64 and a size of 128 x 128, so scaling enlarges it about the layer's
// centre.
Sprite2D* layerSprite(SpriteGroup* g, PaintLayer& l) {
    Sprite2D* s = sprGroupAddSprite(g);
    if (!s) return nullptr;
    sprSetVisible(s, 0);
    sprSetTexture(s, paintTex[l.texRecord].entry);
    const float at[4] = {l.centreX, l.centreY, 0, 0};
    sprSetPosition(s, at);
    const SprRect corners{-l.halfW, -l.halfH, 2 * l.halfW, 2 * l.halfH};
    sprSetCornerPositions(s, &corners);
    const float scale[4] = {l.scale, l.scale, 1, 0};
    sprSetScale(s, scale);
    const SprUvRect uv{l.rect[0], l.rect[1], l.rect[2], l.rect[3]};
    sprSetUvRect(s, &uv);
    return s;
}

// Needs the view's rectangles and depth and the records' entries and sizes, which is why
// paintAllocAll calls it only when the textures are ready. Everything starts hidden until
// paintStart.
void buildDisplay() {
    PaintDisplay& d = paintDisplay;
    destroyDisplay();
    const uint8_t white[4] = {255, 255, 255, 255};
    for (int k = 0; k < PAINT_LAYERS; k++) {
        PaintLayer& l = d.layers[k];
        const float* r = paintView.rects[kLayerRect[k]];
        const PaintTexRecord& t = paintTex[kLayerTexture[k]];
        l.texRecord = uint8_t(kLayerTexture[k]);
        l.centreX = r[0] + r[2] * 0.5f;
        l.centreY = r[1] + r[3] * 0.5f;
        l.halfW = float(t.w / 2);
        l.halfH = float(t.h / 2);
        l.scale = 1.0f;
        l.rect[0] = l.rect[1] = 0;
        l.rect[2] = t.w;
        l.rect[3] = t.h;
    }
    // Creation order is draw order at one depth: the filter and scissor
    // first, the zoomed canvas and grid inside the scissor, then the rest.
    d.filter = sprDrawStateCreate();
    d.scissor = sprDrawStateCreate();
    d.zoomed = sprGroupCreate();
    d.grid = sprGroupCreate();
    d.unscissor = sprDrawStateCreate();
    d.small = sprGroupCreate();
    d.resetAll = sprDrawStateCreate();
    // The display is built whole or not at all: if one node or group is missing, the others are
    // destroyed and built stays 0.
    if (!d.filter || !d.scissor || !d.zoomed || !d.grid || !d.unscissor || !d.small || !d.resetAll) {
        destroyDisplay();
        return;
    }
    for (DrawStateNode* n : {d.filter, d.scissor, d.unscissor, d.resetAll}) {
        sprDrawStateSetZ(n, paintView.depth);
        sprDrawStateSetLayer(n, kDrawLayer);
    }
    sprDrawStateSetFilter(d.filter, kFilterPoint, 0);
    sprDrawStateSetScissorRect(d.scissor, paintView.rects[PAINT_RECT_VIEW]);
    sprDrawStateResetScissor(d.unscissor);
    sprDrawStateReset(d.resetAll);
    for (SpriteGroup* g : {d.zoomed, d.small, d.grid}) {
        sprGroupSetLayer(g, kDrawLayer);
        sprGroupSetZ(g, paintView.depth);
        sprGroupSetVisible(g, 0);
    }
    sprGroupSetMode(d.zoomed, SPR_MODE_TEXTURED);
    sprGroupSetMode(d.small, SPR_MODE_TEXTURED);
    sprGroupSetMode(d.grid, SPR_MODE_PRIMS);
    d.layers[PAINT_LAYER_ZOOMED].sprite = layerSprite(d.zoomed, d.layers[PAINT_LAYER_ZOOMED]);
    // The mask is added to the group after the canvas, so that it is drawn over it.
    d.layers[PAINT_LAYER_MASK].sprite = layerSprite(d.zoomed, d.layers[PAINT_LAYER_MASK]);
    d.layers[PAINT_LAYER_PREVIEW].sprite = layerSprite(d.small, d.layers[PAINT_LAYER_PREVIEW]);
    d.layers[PAINT_LAYER_SWATCH].sprite = layerSprite(d.small, d.layers[PAINT_LAYER_SWATCH]);
    // The loop stops before the blank layer, for which no sprite is created; its pointer stays
    // null.
    for (int k = 0; k < PAINT_LAYER_BLANK; k++) sprSetColour(d.layers[k].sprite, white);
    const int cols = paintView.width > 0 ? paintView.width - 1 : 0;
    const int rows = paintView.height > 0 ? paintView.height - 1 : 0;
    // A 128 x 128 canvas needs 127 + 127 = 254 lines, within the array's 256. On a larger canvas
    // the surplus is cut from the end of the count, where the row boundaries are.
    d.lineCount = cols + rows > PAINT_GRID_MOST ? PAINT_GRID_MOST : cols + rows;
    for (int i = 0; i < d.lineCount; i++) d.lines[i] = sprGroupAddPrim(d.grid, 2);
    d.border[0] = sprGroupAddPrim(d.grid, 3);
    d.border[1] = sprGroupAddPrim(d.grid, 3);
    d.built = 1;
    // This runs after built is set because placeZoomed and layoutGrid return at once while it is
    // 0.
    placeZoomed();
}

// A count of 0 means no palette range has been chosen, even though the ends read 0 and 255. Until
// paintSetPaletteRange is called, the swatch copy moves nothing and paintSetBackground refuses
// each index.
void clearViewRecord() {
    paintView = PaintView{};
    paintView.paletteLo = 0;
    paintView.paletteHi = 255;
    paintView.paletteCount = 0;
}

}  // namespace

// Pointers are overwritten without being freed, so after paintAllocAll the way to let go of them
// is paintFreeAll.
void paintReset() {
    for (PaintJobSlot& s : paintSlots) s = PaintJobSlot{};
    paintEngine = PaintEngine{};
    for (PaintTexRecord& r : paintTex) r = PaintTexRecord{};
    paintTexReadyFlag = 0;
    clearViewRecord();
    paintCursorScreen = paintCursorCanvasPoint = PaintPoint{};
    paintDisplay = PaintDisplay{};
    std::memcpy(paintDisplay.gridColour, kGridColourStart, 4);
    paintDisplay.gridColour[3] = paintAlphaIn(kGridColourStart[3]);
    paintPal = PalettePick{};
    paintPen = PaintPen{};
    paintShape = PaintShape{};
    paintFill = PaintFill{};
    paintUndo = PaintUndo{};
    paintRot = PaintRotate{};
    paintClip = PaintClip{};
}

// --- the job table ---

void paintSlotsClear() {
    for (PaintJobSlot& s : paintSlots) s = PaintJobSlot{};
}
void paintSlotSetRoutine(int slot, PaintRoutine routine) {
    if (slotOk(slot)) paintSlots[slot].routine = routine;
}
// Returns 1 even when the slot is out of range, so the result does not show whether the command
// was stored.
int paintSlotSetCommand(int slot, uint32_t word) {
    if (slotOk(slot)) paintSlots[slot].command = word;
    return 1;
}
uint32_t paintSlotGetCommand(int slot) { return slotOk(slot) ? paintSlots[slot].command : 0; }
int paintSlotDecCommand(int slot) {
    // The countdown stops at 0, since the unsigned command would otherwise wrap to a huge value
    // and look like pending work.
    if (slotOk(slot) && paintSlots[slot].command) paintSlots[slot].command--;
    return 1;
}
int paintSlotClearCommand(int slot) {
    if (slotOk(slot)) paintSlots[slot].command = 0;
    return 1;
}

// Asks a slot to change state. State 1 runs its routine each frame, while states 2 and 3 keep the
// command but leave the routine idle. With state 0 and a command pending, only the request is
// recorded, and paintFrame switches the slot off once the command reaches 0.
void paintSlotRequest(int slot, uint8_t state) {
    if (!slotOk(slot)) return;
    PaintJobSlot& s = paintSlots[slot];
    s.request = state;
    if (state == 0) {
        // A tool busy with a command finishes it first.
        if (!s.command) s.state = 0;
    } else if (state == 1) {
        // Starting from state 0 discards a leftover command, so a command meant for the tool has
        // to be posted after this request. A slot coming back from state 2 or 3 keeps its command
        // and resumes.
        if (s.state == 0) s.command = 0;
        s.state = 1;
    } else if (state <= kHeldStateMost) {
        s.state = state;
    }
}

// The slots are cleared before the modules register, as clearing afterwards would wipe their
// routines. Texture ids given through paintSetTexId are not touched here.
void paintRegisterAll() {
    paintEngine = PaintEngine{};
    paintSlotsClear();
    clearViewRecord();
    for (const PaintModule& m : kModules) m.registerRoutine();
}

void paintAllocAll() {
    // The textures are loaded before the modules allocate, so their buffers already exist when the
    // tools' routines run. Those routines run even if loading failed, and paintTexReady then
    // returns 0.
    paintTexLoad();
    const float* r = paintView.rects[PAINT_RECT_VIEW];
    paintView.halfW = r[2] * 0.5f;
    paintView.halfH = r[3] * 0.5f;
    // The centre is taken from the rectangle here and nowhere else; a later paintSetRect does not
    // move it until the next paintAllocAll.
    paintView.centreX = r[0] + paintView.halfW;
    paintView.centreY = r[1] + paintView.halfH;
    for (const PaintModule& m : kModules) m.allocRoutine();
    if (paintTexReadyFlag) buildDisplay();
}

void paintStart() {
    PaintDisplay& d = paintDisplay;
    if (d.built) {
        sprGroupSetVisible(d.zoomed, 1);
        sprGroupSetVisible(d.small, 1);
        sprGroupSetVisible(d.grid, 1);
        for (int k = 0; k < PAINT_LAYERS; k++) {
            // The mask stays hidden at the start; the other layers are flagged visible.
            d.layers[k].visible = k != PAINT_LAYER_MASK;
            showLayer(k);
        }
        layoutGrid();
    }
    paintEngine.running = 1;
    // Only the texture slot is switched on here. The other slots stay at 0 until they are
    // requested.
    paintSlotRequest(PAINT_SLOT_TEXTURES, 1);
}

// Runs the slots in index order, which makes tools come before the texture upload. Nothing runs
// before paintStart or after paintFreeAll.
void paintFrame() {
    if (paintEngine.running != 1) return;
    for (PaintJobSlot& s : paintSlots) {
        if (s.state == 1 && s.routine) s.routine();
        // Completes a delayed switch-off: a tool that clears its command in this pass, with 0 as
        // the last request, is off by the end of the same frame.
        if (s.request == 0 && s.command == 0) s.state = 0;
    }
}

// The tools are freed while the texture buffers still exist, and the sprites are destroyed before
// the entries they show are released. Clearing the slots also removes the routines, so
// paintRegisterAll is needed before another start. The records keep their ids and external flags.
void paintFreeAll() {
    paintEngine = PaintEngine{};
    for (const PaintModule& m : kModules) m.freeRoutine();
    destroyDisplay();
    for (PaintTexRecord& r : paintTex) {
        freeBuffers(r);
        releaseRecord(r);
    }
    paintTexReadyFlag = 0;
    paintSlotsClear();
}

// --- textures ---

void paintSetTexId(int k, uint32_t id) {
    if (!texOk(k)) return;
    paintTex[k].id = id;
    paintTex[k].external = 1;
}

// Builds the records in order of dependence: the canvas copies the source, and the swatch takes
// colours from the canvas. A failure returns early with the ready flag at 0; what was loaded by
// then stays until the next load or paintFreeAll.
void paintTexLoad() {
    paintTexReadyFlag = 0;
    for (int k = 0; k < PAINT_TEXTURES; k++) {
        PaintTexRecord& r = paintTex[k];
        freeBuffers(r);
        releaseRecord(r);
        // An id set from outside is kept; otherwise the record gets its default, for example 28992
        // + 2 = 28994 for the swatch.
        if (!r.external) r.id = PAINT_TEX_DEFAULT_ID + uint32_t(k);
        r.w = r.h = 0;
        r.dirty = 0;
    }
    PaintTexRecord& src = paintTex[PAINT_TEX_SOURCE];
    src.entry = findIndexed(src.id);
    if (!src.entry) return;
    src.w = uint16_t(sprTexWidth(src.entry));
    src.h = uint16_t(sprTexHeight(src.entry));

    PaintTexRecord& canvas = paintTex[PAINT_TEX_CANVAS];
    // The canvas takes the view's size, not the source's, so paintSetSize has to come before this.
    if (!createCanvasSized(canvas)) return;
    TexRowRect rect{0, 0, int16_t(canvas.w), int16_t(canvas.h)};
    texGetPixelsRect(src.entry->texture, canvas.pixels, &rect);
    texGetPaletteLinear(src.entry->texture, canvas.palette);
    writeRecord(canvas);

    PaintTexRecord& swatch = paintTex[PAINT_TEX_SWATCH];
    swatch.entry = findIndexed(swatch.id);
    if (!swatch.entry) return;
    swatch.w = uint16_t(sprTexWidth(swatch.entry));
    swatch.h = uint16_t(sprTexHeight(swatch.entry));
    swatch.palette = static_cast<uint8_t*>(memCalloc(1, PAINT_PALETTE_BYTES));
    if (!swatch.palette) return;
    texGetPaletteLinear(swatch.entry->texture, swatch.palette);
    // The swatch first reads its own palette, then only the editable range is replaced, so entries
    // outside the range keep the swatch's own colours.
    paintSwatchCopyRange(canvas.palette);
    writeRecord(swatch);

    PaintTexRecord& mask = paintTex[PAINT_TEX_MASK];
    if (!createCanvasSized(mask)) return;
    // Only the first three entries are set; the rest stay zero from the allocation, as do the
    // pixels, so the mask starts as index 0, which is clear.
    std::memcpy(mask.palette, kMaskPalette, sizeof kMaskPalette);
    writeRecord(mask);

    PaintTexRecord& blank = paintTex[PAINT_TEX_BLANK];
    if (!createCanvasSized(blank)) return;
    writeRecord(blank);
    // The blank texture needs no further edits, so its buffers go once written. Its entry and size
    // remain, but paintTexPixels and paintTexPalette return null for it.
    freeBuffers(blank);
    paintTexReadyFlag = 1;
}

// Swaps the picture without recreating a texture: the canvas keeps its size, and the changes reach
// the textures through the texture job. An id that is not an 8-bit texture is still recorded, with
// a null entry and size 0, and the canvas is left as it was.
void paintLoadSource(uint32_t id) {
    TexEntry* e = findIndexed(id);
    PaintTexRecord& src = paintTex[PAINT_TEX_SOURCE];
    PaintTexRecord& canvas = paintTex[PAINT_TEX_CANVAS];
    PaintTexRecord& swatch = paintTex[PAINT_TEX_SWATCH];
    src.id = id;
    src.external = 1;
    src.entry = e;
    src.w = e ? uint16_t(sprTexWidth(e)) : 0;
    src.h = e ? uint16_t(sprTexHeight(e)) : 0;
    if (!e || !canvas.pixels || !canvas.palette) return;
    // Cleared first so that nothing of the previous picture remains in places the copy does not
    // write.
    std::memset(canvas.pixels, 0, size_t(canvas.w) * canvas.h);
    TexRowRect rect{0, 0, int16_t(canvas.w), int16_t(canvas.h)};
    texGetPixelsRect(e->texture, canvas.pixels, &rect);
    texGetPaletteLinear(e->texture, canvas.palette);
    paintTexMarkDirty(PAINT_TEX_CANVAS);
    if (!swatch.palette) return;
    paintSwatchCopyRange(canvas.palette);
    paintTexMarkDirty(PAINT_TEX_SWATCH);
}

void paintSwatchCopyRange(const uint8_t* palette) {
    uint8_t* swatch = paintTex[PAINT_TEX_SWATCH].palette;
    if (!swatch || !palette) return;
    const uint32_t lo = paintView.paletteLo, n = paintView.paletteCount;
    // Entries are 4 bytes each: lo = 10 and n = 3 copy entries 10 to 12, which are bytes 40 to 51.
    // A count of 0 copies nothing.
    for (uint32_t i = lo; i < lo + n && i < 256; i++) std::memcpy(swatch + 4 * i, palette + 4 * i, 4);
}

// The mark alone uploads nothing: textureJob looks at the records only when its slot holds the
// upload command, so both are set together.
void paintTexMarkDirty(int k) {
    if (!texOk(k)) return;
    paintTex[k].dirty = 1;
    paintSlotSetCommand(PAINT_SLOT_TEXTURES, kUploadCommand);
}
int paintTexReady() { return paintTexReadyFlag; }
TexEntry* paintTexEntry(int k) { return texOk(k) ? paintTex[k].entry : nullptr; }
void paintTexSize(int k, uint16_t* w, uint16_t* h) {
    if (!texOk(k)) return;
    if (w) *w = paintTex[k].w;
    if (h) *h = paintTex[k].h;
}
uint8_t* paintTexPixels(int k) { return texOk(k) ? paintTex[k].pixels : nullptr; }
uint32_t paintTexByteSize(int k) { return texOk(k) ? uint32_t(paintTex[k].w) * paintTex[k].h : 0; }
uint8_t* paintTexPalette(int k) { return texOk(k) ? paintTex[k].palette : nullptr; }

// Writes to the buffer only, so the caller marks the record dirty, once for a whole batch of
// pixels. The tool clip is not tested here, only the edges of the picture. In a 128-wide picture
// the point (3, 2) is byte 2 * 128 + 3 = 259.
void paintPutPixel(int k, const PaintPoint* p, uint8_t index) {
    if (!texOk(k) || !p || !paintTex[k].pixels) return;
    const PaintTexRecord& r = paintTex[k];
    if (p->x < 0 || p->y < 0 || p->x >= r.w || p->y >= r.h) return;
    r.pixels[size_t(p->y) * r.w + size_t(p->x)] = index;
}
// A result of 0 can mean index 0 as well as a point off the picture or a missing buffer.
uint8_t paintGetPixel(int k, const PaintPoint* p) {
    if (!texOk(k) || !p || !paintTex[k].pixels) return 0;
    const PaintTexRecord& r = paintTex[k];
    if (p->x < 0 || p->y < 0 || p->x >= r.w || p->y >= r.h) return 0;
    return r.pixels[size_t(p->y) * r.w + size_t(p->x)];
}

// Outside opaque 255 is the engine's 128; the rest halve and double.
uint8_t paintAlphaIn(uint8_t a) { return a == 255 ? 128 : uint8_t(a >> 1); }
// Halving drops the lowest bit: 254 becomes 127 and returns as 254, but 3 becomes 1 and returns as
// 2. The special case lets 255 go to 128 and come back as 255, where doubling 128 would wrap to 0
// in 8 bits.
uint8_t paintAlphaOut(uint8_t a) { return a == 128 ? 255 : uint8_t(a << 1); }

// --- view and cursor ---

void paintSetRect(int k, const float rect[4]) {
    if (k < 0 || k >= PAINT_RECTS || !rect) return;
    std::memcpy(paintView.rects[k], rect, sizeof paintView.rects[k]);
}
void paintGetRect(int k, float out[4]) {
    if (k < 0 || k >= PAINT_RECTS || !out) return;
    std::memcpy(out, paintView.rects[k], sizeof paintView.rects[k]);
}

void paintSetZoom(uint32_t z) {
    if (z > kZoomMost) return;  // the shift would leave the 16-bit view
    paintView.zoom = z;
    placeZoomed();
}
uint32_t paintGetZoom() { return paintView.zoom; }

void paintSetPan(float x, float y) {
    paintView.panX = x;
    paintView.panY = y;
    placeZoomed();
}
// The depth is only stored; the draw nodes and groups receive it when buildDisplay runs.
void paintSetDepth(float z) { paintView.depth = z; }
float paintGetDepth() { return paintView.depth; }

// Resets the clip, since the old one may reach past the new size. Existing textures and the
// display keep their size until paintAllocAll runs again.
void paintSetSize(uint16_t w, uint16_t h) {
    paintView.width = w;
    paintView.height = h;
    ovlViewResetClip();
}
void paintGetSize(uint16_t out[2]) {
    if (!out) return;
    out[0] = paintView.width;
    out[1] = paintView.height;
}

// The ends may come in either order: 200 and 10 give lo 10, hi 200 and a count of 191. The full
// range counts 256, which is why the count is held in 16 bits.
void paintSetPaletteRange(uint8_t a, uint8_t b) {
    paintView.paletteLo = a < b ? a : b;
    paintView.paletteHi = a < b ? b : a;
    paintView.paletteCount = uint16_t(paintView.paletteHi - paintView.paletteLo + 1);
}
void paintGetPaletteRange(uint8_t* lo, uint8_t* hi) {
    if (lo) *lo = paintView.paletteLo;
    if (hi) *hi = paintView.paletteHi;
}
uint16_t paintGetPaletteCount() { return paintView.paletteCount; }

void paintSetBackground(uint8_t index) {
    // An index outside the editable range is ignored and the earlier background stays.
    if (paintView.paletteCount && index >= paintView.paletteLo && index <= paintView.paletteHi)
        paintView.background = index;
}
uint8_t paintGetBackground() { return paintView.background; }

// Takes a screen point relative to the panned centre, scales it down and adds half the canvas. At
// width 128, zoom 2 and zero centre and pan, x = 10 gives (10 >> 2) + 64 = 66. The result may lie
// off the canvas, so callers test it with paintPointInCanvas or paintPointInClip.
void paintScreenToCanvas(const PaintPoint* screen, PaintPoint* canvas) {
    if (!screen || !canvas) return;
    const int shift = shiftOf();
    const int16_t dx = int16_t(screen->x - int(paintView.centreX) - int(paintView.panX));
    const int16_t dy = int16_t(screen->y - int(paintView.centreY) - int(paintView.panY));
    // The shift rounds down where a division would round towards zero: at zoom 2, x = -1 gives -1
    // and pixel 63. Division would give 0, making pixel 64 answer to screen points on both sides
    // of the centre.
    canvas->x = int16_t((dx >> shift) + (int16_t(paintView.width) >> 1));
    canvas->y = int16_t((dy >> shift) + (int16_t(paintView.height) >> 1));
}

// The inverse of paintScreenToCanvas up to rounding, giving the pixel's low edge: at width 128,
// zoom 2 and zero centre and pan, pixel 66 maps to 8, and screen points 8 to 11 map back to 66. It
// multiplies rather than shifts because the offset can be negative.
void paintCanvasToScreen(const PaintPoint* canvas, PaintPoint* screen) {
    if (!canvas || !screen) return;
    const int shift = shiftOf();
    screen->x = int16_t(((canvas->x - (int16_t(paintView.width) >> 1)) * (1 << shift)) + int(paintView.panX) +
                        int(paintView.centreX));
    screen->y = int16_t(((canvas->y - (int16_t(paintView.height) >> 1)) * (1 << shift)) + int(paintView.panY) +
                        int(paintView.centreY));
}

// The clip includes its last column and row, so a width of 128 gives 0 to 127.
void ovlViewResetClip() {
    paintView.clip[0] = 0;
    paintView.clip[1] = 0;
    paintView.clip[2] = int16_t(paintView.width - 1);
    paintView.clip[3] = int16_t(paintView.height - 1);
}

// The corners may be given in any order. At width 128, x values 140 and -5 clamp to 127 and 0 and
// are stored as 0 to 127. An area wholly off one side does not become empty but collapses onto the
// edge: 140 and 150 give 127 to 127.
void ovlViewSetClip(PaintPoint* a, PaintPoint* b) {
    if (!a || !b) return;
    const int xm = paintView.width - 1, ym = paintView.height - 1;
    for (PaintPoint* p : {a, b}) {
        p->x = clampI16(p->x, 0, xm);
        p->y = clampI16(p->y, 0, ym);
    }
    paintView.clip[0] = a->x < b->x ? a->x : b->x;
    paintView.clip[2] = a->x < b->x ? b->x : a->x;
    paintView.clip[1] = a->y < b->y ? a->y : b->y;
    paintView.clip[3] = a->y < b->y ? b->y : a->y;
}

void paintGetClip(PaintPoint* a, PaintPoint* b) {
    if (a) *a = PaintPoint{paintView.clip[0], paintView.clip[1]};
    if (b) *b = PaintPoint{paintView.clip[2], paintView.clip[3]};
}

void paintSetClipScreen(const PaintPoint* a, const PaintPoint* b) {
    if (!a || !b) return;
    // Local copies take the clamping that ovlViewSetClip does in place, so the caller's points
    // stay unchanged.
    PaintPoint ca, cb;
    paintScreenToCanvas(a, &ca);
    paintScreenToCanvas(b, &cb);
    ovlViewSetClip(&ca, &cb);
}

// The canvas point is worked out here with the current zoom and pan; a later change of either
// leaves it stale until the cursor is set again.
void paintSetCursor(const PaintPoint* screen) {
    if (!screen) return;
    paintCursorScreen = *screen;
    paintScreenToCanvas(screen, &paintCursorCanvasPoint);
}
void paintGetCursorScreen(PaintPoint* out) {
    if (out) *out = paintCursorScreen;
}
void paintGetCursorCanvas(PaintPoint* out) {
    if (out) *out = paintCursorCanvasPoint;
}

// The size is an exclusive limit, unlike the inclusive clip below, so a canvas of size 0 contains
// no point.
int paintPointInCanvas(const PaintPoint* p) {
    return p && p->x >= 0 && p->y >= 0 && p->x < paintView.width && p->y < paintView.height;
}
int paintPointInClip(const PaintPoint* p) {
    return p && p->x >= paintView.clip[0] && p->x <= paintView.clip[2] && p->y >= paintView.clip[1] &&
           p->y <= paintView.clip[3];
}
int paintCursorInCanvas() { return paintPointInCanvas(&paintCursorCanvasPoint); }
int paintCursorInClip() { return paintPointInClip(&paintCursorCanvasPoint); }

void paintSetLayerVisible(int k, int on) {
    if (k < 0 || k >= PAINT_LAYERS) return;
    paintDisplay.layers[k].visible = on ? 1 : 0;
    showLayer(k);
}

// A mode above 4 is ignored, as it would index past kGridEvery. A mode set before the display is
// built is kept and used when it is.
void paintSetGridMode(uint8_t mode) {
    if (mode > kGridModeMost) return;
    paintDisplay.gridMode = mode;
    layoutGrid();
}

void paintSetGridColour(const uint8_t rgba[4]) {
    if (!rgba) return;
    // Only the three colour bytes are copied as they are; alpha goes to the engine's scale, and
    // layoutGrid turns it back for the device.
    std::memcpy(paintDisplay.gridColour, rgba, 3);
    paintDisplay.gridColour[3] = paintAlphaIn(rgba[3]);
    layoutGrid();
}
