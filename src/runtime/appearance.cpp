// Person appearance cache and the composition of its textures.
#include "runtime/appearance.h"
#include "runtime/bytes.h"

#include <cstring>
#include <initializer_list>

#include "render/person.h"
#include "render/texobj.h"
#include "runtime/kitletter.h"
#include "runtime/mathlib.h"
#include "runtime/memory.h"
#include "runtime/object.h"
#include "runtime/texture.h"

AppRecord appRecords[APP_RECORDS];
uint32_t appFaceCheck;

namespace {

// Several persons may point at one record; its refs counts them, and releaseRecord clears these
// pointers so that a recycled record keeps no old wearers.
AppRecord* gTable[APP_PERSONS];
uint8_t gRotation;
int gTexHeap = 1;

// What a completion needs to find its record and its place.
enum : uint8_t { RQ_FACE, RQ_EXTRA_FACE, RQ_PART, RQ_KIT1, RQ_KIT2, RQ_SCENE_PART };
// Travels with the file request as raw bytes and is copied back out of done->caller, so it holds a
// record number and a serial instead of a pointer.
struct RqArg {
    uint8_t record;
    uint8_t kind;
    uint8_t part;
    uint8_t last;
    uint32_t serial;
};
// Requests are collected here first and issued together, because the last flag can be set once the
// whole list is known.
struct Pending {
    FileId id;
    FileCompletion done;
    RqArg arg;
    uint32_t flags;
};
Pending gPending[APP_MAX_REQUESTS];
int gPendingCount;

void* gSceneParts[8];
uint32_t gSceneSerial;  // parts asked for before the last free are dropped

// Face-part bases, rectangles in the atlas and blit values (-1: raw copy).
const FileId kPartBase[8] = {0x103c5, 0x103c7, 0x104ab, 0x1058f, 0x105e3, 0x10389, 0x10613, 0x10377};
struct PartBlit {
    TexRect first, second;
    int value;
};
// Row k serves face part k and row 8 the extra face files. A second rectangle of width 0 means
// there is none.
const PartBlit kPartBlit[9] = {
    {{0, 0, 512, 256}, {0, 0, 0, 0}, -1},        {{0, 0, 287, 146}, {287, 0, 225, 256}, 84},
    {{0, 0, 287, 146}, {287, 0, 225, 256}, 59},   {{0, 0, 287, 146}, {287, 0, 225, 256}, 40},
    {{24, 0, 140, 48}, {337, 0, 31, 80}, 28},     {{0, 144, 287, 112}, {287, 0, 50, 51}, 110},
    {{368, 0, 118, 80}, {0, 0, 0, 0}, 209},       {{486, 0, 26, 30}, {0, 0, 0, 0}, 251},
    {{0, 0, 512, 256}, {0, 0, 0, 0}, 0},  // extra face files
};
}  // namespace

// Colours 15 to 20 have a zero count because they belong to the lettering: appApplyColours uses
// them for the name and number lookups.
const uint8_t appFaceRanges[APP_COLOURS][2] = {
    {1, 28},    {85, 25},   {60, 25},   {41, 19},  {29, 12},  {111, 25}, {136, 23}, {159, 23}, {182, 22}, {210, 19}, {228, 12},
    {240, 12},  {252, 2},   {254, 1},   {255, 1},  {0, 0},    {0, 0},    {0, 0},    {0, 0},    {0, 0},    {0, 0},
};

