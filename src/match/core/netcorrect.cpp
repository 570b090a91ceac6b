// The client side of the online state correction: the snapshot decoders the
// peer packet handlers call, the smoothing of persons and ball towards the
// host's state, the arrival estimator, and the client's situation wrappers.
#include "match/core/netcorrect.h"

#include <cmath>
#include <cstring>

#include "match/actions/actions.h"
#include "match/control/control.h"
#include "match/control/padcontrol.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/netclient.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/sharedwords.h"
#include "match/core/shootout.h"
#include "match/core/situation.h"
#include "match/scenes/scenes.h"
#include "net/transport/netstate.h"
#include "net/transport/peerpacket.h"
#include "net/transport/transport.h"
#include "platform/host/system.h"
#include "render/fade.h"
#include "runtime/motion.h"

MtSnapPersonState mtSnapPerson;
MtSnapBallState mtSnapBall;
MtSnapClientState mtSnapClient;
MtSnapGaugeState mtSnapGauge;
uint32_t mtSnapSharedAim;
uint32_t mtSnapSharedKick;

namespace {

// A signed byte of velocity reaches about 81 units at this step, and a 16-bit position about
// 20971.
constexpr float kFine = 0.64f;    // units per count of the fine quantiser
constexpr float kCoarse = 2.56f;  // and of the coarse one
constexpr uint16_t kMotionRunWithBall = 93;
constexpr uint8_t kShootoutKickStep = 6;
constexpr uint8_t kShootoutResultStep = 5;

// Little-endian reads; callers have checked the length of the whole body.
uint16_t u16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
int16_t i16(const uint8_t* p) { return int16_t(u16(p)); }
uint32_t u32(const uint8_t* p) { return uint32_t(u16(p)) | uint32_t(u16(p + 2)) << 16; }

// The count wraps in 32 bits, so times may only be compared by unsigned subtraction, as
// mtSnapArrival does.
uint32_t nowMs() { return uint32_t(hostTicksNs() / 1000000u); }
float frameStep() { return sysMotionBankPtr->baseFrameStep; }
// A rate of 0 counts as 60, which avoids a division by zero and gives about 16.7 ms.
float frameMs() { return 1000.0f / float(mtFramesPerSecond ? mtFramesPerSecond : 60); }
int pictureVisible() { return grFadeIsClear(); }

int eventPending(uint32_t bit) {
    return netCheckEvent(&netEvents, 0, netGetLocalNode()->playerId, bit, 0) != 0;
}

// Peer bytes that name a person index nothing unless they are 0..22.
bool isPerson(uint8_t p) { return p < MT_PERSONS; }
bool isPersonOrNone(uint8_t p) { return p < MT_PERSONS || p == MT_PERSON_NONE; }
// Null stands for both a missing and an inactive controller, and callers skip the person then. The
// index is not checked here, so it must already be 0..22.
MotionCtrl* activeMotion(int person) {
    MotionCtrl* c = mtPersons[person].motion;
    return c && c->active ? c : nullptr;
}

// A controlled-person byte: 1..22 a person, 0 and 255 none; anything else is refused.
void takeControlled(int record, uint8_t p) {
    if (p == 0) p = MT_PERSON_NONE;
    if (p == MT_PERSON_NONE || isPerson(p)) PadControlRecords[record].person = p;
}
// Person 0 is left out here, so an empty controlled slot sent as 0 changes nobody's state.
void takeActionState(uint8_t person, uint8_t state) {
    if (isPerson(person) && person != 0) mtPersons[person].actionState = state;
}
// Unlike the controlled bytes, 0 is stored as it stands; a byte outside 0..22 keeps the previous
// holder.
void takeHolder(uint8_t p) {
    if (isPerson(p)) BallHolder = p;
}
void takeKickerPair(uint8_t kicker, uint8_t opponent) {
    if (isPersonOrNone(kicker)) SetPieceKicker = kicker;
    if (isPersonOrNone(opponent)) SetPiecePartner = opponent;
}
// Entry 0 is the newest. A refused byte keeps the old entry of its place, and the others are not
// shifted.
void takeTouchers(const uint8_t* newestFirst, int n) {
    for (int i = 0; i < n; i++)
        if (isPersonOrNone(newestFirst[i])) LastToucherHistory[i] = newestFirst[i];
}
// The four pair bytes hold two rows of two teams: bytes 0 and 1 fill row 0, bytes 2 and 3 fill row
// 1.
void takeTeamBytes(const uint8_t* defending, const uint8_t* tactics, const uint8_t* pairs) {
    for (int t = 0; t < 2; t++) {
        SideOutOfPossession[t] = defending[t];
        mtSnapClient.tacticBytes[t] = tactics[t];
        mtSnapClient.teamBytes[0][t] = pairs[t];
        mtSnapClient.teamBytes[1][t] = pairs[2 + t];
    }
}

// One snapshot through the picture's cover: only the first is taken at once.
int takeAtOnce() {
    if (pictureVisible()) {
        // A visible picture rearms the latch, so the next time it is covered one snapshot is again
        // taken at once.
        mtSnapClient.takeLatch = 0;
        return 0;
    }
    if (mtSnapClient.takeLatch) return 0;
    mtSnapClient.takeLatch = 1;
    return 1;
}

// Must run before finishSnapshot: the arrival estimate reads peerFrame, and mtSnapApplyBall
// recognises the first snapshot by received being 1. The frame number is the first word of the
// ball block.
void countSnapshot(const uint8_t* ball) {
    mtSnapClient.received++;
    mtSnapClient.lastReceiveMs = nowMs();
    mtSnapClient.peerFrame = u32(ball);
}

// The common tail of every kind: arrival, counters, ball and persons.
void finishSnapshot(const uint8_t* ball, float ballScale, const uint8_t* persons, float scale, bool compact,
                    const uint8_t* controlled) {
    const float correction = mtSnapArrival(mtSnapClient.peerFrame);
    // Reopens the extrapolation allowance that mtSnapClientSituation uses up one frame at a time.
    mtSnapClient.framesSince = 0;
    mtSnapClient.firstSnapshot = 1;
    // Asked once and shared by ball and persons, because the call changes the latch: a second call
    // under a covered picture would answer 0.
    const int take = takeAtOnce();
    mtSnapApplyBall(ball, ballScale, take);
    if (compact)
        mtSnapApplyPersonsCompact(persons, scale, correction, take, controlled);
    else
        mtSnapApplyPersons(persons, scale, correction, take);
}

// Kinds C and D under a covered picture: the kicker faces the goal it
// attacks (the corner aims at a point in front of it), else the aim word.
void aimKickerWhileCovered() {
    if (pictureVisible() || !isPerson(SetPieceKicker) || SetPieceKicker == 0) return;
    PersonRecord& k = mtPersons[SetPieceKicker];
    // Side 0 attacks towards positive x and the other side towards negative x, so the sign puts
    // the target at the right end.
    const float sign = k.side ? -1.0f : 1.0f;
    uint32_t facing;
    switch (mtGetSeqState(SEQ_1_SITUATION)) {
        case SIT_2_FREE_KICK:
        case SIT_9_GOAL_KICK: facing = mtAngleTo(mtBall->pos[0], mtBall->pos[2], sign * MT_HALF_LENGTH, 0.0f); break;
        case SIT_4_CORNER: facing = mtAngleTo(mtBall->pos[0], mtBall->pos[2], sign * 11417.0f, 0.0f); break;
        default: facing = mtSnapClient.aimWord & 0xffff; break;
    }
    k.restartFacing = facing;
    // The ball block applied afterwards replaces this direction, unless its state byte is 255 and
    // it is ignored.
    mtBall->dir = uint16_t(facing);
}

void takeCue(uint8_t cue, bool allowed) {
    if (allowed) mtCameraStateByte = cue;
}

}  // namespace

