// The referee's fouls, cards and advantage. The ball's play state that the
// decisions test is its current touch kind (with the touch histories' kinds
// and durations); the kick kind is the play case's code.
#include "match/core/foul.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "match/camera/camera.h"
#include "match/camera/records/pendingstops.h"
#include "match/actions/ballcontact.h"
#include "match/control/motion/meetpoint.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/hud.h"
#include "match/core/dressing.h"
#include "match/core/later.h"
#include "match/core/offside.h"
#include "match/core/openplay.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/officials.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/restart.h"
#include "match/setpiece/manager/substitution.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"
#include "net/transport/peerpacket.h"
#include "net/transport/snapshot.h"
#include "net/transport/transport.h"
#include "runtime/fade.h"
#include "runtime/motion.h"

// The delay field doubles as the state: REF_NO_FOUL means nothing is pending, another value counts
// down to the decision.
RefFoulState refFoul = {0, 0, REF_NO_FOUL, 0, 0, 0, 0, 0};
RefAdvantageRecord refAdvantage;
uint8_t refGivenAfterAdvantage;
uint8_t refTouchFollowUp[2];
uint8_t refHeldRestartFlag;
// Set when an advantage ends without a stop, so that the next restart set-up can ask through
// refCardStep whether a card is still owed.
uint8_t refCardPending;
MatchSeqState refSavedSeq;
// Kicker in the low byte, partner in the high byte: kicker 7 with partner 15 is stored as 7 + 15 *
// 256 = 3847.
uint16_t refSavedKickerPair;
uint32_t refAdvantageTimer;
uint8_t refAdvantageSignal;
RefChallengeInjury refInjury;
uint8_t refFoulFlag;
uint8_t mtLockDelay;
uint8_t mtReachMargin;
RefFoulPacket refFoulPacketOut;

namespace {

constexpr int32_t kNoReach = 1073741823;  // an absent active person never gets there
constexpr uint32_t kAdvantageCaption = 6;  // the caption open play replaces with 7 at a stoppage

int gTouchCount;  // touch-history entries that span the reaction delay

int fps() { return mtFramesPerSecond; }
// One and a third seconds, 80 at 60 frames per second. It is stored in the byte whistleHold, so
// the result has to stay below 256.
int holdCap() { return fps() * 4 / 3; }

bool among(int v, std::initializer_list<int> set) {
    for (int s : set)
        if (v == s) return true;
    return false;
}

// Side 0 attacks towards +x and side 1 towards -x. Multiplying an x by this sign makes a larger
// value mean closer to the goal the person attacks.
int signOf(const PersonRecord& p) { return p.side ? -1 : 1; }
const uint8_t* profile() { return recGetOfficialProfile(0); }

int ballState() { return mtBall->touchKind; }
int prevBallState() { return mtBall->prevTouchKinds[0]; }
int lastToucher() { return LastToucherHistory[0]; }
int secondToucher() { return LastToucherHistory[1]; }
bool isPerson(int n) { return n >= 1 && n <= 22; }
// Whether person n (a toucher or holder; 0 nobody, 255 read as person 1 like
// every person lookup) plays in direction dir.
bool hasDir(int n, int dir) { return n != 0 && mtPersonRef(n).side == dir; }

int motionId(const PersonRecord& p) { return p.motion ? p.motion->motionId : -1; }
int motionFrame(const PersonRecord& p) { return p.motion ? int(p.motion->frame) : 0; }

// The penalty area the person defends, tested at (x, z).
bool inOwnArea(const PersonRecord& p, float x, float z) { return recPenaltyAreaSide(x, z) == (p.side ? 1 : -1); }
// Standing in the penalty area its side attacks.
bool inAttackArea(const PersonRecord& p) {
    // The front line counts as inside here, while recPenaltyAreaSide leaves it outside.
    return float(signOf(p)) * p.pos[0] >= MT_PENALTY_AREA_X && std::fabs(p.pos[2]) < MT_PENALTY_AREA_Z;
}

int64_t distSq(float ax, float az, float bx, float bz) {
    const int64_t dx = int64_t(ax) - int64_t(bx), dz = int64_t(az) - int64_t(bz);
    return dx * dx + dz * dz;
}

// The referee's bias draw that can keep a decision from the favoured team.
bool biasFavours(const PersonRecord& v, int threshold) {
    if (!mtVenueFlag) return false;
    // With threshold 49 a draw of 55 answers true for a victim of team 1, -55 for one of team 0,
    // and 30 for neither. The decision code then passes over the advantage it was testing.
    const int32_t r = mtRandom(mtRefereeBias);
    return (r >= threshold || r <= -threshold) && int(v.team) == (r > 0 ? 1 : 0);
}

// Estimates the time lost getting up to speed towards a point: the speed still missing in that
// direction, divided by a step that shrinks with tiredness, then halved. With div 40 and no
// tiredness the step is 160, so a missing 8448 gives 52 and then 26, which is looked up in
// FrameStepTable.
int32_t accelTime(const PersonRecord& p, float tx, float tz) {
    const SquadParamRecord* sq = mtPersonSquad(&p);
    const int32_t a = mtRescale(int32_t(mtAbilityBits(sq->ability, ABIL_B21)), 50) / 10;
    int32_t div = int32_t(p.paceRate) - a + 40;
    // Both lower bounds of 1 keep the two divisions below from dividing by zero or turning
    // negative when pace is low or tiredness high.
    if (div < 1) div = 1;
    int32_t step = (6400 - 12 * int32_t(p.tiredness)) / div;
    if (step < 1) step = 1;
    const uint32_t toMeet = mtAngleTo(p.pos[0], p.pos[2], tx, tz);
    const int32_t missing = 8448 - mtCosMul((uint32_t(p.moveDir) - toMeet) & 0xffffu, p.runSpeed);
    int32_t h = missing / step / 2;
    if (h < 0) h = 0;  // already running faster than top speed: no time to gain
    return h < 33 ? FrameStepTable[h] : taiFramesToSteps(h);
}

// Time for a person to get to the ball: the meet estimate, plus penalties for being locked,
// knocked down or staggering, plus acceleration time. A person already in a kicking or receiving
// state skips the lock penalty and the acceleration. A locked person who is knocked down is
// charged mtLockDelay twice.
int32_t reachFrames(int n, bool state11Exempt) {
    PersonRecord& p = mtPersonRef(n);
    // The same search as the opponent's meet estimate of the touch code.
    plFindBallMeetPoint(n, n, p.topSpeed, 0, 96, -plHeightLimit(n, 420));
    // The search leaves its answer in the ball record's meet fields, so they must be read before
    // another person's search is run.
    int32_t f = mtBall->meetFrames;
    const bool settled = among(p.actionState, {ACT_2_FIRST_TOUCH, ACT_4_SHOT, ACT_5_KICK, ACT_6_KICK_OTHER_KIND, ACT_8_PASS, ACT_9_CROSS, ACT_14_RECEIVE});
    if (taiIsPersonLocked(n) && !(state11Exempt && p.actionState == ACT_11_PASS_RECEIVER) && !settled) f += mtLockDelay;
    if (p.actionState == ACT_16_KNOCKED_DOWN) f += mtLockDelay;
    if (p.actionState == ACT_20_STAGGER) f += taiFramesToSteps(100);
    if (settled) return f;
    return f + accelTime(p, mtBall->meetX, mtBall->meetZ);
}

// The quicker of the side's two active persons. With neither slot filled the answer stays
// kNoReach, so such a side loses the comparison to one that has somebody.
int32_t sideReach(int dir, bool state11Exempt) {
    int32_t best = kNoReach;
    for (int i = 0; i < 2; ++i) {
        const int n = taiSideActivePair[dir & 1][i];
        if (!isPerson(n)) continue;
        const int32_t t = reachFrames(n, state11Exempt);
        if (t < best) best = t;
    }
    return best;
}

void clearSignal() { refAdvantageSignal = 0; }

// Copies the foul out of refFoul, because that record is free to take a new foul while the
// advantage runs.
void refStoreAdvantage(uint32_t kind) {
    RefAdvantageRecord& a = refAdvantage;
    a.active = 1;
    a.cls = refFoul.cls;
    a.kind = refFoul.kind;
    a.offender = refFoul.offender;
    a.victim = refFoul.victim;
    a.victimPad = refFoul.victimPad;
    // whistleHold counts down from the cap, so this difference is the hold already used: cap 80
    // with 65 left stores 15.
    const int rem = holdCap() - refFoul.whistleHold;
    a.holdRemainder = uint8_t(rem > 0 ? rem : 0);
    std::memcpy(a.pos, RestartPoint, sizeof a.pos);
    a.lastToucher = uint8_t(lastToucher());
    a.ballState = uint8_t(ballState());
    a.touchedByAnother = a.holderSeen = a.stateChanged = 0;
    a.advantageKind = kind;
    a.clock = mtRemainingTicks;
}

// True when play has stopped or gone quiet, which drops the card; false leaves the card owed for
// the next restart.
void endAdvantage(bool stopOrQuiet) {
    clearSignal();
    refAdvantage.active = 0;
    refCardPending = stopOrQuiet ? 0 : 1;
}

// Goes back to the stored foul and whistles it. The record and the restart point have to be
// restored before refGiveFoul, which reads offender, victim and class from refFoul.
int callBack() {
    clearSignal();
    const RefAdvantageRecord& a = refAdvantage;
    std::memcpy(RestartPoint, a.pos, sizeof a.pos);
    refFoul.kind = a.kind;
    refFoul.cls = a.cls;
    refFoul.offender = a.offender;
    refFoul.victim = a.victim;
    refFoul.victimPad = a.victimPad;
    // Takes off both the hold used before the advantage and the time played since: 80 - 15 - 30
    // leaves 35, and a long advantage leaves 0.
    const int64_t hold = int64_t(holdCap()) - a.holdRemainder - int64_t(refAdvantageTimer);
    refFoul.whistleHold = uint8_t(hold > 0 ? hold : 0);
    refGivenAfterAdvantage = 1;
    refAdvantage.active = 0;
    // A newer foul or offside waiting for its decision is dropped here, so that it cannot be
    // whistled on top of the one being called back.
    refFoul.delay = REF_NO_FOUL;
    refFoul.firstFrameDone = 0;
    refOffsideDropPending();
    refGiveFoul(1);
    return 1;
}

// The challenge evaluation without the injury hook.
RefChallengeResult evalChallenge(int o, int v, int flag) {
    RefChallengeResult res{0, 0, 0, 0};
    // Severity 0 is what callers read as no foul. The impact of 0 or 1 passed here is below 10, so
    // refChallengeInjury gives no knock for it either.
    auto noFoul = [&](int32_t impact) {
        res.severity = 0;
        res.impact = impact;
        return res;
    };
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY || refFoul.delay != REF_NO_FOUL) return noFoul(0);
    PersonRecord& O = mtPersonRef(o);
    PersonRecord& V = mtPersonRef(v);
    const int st = ballState();
    const int f60 = fps();
    if (st == 4 || O.side == V.side || o == 0 || v == 0) return noFoul(1);
    if (mtGameModeWord == 5 && !mtMode5FoulAllowed()) return noFoul(0);

