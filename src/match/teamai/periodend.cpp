/*
 * Decides when a period ends after its added time has run out, and works out that added time
 * beforehand. taiCheckPeriodEnd drives it: outside mode five, taiPeriodOver takes one reading of
 * the match through situation() and tries its rules in order, the first firm answer winning. The
 * counters in taiWhistle last from call to call and are compared with frame counts, so the check
 * must run once a frame. taiSetStoppageTime supplies the mtAddedTicks value that the time-up tests
 * read.
 */
#include "match/teamai/periodend.h"

#include <cstdlib>

#include "match/camera/records/periodcalls.h"
#include "match/control/queries/matchrules.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/dressing.h"
#include "match/core/foul.h"
#include "match/core/frame.h"
#include "match/core/goal.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/officials.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/snapshot.h"
#include "match/core/situation.h"
#include "match/scenes/framework/winner.h"
#include "match/teamai/absence.h"
#include "match/teamai/goalframe.h"
#include "match/teamai/goalline.h"
#include "match/teamai/secondactive.h"
#include "match/teamai/teamwords.h"
#include <cstdint>
#include "match/teamai/setters.h"  // aiBallIsPlayableHigh
#include "match/setpiece/modefiveperiod.h"
#include "match/teamai/stoppage.h"
#include "net/transport/transport.h"

WhistleCounters taiWhistle;
// These names are references into taiWhistle, so its single snapshot block carries all three
// counters; one kept outside the struct would be left out of the snapshot.
uint16_t& whistleWait = taiWhistle.wait;
uint16_t& ownThirdCount = taiWhistle.ownThird;
uint16_t& whistleTotal = taiWhistle.total;

int taiPeriodSnapBlocks(MtSnapBlock out[3]) {
    out[0] = {&taiWhistle, sizeof taiWhistle};
    out[1] = {&taiStoppageState, sizeof taiStoppageState};
    out[2] = {&LossTicks, sizeof LossTicks};  // the stoppage time the referee adds from
    return 3;
}

