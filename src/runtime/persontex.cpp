// Person model appearance: ramp walk, kit palette and kit node textures.
#include "runtime/persontex.h"

#include <cstring>
#include <initializer_list>

#include "render/person.h"
#include "render/texture/palette.h"
#include "runtime/persondetail.h"
#include "runtime/appearance.h"
#include "runtime/flagtex.h"
#include "runtime/objnode.h"
#include "runtime/texture.h"

// Builds each person's own face, body and kit palettes and binds the model's nodes to them. The
// compose routines write fixed entry ranges of a texture numbered by the object's index, and the
// apply routines run them before setting the nodes. Hair and body share one palette texture but
// fill separate ranges, so either may be composed first. Colours come from the object's parameters
// and appearance values, partly through a ramp that blends neighbouring base palettes. A texture
// that is not loaded makes its step do nothing, which leaves the old entries in place.
const uint8_t personRampLengths[PERSON_RAMP_SEGMENTS] = {6, 6, 6, 1, 5, 1, 3, 1, 4, 4, 4, 4, 0, 0, 0, 0, 0};
// The sizes add up to 256, a full palette, with groups starting at 0, 33, 65, 97, 129, 161, 193,
// 225 and 241.
const uint8_t kitColourGroupSizes[PKIT_COLOUR_GROUPS] = {33, 32, 32, 32, 32, 32, 32, 16, 15};
// These are 0, 170 and 340 divided by 512, in step with kSheetColumnWidth; change the two
// together.
const float kitAtlasColumns[3] = {0.0f, 0.33203125f, 0.6640625f};

namespace {

constexpr int kKitsPerSheet = 3;
constexpr int kSheetColumnWidth = 170;  // texels between the kits of a sheet

uint32_t floatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

}  // namespace

// A segment of length n takes n + 1 values, positions 0 to n. So 6 gives segment 0, position 6; 7
// gives segment 1, position 0; and 23 falls through 16, 9 and 2 to segment 4, position 0. The
// listed lengths cover 0 to 61, just below kGreyValue.
PersonRamp personRampLookup(int v) {
    int k = 0;
    while (k < PERSON_RAMP_SEGMENTS && v - personRampLengths[k] > 0) {
        v = v - personRampLengths[k] - 1;
        k++;
    }
    return PersonRamp{k, v};
}

void objComposeKitPalette(EngineObject* obj) {
    if (!obj) return;
    const uint32_t own = PKIT_TEX_OWN + obj->index;
    uint32_t start = 0;
    for (int i = 0; i < PKIT_COLOUR_GROUPS; i++) {
        const uint16_t* c = flagGetColourPtr(obj->params[14], obj->params[15], i);
        if (c) texTintLifted(own, PKIT_TEX_BASE, *c, start, kitColourGroupSizes[i]);
        // The start moves on even when a group has no colour, so the later groups keep their
        // places.
        start += kitColourGroupSizes[i];
    }
}

void objApplyKitTextures(EngineObject* obj) {
    if (!obj || !obj->model) return;
    ObjModel* m = obj->model;
    const uint8_t kit = obj->params[14];
    // Kit 7 is on sheet 2 in column 1, which begins at texel 170.
    const uint32_t sheet = kit / kKitsPerSheet, col = kit % kKitsPerSheet;
    objModelSetNodeFlag(m, PKIT_NODE, 1);
    objModelSetNodeParams(m, PKIT_NODE, floatBits(kitAtlasColumns[col]), floatBits(0.0f));
    objComposeKitPalette(obj);
    // A marker of zero means the plain kit: its image is pasted into the kit's column of the
    // shared sheet and its own palette is used. Otherwise a marker above 2 takes the common marked
    // palette, and the rest take the palette composed above.
    if (const int marker = flagGetLayer(kit, 0)) {
        objModelSetNodeValueB(m, PKIT_NODE, marker > 2 ? PKIT_TEX_MARKED : PKIT_TEX_OWN + obj->index);
    } else {
        void* dst = TexGetHandle(PKIT_TEX_SHEET + sheet);
        void* src = TexGetHandle(PKIT_TEX_PLAIN);
        if (dst && src) texPasteIndexed(dst, src, int(kSheetColumnWidth * col), 0, 0);
        objModelSetNodeValueB(m, PKIT_NODE, PKIT_TEX_PLAIN);
    }
    // The near sheet is set on the whole model, so this has to come before the far parts are given
    // theirs.
    objModelSetNodeValueA(m, PKIT_NODE, PKIT_TEX_SHEET + sheet);
    // A model with levels 3 and 4 draws them from the far sheet.
    for (int part = 3; part <= 4 && part < m->partCount; part++)
        objModelPartSetValueA(m, part, PKIT_NODE, PKIT_TEX_SHEET_FAR + sheet);
}