    const int last = lastToucher(), second = secondToucher();
    const float sinceTouch = BallTouchTimer;
    // From here on come the cases that excuse the offender: he holds the ball, or touched it
    // himself less than half a second ago in one of the listed touch kinds.
    if (o == BallOwner) return noFoul(1);
    if (o == last && sinceTouch < float(f60 / 2) && among(st, {1, 2, 3, 4, 5, 8})) return noFoul(1);
    if (o == mtPlayCase->current.person && o == second && mtBall->prevTouchDurations[0] < uint32_t(f60 / 6) &&
        among(int(mtPlayCase->current.code), {10, 11, 14, 15}) && st == 11)
        return noFoul(1);
    // Somebody who is himself falling or staggering can foul nobody but the ball holder.
    if ((O.actionState == ACT_16_KNOCKED_DOWN || O.actionState == ACT_20_STAGGER) && v != BallOwner) return noFoul(1);

    // Contact away from the ball.
    const int firstO = taiSideActivePair[O.side][0], firstV = taiSideActivePair[V.side][0];
    const bool vJustTouched = v == last && (st == 0 || (among(st, {1, 2, 3, 4, 5, 8, 11}) && sinceTouch < float(f60 / 2)));
    // Play is elsewhere when the offender is not his side's first active person or is 5120 units
    // or more from the ball, and the victim has no ball, no fresh touch and no first place within
    // 512 units. Ordinary movement then gives no foul; the first-time and clearing states are
    // excused in step 1 only.
    if ((o != firstO || O.distSqToBall >= 26214400u) && v != BallOwner && !vJustTouched &&
        (v != firstV || V.distSqToBall >= 512u * 512u) &&
        (among(O.actionState, {ACT_1_RUN, ACT_3_DRIBBLE, ACT_7_MOVE_TO_POSITION, ACT_22_CLOSE_DOWN, ACT_23_COVER, ACT_24_MOVING, ACT_26_GUARD_POST, ACT_27_RECEIVE_RUN, ACT_69_SUPPORT_RUN, ACT_253_STOPPAGE_STAND, ACT_255_INACTIVE}) ||
         (among(O.actionState, {ACT_10_CLEAR, ACT_36_AERIAL_RECEIVE, ACT_37_QUICK_RECEIVE, ACT_38_FIRST_TIME_PASS, ACT_39_FIRST_TIME_SHOT, ACT_40_FIRST_TIME_PRESSED, ACT_42_AERIAL_PASS, ACT_65_CLEAR_OTHER_KIND}) && O.actionStep == 1)))
        return noFoul(0);
    if (v == last && st == 2) return noFoul(0);
    if (V.actionState == ACT_16_KNOCKED_DOWN && among(motionId(V), {44, 377, 390, 560})) return noFoul(1);

    // Chance flags: a clear run, a chance, the last man.
    const float s = float(signOf(V));
    // Angles run 65536 to the turn, so 8192 is 45 degrees: the victim is near or past the offender
    // side's line, faces his aim, and the offender faces roughly the same way.
    const bool r1 = s * V.pos[0] > s * DirectionLine[O.side] - 256.0f && mtAngleDiff(V.facing, V.aimDir) < 8192 &&
                    mtAngleDiff(V.facing, O.facing) < 8192 && std::fabs(V.pos[2]) < MT_PENALTY_AREA_Z;
    bool r2 = r1 || LineBeatenFlag[O.side];
    // A chance is withdrawn when the victim has turned away from where he wants to go and is also
    // a quarter turn or more off his aim.
    if (r2 && mtAngleDiff(V.facing, V.wantDir) >= 8192 && mtAngleDiff(V.facing, V.aimDir) >= 16384) r2 = false;
    const bool r3 = mtAheadOfSideMarker(o) && std::fabs(O.pos[2]) < MT_PENALTY_AREA_Z;

