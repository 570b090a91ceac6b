/*
 * Stops play for a player who has lain too long and begins the restart that follows.
 * injCheckStoppage stores the ball's place in RestartPoint, fills injStoppage and switches to
 * situation 30; sit28Start and sit28Prepare are the first steps of situation 28 and work from the
 * same point. RestartPoint has to be set first, since spLastActiveOfHalf reads its x to choose a
 * side. Online, injSendStopState sends the host's state and injReadStopState checks and unpacks
 * that layout.
 */
#include "match/camera/records/injurystop.h"

#include <cmath>
#include <cstring>

#include "match/camera/camera.h"
#include "match/camera/records/pendingstops.h"
#include "match/core/behaviours.h"
#include "match/control/control.h"
#include "match/core/ball.h"
#include "match/core/goal.h"
#include "match/core/hud.h"
#include "match/core/openplay.h"
#include "match/core/proximity.h"
#include "match/core/frame.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/reads.h"
#include "match/core/seqstate.h"
#include "match/core/snapshot.h"
#include "match/setpiece/restart.h"
#include "match/setpiece/taker.h"
#include "match/teamai/framesteps.h"
#include "match/teamai/injury.h"
#include "net/transport/peerpacket.h"
#include "net/transport/restartsync.h"
#include "net/transport/transport.h"
#include "runtime/fade.h"

InjuryStoppageData injStoppage;