namespace {
const uint32_t kMaskConst[4] = {0x5a3c96e1u, 0x1f2e3d4cu, 0xc0ffee11u, 0x7b9d2468u};
const uint32_t kCheckConst = 0x3141592fu;

// The words are signed: a negative one means that no file is wanted for that part.
int32_t faceWord(const uint8_t* r, int k) { return int32_t(rd32(r + APPB_FACE_WORDS + 4 * k)); }
uint16_t colour(const uint8_t* r, int j) { return rd16(r + APPB_COLOURS + 2 * j); }
uint32_t rotl(uint32_t v, int n) { return (v << n) | (v >> (32 - n)); }

bool sameRange(const uint8_t* a, const uint8_t* b, int from, int to) { return std::memcmp(a + from, b + from, to - from) == 0; }
// Bytes 16 to 55 hold the kit set and kit image besides the face words, so a change of kit set
// also counts as another face and leads to a full load.
bool sameFace(const uint8_t* a, const uint8_t* b) { return sameRange(a, b, 16, 56); }
bool sameKitKey(const uint8_t* a, const uint8_t* b) {
    return sameRange(a, b, APPB_KIT_VARIANT, 16) && a[APPB_KIT1] == b[APPB_KIT1] && a[APPB_KIT2] == b[APPB_KIT2] &&
           a[APPB_KIT_SET] == b[APPB_KIT_SET] && a[APPB_KIT_IMAGE] == b[APPB_KIT_IMAGE];
}
bool sameFiles(const uint8_t* a, const uint8_t* b) { return sameFace(a, b) && sameKitKey(a, b); }
// The 21 colours end at 56 + 42 = 98. Bytes outside the compared ranges, such as the eye set, may
// still differ between records that match here.
bool sameAll(const uint8_t* a, const uint8_t* b) { return sameFiles(a, b) && sameRange(a, b, APPB_COLOURS, 98); }

void* tex(uint32_t number) { return TexGetHandle(number); }

// The images of a loaded file: a relocatable block whose references are the
// images' game textures.
void* imageOf(void* block, uint32_t size, uint32_t k, uint32_t* count = nullptr) {
    // The block starts with the image count and the offset of a table of image offsets. The count
    // is reported even when k is out of range, which lets faceArrived test for a third image.
    // Callers ask for several images of one block, so relocation is requested again on a block
    // already relocated.
    if (count) *count = 0;
    if (!block || !sysRelocateOffsets(block, size)) return nullptr;
    const auto* b = static_cast<const uint8_t*>(block);
    const uint32_t n = rd32(b), table = rd32(b + 4);
    if (count) *count = n;
    if (k >= n) return nullptr;
    return texCheckInBlock(block, size, rd32(b + table + 4 * k));
}

bool otherLoadingWants(const AppRecord* self, uint16_t id) {
    for (const AppRecord& r : appRecords) {
        if (&r == self || r.state != APP_LOADING) continue;
        for (int k = 0; k < r.requestCount; k++)
            if (r.requested[k] == id) return true;
    }
    return false;
}

// Cancels what a loading record still waits for; a file another loading
// record also waits for stays queued, and late arrivals are told apart by
// the serial.
void cancelRequests(AppRecord* r) {
    // The stored number is the 16-bit index, so the volume bit 0x10000 is put back to form the
    // file id.
    if (r->state == APP_LOADING)
        for (int k = 0; k < r->requestCount; k++)
            if (!otherLoadingWants(r, r->requested[k])) fileCancel(0x10000u | r->requested[k]);
    r->requestCount = 0;
    // Owner compares this serial, so a completion that was already under way finds no record and
    // its data is just freed.
    r->serial++;
}

// A record dropped while loading may lack some of its files: its face kind
// is spoilt so the next load asks for every part again.
void releaseRecord(AppRecord* r) {
    // The spoilt kind differs from APP_FACE_PARTS, which makes hadParts false in queueFace on the
    // next load. This must come before cancelRequests and the change of state, as it depends on
    // the record still being marked loading.
    if (r->state == APP_LOADING) r->data[APPB_FACE_KIND] = APP_FACE_DROPPED;
    cancelRequests(r);
    for (AppRecord*& e : gTable)
        if (e == r) e = nullptr;
    r->state = APP_FREE;
    r->refs = 0;
}

void queue(AppRecord* r, FileId id, uint8_t kind, uint8_t part, FileCompletion done, uint32_t flags) {
    // The largest load is a parts face with its extra file and both kits: 1 + 8 + 2 = 11 requests,
    // well below the limit of 23.
    if (gPendingCount >= APP_MAX_REQUESTS || r->requestCount >= APP_MAX_REQUESTS) return;
    Pending& p = gPending[gPendingCount++];
    // The serial is captured here, so a caller that takes over a record must raise it before
    // queueing.
    p = Pending{id, done, RqArg{r->index, kind, part, 0, r->serial}, flags};
    r->requested[r->requestCount++] = uint16_t(fileIdIndex(id));
}

void issue(AppRecord* r) {
    // Sends the collected batch. With nothing to wait for, for example when the kits were copied
    // from another record, the record is ready at once.
    const int n = gPendingCount;
    gPendingCount = 0;
    if (n == 0) {
        r->state = APP_READY;
        return;
    }
    for (int k = 0; k < n; k++) {
        Pending& p = gPending[k];
        // The completion carrying this flag makes the record ready and no count of arrivals is
        // kept, so the files must complete in the order they were issued. One that came after it
        // would find the record no longer loading and be dropped.
        p.arg.last = k == n - 1;
        const int ok = fileRequestFlags(p.id, p.done, &p.arg, sizeof p.arg, p.flags);
        // A refused last request would leave the record loading for good.
        if (!ok && p.arg.last) r->state = APP_READY;
    }
}

// The record a completion belongs to, null for a request of an earlier load.
AppRecord* owner(FileDone* done, RqArg* arg) {
    // The argument is copied out even when null is returned, because finish still reads it.
    std::memcpy(arg, done->caller, sizeof *arg);
    if (arg->record >= APP_RECORDS) return nullptr;
    AppRecord* r = &appRecords[arg->record];
    return r->serial == arg->serial && r->state == APP_LOADING ? r : nullptr;
}
void finish(AppRecord* r, const RqArg& arg, FileDone* done) {
    // The data is freed for stale completions too. A load that failed, with null data, still ends
    // the wait when it is the last one; the record then becomes ready without that image.
    memFreeIfSet(done->data);
    if (r && arg.last) r->state = APP_READY;
}

void ensureTexture(uint32_t number, int w, int h) {
    // Textures are found by number, so one made for an earlier use of the record is used again. If
    // the allocation fails, the number stays unknown and later lookups give null.
    if (tex(number)) return;
    void* t = memCallocInHeap(gTexHeap, 1, texCalcSize(TEXK_8BIT, w, h));
    if (!t) return;
    texCreate(t, number, TEXK_8BIT, w, h);
    TexAdd(t);
}
void dropTexture(uint32_t number) {
    void* t = tex(number);
    if (!t) return;
    // Taken out of the texture registry before its memory goes, so that no lookup can return a
    // freed block.
    TexRelease(t);
    memFree(t);
}

// Restores the scrambled header words, checks the packed data and unpacks
// it; the header is put back as it came.
void* readFace(uint8_t* file, uint32_t size, uint32_t* outSize) {
    *outSize = 0;
    if (!file || size < APP_FACE_HEADER) return nullptr;
    const uint32_t k0 = rd32(file), k1 = rd32(file + 4);
    uint32_t w[4];
    // Words 2 to 5 of the header lie at byte 8 onwards, so w[0] is the packed size and w[3] the
    // check word.
    for (int i = 0; i < 4; i++) w[i] = rd32(file + 8 + 4 * i) ^ appFaceMask(i + 2, k0, k1);
    const uint32_t packed = w[0];
    // The subtraction cannot wrap, since the size was checked against the header length above.
    if (packed > size - APP_FACE_HEADER) return nullptr;
    const uint8_t* data = file + APP_FACE_HEADER;
    if (!(file[APP_FACE_NOCHECK] & 1)) {
        const uint32_t check = appFaceCheckWord(k0, k1, data, packed);
        // A mismatch does not stop the unpacking. The nonzero difference is kept in appFaceCheck,
        // which faceArrived consults before it fills the small face's pixels.
        if (check != w[3]) appFaceCheck = check - w[3];
    }
    // In a match the current heap has no room for a face (its atlases come
    // to some 170 KB): left there, the atlas would stay blank and the head,
    // arms and legs drawn from it invisible. Any open heap with room takes it.
    void* out = nullptr;
    const int current = memGetCurrentHeap();
    int32_t rc = fileUnpackBlock(data, packed, current, &out, outSize);
    // Another heap is tried only when room was lacking; any other error ends the search, as it
    // would not depend on the heap.
    for (int h = 0; rc == FILE_ERR_ALLOC && h < kHeapCount; h++)
        if (h != current && memIsHeapOpen(h)) rc = fileUnpackBlock(data, packed, h, &out, outSize);
    return rc == FILE_OK ? out : nullptr;
}

void faceArrived(AppRecord* r, uint8_t* file, uint32_t fileSize) {
    // Image 0 is the atlas, image 1 the small face and image 2 the eyes. A file without image 1
    // gets its small face by shrinking the atlas image.
    const uint32_t i = r->index;
    uint32_t size = 0;
    void* block = readFace(file, fileSize, &size);
    uint32_t count = 0;
    void* first = imageOf(block, size, 0, &count);
    void* second = imageOf(block, size, 1);
    void* third = count >= 3 ? imageOf(block, size, 2) : nullptr;
    void* atlas = tex(APP_TEX_FACE + i);
    void* small = tex(APP_TEX_SMALL_FACE + i);
    if (first) texCopyImage(atlas, first);
    if (!appFaceCheck && (second || first)) {
        if (second)
            texCopyPixels(small, second);
        else
            texShrinkIndexed(small, first);
    }
    // The palette comes from the atlas image even when the pixels came from image 1.
    if (first) texCopyPalette(small, first);
    // There are two eye sets, shared by all records through their texture numbers; a higher number
    // leaves the eyes alone.
    if (third && r->eyeSet < 2) {
        ensureTexture(APP_TEX_EYES_SMALL + r->eyeSet, 32, 64);
        void* eyes = tex(APP_TEX_EYES + r->eyeSet);
        void* eyesSmall = tex(APP_TEX_EYES_SMALL + r->eyeSet);
        texCopyImage(eyes, third);
        texShrinkIndexed(eyesSmall, third);
        texCopyPalette(eyesSmall, third);
    }
    memFreeIfSet(block);
    // Must follow the palette copies above, which would otherwise overwrite the tints.
    appFaceColours(r);
}

void blitPart(AppRecord* r, int row, void* block, uint32_t size) {
    void* img = imageOf(block, size, 0);
    void* atlas = tex(APP_TEX_FACE + r->index);
    if (!img || !atlas) return;
    const PartBlit& b = kPartBlit[row];
    // The rectangle's own corner is passed as the position too, so one table entry describes both.
    texBlitIndexed(atlas, img, b.value, b.first.x, b.first.y, &b.first);
    if (b.second.w) texBlitIndexed(atlas, img, b.value, b.second.x, b.second.y, &b.second);
}

void onFace(FileDone* done) {
    RqArg arg;
    AppRecord* r = owner(done, &arg);
    if (r && done->data) faceArrived(r, static_cast<uint8_t*>(done->data), done->dataSize);
    finish(r, arg, done);
}
void onPart(FileDone* done) {
    RqArg arg;
    AppRecord* r = owner(done, &arg);
    if (r && done->data) blitPart(r, arg.kind == RQ_EXTRA_FACE ? 8 : arg.part, done->data, done->dataSize);
    finish(r, arg, done);
}
void onKit(FileDone* done) {
    RqArg arg;
    AppRecord* r = owner(done, &arg);
    if (r && done->data) {
        const uint32_t i = r->index;
        void* img = imageOf(done->data, done->dataSize, 0);
        if (arg.kind == RQ_KIT1) {
            if (img) texCopyImage(tex(APP_TEX_KIT1 + i), img);
            // Image 0 holds the glyphs, so the palette for kit image 2 is image 3. A separately
            // numbered kit (first kit number not 0) has no such lookup.
            if (r->data[APPB_KIT1] == 0)
                if (void* pal = imageOf(done->data, done->dataSize, r->data[APPB_KIT_IMAGE] + 1u))
                    texCopyPalette(tex(APP_TEX_KIT1_PAL + i), pal);
            letInvalidateNumbers(int(i));
        } else {
            if (img) texCopyImage(tex(APP_TEX_KIT2 + i), img);
            // Done on the second kit because the colours need the palettes of both; queueKits asks
            // for the first kit before it.
            appApplyColours(r);
            letInvalidateNames(int(i));
        }
    }
    finish(r, arg, done);
}
void onScenePart(FileDone* done) {
    RqArg arg;
    std::memcpy(&arg, done->caller, sizeof arg);
    // On a match the slot takes ownership of the data, and appPartsFree releases it. A stale
    // arrival, or a second one for a filled slot, is freed here.
    if (arg.part < 8 && arg.serial == gSceneSerial && !gSceneParts[arg.part])
        gSceneParts[arg.part] = done->data;
    else
        memFreeIfSet(done->data);
}

void queueKits(AppRecord* r) {
    for (const AppRecord& o : appRecords) {
        // Only a ready record can serve as source, as the textures of a loading one may not be
        // filled yet. The colours are not part of the kit key, so they are applied anew from this
        // record's data.
        if (&o == r || o.state != APP_READY || !sameKitKey(o.data, r->data)) continue;
        const uint32_t i = r->index, j = o.index;
        texCopyImage(tex(APP_TEX_KIT1 + i), tex(APP_TEX_KIT1 + j));
        texCopyPalette(tex(APP_TEX_KIT1_PAL + i), tex(APP_TEX_KIT1_PAL + j));
        texCopyImage(tex(APP_TEX_KIT2 + i), tex(APP_TEX_KIT2 + j));
        appApplyColours(r);
        letInvalidateNumbers(int(i));
        letInvalidateNames(int(i));
        return;
    }
    queue(r, appKitFile(r->data, 0), RQ_KIT1, 0, onKit, 0);
    queue(r, appKitFile(r->data, 1), RQ_KIT2, 0, onKit, 0);
}

FileId partFile(const uint8_t* rec, int k) {
    // Returns 0 when the part is absent. Parts 1 to 4 also depend on word 0: with word 0 = 1 and
    // word 2 = 3, part 2 is 0x104ab + 6 + 1 = 0x104b2.
    const int32_t n = faceWord(rec, k);
    if (n < 0) return 0;
    if (k >= 1 && k <= 4) return FileId(int32_t(kPartBase[k]) + 2 * n + faceWord(rec, 0));
    return FileId(int32_t(kPartBase[k]) + n);
}

void queueFace(AppRecord* r, const uint8_t* old) {
    const uint8_t* d = r->data;
    const int32_t face = faceWord(d, 0);
    switch (d[APPB_FACE_KIND]) {
        case APP_FACE_FILE:
            // Asked for raw because readFace does the unpacking itself. It goes ahead of the extra
            // files, since its image replaces the atlas that they are blitted onto.
            if (face >= 0) queue(r, FileId(0x111e0 + face), RQ_FACE, 0, onFace, FILE_RAW);
            for (int k : {5, 6})
                if (faceWord(d, k) >= 0) queue(r, FileId(0x111e0 + faceWord(d, k)), RQ_EXTRA_FACE, 8, onPart, 0);
            break;
        case APP_FACE_PARTS: {
            // Each run of 20 face numbers shares a file and the six files repeat: face 45 gives 45
            // / 20 = 2 and file 0x10385, face 130 gives file 0x10383 again.
            if (d[APPB_FACE_EXTRA]) queue(r, FileId((face / 20) % 6 + 0x10383), RQ_FACE, 0, onFace, FILE_RAW);
            // Can run before any file is in, because the tints start from the reference palette.
            // Part arrivals do not recolour, so without the extra face file this is the call that
            // colours the small face.
            appFaceColours(r);
            const bool hadParts = old[APPB_FACE_KIND] == APP_FACE_PARTS;
            for (int k = 0; k < 8; k++) {
                const FileId id = partFile(d, k);
                if (id && !(hadParts && partFile(old, k) == id)) queue(r, id, RQ_PART, uint8_t(k), onPart, 0);
            }
            break;
        }
        case APP_FACE_FIXED: queue(r, 0x12324, RQ_FACE, 0, onFace, FILE_RAW); break;
        default: break;
    }
}

// Lifted tint: each channel raised by a fifth of its distance from 248.
void tint(uint32_t dst, uint32_t src, uint16_t c, uint32_t start, uint32_t count, bool lifted) {
    // Five-bit channels times 8 give at most 248. Bit 15 becomes an alpha of 255 or 0.
    uint8_t rgba[4] = {uint8_t((c & 31) * 8), uint8_t(((c >> 5) & 31) * 8), uint8_t(((c >> 10) & 31) * 8),
                       uint8_t(c & 0x8000 ? 255 : 0)};
    if (lifted) {
        uint8_t top = rgba[0] > rgba[1] ? rgba[0] : rgba[1];
        if (rgba[2] > top) top = rgba[2];
        // The lift is taken from the brightest channel and added equally to all three: 80, 40, 160
        // gives (248 - 160) / 5 = 17 and so 97, 57, 177. No channel can pass 248, and alpha is not
        // lifted.
        const int lift = (248 - top) / 5;
        for (int k = 0; k < 3; k++) rgba[k] = uint8_t(rgba[k] + lift);
    }
    void* d = tex(dst);
    void* s = tex(src);
    if (d && s) texModulatePaletteRange(d, s, rgba, start, count);
}

uint8_t* entry(uint32_t number, uint32_t index) { return texGetPaletteEntry(tex(number), index); }

}  // namespace