namespace {

constexpr int32_t kBoxX = 9241, kBoxZ = 5160;        // inside a penalty box
constexpr int32_t kDangerX = 7241, kDangerZ = 6160;  // near a goal
constexpr float kThirdX = 4488.33f;                  // a third of the pitch from the centre
constexpr int32_t kThirdLine = 4488;
constexpr float kOneOver99 = 0.01010101f;

// An entry of 255 becomes person 1, so the result can be used as a person index; 0 passes through
// unchanged.
int toucher(int n) { return LastToucherHistory[n] == 255 ? 1 : LastToucherHistory[n]; }

// +1 for a person whose side attacks towards +x.
int signOf(int person) { return mtPersonRef(person).side ? -1 : 1; }

bool inPossession(int team) { return SideOutOfPossession[team & 1] == 0; }
// False when both sides or neither are flagged as in possession.
bool oneSideInPossession() { return inPossession(0) != inPossession(1); }

// Kinds of the ball's play that a keeper's hands or a throw give it.
bool handledKind(uint16_t k) { return k == 10 || k == 11 || k == 14 || k == 15; }

// Stops at 65535 rather than wrapping to 0, which would restart the wait.
uint16_t bump() { return whistleWait < 0xffff ? ++whistleWait : whistleWait; }

// The side the pressure favours: side 1 while the pressure is not positive.
int pressureSide() { return mtRefereeBias <= 0 ? 1 : 0; }

// One call's reading: k is the ball-out class, 0 in play; P is the favoured side and G the goal
// difference asked for it; L is 60 seconds in frames.
struct Whistle {
    int k, P, sigma, G, L, x, z, mAbs;
    bool timeUp, timeUp3, tie, A6, A4, A2;
};

Whistle situation() {
    Whistle w{};
    const int fps = mtFramesPerSecond;
    w.k = taiClassifyBallOut();
    w.P = pressureSide();
    // Flips x when person 1 is not of P, so the x * sigma tests read alike for either team.
    w.sigma = mtPersons[1].team == w.P ? 1 : -1;
    w.G = recTieGoalDifference(w.P);
    w.L = 60 * fps;
    w.x = int32_t(mtBall->pos[0]);
    w.z = int32_t(mtBall->pos[2]);
    // Regular time is over and nothing is pending at the referee; the
    // stoppage counter then says how much of the added time is left.
    const bool clear = mtRegularTimeOver && refFoul.delay == REF_NO_FOUL && !refAdvantage.active;
    w.timeUp = clear && mtAddedTicks == 0;
    w.timeUp3 = clear && mtAddedTicks < 3 * fps;
    w.tie = TieFlag != 0;
    w.mAbs = std::abs(int(mtRefereeBias));
    const bool late = mtPeriod >= 1 && mtPeriod <= 3;
    // A6 and A4 split on G, so they never hold together; A2 is A6 without the possession
    // condition.
    w.A6 = w.mAbs >= 26 && !inPossession(w.P) && w.G <= 0 && late;
    w.A4 = w.mAbs >= 26 && !inPossession(w.P) && w.G >= 1 && late;
    w.A2 = w.mAbs >= 26 && w.G <= 0 && late;
    return w;
}

bool inBox(const Whistle& w) { return std::abs(w.x) >= kBoxX && std::abs(w.z) <= kBoxZ; }
bool inDanger(const Whistle& w) { return std::abs(w.x) >= kDangerX && std::abs(w.z) <= kDangerZ; }

bool touchersDiffer() { return mtPersonRef(toucher(0)).team != mtPersonRef(toucher(1)).team; }

// Open play with the ball in play (k 0): the calm-moment rules.
int ballInPlayRules(const Whistle& w) {
    const int t = toucher(0);
    const float st = float(signOf(t));
    const float prev = st * float(int32_t(mtBall->prevPos[0])) + float(kThirdLine);
    const float now = st * float(w.x) + float(kThirdLine);
    // Works in both directions: for a toucher attacking +x, a ball going from x -4500 to -4480
    // gives -12 then 8, and the change of sign ends the period.
    if ((prev < 0.0f) != (now < 0.0f)) return 1;  // crossed the last toucher's own-third line
    const uint16_t kind = mtBall->touchKind;
    // A change of team between the two third lines ends play, unless the ball is loose from a
    // handled kind. The touch before must have been handled, or the last one be over 30 old.
    if (std::abs(w.x) < kThirdLine && touchersDiffer() && (BallHolder != 0 || !handledKind(kind)) &&
        (handledKind(mtBall->prevTouchKinds[0]) || LastToucherAges[0] > 30))
        return 1;
    if (BallHolder == 0 && mtBall->speed < 1024 && mtGoal.inNet) return 1;
    if (kind == 12) return 1;
    // -1 means undecided, and sends the caller on to calmMoment.
    return -1;
}

int calmMoment(const Whistle& w) {
    if (ReceptionGuard) {
        whistleWait = 0;
        return 0;
    }
    const uint16_t kind = mtBall->touchKind;
    bool calm;
    if (BallHolder == 0) {
        calm = (kind == 1 || kind == 2 || kind == 3) ? LastToucherHistory[0] == LastToucherHistory[2]
                                                     : mtBall->pos[1] >= -512.0f;
    } else {
        const PersonRecord& h = mtPersonRef(BallHolder);
        const bool still = mtBall->pos[0] == mtBall->prevPos[0] && mtBall->pos[1] == mtBall->prevPos[1] &&
                           mtBall->pos[2] == mtBall->prevPos[2];
        // One sign of calm is enough: the holder stands, is in his own half, the ball has not
        // moved, or the touch is old or returned to the same person.
        calm = h.runSpeed == 0 || signOf(BallHolder) * w.x < 0 || still ||
               LastToucherAges[0] > uint32_t(6 * mtFramesPerSecond) ||
               LastToucherHistory[0] == LastToucherHistory[2];
    }
    if (calm)
        bump();
    else
        whistleWait = 0;
    // Calm must last unbroken, since one lively frame clears the count. At 60 frames a second the
    // limit is 3600, so a count from zero passes on the 3601st call.
    return whistleWait > w.L ? 1 : 0;
}

// A throw-in in the last seconds (k 1 or 2).
int throwInRule(const Whistle& w) {
    // The first person of the side that takes it.
    const int q = refPersonValid(SetPieceSecond) && SetPieceSecond <= 11 ? 12 : 1;
    // True everywhere short of x 7241 towards the goal the taking side attacks. For a side
    // attacking -x, a throw at -8000 gives 8000, so it is false.
    const bool near = float(signOf(q)) * RestartPoint[0] < float(kDangerX);
    bool wait;
    if (near)
        wait = w.tie && w.A2;
    else
        wait = !w.tie || w.A2 || mtPersonRef(q).team != w.P;
    if (wait) {
        whistleWait = 0;
        return 0;
    }
    return 1;
}

}  // namespace

// taiPeriodOver never clears whistleTotal, so without this reset an earlier period's count would
// bring its 120-second limit forward.
void taiPeriodEndReset() { whistleWait = ownThirdCount = whistleTotal = 0; }

