/*
 * Judges a ball at the goal line, credits the goal or prepares the restart, and gives a ball that
 * hit the frame its new motion. taiIsBallInGoalMouth reads the stored crossing point and asks
 * taiGoalScorer, which picks scorer and assist from SetPieceSecond, the toucher history and the
 * touch kinds. taiBallRebound leaves the earlier touch kind in ReboundPlayKind for that decision.
 * The restart set-ups fill in point and kicker first and call taiEnterRestart last, as that call
 * changes the situation or holds it. Results stay in globals until overwritten or reset.
 */
#include "match/core/reads.h"
#include "match/teamai/goalline.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/foul.h"
#include "match/core/hud.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/openplay.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/teamwords.h"
#include <cstdint>
#include "match/teamai/absence.h"   // taiGetInjuryClassFull
#include "match/teamai/injury.h"    // taiMaskPlayersInState70
#include "match/teamai/stoppage.h"  // the downed-player stoppage
#include "match/camera/records/eventlog.h"      // recGetWriteIndex
#include "match/setpiece/restartplaces.h"  // spMarkNearestToBall
#include "match/teamai/throwin.h"      // plPickThrowInTaker
#include "match/teamai/goalframe.h"  // mtPostRestartKind, mtPostedRestartKind
#include "match/setpiece/fkchoice.h"  // spSetPieceOver
#include "match/teamai/teamai.h"
#include "runtime/fade.h"
#include "runtime/motion.h"
#include "runtime/mathlib.h"
#include "sound/sound.h"

uint8_t SetPieceSecond = MT_PERSON_NONE;
uint8_t KeeperHandled;
uint8_t KeeperHandledBy;
uint8_t OwnGoalFlag;
uint8_t GoalAssist = MT_PERSON_NONE;
uint16_t ReboundPlayKind;
uint8_t GoalReasonByte;

namespace {

constexpr float kGoalLineX = 13465.0f;
constexpr float kMouthHalfWidth = 939.0f;  // inside the posts
constexpr float kBarHeight = 625.0f;       // under the crossbar
// Tied to the factor 0.0078125 (1/128) in taiFindGoalLinePoint: change one and the other must
// follow.
constexpr int kPathSteps = 128;
constexpr uint8_t kKindKeeperThrow = 11;   // the play kind of a keeper's throw or handling
constexpr uint8_t kReasonHeldBall = 17;

bool teamMates(uint8_t a, uint8_t b) { return mtPerson(a)->team == mtPerson(b)->team; }
uint16_t prevKind(int i) { return mtBall->prevTouchKinds[i]; }

bool isKind(uint16_t k, std::initializer_list<uint16_t> set) {
    for (uint16_t v : set)
        if (k == v) return true;
    return false;
}

// The first person of the side from its keeper on whose motion runs.
uint8_t firstActiveOfSide(int firstPerson) {
    for (int i = firstPerson; i < firstPerson + 11; i++) {
        const PersonRecord* p = mtPerson(uint32_t(i));
        if (p->motion && p->motion->active) return uint8_t(i);
    }
    return uint8_t(firstPerson);
}

}  // namespace

// The referee holds a pending card: its situation runs first, the restart after.
void taiEnterRestart(uint8_t situation) {
    if (refCardPendingAtStop() && taiMaskPlayersInState70() == 0) {
        // The copy keeps the level above the situation and zeroes those below it, so the held
        // restart begins at its first step and not at a step of the interrupted play.
        MatchSeqState held;
        std::memcpy(held.level, mtSeqStatePtr(), MT_SEQ_LEVELS);
        held.level[SEQ_1_SITUATION] = situation;
        for (int i = SEQ_2_STEP; i < MT_SEQ_LEVELS; i++) held.level[i] = 0;
        refHoldRestart(&held);
        return;
    }
    mtSetSeqState(SEQ_1_SITUATION, situation);
}

namespace {
void enterRestart(uint8_t situation) { taiEnterRestart(situation); }
}  // namespace

int taiIsKeeperHandled() {
    // The flag alone does not decide: a later touch by another person, or a touch of another kind,
    // ends the keeper-handled case even while the flag is still set.
    return KeeperHandled && LastToucherHistory[0] == KeeperHandledBy && mtBall->touchKind == kKindKeeperThrow;
}