// ---- face, hair and body palettes

const uint16_t personTintColours[PTINT_COLOURS] = {0xFFFF, 0x9CE7, 0x801B, 0xE520, 0x9B5F, 0xA264, 0xE411, 0xF300};

namespace {

constexpr uint8_t kSkinOffsets[4] = {2, 3, 1, 0};
constexpr uint8_t kHairAlpha[4][4] = {{128, 128, 133, 144}, {255, 255, 255, 255}, {192, 192, 197, 208}, {160, 160, 165, 176}};
constexpr int kGreyValue = 62;            // p6 and p8 from here on: no ramp, the colour word's grey
constexpr float kColourWordScale = 4.047619f;  // 0..63 onto 0..255
constexpr int kFeatureSets = 16;          // s1..s3 from here on: the neutral palette
constexpr uint8_t kTintFromRecord = 7;    // s11: the appearance record's own colour
constexpr int kRecordColour = 56;         // the record's first 16-bit colour

enum : int { S1 = 1, S2, S3, S4, S5, S6, S7, S8, S9, S10, S11 };
enum : int { P1 = 1, P3 = 3, P6 = 6, P7 = 7, P8 = 8 };

void* tex(uint32_t n) { return TexGetHandle(n); }

// Entries keep their position: the same start is used in source and target.
void copy(uint32_t dst, uint32_t src, uint32_t start, uint32_t count) {
    void* d = tex(dst);
    void* s = tex(src);
    if (d && s) texCopyPaletteRange(d, start, s, start, count);
}

// Range of dst := the same range of a blended between ramp textures a and a + 1.
void ramp(uint32_t dst, uint32_t a, PersonRamp r, uint32_t start, uint32_t count) {
    void* d = tex(dst);
    void* first = tex(a + uint32_t(r.segment));
    if (!d || !first) return;
    const int len = r.segment < PERSON_RAMP_SEGMENTS ? personRampLengths[r.segment] : 0;
    // A segment of length 0 is a single palette, so it is blended with itself and the next texture
    // need not be loaded.
    void* second = len ? tex(a + 1 + uint32_t(r.segment)) : first;
    if (!second) return;
    // The divisor is len + 1, so a segment stops one step short of the next palette: value 6 is 6
    // parts of 7, and value 7 is the next palette itself.
    texBlendPaletteRange(d, first, second, len ? r.position : 0, len + 1, start, count);
}

// Five bits a channel, lowest first, with bit 15 as all-or-nothing alpha. 0x801B becomes 216, 0,
// 0, 255; a full channel of 31 becomes 248, not 255.
void widen(uint16_t c, uint8_t out[4]) {
    out[0] = uint8_t((c & 31) << 3);
    out[1] = uint8_t(((c >> 5) & 31) << 3);
    out[2] = uint8_t(((c >> 10) & 31) << 3);
    out[3] = c & 0x8000 ? 255 : 0;
}

// Range of dst := src's modulated by the widened colour.
void tint(uint32_t dst, uint32_t src, uint16_t colour, uint32_t start, uint32_t count) {
    void* d = tex(dst);
    void* s = tex(src);
    if (!d || !s) return;
    uint8_t rgba[4];
    widen(colour, rgba);
    texModulatePaletteRange(d, s, rgba, start, count);
}

// A tint by table index; one past the table copies the range untinted.
void tintBy(uint32_t dst, uint8_t index, uint32_t start, uint32_t count) {
    if (index < PTINT_COLOURS)
        tint(dst, PTEX_FACE_BASE, personTintColours[index], start, count);
    else
        copy(dst, PTEX_FACE_BASE, start, count);
}

void subtractColourWord(const EngineObject* obj, uint32_t dst, uint32_t start, uint32_t count) {
    void* d = tex(dst);
    if (!d) return;
    uint8_t rgba[4] = {0, 0, 0, 0};
    // Only the low six bits count, and the fraction is dropped: 32 gives 129. The fourth value
    // stays 0, so alpha is not reduced.
    for (int i = 0; i < 3; i++) rgba[i] = uint8_t(int(float(obj->appColour[i] & 63) * kColourWordScale));
    texSubtractPaletteRange(d, d, rgba, start, count);
}

void modulateAlpha(uint32_t dst, uint8_t alpha, uint32_t start, uint32_t count) {
    if (void* d = tex(dst)) {
        const uint8_t rgba[4] = {255, 255, 255, alpha};
        texModulatePaletteRange(d, d, rgba, start, count);
    }
}

void copyAlpha(uint32_t dst, uint32_t src, uint32_t start, uint32_t count) {
    void* d = tex(dst);
    void* s = tex(src);
    if (d && s) texCopyPaletteAlpha(d, s, start, count);
}

uint32_t feature(uint8_t s) { return s < kFeatureSets ? PTEX_FACE_BASE + s : PTEX_NEUTRAL; }

}  // namespace

