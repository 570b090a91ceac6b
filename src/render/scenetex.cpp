// The stadium's textures and palettes: crowd colours, crowd frames, the big
// screen, the texture cycle and the scene textures' tints.
#include "render/scenetex.h"

#include <cstring>
#include <initializer_list>

#include "render/fxlayer.h"
#include "render/scenedata.h"
#include "render/scenefx.h"
#include "render/texobj.h"
#include "render/texture/palette.h"
#include "render/texture/texheader.h"
#include "runtime/fade.h"
#include "runtime/memory.h"
#include "runtime/objmodel.h"
#include "runtime/texture.h"

// The applied value 255 stands for nothing applied yet: it differs from frame 0, so the first
// fxCrowdFramesApply sets every channel.
FxCrowdFrames fxCrowdFrames = {{0, 0, 0, 0}, {255, 255, 255, 255}};
FxScreenState fxScreen;
FxTexCycle fxTexCycle;
FxDirTintState fxDirTintState;

namespace {

// A crowd block is two halves of 16 palette entries, each half holding one colour.
constexpr uint32_t kEntriesPerColour = 16;
constexpr uint32_t kBlockEntries = 32;
constexpr int kNeutralBlocks = 10;
constexpr uint8_t kNeutral = 2;

// Per crowd texture: its level's offset from its team's level, and its team.
constexpr int8_t kLevelOffset[FX_CROWD_TEXTURES] = {-3, -2, -3, -2, 1, 2, 0, 1};
constexpr uint8_t kTextureTeam[FX_CROWD_TEXTURES] = {0, 0, 1, 1, 0, 0, 0, 0};

// Per block and level: the two halves' colours (0 index 2, 1 index 1), or
// (2, 2) for a neutral block.
struct BlockColours {
    uint8_t a, b;
};
// Rows are blocks, columns are levels 0 to 6. Higher levels turn more blocks neutral, until at
// level 6 all five are. Both members are 2 in a neutral block, so testing the first one is enough.
constexpr BlockColours kBlocks[FX_CROWD_BLOCKS][FX_CROWD_LEVELS] = {
    {{0, 1}, {1, 1}, {2, 2}, {2, 2}, {2, 2}, {2, 2}, {2, 2}},
    {{0, 1}, {0, 0}, {1, 1}, {2, 2}, {2, 2}, {2, 2}, {2, 2}},
    {{0, 1}, {0, 1}, {0, 0}, {1, 1}, {2, 2}, {2, 2}, {2, 2}},
    {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {1, 1}, {2, 2}, {2, 2}},
    {{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {0, 1}, {2, 2}},
};

// ---- the big screen's programs

constexpr uint8_t kColumn = 0x01, kRowMask = 0x0e, kKindShift = 4;
// The transition kind sits in the upper four bits of a cell byte, above the row and column bits.
enum : int { kNone = 0, kRollIn = 1, kZoom = 2, kScroll = 3 };

// Each entry gives a duration and a cell; duration 0 ends the program. Cell 0x12 reads as kind 1
// (roll in), row 1, column 0.
constexpr FxScreenEntry kMode0[] = {{200, 0x30, 0}, {200, 2, 0},   {200, 0x11, 0}, {368, 1, 0}, {32, 1, 0},
                                    {32, 2, 0},     {334, 2, 0},   {32, 2, 0},     {32, 0, 0},  {368, 0, 0},
                                    {200, 0x12, 0}, {368, 2, 0},   {32, 2, 0},     {32, 0, 0},  {368, 0, 0},
                                    {0, 0, 0}};
constexpr FxScreenEntry kMode1[] = {{600, 3, 0}, {0, 0, 0}};
// Four groups of four: a 60-frame opening (with a transition) and three 120s.
#define C9_SCREEN_GROUP(open, cell) {60, open, 0}, {120, cell, 0}, {120, cell, 0}, {120, cell, 0}
constexpr FxScreenEntry kMode2[] = {
    C9_SCREEN_GROUP(0x00, 0), C9_SCREEN_GROUP(0x10, 0), C9_SCREEN_GROUP(0x00, 0), C9_SCREEN_GROUP(0x20, 0),
    C9_SCREEN_GROUP(0x01, 1), C9_SCREEN_GROUP(0x11, 1), C9_SCREEN_GROUP(0x01, 1), C9_SCREEN_GROUP(0x21, 1),
    C9_SCREEN_GROUP(0x02, 2), C9_SCREEN_GROUP(0x22, 2), {60, 2, 0},   {240, 2, 0}, {120, 2, 0},
    {60, 0x12, 0},            {240, 2, 0},              {120, 2, 0},  {0, 0, 0}};
// The same entries as the tail of kMode2 from entry 32 on; they show row 1, column 0 only.
constexpr FxScreenEntry kMode3[] = {C9_SCREEN_GROUP(0x02, 2), C9_SCREEN_GROUP(0x22, 2),
                                    {60, 2, 0},               {240, 2, 0},
                                    {120, 2, 0},              {60, 0x12, 0},
                                    {240, 2, 0},              {120, 2, 0},
                                    {0, 0, 0}};
#undef C9_SCREEN_GROUP
static_assert(sizeof kMode2 / sizeof kMode2[0] == 47, "46 entries and the end");
constexpr const FxScreenEntry* kPrograms[FX_SCREEN_MODES] = {kMode0, kMode1, kMode2, kMode3};
constexpr int kScreenLayer = 12, kScreenMirrorLayer = 2, kScreenModelPart = 1;
// Entry 16 follows the four groups of column 0, so a start here opens with column 1.
constexpr int kScreenRandomStart = 16;  // mode 2 starts at entry 0 or here

constexpr uint16_t kCycleFrames = 10;

// The screen texture's palette, kept while another stands in for it.
struct SavedPalette {
    void* header;  // the header the palette belongs to
    uint32_t bytes;
    uint8_t copy[256 * 4];
};
SavedPalette gScreenSave;
// Kept so that fxScreenTexReapply can put it back after fxScreenTexReplace has shown another.
void* gScreenOwn;  // the scene's own screen texture

// Gives null together with a byte count of 0 when the texture has no palette, so callers need to
// test only the pointer.
uint8_t* paletteBytes(void* header, uint32_t* bytes) {
    const uint32_t n = texPaletteCount(header);
    uint8_t* p = n ? texGetPaletteOrNull(header) : nullptr;
    *bytes = p ? n * 4 : 0;
    return p;
}
// The slot is emptied first: if the new palette is absent or too big, a later restore does nothing
// instead of writing back an older one.
void savePalette(SavedPalette& s, void* header) {
    s.header = nullptr;
    s.bytes = 0;
    if (!header) return;
    uint32_t bytes = 0;
    const uint8_t* p = paletteBytes(header, &bytes);
    if (!p || bytes > sizeof s.copy) return;
    std::memcpy(s.copy, p, bytes);
    s.header = header;
    s.bytes = bytes;
}
// Uses the save up, so a second call in a row has no effect. The bytes go back only if the palette
// still has the size it was saved with.
void restorePalette(SavedPalette& s) {
    if (!s.header) return;
    uint32_t bytes = 0;
    if (uint8_t* p = paletteBytes(s.header, &bytes); p && bytes == s.bytes) std::memcpy(p, s.copy, bytes);
    s.header = nullptr;
    s.bytes = 0;
}

}  // namespace

// ---- crowd colours

void fxCrowdPaletteBuild(int level, int i, int index2, int index1) {
    if (i < 0 || i >= FX_CROWD_TEXTURES) return;
    void* dst = TexGetHandle(FX_TEX_CROWD_FIRST + uint32_t(i));
    void* team = TexGetHandle(FX_TEX_CROWD_PAL_TEAM);
    void* neutralSrc = TexGetHandle(FX_TEX_CROWD_PAL_NEUTRAL);
    void* base = TexGetHandle(FX_TEX_CROWD_PAL_BASE);
    if (!dst || !team || !neutralSrc || !base) return;
    index1 &= 15;
    index2 &= 15;
    texCopyPaletteRange(dst, 192, base, 0, 64);
    texCopyPaletteRange(dst, 160, neutralSrc, 160, 32);
    // Level 4 gives texture 0 level 1 and texture 5 level 6; sums outside 0 to 6 are held at the
    // ends, as they index the columns of kBlocks.
    int lvl = level + kLevelOffset[i];
    lvl = lvl < 0 ? 0 : lvl > FX_CROWD_LEVELS - 1 ? FX_CROWD_LEVELS - 1 : lvl;
    // The starting neutral depends on the colours and level, so it varies between crowds but
    // repeats for the same input. With index1 1, index2 3 and level 4 it is 8, and the neutral
    // blocks 0, 1 and 2 take neutrals 8, 9 and 0.
    int neutral = (index1 + index2 + lvl) % kNeutralBlocks;
    for (uint32_t k = 0; k < FX_CROWD_BLOCKS; k++) {
        const BlockColours c = kBlocks[k][lvl];
        const uint32_t at = k * kBlockEntries;
        if (c.a == kNeutral) {
            texCopyPaletteRange(dst, at, neutralSrc, uint32_t(neutral) * kEntriesPerColour, kEntriesPerColour);
            texCopyPaletteRange(dst, at + 16, neutralSrc, uint32_t(neutral) * kEntriesPerColour, kEntriesPerColour);
            neutral = (neutral + 1) % kNeutralBlocks;
            continue;
        }
        // A 0 in kBlocks picks index2 and a 1 picks index1, the reverse of what the digits
        // suggest.
        const uint32_t first = uint32_t(c.a ? index1 : index2), second = uint32_t(c.b ? index1 : index2);
        texCopyPaletteRange(dst, at, team, first * kEntriesPerColour, kEntriesPerColour);
        texCopyPaletteRange(dst, at + 16, team, second * kEntriesPerColour, kEntriesPerColour);
    }
}

void fxTeamColourPaletteBuild(int team1Index1, int team0Index1, int team1Index2, int team0Index2) {
    void* dst = TexGetHandle(FX_TEX_TEAM_COLOURS);
    void* team = TexGetHandle(FX_TEX_CROWD_PAL_TEAM);
    if (!dst || !team) return;
    // Six runs of 16 entries, team 0 before team 1, each as second, first, second colour. The
    // parameters come in another order, team 1 first.
    const int order[6] = {team0Index2, team0Index1, team0Index2, team1Index2, team1Index1, team1Index2};
    for (uint32_t k = 0; k < 6; k++)
        texCopyPaletteRange(dst, k * kEntriesPerColour, team, uint32_t(order[k] & 15) * kEntriesPerColour,
                            kEntriesPerColour);
}

void fxCrowdColoursInit() {
    const FxSceneOptions& o = fxSceneOptions;
    for (int i = 0; i < FX_CROWD_TEXTURES; i++) {
        const int t = kTextureTeam[i];
        // Both colour indices share one byte: 0x35 means index2 5 (low half) and index1 3 (high
        // half).
        fxCrowdPaletteBuild(o.crowdLevel[t], i, o.crowdColours[t] & 15, o.crowdColours[t] >> 4);
    }
    fxTeamColourPaletteBuild(o.crowdColours[1] >> 4, o.crowdColours[0] >> 4, o.crowdColours[1] & 15,
                             o.crowdColours[0] & 15);
}

// ---- crowd frames

void fxSetCrowdFrame(int channel, uint8_t frame) {
    // Only records the wish; the layers change at the next fxCrowdFramesApply. Other channel
    // numbers are ignored.
    if (channel >= 0 && channel < 4) fxCrowdFrames.current[channel] = frame;
}

// Gives the crowd materials their starting textures and marks all channels as not applied, so the
// next apply sets the frames again.
void fxCrowdFramesInit() {
    for (int c = 0; c < 4; c++) {
        fxCrowdFrames.current[c] = 0;
        fxCrowdFrames.applied[c] = 255;
    }
    struct Binding {
        uint16_t material;
        int layer;
        uint32_t textureB;
    };
    static constexpr Binding kBindings[] = {
        {FX_MAT_CROWD_FIRST + 0, 15, 10536}, {FX_MAT_CROWD_FIRST + 0, 17, 10540}, {FX_MAT_CROWD_FIRST + 0, 16, 10542},
        {FX_MAT_CROWD_FIRST + 2, 14, 10538}, {FX_MAT_CROWD_FIRST + 1, 15, 10537}, {FX_MAT_CROWD_FIRST + 1, 17, 10541},
        {FX_MAT_CROWD_FIRST + 1, 16, 10543}, {FX_MAT_CROWD_FIRST + 3, 14, 10539},
    };
    // The first texture is the one that fxCrowdFramesApply exchanges later; the second stays as
    // bound here.
    for (const Binding& b : kBindings) fxLayerSetMaterialTextures(b.layer, b.material, FX_TEX_CROWD_FRAME_FIRST, b.textureB);
    for (int layer : {14, 15, 16, 17})
        fxLayerSetMaterialTextures(layer, FX_MAT_CROWD_FIRST + 4, FX_TEX_CROWD_STILL, FX_TEX_CROWD_STILL);
}

// Channels 0 and 1 drive one material each on layers 15, 16 and 17, channels 2 and 3 one each on
// layer 14. Unchanged channels cost no layer calls.
void fxCrowdFramesApply() {
    FxCrowdFrames& f = fxCrowdFrames;
    for (int j = 0; j < 2; j++) {
        if (f.current[j] != f.applied[j]) {
            for (int layer : {15, 17, 16})
                fxLayerSetMaterialTexture(layer, uint16_t(FX_MAT_CROWD_FIRST + j), FX_TEX_CROWD_FRAME_FIRST + f.current[j]);
            f.applied[j] = f.current[j];
        }
        if (f.current[2 + j] != f.applied[2 + j]) {
            fxLayerSetMaterialTexture(14, uint16_t(FX_MAT_CROWD_FIRST + 2 + j), FX_TEX_CROWD_FRAME_FIRST + f.current[2 + j]);
            f.applied[2 + j] = f.current[2 + j];
        }
    }
}

// ---- the big screen

const FxScreenEntry* fxScreenProgram(int mode) { return kPrograms[mode >= 0 && mode < FX_SCREEN_MODES ? mode : 0]; }

// Stores a request that fxScreenStep takes up. Mode 2 is conditional: without layer 12 kind 2 or 4
// it becomes mode 0, and with screenPicture 0 it becomes mode 3.
void fxScreenSetMode(uint32_t mode) {
    if (mode != 2) {
        fxScreen.requested = uint8_t(mode);
        return;
    }
    const int kind = fxSceneGetLayer12Kind();
    if (kind != 2 && kind != 4) fxScreen.requested = 0;
    else fxScreen.requested = fxSceneOptions.screenPicture == 0 ? 3 : 2;
}

void fxScreenSetFreeze(uint16_t word) { fxScreen.freeze = word; }

// Restarts the program but keeps the current and requested modes. Phase and freeze are set even
// when the screen layer is not bound.
void fxScreenReset() {
    fxScreen.phase = FX_SCREEN_START;
    fxScreen.freeze = 0;
    if (!fxLayerIsBound(kScreenLayer)) return;
    fxLayerEnableUvTransform(kScreenLayer, FX_TEX_SCREEN);
    fxLayerEnableUvTransform(kScreenMirrorLayer, FX_TEX_SCREEN);
}

// Runs START, LOAD and RUN as a small state machine. START goes on into LOAD within the same call,
// while LOAD returns, so counting begins one step later.
void fxScreenStep() {
    if (!fxLayerIsBound(kScreenLayer)) return;
    FxScreenState& s = fxScreen;
    // Comparing here rather than in fxScreenSetMode means that requesting the mode already running
    // does not restart it.
    if (s.requested != s.current) {
        s.current = s.requested;
        s.phase = FX_SCREEN_START;
    }
    fxLayerShowPart(kScreenLayer, kScreenModelPart, s.current == 2);
    const FxScreenEntry* program = fxScreenProgram(s.current);
    if (s.phase == FX_SCREEN_START) {
        // The random draw happens in mode 2 only, because the mode test comes first.
        s.index = s.current == 2 && sysRandom(2) ? kScreenRandomStart : 0;
        s.phase = FX_SCREEN_LOAD;
    }
    if (s.phase == FX_SCREEN_LOAD) {
        FxScreenEntry e = program[s.index];
        // At the end mark the program starts over from entry 0, even if it began at entry 16.
        if (e.duration == 0) {
            s.index = 0;
            e = program[0];
        }
        s.counter = 0;
        s.duration = e.duration;
        s.cell = e.cell;
        // The picture is a grid with cells half a texture apart: cell 0x12 gives u 0 and v 0.5.
        s.u = 0.5f * float(e.cell & kColumn);
        s.v = 0.5f * float((e.cell & kRowMask) >> 1);
        s.phase = FX_SCREEN_RUN;
        return;
    }
    // Stopped animation holds the count, but a mode change and the loading of an entry still go
    // through.
    if (s.phase == FX_SCREEN_RUN && fxMasks.animating) {
        if (s.counter < s.duration) s.counter++;
        if (s.counter >= s.duration) {
            s.index++;
            s.phase = FX_SCREEN_LOAD;
        }
    }
}

// t runs from 0 to 1 over the entry's duration; a duration of 0, as before the first load, gives t
// = 0.
FxScreenUv fxScreenUvNow() {
    const FxScreenState& s = fxScreen;
    const float t = s.duration ? float(s.counter) / float(s.duration) : 0.0f;
    switch ((s.cell >> kKindShift) & 15) {
    // Opens from the middle of the cell: for v 0 the offset and scale go from 0.25 and 0 through
    // 0.125 and 0.5 to 0 and 1.
    case kRollIn: return FxScreenUv{s.u, s.v + 0.25f - 0.25f * t, 1.0f, t};
    // The same opening as the roll, but along both axes.
    case kZoom: return FxScreenUv{s.u + 0.25f - 0.25f * t, s.v + 0.25f - 0.25f * t, t, t};
    // Ends one row further on: cell 0x30 moves v from 0 to 0.5, where the next entry of kMode0,
    // cell 2, rests.
    case kScroll: return FxScreenUv{s.u, s.v + 0.5f * t, 1.0f, 1.0f};
    default: return FxScreenUv{s.u, s.v, 1.0f, 1.0f};
    }
}

void fxScreenDraw() {
    // A freeze word of 1 leaves the last transform standing while fxScreenStep goes on counting;
    // other values have no effect here.
    if (!fxLayerIsBound(kScreenLayer) || fxScreen.freeze == 1) return;
    const FxScreenUv uv = fxScreenUvNow();
    for (int layer : {kScreenLayer, kScreenMirrorLayer})
        fxLayerSetUvTransform(layer, FX_TEX_SCREEN, 1, uv.uOffset, uv.vOffset, uv.uScale, uv.vScale);
}

// ---- the texture cycle

void fxTexCycleInit() {
    fxTexCycle.enabled = 0;
    fxTexCycle.index = 0;
    fxTexCycle.counter = 0;
    // Takes the four images out and gives them all the one shown number. The handles are kept
    // because fxTexCycleStep works from them and adds one at a time; a missing image stays null
    // and is skipped.
    for (uint32_t i = 0; i < 4; i++) {
        void* h = TexGetHandle(FX_TEX_CYCLE_FIRST + i);
        fxTexCycle.images[i] = h;
        if (!h) continue;
        TexRelease(h);
        sysSetWord12(h, FX_TEX_CYCLE_SHOWN);
    }
}

// Restarts at the first image whether switched on or off; the textures themselves are not touched.
void fxTexCycleEnable(uint8_t on) {
    fxTexCycle.enabled = on;
    fxTexCycle.counter = 0;
    fxTexCycle.index = 0;
}

void fxTexCycleStep() {
    FxTexCycle& c = fxTexCycle;
    if (!c.enabled) return;
    // The old image must go before the index moves on, since all four share one number.
    if (c.images[c.index]) TexRelease(c.images[c.index]);
    // Every tenth step moves to the next image, and after index 3 comes 0.
    if (++c.counter >= kCycleFrames) {
        c.counter = 0;
        c.index = uint8_t((c.index + 1) & 3);
    }
    if (!c.images[c.index]) return;
    TexAdd(c.images[c.index]);
    // The number stays the same while the image behind it changes, so texels and palette must both
    // be marked as new.
    texMarkTexelsDirty(FX_TEX_CYCLE_SHOWN);
    texMarkPaletteDirty(FX_TEX_CYCLE_SHOWN);
}

// ---- palette work

void fxTintColourTexture() {
    void* tex = TexGetHandle(FX_TEX_TINT_COLOUR);
    uint32_t bytes = 0;
    uint8_t* p = tex ? paletteBytes(tex, &bytes) : nullptr;
    if (!p) return;
    int16_t r, g, b;
    fxSceneGetColourOffsets(&r, &g, &b);
    // Works on the texture's own palette with no copy kept, so a second call would shift the
    // colours again.
    palAddRgb(p, bytes / 4, r, g, b);
    texMarkPaletteDirty(FX_TEX_TINT_COLOUR);
}

void fxTintAlphaTextures() {
    const int factor = fxSceneGetAlphaFactor();
    for (uint32_t number : {FX_TEX_TINT_ALPHA_A, FX_TEX_TINT_ALPHA_B}) {
        void* tex = TexGetHandle(number);
        uint32_t bytes = 0;
        uint8_t* p = tex ? paletteBytes(tex, &bytes) : nullptr;
        if (!p) continue;
        // Scales the stored alpha directly, so repeated calls multiply up.
        palScaleAlpha(p, bytes / 4, uint8_t(factor));
        texMarkPaletteDirty(number);
    }
}

// Keeps the untouched alphas so that fxDirTint can start from them each time. The saved mark is
// set last: a missing texture or entry leaves it 0, and fxDirTint then does nothing.
void fxDirTintInit() {
    FxDirTintState& d = fxDirTintState;
    d.saved = 0;
    void* tex = TexGetHandle(FX_TEX_DIR_TINT);
    if (!tex) return;
    for (uint32_t i = 0; i < 16; i++) {
        const uint8_t* e = texGetPaletteEntry(tex, i);
        if (!e) return;
        d.alpha[i] = e[3];
    }
    uint8_t upper = 0, base = 0;
    fxSceneGetDirTintRange(&upper, &base);
    d.base = base;
    // A range set the wrong way round would wrap to a near-full one.
    d.range = upper > base ? uint8_t(upper - base) : 0;
    d.saved = 1;
}

// Scales the first 15 entries in three bands of five; entry 15 keeps its alpha. The arguments are
// fractions of the range and are not clamped.
void fxDirTint(float a, float b) {
    const FxDirTintState& d = fxDirTintState;
    void* tex = d.saved ? TexGetHandle(FX_TEX_DIR_TINT) : nullptr;
    if (!tex) return;
    const uint8_t f1 = uint8_t(d.base + int(float(d.range) * a));
    const uint8_t f2 = uint8_t(d.base + int(float(d.range) * b));
    // With base 100, range 50 and a = 0.5, f1 is 125, the sum 175 and f3 157. A sum above 255
    // gives the full 255, without the 0.9.
    const int s = f1 + d.range;
    const uint8_t f3 = s > 255 ? 255 : uint8_t(int(double(s) * 0.9));
    const uint8_t band[3] = {f1, f2, f3};
    // Computes from the saved alpha, not the current one, so calls do not build up: 128 with a
    // band of 125 gives 62.
    for (uint32_t i = 0; i < 15; i++)
        if (uint8_t* e = texGetPaletteEntry(tex, i)) e[3] = uint8_t(d.alpha[i] * band[i / 5] / 256);
    texMarkPaletteDirty(FX_TEX_DIR_TINT);
}

// Only ends the tinting; the palette keeps its last alphas.
void fxDirTintFree() { fxDirTintState.saved = 0; }

void fxScreenTexInit() {
    gScreenOwn = TexGetHandle(FX_TEX_SCREEN);
    savePalette(gScreenSave, gScreenOwn);
}

// There is one save slot, so the outgoing texture's palette has to be put back before the new
// one's is saved. Each texture thus leaves with the palette it came in with.
void fxScreenTexReplace(void* header) {
    if (!header) return;
    if (void* shown = TexGetHandle(FX_TEX_SCREEN)) TexRelease(shown);
    restorePalette(gScreenSave);
    sysSetWord12(header, FX_TEX_SCREEN);
    TexAdd(header);
    savePalette(gScreenSave, header);
    texMarkTexelsDirty(FX_TEX_SCREEN);
    texMarkPaletteDirty(FX_TEX_SCREEN);
}

// Puts back the palette only, not the texture; with the own texture forgotten, fxScreenTexReapply
// does nothing until the next init.
void fxScreenTexRestore() {
    restorePalette(gScreenSave);
    gScreenOwn = nullptr;
}

void fxScreenTexReapply() {
    if (gScreenOwn) fxScreenTexReplace(gScreenOwn);
}

namespace {
constexpr int kTintedPalettes = 4;
constexpr uint32_t kTintedFirst = 10900, kNetImage = 10063, kNetFrameImage = 10062;
void* gTinted[kTintedPalettes];
}  // namespace

// Makes four tinted copies of the two net palettes. Slots 0 and 1 take side 1's scale, 2 and 3
// side 0's; even slots copy the net image, odd ones the frame image. Earlier copies are freed
// first, so a repeated call does not leak.
void fxTintedPalettesInit() {
    fxTintedPalettesFree();
    void* source[2] = {TexGetHandle(kNetImage), TexGetHandle(kNetFrameImage)};
    if (!source[0] || !source[1]) return;
    for (int i = 0; i < kTintedPalettes; i++) {
        uint32_t bytes = 0;
        const uint8_t* from = paletteBytes(source[i % 2], &bytes);
        if (!from) continue;
        // A palette-only 8-bit header: width and height 0.
        void* block = memAllocInHeap(fxMasks.workHeap ? fxMasks.workHeap : 1, texCalcSize(TEXK_8BIT, 0, 0));
        void* header = block ? texCreate(block, kTintedFirst + uint32_t(i), TEXK_8BIT, 0, 0) : nullptr;
        uint32_t to = 0;
        uint8_t* p = header ? paletteBytes(header, &to) : nullptr;
        // The copy below uses the source's size, so a differing target is given up: its block is
        // freed and the slot stays null.
        if (!p || to != bytes) {
            memFreeIfSet(block);
            continue;
        }
        std::memcpy(p, from, bytes);
        uint8_t scale[3];
        fxSceneGetTeamScale(i < 2 ? 1 : 0, scale);
        palModulateRgb(p, bytes / 4, scale[0], scale[1], scale[2]);
        TexAdd(header);
        texMarkPaletteDirty(kTintedFirst + uint32_t(i));
        gTinted[i] = header;
    }
}

void fxTintedPalettesFree() {
    for (void*& h : gTinted) {
        if (!h) continue;
        // The texture must leave the texture list before its memory is freed.
        TexRelease(h);
        memFree(h);
        h = nullptr;
    }
}

// Null also for a slot whose palette could not be made, so callers have to test the result.
void* fxTintedPalette(int i) { return i >= 0 && i < kTintedPalettes ? gTinted[i] : nullptr; }

// Returns everything to its starting state without releasing or freeing textures, unlike
// fxTintedPalettesFree.
void fxSceneTexReset() {
    for (void*& h : gTinted) h = nullptr;  // their heap is reset with the rest
    fxCrowdFrames = FxCrowdFrames{{0, 0, 0, 0}, {255, 255, 255, 255}};
    fxScreen = FxScreenState{};
    fxTexCycle = FxTexCycle{};
    fxDirTintState = FxDirTintState{};
    // Clearing the header is what voids the save; the old palette bytes may stay.
    gScreenSave.header = nullptr;
    gScreenSave.bytes = 0;
    gScreenOwn = nullptr;
}
