// The highlight scene store: buffers, the slot table in capture order, the
// capture from the replay ring with its priority rules, and the detector that
// decides which moments of play are worth a capture.
#include "match/core/highlight.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "match/camera/records/records.h"
#include "match/camera/replay/replay.h"
#include "match/camera/records/pendingstops.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/foul.h"
#include "match/core/frame.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "runtime/memory.h"
#include "runtime/motion.h"

// hlBuffers holds the memory, and hlSlots lists the buffers that carry a scene, packed from index
// 0 in capture order with null behind the last. hlDesc[i] describes hlSlots[i], so the two must be
// moved together. A buffer may sit at different indices in hlBuffers and hlSlots: code that needs
// a free one has to compare pointers, not indices.
HighlightBuffer* hlBuffers[HL_SLOTS];
// Nonzero keeps mtFreeLoadedBuffers from freeing the buffer at the same index of hlBuffers; the
// index is not a slot number.
uint8_t hlKeep[HL_SLOTS];
HighlightBuffer* hlSlots[HL_SLOTS];
HighlightDesc hlDesc[HL_SLOTS];
HighlightEvents hlEvents;
int32_t hlRecordInterval = HL_DEFAULT_RECORD_INTERVAL;

namespace {

constexpr uint8_t PHASE_WAITING = 100;
constexpr uint8_t PRIORITY_FOUL = 70;      // a foul scene that a goal may join
constexpr uint8_t PRIORITY_RESERVED = 89;  // held for a pending card or injury show
constexpr int SCENE_MOTION_FIRST = 1435;   // motions above 1434 belong to scripted scenes

// Game mode 5, a match variant other than 0 and 2, and situation 13 keep no highlights.
bool recordingOff() {
    const uint32_t v = mtGetMatchVariant();
    return mtGameModeWord == 5 || (v != 0 && v != 2) || mtGetSeqState(SEQ_1_SITUATION) == SIT_13_TEAM_AI;
}

// The detector's stamps count logic steps; they never restart within a match.
uint32_t stampNow() { return mtFrameCounter; }

bool validPerson(int p) { return p >= 0 && p < MT_PERSONS; }
// Person 0 is a valid person but not a player; 255, the mark for nobody, fails both tests.
bool isPlayer(int p) { return p >= 1 && p < MT_PERSONS; }
// The scene's player from the ball's last toucher, 255 when none.
int lastTouchingPlayer() { return isPlayer(LastToucherHistory[0]) ? LastToucherHistory[0] : 255; }

int ringNext(int i) { return i + 1 == RP_RING_FRAMES ? 0 : i + 1; }

// Matches what hlCaptureStoppage stores. The kind is tested as well because an ordinary capture
// may happen to carry priority 89.
bool isReserved(const HighlightDesc& d) {
    return d.priority == PRIORITY_RESERVED && (d.kind == 6 || d.kind == 9);
}
bool isFoulScene(const HighlightDesc& d) { return d.priority == PRIORITY_FOUL && d.kind == 6; }

// The filled stretch of the ring: from the first filled frame after the
// read index up to the newest written one.
struct RingSpan {
    // An empty ring leaves first at -1 and count at 0; forSpan then runs no step, and callers test
    // count before using an index.
    int first = -1;
    int newest = 0;
    int count = 0;
};

RingSpan ringSpan(const ReplayRing* ring) {
    RingSpan s;
    const int read = rpCursor.frame % RP_RING_FRAMES;
    for (int i = 0, idx = read; i < RP_RING_FRAMES; i++, idx = ringNext(idx))
        if (ring->frames[idx].ballX != RP_EMPTY_X) {
            s.first = idx;
            break;
        }
    if (s.first < 0) return s;
    s.newest = rpCursor.lastWritten % RP_RING_FRAMES;
    // Adding the ring size before the remainder handles a span that wraps. With N ring frames,
    // first at N - 10 and newest at 5 gives (15 % N) + 1 = 16 frames, both ends included.
    s.count = (s.newest - s.first + RP_RING_FRAMES) % RP_RING_FRAMES + 1;
    return s;
}

template <typename F>
void forSpan(const RingSpan& s, F f) {
    for (int i = 0, idx = s.first; i < s.count; i++, idx = ringNext(idx)) f(idx);
}

// Sums of several 16-bit differences can leave the 16-bit range; they stop at its ends instead of
// wrapping to the other sign.
int16_t clamp16(int32_t v) { return int16_t(v < -32768 ? -32768 : v > 32767 ? 32767 : v); }

// A slot's buffers are taken from the owned ones that no slot uses yet.
HighlightBuffer* freeBuffer() {
    // Compares each owned buffer with every slot, so a buffer released by hlDropSlot is found
    // again without any bookkeeping. Null means that all owned buffers carry scenes.
    for (HighlightBuffer* b : hlBuffers) {
        if (!b) continue;
        bool used = false;
        for (HighlightBuffer* s : hlSlots) used |= s == b;
        if (!used) return b;
    }
    return nullptr;
}

void markEmpty(HighlightFrame& f) {
    // Clears only the bytes in front of extraWord, then sets the marker in ball[0]. The marker
    // must come after the memset; hlTrimSlot takes the first frame that has it as the end of the
    // scene.
    std::memset(&f, 0, offsetof(HighlightFrame, extraWord));
    f.ball[0] = HL_EMPTY_X;
    f.next[0] = f.next[1] = 0;
}

// Packs the flags into bits 0 to 4, the motion number into 5 to 15, source bit 11 into bit 16 and
// source bits 13 to 23 into 18 to 28. Source bit 12 is dropped. Motion 10 with bit 11 set and
// flags 3 gives 0x10143.
uint32_t packMotion(const ReplayPersonEntry& e) {
    const uint32_t w = e.motionWord;
    return (w & 0x7ffu) << 5 | ((w >> 11) & 1u) << 16 | ((w >> 13) & 0x7ffu) << 18 | (e.flags & 0x1fu);
}

// One coded axis of a group of ring frames k0 .. k0 + n - 1: the sum of their
// differences, or, when the group ends at the newest (absolute) frame, that
// frame's value plus a sixteenth of the differences before it.
int16_t groupValue(const ReplayRing* ring, const int* idx, int n, int newest, int which, int axis) {
    auto value = [&](int k) -> int32_t {
        const ReplayFrame& f = ring->frames[k];
        // Indices below 23 pick a person and 23 the ball. Reading v[axis] relies on the three
        // coordinates lying next to each other in the ring frame.
        const int16_t* v = which < 23 ? &f.persons[which].x : &f.ballX;
        return v[axis];
    };
    int32_t sum = 0;
    for (int i = 0; i < n; i++) {
        // Differences are in sixteenths and run from the newer frame to the older, so adding them
        // to the newest position gives the place at the group's first frame. Differences 32 and 48
        // before a newest value of 1000 give 1000 + 80 / 16 = 1005.
        if (idx[i] == newest) return clamp16(value(newest) + sum / 16);
        sum += value(idx[i]);
    }
    return clamp16(sum);
}

// Turns n ring frames into one stored frame. Poses, flags and the other states come from the first
// frame alone, while positions cover the whole group, so no movement is lost when the interval is
// above 1.
void storeFrame(const ReplayRing* ring, HighlightFrame& out, const int* idx, int n, int newest) {
    const ReplayFrame& f = ring->frames[idx[0]];
    for (int p = 0; p < MT_PERSONS; p++) {
        const ReplayPersonEntry& e = f.persons[p];
        HighlightPersonEntry& h = out.persons[p];
        out.personWord[p] = uint16_t(e.attByte | e.attPacked << 8);
        // An absent person has the marker in x instead of a coordinate, so it is copied and never
        // summed; y and z go over unchanged.
        if (e.x == RP_EMPTY_X) {
            h.pos[0] = RP_EMPTY_X;
            h.pos[1] = e.y;
            h.pos[2] = e.z;
        } else {
            // An absent frame inside the group ends the person's run there.
            int m = 1;
            while (m < n && ring->frames[idx[m]].persons[p].x != RP_EMPTY_X) m++;
            // With a shortened run, its last present frame is passed as the newest one, so
            // groupValue reads that frame as an absolute position. A full run uses the ring's real
            // newest frame.
            for (int a = 0; a < 3; a++) h.pos[a] = groupValue(ring, idx, m, m < n ? idx[m - 1] : newest, p, a);
        }
        h.facing = e.facing;
        // Copies the four bytes as they stand, without converting the number.
        std::memcpy(&h.frameBits, &e.frame, 4);
        h.motion = packMotion(e);
        std::memcpy(&h.srcFrameBits, &e.srcFrame, 4);
        h.aux = e.aux;
        h.blend = e.blendW;
        h.pad = 0;
    }
    std::memcpy(out.frameWords, f.ballQuat, sizeof out.frameWords);
    for (int a = 0; a < 3; a++) out.ball[a] = groupValue(ring, idx, n, newest, 23, a);
    out.ballState = f.ballTouch;
    out.bankIndex = f.bankA;
    // These two bytes come from the entry that follows in memory. The last ring entry has none
    // behind it, so ring->spare supplies them there.
    const uint8_t* next = idx[0] == RP_RING_FRAMES - 1 ? ring->spare : &ring->frames[idx[0] + 1].netByte;
    out.next[0] = next[0];
    out.next[1] = next[1];
}

void storePersonBlocks(HighlightBuffer& b, HighlightDesc& d) {
    for (int p = 1; p < MT_PERSONS; p++) {
        HighlightPersonBlock& blk = b.persons[p - 1];
        std::memset(&blk, 0, sizeof blk);
        // Noted before the test for a motion, because lineupUnchanged later compares the squad
        // slot of every player, including those without one.
        d.slots[p - 1] = mtPersons[p].squadSlot;
        const MotionCtrl* c = mtPersons[p].motion;
        if (!c) continue;
        // The block keeps no native pointer: the motion id stands first.
        const uint32_t first = c->motionId;
        // The fields are laid out by byte offset: id at 0, look at 4, speed right behind it and
        // the play count at 40. Look and speed together must therefore end by byte 40, or the
        // count would overwrite them.
        uint8_t bytes[42] = {};
        std::memcpy(bytes, &first, 4);
        std::memcpy(bytes + 4, c->look, sizeof c->look);
        std::memcpy(bytes + 4 + sizeof c->look, &c->speed, 4);
        std::memcpy(bytes + 40, &c->playCount, 2);
        std::memcpy(blk.words, bytes, sizeof bytes);
    }
}

// Chooses the scene class from the kind and the state of the match at capture time. newPriority is
// written only for kind 3 from priority 70 up, so the caller must fill it beforehand. There 70
// becomes 45, 80 becomes 40 and 100 becomes 30.
uint8_t classForKind(int kind, int priority, uint8_t* newPriority) {
    switch (kind) {
    case 0:
        if (mtRestartKind == 3) return 2;  // a penalty goal
        return 8;                          // the play case is not known here (match mode 255)
    case 1:
    case 2: return hlBallNearGoalInRing() ? 6 : 7;
    case 3:
        if (priority >= 70) {
            *newPriority = uint8_t((70 - priority) / 2 + 45);
            return 21;
        }
        return 22;
    case 4:
        // subKind is the touch kind that hlStepDetect noted when the guarded scene began; it has
        // to be read before a later scene replaces it.
        switch (hlEvents.subKind) {
        case 1: case 5: case 10: case 15: return 16;
        case 3: return 15;
        case 4: return 14;
        default: return 8;
        }
    case 5: return 6;
    case 6:
        switch (refFoul.cls) {
        case 1: return 3;
        case 3: return 4;
        case 4: return 5;  // a red card
        default: return 8;
        }
    case 9: return 23;
    default: return 8;
    }
}

// A slot has one set of person blocks for all its frames. If a player was exchanged since the
// foul, the old frames would be shown with the wrong person, so the scenes may be joined only when
// this holds. It has to be asked before hlCapture resets the descriptor.
bool lineupUnchanged(const HighlightDesc& d) {
    for (int p = 1; p < MT_PERSONS; p++)
        if (mtPersons[p].squadSlot != d.slots[p - 1]) return false;
    return true;
}

void clearCounters() {
    hlEvents.nearGoal = hlEvents.restart = hlEvents.attack = 0;
    hlEvents.keep = 0;
}

}  // namespace