namespace {

constexpr uint8_t kKeeperA = 1, kKeeperB = 12;
constexpr uint32_t kOutfieldSeconds = 15;  // an outfield player lies this long before play stops
constexpr float kNearGoalX = 7961.0f;      // the ball this deep and this central: play goes on
constexpr float kNearGoalZ = 6440.0f;
constexpr uint8_t kSitInjuryStop = 30;
constexpr uint8_t kSitInjuryRestart = 28;
constexpr int kStopRetrySlot = 6;
constexpr uint8_t kRestartKindInjury = 9;  // the taker is the last active player of the restart's half
constexpr int kInjuryLossWeight = 20;      // the stoppage time the treatment adds

// The fields lie end to end: 20 + 23 states = 43, + 23 steps = 66, + 2 pad bytes = 68, + 124 ball
// bytes = 192, and the 23 person blocks fill the rest up to 836. Packing and reading share these
// offsets.
constexpr size_t kOffSeq = 2, kOffCheck = 4, kOffCheckNot = 6, kOffX = 8, kOffZ = 12, kOffClock = 16;
constexpr size_t kOffStates = 20, kOffSteps = 43, kOffPad = 66, kOffBall = 68, kOffPersons = 192;
static_assert(kOffPersons + INJ_STOP_PERSONS * sizeof(NetPersonSnapshot) == INJ_STOP_PACKET_BYTES);
static_assert(kOffBall + INJ_STOP_BALL_BYTES == kOffPersons);

constexpr int kAllPeers = -1;
constexpr uint16_t kCheckRange = 65535;

void put16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void put32(uint8_t* p, uint32_t v) {
    put16(p, uint16_t(v));
    put16(p + 2, uint16_t(v >> 16));
}
void putFloat(uint8_t* p, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    put32(p, bits);
}

// Building has side effects: it draws a new check value, stores the answers expected for it and
// notes the clock it packs in injStoppage.word.
void fillStopState(uint8_t* out) {
    std::memset(out, 0, INJ_STOP_PACKET_BYTES);
    put16(out, INJ_STOP_PACKET_TYPE);
    put16(out + kOffSeq, netSyncCopies.sequence);
    const uint16_t r = uint16_t(sysRandom(kCheckRange));
    put16(out + kOffCheck, r);
    put16(out + kOffCheckNot, uint16_t(~r));
    // The peer's answers are checked against both pairs.
    netSyncCopies.expectedCheck[0] = netSyncCopies.expectedCheck[2] = uint16_t(~r);
    netSyncCopies.expectedCheck[1] = netSyncCopies.expectedCheck[3] = r;
    putFloat(out + kOffX, RestartPoint[0]);
    putFloat(out + kOffZ, RestartPoint[2]);
    put32(out + kOffClock, mtRemainingTicks);
    injStoppage.word = mtRemainingTicks;
    for (int i = 0; i < INJ_STOP_PERSONS; i++) {
        out[kOffStates + i] = mtPersons[i].actionState;
        out[kOffSteps + i] = uint8_t(mtPersons[i].actionStep);
    }
    netFillMatchSummary(out + kOffBall);
    // A hidden person's block stays all zero: the peer reads that as hidden.
    for (int i = 0; i < INJ_STOP_PERSONS; i++)
        if (mtMotionActive(&mtPersons[i])) netPackPerson(out + kOffPersons + i * sizeof(NetPersonSnapshot), i, 1, 1);
}

uint16_t get16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t get32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
float getFloat(const uint8_t* p) {
    const uint32_t bits = get32(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
bool pointSound(float v) { return std::isfinite(v) && std::fabs(v) <= INJ_STOP_POINT_LIMIT; }

// Both limits count as near, and fabs covers either goal: x -8000 with z 100 is near, x -8000 with
// z 7000 is not.
bool ballNearGoal() { return std::fabs(mtBall->pos[0]) >= kNearGoalX && std::fabs(mtBall->pos[2]) <= kNearGoalZ; }

}  // namespace

void injStoppageReset() { injStoppage = InjuryStoppageData{}; }

int injStoppageSnapBlocks(MtSnapBlock out[1]) {
    out[0] = {&injStoppage, sizeof injStoppage};
    return 1;
}

// Scans downwards, so 1 or 12 is reached only when the ten above are inactive. A point at x -500
// tries 11 first; x exactly 0 starts at 22.
int spLastActiveOfHalf() {
    const int first = RestartPoint[0] < 0.0f ? 1 : 12;
    for (int i = first + 10; i >= first; --i)
        if (mtPersonIsActive(&mtPersons[i])) return i;
    return first;
}

int injPeerInStop() { return netPeerSeq[1] == kSitInjuryStop || netPeerSeq[1] == kSitInjuryRestart; }

int injCheckStoppage() {
    const uint32_t lying = uint32_t(taiMaskPlayersInState70());
    if (!lying) return 0;
    int injured = 0;
    // Starts below zero so that a player with 0 lying frames can still be picked; on a tie the
    // lower number stays.
    int32_t longest = -1;
    for (int i = 1; i <= 22; ++i) {
        if (!(lying & (1u << (i - 1)))) continue;
        const int32_t t = taiLyingFrames(i);
        if (t > longest) {
            longest = t;
            injured = i;
        }
    }
    const int32_t f = int32_t(mtFramesPerSecond);
    const bool keeperDown = taiLyingFrames(kKeeperA) >= f || taiLyingFrames(kKeeperB) >= f;
    // f is one second of frames: at 50 a second an outfield player needs 750, a keeper 50. A
    // keeper can end play while injuredPerson names someone else: keeper at 60 frames, person 7 at
    // 200, gives 7.
    if (longest < int32_t(kOutfieldSeconds) * f && !keeperDown) return 0;
    if (ballNearGoal()) return 0;
    RestartPoint[0] = mtBall->pos[0];
    RestartPoint[2] = mtBall->pos[2];
    injStoppage.injuredPerson = uint8_t(injured);
    injStoppage.word = 0;
    injStoppage.armed = 1;
    // spLastActiveOfHalf reads the RestartPoint just stored. With x below 0 it gives one of 1 to
    // 11, and an injured player of that person's team makes the kind 2.
    injStoppage.restartKind = mtPersons[spLastActiveOfHalf()].team == mtPersons[injured].team ? 2 : 1;
    mtSetSeqState(SEQ_1_SITUATION, kSitInjuryStop);
    if (netIsActive() && netIsHost()) {
        netPostSyncRecord(injSendStopState, injPeerInStop, kStopRetrySlot);
        netChangeSituation(kSitInjuryStop);
    }
    return 1;
}

// Substitutions come first: on 1 or 2 it returns before any of the restart is set up, leaving the
// rest to spHandleSubstitutions or to step PLACED_10_RESTART_HOOK.
void sit28Start() {
    const int due = taiCheckSubstitutionNeed();
    if (due == 1) {
        spHandleSubstitutions();
        return;
    }
    if (due == 2) {
        mtSetSeqState(SEQ_2_STEP, PLACED_10_RESTART_HOOK);
        return;
    }
    mtRestartKind = kRestartKindInjury;
    spRestartPrepare();
    mtGoalNetSetRestFlag();
    mtAddLossTime(kInjuryLossWeight);
    SetPieceKicker = uint8_t(spLastActiveOfHalf());
    SetPiecePartner = MT_PERSON_NONE;
    spSetupRestartTaker();
    mtSetAllPlayersBehaviour(BEH_2_FREE_KICK_SETUP);
    RestartWaitFrames = 0;
    mtHudRequest11Set();
    if (netIsActive()) netOnSituationStart();
    mtSetSeqState(SEQ_2_STEP, PLACED_1_SCENE_CHECK);
}

// A nonzero answer means players still walk: the step stays and nothing below runs.
// SetPieceSkipByte drops the wait.
int sit28Prepare() {
    if (!SetPieceSkipByte)
        if (const int walking = spPlayersWalking()) return walking;
    if (const uint32_t bank = taiGetNeededSetPieceBank(0)) taiLoadSetPieceBank(bank);
    taiShowMatchScene(0);
    mtSetSeqState(SEQ_2_STEP, PLACED_6_SETUP);
    return 0;
}

// A resend (the peer has not reported the stop yet) goes out unchanged.
void injSendStopState() {
    int built = 0;
    uint8_t* out = netGetIndexedBlock(kStopRetrySlot, &built);
    if (!out) return;
    // A refill would draw another check value and overwrite the expected answers, so a reply to
    // the copy already sent would no longer match.
    if (!built) fillStopState(out);
    netSend(kAllPeers, 0, out, INJ_STOP_PACKET_BYTES);
}

int injReadStopState(const uint8_t* in, size_t len, uint32_t periodTicks, InjuryStopPacket* out) {
    // The exact length is tested before any read, which keeps the fixed offsets below inside the
    // buffer.
    if (!in || !out || len != INJ_STOP_PACKET_BYTES) return 0;
    if (get16(in) != INJ_STOP_PACKET_TYPE) return 0;
    // The check value and its complement only tell a garbled packet.
    if (uint16_t(get16(in + kOffCheck) ^ get16(in + kOffCheckNot)) != 0xffff) return 0;
    // Filled locally and copied out at the end, so a rejection midway leaves out as it was.
    InjuryStopPacket p{};
    p.seq = get16(in + kOffSeq);
    p.check = get16(in + kOffCheck);
    p.restartX = getFloat(in + kOffX);
    p.restartZ = getFloat(in + kOffZ);
    if (!pointSound(p.restartX) || !pointSound(p.restartZ)) return 0;
    p.clock = get32(in + kOffClock);
    if (p.clock > periodTicks) return 0;
    if (in[kOffPad] || in[kOffPad + 1]) return 0;
    std::memcpy(p.actionState, in + kOffStates, INJ_STOP_PERSONS);
    std::memcpy(p.actionStep, in + kOffSteps, INJ_STOP_PERSONS);
    std::memcpy(p.ball, in + kOffBall, INJ_STOP_BALL_BYTES);
    for (int i = 0; i < INJ_STOP_PERSONS; i++) {
        const uint8_t* b = in + kOffPersons + i * sizeof(NetPersonSnapshot);
        NetPersonSnapshot s;
        std::memcpy(&s, b, sizeof s);
        bool empty = true;
        for (size_t k = 0; k < sizeof s; k++) empty = empty && b[k] == 0;
        // A block that is not all zero must carry the facing's high byte as its state: facing
        // 0x4A10 needs 0x4A.
        if (!empty && (s.spare != 0 || s.state != uint8_t(uint16_t(s.facing) >> 8))) return 0;
        p.shown[i] = empty ? 0 : 1;
        p.persons[i] = s;
    }
    *out = p;
    return 1;
}