int taiSwapKeeperHandling() {
    if (!taiIsKeeperHandled()) return 0;
    // Clearing the flag makes the hand-over happen once. The keeper then drops to second place in
    // the history and a person of the other side takes first place, so readers of the history or
    // SetPieceSecond see the opponents as last on the ball.
    KeeperHandled = 0;
    LastToucherHistory[1] = KeeperHandledBy;
    const int other = (mtPerson(KeeperHandledBy)->side & 1) ^ 1;
    uint8_t lead = taiSideActivePair[other][0];
    if (lead == MT_PERSON_NONE) lead = uint8_t(mtGroupFirstPerson(other));
    LastToucherHistory[0] = lead;
    SetPieceSecond = lead;
    return 1;
}

void taiSetupGoalLineRestart() {
    const BallRecord& b = *mtBall;
    const int first = b.pos[0] >= 0.0f ? 12 : 1;
    const PersonRecord* side = mtPerson(uint32_t(first));
    // Puts the point on the line this side defends: a sign of +1 gives x = -13465, a sign of -1
    // gives +13465.
    RestartPoint[0] = -kGoalLineX * mtSideBitSign(side);
    RestartPoint[1] = b.pos[1];
    RestartPoint[2] = b.pos[2];
    SetPieceKicker = firstActiveOfSide(mtGroupFirstPerson(side->side & 1));
    spMarkNearestToBall();
    mtHudRequest11Set();
    enterRestart(SIT_9_GOAL_KICK);
}

void taiSetupSituation4Restart() {
    const BallRecord& b = *mtBall;
    RestartPoint[0] = kGoalLineX;
    RestartPoint[1] = b.pos[1];
    RestartPoint[2] = b.pos[2];
    spMarkNearestToBall();
    mtHudRequest11Set();
    if (mtGameModeWord == 5 && mtMode5IsSub0() && (mtMode5IsSub0Kind3() || mtMode5IsSub0Kind4())) SetPieceKicker = 1;
    else SetPieceKicker = b.pos[0] < 0.0f ? 1 : 12;
    enterRestart(SIT_4_CORNER);
}

void taiFindGoalLinePoint(float* out) {
    const BallRecord& b = *mtBall;
    // Starts at 1, so the previous position itself is not tested. With x going from 13400 to 13528
    // each step adds 1, and step 65 is the first to reach 13465. If no sample reaches the line,
    // the current position is returned, so callers may get a point short of it.
    for (int i = 1; i <= kPathSteps; i++) {
        float q[3];
        for (int c = 0; c < 3; c++) q[c] = (float(kPathSteps - i) * b.prevPos[c] + float(i) * b.pos[c]) * 0.0078125f;
        if (std::fabs(q[0]) >= kGoalLineX) {
            std::memcpy(out, q, sizeof q);
            return;
        }
    }
    std::memcpy(out, b.pos, sizeof b.pos);
}

int taiIsBallInGoalMouth() {
    const float* g = mtBall->goalLinePoint;
    // The limits differ at the edge: |z| of exactly 939 still counts as inside, a height of
    // exactly 625 does not.
    if (std::fabs(g[0]) < kGoalLineX || std::fabs(g[2]) > kMouthHalfWidth || std::fabs(g[1]) >= kBarHeight) return 0;
    // Not a pure query: asking for the scorer rewrites OwnGoalFlag and GoalAssist.
    return taiGoalScorer() != MT_PERSON_NONE;
}