uint32_t appFaceMask(int word, uint32_t key0, uint32_t key1) {
    // Words 2 to 5 use rotations of 5, 13, 21 and 29, which keeps both shifts in rotl within 32
    // bits. Being an exclusive-or mask, the same value both hides and restores a word.
    const int k = (word - 2) & 3;
    return rotl(key0 + kMaskConst[k], 5 + 8 * k) ^ key1;
}
uint32_t appFaceCheckWord(uint32_t key0, uint32_t key1, const uint8_t* packed, uint32_t size) {
    uint32_t c = key0 ^ rotl(key1, 16) ^ kCheckConst;
    // Reads one word per 128 bytes and skips a word that would run past the end: 300 bytes give
    // the words at 0, 128 and 256. Below 4 bytes the result depends on the keys alone.
    for (uint32_t at = 0; at + 4 <= size; at += 128) c = rotl(c, 5) + rd32(packed + at);
    return c;
}

AppRecord* appBinding(int person) { return person >= 0 && person < APP_PERSONS ? gTable[person] : nullptr; }

FileId appKitFile(const uint8_t* rec, int second) {
    // Each kit set takes five file numbers, and the variant is added on top. Set 2, variant 0
    // gives 0x111ed for the first kit and 0x111ee for the second; first kit number 3 gives 0x111d3
    // whatever the set.
    const uint32_t base = 0x111e3 + 5u * rec[APPB_KIT_SET] + rd16(rec + APPB_KIT_VARIANT);
    if (!second) return rec[APPB_KIT1] == 0 ? base : 0x111d1 + rec[APPB_KIT1] - 1;
    return rec[APPB_KIT2] == 0 ? base + 1 : 0x111db + rec[APPB_KIT2] - 1;
}