    const uint32_t dirOV = mtAngleTo(O.pos[0], O.pos[2], V.pos[0], V.pos[2]);
    // Sector 0 means the offender comes at the victim's back, as his direction to the victim
    // matches the way the victim faces. Higher sectors are nearer the front and lower the impact.
    const int sector = int(mtAngleDiffAbs(V.facing, dirOV) + 8) / 16;
    const int mo = motionId(O), fr = motionFrame(O);
    // T is contact with the man, L a lunge judged to hit him, D a lunge or plain running contact,
    // K a keeper's dive, and H a contact with tackleWord 0, which halves the weight but not the
    // impact.
    bool T = false, L = false, D = false, K = false, H = false, isDefault = false;
    auto contactTest = [&]() {
        if (refChallengeFromBehind(v, o, 0) == 1) {
            T = true;
            res.manHit = 1;
            H = O.tackleWord == 0;
        }
        return true;
    };
    // Answers false for no foul.
    auto lungeTest = [&]() {
        D = true;
        // A fair race: both face the ball and roughly the same way, the offender is nearer to it,
        // and either the victim holds it or the offender is within 320 units. That answers false
        // and ends the evaluation without a foul.
        if (mtAngleDiff(O.facing, V.facing) < 12288 && O.distSqToBall < V.distSqToBall &&
            mtAngleDiff(O.facing, O.angleToBall) < 12288 && mtAngleDiff(V.facing, V.angleToBall) < 12288 &&
            (v == BallOwner || O.distSqToBall < 102400u))
            return false;
        if (refChallengeFromBehind(v, o, 1) == 1) L = true;
        return true;
    };
    const int os = O.actionState;
    if (among(os, {12, 15, 67})) {
        // The motion frame decides the test: frames 8 to 20 of motion 774 are judged as contact
        // with the man, everything else in these states as a lunge.
        if (mo == 774 && fr > 7 && fr < 21) contactTest();
        else if (!lungeTest()) return noFoul(1);
    } else if (among(os, {13, 55, 68, 138})) {
        if (os == GK_138_DIVE_SAVE) {
            // A diving keeper is judged only against the last toucher, or against the first active
            // opponent when that side touched last with kind 1. K later triples the severity.
            if (v == last || (v == firstV && hasDir(last, V.side) && st == 1)) K = true;
            else return noFoul(0);
        }
        if ((mo == 728 && fr > 32) || (mo == 734 && fr > 36)) return noFoul(1);
        contactTest();
    } else if (mo == 773 && fr > 5 && fr < 24) {
        if (!lungeTest()) return noFoul(1);
    } else if (mo == 774 && fr > 7 && fr < 37) {
        contactTest();
    } else if (mo == 773 || mo == 774) {
        // Outside the frame windows tested above, motions 773 and 774 do no harm. Without this
        // branch they would fall into the default contact below.
        return noFoul(1);
    } else {
        D = isDefault = true;
    }

    // Obstruction: blocking a faster runner off the ball.
    if (isDefault && !T && !L && !inOwnArea(O, V.pos[0], V.pos[2]) && v != BallOwner && hasDir(last, V.side) &&
        st != 11 && O.actionState == ACT_1_RUN && O.distTo[v] < V.distSqToBall && sector >= 6 &&
        mtAngleDiff(O.facing, dirOV) < 16384 && V.distSqToBall > 147456u && V.runSpeed > 4096 && O.runSpeed <= 4096 &&
        mtRandom(99) < profile()[8]) {
        // Kind 3 makes refGiveFoul award an indirect free kick, and an impact of 2 is too small
        // for refChallengeInjury to hand out a knock.
        res.kind = 3;
        res.severity = 1;
        res.impact = 2;
        return res;
    }

    // Contact in the offender's own penalty area is weighed at 0.2 instead of 0.5, which makes
    // penalties rarer.
    const float A = inOwnArea(O, V.pos[0], V.pos[2]) ? 0.2f : 0.5f;
    const float J = among(mo, {725, 726, 729, 730, 733, 734, 735}) ? (sector < 7 ? 1.5f : 2.0f) : 1.0f;
    // P is false for a staggering victim or one shooting with a chance. With flag set, such a
    // victim gets the full factor 1 in place of the reduced A.
    const bool P = V.actionState == ACT_20_STAGGER ? false : V.actionState == ACT_4_SHOT ? !r2 : true;
    const float G = (flag && !P) ? 1.0f : A;
    const uint8_t* pr = profile();
    int32_t impact = 0, B = 0, w = 0;
    bool weighted = true;
    if (T) {
        // From straight behind, at the target, running at 4608 or more, with G 0.5 and J 1, this
        // gives 1.0 * 0.5 * 50 = 25. Going for another target cuts it to 0.7, running slower to
        // 0.8.
        impact = int32_t((10.0f - 0.8f * float(sector)) * 0.1f * (O.targetPerson == v ? 1.0f : 0.7f) *
                         (O.runSpeed < 4608 ? 0.8f : 1.0f) * G * J * 50.0f);
        B = H ? impact / 2 : impact;
        w = (pr[0] + pr[1]) / 2;
    } else if (V.actionState == ACT_16_KNOCKED_DOWN && among(motionId(V), {389, 392, 919, 920, 925})) {
        // The victim was already going down in one of these motions, so impact and severity both
        // stay 0.
        weighted = false;
    } else if (L) {
        impact = int32_t(float(10 - sector) * 0.1f * G * 33.333332f);
        B = impact;
        w = (pr[3] + pr[4] + pr[5]) / 3;
    } else {
        const int k = sector < 6 ? 7 - sector : 2;
        // Plain running contact counts only from speed 4609. From behind without reduction it is
        // 0.7 * 7.5, cut to 5.
        impact = (D && O.runSpeed >= 4609) ? int32_t(float(k) * 0.1f * 7.5f * ((flag && P) ? A : 1.0f)) : 0;
        B = impact;
        w = (pr[0] + pr[1] + pr[3] + pr[4] + pr[5]) / 5;
    }
    int32_t S = 0;
    if (weighted) {
        // The referee's profile shifts the weight by up to 30 percent around 49.5: a B of 25
        // becomes 32 with w at 99 and 17 with w at 0.
        const float sw = float(B) + (float(w) / 49.5f - 1.0f) * float(B) * 0.3f;
        S = sw < 1.0f ? 0 : int32_t(sw);
    }
    res.impact = impact;

    // These two tests overrule the severity worked out above: a slow offender without a telling
    // lunge, and two persons running side by side at nearly the same speed.
    if (O.runSpeed < 2560 && D && !L) return noFoul(1);
    if (!T && !L && sector > 6 && mtAngleDiff(V.facing, O.facing) < 10922 && mtAngleDiff(V.moveDir, O.moveDir) < 10922 &&
        V.runSpeed - O.runSpeed < 1280)
        return noFoul(1);

    if (S != 0) {
        // The factors pile up, with the fraction cut after each step: 25 becomes 43 with a chance,
        // 90 on a clear run taken from behind, and 135 when the offender also passes the marker
        // test.
        if (r2) S = int32_t(float(S) * 1.75f);
        if (r1) {
            if (T && sector < 2) S = int32_t(float(S) * 2.1f);
            else if (sector <= 3 && flag && !P) S = int32_t(float(S) * 1.5f);
        }
        if (r3) S = int32_t(float(S) * 1.5f);
        if (K) S *= 3;
        if (refIsSpecialMode()) S = 1;
    } else if (T) {
        // Contact with the man remains a foul even when the weighting has cut it to 0.
        S = 1;
        res.impact = 2;
    }
    // Playing the ball in this very step clears the offender. The impact is kept, so the challenge
    // can still cause a knock.
    if (o == last && int(sinceTouch) == 0 && V.actionState != ACT_20_STAGGER) S = 0;
    res.severity = uint32_t(S);
    return res;
}

}  // namespace