// A full turn is 65536, so -64 becomes 65472 and 65600 becomes 64.
uint32_t mtSnapWrapAngle(int32_t angle) { return uint32_t(angle) & 0xffff; }

// Compares the time since the last snapshot with the frames the host counted between the two, and
// returns the difference in frames for mtSnapPersonTarget. Positive means late. Until event 7 has
// set a reference there is nothing to compare, and the answer is 0.
float mtSnapArrival(uint32_t f) {
    MtSnapClientState& c = mtSnapClient;
    const uint32_t now = nowMs();
    if (!c.hasReference) {
        if (eventPending(7)) {
            c.hasReference = 1;
            c.refTimeMs = now;
            c.refFrame = f;
        }
        return 0.0f;
    }
    // Only the low four bits of the gap are kept, so it reads 0..15 and a gap of 16 frames reads
    // as 0.
    const uint8_t delta = uint8_t((f - c.refFrame) & 15);
    // The sum is kept by taking out the entry about to be overwritten, so it covers the last 16
    // gaps without a loop; this must come before the ring write.
    c.ringSum = c.ringSum - c.ring[c.ringIndex] + delta;
    c.ring[c.ringIndex] = delta;
    c.ringIndex = uint8_t((c.ringIndex + 1) & 15);
    // At 60 frames a second, 50 ms make 3 expected frames. If the host advanced 2, the difference
    // is 1, counted late and returned.
    const float expected = float(now - c.refTimeMs) / frameMs();
    c.refTimeMs = now;
    c.refFrame = f;
    const float diff = expected - float(delta);
    const float size = std::fabs(diff);
    if (size > 0.5f && size < 3.0f) {
        if (diff >= 0.0f)
            c.late++;
        else
            c.early++;
        return diff;
    }
    // Differences of 3 frames or more land here too and give no correction, as do those up to half
    // a frame.
    c.onTime++;
    return 0.0f;
}

