/*
 * Builds, sends and checks the packets that carry one restart to the peer. The send routines take
 * the sync slot's block, fill it from match state unless it is marked as sent, and send the whole
 * record to all peers. Filling also writes netSyncCopies, so the check word in the packet and the
 * copy kept here belong together. On the way in, taiParseRestartRecord turns raw bytes into a
 * record or an error code and leaves match state alone.
 */
#include "match/teamai/restartrec.h"
#include "match/core/reads.h"

#include <cmath>
#include <cstring>

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/later.h"
#include "match/core/motionctl.h"
#include "match/core/openplay.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/teamai/goalframe.h"
#include "match/teamai/goalline.h"
#include "match/teamai/teamai.h"
#include "match/teamai/throwin.h"
#include "net/transport/peerpacket.h"
#include "net/transport/snapshot.h"
#include "net/transport/restartsync.h"
#include "runtime/fade.h"
#include "runtime/motion.h"

namespace {

constexpr int kSyncSlot = 5;
constexpr int kAllPeers = -1;
// A restart spot a little beyond the lines still counts: the goal-line
// restarts are placed on the line itself and the throw beyond the touch line.
constexpr float kSpotLimitX = 14000.0f, kSpotLimitZ = 9500.0f;


// Serves both record types through their shared field names. It relies on the caller having zeroed
// the record: a person without an active motion writes no snapshot, so his row stays zero while
// his action state and step are still sent.
template <typename Rec>
void fillPersons(Rec* r) {
    for (uint32_t i = 0; i < RESTART_REC_PERSONS; i++) {
        const PersonRecord* p = &mtPersons[i];
        r->actionState[i] = p->actionState;
        r->actionStep[i] = uint8_t(p->actionStep);
        if (mtMotionActive(p)) netPackPerson(r->persons[i], int(i), 1, 0);
    }
    netFillMatchSummary(r->ball);
}

// The sent flag guards the check word: a second fill would draw a new one and overwrite the
// expected values in netSyncCopies, so two copies of one restart would no longer agree.
void sendThrowRecord(uint8_t situation) {
    int sent = 0;
    uint8_t* block = netGetIndexedBlock(kSyncSlot, &sent);
    // A resend goes out unchanged.
    if (!sent) taiFillRestartThrowRecord(reinterpret_cast<RestartThrowRecord*>(block), situation);
    netSend(kAllPeers, 0, block, sizeof(RestartThrowRecord));
}

// All three coordinates must be finite, but the limits apply to x and z only. The spot (13500, 0,
// -9000) passes, while x = 14001 fails.
bool spotOnPitch(const float* spot) {
    for (int i = 0; i < 3; i++)
        if (!std::isfinite(spot[i])) return false;
    return std::fabs(spot[0]) <= kSpotLimitX && std::fabs(spot[2]) <= kSpotLimitZ;
}

}  // namespace

void taiFillRestartThrowRecord(RestartThrowRecord* r, uint8_t situation) {
    // Clearing first keeps old block contents out of the pad bytes and the rows fillPersons skips.
    std::memset(r, 0, sizeof *r);
    r->type = RESTART_REC_THROW;
    r->sequence = netSyncCopies.sequence;
    r->situation = situation;
    r->setPieceSecond = SetPieceSecond;
    r->prevSetPieceSecond = PrevSetPieceSecond;
    for (int i = 0; i < 3; i++) r->lastTouchers[i] = LastToucherHistory[i];
    r->kicker = SetPieceKicker;
    r->secondTaker = SetPiecePartner;
    r->refereeState = mtRefereeStateByte;
    for (int i = 0; i < 3; i++) r->restartSpot[i] = RestartPoint[i];
    r->restartPlayKind = uint8_t(BallRestartPlayKind);
    r->prevPlayKind = mtBall->prevTouchKinds[0];
    r->restartSpeed = BallRestartSpeed;
    r->setPieceMode = mtSetPieceModeByte;
    fillPersons(r);
    const uint16_t v = uint16_t(sysRandom(0xefff));
    r->check = v;
    r->checkNot = uint16_t(~v);
    // Slots 0 and 2 hold the complement, 1 and 3 the word itself: v = 0x1234 puts 0xEDCB in 0 and
    // 2. The counters restart with each new word.
    netSyncCopies.expectedCheck[0] = netSyncCopies.expectedCheck[2] = uint16_t(~v);
    netSyncCopies.expectedCheck[1] = netSyncCopies.expectedCheck[3] = v;
    netSyncCopies.checkCounters = 0;
    netSyncCopies.clockStartFrame = mtClockStartFrame;
    r->clockStartFrame = mtClockStartFrame;
}

