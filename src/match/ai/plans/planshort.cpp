// The short plans: 8 takes its step from the side's attack code once; 11
// finds a receiver, turns toward him and passes when the run lines up; 17
// and 18 turn and kick the ball long while a player is down or an injury
// stoppage is pending.
#include "match/ai/plans/planshort.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/ai/dribbledir.h"
#include "match/ai/instruct.h"
#include "match/ai/passopt.h"
#include <cstdint>
#include "match/ai/schedule.h"   // AiWarmupCount
#include "match/ai/passsearch.h" // aiTryPassByKind
#include "match/ai/shotrun.h"    // aiTryShotChain, aiTryWingRun, aiTryCutInShot
#include "match/ai/passtries.h"
#include "match/ai/plans/plan.h"
#include "match/ai/plans/planholderkit.h"
#include "match/ai/plans/planhandlers.h"
#include "match/camera/aireads/aiflags.h"    // aiHoldTime, aiOpenSpace, aiCaseCountdown
#include "match/camera/aireads/teamlines.h"  // the team lines
#include "match/core/backline.h"
#include "match/control/queries/turnlimit.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/sector.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/plans.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/teamai/runangle.h"
#include "match/teamai/holdermarks.h"    // taiMarkingTest, taiNearGoalTest
#include "match/teamai/teamwords.h"
#include "match/teamai/release.h"        // aiClearBall, aiSetKickAim
#include "match/teamai/plansetters.h"
#include "match/teamai/teamai.h"

using namespace plankit;

