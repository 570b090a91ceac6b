// Offside: marking at the pass, the call on a touch or on involvement, the
// delayed decision and the offside packet of an online match.
#include "match/core/offside.h"
#include "match/core/openplay.h"

#include <cmath>
#include <cstring>

#include "match/camera/camera.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/dressing.h"
#include "match/core/foul.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/sharedwords.h"
#include "match/core/random.h"
#include "match/teamai/refcalls.h"
#include "net/transport/peerpacket.h"
#include "net/transport/snapshot.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/teamai.h"
#include "net/online/online.h"
#include "net/transport/transport.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "runtime/view.h"
#include "match/core/actionstates.h"

// Offside runs from the pass to the restart through the shared refOffside record.
// taiMarkOffsidePlayers measures the line at the pass and marks the passer's team-mates beyond it.
// A later touch, or the per-frame involvement test, turns one mark into a countdown, and
// refOffsideStep ends that countdown with the restart set up or the call dropped. The sentinel
// REF_OFFSIDE_NONE in delay means no call is running, and new marks and new calls are both refused
// while one is. On the host the decision also queues a packet built from the same record.
RefOffsideState refOffside;

namespace {
constexpr float kLineMargin = 64.0f;       // a quarter metre past the second-last defender
constexpr float kRearmost = -13465.0f;     // own goal line in attack terms
constexpr float kRestartMaxX = 13337.0f;   // a free kick stays half a metre inside the goal line
constexpr float kRestartMaxXMode5 = 12057.0f;
constexpr float kRestartMaxZ = 8601.0f;    // and half a metre inside the touch line
constexpr float kLiftedBall = -409600.0f;  // a ball this high calls nobody
constexpr float kReachSq = 65536.0f;       // 1 m, squared
constexpr float kNearOpponentSq = 1048576.0f;  // 4 m, squared
constexpr float kDropDistanceSq = 26214400.0f; // 20 m, squared
constexpr int kPacketSlot = 0;

// Block (= direction flag) of a person 1..22; the referee has none.
int blockOf(int person) { return person >= 12 ? 1 : 0; }
int firstOfBlock(int d) { return d ? 12 : 1; }
// Multiplying x by this sign gives attack terms, where larger means nearer the goal the block
// attacks, so one comparison serves both directions.
float signOf(int d) { return d ? -1.0f : 1.0f; }
bool isPlayer(int person) { return person >= 1 && person <= 22; }

// Squared distance on the ground only; height is left out, so a ball overhead can still count as
// near and needs its own height test.
float ballDistSq(const PersonRecord& p) {
    const float dx = p.pos[0] - mtBall->pos[0];
    const float dz = p.pos[2] - mtBall->pos[2];
    return dx * dx + dz * dz;
}

bool amongNewestTouchers(int person, int n) {
    for (int i = 0; i < n; i++)
        if (LastToucherHistory[i] == person) return true;
    return false;
}

void clearMarks() {
    refOffside.markedDir = REF_NO_MARKS;
    refOffside.markMask = 0;
}

// The involvement test: a marked player who can reach the ball or stands close
// to an opponent is called as if he had touched it.
void involvementStep() {
    RefOffsideState& s = refOffside;
    // Counts every step, even with nothing marked. Marking sets it to zero, so while marks stand
    // it holds the steps since the pass.
    s.frameCounter++;
    if (s.markedDir == REF_NO_MARKS || s.markMask == 0 || s.delay != REF_OFFSIDE_NONE) return;
    const uint8_t bs = mtBall->state;
    if (!(bs == 1 || bs == 2 || bs == 3 || bs == 8)) return;
    const int d = s.markedDir & 1;
    const int first = firstOfBlock(d), otherFirst = firstOfBlock(d ^ 1);
    const float sg = signOf(d);
    for (int k = 0; k < 11; k++) {
        if (!(s.markMask & (1u << k))) continue;
        const int i = first + k;
        PersonRecord& p = mtPersons[i];
        const uint8_t st = p.actionState;
        const bool watching = st == ACT_2_FIRST_TOUCH || st == ACT_3_DRIBBLE || st == ACT_11_PASS_RECEIVER || (st == ACT_27_RECEIVE_RUN && p.actionStep != 64 && p.actionStep != 160);
        if (!watching) continue;
        // Both conditions are needed: the ball within 1 m of the player, and past his direction's
        // line by the quarter-metre margin.
        const bool canReach =
            ballDistSq(p) < kReachSq && sg * mtBall->pos[0] > sg * DirectionLine[d] + kLineMargin;
        int nearest = -1;
        // Starting at the 1 m limit instead of a huge value means an opponent counts only if he is
        // himself within 1 m of the ball; otherwise nearest stays -1.
        float best = kReachSq;
        for (int o = otherFirst; o < otherFirst + 11; o++) {
            if (!mtPersonIsActive(&mtPersons[o])) continue;
            const float q = ballDistSq(mtPersons[o]);
            if (q < best) {
                best = q;
                nearest = o;
            }
        }
        bool close = false;
        if (nearest >= 0) {
            // distTo is compared with squared limits, so it holds squared distances. An opponent
            // within 1 m is enough alone; between 1 m and 4 m the two must also face more than
            // 16384 angle units apart.
            const float e = float(p.distTo[nearest]);
            close = (e < kNearOpponentSq && mtAngleDiff(p.facing, mtPersons[nearest].facing) > 16384) ||
                    e < kReachSq;
        }
        const bool coin = st != ACT_4_SHOT || mtRandom(2) != 0;
        // The first successful call ends the loop, so one player at most is called per step. If
        // the situation is not open play, the callee wipes the marks and the remaining passes find
        // an empty mask.
        if ((canReach || close) && mtBall->pos[1] >= kLiftedBall && coin && taiCheckOffsideOnTouch(i)) return;
    }
}

// Writes the low byte first whatever the machine's own byte order, so the packet layout stays
// fixed.
void packetPut16(uint8_t* at, uint16_t v) {
    at[0] = uint8_t(v);
    at[1] = uint8_t(v >> 8);
}
void packetPut32(uint8_t* at, uint32_t v) {
    for (int i = 0; i < 4; i++) at[i] = uint8_t(v >> (8 * i));
}
void packetPutF(uint8_t* at, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    packetPut32(at, v);
}

uint8_t firstActiveOf(int group) {
    const int first = firstOfBlock(group);
    for (int i = first; i < first + 11; i++)
        if (mtPersonIsActive(&mtPersons[i])) return uint8_t(i);
    return MT_PERSON_NONE;
}
}  // namespace