void mtSnapApplyBall(const uint8_t* block, float scale, int take) {
    const uint8_t state = block[25];
    if (state == 255) return;  // no ball data in this snapshot
    MtSnapBallState& s = mtSnapBall;
    BallRecord* b = mtBall;
    for (int a = 0; a < 3; a++) s.recvPos[a] = float(i16(block + 12 + 2 * a)) * scale;
    s.word8 = u32(block + 8);
    s.value = i16(block + 18);
    s.word22 = u16(block + 22);
    s.subState = block[24];
    std::memcpy(s.flags, block + 26, 4);
    b->state = state;
    b->dir = u16(block + 20);
    const uint32_t stamp = u32(block + 4);
    // Measured against the stamp of the last position taken over whole, and before ownTime can
    // change below; the signed cast keeps it right when the stamp wraps.
    s.timeDiff = float(int32_t(stamp - s.ownTime));
    s.stampGap = int32_t(stamp - s.lastTime);
    s.lastTime = stamp;
    const bool first = take || mtSnapClient.received == 1;
    // The position is set outright unless the picture is visible and the ball is released with
    // sub-state 4. Only in that case is the gap left for mtSnapBallBlend to close, and ownTime
    // then keeps its old stamp.
    if (first || !pictureVisible() || !(b->state == BALL_RELEASED && s.subState == 4)) {
        for (int a = 0; a < 3; a++) b->pos[a] = s.recvPos[a];
        s.ownTime = stamp;
    }
    // Taken after the possible copy, so a ball that was set outright has an error of 0.
    for (int a = 0; a < 3; a++) s.error[a] = s.recvPos[a] - b->pos[a];
    if (isPersonOrNone(block[30])) mtPlayCase->current.person = block[30];
    s.applied = 1;
    s.smoothing = MT_SNAP_BALL_SMOOTHING;
}

void mtSnapPersonTarget(int person, float x, float y, float z, float vx, float vz, int take, float correction) {
    if (person < 0 || person >= MT_PERSONS) return;
    MtSnapPersonState& s = mtSnapPerson;
    PersonRecord& p = mtPersons[person];
    s.targetVel[person][0] = vx;
    s.targetVel[person][1] = vz;
    float t[3] = {x, y, z};
    const float size = std::fabs(correction);
    // The limits match those of mtSnapArrival. A correction of 1.5 with a velocity of 10 moves the
    // target by 10 units; height has no velocity here and stays as received.
    if (size > 0.5f && size < 3.0f) {
        // A late or early snapshot: move the target along its velocity.
        t[0] += correction * vx * 2.0f / 3.0f;
        t[2] += correction * vz * 2.0f / 3.0f;
    }
    for (int a = 0; a < 3; a++) s.target[person][a] = t[a];
    if (take) {
        for (int a = 0; a < 3; a++) p.pos[a] = t[a];
        p.vel[0] = vx;
        p.vel[1] = vz;
        // Reads the target facing, so the caller must have stored this snapshot's facing before
        // the call.
        p.facing = s.targetFacing[person];
    }
    float sq = 0.0f;
    for (int a = 0; a < 3; a++) {
        // After a take the position equals the target and the error is 0; otherwise
        // mtSnapPersonBlend works it off over the next frames.
        s.error[person][a] = t[a] - p.pos[a];
        sq += s.error[person][a] * s.error[person][a];
    }
    // 784 is 28 squared, which spares the root. Farther persons close a slightly larger share per
    // frame.
    s.blendPct[person] = sq <= 784.0f ? 22.5f : 25.0f;  // 28 units
}

// Brings a motion that is already the right one to the received frame, but only when it has
// drifted enough for the person's mode. A small drift is left alone, since each correction starts
// a new blend.
void mtSnapMotionTime(int person, float frame) {
    MotionCtrl* c = activeMotion(person);
    if (!c) return;
    MtSnapPersonState& s = mtSnapPerson;
    const float err = frame - c->frame;
    const float tolerance = 2.0f * frameStep();
    bool correct = false;
    switch (s.motionMode[person]) {
        case 2: correct = err > 0.0f; break;  // hold until the received frame passes ours
        case 1:
            // The retry count rises only on a drift beyond tolerance, and the second one corrects.
            // A snapshot within tolerance does not clear the count; a correction does.
            if (std::fabs(err) > tolerance && ++s.motionRetry[person] >= 2) correct = true;
            break;
        default: correct = std::fabs(err) > tolerance; break;
    }
    if (!correct) return;
    s.motionRetry[person] = 0;
    int blend = int(std::fabs(err));
    // The blend length follows the drift, held to 2..8: a drift of 5.7 gives 5, one of 0.9 gives 2
    // and one of 20 gives 8.
    blend = blend < 2 ? 2 : blend > 8 ? 8 : blend;
    // Called while the controller still holds the old frame, which the next line overwrites.
    sysMotionBlendFromPose(c, blend);
    c->frame = frame;
}