void texPaletteCopy(uint32_t dst, uint32_t dstIndex, uint32_t src, uint32_t srcIndex, uint32_t count) {
    void* d = tex(dst);
    void* s = tex(src);
    if (d && s) texCopyPaletteRange(d, dstIndex, s, srcIndex, count);
}
void texTintFromColour(uint32_t dst, uint32_t src, uint16_t c, uint32_t start, uint32_t count) {
    tint(dst, src, c, start, count, false);
}
void texTintLifted(uint32_t dst, uint32_t src, uint16_t c, uint32_t start, uint32_t count) {
    tint(dst, src, c, start, count, true);
}
void texPaletteBlend(uint32_t texture, uint32_t dstIndex, uint32_t a, uint32_t b, uint32_t w) {
    uint8_t* d = entry(texture, dstIndex);
    const uint8_t* pa = entry(texture, a);
    const uint8_t* pb = entry(texture, b);
    if (!d || !pa || !pb) return;
    uint8_t out[4];
    // The weight counts 256ths of entry a and must lie in 0 to 256. With 128, values 200 and 100
    // blend to 150.
    for (int c = 0; c < 4; c++) out[c] = uint8_t((pb[c] * (256 - int(w)) + pa[c] * int(w)) / 256);
    std::memcpy(d, out, 4);
    // The entry was written directly in palette memory, so the texture has to be told that its
    // palette changed.
    texMarkPaletteDirty(texture);
}