// ---- thresholds and recording ----

RefThresholds refThresholds(const uint8_t* p) {
    // Turns a profile value into a shift from 1 at 0 to -1 at 99, so a higher value lowers the
    // thresholds: the first card comes at 57 with value 0 and at 43 with value 99.
    auto u = [p](int i) { return (49.5f - float(p[i])) / 49.5f; };
    // Each product is truncated on its own before the base is added.
    RefThresholds t;
    t.warning = 35 + int32_t(5.25f * u(14));
    t.minor = 10 + int32_t(1.5f * u(14));
    t.firstCard = 50 + int32_t(7.5f * u(15));
    t.secondCard = 100 + int32_t(15.0f * u(16));
    t.sendingOff = 100 + int32_t(15.0f * u(17));
    t.firstTol = 40 + int32_t(6.0f * u(15));
    t.secondTol = 40 + int32_t(6.0f * u(16));
    t.sendingOffTol = 90 + int32_t(13.5f * u(17));
    return t;
}

// How long the referee takes to react. With the ball in a penalty area he is quicker: at 60 frames
// per second the base is 6 plus a draw on 10, elsewhere 15 plus a draw on 15. A foul by someone in
// the area he attacks is settled almost at once.
int32_t refDrawReactionDelay(int offender) {
    const int f = fps();
    if (std::fabs(mtBall->pos[0]) > MT_PENALTY_AREA_X && std::fabs(mtBall->pos[2]) < MT_PENALTY_AREA_Z) {
        if (inAttackArea(mtPersonRef(offender))) return 1;
        return mtRandom(f / 6) + f / 10;
    }
    return mtRandom(f / 4) + f / 4;
}

int refRecordFoul(int o, int v, int kind, int severity, int32_t delay) {
    PersonRecord& O = mtPersonRef(o);
    const PersonRecord& V = mtPersonRef(v);
    // A handball (kind 1) restarts where the offender stands, other fouls where the victim stands.
    const float* pos = kind == 1 ? O.pos : V.pos;
    // One decision at a time: a foul is refused while another foul or an offside waits.
    if (refFoul.delay != REF_NO_FOUL || refOffsideIsPending()) return 0;
    int32_t S = severity;
    const int32_t r = mtRandom(mtRefereeBias);
    if (r != 0) {
        // A positive draw favours team 0: with 36 the quotient is 4, which takes 10 off a foul by
        // team 0 and adds 10 to one by team 1.
        const int32_t q = (O.team == 0 ? r : -r) / 9;
        S += int32_t(-2.5f * float(q));
        if (S < 0) S = 0;
    }
    // Light fouls in the offender's own area are mostly let off: 15 drops to 5, and 8 drops to 0
    // and is refused below. The profile draw can keep a severity of 9 or more whole.
    if (S < 20 && inOwnArea(O, pos[0], pos[2])) {
        const int32_t p = mtRandom(99);
        if (!(profile()[18] >= p && S >= 9)) S = S > 10 ? S - 10 : 0;
    }
    if (mtGameModeWord == 5) {
        if (!mtMode5FoulAllowed()) return 0;
        S = 1;
    } else if (S < 1) {
        return 0;
    }
    // Nothing is written before this point, so a refused foul leaves the restart point and refFoul
    // as they were.
    std::memcpy(RestartPoint, pos, sizeof RestartPoint);
    refFoul.delay = delay;
    refFoul.kind = uint8_t(kind);
    refFoul.offender = uint8_t(o);
    refFoul.victim = uint8_t(v);
    refFoul.victimPad = uint8_t(V.controllerSlot < 8 ? V.controllerSlot + 1 : 0);

    const RefThresholds t = refThresholds(profile());
    SquadParamRecord* sq = mtPersonSquad(&O);
    const int32_t old = sq->committedFouls;
    // Severities add up over the match, and a class above 1 is reached only by the foul that
    // carries the tally across its threshold. Crossing with too mild a foul parks the tally one
    // below, so the next can cross: with first card 50 and tolerance 40, a tally of 30 plus 25
    // stops at 49, and a following 45 brings the card.
    int32_t tally = old + S;
    int cls = 1;
    // Period 1 warns only once its clock has run 15 of its minutes.
    const uint32_t full = recClock.periodTicks;
    const uint32_t played = full > mtRemainingTicks ? full - mtRemainingTicks : 0;
    const bool warnings = mtPeriod == 0 || (mtPeriod == 1 && played > 15 * recGetTicksPerMinute(1));
    if (warnings && old < t.warning && t.warning <= tally && tally < t.firstCard && S > t.minor) cls = 2;
    const bool booked = sq->yellowCards != 0;
    if (booked) {
        if (old < t.secondCard && t.secondCard <= tally) {
            if (S <= t.secondTol) tally = t.secondCard - 1;
            else cls = 3;
        }
    } else if (old < t.firstCard && t.firstCard <= tally && tally < t.sendingOff) {
        if (S <= t.firstTol) tally = t.firstCard - 1;
        else cls = 3;
    }
    // Tested last because it can override the class found above. A foul within the tolerance gives
    // an unbooked player a yellow instead and keeps the tally just short of the sending-off.
    if (old < t.sendingOff && t.sendingOff <= tally) {
        if (S <= t.sendingOffTol) {
            if (!booked) cls = 3;
            tally = t.sendingOff - 1;
        } else {
            cls = 4;
        }
    }
    if (mtGameModeWord == 5 || cls < 1 || cls > 4) cls = 1;
    refFoul.cls = uint8_t(cls);
    // Kept apart from committedFouls until refGiveFoul takes it over, so a foul that is played on
    // and never whistled does not count towards a card.
    sq->tentativeFouls = int16_t(tally > 32767 ? 32767 : tally);
    return S;
}

int taiJudgeFoul(int offender, int victim, int kind, int severity) {
    const int taken = refRecordFoul(offender, victim, kind, severity, refDrawReactionDelay(offender));
    // For what 1 the watcher gets the severity taken in the severity field and the one asked for
    // in the impact field.
    if (refChallengeWatch) refChallengeWatch(1, offender, victim, RefChallengeResult{uint32_t(kind), uint32_t(taken), severity, 0});
    return taken;
}

int refRecordHandball(int person) {
    const PersonRecord& P = mtPersonRef(person);
    const int opp = P.side ^ 1;
    int victim = taiSideActivePair[opp][0];
    // With no active opponent the group's first person stands in, since the decision code reads a
    // victim for handballs too.
    if (!isPerson(victim)) victim = mtGroupFirstPerson(opp);
    return refRecordFoul(person, victim, 1, 2, refDrawReactionDelay(person));
}

void (*refChallengeWatch)(int what, int offender, int victim, const RefChallengeResult& r);

RefChallengeResult taiEvalChallenge(int offender, int victim, int flag) {
    // Knocks depend on impact, not on severity, so a challenge judged fair can still hurt
    // somebody. They are given only in open play, with the clock running and no foul waiting.
    const bool hook = mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY && refFoul.delay == REF_NO_FOUL && mtClockRunning;
    const RefChallengeResult r = evalChallenge(offender, victim, flag);
    if (hook) refChallengeInjury(offender, victim, r);
    if (refChallengeWatch) refChallengeWatch(0, offender, victim, r);
    return r;
}