int taiPeriodOver() {
    const Whistle w = situation();
    if (w.k > 4 || !w.timeUp) {
        whistleWait = 0;
        return 0;
    }
    if (whistleTotal < 0xffff) whistleTotal++;
    // The upper bound on waiting, tested before the rules below so that none of them can hold the
    // period open longer.
    if (whistleTotal > 120 * mtFramesPerSecond) return 1;

    const int t = toucher(0);
    // Outside the last toucher's attacking two thirds.
    if (float(signOf(t)) * float(w.x) < -kThirdX && ownThirdCount < 0xffff) ownThirdCount++;
    // The count survives the ball leaving the zone; only a touch by the other team clears it. Past
    // 30 seconds in total the period ends.
    if (touchersDiffer()) ownThirdCount = 0;
    if (ownThirdCount > w.L / 2) return 1;

    if (w.k == 0) {
        if (oneSideInPossession() && (!w.tie || (w.mAbs >= 21 && !inPossession(w.P)))) {
            const PersonRecord& p1 = mtPersons[1];
            const int holds = SideOutOfPossession[p1.team & 1] != 1 ? 1 : 0;
            const int S = p1.team != holds ? p1.side ^ 1 : p1.side;
            if (SideSupportLock[S & 1]) return bump() > w.L ? 1 : 0;
        }
        if (BallHolder == 0 && BallOwner == 0 && inBox(w)) return bump() > w.L ? 1 : 0;
    }

    // In a tie with P ahead and the other team on the ball, play ends at once where x * sigma is
    // negative; elsewhere the later rules decide.
    if (w.tie && w.A4 && oneSideInPossession() && w.k == 0) {
        if (w.x * w.sigma < 0) return 1;
    } else if ((w.k == 3 || w.k == 4) && w.timeUp3) {
        return 1;
    }

    if (w.tie && w.A6) {
        if (w.k == 0) {
            // An attack in this zone clears the wait and plays on; anywhere else the wait grows,
            // calm or not.
            if (inDanger(w) && w.x * w.sigma > 0) {
                whistleWait = 0;
                return 0;
            }
            return bump() > w.L ? 1 : 0;
        }
    } else if (w.k == 0) {
        const int r = ballInPlayRules(w);
        if (r >= 0) return r;
        return calmMoment(w);
    }

    if ((w.k == 1 || w.k == 2) && w.timeUp3) return throwInRule(w);
    return whistleWait > w.L ? 1 : 0;
}

int taiCheckPeriodEnd() {
    // Mode five returns here, so neither the records call nor the situation change below runs for
    // it.
    if (mtGameModeWord == 5) return taiMode5PeriodOver();
    if (!taiPeriodOver()) return 0;
    recPeriodEnd();
    // In a net match the change goes through the net call alone; the sequence state is not set
    // here.
    if (netIsActive()) {
        netChangeSituation(SIT_10_SCRIPTED_RESTART);
    } else {
        taiKeepSevenPlayers(mtMatchIsDecided(), 1);
        mtSetSeqState(SEQ_1_SITUATION, SIT_10_SCRIPTED_RESTART);
    }
    return 1;
}

void taiSetStoppageTime() {
    int32_t c = int16_t(LossTicks);
    const uint8_t* ref = reinterpret_cast<const uint8_t*>(recGetOfficialRecord(0));
    const int r19 = ref ? ref[19] : 0, r20 = ref ? ref[20] : 0;
    const int m = mtRefereeBias;
    if (TieFlag) {
        const int32_t a = mtRandom(100 - r19);
        const int G = recTieGoalDifference(pressureSide());
        // With m 50, a 50 and c 1000 the shift is 255: c becomes 1255 when G is 0 or less,
        // otherwise 745.
        const float shift = (float(m + 50) * kOneOver99 - 0.5f) * float(a) * 0.01f * float(c);
        c += int32_t(shift) * (G <= 0 ? 1 : -1);
        if (c <= 0) c = 1;
    }
    const int32_t b = mtRandom(r20);
    const int s = mtRandom(2) != 0 ? -1 : 1;
    // Spreads the time either way: b 20 with s -1 turns 1000 into 797.
    c = int32_t((float(s * b) * kOneOver99 + 1.0f) * float(c));
    // Clamped first, so the narrowing to 16 bits cannot wrap a long time into a negative one.
    mtAddedTicks = int16_t(c < -32768 ? -32768 : c > 32767 ? 32767 : c);
}