int hlSlotCount() {
    int n = 0;
    while (n < HL_SLOTS && hlSlots[n]) n++;
    return n;
}

int hlAllocBuffers() {
    if (recordingOff()) return 1;
    for (int i = 0; i < HL_SLOTS; i++) {
        // Buffers already owned are kept, so a repeated call fills only the gaps and leaves stored
        // scenes alone.
        if (hlBuffers[i]) continue;
        hlBuffers[i] = static_cast<HighlightBuffer*>(memAlloc(sizeof(HighlightBuffer)));
        hlKeep[i] = 0;
    }
    return 1;
}

void mtFreeLoadedBuffers() {
    for (int i = 0; i < HL_SLOTS; i++) {
        // A buffer marked in hlKeep is forgotten here but not freed. Clearing the slots in the
        // same pass leaves none pointing at freed memory.
        if (hlBuffers[i] && !hlKeep[i]) memFree(hlBuffers[i]);
        hlBuffers[i] = nullptr;
        hlKeep[i] = 0;
        hlSlots[i] = nullptr;
    }
}

// Forgets all pointers without freeing anything; mtFreeLoadedBuffers is the one that gives the
// memory back.
void hlStoreReset() {
    std::memset(hlBuffers, 0, sizeof hlBuffers);
    std::memset(hlKeep, 0, sizeof hlKeep);
    std::memset(hlSlots, 0, sizeof hlSlots);
    std::memset(hlDesc, 0, sizeof hlDesc);
    hlEvents = HighlightEvents{};
    hlRecordInterval = HL_DEFAULT_RECORD_INTERVAL;
}