void taiFillRestartKickOffRecord(RestartKickOffRecord* r) {
    std::memset(r, 0, sizeof *r);
    r->type = RESTART_REC_KICKOFF;
    r->sequence = netSyncCopies.sequence;
    r->coreByte = mtKickOffCoreByte;
    r->ownGoal = OwnGoalFlag;
    r->kickOffMode = KickOffMode;
    r->kicker = SetPieceKicker;
    r->setPieceModeSource = mtSetPieceModeSource;
    r->activeFirst[0] = taiSideActivePair[0][0];
    r->activeFirst[1] = taiSideActivePair[1][0];
    r->kickMomentByte = mtKickMomentByte;
    for (int i = 0; i < 3; i++) r->restartSpot[i] = RestartPoint[i];
    r->clockStartFrame = mtClockStartFrame;
    const uint16_t v = uint16_t(sysRandom(0xffff));
    r->check = v;
    // Unlike the throw record, the kick-off carries no complement, and only slot 0 is renewed.
    netSyncCopies.expectedCheck[0] = v;
    netSyncCopies.checkCounters = 0;
    netSyncCopies.clockStartFrame = mtClockStartFrame;
    r->eventTimer = uint16_t(BallEventTimer);
    r->turnRate[0] = mtPersons[1].turnRate;
    r->turnRate[1] = mtPersons[12].turnRate;
    fillPersons(r);
    netSyncCopies.timerCopy = uint16_t(BallEventTimer);
}

void taiSendRestartThrowIn() { sendThrowRecord(RESTART_REC_THROW_IN); }
void taiSendRestartCorner() { sendThrowRecord(RESTART_REC_CORNER); }
void taiSendRestartGoalKick() { sendThrowRecord(RESTART_REC_GOAL_KICK); }

void taiSendRestartKickOff() {
    int sent = 0;
    uint8_t* block = netGetIndexedBlock(kSyncSlot, &sent);
    if (!sent) taiFillRestartKickOffRecord(reinterpret_cast<RestartKickOffRecord*>(block));
    netSend(kAllPeers, 0, block, sizeof(RestartKickOffRecord));
}

// States 3, 4 and 9 count only while the mirror flag is set; 10 and 14 count without it.
int taiPeerReadyForRestart() {
    const uint8_t s = PeerSyncState[0];
    if ((s == 3 || s == 4 || s == 9) && PeerSyncMirrorFlag) return 1;
    return s == 10 || s == 14 ? 1 : 0;
}

int taiPeerReadyForKickOff() {
    const uint8_t s = PeerSyncState[3];
    return PeerSyncState[2] == 4 && (s == 0 || s == 7 || s == 11) ? 1 : 0;
}

// The length is tested before each copy, first for the two type bytes and then for the full
// record. Longer packets pass and their extra bytes are ignored.
int taiParseRestartRecord(const uint8_t* data, uint32_t size, RestartRecord* out) {
    if (!data || size < 2) return RESTART_REC_SHORT;
    uint16_t type = 0;
    std::memcpy(&type, data, sizeof type);
    // Built locally and handed over only after the last test, so a refusal cannot leave a
    // half-written result.
    RestartRecord r{};
    r.type = type;
    if (type == RESTART_REC_THROW) {
        if (size < sizeof(RestartThrowRecord)) return RESTART_REC_SHORT;
        std::memcpy(&r.thr, data, sizeof r.thr);
        const uint8_t s = r.thr.situation;
        if (s != RESTART_REC_THROW_IN && s != RESTART_REC_GOAL_KICK && s != RESTART_REC_CORNER)
            return RESTART_REC_SITUATION;
        // 0x1234 ^ 0xEDCB gives 0xFFFF; a bit flipped in just one of the words leaves a zero
        // there.
        if (uint16_t(r.thr.check ^ r.thr.checkNot) != 0xFFFFu) return RESTART_REC_CHECK;
        if (!spotOnPitch(r.thr.restartSpot)) return RESTART_REC_SPOT;
    } else if (type == RESTART_REC_KICKOFF) {
        if (size < sizeof(RestartKickOffRecord)) return RESTART_REC_SHORT;
        std::memcpy(&r.kickOff, data, sizeof r.kickOff);
        if (!spotOnPitch(r.kickOff.restartSpot)) return RESTART_REC_SPOT;
    } else {
        return RESTART_REC_TYPE;
    }
    // Person bytes stay as sent: readers take them through mtPerson (255 person 1, else mod 23).
    *out = r;
    return RESTART_REC_OK;
}

const char* taiRestartRecErrorText(int error) {
    switch (error) {
    case RESTART_REC_OK: return "restart record: ok";
    case RESTART_REC_SHORT: return "restart record: packet too short";
    case RESTART_REC_TYPE: return "restart record: unknown packet type";
    case RESTART_REC_SITUATION: return "restart record: not a throw-in, goal kick or corner";
    case RESTART_REC_CHECK: return "restart record: check word does not match its complement";
    case RESTART_REC_SPOT: return "restart record: restart spot off the pitch";
    default: return "restart record: unknown error";
    }
}