// Finds the two defenders nearest their own goal in one pass and returns the second one's x plus
// the margin, in pitch coordinates. With defenders at 13000, 6000 and 2000 for direction 0, m1 is
// 13000 and m2 is 6000, giving 6064. The ball's position plays no part.
float refOffsideLine(int d) {
    d &= 1;
    const int defenders = firstOfBlock(d ^ 1);
    const float s = signOf(d);
    float m1 = kRearmost, m2 = kRearmost;
    for (int i = defenders; i < defenders + 11; i++) {
        if (!mtPersonIsActive(&mtPersons[i])) continue;
        const float v = s * mtPersons[i].pos[0];
        if (v > m1) {
            m2 = m1;
            m1 = v;
        } else if (v > m2) {
            m2 = v;
        }
    }
    // One defender (or none) leaves the halfway line.
    return m2 + kLineMargin < 0.0f ? 0.0f : s * (m2 + kLineMargin);
}

// Answers for one team-mate but refreshes the line, the distances and the masks for the passer's
// whole block, so callers change shared state by asking.
int refOffsidePosition(int passer, int mate) {
    if (!isPlayer(passer) || !mtIsValidPerson(mate)) return 0;
    RefOffsideState& s = refOffside;
    const int d = blockOf(passer);
    const float line = refOffsideLine(d);
    s.lineX = line;
    s.previousDir = s.currentDir;
    s.currentDir = uint8_t(d);
    // Entry 1 keeps the preceding measurement and entry 0 is rebuilt. This happens on each call,
    // not once per pass, so testing several team-mates moves the history on several times.
    for (auto& pair : s.masks) {
        pair[1] = pair[0];
        pair[0] = 0;
    }
    const int first = firstOfBlock(d);
    const float sg = signOf(d);
    for (int k = 0; k < 11; k++) {
        // Positive means beyond the line, in units of 256 per metre. A distance of 100 sets masks
        // 0 and 2, 800 sets 0 and 4, -100 sets only 1, and -500 sets none. Inactive players are
        // measured too.
        const float dist = (mtPersons[first + k].pos[0] - line) * sg;
        s.beyond[k] = dist;
        const uint16_t bit = uint16_t(1u << k);
        if (dist > 0.0f) s.masks[0][0] |= bit;                       // beyond the line
        if (dist > -256.0f && dist <= 0.0f) s.masks[1][0] |= bit;    // up to a metre behind it
        if (dist > 0.0f && dist <= 256.0f) s.masks[2][0] |= bit;     // up to a metre beyond it
        if (dist <= -768.0f) s.masks[3][0] |= bit;                   // three metres onside
        if (dist > 768.0f) s.masks[4][0] |= bit;                     // three metres off
    }
    return sg * mtPersons[mate].pos[0] > sg * line ? 1 : 0;
}