int refJudgeChallenge(int offender, int victim, int flag) {
    const RefChallengeResult r = taiEvalChallenge(offender, victim, flag);
    if (r.severity == 0) return 0;
    return taiJudgeFoul(offender, victim, int(r.kind), int(r.severity)) != 0;
}

// Takes the victim first, the reverse of the other challenge functions. Answers 1 when the contact
// counts against the offender. The tests in between can settle for the milder answer r, which is 1
// only if both face nearly the same way and the victim is nearer the ball's next position than the
// target point is.
int refChallengeFromBehind(int v, int o, int lunge) {
    const PersonRecord& V = mtPersonRef(v);
    const PersonRecord& O = mtPersonRef(o);
    const int f60 = fps();
    const bool aimsAtO = V.targetPerson == o;
    const float tx = aimsAtO ? O.pos[0] : mtBall->pos[0], tz = aimsAtO ? O.pos[2] : mtBall->pos[2];
    const float px = mtBall->predX[0], pz = mtBall->predZ[0];
    const int64_t dO = distSq(O.pos[0], O.pos[2], px, pz), dV = distSq(V.pos[0], V.pos[2], px, pz), dT = distSq(tx, tz, px, pz);
    const uint32_t f = mtAngleDiff(O.facing, V.facing), f4 = f / 4096;
    const uint32_t toBall = mtAngleDiff(mtAngleTo(O.pos[0], O.pos[2], mtBall->pos[0], mtBall->pos[2]), V.facing);
    // The ball lies, seen from the offender, within about 30 degrees of the way the victim faces,
    // so the victim is taken to be in the way.
    if (toBall < 5376) return 1;
    const int r = (f < 4096 || (f < 8192 && dO - dV >= 0 && dO - dV <= 4095)) ? (dV < dT) : 0;
    const int last = lastToucher(), second = secondToucher();
    if (v != last && !(v == second && LastToucherAges[0] < uint32_t(f60 / 10)) && V.distSqToBall >= 4096u &&
        (lunge || o == last || v == last || toBall >= 24576))
        return r;
    if (f4 > 6) {
        // For persons facing almost opposite ways the target has to be close to the ball: f4 of 7
        // gives 2 + 14 + 80 = 96 units.
        const int64_t L = 2 + 2 * int64_t(f4) + (f >= 4096 ? 80 : 0);
        if (dT < L * L) return r;
    }
    if (o == last && among(ballState(), {10, 11, 15})) return r;
    if (o == second && (LastToucherAges[2] < uint32_t(f60 / 10) ||
                        (among(prevBallState(), {10, 11, 15}) && LastToucherAges[1] < uint32_t(f60 / 10))))
        return r;
    const uint32_t toT = mtAngleTo(V.pos[0], V.pos[2], tx, tz);
    if (f > 8192 && f < 20480 && mtAngleDiff(V.facing, toT) < 20480 && mtAngleDiff(O.facing, toT) < 20480 &&
        dV < distSq(V.pos[0], V.pos[2], tx, tz) + 64)
        return r;
    return 1;
}

void refChallengeInjury(int o, int v, const RefChallengeResult& r) {
    // The offender takes a tenth of the victim's knock: impact 25 gives 2 and 25. Below 10 his
    // share is 0 and the function leaves without touching either tally.
    const uint16_t offenderKnock = uint16_t(r.impact / 10), victimKnock = uint16_t(r.impact);
    if (offenderKnock == 0 || victimKnock == 0) return;
    refInjury.active = 1;
    refInjury.offender = uint8_t(o);
    refInjury.victim = uint8_t(v);
    refInjury.part[0] = uint32_t(mtRandom(7));
    refInjury.part[1] = uint32_t(mtRandom(7));
    refInjury.offenderKnock = offenderKnock;
    refInjury.victimKnock = victimKnock;
    SquadParamRecord* so = mtPersonSquad(&mtPersonRef(o));
    SquadParamRecord* sv = mtPersonSquad(&mtPersonRef(v));
    so->knockTally = uint16_t(so->knockTally + offenderKnock);
    sv->knockTally = uint16_t(sv->knockTally + victimKnock);
    if (victimKnock > 15 && taiInjuryFromFoul(v)) taiQueueTreatment(v, 0);
}

int refCarriedKnockDue(int person) {
    uint32_t taken = 0;
    if (!taiCarriedKnock(person, &taken)) return 0;
    // A knock is acted on only after 135 seconds' worth of ticks have passed. The comparison keeps
    // the unsigned difference from wrapping when the stored tick is later than now.
    const uint32_t now = recGetMatchTick(mtPeriod, mtRemainingTicks);
    const uint32_t elapsed = now > taken ? now - taken : 0;
    if (elapsed <= uint32_t(fps()) * 135u) return 0;
    return taiInjuryMayPlayOn(person);
}

int refCheckHandball(int person) {
    const PersonRecord& P = mtPersonRef(person);
    const int L = taiFramesToSteps(BALL_PREDICT_STEPS);
    bool skipOwnArea = false;
    if (mtVenueFlag) {
        const int32_t r = mtRandom(mtRefereeBias);
        // The bias can lift the own-area exemption for the disfavoured team, though not for its
        // group's first person.
        skipOwnArea = (r >= 36 || r <= -36) && int(P.team) == (r > 0 ? 1 : 0) && person != mtGroupFirstPerson(P.side);
    }
    if (!skipOwnArea && inOwnArea(P, P.pos[0], P.pos[2])) return 0;
    if (mtGameModeWord == 5 && !mtMode5FoulAllowed()) return 0;
    if (!inAttackArea(P)) {
        if (person == BallOwner) return 0;
        if (ballState() == 11 && mtBall->speed < 5120) return 0;
        if (person == lastToucher() && BallTouchTimer >= 32.0f) return 0;
    }
    // The profile sets how far ahead the referee looks: 49.5 gives half of the prediction length
    // and 99 the whole of it. At 0 the goal test below fails, so no handball is called.
    int n = int32_t(float(profile()[7]) / 49.5f * float(L / 2));
    if (n > L) n = L;
    if (!among(ContactJoint, {14, 15, 17, 18})) return 0;
    // 8976.667 is two thirds of 13465: the ball must already be in the last third of the half the
    // person attacks.
    if (float(signOf(P)) * mtBall->pos[0] < 8976.667f) return 0;
    // The path has to be predicted first, because the goal test reads the stored positions. A
    // handball is recorded only if the ball is on its way into the goal the person attacks.
    ballPredictPath(n);
    if (ballPredictGoalSide(n, 0.0f, 0.0f, 0.0f) != signOf(P)) return 0;
    return refRecordHandball(person) != 0;
}

// ---- the decision ----

int32_t refReachFrames(int person) { return reachFrames(person, true); }
// Charges a locked pass receiver the lock delay that refReachFrames spares him.
int32_t refReachFramesB(int person) { return reachFrames(person, false); }

// Whether the victim's side is better placed to reach the ball. Being slower can be made good by a
// team-mate's last touch, by holding the ball, or, with the opposing line beaten and no offside
// waiting, by being within mtReachMargin.
int refVictimSideCloser() {
    const PersonRecord& V = mtPersonRef(refFoul.victim);
    const int dv = V.side, dop = dv ^ 1;
    const int32_t tv = sideReach(dv, true), to = sideReach(dop, true);
    if (tv < to) return 1;
    const int last = lastToucher();
    if (hasDir(last, dv) && last != refFoul.victim) return 1;
    if (hasDir(BallOwner, dv)) return 1;
    if (!LineBeatenFlag[dop] || refOffsideIsPending()) return 0;
    return int64_t(tv) < int64_t(to) + mtReachMargin;
}