void appFaceColours(AppRecord* r) {
    const uint32_t small = APP_TEX_SMALL_FACE + r->index;
    // Both kinds tint from a palette that is not the destination, so repeated calls do not build
    // up. The other kinds keep the palette that came with their file.
    switch (r->data[APPB_FACE_KIND]) {
        case APP_FACE_PARTS:
            for (int j = 0; j < APP_COLOURS; j++)
                if (appFaceRanges[j][1])
                    texTintLifted(small, APP_TEX_REF_PALETTE, colour(r->data, j), appFaceRanges[j][0], appFaceRanges[j][1]);
            texPaletteCopy(small, APP_REF_SKIN_FIRST, APP_TEX_REF_PALETTE, APP_REF_SKIN_FIRST, APP_REF_SKIN_COUNT);
            break;
        case APP_FACE_FIXED: texTintFromColour(small, APP_TEX_FACE + r->index, colour(r->data, 0), 0, 64); break;
        default: break;
    }
}

void appApplyColours(AppRecord* r) {
    const uint32_t i = r->index;
    const uint32_t name = APP_TEX_LUT_NAME + i, num = APP_TEX_LUT_NUMBER + i, num2 = APP_TEX_LUT_NUMBER2 + i;
    const uint8_t* d = r->data;
    // The lookups restart from the kit palettes on every call; tinting them in place again would
    // compound the colours.
    texPaletteCopy(name, 0, APP_TEX_KIT2 + i, 0, 16);
    texPaletteCopy(num, 0, APP_TEX_KIT1 + i, 0, 16);
    texPaletteCopy(num2, 0, APP_TEX_KIT1_PAL + i, 0, 16);
    if (d[APPB_KIT2]) {
        const uint8_t* e15 = entry(APP_TEX_KIT2 + i, 15);
        // The alpha of entry 15 selects the style: opaque enough, entries 0 to 11 take colour 15
        // and the last four become a ramp; otherwise colour 16 tints 0 to 11 and the rest stay.
        if (e15 && e15[3] >= 0x80) {
            texTintFromColour(name, name, colour(d, 15), 0, 12);
            const uint16_t c15 = colour(d, 15), c16 = colour(d, 16);
            for (uint32_t j = 0; j < 4; j++) {
                uint8_t* e = entry(name, 12 + j);
                if (!e) continue;
                for (int ch = 0; ch < 3; ch++) {
                    const uint32_t a = (c15 >> (5 * ch)) & 31, b = (c16 >> (5 * ch)) & 31;
                    // The weights move from 3:1 to 0:4 between colours 15 and 16 and add up to 4.
                    // A full channel of 31 in both gives 124 * 255 / 155 = 204, so the result fits
                    // a byte.
                    e[ch] = uint8_t((a * (3 - j) + b * (j + 1)) * 255 / 155);
                }
                e[3] = 128;
            }
            texMarkPaletteDirty(name);
        } else {
            texTintFromColour(name, name, colour(d, 16), 0, 12);
        }
    }
    if (d[APPB_KIT1] || d[APPB_FACE_KIND] == APP_FACE_FIXED) {
        const uint8_t* e7 = entry(num, 7);
        // Entry 7 decides between one and two colours: with its first channel below 255 the whole
        // palette takes one tint, otherwise entries 1 to 7 and 8 to 14 are tinted apart and entry
        // 0 is left as it is.
        if (e7 && e7[0] < 255) {
            texTintFromColour(num, num, colour(d, 18), 0, 16);
            texTintFromColour(num2, num2, colour(d, 20), 0, 16);
        } else {
            texTintFromColour(num, num, colour(d, 17), 1, 7);
            texTintFromColour(num2, num2, colour(d, 19), 1, 7);
            texTintFromColour(num, num, colour(d, 18), 8, 7);
            texTintFromColour(num2, num2, colour(d, 20), 8, 7);
            // Entry 15 is the even mix of the two groups' last entries, so it must come after both
            // tints.
            texPaletteBlend(num, 15, 7, 14, 128);
            texPaletteBlend(num2, 15, 7, 14, 128);
        }
    }
}