void taiMarkOffsidePlayers(int passer) {
    RefOffsideState& s = refOffside;
    if (s.delay != REF_OFFSIDE_NONE) return;
    // Old marks go before the remaining conditions are checked, so a pass that cannot produce
    // offside still ends the marks of the one before.
    clearMarks();
    if (mtGameModeWord == 5 && mtMode5TaskTest() != 1) return;
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    if (sit != SIT_1_OPEN_PLAY && sit != SIT_2_FREE_KICK) return;
    if (refFoulIsPending() || !isPlayer(passer) || LastToucherHistory[0] != passer) return;
    const int d = blockOf(passer);
    const int first = firstOfBlock(d);
    const float sg = signOf(d);
    const float passerX = sg * mtPersons[passer].pos[0];
    for (int k = 0; k < 11; k++) {
        const int i = first + k;
        if (i == passer || !mtPersonIsActive(&mtPersons[i])) continue;
        // A team-mate level with or behind the passer is never marked, wherever the line is.
        if (!(sg * mtPersons[i].pos[0] > passerX)) continue;
        if (!refOffsidePosition(passer, i)) continue;
        s.frameCounter = 0;
        s.passer = uint8_t(passer);
        s.markedDir = uint8_t(d);
        // lineX is overwritten by every later measurement; this copy keeps the line as it was at
        // the pass for taiCheckOffsideOnTouch to restore.
        s.savedLineX = s.lineX;
        s.markMask = uint16_t(s.markMask | (1u << k));
        const uint16_t w = rpReplayWriteFrame();
        // The frame before the write position is the newest one recorded; at position 0 that wraps
        // to 299.
        s.passReplayFrame = w == 0 ? 299 : uint16_t(w - 1);  // the ring holds 300 frames
    }
}

void taiMarkOffsidePlayersAt(int passer) { taiMarkOffsidePlayers(passer); }

// Returns 1 only when this touch starts a call. A touch by the other side, or one outside open
// play, clears the marks and returns 0.
int taiCheckOffsideOnTouch(int person) {
    RefOffsideState& s = refOffside;
    if (s.markMask == 0 || s.delay != REF_OFFSIDE_NONE) return 0;
    if (mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY && isPlayer(person) && blockOf(person) == s.markedDir) {
        // The first touch by the marked side uses up the marks even if the toucher was not marked,
        // because both the involvement test and the next touch look at this direction.
        s.markedDir = REF_NO_MARKS;
        const int k = person - firstOfBlock(blockOf(person));
        if (!(s.markMask & (1u << k))) return 0;
        const int32_t fps = mtFramesPerSecond;
        s.offender = uint8_t(person);
        // The call is held back by a quarter of a second plus a random part; at 60 frames per
        // second the fixed part is 15 frames.
        s.delay = mtRandom(fps / 3) + fps / 4;
        s.lineX = s.savedLineX;
        s.storedBallState = 255;
        return 1;
    }
    clearMarks();
    return 0;
}