namespace {

constexpr uint32_t kNoRun = 65534;
constexpr uint32_t kPassCommand = 0x4000;  // the pass button of a kick request
constexpr float kTouchLineZ = 8729.0f;
constexpr float kGoalLineX = 13465.0f;
constexpr float kBesideGoalZ = 3752.0f;   // the goal line beside the goal mouth

// One receiver search of plan 11: direction, minimum rating, cone, and
// whether the player who passed the ball is skipped.
struct ReceiverTry {
    enum Dir : uint8_t { Run, Goal, Heading } dir;
    uint8_t minRating;
    uint16_t cone;
    bool skipPasser;
};
// Searched from top to bottom, and the first entry that yields a receiver wins. The run direction
// comes first, with the goal and the refDir heading as last resorts at a rating of only 20, so
// moving a row changes whom the player picks.
constexpr ReceiverTry kReceiverTries[] = {
    {ReceiverTry::Run, 80, 16384, true},     {ReceiverTry::Run, 50, 16384, true},
    {ReceiverTry::Run, 80, 32768, true},     {ReceiverTry::Run, 50, 16384, true},
    {ReceiverTry::Run, 50, 16384, false},    {ReceiverTry::Run, 50, 32768, true},
    {ReceiverTry::Run, 50, 32768, false},    {ReceiverTry::Goal, 20, 12288, true},
    {ReceiverTry::Heading, 20, 16384, true},
};

// The turn window's base penalty and floor by the squared distance to the receiver.
struct WindowBand {
    // A zero limit matches any distance, so it belongs in the last row only; rows before it must
    // rise, because the first match is taken.
    uint32_t below2;  // squared distance limit (0: any)
    int32_t w, v;
};
// At distance 5000 the square is 25,000,000, above sq(4096) and below sq(6144), so the middle row
// applies: base 14336, floor 6144.
constexpr WindowBand kOnBallBands[] = {{sq(4096), 12288, 0}, {sq(6144), 14336, 6144}, {0, 16384, 8192}};
constexpr WindowBand kOtherBands[] = {
    {sq(2048), 6144, 0}, {sq(3072), 10240, 2048}, {sq(4096), 11264, 4096}, {sq(6144), 12288, 6144}, {0, 14336, 8192}};

template <std::size_t N>
const WindowBand& bandFor(const WindowBand (&bands)[N], uint32_t d2) {
    for (const WindowBand& b : bands)
        if (b.below2 == 0 || d2 < b.below2) return b;
    // Not reached with the two tables above, since both end in a zero limit.
    return bands[N - 1];
}

// w x num / den in three distance bands (the near, middle, far fractions).
int32_t scaleByBand(int32_t w, uint32_t d2, uint32_t nearLimit2, uint32_t midLimit2, const int32_t (&frac)[3][2]) {
    const int k = d2 < nearLimit2 ? 0 : d2 < midLimit2 ? 1 : 2;
    // Multiplies before dividing so the integer fraction survives: 12288 in the near hard band
    // gives 12288 * 1 / 4 = 3072.
    return w * frac[k][0] / frac[k][1];
}
// The nearer the receiver, the less of the penalty is kept, which opens the turn window wider at
// short range.
constexpr int32_t kHardCut[3][2] = {{1, 4}, {1, 2}, {3, 4}};
constexpr int32_t kSoftCut[3][2] = {{5, 8}, {3, 4}, {7, 8}};

bool oppWithin(int person, int32_t r) { return mtPersonOpponentWithin(person, r) != 0; }
// Takes a plain distance and squares it here, unlike plSectorClear, which wants the squared range.
bool sectorFree(int person, uint32_t dir, uint16_t width, uint32_t range) {
    return plSectorClear(person, uint16_t(dir), width, sq(range)) != 0;
}

// Tiredness lowers the limit: at 100 it is 6400 - 1200 = 5200.
int runSpeedCap(const PersonRecord* p) { return 6400 - 12 * int(p->tiredness); }

// Steps 0..2 of the forced long kicks toward aim.
void kickOut(int person, uint16_t aim) {
    // Runs one step per call; a step set here is acted on at the next call. The caller works out
    // the aim anew each time, so it follows the player as he moves.
    PersonRecord* p = mtPersonAt(person);
    switch (p->aiPlanStep) {
    case 0:
        if (BallHolder != person)
            aiSetStickCommand(person, p->angleToBall, 0);
        else
            aiSetPlanStep(person, 1);
        break;
    case 1:
        if (within(p->facing, aim, 8192))
            aiSetPlanStep(person, 2);
        else
            aiSetStickCommand(person, aim, 0);
        break;
    case 2:
        // The kick is requested on every call in this step. The plan lasts while the request
        // returns 0 and this person is still the last toucher; either one changing ends it.
        if (aiSetKickAim(person, 1, aim, 128) == 0 && LastToucherHistory[0] == person) break;
        aiSetPlan(person, PLAN_0_NONE);
        break;
    default: break;
    }
}

// Used by steps 0 and 1. A hit stores the receiver, moves to step 2 and restarts the timer at 64
// frames' worth of steps, which replaces whatever step 0 had set.
void turnAndPassSearch(int person, PersonRecord* p, uint16_t runAngle) {
    const int s = mtSideOf(p);
    for (const ReceiverTry& t : kReceiverTries) {
        if (t.skipPasser) PassLockWord[s] = LastToucherHistory[0];
        const uint32_t dir = t.dir == ReceiverTry::Run ? runAngle : t.dir == ReceiverTry::Goal ? p->oppGoalDir : p->refDir;
        const int r = aiPickPassReceiver(person, dir, t.minRating, t.cone);
        if (r >= 0) {
            p->aiTargetPerson = uint32_t(r);
            aiSetPlanStep(person, 2);
            p->aiPlanTimer = uint32_t(taiFramesToSteps(64));
            return;
        }
    }
    // Without a receiver the player waits only while the timer runs, nobody holds the ball and it
    // is at least 256 away; otherwise he goes over to dribbling. The signed cast makes a timer
    // below zero count as expired.
    if (int32_t(p->aiPlanTimer) > 0 && BallHolder == 0 && p->distSqToBall >= sq(256))
        aiSetStickCommand(person, kNoRun, 0);
    else
        aiSetPlan(person, PLAN_1_DRIBBLE);
}

void turnAndPassAim(int person, PersonRecord* p, uint16_t runAngle) {
    const int t = personOf(p->aiTargetPerson);
    const uint16_t a = p->angleTo[t];
    // It is the run angle, not the facing, that must come within the window around the receiver's
    // direction.
    if (mtAngleDiff(runAngle, a) < aiPassTurnWindow(person, a, p->distTo[t])) {
        aiSetKickToward(person, uint32_t(t), 0, kPassCommand);
        return;
    }
    uint16_t d = a;
    // The three sectors narrow as they reach further: half width 64 to 1280, 48 to 1792, 32 to
    // 2304. One blocked sector, or an opponent within 768, is enough to have the turn limited.
    if (oppWithin(person, 768) || !sectorFree(person, a, 32, 2304) || !sectorFree(person, a, 48, 1792) ||
        !sectorFree(person, a, 64, 1280))
        d = plLimitTurnDir(person, a);
    // Once the timer has run out this replaces the limited direction: the player turns straight
    // from his facing toward the receiver, by at most 8192.
    if (int32_t(p->aiPlanTimer) <= 0) d = uint16_t(mtAngleApproach(a, p->facing, 8192));
    aiSetStickCommand(person, d, 0);
    // A receiver whose rating has dropped to 1 or less is given up, and the next call searches
    // again.
    if (mtPersonAt(t)->passRating <= 1) aiSetPlanStep(person, 1);
}

}  // namespace

void aiPlanStepFromCode(int person) {
    const PersonRecord* p = mtPersonAt(person);
    if (p->aiPlanStep != 0) return;
    const uint8_t code = aiSideCode[mtSideOf(p)];
    // Codes 17 to 26 become steps 2 to 11, so code 20 gives step 5; other codes give step 1. The
    // result is never 0, so the test above keeps later code changes from moving the step.
    aiSetPlanStep(person, code >= 17 && code <= 26 ? uint32_t(code - 15) : 1u);
}