int refAttackChance() {
    const PersonRecord& V = mtPersonRef(refFoul.victim);
    const int dv = V.side, dop = dv ^ 1;
    if (sideReach(dv, false) < sideReach(dop, false) || hasDir(BallOwner, dv)) return 1;
    auto nearer = [](int dir) {
        int best = 0;
        for (int i = 0; i < 2; ++i) {
            const int n = taiSideActivePair[dir][i];
            if (isPerson(n) && (best == 0 || mtPersonRef(n).distSqToBall < mtPersonRef(best).distSqToBall)) best = n;
        }
        return best;
    };
    const int N = nearer(dv), M = nearer(dop);
    if (N == 0) return 0;
    const PersonRecord& pn = mtPersonRef(N);
    if (pn.actionState == ACT_17_DOWN_GET_UP || pn.actionState == ACT_20_STAGGER) return 0;
    const uint32_t d = pn.distSqToBall;
    const uint32_t dOpp = M ? mtPersonRef(M).distSqToBall : UINT32_MAX;
    const uint32_t toBall = mtAngleTo(pn.pos[0], pn.pos[2], mtBall->pos[0], mtBall->pos[2]);
    // The nearest team-mate must be between 85 and 512 units from the ball. Halving the squared
    // distance asks for about 0.7 of the nearest opponent's distance, and the ball must lie
    // roughly where the victim is moving.
    return d > 7225u && d < 262144u && d < dOpp / 2 && mtAngleDiff(toBall, V.moveDir) < 8192;
}

int refBallStaysInField() {
    int m = fps() / 2;
    const int cap = taiFramesToSteps(BALL_PREDICT_STEPS);
    // Half a second ahead, but not past the predicted steps nor past the end of the prediction
    // arrays.
    if (cap < m) m = cap;
    if (m > BALL_PREDICT_STEPS) m = BALL_PREDICT_STEPS;
    for (int i = 0; i < m; ++i) {
        const int32_t x = int32_t(mtBall->predX[i]), z = int32_t(mtBall->predZ[i]);
        if (x > 13465 || x < -13465 || z > 8729 || z < -8729) return 0;
    }
    return 1;
}

// Asks whether a ball already heading into the goal the victim attacks can still be reached by any
// of the 22 persons, team-mates included.
int refNoOpponentNear() {
    const PersonRecord& V = mtPersonRef(refFoul.victim);
    if (ballState() == 4) return 0;
    const int n = taiFramesToSteps(BALL_PREDICT_STEPS);
    if (ballPredictGoalSide(n, 0.0f, 0.0f, 0.0f) != signOf(V)) return 0;
    const int lim = n < BALL_PREDICT_STEPS ? n : BALL_PREDICT_STEPS;
    int f = -1;
    for (int i = 0; i < lim && f < 0; ++i)
        if (std::fabs(mtBall->predX[i]) > MT_HALF_LENGTH) f = i;
    if (f < 0) return 1;
    const float X = mtBall->predX[f], Z = mtBall->predZ[f];
    for (int i = 1; i <= 22; ++i) {
        const PersonRecord& p = mtPersonRef(i);
        // Time left for running at 33 units a frame: the ball in at step 40 and an acceleration
        // time of 20 leave 30, so a radius of 990. The clamp matters because squaring a negative
        // time would give a false reach.
        int64_t fp = f - (taiIsPersonLocked(i) ? 10 : 0) - accelTime(p, X, Z) / 2;
        if (fp < 0) fp = 0;
        if (distSq(p.pos[0], p.pos[2], X, Z) < (33 * fp) * (33 * fp)) return 0;
    }
    return 1;
}

// Answers 0 while nothing is due, 1 for a whistle, 2 or 3 to let the foul go with no record kept,
// and 4 to 6 to play an advantage of that kind.
int refDecidePending() {
    const int f = fps();
    if (refAdvantageSignal) refAdvantageSignal--;
    if (recMatchCountdown) recMatchCountdown--;
    if (refFoul.delay == REF_NO_FOUL) {
        refFoul.whistleHold = uint8_t(holdCap());
        refFoul.firstFrameDone = 0;
        return 0;
    }
    if (!refFoul.firstFrameDone) {
        refFoul.firstFrameDone = 1;
        // Counts, once per foul, how many touches fall within the delay, as the durations change
        // later. With the current touch at 5, earlier ones of 10 and 8 and a delay of 20, the sums
        // 5, 15 and 23 give 3.
        int64_t sum = mtBall->touchDuration;
        int n = 1;
        while (sum < refFoul.delay && n <= BALL_TOUCH_HISTORY) sum += mtBall->prevTouchDurations[n++ - 1];
        gTouchCount = n;
    }
    if (refFoul.whistleHold > holdCap()) refFoul.whistleHold = uint8_t(holdCap());
    if (refFoul.delay > 0) refFoul.delay--;
    // The ball going out of play ends the wait early.
    if (refFoul.delay != 0 && taiClassifyBallOut() == 0) {
        if (refFoul.whistleHold) refFoul.whistleHold--;
        return 0;
    }
    // Cleared before deciding, so that a new foul can be recorded while an advantage is running.
    refFoul.delay = REF_NO_FOUL;
    refFoul.firstFrameDone = 0;
    // If the card would leave a side unable to go on without a change, the foul is whistled
    // without looking for an advantage.
    if (refFoul.cls >= 3 && refCardForcesStop()) return 1;

    const int v = refFoul.victim;
    const PersonRecord& V = mtPersonRef(v);
    const int st = ballState();
    const int last = lastToucher();
    const bool mode5 = mtGameModeWord == 5;
    const bool modeOk = !mode5 || mtMode5AdvantageAllowed();
    if (modeOk) {
        const bool loose = st == 4 || (prevBallState() == 4 && mtBall->touchDuration + mtBall->prevTouchDurations[0] < uint32_t(f));
        if (loose && refFoul.kind != 1 && v == last && !biasFavours(V, 49)) return 2;
        // The ball counts as released for kind 1 only when it is more than 256 units up, y being
        // negative above the ground, or the victim is more than 3328 units from it.
        const bool onTheMove = st == 2 || st == 3 || (st == 1 && (-mtBall->pos[1] > 256.0f || V.distSqToBall >= 11075585u));
        if (onTheMove && refFoul.kind != 1 && v == last && !biasFavours(V, 49)) return 3;
    }
    bool recent = false;
    for (int i = 1; i < gTouchCount && i < 10; ++i)
        if (LastToucherHistory[i] == v) recent = true;
    const float s = float(signOf(V));
    // Advantages 4 and 5 need the foul to lie in the penalty area the victim attacks; otherwise it
    // ends in a whistle, apart from the cases above and the mode five one below.
    const bool inBox = s * RestartPoint[0] > MT_PENALTY_AREA_X && std::fabs(RestartPoint[2]) < MT_PENALTY_AREA_Z;
    const bool forward = s * mtBall->pos[0] >= -7741.0f;
    const bool offside = refOffsideIsPending() != 0;
    if (modeOk) {
        const bool pre = ((st == 1 || st == 8) && v == last) ||
                         ((hasDir(last, V.side) || hasDir(BallOwner, V.side)) && recent &&
                          !(last != 0 && mtPersonRef(last).targetPerson == v)) ||
                         (among(st, {10, 11, 14, 15}) && refFoul.cls < 3 && !taiTeamLacksBall(v));
        if (pre && inBox && forward && !offside && refVictimSideCloser() && !biasFavours(V, 21)) return 4;
    }
    const bool pre5 = hasDir(BallOwner, V.side) || v == taiSideActivePair[V.side][0] ||
                      ((v == last || v == secondToucher()) &&
                       ((among(st, {0, 5, 11}) && V.actionState != ACT_20_STAGGER) || V.actionState == ACT_14_RECEIVE));
    if (pre5 && inBox && forward && refBallStaysInField() && !offside && refAttackChance() && !biasFavours(V, 21))
        return 5;
    if (mode5 && mtMode5AdvantageAllowed() && forward && !offside && refNoOpponentNear()) return 6;
    return 1;
}