// Returns 1 on the step that gives the offside, and 0 while waiting or when the call is dropped.
int refOffsideStep() {
    RefOffsideState& s = refOffside;
    involvementStep();
    if (s.delay == REF_OFFSIDE_NONE) return 0;
    if (s.delay > 0) s.delay--;
    // A ball that has gone out cuts the wait short and the decision falls at once.
    if (s.delay != 0 && taiClassifyBallOut() == 0) return 0;
    // Cleared before the drop tests, so any return below ends this call for good instead of
    // retrying it next step.
    s.delay = REF_OFFSIDE_NONE;
    const int o = isPlayer(s.offender) ? s.offender : 1;
    const PersonRecord& op = mtPersons[o];
    const int d = blockOf(o);
    const float sg = signOf(d);

    // Play has moved on: the ball left the offender and the areas behind.
    if (recPenaltyAreaSide(mtBall->pos[0], mtBall->pos[2]) == 0 && mtBall->state != s.storedBallState &&
        s.storedBallState != 255 && (!amongNewestTouchers(o, 4) || ballDistSq(op) > kDropDistanceSq))
        return 0;

    if (mtVenueFlag) {
        const int32_t r = mtRandom(mtRefereeBias);
        // Bias can only cancel a close call: a roll above 30 spares team 0 and one below -30
        // spares team 1, if the offender was under 100 units, about 0.4 m, beyond the line. A roll
        // of 40 drops team 0's call at 80 units but not at 120.
        if (std::abs(r) > 30 && op.team == (r < 1 ? 1 : 0) && s.beyond[o - firstOfBlock(d)] < 100.0f) return 0;
    }

    const bool mode5 = mtGameModeWord == 5;
    float x = s.lineX;
    // In mode 5 the restart is never placed in the offender's own half; x moves up to the halfway
    // line instead.
    if (mode5 && sg * x < 0.0f) x = 0.0f;
    const float maxX = mode5 ? kRestartMaxXMode5 : kRestartMaxX;
    // The restart mixes two moments: x is the line saved at the pass, while z is where the
    // offender stands now.
    float z = op.pos[2];
    x = std::fmax(-maxX, std::fmin(maxX, x));
    z = std::fmax(-kRestartMaxZ, std::fmin(kRestartMaxZ, z));
    RestartPoint[0] = x;
    RestartPoint[1] = op.pos[1];
    RestartPoint[2] = z;

    SetPieceKicker = uint8_t(o);
    SetPiecePartner = uint8_t(mtGroupFirstPerson(d ^ 1));

    sysViewGetEye(CameraSavedEye);
    sysViewGetTarget(CameraSavedTarget);
    mtCameraStateByte = 0;

    const int32_t fps = mtFramesPerSecond;
    if (!mode5) {
        mtWhistleRequest = 3;
        mtRestartWait = uint16_t(fps / 4);
    } else {
        mtRestartWait = uint16_t(fps * 2);
    }
    mtIndirectFreeKick = 1;
    if (netIsHost()) {
        // The builder runs later, once refOffsidePacketReady agrees, so the packet carries the
        // state at that time and not a copy taken here.
        netQueuePacketBuilder(refOffsidePacketBuild, refOffsidePacketReady, kPacketSlot);
        netChangeSituation(SIT_12_FOUL_STOPPAGE);
    }
    mtSetSeqState(SEQ_1_SITUATION, SIT_12_FOUL_STOPPAGE);
    return 1;
}

void refOffsideClear() {
    clearMarks();
    refOffside.delay = REF_OFFSIDE_NONE;
}

// Stops a running countdown but leaves the mark mask alone, unlike refOffsideClear.
void refOffsideDropPending() { refOffside.delay = REF_OFFSIDE_NONE; }

// A keeper's play ends the passage the marks were taken in: nobody marked
// before it can be caught by it. A call already counting down stands.
void refClearPending() { clearMarks(); }

// Reads one player's bit from the current (0) or preceding (1) measurement. Bits are numbered
// within a block, so the direction check keeps a player from reading the bit of his opposite
// number in the other block.
int refOffsideMaskTest(int person, int mask, int which) {
    if (!isPlayer(person) || mask < 0 || mask >= REF_OFFSIDE_MASKS || (which != 0 && which != 1)) return 0;
    const RefOffsideState& s = refOffside;
    const int d = blockOf(person);
    if (d != (which ? s.previousDir : s.currentDir)) return 0;
    return (s.masks[mask][which] >> (person - firstOfBlock(d))) & 1;
}