void aiPlanTurnAndPass(int person) {
    PersonRecord* p = mtPersonAt(person);
    PassLockTimer[mtSideOf(p)] = 0;
    const uint16_t runAngle = taiChooseRunAngle(person, 0);
    switch (p->aiPlanStep) {
    case 0:
        // An incoming pass still more than 24 frames off holds the plan in step 0, before any
        // search.
        if (p->actionState == ACT_11_PASS_RECEIVER && mtBall->possessionCountdown > taiFramesToSteps(24)) {
            aiSetStickCommand(person, kNoRun, 0);
            return;
        }
        // Step and timer must be set before the search, which reads the timer and may itself move
        // on to step 2; setting them afterwards would undo a hit.
        aiSetPlanStep(person, 1);
        p->aiPlanTimer = uint32_t(taiFramesToSteps(32));
        turnAndPassSearch(person, p, runAngle);
        break;
    case 1: turnAndPassSearch(person, p, runAngle); break;
    case 2: turnAndPassAim(person, p, runAngle); break;
    default: break;
    }
}

// Returns how far the run angle may be off the receiver's direction for the pass to go. The
// penalty w is subtracted from 20480, so each cut below widens the window and releases the ball
// sooner. Off the ball states at distance 3500, w starts at 11264; a blocked facing sector halves
// it to 5632, giving 14848.
uint16_t aiPassTurnWindow(int holder, uint16_t angle, uint32_t d2) {
    const PersonRecord* p = mtPersonAt(holder);
    const PersonRecord* t = mtPersonAt(personOf(p->aiTargetPerson));
    const bool onBall = p->actionState == ACT_2_FIRST_TOUCH || p->actionState == ACT_11_PASS_RECEIVER || p->actionState == ACT_14_RECEIVE;
    const WindowBand& band = onBall ? bandFor(kOnBallBands, d2) : bandFor(kOtherBands, d2);
    int32_t w = band.w;
    if (t->runSpeed > runSpeedCap(t)) w /= 2;
    // These cuts add up: with all three sectors blocked, 12288 falls to 8192, 5461 and then 3640.
    if (!sectorFree(holder, angle, 24, 1536)) w = w * 2 / 3;
    if (!sectorFree(holder, angle, 48, 1024)) w = w * 2 / 3;
    if (!sectorFree(holder, angle, 64, 512)) w = w * 2 / 3;
    if (!sectorFree(holder, p->facing, 32, 1024)) w /= 2;
    // Only a low-rated receiver gets this cut, and lane classes other than 0, 1 and 4 leave w
    // alone.
    if (t->passRating < 20) {
        if (t->laneClass == 0 || t->laneClass == 4)
            w = scaleByBand(w, d2, sq(3072), sq(4096), kHardCut);
        else if (t->laneClass == 1)
            w = scaleByBand(w, d2, sq(3072), sq(4096), kSoftCut);
    }
    if (plFocusOwnBeyond6016(holder) || std::fabs(p->pos[0] - TeamLines[mtSideOf(p)].rearLine2) < 3072.0f) {
        const uint32_t r = p->distSqToBall > sq(256) ? 3072 : 2048;
        if (!sectorFree(holder, angle, 32, r))
            w = scaleByBand(w, d2, sq(3072), sq(4608), kHardCut);
        else if (!plSectorClear(holder, angle, 32, 2 * r * r))
            w = scaleByBand(w, d2, sq(3072), sq(4608), kSoftCut);
    }
    // Applied last, so however many cuts pile up the window stays at or below 20480 minus the
    // band's floor.
    if (w < band.v) w = band.v;
    return uint16_t(20480 - w);
}

uint16_t aiKickOutWideAim(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const float s = mtSideSign(p), x = p->pos[0], z = p->pos[2];
    const bool footBit = flagBit(p, ABIL_A0_FLAG);
    // Multiplying by the side sign mirrors the test for both teams. With the bit clear, sign -1
    // and z 1000 the product is negative, so the longer 10240 is used.
    const bool shortSide = (!footBit && s * z >= 0.0f) || (footBit && s * z < 0.0f);
    const int32_t d = shortSide ? 7680 : 10240;
    const float lineZ = z >= 0.0f ? kTouchLineZ : -kTouchLineZ;
    const uint16_t dir = uint16_t(mtAngleTo(x, lineZ, x + s * float(d), z));
    const float tx = x + float(mtCosMul(dir, d)), tz = z + float(mtNegSinMul(dir, d));
    return uint16_t(mtAngleTo(x, z, tx, tz));
}

uint16_t aiKickOutDeepAim(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const float s = mtSideSign(p), z = p->pos[2];
    // Aims at the goal line on the player's own z half; z of exactly 0 counts as the positive
    // half.
    return uint16_t(mtAngleTo(p->pos[0], z, kGoalLineX * s, z >= 0.0f ? kBesideGoalZ : -kBesideGoalZ));
}

void aiPlanKickOutWide(int person) { kickOut(person, aiKickOutWideAim(person)); }
void aiPlanKickOutDeep(int person) { kickOut(person, aiKickOutDeepAim(person)); }