int refStep() {
    const int f = fps();
    const int d = refDecidePending();
    int given = 0;
    // A fresh whistle or advantage throws away card shows and timers left from an earlier
    // advantage before its own are set up.
    if (d == 1 || d == 4 || d == 5 || d == 6) {
        recReleaseAllStoppageEntries();
        refCardPending = 0;
        refGivenAfterAdvantage = 0;
        refAdvantageTimer = 0;
    }
    if (d == 1) {
        refGiveFoul(0);
        given = 1;
    } else if (d >= 4 && d <= 6) {
        refStoreAdvantage(uint32_t(d));
        if (refFoul.cls >= 3) refQueueCardShow();
    }
    RefAdvantageRecord& a = refAdvantage;
    if (!a.active) return given;

    const int reason = taiClassifyBallOut();
    refAdvantageTimer++;
    // The signal waits a sixth of a second, so an advantage called back sooner shows nothing.
    // Testing for equality makes it fire once.
    if (refAdvantageTimer == uint32_t(f / 6) && (mtGameModeWord != 5 || mtMode5IsSub0() || mtMode5IsSub4())) {
        refAdvantageSignal = uint8_t(f);
        mtHudRequest20Set(kAdvantageCaption);
        if (netIsActive()) netSendAdvantageSignal(10);
    }
    const int last = lastToucher(), st = ballState();
    // These marks stay set for the rest of the advantage, even if toucher and touch kind return to
    // their first values.
    if (last != a.lastToucher) a.touchedByAnother = 1;
    if (BallOwner) a.holderSeen = 1;
    if (st != a.ballState) a.stateChanged = 1;

    const int vDir = mtPersonRef(a.victim).side, oDir = mtPersonRef(a.offender).side;
    // A second foul against the side that has the advantage replaces the first one, even before it
    // is decided.
    const bool stop = given || (refFoul.delay != REF_NO_FOUL && mtPersonRef(refFoul.victim).side == vDir);
    const bool quiet = reason == 7 || reason == 8;
    if (!stop && !quiet) {
        if (hasDir(last, vDir)) {
            // The advantage has paid off once the victim's side has played the ball on, or has
            // kept it for over half a second. The card then stays owed.
            const bool realised =
                ((a.touchedByAnother || a.stateChanged) && among(st, {1, 2, 3, 4, 8})) ||
                (a.stateChanged && (st == 0 || st == 5) && mtBall->touchDuration > uint32_t(f / 2)) ||
                ((st == 0 || st == 5) && refAdvantageTimer > uint32_t(f / 2) && hasDir(BallOwner, vDir));
            if (realised) {
                endAdvantage(false);
                return given;
            }
        }
        // An advantage can be called back for 11 seconds, and one where nothing at all has changed
        // is called back after 10. Past the limit it ends below with the card still owed.
        if (refAdvantageTimer <= uint32_t(f) * 11u) {
            const bool noted = a.touchedByAnother || a.holderSeen || a.stateChanged;
            const bool lastIsOffender = hasDir(last, oDir);
            const bool back =
                (BallOwner != 0 && mtPersonRef(BallOwner).side != vDir) ||
                (a.advantageKind != 6 && lastIsOffender &&
                 (!among(st, {10, 11, 14, 15}) || a.cls >= 3 || taiTeamLacksBall(a.victim))) ||
                (a.advantageKind != 6 && !noted && refAdvantageTimer > uint32_t(f) * 10u) ||
                (a.advantageKind == 6 && lastIsOffender && (a.touchedByAnother || a.stateChanged)) ||
                reason != 0 || refOffsideIsPending();
            if (back) return callBack();
            return given;
        }
    }
    endAdvantage(stop || quiet);
    return given;
}

// The records' stoppage check is their injury stoppage (injCheckStoppage) and
// the out-of-play handler the team AI's taiCheckBallOut.
int refStopChecks() {
    // A side left unable to go on (the substitution check answers 1) ends
    // the match: situation 10.
    if (taiCheckSubstitutionNeed() == 1) {
        taiAbandonMatch();
        return 1;
    }
    // The first check that stops play ends the step, so a foul goes before an offside, an injury
    // and the ball going out.
    if (refStep()) return 1;
    if (refOffsideStep()) return 1;
    if (injCheckStoppage()) return 1;
    return taiCheckBallOut() > 0;
}

void refKnockStep() {
    for (int i = 1; i <= 22; ++i) {
        const PersonRecord& p = mtPersonRef(i);
        if (p.actionState == ACT_82_INJURY || taiInjuryPending()) continue;
        if (refCarriedKnockDue(i) && !taiIsPersonLocked(i)) taiIncidentStart(i);
    }
}

// ---- giving the foul, cards, held restarts ----

void refApplyCard(int cls, int person) {
    SquadParamRecord* sq = mtPersonSquad(&mtPersonRef(person));
    if (cls == 3) {
        sq->yellowCards++;
        if (sq->yellowCards >= 2) sq->usable = 0;  // a second yellow sends the player off
    } else if (cls == 4) {
        sq->redCard++;
        sq->usable = 0;
    }
}

int refCardForcesStop() {
    SquadParamRecord* sq = mtPersonSquad(&mtPersonRef(refFoul.offender));
    // The card is put on only to ask whether a substitution would be needed, then taken off again.
    // Left on, it would be counted a second time when refGiveFoul applies it.
    const uint8_t y = sq->yellowCards, r = sq->redCard, u = sq->usable;
    refApplyCard(refFoul.cls, refFoul.offender);
    const int need = tmSubstitutionNeedBoth();
    sq->yellowCards = y;
    sq->redCard = r;
    sq->usable = u;
    return need == 1 || need == 2;
}

void refQueueCardShow() {
    StoppageEntry* e = recAllocStoppageEntry();
    if (e) {
        const PersonRecord& o = mtPersonRef(refFoul.offender);
        e->kind = 1;
        e->captureWanted = 1;
        e->person = refFoul.offender;
        e->side = o.team;
        e->slot = o.squadSlot;
        e->countdown = uint32_t(holdCap() + 1);
    }
    // The peer hears of every request, 255 when all six entries were in use.
    if (netIsActive()) {
        int index = 255;
        for (int i = 0; i < REC_STOPPAGE_ENTRIES; ++i)
            if (recGetStoppageEntry(i) == e) index = i;
        netAnnounceShow(1, 1, index);
    }
}

