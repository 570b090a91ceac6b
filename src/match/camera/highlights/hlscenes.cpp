// Highlight scenes back into the ring, and the marks of a scene.
#include "match/camera/highlights/hlscenes.h"

#include <cmath>
#include <cstring>

#include "match/camera/camera.h"
#include "match/camera/replay/cursor.h"
#include "match/camera/replay/replay.h"
#include "match/core/ball.h"
#include "match/core/highlight.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"

// Unpacks a stored highlight slot into the replay ring, rebuilds absolute positions for scenes
// with a seam, and picks the frames that repeat showings start from. hlRestoreScene comes first,
// as it sets the cursor's range and head. hlResolveSeam then walks back from that head, and the
// hlFind functions scan ball states within the cursor's range. hlComputeMarks gathers their
// answers into hlMarks, so it must run while its own slot's scene is in the ring.
HighlightMarks hlMarks[HL_SLOTS];

namespace {

constexpr int kLastPlayable = 146;       // a restored scene ends here at the latest
constexpr int16_t kFarFromHalfway = 15940;
constexpr uint8_t kGoalState = 4;
constexpr int kShortScene = 80;
constexpr int kResumeFirst = 10, kResumeLast = 70;
constexpr int kSecondLead = 20;

bool validSlot(int slot) { return slot >= 0 && slot < HL_SLOTS && hlSlots[slot]; }
bool leavesThePitch(uint8_t sceneClass) { return sceneClass == 6 || sceneClass == 7 || sceneClass == 8; }
// Relies on x, y and z lying next to each other as int16_t. An index of MT_PERSONS selects the
// ball.
int16_t& axisOf(ReplayFrame& f, int which, int a) { return which < MT_PERSONS ? (&f.persons[which].x)[a] : (&f.ballX)[a]; }

void unpackMotion(uint32_t packed, ReplayPersonEntry& e) {
    const uint32_t id = (packed >> 5) & 0x7ffu, mirrored = (packed >> 16) & 1u, src = (packed >> 18) & 0x7ffu;
    // The top byte of motionWord survives; the id goes to bits 0-10, the mirror bit to 11, the
    // source to 13-23. For example 0x50023 gives id 1, mirrored 1, source 1, so low bits 0x2801,
    // with flags 3.
    e.motionWord = (e.motionWord & ~0xffffffu) | id | mirrored << 11 | src << 13;
    e.flags = uint8_t(packed & 0x1fu);
}

bool resumeState(uint8_t s) { return s == 1 || s == 2 || s == 3 || s == 8; }

}  // namespace

int hlIsUnavailable() {
    const uint32_t v = mtGetMatchVariant();
    if (mtGameModeWord == 5 || (v != 0 && v != 2)) return 1;
    return v == 0 && mtGetSeqState(SEQ_1_SITUATION) == SIT_13_TEAM_AI ? 1 : 0;
}

int hlAllSlotsEmpty() {
    for (HighlightBuffer* b : hlSlots)
        if (b) return 0;
    return 1;
}

// Only priorities are compared, not whether a slot is filled. On a tie the lowest index wins: 30,
// 10, 10, 40, 40, 40 gives slot 1.
int hlLeastImportantSlot() {
    int best = 0;
    for (int i = 1; i < HL_SLOTS; i++)
        if (hlDesc[i].priority < hlDesc[best].priority) best = i;
    return best;
}

int hlCountFrames(int slot) {
    if (!validSlot(slot)) return 0;
    int n = 0;
    while (n < HL_FRAMES && hlSlots[slot]->frames[n].ball[0] != HL_EMPTY_X) n++;
    return n;
}

int hlLineupChanged(int slot) {
    if (!validSlot(slot)) return 0;
    for (int p = 1; p < MT_PERSONS; p++)
        if (mtPersons[p].squadSlot != hlDesc[slot].slots[p - 1]) return 1;
    return 0;
}