// Starts the received motion if another is playing, else only checks its time. Mirror and speed
// are set in both cases, so they follow the host even when the motion goes on.
void mtSnapPersonMotion(int person, uint32_t motion, float frame, int foot) {
    MotionCtrl* c = activeMotion(person);
    if (!c || motion >= uint32_t(MOTION_HEADER_IDS)) return;  // a motion the bank cannot hold
    mtSnapPerson.targetFrame[person] = frame;
    if (c->motionId != motion) {
        sysMotionBlendFromPose(c, 8);
        // A negative received frame starts the motion at 0, though targetFrame keeps the value as
        // sent.
        sysMotionStartAtFrame(c, int(motion), frame < 0.0f ? 0.0f : frame);
    } else {
        mtSnapMotionTime(person, frame);
    }
    c->mirror = uint8_t(foot ? 1 : 0);
    c->speed = (motion == kMotionRunWithBall ? 1.2f : 1.0f) * frameStep();
}

namespace {
// Where a person block keeps each field: arrays of 23, one entry a person.
struct PersonBlockLayout {
    int x, z;          // i16 positions
    int y;             // u8 height, coarse steps below the ground
    int vx, vz;        // i8 velocities, fine steps
    int facing;        // u8, the facing's high byte
    int motion, frame; // u16 motion id (top bit: mirrored) and i16 frame; -1: not in this block
};
// Offsets into the block: 16-bit arrays take 46 bytes and byte arrays 23. Person 5's x is at 92 +
// 10 = 102, and the last facing at 275, so a block needs 276 bytes.
constexpr PersonBlockLayout kFullBlock = {92, 138, 184, 207, 230, 253, 0, 46};
// The first 16 bytes hold four motion ids and four frames for the controlled persons. Here z comes
// before x, and the block ends after 200 bytes.
constexpr PersonBlockLayout kCompactBlock = {62, 16, 108, 131, 154, 177, -1, -1};

void applyPersonBlock(const uint8_t* block, const PersonBlockLayout& at, float scale, float correction, int take) {
    for (int i = 0; i < MT_PERSONS; i++) {
        // A person without an active controller keeps the old target, error and drift;
        // mtSnapExtrapolate skips the same persons.
        if (!activeMotion(i)) continue;
        PersonRecord& p = mtPersons[i];
        const float x = float(i16(block + at.x + 2 * i)) * scale;
        const float z = float(i16(block + at.z + 2 * i)) * scale;
        // y points down, so the height byte is negated: 10 gives -25.6, above the ground.
        const float y = -float(block[at.y + i]) * kCoarse;
        const float vx = float(int8_t(block[at.vx + i])) * kFine;
        const float vz = float(int8_t(block[at.vz + i])) * kFine;
        // Only the high byte is sent, so facings come in steps of 256: 0x40 gives 0x4000, a
        // quarter turn.
        const uint16_t facing = uint16_t(block[at.facing + i] << 8);
        mtSnapPerson.targetFacing[i] = facing;
        mtSnapPersonTarget(i, x, y, z, vx, vz, take, correction);
        if (at.motion >= 0) {
            const uint16_t m = u16(block + at.motion + 2 * i);
            mtSnapPersonMotion(i, m & 0x7fff, float(i16(block + at.frame + 2 * i)), m >> 15);
        }
        // The 16-bit cast gives the short way round: from 0xFF00 to 0x0100 is 512, not -65024. On
        // a take mtSnapPersonTarget has already set the facing, and the drift is 0.
        mtSnapPerson.facingDrift[i] = int16_t(uint16_t(facing - p.facing));
        if (take) p.facing = facing;
    }
}
}  // namespace

void mtSnapApplyPersons(const uint8_t* block, float scale, float correction, int take) {
    applyPersonBlock(block, kFullBlock, scale, correction, take);
}

void mtSnapApplyPersonsCompact(const uint8_t* block, float scale, float correction, int take,
                               const uint8_t controlled[4]) {
    // Places all the persons first; no motion is touched here, because the compact layout has -1
    // for it.
    applyPersonBlock(block, kCompactBlock, scale, correction, take);
    // Only the controlled persons carry their motion in the compact block.
    for (int k = 0; k < 4; k++) {
        const uint8_t p = controlled[k];
        if (p == 0 || !isPerson(p)) continue;
        // Slot k pairs the motion id at 2k with the frame at 8 + 2k, so the order must be that of
        // the controlled bytes in the same packet.
        const uint16_t m = u16(block + 2 * k);
        mtSnapPersonMotion(p, m & 0x7fff, float(i16(block + 8 + 2 * k)), m >> 15);
    }
}