AppRecord* appCacheBind(EngineObject* obj) {
    if (!obj || !obj->appearance) return nullptr;
    const uint8_t* R = obj->appearance;
    // A complete match may be shared even while loading or worn by others, since nothing visible
    // in its textures changes. The caller counts the reference.
    for (AppRecord& r : appRecords)
        if (r.state != APP_FREE && sameAll(r.data, R)) {
            std::memcpy(r.data, R, APP_BYTES);
            r.eyeSet = R[APPB_EYE_SET];
            return &r;
        }
    // Same files but other colours: recolouring in place needs no loading, but would alter other
    // wearers, hence the demand for zero references.
    for (AppRecord& r : appRecords)
        if (r.state == APP_READY && r.refs == 0 && sameFiles(r.data, R)) {
            std::memcpy(r.data, R, APP_BYTES);
            r.eyeSet = R[APPB_EYE_SET];
            appFaceColours(&r);
            appApplyColours(&r);
            return &r;
        }
    // Same face with other kits: the atlas stays and just the kit files are fetched or copied.
    for (AppRecord& r : appRecords)
        if (r.state == APP_READY && r.refs == 0 && sameFace(r.data, R)) {
            std::memcpy(r.data, R, APP_BYTES);
            r.eyeSet = R[APPB_EYE_SET];
            appFaceColours(&r);
            r.requestCount = 0;
            r.state = APP_LOADING;
            gPendingCount = 0;
            queueKits(&r);
            issue(&r);
            return &r;
        }
    AppRecord* r = nullptr;
    for (AppRecord& c : appRecords)
        if (c.state == APP_FREE) {
            r = &c;
            break;
        }
    if (!r) {
        // Looks at up to three records in turn for a ready, unworn one. If none is found, the
        // third is taken even when it is in use, and releaseRecord unbinds its wearers. From a
        // rotation of 5 the records tried are 2, 3 and 0.
        for (int tries = 0; tries < 3; tries++) {
            gRotation++;
            r = &appRecords[gRotation % APP_RECORDS];
            if (r->state == APP_READY && r->refs == 0) break;
        }
        releaseRecord(r);
    }
    uint8_t old[APP_BYTES];
    // The previous contents are kept because queueFace compares them to skip parts that the
    // record's atlas already holds.
    std::memcpy(old, r->data, APP_BYTES);
    std::memcpy(r->data, R, APP_BYTES);
    r->eyeSet = R[APPB_EYE_SET];
    // The index selects the record's texture numbers and goes into each request, so it is set
    // before anything is queued.
    r->index = uint8_t(r - appRecords);
    r->state = APP_LOADING;
    r->requestCount = 0;
    r->serial++;
    ensureTexture(APP_TEX_SMALL_FACE + r->index, 256, 128);
    gPendingCount = 0;
    queueFace(r, old);
    queueKits(r);
    issue(r);
    return r;
}