void hlResetDetector() {
    clearCounters();
    hlEvents.requested = 0;
    // The waiting phase survives the reset. hlCapture calls this right after a guarded scene was
    // stored, and a phase of 0 would start counting the same scene again while ReceptionGuard is
    // still set.
    if (hlEvents.phase != PHASE_WAITING) hlEvents.phase = 0;
    hlEvents.repeat[0] = hlEvents.repeat[1] = 0;
}

void hlResetEvents() {
    hlEvents = HighlightEvents{};
    // Counts as an event just now, so the detector's quiet window also runs from here.
    hlEvents.lastClock = stampNow();
}

void hlDropSlot(int k) {
    if (k < 0 || k >= HL_SLOTS || !hlSlots[k]) return;
    // The slot's buffer stays with its owner and is free for the next capture.
    for (int i = k; i + 1 < HL_SLOTS; i++) {
        hlSlots[i] = hlSlots[i + 1];
        hlDesc[i] = hlDesc[i + 1];
        // Stoppage entries refer to scenes by index and must follow the shift. Going upward, an
        // entry changed from i + 1 to i cannot match again, since the next pass looks for i + 2.
        for (int e = 0; e < REC_STOPPAGE_ENTRIES; e++) {
            StoppageEntry* s = recGetStoppageEntry(e);
            if (s && s->kind && s->highlightSlot == i + 1) s->highlightSlot = uint8_t(i);
        }
    }
    // The last slot was copied down or dropped; clearing it keeps the list packed and avoids two
    // slots sharing one buffer.
    hlSlots[HL_SLOTS - 1] = nullptr;
    hlDesc[HL_SLOTS - 1] = HighlightDesc{};
}