int refOffsideIsPending() { return refOffside.delay != REF_OFFSIDE_NONE; }

int refOffsidePacketBuild(uint8_t* out, int cap) {
    if (!out || cap < REF_OFFSIDE_PACKET_BYTES) return 0;
    const RefOffsideState& s = refOffside;
    // Zeroing first gives the gaps between fields, and the slots of persons without a motion, a
    // defined value.
    std::memset(out, 0, REF_OFFSIDE_PACKET_BYTES);
    out[0] = REF_OFFSIDE_PACKET;
    packetPut16(out + 2, onlMatchWord());
    out[5] = s.storedBallState;
    out[6] = s.passer;
    out[7] = s.offender;
    packetPut32(out + 8, s.frameCounter);
    packetPut32(out + 12, uint32_t(s.delay));
    packetPut16(out + 16, rpReplayWriteFrame());
    packetPut16(out + 18, s.passReplayFrame);
    // The seed both peers load at the situation change.
    const uint16_t seed = uint16_t(sysRandom(61439));
    packetPut16(out + 20, seed);
    packetPut16(out + 22, uint16_t(~seed));
    // Each build draws a new seed and stores it locally along with its complement, so building has
    // a side effect: the stored pair matches the last packet built.
    netStoreSeedPair(seed, uint16_t(~seed));
    packetPut16(out + 24, uint16_t(BallTouchTimer));
    packetPut32(out + 28, recGetMatchClock());
    out[32] = SetPieceKicker;
    out[33] = SetPiecePartner;
    for (int i = 0; i < 3; i++) packetPutF(out + 36 + 4 * i, RestartPoint[i]);
    out[48] = ReceptionGuard;
    out[49] = firstActiveOf(0);
    out[50] = firstActiveOf(1);
    for (int g = 0; g < 2; g++) {
        // A side without an active person sends zero bytes for it.
        const uint8_t n = out[49 + g];
        if (n >= MT_PERSONS) continue;
        out[51 + g] = mtPersons[n].netByteB;
        out[53 + g] = mtPersons[n].netByteC;
    }
    // The advantage and the restart held for a card, as the foul packet carries them.
    packetPut32(out + 56, refAdvantage.advantageKind);
    out[60] = refHeldRestartFlag;
    out[61] = refCardPending;
    out[62] = refAdvantage.cls;
    out[63] = refAdvantage.offender;
    out[64] = refAdvantage.victim;
    out[65] = refAdvantage.victimPad;
    packetPut32(out + 68, refAdvantage.clock);
    std::memcpy(out + 72, refSavedSeq.level, 10);
    packetPut16(out + 82, refSavedKickerPair);
    for (int i = 0; i < MT_PERSONS; i++) {
        out[84 + i] = mtPersons[i].actionState;
        // The step is cut to its low byte. The states start at 84 and the steps at 107, which
        // leaves room for 23 persons; a larger MT_PERSONS would make the two tables overlap.
        out[107 + i] = uint8_t(mtPersons[i].actionStep);
    }
    netFillBlock32(out + 132);
    netFillMatchSummary(out + 164);
    // Each person has a fixed 28-byte slot from 288 on, so a skipped person does not shift those
    // after him: person 2 is always at 344.
    for (int i = 0; i < MT_PERSONS; i++)
        if (mtPersons[i].motion) netPackPerson(out + 288 + 28 * i, i, 1, 1);
    return REF_OFFSIDE_PACKET_BYTES;
}

int refOffsidePacketReady() {
    auto stopping = [](uint8_t sit) { return sit == SIT_2_FREE_KICK || sit == SIT_11_REPLAY || sit == SIT_12_FOUL_STOPPAGE || sit == SIT_23_POST_STOPPAGE_SCENE; };
    // Both this side and the peer must be in one of the four stoppage situations, which holds the
    // packet back until the peer has left open play.
    return stopping(mtGetSeqState(SEQ_1_SITUATION)) && stopping(onlPeerSituation()) ? 1 : 0;
}

void refOffsideReset() {
    refOffside = RefOffsideState{};
}