// Like the other four kinds, a null or short body gives -1 before anything is changed. In all five
// the ball block takes 32 bytes and the persons follow it, here at 20 and 52.
int mtSnapApplyA(const uint8_t* body, uint32_t size) {
    if (!body || size < MT_SNAP_SIZE_A) return -1;
    countSnapshot(body + 20);
    for (int k = 0; k < 4; k++) takeControlled(k, body[8 + k]);
    for (int k = 0; k < 4; k++) takeActionState(body[8 + k], body[12 + k]);
    // Outside open play the camera cue is taken only while event 8 is pending.
    takeCue(body[16], mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY || eventPending(8));
    takeHolder(body[18]);
    finishSnapshot(body + 20, kFine, body + 52, kFine, false, nullptr);
    return 0;
}

int mtSnapApplyB(const uint8_t* body, uint32_t size) {
    if (!body || size < MT_SNAP_SIZE_B) return -1;
    countSnapshot(body + 60);
    BallLandingPoint[0] = i16(body + 8);
    BallLandingPoint[1] = i16(body + 10);
    KickLandingPoint[0] = i16(body + 12);
    KickLandingPoint[1] = i16(body + 14);
    takeHolder(body[16]);
    takeCue(body[17], !(mtGetSeqState(SEQ_1_SITUATION) == SIT_0_KICKOFF && !eventPending(8)));
    for (int k = 0; k < 4; k++) takeControlled(k, body[19 + k]);
    for (int i = 0; i < MT_PERSONS; i++) {
        mtPersons[i].actionState = body[23 + i];
        // This kind gives every person a state but no step, so the step goes back to 0.
        mtPersons[i].actionStep = 0;
    }
    takeTeamBytes(body + 46, body + 48, body + 50);
    // The sender's kicker pair is taken only in open play; in other situations the client keeps
    // its own.
    if (mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY) takeKickerPair(body[54], body[55]);
    takeTouchers(body + 56, 3);
    finishSnapshot(body + 60, kFine, body + 92, kFine, true, body + 19);
    return 0;
}

int mtSnapApplyC(const uint8_t* body, uint32_t size) {
    if (!body || size < MT_SNAP_SIZE_C) return -1;
    countSnapshot(body + 36);
    // Must be stored before aimKickerWhileCovered, which falls back on this word.
    mtSnapClient.aimWord = u32(body + 8);
    if (isPerson(SetPieceKicker) && SetPieceKicker != 0) {
        mtPersons[SetPieceKicker].storedAngles[0] = u16(body + 12);
        mtPersons[SetPieceKicker].kickWord = body[14];
    }
    takeHolder(body[15]);
    const bool cue = !(mtGetSeqState(SEQ_1_SITUATION) == SIT_2_FREE_KICK && !eventPending(8));
    takeCue(body[16], cue);
    if (cue) mtSnapClient.cameraHint = body[17];
    // A set byte starts recording; a zero byte does not stop it.
    if (body[18]) mtReplayRecording = 1;
    for (int k = 0; k < 4; k++) takeControlled(k, body[19 + k]);
    for (int k = 0; k < 4; k++) takeActionState(body[19 + k], body[23 + k]);
    takeTeamBytes(body + 27, body + 29, body + 31);
    aimKickerWhileCovered();
    // The persons' positions use the coarse step, four times the ball's, which widens their range
    // at the cost of precision.
    finishSnapshot(body + 36, kFine, body + 68, kCoarse, true, body + 19);
    return 0;
}

int mtSnapApplyD(const uint8_t* body, uint32_t size) {
    if (!body || size < MT_SNAP_SIZE_D) return -1;
    countSnapshot(body + 24);
    if (u16(body + 2) & 1) mtReplayRecording = 1;
    mtSnapClient.aimWord = u32(body + 8);
    if (isPerson(SetPieceKicker) && SetPieceKicker != 0) {
        mtPersons[SetPieceKicker].storedAngles[0] = u16(body + 12);
        mtPersons[SetPieceKicker].kickWord = body[15];
    }
    takeHolder(body[16]);
    for (int k = 0; k < 4; k++) takeControlled(k, body[17 + k]);
    const bool cue = !(mtGetSeqState(SEQ_1_SITUATION) == SIT_2_FREE_KICK && !eventPending(8));
    takeCue(body[21], cue);
    if (cue) mtSnapClient.cameraHint = body[22];
    aimKickerWhileCovered();
    // Uses the full person block, so each active person gets a motion, not just the controlled
    // four as in kind C.
    finishSnapshot(body + 24, kFine, body + 56, kCoarse, false, nullptr);
    return 0;
}