// Copies the scene into the buffer that the target slot already has, so both slots must be filled.
// The source slot stays as it was; only the stoppage entries that named it now name the target.
void hlMoveSlot(int to, int from) {
    if (to < 0 || to >= HL_SLOTS || from < 0 || from >= HL_SLOTS || to == from) return;
    if (!hlSlots[to] || !hlSlots[from]) return;
    std::memcpy(hlSlots[to], hlSlots[from], sizeof(HighlightBuffer));
    hlDesc[to] = hlDesc[from];
    for (int e = 0; e < REC_STOPPAGE_ENTRIES; e++) {
        StoppageEntry* s = recGetStoppageEntry(e);
        if (s && s->kind && s->highlightSlot == from) s->highlightSlot = uint8_t(to);
    }
}

// Drops the first n frames and returns how many remain; n of 0 or less only counts. With 100
// frames and n = 30, frames 30 to 99 move to 0 to 69, frames 70 to 99 are marked empty and 70 is
// returned. The ranges overlap, hence memmove.
int hlTrimSlot(int k, int n) {
    if (k < 0 || k >= HL_SLOTS || !hlSlots[k]) return 0;
    HighlightFrame* f = hlSlots[k]->frames;
    int count = 0;
    while (count < HL_FRAMES && f[count].ball[0] != HL_EMPTY_X) count++;
    if (n <= 0) return count;
    if (n > count) n = count;
    std::memmove(f, f + n, sizeof(HighlightFrame) * size_t(count - n));
    for (int i = count - n; i < count; i++) markEmpty(f[i]);
    return count - n;
}