void appDropBinding(EngineObject* obj, int release) {
    if (!obj || obj->index >= APP_PERSONS) return;
    AppRecord* r = gTable[obj->index];
    gTable[obj->index] = nullptr;
    if (!r) return;
    // The count may already be 0. Without release, an unworn record stays ready, so a later bind
    // can find its textures again.
    if (r->refs) r->refs--;
    if (release && r->refs == 0) releaseRecord(r);
}

void objRebindAppearance(EngineObject* obj) {
    if (!obj || obj->index >= APP_PERSONS) return;
    // Dropped before the search, so that a record worn by this person alone has zero references
    // and can be recoloured in place instead of taking another.
    appDropBinding(obj, 0);
    AppRecord* r = appCacheBind(obj);
    if (!r) return;
    if (r->refs < 255) r->refs++;
    gTable[obj->index] = r;
}

void objRebindAllAppearances() {
    for (EngineObject* o = objListHead(); o; o = o->next)
        if ((o->type == 0 || o->type == 1) && o->appearance) objRebindAppearance(o);
}

void appCacheReset() {
    // Frees the records but keeps the textures, unlike appCacheFlush.
    for (AppRecord*& e : gTable) e = nullptr;
    for (AppRecord& r : appRecords) releaseRecord(&r);
}

void appCacheFlush() {
    // These are the textures made on first use: four small faces and two small eye sets.
    for (uint32_t n : {4025u, 4026u, 4027u, 4028u, 4030u, 4031u}) dropTexture(n);
    for (AppRecord*& e : gTable) e = nullptr;
    for (AppRecord& r : appRecords) {
        cancelRequests(&r);
        // The serial survives the wipe; starting again from zero could let a late completion match
        // a new load.
        const uint32_t serial = r.serial;
        r = AppRecord{};
        r.serial = serial;
    }
    gTexHeap = 1;
}

