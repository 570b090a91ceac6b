/*
 * Keeps the bank of motion headers, lengths and data that loaded motion files provide, and drives
 * the controllers that play them. sysMotionBankEnter fills the bank with pointers into a file's
 * block, so sysMotionBankForget has to run before that block is freed or reused. A controller is
 * started or blended into a motion, advanced by sysMotionStep, and then posed by
 * sysMotionPoseNodes. Posing also records what was shown, and the next blend takes that record as
 * its source. Frames are floats, while positions run from 0 to 10000 across a motion's play
 * section or its whole length.
 */
#include "runtime/motion.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "match/scenes/scenes.h"
#include "render/track.h"
#include "runtime/trackclip.h"
#include "runtime/motionclip.h"
#include "runtime/fade.h"
#include "runtime/object.h"

namespace {

MotionBank gBank;

// The locomotion cycles: switching between two of them keeps the phase.
const uint16_t kCycles[] = {17,  20,  21,  22,  23,  33,  34,  35,  38,  39,  42,   43,   45,   51,   52,
                            182, 190, 191, 194, 195, 196, 197, 198, 199, 554, 555,  562,  692,  696,  701,
                            702, 703, 704, 908, 912, 915, 1032, 1033, 1034, 1035, 1036, 1158, 1159};
static_assert(sizeof kCycles / sizeof kCycles[0] == 43);
// Cycles whose half-cycle shift is half their play section, not half their length.
const uint16_t kSectionShift[] = {182, 191, 696, 704, 908, 915};
constexpr MotionId kKickOffTurn = 199;  // a side switch into it blends over 6 frames

bool listed(const uint16_t* list, size_t n, int id) {
    for (size_t i = 0; i < n; i++)
        if (list[i] == id) return true;
    return false;
}

// Built-in default until the resident motion file gives its own: a standing
// second that loops and drives no node.
struct DefaultMotion {
    MotionHeader header;
    MotionTrack track;
};
// The track offset counts from the header, so header and track have to stay together in one
// object, as they do in a file.
const DefaultMotion kBuiltinDefault = {
    {MOTION_LOOP, 0, 0, 0, 0, 0, 0, 0, 0, 0, {}, uint16_t(offsetof(DefaultMotion, track)), 0},
    {1.0f, 0, 0},
};
const MotionHeader* gDefaultHeader = &kBuiltinDefault.header;

// The extra-motion file table: runs of consecutive files on volume 1.
struct FileRun {
    uint16_t count, firstFile;
};
constexpr FileRun kExtraRuns[] = {{17, 34},  {32, 62},  {1, 113}, {21, 161}, {13, 244},
                                  {22, 519}, {36, 261}, {2, 351}, {4, 354},  {12, 400}};
struct ExtraTable {
    FileId ids[MOTION_FILE_TABLE];
};
// Expands the runs into consecutive slots: slot 0 is file 34 (0x10022), slot 16 is file 50, and
// slot 17 starts the next run at file 62. Slots past the last run stay 0.
constexpr ExtraTable buildExtraTable() {
    ExtraTable t{};
    int pos = 0;
    for (const FileRun& r : kExtraRuns)
        for (int i = 0; i < r.count && pos < MOTION_FILE_TABLE; i++) t.ids[pos++] = 0x10000u | uint32_t(r.firstFile + i);
    return t;
}
constexpr ExtraTable kExtraTable = buildExtraTable();

const MotionHeader* headerOf(int id) {
    return id >= 0 && id < MOTION_HEADER_IDS ? sysMotionBankPtr->headers[id] : nullptr;
}

float baseStep() { return sysMotionBankPtr->baseFrameStep; }

// Blends divide by the integer part of the base step; a step below 1.0 is
// taken as 1 rather than dividing by zero.
int baseStepInt() {
    int n = int(baseStep());
    return n < 1 ? 1 : n;
}

bool loops(const MotionHeader* h) { return h && (h->flags & MOTION_LOOP); }

// Flips at most once between two posings. sysMotionPoseNodes clears poseToggled, so a second blend
// begun before then cannot flip the buffer back onto the pose it blends from.
void flipPoseBuffer(MotionCtrl* c) {
    if (c->poseToggled) return;
    c->poseToggled = 1;
    if (c->object) c->object->poseBuffer ^= 1;
}

void blendStart(MotionCtrl* c, int id, float start, int frames) {
    // The source is the pose last shown, not the current motion, so a caller may already have
    // started the new motion before asking for the blend.
    c->blendSrcId = c->shownId;
    c->blendSrcFrame = c->shownFrame;
    c->blendSrcWord = c->shownWord;
    c->blendSrcByte = c->shownByte;
    c->header = headerOf(id);
    c->motionId = MotionId(id);
    c->frame = start;
    c->playCount = 0;
    // Frames become updates: 6 frames at a base step of 2 are 3 updates.
    int n = frames / baseStepInt();
    if (n > 255) n = 255;  // the count is a byte
    // A longer blend already under way keeps its count. With 3 updates the weight starts near
    // 0.37, and sysMotionStep brings it to 0.70 and then past 1.0, so the blend is done on the
    // second step.
    if (n > c->blendFrames) c->blendFrames = uint8_t(n);
    c->startFlag = 1;
    // A blend that comes out as 0 frames is no blend: the weight that means so.
    c->blendWeight = c->blendFrames ? 1.0f / float(c->blendFrames) * 1.1f : 1.0f;
}

const void* trackOf(int id) {
    const MotionHeader* h = headerOf(id);
    // An id in the alias range with no header of its own borrows the track of the motion the scene
    // code maps it to.
    if (!h && id >= MOTION_ALIAS_FIRST && id < MOTION_EXTRA_FIRST) {
        uint16_t real = scrSceneMotionOfAlias(uint32_t(id));
        if (real != MOTION_NONE) h = headerOf(real);
    }
    return h ? reinterpret_cast<const uint8_t*>(h) + h->trackOffset : nullptr;
}

// Copied bytewise, because the table offsets come from the file and are not checked for alignment.
uint32_t readWord(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// A table of n words at offset off lies inside the block.
bool tableFits(uint32_t off, uint32_t n, uint32_t size) {
    // The sum is taken in 64 bits, so a huge offset or count from the file cannot wrap round and
    // pass. Offset 0 means there is no table.
    return off != 0 && uint64_t(off) + uint64_t(n) * 4 <= size;
}

// The header at off, with its track checked; null when either is malformed.
const MotionHeader* checkedHeader(const uint8_t* base, uint32_t size, uint32_t off) {
    // The bounds and alignment tests must come before trackOffset is read through the header. The
    // track is then checked against the bytes left in the block.
    if (off == 0 || uint64_t(off) + sizeof(MotionHeader) > size) return nullptr;
    if (reinterpret_cast<uintptr_t>(base + off) % alignof(MotionHeader)) return nullptr;
    const auto* h = reinterpret_cast<const MotionHeader*>(base + off);
    uint64_t track = uint64_t(off) + h->trackOffset;
    if (track >= size || !trackClipCheck(base + track, uint32_t(size - track))) return nullptr;
    return h;
}

int32_t lengthOf(const MotionHeader* h) {
    float seconds = trackClipLength(reinterpret_cast<const uint8_t*>(h) + h->trackOffset);
    double frames = double(sysFrameTimeMul(seconds)) + 0.5;
    // Written as a negated test so that a NaN length also becomes 0. The cap below keeps the cast
    // to int32_t in range.
    if (!(frames >= 0.0)) return 0;
    if (frames > 2147483647.0) return 2147483647;
    return int32_t(frames);
}

}  // namespace

MotionBank* sysMotionBankPtr = &gBank;
const FileId* const sysMotionExtraFileTable = kExtraTable.ids;

// --- bank ---

void sysMotionBankReset() {
    std::memset(&gBank, 0, sizeof gBank);
    // Starts take their speed from the base step, and sysMotionStep does nothing at speed 0, so
    // the zero left by memset would freeze the motions.
    gBank.baseFrameStep = 1.0f;
    sysMotionBankPtr = &gBank;
    gDefaultHeader = &kBuiltinDefault.header;
    sysMotionClipsClear();
}

namespace {
struct BankStart {
    BankStart() { sysMotionBankReset(); }
} bankStart;
}  // namespace

const MotionHeader* sysMotionGetHeader(int id) { return headerOf(id); }

const void* sysMotionGetData(int id) {
    return id >= 0 && id < MOTION_DATA_IDS ? sysMotionBankPtr->moveTable[id] : nullptr;
}

int32_t sysMotionLength(int id) {
    return id >= 0 && id < MOTION_HEADER_IDS ? sysMotionBankPtr->frameCount[id] : 0;
}

int sysMotionSectionStart(int id) {
    const MotionHeader* h = headerOf(id);
    // Headers store section bounds in units of two frames: a stored 10 is frame 20.
    return h ? h->sectionStart * 2 : 0;
}

int sysMotionSectionEnd(int id) {
    const MotionHeader* h = headerOf(id);
    // A stored end of 0 means the section runs to the end of the motion.
    if (h && h->sectionEnd) return h->sectionEnd * 2;
    return sysMotionLength(id) & 0xffff;
}

int sysMotionSectionLength(int id) {
    const MotionHeader* h = headerOf(id);
    // Stored bounds 5 and 20 give 30 frames. With no end stored, a start of 5 in a 50-frame motion
    // gives 40.
    if (h && h->sectionEnd) return (h->sectionEnd - h->sectionStart) * 2;
    return sysMotionLength(id) - sysMotionSectionStart(id);
}

int sysMotionIsCycle(int id) { return listed(kCycles, sizeof kCycles / sizeof kCycles[0], id); }

void sysMotionBankSetFileTable(const FileId* table) { sysMotionBankPtr->fileTable = table; }

FileId sysMotionBankFileId(int i) {
    const FileId* t = sysMotionBankPtr->fileTable;
    return t && i >= 0 && i < MOTION_FILE_TABLE ? t[i] : 0;
}

int sysMotionBankFindFile(FileId id) {
    const FileId* t = sysMotionBankPtr->fileTable;
    if (t)
        for (int i = 0; i < MOTION_FILE_TABLE; i++)
            if (t[i] == id) return i;
    // Not found is reported as one past the last slot, an index for which sysMotionBankFileId
    // returns 0.
    return MOTION_FILE_TABLE;
}

void sysMotionSetDefaultHeader(const MotionHeader* header) {
    // The pointer is kept, so the header must stay in memory. Entries already in the bank keep the
    // default they were given.
    gDefaultHeader = header ? header : &kBuiltinDefault.header;
}

const MotionHeader* sysMotionDefaultHeader() { return gDefaultHeader; }

// Returns how many ids were filled. The bank points into the payload from here on, and ids that
// were in use are overwritten.
int sysMotionBankEnter(const void* payload, uint32_t size, uint32_t firstId) {
    if (!payload || size < sizeof(MotionFileHead)) return 0;
    const auto* base = static_cast<const uint8_t*>(payload);
    MotionFileHead fh;
    std::memcpy(&fh, base, sizeof fh);
    if (fh.magic != MOTION_FILE_MAGIC || !tableFits(fh.headerTable, fh.motionCount, size)) return 0;
    // Clips built from what the block held before are not this file's.
    sysMotionClipsForget(payload, size);
    bool hasData = fh.dataTable != 0;
    if (hasData && !tableFits(fh.dataTable, fh.motionCount, size)) return 0;
    MotionBank* bank = sysMotionBankPtr;
    int entered = 0;
    for (uint32_t i = 0; i < fh.motionCount; i++) {
        uint64_t id = uint64_t(firstId) + i;
        // Motions past the last id are dropped: 5 motions entered from MOTION_HEADER_IDS - 2 fill
        // 2 ids.
        if (id >= uint64_t(MOTION_HEADER_IDS)) break;
        const MotionHeader* h = checkedHeader(base, size, readWord(base + fh.headerTable + 4 * i));
        // A malformed motion gets the default header instead of null and still counts as entered.
        if (!h) h = gDefaultHeader;
        bank->headers[id] = h;
        bank->frameCount[id] = lengthOf(h);
        // A file without a data table leaves the moveTable entries of its ids as they were.
        if (hasData && id < uint64_t(MOTION_DATA_IDS)) {
            uint32_t off = readWord(base + fh.dataTable + 4 * i);
            bank->moveTable[id] = off && off < size ? base + off : nullptr;
        }
        entered++;
    }
    return entered;
}

void sysMotionBankForget(const void* block, uint32_t size) {
    if (!block) return;
    sysMotionClipsForget(block, size);
    uintptr_t lo = reinterpret_cast<uintptr_t>(block), hi = lo + size;
    auto inside = [lo, hi](const void* p) {
        // The end is exclusive, so a header at the start of a neighbouring block is kept.
        uintptr_t a = reinterpret_cast<uintptr_t>(p);
        return p && a >= lo && a < hi;
    };
    MotionBank* bank = sysMotionBankPtr;
    for (int id = 0; id < MOTION_HEADER_IDS; id++) {
        if (inside(bank->headers[id])) {
            bank->headers[id] = nullptr;
            bank->frameCount[id] = 0;
        }
        if (id < MOTION_DATA_IDS && inside(bank->moveTable[id])) bank->moveTable[id] = nullptr;
    }
}

// --- starting ---

void sysMotionInit(MotionCtrl* c, EngineObject* object) {
    // The header pointer is not set here; sysMotionStep looks it up from motionId.
    c->blendFrames = 0;
    c->blendWeight = 1.0f;
    c->changed = 0;
    c->speed = baseStep();
    c->motionId = MOTION_STAND;
    c->frame = 0.0f;
    c->playCount = 0;
    objRequestRefresh(object);
}

void sysMotionStart(MotionCtrl* c, int id, uint8_t start) {
    // The mark stays until the motion is posed, and until then sysMotionEnded does not take a low
    // frame for a finished loop.
    if (id != c->motionId) c->changed = 1;
    c->speed = baseStep();
    c->frame = start;
    c->motionId = MotionId(id);
    c->playCount = 0;
    c->header = headerOf(c->motionId);
    // An alias without a header has no length in the bank. Going on would compare against 0 and
    // throw the start frame away.
    if (c->motionId >= MOTION_ALIAS_FIRST && !c->header) return;
    float length = float(sysMotionLength(c->motionId));
    if (c->frame > length || c->frame < 0.0f) {
        c->frame = 0.0f;
        c->playCount = 0;
    }
}

void sysMotionStartAtFrame(MotionCtrl* c, int id, float frame) {
    sysMotionStart(c, id, 0);
    // Written after the start, because sysMotionStart takes a byte and would cut off fractions and
    // frames above 255. This frame is not range checked.
    c->frame = frame;
}

float sysMotionStartAtPos(MotionCtrl* c, int id, int pos) {
    // Exactly 10000 stays the end of the section, while larger values wrap: 12500 becomes 2500.
    if (pos > 10000) pos %= 10000;
    sysMotionStart(c, id, 0);
    c->frame = float(sysMotionPosToFrame(id, pos, 0));
    return c->frame;
}

float sysMotionStartChained(MotionCtrl* c, int id, int pos) {
    // Read before sysMotionStart replaces motionId, since the flag of the motion being left
    // decides whether pos covers the section or the whole length.
    const MotionHeader* leaving = headerOf(c->motionId);
    int whole = leaving && (leaving->flags & MOTION_WHOLE_POS) ? 1 : 0;
    if (pos > 10000) pos %= 10000;
    sysMotionStart(c, id, 0);
    c->frame = float(sysMotionPosToFrame(id, pos, whole));
    return c->frame;
}

float sysMotionStartAtWholePos(MotionCtrl* c, int id, int pos) {
    // Clamped here, where the section-based starts wrap.
    if (pos > 10000) pos = 10000;
    sysMotionStart(c, id, 0);
    c->frame = float(sysMotionPosToFrame(id, pos, 1));
    return c->frame;
}

void sysMotionChainNext(MotionCtrl* c) {
    const MotionHeader* h = headerOf(c->motionId);
    if (h) sysMotionStartChained(c, h->followId, h->followPos);
}

void sysMotionChainNextBlend(MotionCtrl* c) {
    const MotionHeader* h = headerOf(c->motionId);
    if (!h) return;
    sysMotionStartChained(c, h->followId, h->followPos);
    sysMotionBlendFromPose(c, 4);
}

// Between two cycles the share of the section already played carries over: frame 10 of a section 0
// to 40, going to a section 20 to 80, lands on 15 + 20 + 0.5 = 35.5. With any other pair the new
// motion starts at its section start.
void sysMotionSwitchKeepPhase(MotionCtrl* c, int id, float frame) {
    if (id == c->motionId) return;
    int old = c->motionId;
    // This truncates c->frame, but frame was passed by value and keeps its fraction for the phase
    // below.
    sysMotionBlendFromPose(c, 3);
    int s0 = sysMotionSectionStart(old), e0 = sysMotionSectionEnd(old), l0 = e0 - s0;
    int s1 = sysMotionSectionStart(id), e1 = sysMotionSectionEnd(id), l1 = e1 - s1;
    int n = sysMotionLength(id);
    if (!sysMotionIsCycle(id) || !sysMotionIsCycle(old)) {
        sysMotionStart(c, id, uint8_t(s1));
        return;
    }
    if (frame < float(s0)) {
        sysMotionStart(c, id, uint8_t(s1));
        return;
    }
    if (frame > float(e0)) {
        sysMotionStart(c, id, uint8_t(e1));
        return;
    }
    // An empty old section would divide by zero: its phase is the start.
    float x = l0 > 0 ? (frame - float(s0)) * 100.0f / float(l0) * float(l1) * 0.01f + float(s1) + 0.5f
                     : float(s1) + 0.5f;
    // Past the end of the motion the excess is carried to the section start: 80.25 in an 80-frame
    // motion whose section starts at 20 becomes 20.25.
    if (x >= float(n)) x = x - float(n) + float(s1);
    sysMotionStart(c, id, 0);
    c->frame = x;
}

void sysMotionSwitchSide(MotionCtrl* c, int id, uint8_t side) {
    int old = c->motionId;
    if (side == c->mirror) {
        sysMotionSwitchKeepPhase(c, id, c->frame);
        // The switch has just asked for 3 frames; blendStart keeps the larger count, so this
        // lengthens the blend.
        if (id != old && id == kKickOffTurn) sysMotionBlendFromPose(c, 6);
        return;
    }
    // When id is already playing, the switch below returns at once, yet the half-cycle shift still
    // applies, so changing side alone moves the phase.
    c->mirror = side;
    sysMotionSwitchKeepPhase(c, id, c->frame);
    if (listed(kSectionShift, sizeof kSectionShift / sizeof kSectionShift[0], id)) {
        int s1 = sysMotionSectionStart(id), e1 = sysMotionSectionEnd(id);
        if (float(s1) <= c->frame && c->frame <= float(e1)) {
            // With a section of 20 to 60, frame 50 moves to 70 and wraps to 30.
            c->frame += float((e1 - s1) / 2);
            if (c->frame > float(e1)) c->frame -= float(e1 - s1);
        }
    } else {
        // The shift here is half the low byte of the length: at 40, frame 30 moves to 50 and wraps
        // to 10.
        int n8 = sysMotionLength(id) & 0xff;
        c->frame += float(n8 / 2);
        if (c->frame > float(n8)) c->frame -= float(n8);
    }
}

void sysMotionSwitchBlend(MotionCtrl* c, int id, float frame) {
    if (id == c->motionId) return;
    sysMotionStart(c, id, uint8_t(int(frame)));
    sysMotionBlendFromPose(c, 4);
}

// --- per update ---

void sysMotionStep(MotionCtrl* c) {
    c->header = headerOf(c->motionId);
    // Speed 0 freezes a blend in progress as well as the frame.
    if (c->speed == 0.0f) return;
    // With blendRuns set the motion plays on under the blend; with it clear the frame waits. The
    // update that completes the blend goes on to advance the frame.
    if (c->blendFrames) {
        c->blendWeight += 1.0f / float(c->blendFrames);
        if (c->blendWeight >= 1.0f)
            sysMotionBlendDone(c);
        else if (!c->blendRuns)
            return;  // the frame is held while blending
    }
    c->frame += c->speed;
    c->playCount = uint16_t(c->playCount + 1);
    c->startFlag = 0;
    float length = float(sysMotionLength(c->motionId));
    // The small margin absorbs rounding from repeated additions. A loop keeps its overshoot: 39.5
    // plus 1 in a 40-frame motion gives 0.5, and a slightly negative result is set to 0.
    if (c->frame + 0.001f >= length) {
        if (loops(c->header)) {
            c->frame -= length;
            if (c->frame < 0.0f) c->frame = 0.0f;
        } else {
            c->frame = length;
        }
        // Set when a loop wraps too, so the mark means an end was reached, not that the motion
        // stopped.
        c->playCount = MOTION_ENDED;
    }
    // Catches a step longer than the motion, which one subtraction cannot bring back into range,
    // and a negative speed running below 0.
    if (c->frame > length || c->frame < 0.0f) {
        c->frame = 0.0f;
        c->playCount = 0;
    }
}

// pct is a change from normal speed: 0 is the base step, -50 is half of it and -100 stops the
// motion.
void sysMotionSetSpeedPct(MotionCtrl* c, int pct) { c->speed = float(pct + 100) * baseStep() * 0.01f; }

// --- blending ---

void sysMotionBlendTo(MotionCtrl* c, int id, float start, int frames) {
    // blendRuns is left alone, so unless an earlier blend set it, the new motion waits on its
    // start frame until the blend is done.
    c->speed = baseStep();
    blendStart(c, id, start, frames);
}

void sysMotionBlendToPose(MotionCtrl* c, int id, float start, int frames) {
    c->blendRuns = 1;
    c->poseBlend = 1;
    flipPoseBuffer(c);
    c->speed = baseStep();
    blendStart(c, id, start, frames);
    c->poseFlag = 0;
}

// Blends from the last shown pose into the motion the controller already has, at its current frame
// less the fraction. The speed is kept.
void sysMotionBlendFromPose(MotionCtrl* c, int frames) {
    c->blendRuns = 1;
    c->poseBlend = 1;
    flipPoseBuffer(c);
    blendStart(c, c->motionId, float(int(c->frame)), frames);
    c->poseFlag = 0;
}

void sysMotionBlendDone(MotionCtrl* c) {
    c->blendSrcId = c->motionId;
    c->blendSrcFrame = c->frame;
    c->blendRuns = 0;
    c->blendWeight = 1.0f;
    // Must return to 0, because blendStart never lowers a count that is still set.
    c->blendFrames = 0;
    c->startFlag = 0;
}

// --- tests ---

int sysMotionIsAtFrame(const MotionCtrl* c, float f) {
    if (c->motionId == 0) return 0;
    // While a blend holds the frame still, a match would be reported again on each update.
    if (!c->blendRuns && (c->blendFrames || c->startFlag)) return 0;
    float d = c->frame - f;
    float half = c->speed / 2.0f;
    // The window is one step wide and open at its upper end, so steady play meets a frame once: at
    // speed 2, frame 10 is matched from 9 but not from 11.
    return -half <= d && d < half ? 1 : 0;
}

int sysMotionIsAtPos(const MotionCtrl* c, int pos) {
    return sysMotionIsAtFrame(c, float(sysMotionPosToFrame(c->motionId, pos, 0)));
}

int sysMotionAtEventFrame(const MotionCtrl* c) {
    const MotionHeader* h = headerOf(c->motionId);
    return h ? sysMotionIsAtFrame(c, float(h->eventFrame * 2)) : 0;
}

int sysMotionEnded(const MotionCtrl* c) {
    if (c->playCount == MOTION_ENDED) return 1;
    if (c->blendFrames || c->startFlag) return 0;
    // Without the mark, a frame still inside the first step also counts as an end, unless the
    // motion was changed since it was last posed.
    return c->frame < c->speed / baseStep() && !c->changed ? 1 : 0;
}

void sysMotionKeepInLoop(MotionCtrl* c) {
    const MotionHeader* h = headerOf(c->motionId);
    if (!h) return;
    int start = h->sectionStart * 2;
    // At the end a looping motion goes to frame 0, not to its section start, and a non-looping one
    // without a section start stays on its last frame.
    if (sysMotionEnded(c)) {
        if (loops(h))
            c->frame = 0.0f;
        else if (start)
            c->frame = float(start);
        return;
    }
    // The second test leaves out motions with no stored end, whose sectionEnd of 0 would otherwise
    // match at once.
    if (float(h->sectionEnd * 2) <= c->frame && h->sectionEnd > h->sectionStart) c->frame = float(start);
}

// --- queries ---

int sysMotionGetPos(const MotionCtrl* c) {
    int f = int(c->frame);
    int start = sysMotionSectionStart(c->motionId);
    if (f <= start) return 0;
    int end = sysMotionSectionEnd(c->motionId);
    if (end != 0 && f >= end) return 10000;
    int span = sysMotionSectionLength(c->motionId);
    if (span <= 0) return 10000;  // no section left to divide
    // Frame 30 in a section of 20 to 60 is 10 * 10000 / 40 = 2500. The product is taken in 64 bits
    // so long motions do not overflow.
    return int(int64_t(f - start) * 10000 / span);
}

int sysMotionPosToFrame(int id, int pos, int whole) {
    int start, span;
    int length = sysMotionLength(id);
    if (whole) {
        start = 0;
        span = length;
    } else {
        start = sysMotionSectionStart(id);
        span = sysMotionSectionLength(id);
    }
    double x = double(int32_t(int64_t(span) * pos)) * 0.0001 + start;
    // r is the fraction in ten-thousandths. A fraction from 1 to 9998 rounds up, so 12.5 gives
    // frame 13, while a whole 30.0 stays 30.
    int r = int(x * 10000.0) % 10000;
    int frame = r >= 1 && r <= 9998 ? int(x + 1.0) : int(x);
    return frame > length ? length : frame;
}

void sysMotionPointToWorld(float out[3], const MotionPointQuery* q) {
    float p[3];
    const int16_t* e1 = q->points[0];
    if (q->pointCount >= 2 && q->points[1]) {
        const int16_t* e2 = q->points[1];
        for (int i = 0; i < 3; i++) p[i] = (float(e1[i]) + float(e2[i])) * 0.5f;
    } else {
        for (int i = 0; i < 3; i++) p[i] = float(e1[i]);
    }
    if (q->mirror) p[0] = -p[0];
    p[1] = -p[1];
    p[2] = -p[2];
    // The body node's scale is stored x 0.125; 8.0 brings it back to 1.0.
    float scale = 1.0f;
    const EngineObject* obj = q->object;
    if (obj && q->bodyNode < OBJ_BONES) scale = 8.0f * obj->boneScales[q->bodyNode][3];
    float m[3] = {-0.2f * p[0] * scale, 0.2f * p[1] * scale, 0.2f * p[2] * scale};
    // Facing counts 65536 to a full turn. The added quarter turn wraps through 16 bits, so facing
    // 49152 gives 0.
    int16_t turn = int16_t(uint16_t(q->facing + 16384));
    float a = -float(turn) * 2.0f * 3.14159265358979f / 65536.0f;
    float cs = std::cos(a), sn = std::sin(a);
    float t[3] = {0.0f, 0.0f, 0.0f};
    if (obj && obj->position) t[0] = -0.2f * obj->position[0], t[1] = -0.2f * obj->position[1], t[2] = 0.2f * obj->position[2];
    // Row vector times a rotation about the vertical axis, then the translation.
    float r[3] = {m[0] * cs + m[2] * sn + t[0], m[1] + t[1], -m[0] * sn + m[2] * cs + t[2]};
    // Undoes the 0.2 scale and the sign changes above, so the object's position comes through
    // unchanged.
    out[0] = -5.0f * r[0];
    out[1] = -5.0f * r[1];
    out[2] = 5.0f * r[2];
}

void sysMotionPoseTrack(const MotionCtrl* c, AnimTrack* track, const TrackClipRest* rest) {
    if (!c || !track) return;
    GrTrackMotion m{};
    m.clip = sysMotionClip(trackOf(c->motionId), rest);
    m.time = sysFrameTimeDiv(c->frame);
    // A weight of 1.0 means no blend, and the source fields then stay zero.
    m.blending = c->blendFrames && c->blendWeight < 1.0f;
    if (m.blending) {
        m.from = sysMotionClip(trackOf(c->blendSrcId), rest);
        m.fromTime = sysFrameTimeDiv(c->blendSrcFrame);
        m.weight = c->blendWeight;
    }
    // The other foot's half-cycle and the left-footed strikes play the motion mirrored.
    m.mirror = c->mirror;
    grTrackPoseClips(track, &m, rest);
}

void sysMotionPoseNodes(MotionCtrl* c, AnimTrack* track, const TrackClipRest* rest) {
    // The pose is built before the shown fields are updated, and those fields are what blendStart
    // later copies as its source. Clearing poseToggled lets the next blend flip the buffer again.
    sysMotionPoseTrack(c, track, rest);
    c->shownId = c->motionId;
    c->shownFrame = c->frame;
    c->shownByte = c->mirror;
    c->changed = 0;
    c->poseToggled = 0;
}