int hlBallNearGoalInRing() {
    const RingSpan s = ringSpan(&rpRing);
    if (s.count == 0) return 0;
    // Walk back from the newest frame, turning the coded ball positions into
    // absolute ones as the ring's own conversion does.
    float acc[3] = {float(rpRing.frames[s.newest].ballX), float(rpRing.frames[s.newest].ballY),
                    float(rpRing.frames[s.newest].ballZ)};
    for (int i = 0, k = s.newest; i < s.count; i++) {
        const ReplayFrame& f = rpRing.frames[k];
        if (f.ballX == RP_EMPTY_X) break;
        if (i > 0 && f.ballCut == RP_CUT) {
            // A cut frame holds its own position, not a difference.
            acc[0] = float(f.ballX);
            acc[1] = float(f.ballY);
            acc[2] = float(f.ballZ);
        } else if (i > 0) {
            // Floats keep the fractions of a unit over the whole walk; dividing each difference as
            // an integer would lose them at every frame.
            acc[0] += float(f.ballX) / 16.0f;
            acc[1] += float(f.ballY) / 16.0f;
            acc[2] += float(f.ballZ) / 16.0f;
        }
        const int32_t x = std::abs(int32_t(acc[0])), y = std::abs(int32_t(acc[1])), z = std::abs(int32_t(acc[2]));
        if (x < 13493 && x >= 2344 && y < 1136 && z < 1707) return 1;
        k = k == 0 ? RP_RING_FRAMES - 1 : k - 1;
    }
    return 0;
}