void appSetTexHeap(int heap) { gTexHeap = heap; }

void appPartsLoad(const uint8_t* record) {
    // Raises the scene serial before the new requests copy it, so parts of the previous person
    // still on their way are dropped on arrival.
    appPartsFree();
    if (!record || record[APPB_FACE_KIND] != APP_FACE_PARTS) return;
    for (int k = 0; k < 8; k++) {
        const FileId id = partFile(record, k);
        if (!id) continue;
        // No cache record is involved: onScenePart ignores the record number and checks just the
        // part and the serial.
        RqArg arg{0, RQ_SCENE_PART, uint8_t(k), 0, gSceneSerial};
        fileRequestSimple(id, onScenePart, &arg, sizeof arg);
    }
}

void appPartsFree() {
    gSceneSerial++;
    for (void*& p : gSceneParts) {
        memFreeIfSet(p);
        p = nullptr;
    }
}

// The block remains owned here, and the pointer is valid until the next appPartsLoad or
// appPartsFree.
void* appPartsBlock(int part) { return part >= 0 && part < 8 ? gSceneParts[part] : nullptr; }

void appReset() {
    // Forgets the state without cancelling requests or freeing part blocks and textures;
    // appCacheFlush and appPartsFree do that work.
    for (AppRecord*& e : gTable) e = nullptr;
    for (AppRecord& r : appRecords) r = AppRecord{};
    for (void*& p : gSceneParts) p = nullptr;
    gRotation = 0;
    gTexHeap = 1;
    gPendingCount = 0;
    appFaceCheck = 0;
}