void refGiveFoul(int mode) {
    // Mode 0 is a plain whistle, 1 a called-back advantage and 2 a card shown while another
    // restart is held. Mode 2 leaves the kick type alone, as it belongs to that restart.
    if (mode == 0 || mode == 1) {
        mtHudRequest19Set(0);
        mtIndirectFreeKick = refFoul.kind >= 2 ? 1 : 0;
    }
    if (mode >= 0 && mode <= 2) {
        SetPieceKicker = refFoul.offender;
        SetPiecePartner = refFoul.victim;
        SquadParamRecord* sq = mtPersonSquad(&mtPersonRef(refFoul.offender));
        // From here the foul counts: the tally worked out when it was recorded becomes the
        // player's own.
        sq->committedFouls = sq->tentativeFouls;
        refApplyCard(refFoul.cls, refFoul.offender);
    }
    refFoulFlag = 1;
    taiNotifyStoppage(0, 0);
    mtSetSeqState(SEQ_1_SITUATION, SIT_6_FOUL_WHISTLE);
    if (netIsActive()) {
        if (netIsHost()) netStartRequest(refFoulPacketBuild, refFoulPacketReady, 25);
        netChangeSituation(6);
    }
}

int refCardPendingAtStop() {
    return mtGameModeWord != 5 && refCardPending && (refAdvantage.advantageKind == 4 || refAdvantage.advantageKind == 5) &&
           refAdvantage.cls >= 3;
}

void refHoldRestart(const MatchSeqState* state) {
    if (state) refSavedSeq = *state;
    // Must be saved before refGiveFoul, which overwrites kicker and partner with offender and
    // victim.
    refSavedKickerPair = uint16_t(SetPieceKicker | (SetPiecePartner << 8));
    refFoul.kind = refAdvantage.kind;
    refFoul.cls = refAdvantage.cls;
    refFoul.offender = refAdvantage.offender;
    refFoul.victim = refAdvantage.victim;
    refFoul.victimPad = refAdvantage.victimPad;
    refHeldRestartFlag = 1;
    refFoul.whistleHold = 0;
    refGiveFoul(2);
}

int taiHasHeldRestart() { return refHeldRestartFlag; }

// Called at a restart's set-up. The first call with a card owed holds the restart and answers 1;
// once it has been restored, the next call finds the flag, clears it and answers 0 so that the
// set-up goes on.
int refCardStep(uint8_t setupStep) {
    if (refHeldRestartFlag) {
        refClearHeldRestart();
        return 0;
    }
    if (!refCardPendingAtStop()) return 0;
    MatchSeqState held;
    std::memcpy(held.level, mtSeqStatePtr(), sizeof held.level);
    held.level[SEQ_2_STEP] = setupStep;
    refHoldRestart(&held);
    return 1;
}

// Leaves refHeldRestartFlag set, as refCardStep needs it to know that the card has been shown.
void refRestoreHeldRestart() {
    mtSetSeqStateAll(refSavedSeq.level);
    SetPieceKicker = uint8_t(refSavedKickerPair & 255);
    SetPiecePartner = uint8_t(refSavedKickerPair >> 8);
}

void refClearHeldRestart() {
    refHeldRestartFlag = 0;
    refCardPending = 0;
    recReleaseAllStoppageEntries();
}

void refResetAdvantage() {
    refAdvantage.active = 0;
    refClearHeldRestart();
}

int refPersonValid(int index) { return index >= 1 && index <= 22; }
int refIsSpecialMode() { return mtGameModeWord == 8 || mtGameModeWord == 5; }

// ---- peer packet 25 ----

int refFoulPacketBuild() {
    RefFoulPacket& k = refFoulPacketOut;
    // Cleared first, so the motion blocks of persons without a motion controller go out as zeros.
    std::memset(&k, 0, sizeof k);
    k.type = 25;
    k.matchWord = netMatchWord;
    k.kind = refFoul.kind;
    k.cls = refFoul.cls;
    k.offender = refFoul.offender;
    k.victim = refFoul.victim;
    k.victimPad = refFoul.victimPad;
    const SquadParamRecord* sq = mtPersonSquad(&mtPersonRef(refFoul.offender));
    // Red cards in the high four bits, yellow in the low: one of both gives 17.
    k.cards = uint8_t(sq->redCard * 16 + sq->yellowCards);
    k.restartZ = RestartPoint[2];
    k.restartX = RestartPoint[0];
    k.firstActive[0] = taiSideActivePair[0][0];
    k.firstActive[1] = taiSideActivePair[1][0];
    const uint16_t s = uint16_t(sysRandom(8191));
    k.seed = s;
    k.seedComplement = uint16_t(~s);
    k.clock = mtRemainingTicks;
    k.advantageKind = refAdvantage.advantageKind;
    k.heldRestart = refHeldRestartFlag;
    k.cardPending = refCardPending;
    k.advClass = refAdvantage.cls;
    k.advOffender = refAdvantage.offender;
    k.advVictim = refAdvantage.victim;
    k.advVictimPad = refAdvantage.victimPad;
    k.advHoldRemainder = refAdvantage.holdRemainder;
    k.advantageTimer = refAdvantageTimer;
    std::memcpy(k.savedSeq, refSavedSeq.level, sizeof k.savedSeq);
    k.savedKickerPair = refSavedKickerPair;
    k.sinceTouch = uint16_t(BallTouchTimer > 0.0f ? int32_t(BallTouchTimer) : 0);
    k.victimWordA = mtPersonRef(refFoul.victim).netWordA;
    k.keeperWordA[0] = mtPersons[1].netWordA;
    k.keeperWordA[1] = mtPersons[12].netWordA;
    for (int i = 0; i < MT_PERSONS; ++i) {
        k.actionState[i] = mtPersons[i].actionState;
        k.actionStep[i] = uint8_t(mtPersons[i].actionStep & 255);
    }
    for (int g = 0; g < 2; ++g) {
        const PersonRecord& p = mtPersonRef(k.firstActive[g]);
        k.byteB[g] = p.netByteB;
        k.byteC[g] = p.netByteC;
        k.keeperWordD[g] = mtPersons[g ? 12 : 1].netWordD;
        k.keeperWordE[g] = mtPersons[g ? 12 : 1].netWordE;
    }
    netFillMatchSummary(k.summary);
    for (int i = 0; i < MT_PERSONS; ++i)
        if (mtPersons[i].motion) netPackPerson(k.motion[i], i, 1, 1);
    // The seed, its complement and the clock are kept here exactly as sent.
    netSeedPair[0] = s;
    netSeedPair[1] = uint16_t(~s);
    netSeedClock = k.clock;
    netSend(-1, 0, &k, sizeof k);
    return 1;
}

int refFoulPacketReady() {
    // Both this machine and its peer must have reached situation 2, 6 or 11 before the packet
    // counts as ready.
    auto ok = [](int s) { return s == 2 || s == 6 || s == 11; };
    return ok(mtGetSeqState(SEQ_1_SITUATION)) && ok(netPeerSeq[1]);
}

void refReset() {
    // The delay has to go back to REF_NO_FOUL, the value the pending tests compare with. The watch
    // callback is left in place.
    refFoul = RefFoulState{0, 0, REF_NO_FOUL, 0, 0, 0, 0, 0};
    refAdvantage = RefAdvantageRecord{};
    refGivenAfterAdvantage = refHeldRestartFlag = refCardPending = 0;
    refSavedSeq = MatchSeqState{};
    refSavedKickerPair = 0;
    refAdvantageTimer = 0;
    refAdvantageSignal = 0;
    refInjury = RefChallengeInjury{};
    refFoulFlag = 0;
    refTouchFollowUp[0] = refTouchFollowUp[1] = 0;
    mtLockDelay = mtReachMargin = 0;
    gTouchCount = 0;
    std::memset(&refFoulPacketOut, 0, sizeof refFoulPacketOut);
}

int refFoulIsPending() { return refFoul.delay != REF_NO_FOUL; }
