#include "match/camera/records/injurystop.h"

#include <cmath>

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
    mtSetSeqState(1, kSitInjuryStop);
    if (netIsActive() && netIsHost()) {
        netPostSyncRecord(injSendStopState, injPeerInStop, kStopRetrySlot);
        netChangeSituation(kSitInjuryStop);
    }
    return 1;
}