// Stores the ring's filled span in a slot and returns its index, or -1 when nothing was stored.
// Every refusal returns before the detector is reset, so its counters go on after a refused
// capture.
int hlCapture(const ReplayRing* ring, int person, int priority, int kind) {
    if (!ring || recordingOff() || mtPeriod == 4) return -1;
    bool anyBuffer = false;
    for (HighlightBuffer* b : hlBuffers) anyBuffer |= b != nullptr;
    if (!anyBuffer) return -1;
    if (priority < 0) priority = 0;
    if (priority > 100) priority = 100;
    const RingSpan span = ringSpan(ring);
    if (span.count == 0) return -1;
    if (kind == 6) {
        bool scene = false;
        forSpan(span, [&](int k) {
            for (const ReplayPersonEntry& e : ring->frames[k].persons)
                if (e.x != RP_EMPTY_X && int(e.motionWord & 0x7ffu) >= SCENE_MOTION_FIRST) scene = true;
        });
        if (scene) return -1;
    }
    // One frame with ballTouch 9 anywhere in the span is enough to treat the capture as a goal
    // scene.
    bool ringGoal = false;
    forSpan(span, [&](int k) { ringGoal |= ring->frames[k].ballTouch == 9; });

    const int n = hlSlotCount();
    const bool newIsReserved = priority == PRIORITY_RESERVED && (kind == 6 || kind == 9);
    const uint32_t clock = mtRemainingTicks;
    int target = -1;
    bool join = false;
    int gap = 0;
    if (n > 0) {
        const HighlightDesc& last = hlDesc[n - 1];
        // The clocks are unsigned, so the smaller is taken from the larger; a plain difference
        // could wrap to a huge value.
        const uint32_t diff = last.clock > clock ? last.clock - clock : clock - last.clock;
        if (isFoulScene(last) && ringGoal) {
            // A goal from the foul's free kick takes the foul scene's place.
            target = n - 1;
            // The gap is capped at the ring's length and later halved to give the frames cut from
            // the front of the foul scene: a gap of 200 cuts 100.
            gap = int(diff > uint32_t(RP_RING_FRAMES) ? RP_RING_FRAMES : diff);
            join = kind == 0 && last.period == mtPeriod && lineupUnchanged(last);
        } else if (!isFoulScene(last) && !isReserved(last) && !newIsReserved && last.period == mtPeriod &&
                   diff < uint32_t(HL_OVERWRITE_WINDOW)) {
            // Two captures close together share one slot, and the stronger stays. On equal
            // priority the new one wins.
            if (last.priority > priority) return -1;
            target = n - 1;
        }
    }
    if (target < 0 && n == HL_SLOTS) {
        // With all slots taken, the weakest scene not above the new priority goes; among equals
        // the strict comparison picks the oldest. The new scene is put at the end rather than in
        // the gap, so the slots stay in capture order.
        int weakest = -1;
        for (int i = 0; i < HL_SLOTS; i++)
            if (hlDesc[i].priority <= priority && hlDesc[i].priority < 101 &&
                (weakest < 0 || hlDesc[i].priority < hlDesc[weakest].priority))
                weakest = i;
        if (weakest < 0) return -1;
        hlDropSlot(weakest);
        target = HL_SLOTS - 1;
    }
    if (target < 0) target = n;
    if (!hlSlots[target]) {
        // Only a slot at the end of the list is empty; it takes a free buffer.
        HighlightBuffer* b = freeBuffer();
        if (!b) return -1;
        hlSlots[target] = b;
    }
    // An interruption that reserved the scene this capture writes over has
    // lost it (one still waiting for its own capture keeps its entry).
    for (int e = 0; e < REC_STOPPAGE_ENTRIES; e++) {
        StoppageEntry* s = recGetStoppageEntry(e);
        if (s && s->kind && s->highlightSlot == target && !s->captureWanted) s->kind = 0;
    }
    HighlightBuffer& buf = *hlSlots[target];
    HighlightDesc& d = hlDesc[target];
    d = HighlightDesc{};
    d.period = mtPeriod;
    if (!validPerson(person)) {
        // Without a valid person a foul scene falls back to the recorded offender; other kinds
        // keep 255 and get their side from the ball below.
        person = 255;
        if (kind == 6 && isPlayer(refFoul.offender)) person = refFoul.offender;
    }
    d.person = uint8_t(person);
    if (validPerson(person)) {
        d.side = mtPersons[person].team;
        d.slot = mtPersons[person].squadSlot;
    } else {
        // The team that attacks the end the ball is at: group 0 attacks +x.
        const int group = mtBall->pos[0] >= 0.0f ? 0 : 1;
        // The low bit of mtEndSwap turns the group into the team: a ball at +x gives side 0
        // normally and side 1 when the ends are swapped.
        d.side = uint8_t(group ^ (mtEndSwap & 1));
        d.slot = 255;
    }
    d.kind = uint8_t(kind);
    d.matchMode = 255;
    uint8_t p = uint8_t(priority);
    d.sceneClass = classForKind(kind, priority, &p);
    d.priority = p;
    d.goals[0] = uint8_t(recGetTeamScore(0, 0));
    d.goals[1] = uint8_t(recGetTeamScore(1, 0));
    d.minute = uint8_t(recGetMatchMinute());
    d.clock = clock;
    d.seam = HL_NO_SEAM;
    buf.clock = clock;
    storePersonBlocks(buf, d);

    int from = 0;
    bool trimmed = false;
    if (join) {
        // Cutting the front of the foul scene makes room for the goal. The return value is both
        // the number of old frames kept and the index of the first new one, so 70 kept frames put
        // the seam at 69.
        from = hlTrimSlot(target, gap / 2);
        trimmed = true;
        if (from > 0) d.seam = uint16_t(from - 1);
    }
    const int interval = hlRecordInterval > 0 ? hlRecordInterval : 1;
    // A joined scene ends with the ring's newest frames; a fresh one starts
    // at the ring's first filled frame.
    int skip = 0;
    if (from > 0) {
        const int64_t wanted = int64_t(HL_FRAMES - from) * interval;  // a wide interval overflows 32 bits
        // Skips the oldest ring frames when the rest of the buffer cannot hold them all. With 50
        // frames free and an interval of 2, 100 ring frames fit; a span of 160 skips 60.
        if (span.count > wanted) skip = span.count - int(wanted);
    }
    int k = (span.first + skip) % RP_RING_FRAMES;
    int left = span.count - skip;
    int j = from;
    int idx[RP_RING_FRAMES];
    while (j < HL_FRAMES && left > 0) {
        if (ring->frames[k].ballX == RP_EMPTY_X) break;
        // The last group may be shorter: 7 frames at interval 2 give groups of 2, 2, 2 and 1. As m
        // never exceeds the span, idx cannot overflow even with a huge interval.
        const int m = interval < left ? interval : left;
        for (int i = 0; i < m; i++) idx[i] = (k + i) % RP_RING_FRAMES;
        storeFrame(ring, buf.frames[j], idx, m, span.newest);
        j++;
        left -= m;
        k = (k + m) % RP_RING_FRAMES;
    }
    // The buffer may have carried a longer scene before; without the markers its old frames would
    // follow the new ones.
    for (; j < HL_FRAMES; j++) markEmpty(buf.frames[j]);

    // The three tests run from weak to strong, each replacing the class set before. They must come
    // before hlResetDetector, which clears the repeat counters. The priority of 90 also replaces
    // the lowered one that classForKind may have given.
    if (ringGoal) {
        d.sceneClass = kind != 0 ? 10 : 9;
        if (trimmed) d.sceneClass = 11;
        if (kind == 3) d.priority = 90;
    }
    if (hlEvents.repeat[0]) d.sceneClass = kind != 0 ? 13 : 12;
    if (hlEvents.repeatAtEntry) d.sceneClass = kind != 0 ? 20 : 19;

    hlResetDetector();
    // hlResetDetector leaves this flag alone, so it is cleared here once the class has been
    // chosen.
    hlEvents.repeatAtEntry = 0;
    return target;
}