// Fills all 256 entries of P in adjoining ranges; when a range is resized, its neighbours must
// move with it.
void objComposeFacePalette(EngineObject* obj, uint32_t P) {
    if (!obj) return;
    const uint8_t* s = obj->appValues;
    const uint8_t p6 = obj->params[P6];
    ramp(P, PTEX_FACE_BASE, personRampLookup(p6 < kGreyValue ? p6 : 0), 0, 96);
    // The order matters: the blended alpha is replaced by the base palette's, then scaled by the
    // fade, and the grey is taken from the finished colours. Recomposing starts from the base
    // again, so fade and grey do not pile up.
    copyAlpha(P, PTEX_FACE_BASE, 0, 96);
    modulateAlpha(P, objGetFade(obj), 0, 96);
    if (p6 >= kGreyValue) subtractColourWord(obj, P, 0, 96);
    copy(P, feature(s[S1]), 96, 32);
    copy(P, PTEX_NEUTRAL, 128, 32);
    copy(P, feature(s[S2]), 160, 32);
    copy(P, feature(s[S3]), 192, 23);
    copy(P, PTEX_FACE_BASE, 215, 21);
    tintBy(P, s[S9], 236, 4);
    tintBy(P, s[S8], 240, 5);
    tintBy(P, s[S10], 245, 1);
    if (void* d = tex(P))
        if (void* n = tex(PTEX_NEUTRAL)) texCopyPaletteRange(d, 246, n, 0, 2);
    // Entries 246 and 247 were just set to neutral. A value of 1 brings back 247 from the base
    // palette, 2 brings back both, and 0 neither.
    if (s[S7]) copy(P, PTEX_FACE_BASE, 247, 1);
    if (s[S7] == 2) copy(P, PTEX_FACE_BASE, 246, 1);
    // The value 7 is caught before the tint table is used, although the table has an entry 7.
    // Without an appearance record, entries 248 to 255 then keep what they had.
    if (s[S11] != kTintFromRecord) {
        tintBy(P, s[S11], 248, 8);
    } else if (obj->appearance) {
        // The colour is stored low byte first: bytes 0x1B, 0x80 read as 0x801B.
        const uint16_t c = uint16_t(obj->appearance[kRecordColour] | obj->appearance[kRecordColour + 1] << 8);
        tint(P, PTEX_FACE_BASE, c, 248, 8);
    }
}

void objComposeHairPalette(EngineObject* obj) {
    if (!obj) return;
    const uint32_t P = PTEX_BODY_OWN + obj->index;
    const uint8_t p6 = obj->params[P6], p7 = obj->params[P7], p8 = obj->params[P8];
    // The hair's own value p8 wins, then the p6 that also drives the face ramp. Only when both are
    // 62 or more does the ramp start from 0 with the colour word subtracted below.
    const int v = p8 < kGreyValue ? p8 : p6 < kGreyValue ? p6 : 0;
    const PersonRamp r = personRampLookup(v);
    if (p7 == 0) {
        copy(P, PTEX_NEUTRAL, 96, 96);
        return;
    }
    ramp(P, PTEX_BODY_BASE, r, 96, 96);
    copyAlpha(P, PTEX_BODY_BASE, 96, 96);
    modulateAlpha(P, kHairAlpha[p7 % 4][obj->params[P1] & 3], 96, 96);
    if (p6 >= kGreyValue && p8 >= kGreyValue) subtractColourWord(obj, P, 96, 96);
}