int mtSnapApplyE(const uint8_t* body, uint32_t size) {
    if (!body || size < MT_SNAP_SIZE_E) return -1;
    countSnapshot(body + 72);
    // The seed and the clock are 16-bit words: the send time follows at 4
    // and the controlled persons at 10.
    mtSetRandomSeed(u16(body + 2));
    const uint8_t hostStep = body[61];
    // The clock is sent in thirtieths of a second: 45 becomes 90 at 60 frames a second.
    // Multiplying first keeps the integer division from losing the fraction early.
    if (hostStep == kShootoutKickStep)
        mtSituationTimer = uint32_t(u16(body + 8)) * mtFramesPerSecond / 30;
    for (int k = 0; k < 4; k++) takeControlled(k, body[10 + k]);
    for (int i = 0; i < MT_PERSONS; i++) {
        mtPersons[i].actionState = body[14 + i];
        mtPersons[i].actionStep = body[37 + i];
    }
    // Records the host's step only; the client's own step, tested on the next line, is not changed
    // here.
    netPeerSeq[2] = hostStep;
    if (mtGetSeqState(SEQ_2_STEP) == kShootoutResultStep) mtShootoutResult = body[66];
    // Bits 0, 1 and 3 are copied both ways, while bit 2 can only switch recording on. A byte of
    // 0x0A sets the end flag and the kick flag and clears replay availability.
    const uint8_t flags = body[67];
    mtReplayAvailable = flags & 1;
    mtShootout.endFlag = (flags >> 1) & 1;
    if (flags & 4) mtReplayRecording = 1;
    penaltyShootoutKick = (flags >> 3) & 1;
    mtSnapClient.shootoutByte = body[68];
    takeTouchers(body + 69, 1);
    finishSnapshot(body + 72, kCoarse, body + 104, kCoarse, false, nullptr);
    return 0;
}

// Turns the person a quarter of the drift per unit of frame step, then halves the drift. With a
// step of 1, a drift of 512 turns 128 and leaves 256. The target velocity is copied here for
// mtSnapPersonBlend to move by.
void mtSnapFacingDrift(int person) {
    PersonRecord& p = mtPersons[person];
    int16_t& drift = mtSnapPerson.facingDrift[person];
    const int32_t share = int32_t(float(drift) * 0.25f * frameStep());
    p.facing = uint16_t(mtSnapWrapAngle(int32_t(p.facing) + share));
    // Division rounds towards zero, so a drift of 1 or -1 ends at 0; a right shift would leave -1
    // for good.
    drift = int16_t(drift / 2);
    p.vel[0] = mtSnapPerson.targetVel[person][0];
    p.vel[1] = mtSnapPerson.targetVel[person][1];
}

void mtSnapMotionStep(int person) {
    MotionCtrl* c = activeMotion(person);
    if (!c) return;
    // An alias id is swapped for the real motion at the same frame before the step, provided the
    // bank can hold that id.
    if (c->motionId == MOTION_ALIAS_FIRST) {
        const uint16_t real = scrSceneMotionOfAlias(c->motionId);
        if (real != MOTION_NONE && real < MOTION_HEADER_IDS) sysMotionStartAtFrame(c, real, c->frame);
    }
    sysMotionStep(c);
}

void mtSnapPersonBlend(int person) {
    PersonRecord& p = mtPersons[person];
    MtSnapPersonState& s = mtSnapPerson;
    for (int a = 0; a < 3; a++) {
        const float pct = s.blendPct[person] * (a == 1 ? 2.0f : 1.0f);  // height settles twice as fast
        // A share near zero leaves the axis alone, which is the state after mtSnapResetAll. A
        // share near the whole is skipped as well, unlike in mtSnapBallBlend.
        if (pct < 0.1f || pct > 99.9f) continue;
        const float share = s.error[person][a] * pct / 100.0f;
        // What the position gains the error loses, so nothing is applied twice: an error of 100 at
        // 22.5 percent moves 22.5 and leaves 77.5.
        p.pos[a] += share;
        s.error[person][a] -= share;
    }
    p.pos[0] += p.vel[0] * frameStep();
    p.pos[2] += p.vel[1] * frameStep();
    // y points down: a person can be in the air but never under the ground.
    if (p.pos[1] > 0.0f) p.pos[1] = 0.0f;
}

void mtSnapExtrapolate() {
    for (int i = 0; i < MT_PERSONS; i++) {
        if (!activeMotion(i)) continue;
        // The facing step comes first because it also sets the velocity that the blend adds to the
        // position.
        mtSnapFacingDrift(i);
        mtSnapMotionStep(i);
        mtSnapPersonBlend(i);
    }
    mtSnapClient.firstSnapshot = 0;
}

void mtSnapBallBlend() {
    const float pct = mtSnapBall.smoothing;
    if (pct < 0.1f) return;
    for (int a = 0; a < 3; a++) {
        // At 99.9 percent or more the whole error goes in one frame, leaving exactly 0.
        const float share = pct >= 99.9f ? mtSnapBall.error[a] : mtSnapBall.error[a] * pct / 100.0f;
        mtBall->pos[a] += share;
        mtSnapBall.error[a] -= share;
    }
}

