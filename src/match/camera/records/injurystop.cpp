#include "match/camera/records/injurystop.h"

#include <cmath>
#include <cstring>

#include "match/camera/records/stoppage.h"
#include "match/core/ball.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/seqstate.h"
#include "match/core/snapshot.h"
#include "match/teamai/injury.h"
#include "net/transport/peerpacket.h"
#include "net/transport/restartsync.h"
#include "net/transport/transport.h"

InjuryStoppageData injStoppage;

namespace {

constexpr uint8_t kKeeperA = 1, kKeeperB = 12;
constexpr uint32_t kOutfieldSeconds = 15;  // an outfield player lies this long before play stops
constexpr float kNearGoalX = 7961.0f;      // the ball this deep and this central: play goes on
constexpr float kNearGoalZ = 6440.0f;
constexpr uint8_t kSitInjuryStop = 30;
constexpr uint8_t kSitInjuryRestart = 28;
constexpr int kStopRetrySlot = 6;

constexpr size_t kOffSeq = 2, kOffCheck = 4, kOffCheckNot = 6, kOffX = 8, kOffZ = 12, kOffClock = 16;
constexpr size_t kOffStates = 20, kOffSteps = 43, kOffPad = 66, kOffBall = 68, kOffPersons = 192;
static_assert(kOffPersons + INJ_STOP_PERSONS * sizeof(NetPersonSnapshot) == INJ_STOP_PACKET_BYTES);
static_assert(kOffBall + INJ_STOP_BALL_BYTES == kOffPersons);

uint16_t get16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t get32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
float getFloat(const uint8_t* p) {
    const uint32_t bits = get32(p);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
bool pointSound(float v) { return std::isfinite(v) && std::fabs(v) <= INJ_STOP_POINT_LIMIT; }

bool ballNearGoal() { return std::fabs(mtBall->pos[0]) >= kNearGoalX && std::fabs(mtBall->pos[2]) <= kNearGoalZ; }

}  // namespace

void injStoppageReset() { injStoppage = InjuryStoppageData{}; }

int injStoppageSnapBlocks(MtSnapBlock out[1]) {
    out[0] = {&injStoppage, sizeof injStoppage};
    return 1;
}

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
    if (longest < int32_t(kOutfieldSeconds) * f && !keeperDown) return 0;
    if (ballNearGoal()) return 0;
    RestartPoint[0] = mtBall->pos[0];
    RestartPoint[2] = mtBall->pos[2];
    injStoppage.injuredPerson = uint8_t(injured);
    injStoppage.word = 0;
    injStoppage.armed = 1;
    injStoppage.restartKind = mtPersons[spLastActiveOfHalf()].team == mtPersons[injured].team ? 2 : 1;
    mtSetSeqState(SEQ_1_SITUATION, kSitInjuryStop);
    if (netIsActive() && netIsHost()) {
        netPostSyncRecord(injSendStopState, injPeerInStop, kStopRetrySlot);
        netChangeSituation(kSitInjuryStop);
    }
    return 1;
}

int injReadStopState(const uint8_t* in, size_t len, uint32_t periodTicks, InjuryStopPacket* out) {
    if (!in || !out || len != INJ_STOP_PACKET_BYTES) return 0;
    if (get16(in) != INJ_STOP_PACKET_TYPE) return 0;
    // The check value and its complement only tell a garbled packet.
    if (uint16_t(get16(in + kOffCheck) ^ get16(in + kOffCheckNot)) != 0xffff) return 0;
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
        if (!empty && (s.spare != 0 || s.state != uint8_t(uint16_t(s.facing) >> 8))) return 0;
        p.shown[i] = empty ? 0 : 1;
        p.persons[i] = s;
    }
    *out = p;
    return 1;
}