// Writes entries 0 to 95 and 192 to 255; the gap between belongs to objComposeHairPalette.
void objComposeBodyPalette(EngineObject* obj) {
    if (!obj) return;
    const uint32_t P = PTEX_BODY_OWN + obj->index;
    const uint8_t* s = obj->appValues;
    copy(P, PTEX_BODY_BASE, 0, 36);
    if (void* d = tex(P))
        if (void* skin = tex(PTEX_BODY_BASE + kSkinOffsets[obj->params[P1] & 3])) texCopyPaletteRange(d, 36, skin, 36, 60);
    if (void* d = tex(P)) {
        if (void* mid = tex(PTEX_BODY_MID + s[S5] / 2u)) texCopyPaletteRange(d, 192, mid, 192, 23);
        // An odd value shares the middle palette of the even one below it and then replaces
        // entries 210 to 214: 5 takes middle palette 2 plus the odd entries. This must follow the
        // copy it overwrites.
        if (s[S5] & 1)
            if (void* odd = tex(PTEX_BODY_ODD)) texCopyPaletteRange(d, 210, odd, 210, 5);
        if (void* range = tex(PTEX_BODY_RANGE + s[S4])) texCopyPaletteRange(d, 215, range, 215, 41);
    }
}

void objApplyFacePaletteTextures(EngineObject* obj) {
    if (!obj || !obj->model) return;
    ObjModel* m = obj->model;
    const uint32_t own = PTEX_FACE_OWN + obj->index, e6 = uint32_t(objTexARecordIndex(obj));
    objComposeFacePalette(obj, own);
    objModelSetNodeValueA(m, 113, 1100);
    objModelSetNodeValueB(m, 113, own);
    objModelSetNodeValueA(m, 114, 1400 + e6);
    objModelSetNodeValueB(m, 114, 1450 + e6);
    objModelSetNodeValueA(m, 111, 1400 + e6);
    objModelSetNodeValueB(m, 111, own);
}

void objApplyHairTextures(EngineObject* obj) {
    if (!obj || !obj->model) return;
    ObjModel* m = obj->model;
    objComposeHairPalette(obj);
    objModelSetNodeValueA(m, 103, 1200);
    const uint8_t p7 = obj->params[P7];
    if (p7 == 0) {
        // Style 0 replaces the atlas on both values, and the node's flag and offsets are left
        // alone.
        objModelSetNodeValueAB(m, 103, PTEX_NEUTRAL);
        return;
    }
    objModelSetNodeValueB(m, 103, PTEX_BODY_OWN + obj->index);
    objModelSetNodeFlag(m, 103, 1);
    // Hair styles sit in an atlas of 11 columns.
    const uint32_t h = uint32_t(p7 - 1) / 4;
    objModelSetNodeParams(m, 103, floatBits(float(h % 11) * 0.08984375f), floatBits(float(h / 11) * 0.328125f));
}

void objApplyBodyTextures(EngineObject* obj) {
    if (!obj || !obj->model) return;
    ObjModel* m = obj->model;
    objComposeBodyPalette(obj);
    for (int node : {102, 115, 118}) {
        objModelSetNodeValueA(m, node, 1200);
        objModelSetNodeValueB(m, node, PTEX_BODY_OWN + obj->index);
    }
    const uint32_t e3 = uint32_t(objTexBRecordIndex(obj));
    // The general texture goes to the whole model first; the palette override and part 0's own
    // texture then replace parts of it, so they must come after.
    objModelSetNodeValueAB(m, 100, 2150 + e3);
    if (!obj->params[P3]) objModelSetNodeValueB(m, 100, 2006 + obj->params[P1]);
    objModelPartSetValueA(m, 0, 100, 2100 + e3);
    if (m->partCount > 0 && m->parts[0].file && m->parts[0].inst)
        meshSetNodeFlag(m->parts[0].file, m->parts[0].inst, 102, 1);
}
