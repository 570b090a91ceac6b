// Feeds arbitrary play-case blocks, as a peer of a network match sends them
// (52 bytes each, little-endian), into the match's play case: the first is
// the case being formed, the next ten the history. Then the commit and the
// case queries the AI and the referee ask run on them, so every person,
// receiver, code and argument byte they index by comes from the input.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "match/control/control.h"
#include "match/control/queries/casenotes.h"
#include "match/control/queries/playcase.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "runtime/motion.h"

namespace {

constexpr size_t kBlock = 52;

void freshPitch(uint8_t pick) {
    mtMatchStateReset();
    sysMotionBankReset();
    for (int i = 0; i < MT_PERSONS; i++) {
        PersonRecord& p = mtPersons[i];
        p.index = uint8_t(i);
        p.side = p.team = uint8_t(i >= 12);
        p.motion = mtMotionCtrl(i);
        p.motion->active = uint8_t(i % 5 != 4);  // a few persons off the pitch
        p.pos[0] = float(int(i * 997 % 26000) - 13000);
        p.pos[2] = float(int(i * 613 % 17000) - 8500);
    }
    BallHolder = uint8_t(pick % 24);
    mtSetSeqState(0, 4);
    mtSetSeqState(1, uint8_t(pick >> 3 & 3));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    freshPitch(data[0]);
    const uint8_t who = data[1];
    // Copied so that a read past the blocks is a read past their own buffer.
    std::vector<uint8_t> bytes(data + 2, data + size);
    PlayCaseRecord& rec = *mtPlayCase;
    std::memset(&rec, 0, sizeof rec);
    size_t at = 0;
    for (int b = -1; b < 10 && at + kBlock <= bytes.size(); b++, at += kBlock)
        plCaseBlockFromBytes(b < 0 ? &rec.current : &rec.history[b], bytes.data() + at);
    if (at < bytes.size()) {
        rec.sideFlag[0] = bytes[at] & 1;
        rec.sideFlag[1] = bytes[at] >> 1 & 1;
        rec.extraByte = bytes[at] >> 2;
    }
    // Every person byte reaches the queries as the peers' bytes do: raw.
    const int person = who, other = who ^ 0x5a;
    int sink = 0;
    sink += plCaseStreak(person % MT_PERSONS);
    sink += plCaseHasMarkedTouch(person % MT_PERSONS);
    sink += plCaseLongRun(person % MT_PERSONS);
    sink += plCaseRecentKind(person % MT_PERSONS);
    sink += plCaseAgainstSide(person % MT_PERSONS);
    sink += plCaseLastToucherMatch(person % MT_PERSONS);
    sink += plCaseDuelWon(person % MT_PERSONS);
    sink += plCaseTurnedAway();
    sink += plCaseAttackBroken(person % MT_PERSONS);
    sink += plCaseDribbleChallenge(person % MT_PERSONS, other % MT_PERSONS);
    sink += plCaseAttackStopped(person % MT_PERSONS);
    sink += plCaseKeeperPassReceived(person % MT_PERSONS);
    sink += plCaseTackleLoss(person % MT_PERSONS);
    uint8_t flag = 0;
    sink += plCaseChallengeKind(person % MT_PERSONS, &flag);
    sink += plSideTacklerNearBall(who & 1);
    sink += plSideStrikerNearBall(who >> 1 & 1);
    sink += plHolderInState3();
    sink += plHolderMoveKind();
    sink += plCaseSameFrame();
    // The formed case committed into the history, and read again.
    sink += plRefCaseCommit();
    sink += plCaseRecentKind(person % MT_PERSONS);
    uint8_t out[kBlock];
    plCaseBlockToBytes(&rec.history[0], out);
    sink += out[4];
    volatile int kept = sink;
    (void)kept;
    return 0;
}