void mtSnapBallPredict() {
    MtSnapBallState& s = mtSnapBall;
    BallRecord* b = mtBall;
    for (int a = 0; a < 3; a++) {
        s.prevDisplacement[a] = s.displacement[a];
        s.displacement[a] = (b->pos[a] - b->prevPos[a]) * 0.1f;
    }
    // Classes are tried from the heaviest down and the first match wins. A time difference of 100,
    // a turn of 5000 and a stamp gap of 9000 give kind 2, though the gap alone could also give 1.
    s.kind = 0;
    // Widened first, because the absolute value of the lowest 32-bit number does not fit in 32
    // bits.
    const int64_t diffSize = std::abs(int64_t(s.stampGap));
    if (std::fabs(s.timeDiff) >= 8000.0f)
        s.kind = 3;
    else if (mtAngleDiff(b->dir, b->prevDir) > 4096 && diffSize > 8192)
        s.kind = 2;
    else if (s.applied && diffSize >= 4097 && s.flags[3] == 0)
        s.kind = 1;
    // The correction goes in before the ball's own step, so that step starts from the corrected
    // position.
    mtSnapBallBlend();
    ballUpdateInPlay();
}

void mtSnapResetAll() {
    // One below the limit, so mtSnapClientSituation allows a single extrapolated frame and then
    // waits for the next snapshot.
    mtSnapClient.framesSince = MT_SNAP_MAX_EXTRAPOLATION - 1;
    mtSnapClient.firstSnapshot = 0;
    for (int a = 0; a < 3; a++) mtSnapBall.recvPos[a] = mtSnapBall.error[a] = 0.0f;
    std::memset(mtSnapPerson.target, 0, sizeof mtSnapPerson.target);
    std::memset(mtSnapPerson.error, 0, sizeof mtSnapPerson.error);
    // A zero share keeps mtSnapPersonBlend from correcting anyone until a new target sets it
    // again.
    std::memset(mtSnapPerson.blendPct, 0, sizeof mtSnapPerson.blendPct);
    std::memset(mtSnapPerson.targetVel, 0, sizeof mtSnapPerson.targetVel);
    std::memset(mtSnapPerson.facingDrift, 0, sizeof mtSnapPerson.facingDrift);
}

void mtSnapPeerState(const uint8_t* status, uint32_t size) {
    // The status packet's levels 0, 1 and 2 of the sender's sequence are at 12, 13 and 14.
    if (!status || size < 15) return;
    // The same word that mtSnapApplyE sets from its step byte; the other two levels are not stored
    // here.
    netPeerSeq[2] = status[14];
}

// The search starts at 1, so person 0 is not found, and the lowest active match wins. Bad
// arguments and no match both give MT_PERSON_NONE.
uint8_t mtSnapFindPerson(int team, int slot) {
    if (team < 0 || team > 1 || slot < 0 || slot >= MT_SQUAD_SLOTS) return MT_PERSON_NONE;
    for (int i = 1; i < MT_PERSONS; i++) {
        const PersonRecord& p = mtPersons[i];
        if (p.team == team && p.squadSlot == slot && activeMotion(i)) return uint8_t(i);
    }
    return MT_PERSON_NONE;
}

// The client wrappers of the situation handlers: the correction step, then
// the handler where the client runs one (in open play the persons and the
// ball move only by snapshots and extrapolation).
void mtSnapClientSituation(int situation, void (*handler)()) {
    const bool frozen = netClientFrozen != 0;
    // Without new snapshots the count reaches the limit and persons and ball stop being moved
    // here, instead of running on old velocities.
    if (!frozen && mtSnapClient.framesSince < MT_SNAP_MAX_EXTRAPOLATION) {
        mtSnapClient.framesSince++;
        mtSnapExtrapolate();
        mtSnapBallPredict();
    }
    if (situation == SIT_1_OPEN_PLAY) return;
    // Done before the handler runs, so the handler already finds the holder as the newest toucher.
    if (situation == SIT_28_PLACED_RESTART && !frozen && BallHolder != 0 && isPerson(BallHolder))
        LastToucherHistory[0] = BallHolder;
    if (handler) handler();
}

void mtSnapGaugeReset() { mtSnapGauge = MtSnapGaugeState{}; }

namespace {
// Pad command bits: 0..7 the stick directions (5 and 7 turn the restart aim),
// 8 cancels the buttons, 9..15 the action buttons.
constexpr uint32_t kDirectionBits = 0x00ff;
constexpr uint32_t kCancelBit = 0x0100;
constexpr uint32_t kActionBits = 0xfe00;
constexpr uint32_t kTurnLeftBit = 0x0080;
constexpr uint32_t kTurnRightBit = 0x0020;
constexpr int32_t kAimTurn = 64;  // restart aim turn per frame
}  // namespace