int hlNearestPersonToBall() {
    int best = 0;
    float bestD = 0.0f;
    for (int p = 1; p < MT_PERSONS; p++) {
        float d = 0.0f;
        for (int a = 0; a < 3; a++) d += (mtPersons[p].pos[a] - mtBall->pos[a]) * (mtPersons[p].pos[a] - mtBall->pos[a]);
        if (best == 0 || d < bestD) {
            best = p;
            bestD = d;
        }
    }
    return best;
}

void hlRestoreScene(int slot) {
    if (!validSlot(slot)) return;
    const HighlightBuffer& b = *hlSlots[slot];
    rpResetRing();
    for (int k = 0; k < HL_FRAMES; k++) {
        const HighlightFrame& h = b.frames[k];
        ReplayFrame& f = rpRing.frames[k];
        for (int p = 0; p < MT_PERSONS; p++) {
            const HighlightPersonEntry& s = h.persons[p];
            ReplayPersonEntry& e = f.persons[p];
            e.x = s.pos[0];
            e.y = s.pos[1];
            e.z = s.pos[2];
            e.attByte = uint8_t(h.personWord[p]);
            e.attPacked = uint8_t(h.personWord[p] >> 8);
            e.attPoint[0] = e.attPoint[1] = 0;
            e.cueByte = 0;
            e.cut = 0;
            e.facing = s.facing;
            std::memcpy(&e.frame, &s.frameBits, 4);
            std::memcpy(&e.srcFrame, &s.srcFrameBits, 4);
            unpackMotion(s.motion, e);
            e.aux = s.aux;
            e.blendW = s.blend;
        }
        std::memcpy(f.ballQuat, h.frameWords, sizeof h.frameWords);
        f.ballX = h.ball[0];
        f.ballY = h.ball[1];
        f.ballZ = h.ball[2];
        f.ballCut = 0;
        f.ballTouch = h.ballState;
        f.bankA = h.bankIndex;
        f.bankB = h.extraWord;
        // Neither byte is set on f, so the next pass leaves them alone, and ring frame 0 gets none
        // from the scene.
        ReplayFrame& next = rpRing.frames[k + 1];  // 150 < 300: always a ring frame
        next.netByte = h.next[0];
        next.crowdCode = h.next[1];
    }
    // The last frame to show.
    int last = 0;
    const bool pitchEnd = leavesThePitch(hlDesc[slot].sceneClass);
    for (int k = 0; k < HL_FRAMES; k++) {
        const int16_t x = rpRing.frames[k].ballX;
        // Classes 6 to 8 also stop once ballX is 15940 or more from zero on either side. The
        // stopping frame is left out: a stop at frame 100 gives last 99.
        const bool stop = pitchEnd ? (x == RP_EMPTY_X || std::abs(int(x)) >= kFarFromHalfway) : x == RP_EMPTY_X;
        if (stop) break;
        last = k;
    }
    if (last > kLastPlayable) last = kLastPlayable;
    const int valid = hlCountFrames(slot);
    rpCursor.oldest = 0;
    rpCursor.newest = uint16_t(last);
    // The head keeps the last stored frame even where newest was cut shorter, because
    // hlResolveSeam needs it as its absolute starting point.
    rpCursor.lastWritten = uint16_t(valid > 0 ? valid - 1 : 0);
    rpCursor.frame = 0;
    rpCursor.subFrame = 0;
    const ReplayFrame& f0 = rpRing.frames[0];
    mtBall->pos[0] = f0.ballX;
    mtBall->pos[1] = f0.ballY;
    mtBall->pos[2] = f0.ballZ;
}