// Returns 5 or 6 for the first entry that is due, by its kind, and 7 when none is. During play
// each call takes one from a countdown above 1, so an entry at 3 comes due on the third call;
// outside play it is due at once. Entries behind the one returned are not touched.
int hlTakePendingShow(StoppageEntry** out) {
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    const bool playing = sit == SIT_1_OPEN_PLAY || (sit == SIT_6_FOUL_WHISTLE && refHeldRestartFlag);
    for (int i = 0; i < REC_STOPPAGE_ENTRIES; i++) {
        StoppageEntry* e = recGetStoppageEntry(i);
        if (!e || (e->kind != 1 && e->kind != 2) || e->countdown == 0) continue;
        if (e->countdown > 1 && playing) {
            e->countdown--;
            continue;
        }
        e->countdown = 0;
        if (out) *out = e;
        return e->kind == 1 ? 5 : 6;
    }
    return 7;
}

int hlCaptureStoppage(StoppageEntry* entry, int kind) {
    if (!entry || (kind != 5 && kind != 6)) return -1;
    const int slot = entry->highlightSlot;
    // A goal scene has already taken the slot this entry names, so that scene is returned and
    // nothing new is captured.
    if (slot < HL_SLOTS && hlSlots[slot] && hlDesc[slot].kind == 0 && hlDesc[slot].priority) return slot;
    // The show codes 5 and 6 become scene kinds 6 and 9. With the reserved priority, isReserved
    // then keeps later captures from overwriting the scene just because they come soon after it.
    const int r = hlCapture(&rpRing, entry->person, PRIORITY_RESERVED, kind == 5 ? 6 : 9);
    if (r >= 0) {
        // The entry is updated only after the capture: hlCapture may renumber entries, and it
        // spares one on its target slot only while captureWanted is still set.
        entry->highlightSlot = uint8_t(r);
        entry->clock = mtRemainingTicks;
        entry->captureWanted = 0;
        entry->replayed = 0;
    } else {
        entry->kind = 0;  // no scene to reserve: the interruption has nothing to show
    }
    return r;
}