void mtSnapApplyPadCommand(int slot, int person) {
    if (person < 0 || person >= MT_PERSONS) return;
    PersonRecord& p = mtPersons[person];
    if (slot < 0 || slot >= PAD_INPUT_SLOTS) {
        // The command, held and stick words are not cleared on this path and keep their last
        // values.
        p.controlByte = 2;  // no controller drives it any more
        return;
    }
    const PadInputSlot& c = MatchInputBlock[slot];
    uint32_t cmd = c.pressed;
    p.heldWord = c.held;
    p.stickStrength = uint16_t(plGetSlotStrengthA(uint32_t(slot)));
    p.stickAngle = uint16_t(plGetSlotWordA(uint32_t(slot)));
    // Only the action buttons go; the cancel bit itself stays, so 0x8180 becomes 0x0180.
    if (cmd & kCancelBit) cmd &= ~kActionBits;
    if (mtScoreUpdateByte) cmd &= kDirectionBits;  // the scoreboard sequence lets only the stick through
    p.commandWord = cmd;
}

// Turns the restart aim by the kicker's pad command, which mtSnapApplyPadCommand must have filled
// before. With both turn bits set, the first test wins.
void mtSnapAimStep(uint32_t range) {
    if (!pictureVisible() || !isPerson(SetPieceKicker) || SetPieceKicker == 0) return;
    PersonRecord& k = mtPersons[SetPieceKicker];
    int32_t f = int32_t(k.restartFacing & 0xffff);
    if (k.commandWord & kTurnLeftBit)
        f += kAimTurn;
    else if (k.commandWord & kTurnRightBit)
        f -= kAimTurn;
    uint32_t w = mtSnapWrapAngle(f);
    // The aim stays within range of the angle the kicker lined up on.
    const int32_t base = k.storedAngles[0];
    // The signed 16-bit distance holds across the wrap: from 65500 to 20 is 56.
    const int32_t d = int16_t(uint16_t(w - uint32_t(base)));
    // Capped at half a turn, the most a signed 16-bit distance can show; a larger range could not
    // be compared.
    const int32_t r = int32_t(range > 32767 ? 32767 : range);
    // With a base of 1000 and a range of 500, an aim of 1564 is set back to 1500.
    if (d > r) w = mtSnapWrapAngle(base + r);
    if (d < -r) w = mtSnapWrapAngle(base - r);
    k.restartFacing = w;
    // The shared copy is written after the limits, so it matches the kicker's facing.
    mtSnapSharedAim = w;
}

void mtSnapKickNotify(int person) {
    if (person < 0 || person >= MT_PERSONS) return;
    const uint8_t power = mtSnapGauge.power[person];
    // The shared word and the action request take the same reading of the gauge.
    mtSnapSharedKick = power;
    actNotifyKickRequest(person, power);
}

namespace {
constexpr uint32_t kShotBit = 0x8000;
constexpr float kUnitsPerScaled = 2.56f;
// Rounds towards zero, so 500 here stands for 1280 world units.
int32_t scaled(float v) { return int32_t(v / kUnitsPerScaled); }
float groupSigned(const PersonRecord& p, float x) { return p.side ? -x : x; }
int motionClass(const PersonRecord& p) {
    const MotionCtrl* m = p.motion;
    return m && m->header ? m->header->kindByte >> 1 : -1;
}
}  // namespace

// Answers 1 when the person cannot reach or kick the ball; an index out of range counts as away.
int mtSnapBallAwayTest(int person) {
    if (person < 0 || person >= MT_PERSONS) return 1;
    const PersonRecord& p = mtPersons[person];
    const int64_t dx = int64_t(scaled(mtBall->pos[0])) - scaled(p.pos[0]);
    const int64_t dz = int64_t(scaled(mtBall->pos[2])) - scaled(p.pos[2]);
    // Both axes must be beyond 500: a ball 600 off in x but level in z goes on to the height test.
    if ((dx > 500 || dx < -500) && (dz > 500 || dz < -500)) return 1;
    const int32_t h = scaled(mtBall->pos[1]);
    if (h > 100 || h < -100) return 1;
    // Falls, dives and the keeper's motions cannot kick.
    const int c = motionClass(p);
    // A person without a motion header has class -1, which is not in the list, so the answer is 0.
    return c == 9 || c == 10 || (c >= 12 && c <= 23);
}

// The ball's x is mirrored by side so that positive means the half being attacked. A ball exactly
// on the halfway line answers 0.
int mtSnapAttackHalfTest(int person) {
    if (person < 0 || person >= MT_PERSONS) return 0;
    const PersonRecord& p = mtPersons[person];
    return groupSigned(p, mtBall->pos[0]) > 0.0f && (p.commandWord & kShotBit) != 0;
}

void mtSnapCameraHint() {
    if (eventPending(8)) mtCameraStateByte = 2;
}

// With the flag down, mtSnapBallPredict no longer picks kind 1 until another ball block is
// applied.
void mtSnapClearApplied() { mtSnapBall.applied = 0; }

// Goes further than mtSnapResetAll: the counters, arrival reference, gauge and shared words start
// over as well.
void mtSnapStateReset() {
    mtSnapPerson = MtSnapPersonState{};
    mtSnapBall = MtSnapBallState{};
    mtSnapClient = MtSnapClientState{};
    mtSnapGauge = MtSnapGaugeState{};
    mtSnapSharedAim = mtSnapSharedKick = 0;
}