uint8_t taiGoalScorer() {
    const BallRecord& b = *mtBall;
    const uint16_t kind = b.touchKind;
    GoalAssist = MT_PERSON_NONE;
    const uint8_t t = SetPieceSecond == MT_PERSON_NONE ? 1 : uint8_t(SetPieceSecond % MT_PERSONS);
    uint8_t scorer = t;
    // Once the log's write index reaches 60 no assist is given, though the scorer is still named.
    const bool logRoom = recGetWriteIndex() < 60;
    auto ownGoal = [&]() {
        OwnGoalFlag = 1;
        return t;
    };
    // Zero or less means the ball is at the end the toucher defends: x = 13470 with sign -1 gives
    // -13470. It is then an own goal, unless the touch kinds pass the credit to the toucher before
    // him.
    if (b.pos[0] * mtSideBitSign(mtPerson(t)) <= 0.0f) {
        bool creditPrevious;
        if (t == 1 || t == 12) {
            creditPrevious = !isKind(kind, {0, 1, 2, 3, 5, 8});
        } else {
            creditPrevious = (kind == 11 && prevKind(0) == 4) ||
                             (kind == 13 && ((prevKind(0) == 11 && prevKind(1) == 4) || ReboundPlayKind == 4)) ||
                             kind == 14;
        }
        if (!creditPrevious) return ownGoal();
        const uint8_t raw = LastToucherHistory[1];
        const uint8_t p = raw == MT_PERSON_NONE ? 1 : uint8_t(raw % MT_PERSONS);
        // The earlier toucher must attack this goal as well, otherwise the own goal stays with the
        // last toucher.
        if (b.pos[0] * mtSideBitSign(mtPerson(p)) <= 0.0f) return ownGoal();
        scorer = p;
        OwnGoalFlag = 0;
        const uint8_t a = LastToucherHistory[2];
        if (logRoom && a != MT_PERSON_NONE && a != p && teamMates(a, p)) GoalAssist = a;
    } else {
        OwnGoalFlag = 0;
        const uint8_t a1 = LastToucherHistory[1], a2 = LastToucherHistory[2];
        if (logRoom && a1 != MT_PERSON_NONE) {
            if (a1 != t && teamMates(a1, t)) GoalAssist = a1;
            else if (kind == 11 && a2 != MT_PERSON_NONE && a2 != t && teamMates(a2, t)) GoalAssist = a2;
        }
    }
    if (OwnGoalFlag) return scorer;
    // Only 1 wipes the assist found above; 0 and 2 leave it alone. So kind 11 after kinds 8 and 3
    // keeps its assist, while 8 after another kind loses it.
    int k = 0;
    if (isKind(kind, {1, 2, 3, 5, 8, 15})) k = 1;
    else if (kind == 11 || kind == 13) {
        if (isKind(prevKind(0), {1, 2, 3, 5})) k = 1;
        else if (prevKind(0) == 8) k = prevKind(1) == 3 ? 2 : 1;
    } else if (kind == 14) {
        k = prevKind(0) == 11 ? 1 : 0;
    }
    if (plGoalCreditTest(scorer)) k = 1;
    if (BallHolder) {
        GoalAssist = MT_PERSON_NONE;
        GoalReasonByte = kReasonHeldBall;
        k = 2;
    }
    if (k == 1) GoalAssist = MT_PERSON_NONE;
    return scorer;
}

void taiBallRebound() {
    BallRecord& b = *mtBall;
    // Saved before the rebound is noted as a touch, because taiGoalScorer checks this kind when
    // the current one is 13.
    ReboundPlayKind = b.touchKind;
    BallHolder = 0;
    b.spin = mtRandomSpread(2048);
    if (b.speed < 2048) b.speed = 2048;
    if (sysFadeInDone()) sndPlayMatchEvent(4);
    ballNoteToucher(13);
    b.curveCounter = 0;
    BallTouchTimer = 8.0f;
    b.contactCountdown = 1;
    CameraFollowState = 0;
    BallLandingPoint[0] = BALL_POINT_NONE;
}

void taiReflectOffSurface(uint16_t& d, float f, uint16_t& s, int32_t& v) {
    const bool flipped = std::abs(int32_t(s) - int32_t(d)) > 32768;
    if (flipped) {
        d = uint16_t(d + 32768);
        s = uint16_t(s + 32768);
    }
    const uint32_t rel = (uint16_t(d - s) + 16384u) & 0xffffu;
    // Only the speed above 12288 is cut, to seven tenths, so there is no jump at the limit: 16384
    // becomes 2867 + 12288 = 15155.
    if (v >= 12288) v = ((v - 12288) * 7) / 10 + 12288;
    const float along = float(mtCosMul(rel, v));
    const float across = 0.6f * float(mtNegSinMul(rel, v)) + 160.0f * f;
    const uint32_t a = sysAngleOfVector(int32_t(-across), int32_t(-along));
    d = uint16_t(s + a - 16384u);
    // 64 bits: hard shots squared pass 32.
    v = int32_t(std::sqrt(double(along) * along + double(across) * across));
    if (flipped) s = uint16_t(s + 32768);
}

int taiIsBeyondLine(float x) { return std::fabs(x) > 13490.0f ? 1 : 0; }

void taiGoalLineReset() {
    SetPieceSecond = MT_PERSON_NONE;
    KeeperHandled = KeeperHandledBy = 0;
    OwnGoalFlag = 0;
    GoalAssist = MT_PERSON_NONE;
    ReboundPlayKind = 0;
    GoalReasonByte = 0;
}

namespace {
constexpr uint32_t kOwnPlaySeconds = 4;  // a pass longer ago than this sets up no goal
}  // namespace

int plGoalCreditTest(int person) {
    if (person < 1 || person > 22 || LastToucherHistory[0] != person) return 0;
    // The age must exceed the limit: at 50 frames per second 200 frames still returns 0 and 201
    // returns 1.
    return LastToucherAges[0] > kOwnPlaySeconds * mtFramesPerSecond ? 1 : 0;
}