// Runs one step of the detector and returns the event for hlStep, 0 for none. The counters are
// compared with exact step numbers, so it has to run once per logic step; skipped or doubled calls
// would shift or miss events.
int hlStepDetect() {
    if (recordingOff()) return 0;
    HighlightEvents& ev = hlEvents;
    const uint16_t state = mtBall->touchKind;
    // A nonzero counter ages by one each step and falls back to 0 on reaching 300. The first also
    // ends as soon as the touch kind is neither 4 nor 13. This stands before the quiet window so
    // that the counters age during it too.
    for (int i = 0; i < 2; i++)
        if (ev.repeat[i]) {
            ev.repeat[i]++;
            if (ev.repeat[i] > 299 || (i == 0 && state != 4 && state != 13)) ev.repeat[i] = 0;
        }
    const uint32_t now = stampNow();
    const int bx = std::abs(int32_t(mtBall->pos[0])), bz = std::abs(int32_t(mtBall->pos[2]));
    const bool nearGoal = bx >= 12057 && bz < 2344;
    const int s = ReceptionGuard ? 1 : 0;
    if (ev.phase != PHASE_WAITING) {
        const uint32_t window = uint32_t(600 * s + 450);
        // Nothing is detected for 450 steps after an event, or 1050 while ReceptionGuard is set.
        // The first test lifts this early on, while the stamp is still no higher than the window
        // plus one.
        if (now > window + 1 && now >= ev.lastClock && now - ev.lastClock < window) {
            clearCounters();
            return 0;
        }
        if (s) {
            // Taken only on the first guarded step, since later touches would push out the one
            // that led to the scene.
            if (ev.phase == 0) ev.subKind = uint8_t(mtBall->prevTouchKinds[0]);
            // The guard has to last 60 steps before the scene is reported. The waiting phase then
            // stops it from being reported again until the guard has been released.
            if (++ev.phase >= 60) {
                ev.lastClock = now;
                ev.phase = PHASE_WAITING;
                return 1;
            }
            return 0;
        }
        ev.phase = 0;
    } else if (!s) {
        ev.phase = 0;  // the guarded scene is over
    }
    // Every answer given through here starts a new quiet window, even if the capture that follows
    // is refused.
    auto answer = [&](int e) {
        ev.lastClock = now;
        return e;
    };
    if (state == 4) ev.keep = 2;
    const bool open = mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY;
    if (!open || (state == 13 && ev.keep)) {
        ev.nearGoal = ev.attack = 0;
        ev.restart++;
        // Equality makes the pending show be asked for once per interruption. If none is due, the
        // count runs on to 90 and a plain capture.
        if (ev.restart == 60 && !nearGoal) {
            StoppageEntry* e = nullptr;
            const int r = hlTakePendingShow(&e);
            if (r != 7) {
                for (int i = 0; i < REC_STOPPAGE_ENTRIES; i++)
                    if (recGetStoppageEntry(i) == e) ev.pendingEntry = uint8_t(i + 1);
                return answer(r);
            }
        }
        if (ev.restart == 90) return answer(4);
        return 0;
    }
    ev.restart = 0;
    ev.nearGoal = nearGoal ? uint16_t(ev.nearGoal + 1) : 0;
    if (ev.nearGoal) {
        // Remembers that play has come near a goal; hlStep with a nonzero flag captures only if
        // this is set.
        ev.requested = 1;
        const bool away = bx >= 13465;  // the ball is past the goal line
        if ((ev.nearGoal == 30 || ev.nearGoal == 60) && !away) return answer(3);
        if (ev.nearGoal == 90) return answer(3);
    }
    // An attack: the ball in the outer third, from the penalty-area line on.
    ev.attack = bx >= 9241 ? uint16_t(ev.attack + 1) : 0;
    if (ev.attack) {
        ev.requested = 1;
        const bool outsideBox = bx < 9241 || bz >= 5160;
        if (ev.attack == 60 && (outsideBox || s) && nearGoal) return answer(2);
        if ((ev.attack == 90 || ev.attack == 120) && nearGoal) return answer(2);
        // A long attack is reported even away from the goal mouth, and its count starts over so
        // that it needs another 150 steps.
        if (ev.attack >= 150) {
            ev.attack = 0;
            return answer(2);
        }
    }
    return 0;
}

// Flag 0 is the regular step, which runs the detector and captures what it reports. Any other flag
// asks for an immediate capture of the attack, past the detector and its quiet window.
void hlStep(int flag) {
    if (flag == 0) {
        const int e = hlStepDetect();
        switch (e) {
        case 1: hlCapture(&rpRing, 255, hlEvents.eventPriority, 4); break;
        case 2: hlCapture(&rpRing, lastTouchingPlayer(), hlEvents.attackPriority, 3); break;
        case 3: hlCapture(&rpRing, lastTouchingPlayer(), 50, 5); break;
        // Priority 1 lets this scene fill a free slot, but it gives way to nearly everything else
        // and never replaces a stronger scene.
        case 4: hlCapture(&rpRing, 255, 1, 8); break;
        case 5:
        case 6:
            if (hlEvents.pendingEntry) {
                StoppageEntry* entry = recGetStoppageEntry(hlEvents.pendingEntry - 1);
                // Cleared before the capture, so an entry is tried once whether or not the capture
                // succeeds.
                hlEvents.pendingEntry = 0;
                hlCaptureStoppage(entry, e);
            }
            break;
        default: break;
        }
        return;
    }
    if (!hlEvents.requested) return;
    // Stamped before the capture, so the detector stays quiet afterwards and does not report the
    // same attack again.
    hlEvents.lastClock = stampNow();
    // A restart low and near the goal makes the attack worth a replay.
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY && RestartPoint[1] > -880.0f && std::abs(int32_t(RestartPoint[2])) < 1195 &&
        hlEvents.attackPriority < 30)
        hlEvents.attackPriority = 30;
    hlCapture(&rpRing, lastTouchingPlayer(), hlEvents.attackPriority, 3);
}