// Each frame before a head holds its difference to the following frame in sixteenths, so 48 before
// an x of 5000 becomes 5003. The sums replace the stored differences, so this must run only once
// after each restore.
void hlResolveSeam(int slot) {
    if (!validSlot(slot)) return;
    const int head = rpCursor.lastWritten % RP_RING_FRAMES;
    const int seam = hlDesc[slot].seam;
    for (int which = 0; which <= MT_PERSONS; which++) {
        // From the head back to the frame after the seam, then from the seam
        // (absolute) back to frame 0.
        auto walk = [&](int from, int to) {
            if (from < 0 || from >= RP_RING_FRAMES || axisOf(rpRing.frames[from], which, 0) == RP_EMPTY_X) return;
            for (int k = from - 1; k >= to; k--) {
                ReplayFrame& f = rpRing.frames[k];
                if (axisOf(f, which, 0) == RP_EMPTY_X) return;
                for (int a = 0; a < 3; a++)
                    axisOf(f, which, a) = int16_t(axisOf(rpRing.frames[k + 1], which, a) + axisOf(f, which, a) / 16);
            }
        };
        // With head 140 and seam 60, frames 139 to 61 build on 140, and 59 to 0 build on 60, which
        // is already absolute.
        if (seam < head) walk(head, seam + 1);
        walk(seam < head ? seam : head, 0);
    }
    rpCursor.oldest = 0;
    rpCursor.newest = uint16_t(head);
}

uint16_t hlFindResumeFrame() {
    if (rpCursor.newest < kShortScene) return HL_NO_FRAME;
    bool other = false;
    for (int k = kResumeFirst; k <= kResumeLast; k++) {
        const uint8_t s = rpRing.frames[k].ballTouch;
        // A resume state counts only after a different state was seen from frame 10 on. With state
        // 1 at 10-24, 5 at 25-29 and 2 at 30, the answer is 30.
        if (resumeState(s) && other) return uint16_t(k);
        if (!resumeState(s)) other = true;
    }
    return HL_NO_FRAME;
}

uint16_t hlFindLastGoalFrame() {
    const int last = rpCursor.newest;
    // A scene that ends on a goal frame has nothing after it. Otherwise goal frames 90-95 give 96.
    if (rpRing.frames[last].ballTouch == kGoalState) return HL_NO_FRAME;
    for (int k = last - 1; k >= 0; k--)
        if (rpRing.frames[k].ballTouch == kGoalState) return uint16_t(k + 1);
    return HL_NO_FRAME;
}

// Skips back over what follows the last goal run, then over the run itself: goal frames 90-95 give
// 89. A run reaching back to frame 0 gives 0.
uint16_t hlFindFrameBeforeGoal() {
    int k = rpCursor.newest;
    while (k >= 0 && rpRing.frames[k].ballTouch != kGoalState) k--;
    if (k < 0) return HL_NO_FRAME;
    while (k >= 0 && rpRing.frames[k].ballTouch == kGoalState) k--;
    return uint16_t(k < 0 ? 0 : k);
}

void hlComputeMarks(int slot) {
    if (slot < 0 || slot >= HL_SLOTS) return;
    HighlightMarks& m = hlMarks[slot];
    m.secondStart = m.markFrame = m.resumeFrame = HL_NO_FRAME;
    m.nearestPerson = 0;
    m.attackEnd = rpRing.frames[rpCursor.newest].ballX > 0 ? 1 : 0;
    if (rpCursor.oldest != 0 || rpCursor.newest == 0) return;
    const uint8_t kind = hlDesc[slot].sceneClass;
    if ((kind >= 9 && kind <= 13) || kind == 19 || kind == 20) {
        m.secondStart = 0;
        if (kind >= 19) m.nearestPerson = uint8_t(hlNearestPersonToBall());
        return;
    }
    m.resumeFrame = hlFindResumeFrame();
    if (kind == 21) {
        m.markFrame = hlFindLastGoalFrame();
        // A mark at 96 starts the second showing at 76; a mark below 20 leaves it unset, unlike
        // the clamp to 0 further down.
        if (m.markFrame >= kSecondLead && m.markFrame < HL_NO_FRAME) m.secondStart = uint16_t(m.markFrame - kSecondLead);
        return;
    }
    m.markFrame = hlFindFrameBeforeGoal();
    if (m.markFrame < HL_NO_FRAME) m.secondStart = m.markFrame < kSecondLead ? 0 : uint16_t(m.markFrame - kSecondLead);
}
