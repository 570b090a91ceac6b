// Plan 13: the computer's ball holder from a shooting chance to the shot. He
// aims at the attacked goal, rates how open the mouth is and chooses each
// frame between carrying the ball closer, an on-ball move, a clearly better
// pass and the shot.
#include "match/ai/plans/planshoot.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include "match/ai/attackcode.h"
#include "match/ai/passtries.h"
#include <cstdint>
#include "match/ai/instruct.h"       // aiHoldPassCheck, aiFindSwitchReceiver
#include "match/ai/passopt.h"        // the receiver pickers and PassLockWord
#include "match/ai/schedule.h"   // AiWarmupCount
#include "match/ai/shotrun.h"    // aiTryShotChain, aiTryWingRun, aiTryCutInShot
#include "match/ai/passsearch.h"     // aiTryForwardPass
#include "match/ai/plans/plancarry.h"
#include "match/ai/plans/plan.h"
#include "match/ai/plans/planshootkit.h"
#include "match/camera/aireads/aiflags.h"    // aiHoldTime, aiOpenSpace, aiCaseCountdown
#include "match/camera/aireads/teamlines.h"  // the team lines
#include "match/control/queries/areas.h"
#include "match/core/plans.h"
#include "match/core/random.h"
#include "match/teamai/runangle.h"
#include "match/teamai/clearcheck.h"     // aiCheckCross
#include "match/teamai/holdersit.h"      // aiBallUnderThreat
#include "match/teamai/teamwords.h"
#include "match/teamai/runrisk.h"
#include "match/teamai/dribblesteer.h"  // aiDribbleSteer
#include "match/teamai/forced.h"  // aiTryForcedMove
#include "match/teamai/setters.h"  // aiTurnBackCheck
#include "match/teamai/holdermarks.h"    // taiMarkingTest, taiNearGoalTest
#include "match/teamai/holdertries.h"     // taiLobChance, taiTurnStep, taiAttackThirdPass
#include "match/teamai/release.h"         // aiChooseShot, taiCrossRelease
#include "match/teamai/plansetters.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"

using namespace plankit;

namespace {

// Step 12 puts this bit into the kick request and the three command words together.
constexpr uint32_t kShotBit = 32768;
// Sent in the place of a heading by step 9, just before its feint.
constexpr uint32_t kNoRun = 65534;
// A wide holder leaves the plan beyond this from the goal: the squared form
// of 6732.5, as every bound beside it is a square.
constexpr uint32_t kWideBound = 45326556u;
// Lies 24 inside the 963 that look uses for the mouth's edges, so the post lanes aim just within
// the goal.
constexpr float kPostOffset = 939.0f;

// Kind 0 is the ordinary shot; zoneShotTests asks for 2 against a committed keeper and
// aiOpenSideShot for 1.
void shoot(int person, int kind = 0) { aiChooseShot(person, kind); }
void run(int person, uint32_t dir, int dash = 0) { aiSetStickCommand(person, dir, dash); }

// The values every step reads, taken at the start of the frame.
struct View {
    // The other angles of the view are measured from this one, so it is taken first.
    uint16_t aim;      // the run aim
    // Shrinks with distance and with a narrow angle: straight in front at 6144 it is between 12
    // and 13.
    uint32_t w;        // angular width of the goal mouth, 256ths
    uint32_t d;        // run aim against the goal direction, 256ths
    int f;             // facing rating 0..3
    int s;             // mouth rating 0..3
    uint16_t shotAim;
    // In 16-bit angle units, unlike d: 8192 here is the same angle as 32 there.
    uint32_t e;        // run aim against the shot aim
    // The two aims lie within 8192 and, for a holder level of 3 or more, the turn suits his foot
    // and half as well.
    bool ok;
    int k;             // the other side's goalkeeper
    uint32_t kd2;      // squared distance to him
    uint16_t kdir;
};

// Taken once per call and passed on as const, so the steps judge the frame by one set of values
// even after they have changed the step or given a command.
View look(int person, const PersonRecord* p) {
    View v{};
    v.aim = taiChooseRunAngle(person, 0);
    const float gx = goalLineX(p);
    // The angle between the directions to the two edges of the mouth, at z 963 and -963 on the
    // goal line.
    v.w = mtAngleDiffAbs(mtAngleTo(p->pos[0], p->pos[2], gx, 963.0f), mtAngleTo(p->pos[0], p->pos[2], gx, -963.0f));
    v.d = mtAngleDiffAbs(v.aim, p->oppGoalDir);
    // An aim within 32 of the goal rates 2, or 3 at full speed for his tiredness; within 80 it
    // rates 1, otherwise 0. So d = 40 gives 1 however fast he runs.
    v.f = v.d < 32 ? (p->runSpeed >= mtTiredSpeed(p, 6272) ? 3 : 2) : v.d < 80 ? 1 : 0;
    // A ladder: the mouth's own width free to 1280 gives 1, nobody within 512 gives 2, and a wider
    // lane to 2048 with nobody within 1024 gives 3. A blocked first lane leaves the 0 set by v{}.
    if (laneFree(person, p->oppGoalDir, v.w + 1, sq(1280))) {
        v.s = 1;
        if (!oppWithin(person, 512)) {
            v.s = 2;
            if (laneFree(person, p->oppGoalDir, v.w + 9, sq(1536)) && !oppWithin(person, 1024) &&
                laneFree(person, p->oppGoalDir, v.w + 9, sq(2048)))
                v.s = 3;
        }
    }
    v.shotAim = aiShotAim(person, v.aim);
    v.e = mtAngleDiff(v.aim, v.shotAim);
    v.ok = aiAimSideOk(person, v.aim, v.shotAim, 8192) != 0;
    v.k = keeperOf(p);
    v.kd2 = p->distTo[v.k];
    v.kdir = p->angleTo[v.k];
    return v;
}

// oppGoalDir points from the holder to the goal, so a keeper moving more than 67.5 degrees off it
// at this speed is not falling back toward his line.
bool keeperRunsOut(const PersonRecord* p, const PersonRecord* k) {
    return k->runSpeed >= 4353 && mtAngleDiff(k->moveDir, p->oppGoalDir) > 12288;
}
// The plain mean of three abilities, used as a percentage: 60, 70 and 80 give 70.
int32_t lobChance(const PersonRecord* p) { return (e14(p) + g0(p) + e0(p)) / 3; }
// The plan age is kept for the side, not for the person.
uint32_t carry(const PersonRecord* p) { return aiPlanAge[mtSideOf(p)]; }

// The zone-5 shot tests: any that acts ends the frame.
bool zoneShotTests(int person, const PersonRecord* p, const View& v) {
    // The step is read at this moment, not from the view. When mainApproach has just moved to step
    // 8, aiShootNow returns 0 at once; after a move to 9 or 10 it applies the rules of those
    // steps.
    if (aiShootNow(person, int(p->aiPlanStep))) return true;
    if (aiNearPostShot(person)) return true;
    if (aiOpenSideShot(person)) return true;
    // The keeper test comes first, so the chance is drawn only when he really is in the committed
    // position.
    if (aiKeeperCommitted(person) && mtChance(int16_t((e0(p) + g0(p)) / 2))) {
        shoot(person, 2);
        return true;
    }
    (void)v;
    return false;
}

// The immediate shot under pressure close in; true when it shot.
bool immediateShot(int person, const PersonRecord* p, const View& v) {
    const int s = mtSideOf(p);
    // Central and deep in the attacking third only; a first touch has to finish before this shot.
    if (p->actionState == ACT_2_FIRST_TOUCH || absZ(p) >= 4392.0f || forwardX(p) <= 8217.0f) return false;
    // A free lane returns false: the hurried shot is for a blocked way, early in the plan and just
    // after a plan change.
    if (laneFree(person, p->oppGoalDir, 64, sq(1024)) || carry(p) >= mtRateByte || !aiPlanChanged[s]) return false;
    // The radius grows with the side's boost: 0 gives 512, 1 gives 640 and 2 gives 768.
    if (!oppWithin(person, (int32_t(aiDirectBoost[p->team & 1]) + 4) * 128)) return false;
    // Either he aims at the goal and even the narrower lane is blocked, or the flagged ability
    // allows it with both ratings above zero.
    const bool tight = v.d <= 32 && !laneFree(person, p->oppGoalDir, 32, sq(1024));
    const bool open = flagBit(p, ABIL_F30_FLAG) && v.f != 0 && v.s != 0;
    if (!tight && !open) return false;
    shoot(person);
    return true;
}

// The first-time shot at a ball arriving on a pass.
bool runInShot(int person, const PersonRecord* p, const View& v) {
    const BallRecord& b = *mtBall;
    if (someoneHolds() || p->actionState != ACT_11_PASS_RECEIVER) return false;
    if (b.possessionCountdown < taiFramesToSteps(16) || b.possessionCountdown > taiFramesToSteps(32)) return false;
    if (p->oppGoalDist2 >= sq(6144) || mtAngleDiffAbs(p->oppGoalDir, p->refDir) >= 23) return false;
    if (b.pos[0] * mtSideSign(p) <= forwardX(p) || v.s == 0 || oppWithin(person, 512)) return false;
    const float gx = goalLineX(p);
    const double bx = b.pos[0] - gx, bz = b.pos[2];
    const bool ballNearer = bx * bx + bz * bz < double(p->oppGoalDist2);
    if (mtAngleDiff(v.aim, b.dir) < 16384 && ballNearer) return false;
    bool chance = v.s == 1 && v.f >= 2 && p->ballDist >= 768 && p->ballDist <= 2048;
    if (playCaseOpen(p) && !oppWithin(person, 1280)) chance = false;
    if (!oppWithin(person, 2048) && mtAngleDiff(p->angleToBall, p->oppGoalDir) > 16384 && !oppWithin(person, 1024))
        chance = false;
    const uint32_t reach = uint32_t(e7(p) * 20 + 6144);
    if (!chance || p->oppGoalDist2 >= reach * reach ||
        mtAngleDiffAbs(p->oppGoalDir, p->refDir) >= uint32_t(g7(p) / 8 + 24))
        return false;
    shoot(person);
    return true;
}

// The common end of the main approach and of step 8. Releases and shots are tried first, then a
// free direction is picked and bent to suit pressure; the run is ordered only when nothing has
// returned earlier.
void carryOn(int person, PersonRecord* p, const View& v) {
    const int s = mtSideOf(p);
    if (!playCaseOpen(p) && aiTurnedFlag[s] && someoneHolds() && aiTryPassMenu(person, 0)) return;
    // Crossing is considered only when neither the middle of the goal nor a spot inside either
    // post can be reached.
    if (!aiPostLaneOpen(person, v.d) && aiWingCross(person, v.d)) return;
    if (runInShot(person, p, v)) return;
    if (plGetFieldZone(person) == 5 && zoneShotTests(person, p, v)) return;
    uint16_t c;
    // Wide in the advanced zones he picks from the three wing directions with limits of his own;
    // elsewhere from the main list of eight.
    if (plGetFieldZone(person) > 3 && absZ(p) > 2344.0f) c = firstFree(wingList(p), 3, {30, 50});
    else c = plFirstFreeDir(mainList(p), 8, 30);
    // No free direction: a holder who is not turned shoots, while a turned one carries on along
    // the ball's goalward angle.
    if (c == ESCAPE_NONE) {
        if (!aiTurnedFlag[s]) {
            shoot(person);
            return;
        }
        c = mtBall->goalwardAngle;
    }
    // A sharp change of direction next to an opponent is cut to an eighth of a turn from the run
    // aim, but only if the lanes there are free, wider the shorter they are: 32 to 1024, 48 to 768
    // and 64 to 512.
    if (!playCaseOpen(p) && oppWithin(person, 1024) && mtAngleDiff(c, v.aim) > 12288) {
        const uint16_t t = turnToward(c, v.aim, 8192);
        if (laneFree(person, t, 32, sq(1024)) && laneFree(person, t, 48, sq(768)) && laneFree(person, t, 64, sq(512)))
            c = t;
    }
    if (someoneHolds() && g7(p) > 60 && !playCaseOpen(p) && !aiTurnedFlag[s] && absX(p) < 9241.0f && v.d <= 32) {
        // The limit rises in steps of ten ability points: 65 gives 6 * 512 + 2344 = 5416 and 70
        // gives 5928. Wider than that he goes straight along refDir, otherwise he bends toward it
        // by an eighth of a turn at most.
        if (absZ(p) >= float((g7(p) / 10) * 512 + 2344) || c == p->refDir) {
            run(person, p->refDir);
        } else {
            const bool dash = mtAngleDiff(v.aim, p->refDir) < 12287 && aiHolderLevel > 1 &&
                              laneFree(person, p->refDir, 16, sq(2048));
            run(person, turnToward(p->refDir, v.aim, 8192), dash);
        }
        return;
    }
    // Stored in the side's run slot before aiChaseRunAngle is called; the command below still uses
    // c itself.
    aiRunOctantDir[s] = c;
    aiChaseRunAngle(person, 0);
    // May already have shot or passed, so the run must not be ordered after it returns nonzero.
    if (aiBeatDefender(person, c)) return;
    run(person, c);
}

// Handles steps 0 and 1 and any step without its own case. The branches that move to step 8, 4,
// 11, 9 or 10 do not return by themselves, so shots and the carry are still tried in the same
// frame and the new step takes over on the next call.
void mainApproach(int person, PersonRecord* p, const View& v) {
    // Both conditions are needed: a wide holder close to the goal keeps the plan.
    if (absZ(p) > 5160.0f && p->oppGoalDist2 > kWideBound) {
        aiSetPlan(person, PLAN_0_NONE);
        return;
    }
    const PersonRecord* k = mtPersonAt(v.k);
    const uint8_t zone = plGetFieldZone(person);
    // Unhurried in zone 5 with the keeper beyond 2560: step 8 holds the ball for 16 frames before
    // it weighs the shot again.
    if (zone == 5 && p->aiPlanTimer == 0 && !oppWithin(person, 1536) && v.kd2 > sq(2560)) {
        aiSetPlanStep(person, 8);
        p->aiPlanTimer = uint32_t(taiFramesToSteps(16));
    } else if (playCaseOpen(p) && keeperRunsOut(p, k) &&
               double(v.kd2) > (double(k->vel[0]) + p->vel[0] + 256.0) * (double(k->vel[1]) + p->vel[1] + 256.0) &&
               v.kd2 < sq(2048) && aiHolderLevel >= 3) {
        // The keeper comes out.
        if (taiLobChance(person) && mtChance(int16_t(lobChance(p)))) {
            // The lob is finished by closeFinish. The chance is drawn only after taiLobChance has
            // allowed it.
            aiSetPlanStep(person, 4);
        } else if (!e28(p) && !mtChance(int16_t(c14(p)))) {
            // Without the e28 flag a failed c14 draw leads here, so the lower that ability, the
            // more often he takes the plain finish of step 11 over the duel of step 9.
            aiSetPlanStep(person, 11);
        } else {
            aiSetPlanStep(person, 9);
            p->aiPlanTimer = uint32_t(taiFramesToSteps(128));
        }
    } else {
        if (playCaseOpen(p) && v.kd2 < sq(2048)) {
            // The keeper is near but not rushing out. A holder level of 2 starts the duel in one
            // of 6 draws, and better abilities accept a closer opponent: g7 = 80 and c14 = 70 give
            // 304 * 4 - 140 = 1076.
            if (c14(p) > 59 && mtRandom(int32_t(aiHolderLevel) * 3) == 0 &&
                !oppWithin(person, (384 - g7(p)) * 4 - 2 * c14(p))) {
                aiSetPlanStep(person, 9);
                p->aiPlanTimer = uint32_t(taiFramesToSteps(128));
            } else if (!oppWithin(person, 768) && v.kd2 > sq(1280) && v.kd2 < sq(1536) &&
                       mtAngleDiff(v.kdir, p->oppGoalDir) < 4095) {
                // The keeper stands between 1280 and 1536, nearly in line with the goal: step 10
                // draws away from him for up to 128 frames.
                aiSetPlanStep(person, 10);
                p->aiPlanTimer = uint32_t(taiFramesToSteps(128));
            }
        }
        if (zone == 5) {
            if (zoneShotTests(person, p, v)) return;
            const uint16_t c = v.shotAim;
            // Threat along the shot aim sorts the cases: above 50 the plan is dropped, 1 to 50
            // means a run without a dash, and 0 a run with one.
            if (plDirThreat(c) > 50) {
                aiSetPlan(person, PLAN_0_NONE);
                return;
            }
            if (aiBeatDefender(person, c)) return;
            if (plDirThreat(c) == 0) {
                run(person, c, 1);
                const BallRecord& b = *mtBall;
                // Moves him on by one step of his velocity and measures to the ball's predicted
                // place. If that is nearer than now, he is catching up with the ball and can
                // strike it at full speed.
                const double px = p->pos[0] + p->vel[0] - b.predX[1], pz = p->pos[2] + p->vel[1] - b.predZ[1];
                if (p->runSpeed > mtTiredSpeed(p, 6400) && v.e < 8192 && double(p->distSqToBall) > px * px + pz * pz) {
                    shoot(person);
                    return;
                }
            } else {
                run(person, c);
            }
        } else if (taiAttackThirdPass(person)) {
            return;
        }
    }
    if (immediateShot(person, p, v)) return;
    carryOn(person, p, v);
}

void wideApproach(int person, PersonRecord* p, const View& v) {
    const uint16_t b = mtBall->goalwardAngle;
    // The lane is tested over the whole way to the goal; oppGoalDist2 is already squared and goes
    // in as it is.
    if (mtAngleDiff(b, p->refDir) < 12287 && !oppWithin(person, 1536) && laneFree(person, b, 16, p->oppGoalDist2)) {
        if (mtAngleDiff(b, v.kdir) > 6144 && taiIsPersonLocked(v.k)) return run(person, b);
        if (mtAngleDiff(b, v.kdir) > 8192 && v.kd2 > sq(768)) {
            if (absX(p) <= 12057.0f || mtAngleDiff(p->facing, b) >= 8192) return run(person, b);
            const int team = p->team & 1;
            // A leading side that does not start move 7 carries on in 99 of 100 draws, any other
            // in 9 of 10. The remaining draw falls through to the shot below.
            if (mtGetSideGoalsForTie(team) > mtGetSideGoalsForTie(team ^ 1)) {
                if (someoneHolds() && p->runSpeed > 0 && v.kd2 > sq(784)) return aiForcedMove(person, 7);
                if (mtRandom(100) != 0) return run(person, b);
            } else if (mtRandom(10) != 0) {
                return run(person, b);
            }
        }
        return shoot(person);
    }
    const uint16_t c = plFirstFreeDir(wingList(p), 3, 30);
    // Reads as: keeper farther than 1600, nobody within 1024 and the way to the goal blocked. He
    // then shoots instead of waiting for the keeper to close in.
    if (!(v.kd2 <= sq(1600) || oppWithin(person, 1024) || laneFree(person, b, 32, p->oppGoalDist2)))
        return shoot(person);
    // The free wing direction is followed for 160 frames of the plan at most, and not beyond
    // 12057, where he is too near the goal line.
    if (!aiPostLaneOpen(person, v.d) && c != ESCAPE_NONE && absX(p) <= 12057.0f &&
        carry(p) <= uint32_t(taiFramesToSteps(160)))
        return run(person, c);
    bool acted = false;
    // The direction straight across the pitch to the middle line, at his present x.
    const uint16_t across = uint16_t(mtAngleTo(p->pos[0], p->pos[2], p->pos[0], 0.0f));
    if (mtAngleDiff(p->facing, across) >= 8192 && absZ(p) > 255.0f) {
        run(person, across);
        acted = true;
    }
    if (v.kd2 <= sq(2304) && mtAngleDiff(p->facing, p->refDir) < 4095) {
        // One draw serves both moves. At speed a 1 gives move 5; a 2, or a 1 when slow, gives move
        // 3 if the keeper is beyond 1280; other draws leave things as they stand.
        const int32_t r = mtRandom(6);
        if (r == 1 && p->runSpeed > 4096) {
            aiForcedMove(person, 5);
            acted = true;
        } else if ((r == 1 || r == 2) && v.kd2 > sq(1280)) {
            aiForcedMove(person, 3);
            acted = true;
        }
    } else if (absX(p) < 12057.0f && !oppWithin(person, 1536) && mtAngleDiff(p->facing, p->oppGoalDir) > 10240) {
        run(person, p->oppGoalDir);
        acted = true;
    }
    // Reached without any command given: he shoots, so the frame does not pass without an action.
    if (!acted) shoot(person);
}

void closeFinish(int person, PersonRecord* p, const View& v) {
    const PersonRecord* k = mtPersonAt(v.k);
    // The speed asked for falls with tiredness: at 44 it is 500 * 12 = 6000. With nobody within
    // 1024 any speed will do.
    const bool fast = p->runSpeed > (544 - int32_t(p->tiredness)) * 12 || !oppWithin(person, 1024);
    const bool keeperOk = v.kd2 >= sq(2560) || k->runSpeed < 4353 || mtAngleDiff(k->moveDir, p->oppGoalDir) < 12288;
    // The conditions for waiting are joined, so a single failing one, such as a keeper nearer than
    // 1536, brings the shot at once.
    if (!(v.kd2 >= sq(1536) && p->runSpeed > 0 && !oppWithin(person, 512) && fast && keeperOk)) return shoot(person);
    // Equals the square of 4 * (e0 + 1024): an e0 of 80 lets him wait with the keeper up to 4416
    // away.
    const uint64_t reach = uint64_t(e0(p) + 1024) * uint64_t(e0(p) + 1024) * 16u;  // past 32 bits with the factor
    if (someoneHolds() && p->runSpeed > 0 && v.kd2 > sq(2560) && v.kd2 < reach) {
        const bool keeperBack = k->runSpeed > 0 && mtAngleDiff(k->moveDir, p->oppGoalDir) < 16384;
        if ((absX(p) > 11033.0f && keeperBack) ||
            (mtAngleDiff(p->facing, mtBall->goalwardAngle) < 8191 && !oppWithin(person, 1280)))
            aiForcedMove(person, 7);
        // For the first 128 frames he holds back the shot and at most turns to the goal; after
        // that the code falls through to the shot.
        if (carry(p) <= uint32_t(taiFramesToSteps(128))) {
            if (mtAngleDiff(p->facing, p->oppGoalDir) > 12288 && plDirThreat(p->oppGoalDir) < 30) run(person, p->oppGoalDir);
            return;
        }
    }
    if (!someoneHolds()) return;
    shoot(person);
}

void runIn(int person, PersonRecord* p, const View& v) {
    if (p->actionState == ACT_2_FIRST_TOUCH) return;
    // A first command only: the branches below may replace it with another run, a forced move or a
    // shot.
    if (plDirThreat(v.shotAim) < 50) run(person, v.shotAim);
    if (p->runSpeed <= 4096 && someoneHolds() && p->ballDist < 512 && v.s > 2 && p->oppGoalDist2 > sq(6144) &&
        !oppWithin(person, 1536) && v.ok) {
        // A slow holder with open space and time plays move 7. Step 6 then waits for his speed to
        // drop and step 7 for a threat to the ball.
        aiForcedMove(person, 7);
        aiSetPlanStep(person, 6);
        return;
    }
    // Set when he should finish now: good ratings with the ball held, or a ball moving more than
    // 135 degrees away from the goal direction.
    const bool flag = (someoneHolds() && ((v.f == 3 && v.s >= 2) || (v.ok && v.f >= 2 && v.s < 2))) ||
                      mtAngleDiff(p->oppGoalDir, mtBall->dir) > 24576;
    const int dash = !oppWithin(person, 1536) && laneFree(person, p->oppGoalDir, 32, sq(4096));
    if (flag && !(v.ok || (v.f >= 2 && plDirThreat(v.shotAim) > 50))) {
        if (v.e >= 16384) run(person, turnToward(v.aim, v.shotAim, 16384));
        else shoot(person);
        return;
    }
    // Three lanes, wider the shorter they are. With w = 12 they are 21 wide to 2560, 29 to 2048
    // and 37 to 1536; if all are free he runs on instead of shooting.
    if (laneFree(person, p->oppGoalDir, v.w + 9, sq(2560)) && laneFree(person, p->oppGoalDir, v.w + 17, sq(2048)) &&
        laneFree(person, p->oppGoalDir, v.w + 25, sq(1536))) {
        run(person, turnToward(p->refDir, v.shotAim, 4096), dash);
        return;
    }
    // Starts from the run aim and bends toward the shot aim by at most 10240, about 56 degrees.
    const uint16_t m = turnToward(v.shotAim, v.aim, 10240);
    if (!someoneHolds()) {
        if (v.e < 12288) shoot(person);
        else run(person, m);
        return;
    }
    // The distance at which he stops running and shoots grows with the facing rating: 5120 for 0
    // and 6656 for 3.
    const uint32_t near = uint32_t(v.f + 10) * 512;
    // He runs on while the aims are far apart, or while the lanes are free and he is still badly
    // turned or farther out than near.
    if (v.e >= 12288 || (laneFree(person, m, 24, sq(1280)) && laneFree(person, m, 48, sq(1024)) &&
                         (v.e >= 8192 || p->oppGoalDist2 >= near * near)))
        run(person, m);
    else
        shoot(person);
}

void step8(int person, PersonRecord* p, const View& v) {
    // The wait ends when the timer is out and an opponent or the keeper closes in. Facing away
    // from the goal he returns to step 1 for 32 frames, since a shot from there would be badly
    // aimed.
    if (p->aiPlanTimer == 0 && someoneHolds() && (oppWithin(person, 1536) || v.kd2 < sq(2560))) {
        if (v.f == 0) {
            aiSetPlanStep(person, 1);
            p->aiPlanTimer = uint32_t(taiFramesToSteps(32));
        } else {
            shoot(person);
        }
        return;
    }
    // The goal lies well off refDir, so he drifts back from the goal direction by up to 10240 to
    // open the angle, unless that way is threatened.
    if (mtAngleDiff(p->oppGoalDir, p->refDir) > 14336) {
        const uint16_t t = turnToward(p->ownGoalDir, p->oppGoalDir, 10240);
        if (plDirThreat(t) <= 50) return run(person, t);
    }
    // While the aim does not suit his foot he only runs to the shot aim; the shot and the carry
    // wait.
    if (!v.ok) return run(person, v.shotAim);
    if (immediateShot(person, p, v)) return;
    carryOn(person, p, v);
}

void step9(int person, PersonRecord* p, const View& v) {
    if (aiShootNow(person, 9)) return;
    // The duel lasts as long as the timer armed on entry, 128 frames; then he shoots whatever the
    // keeper does.
    if (p->aiPlanTimer == 0) return shoot(person);
    const PersonRecord* k = mtPersonAt(v.k);
    uint16_t dir = p->oppGoalDir;
    // The keeper is close, in line and blocking the way. The two sides at a quarter turn from him
    // are tried and the first free one is taken; if neither is free the heading stays on the goal.
    if (v.kd2 < sq(1280) && !taiIsPersonLocked(v.k) && !laneFree(person, mtBall->goalwardAngle, 32, sq(1536)) &&
        mtAngleDiff(p->oppGoalDir, v.kdir) < 4095) {
        for (const uint16_t side : {uint16_t(v.kdir + 16384), uint16_t(v.kdir - 16384)})
            if (laneFree(person, side, 32, sq(1536))) {
                dir = side;
                break;
            }
    }
    // An unchanged heading means no sidestep was chosen. The feint needs the keeper between 1280
    // and 2560 and no opponent within 1280.
    if (dir == p->oppGoalDir && v.kd2 > sq(1280) && v.kd2 < sq(2560) && !oppWithin(person, 1280)) {
        run(person, kNoRun);
        aiForcedMove(person, 11);
        // After the feint the duel goes on only while the keeper still rushes
        // out; a keeper who stopped is lobbed or met by a fresh approach.
        const bool rushing = playCaseOpen(p) && k->runSpeed > 4352 && mtAngleDiff(k->moveDir, p->oppGoalDir) > 12288;
        if (!rushing && aiHolderLevel >= 3) {
            // Step 4 finishes with the lob; step 0 starts the plan afresh, with its timer cleared
            // and its direction lists picked again.
            const bool lob = taiLobChance(person) && mtChance(int16_t(lobChance(p)));
            aiSetPlanStep(person, lob ? 4 : 0);
        }
        return;
    }
    run(person, dir);
}

void step12(int person, PersonRecord* p) {
    p->kickRequest = kShotBit;
    if (p->kickAlter > 2) p->kickAlter = 0;
    run(person, p->oppGoalDir);
    // The request rides on the held command until the kick state takes it;
    // the press starts the shot state (the dispatcher spends it there).
    p->heldWord |= kShotBit;
    p->aiHeldCmd |= kShotBit;
    p->commandWord |= kShotBit;
    // The request is repeated on each call until the plan has run for more than mtRateByte, then
    // the plan is given up so that he cannot stay in this step.
    if (carry(p) > mtRateByte) aiSetPlan(person, PLAN_0_NONE);
}

}  // namespace

// Snaps the goal direction to an octant boundary chosen by his foot, then falls back to the goal
// direction or the run aim when that line is under threat. Holder levels below 3 get the goal
// direction as it is.
uint16_t aiShotAim(int person, uint16_t runAim) {
    const PersonRecord* p = mtPersonAt(person);
    const uint16_t goal = p->oppGoalDir;
    if (aiHolderLevel < 3) return goal;
    // Turns side 1 by half a turn so that both sides are snapped in the same frame; the half turn
    // is taken off again after snapping.
    const uint16_t turned = uint16_t(goal + (p->side ? 32768 : 0));
    // Octant boundaries lie at an eighth plus a sixteenth of a turn.
    const uint16_t below = uint16_t(((uint32_t(turned) - 4096u) & 0xE000u) + 4096u);
    const uint16_t snapped = leftFooted(p) ? uint16_t(below + 8192) : below;
    uint16_t aim = uint16_t(snapped - (p->side ? 32768 : 0));
    if (plDirThreat(aim) > 98) aim = goal;
    // Applied last: a snapped aim far from the run and threatened gives way to the run aim,
    // provided that points near the goal.
    if (mtAngleDiff(runAim, aim) > 7168 && plDirThreat(aim) > 30 && mtAngleDiff(runAim, goal) < 8191) aim = runAim;
    return aim;
}

int aiAimSideOk(int person, uint16_t a, uint16_t b, uint32_t limit) {
    const PersonRecord* p = mtPersonAt(person);
    if (mtAngleDiff(a, b) >= limit) return 0;
    if (aiHolderLevel < 3) return 1;
    // The foot and the half agree when the aim turns away from the touchline
    // on the side of the foot.
    const bool turnsLeft = int16_t(uint16_t(b - a)) >= 0;
    // True when exactly one holds: he is left-footed, or he is on the negative z side. A
    // left-footed player at negative z therefore wants the other turn.
    const bool wantLeft = leftFooted(p) != (p->pos[2] < 0.0f);
    return turnsLeft == wantLeft ? 1 : 0;
}

int aiPostLaneOpen(int person, uint32_t d) {
    const PersonRecord* p = mtPersonAt(person);
    // The range narrows as the run turns from the goal: 4096 when d is 0 and 3072 from 128 up. The
    // clamp keeps the unsigned subtraction from wrapping.
    const uint32_t r = (512u - (d > 128 ? 128 : d)) * 8u;
    if (p->oppGoalDist2 >= r * r) return 0;
    if (laneFree(person, p->oppGoalDir, 12, p->oppGoalDist2)) return 1;
    const float gx = goalLineX(p), sz = p->pos[2] < 0.0f ? -1.0f : 1.0f;
    // Tries the post on his own side of the pitch before the far one.
    for (const float z : {kPostOffset * sz, -kPostOffset * sz})
        if (laneFree(person, mtAngleTo(p->pos[0], p->pos[2], gx, z), 12, p->oppGoalDist2)) return 1;
    return 0;
}

int aiDribbleFeint(int person) {
    PersonRecord* p = mtPersonAt(person);
    const int32_t g = g0(p);
    // The feint needs room around him but a blocked way to the goal within 1280; with an open lane
    // there is nothing to beat.
    if (oppWithin(person, 1024) || laneFree(person, p->oppGoalDir, 16, sq(1280)) || aiHolderLevel <= 2) return 0;
    if (mtAngleDiff(aiShotAim(person, taiChooseRunAngle(person, 0)), p->refDir) >= 12287 || absZ(p) >= 2856.0f) return 0;
    // Better finishers may start it from farther out: g7 = 80 gives 7705 - 512 = 7193. A g0 of 38
    // or less rules the feint out.
    if (forwardX(p) <= float(7705 - (g7(p) * 64) / 10) || 99 - g >= 61) return 0;
    // The bound goes negative for a gifted player: the draw stays signed.
    if (mtRandom(5 - 7 * int32_t(e28(p)) - 3 * ((99 - g) / 10)) != 0) return 0;
    const int32_t r = mtRandom(3);
    const uint32_t kd2 = p->distTo[keeperOf(p)];
    // One draw in three gives move 5 regardless. Otherwise a keeper beyond 1536 brings move 3, and
    // a nearer one 11 when he faces the goal, else 5.
    const int code = r == 0 ? 5 : kd2 > sq(1536) ? 3 : mtAngleDiff(p->facing, p->oppGoalDir) < 8192 ? 11 : 5;
    aiForcedMove(person, code);
    return 1;
}

// The kind is the plan step, and 8, 9 and 10 have rules of their own. Returns 0 when nothing was
// done, 1 for a shot or a dropped plan, 2 for a feint and 3 for a move that leads to step 12;
// callers treat any nonzero value as the end of the frame.
int aiShootNow(int person, int kind) {
    PersonRecord* p = mtPersonAt(person);
    const uint16_t aim = taiChooseRunAngle(person, 0);
    const uint32_t d = mtAngleDiffAbs(aim, p->oppGoalDir);
    const int k = keeperOf(p);
    const uint32_t kd2 = p->distTo[k];
    const uint16_t dir3 = mtBall->goalwardAngle;
    const auto shot = [&] {
        shoot(person);
        return 1;
    };
    if (kind == 8) return 0;
    if (kind == 9) {
        // The keeper is more than an eighth of a turn off the ball's line to the goal while the
        // aim is near it, so that line is open. An opponent within 512 forces the shot too.
        if ((mtAngleDiff(p->angleTo[k], dir3) > 8192 && d < 48) || oppWithin(person, 512)) return shot();
        if (absZ(p) < 4392.0f && forwardX(p) > 8217.0f && d < 48) {
            if (aiHolderLevel >= 3) return shot();
            if (kd2 > sq(1792) && kd2 < sq(2816) && mtRandom((12 - g7(p) / 10) * 8) == 0) return shot();
        }
        if (kd2 > sq(1536) && kd2 < sq(2048) && aiHolderLevel >= 2 && p->ballDist < 256) {
            const bool five = p->runSpeed > 4096 &&
                              (kd2 < sq(1280) || (mtAngleDiff(aim, p->refDir) < 4095 && mtRandom(2) == 0));
            aiForcedMove(person, five ? 5 : 3);
            // Set after the move is ordered: step 12 then keeps the shot bit raised until it is
            // taken or the plan times out.
            aiSetPlanWithStep(person, PLAN_13_SHOOTING_APPROACH, 12);
            return 3;
        }
        return 0;
    }
    if (kind == 10) return mtAngleDiff(p->angleTo[k], dir3) > 8192 && d < 48 ? shot() : 0;
    if (!playCaseOpen(p)) {
        // A long carry without an open case has to end: he shoots if the aim is within 48 of the
        // goal direction, otherwise the plan is dropped.
        if (aiPlanAge[mtSideOf(p)] > 5u * mtRateByte) {
            if (d >= 48) {
                aiSetPlan(person, PLAN_0_NONE);
                return 1;
            }
            return shot();
        }
        const int32_t g = g7(p) / 10;
        // g7 = 70 gives g = 7: one draw in 8, with the keeper nearer than about 1862. Better
        // players shoot more often and with the keeper farther away.
        if (d < 64 && mtRandom(15 - g) == 0 && kd2 < uint32_t(g * 36864) + sq(1792)) return shot();
        return aiDribbleFeint(person) ? 2 : 0;
    }
    const float z = absZ(p), fx = forwardX(p);
    // The second bound moves back with the holder level: at 3 it is 10265 - 768 = 9497, so
    // stronger holders shoot from farther out.
    const bool zone = (z < 1832.0f && fx > 8473.0f) || (z < 3880.0f && fx > float(10265 - 256 * int32_t(aiHolderLevel))) ||
                      (absX(p) > float(9753 - 4 * g7(p)) && absX(p) < 12057.0f);
    return zone && mtChance(int16_t(g7(p))) ? shot() : 0;
}

int aiNearPostShot(int person) {
    PersonRecord* p = mtPersonAt(person);
    // Not pressed and the way along refDir is free: there is no need for this shot yet.
    if (!playCaseOpen(p) && (p->actionState == ACT_14_RECEIVE || !someoneHolds()) && !oppWithin(person, 512) &&
        laneFree(person, p->refDir, 40, sq(1024)))
        return 0;
    // A successful draw declines the shot here. With the e28 flag the full g7 is used, so such a
    // player carries on far more often than one who has an eighth of it.
    if (plGetFieldZone(person) == 5 && aiCaseCountdown == 5 &&
        mtChance(int16_t(e28(p) ? g7(p) : g7(p) / 8)))
        return 0;
    const uint16_t aim = aiShotAim(person, taiChooseRunAngle(person, 0));
    const bool goalLane = laneFree(person, p->oppGoalDir, 12, p->oppGoalDist2);
    const uint32_t off = mtAngleDiff(mtBall->goalwardAngle, aim);
    // The shot is for an aim well off the ball's line to the goal; with the direct lane free, a
    // smaller difference of 6144 is enough.
    if (off < (goalLane ? 6144u : 8192u)) return 0;
    const bool close = (aiDirectBoost[p->team & 1] || off < (goalLane ? 16384u : 18432u)) && absX(p) > 10265.0f &&
                       absZ(p) < 2344.0f;
    const float gx = goalLineX(p);
    // 469.5 is half of kPostOffset, so these lanes point midway between the centre of the goal and
    // the spot inside a post.
    const bool post = laneFree(person, mtAngleTo(p->pos[0], p->pos[2], gx, 469.5f), 12, p->oppGoalDist2) ||
                      laneFree(person, mtAngleTo(p->pos[0], p->pos[2], gx, -469.5f), 12, p->oppGoalDist2);
    if (!close && !goalLane && !post) return 0;
    shoot(person);
    return 1;
}

int aiOpenSideShot(int person) {
    PersonRecord* p = mtPersonAt(person);
    if (aiHolderLevel < 3 || (absX(p) > 11289.0f && absZ(p) < 2344.0f)) return 0;
    const int k = keeperOf(p);
    const uint16_t aim = aiShotAim(person, taiChooseRunAngle(person, 0));
    // The keeper must cover the ball's line to the goal and the shot aim must lie near the goal
    // direction.
    if (mtAngleDiff(mtBall->goalwardAngle, p->angleTo[k]) >= 8191 || mtAngleDiff(aim, p->oppGoalDir) >= 11264) return 0;
    const bool f31 = flagBit(p, ABIL_F31_FLAG);
    // Drawn anew on each call: one in 10 with the flag, one in 30 on abilities alone, which then
    // both have to reach 69.
    if (((g0(p) >= 69 && e0(p) >= 69) || f31) && p->distTo[k] > sq(1536) && mtRandom(f31 ? 10 : 30) == 0) {
        shoot(person, 1);
        return 1;
    }
    return aiDribbleFeint(person) ? 2 : 0;
}

int aiKeeperCommitted(int person) {
    const PersonRecord* p = mtPersonAt(person);
    if (aiHolderLevel <= 2) return 0;
    // The flag, or both abilities at 80 or more, passes without a draw. Otherwise their mean is
    // the chance: 70 and 60 give 65. Because of the draw, two calls in the same position can
    // differ.
    if (!flagBit(p, ABIL_F31_FLAG) && (g0(p) < 80 || e0(p) < 80) && !mtChance(int16_t((g0(p) + e0(p)) / 2))) return 0;
    const int k = keeperOf(p);
    // Gives no command itself. The keeper must stand nearly in line with the goal, between 512 and
    // 1536 away.
    return playCaseOpen(p) && mtAngleDiff(p->angleTo[k], p->oppGoalDir) < 4095 && p->distTo[k] > sq(512) &&
           p->distTo[k] < sq(1536);
}

int aiBeatDefender(int person, uint16_t c) {
    PersonRecord* p = mtPersonAt(person);
    // Skill makes him react earlier: g7 = 80 counts opponents within 2336. A ball that is neither
    // held nor within 256 cannot be played, so nothing is tried.
    if (!oppWithin(person, g7(p) * 10 + 1536) || !(someoneHolds() || p->ballDist < 256)) return 0;
    const float z = absZ(p), fx = forwardX(p);
    const bool inZone = (z < 4392.0f && fx > 8217.0f) || (z < 2856.0f && fx > 7705.0f - float(g7(p)) * 6.4f) ||
                        p->oppGoalDist2 < sq(3600);
    // In a shooting position the shot is drawn first; a failed draw can still end in the pass
    // below.
    if (inZone && mtChance(int16_t(g7(p)))) {
        shoot(person);
        return 1;
    }
    const uint16_t dir3 = mtBall->goalwardAngle;
    if (mtAngleDiff(dir3, c) > 16384 && mtAngleDiff(p->oppGoalDir, p->refDir) > 8192) {
        // A negative result means no receiver, and the search is repeated with a wider angle. The
        // mate must also be nearer the middle of the pitch than the holder, so the pass does not
        // push play farther out.
        int u = aiPickPassReceiver(person, dir3, 80, 14336);
        if (u < 0) u = aiPickPassReceiver(person, dir3, 80, 32768);
        if (u > 0 && std::fabs(mtPersonAt(u)->pos[2]) < z) {
            aiSetPassPlan(person, uint32_t(u), 1, 1);
            return 1;
        }
    }
    return 0;
}

// Returns 1 when the ball or the plan has been handed on, including a drop to no plan, so carryOn
// must stop there.
int aiWingCross(int person, uint32_t a) {
    PersonRecord* p = mtPersonAt(person);
    const uint8_t zone = plGetFieldZone(person);
    const uint16_t dir3 = mtBall->goalwardAngle;
    // Zone 4 is settled within this block; the passes below belong to zone 5.
    if (zone == 4) {
        if (taiCrossRelease(person)) {
            aiSetPlan(person, PLAN_3_WING_PLAY);
            return 1;
        }
        // The run aim is far off the goal and the ball's way there is blocked, so the approach is
        // given up.
        if (a > 64 && !laneFree(person, dir3, 48, sq(1024))) {
            aiSetPlan(person, PLAN_0_NONE);
            return 1;
        }
        return 0;
    }
    if (zone != 5) return 0;
    if (absZ(p) > 3368.0f && !laneFree(person, dir3, 32, sq(1536)) && taiCrossRelease(person)) {
        aiSetPlan(person, PLAN_3_WING_PLAY);
        return 1;
    }
    if (mtAngleDiff(dir3, p->refDir) > 10240) {
        const int u = aiPickPassReceiver(person, dir3, 80, 14336);
        if (u > 0 && std::fabs(mtPersonAt(u)->pos[2]) < absZ(p)) {
            aiSetPassPlan(person, uint32_t(u), 1, 2);
            return 1;
        }
    }
    if (!playCaseOpen(p) && mtAngleDiff(p->oppGoalDir, p->refDir) > 8192 && absZ(p) > 3624.0f && !oppWithin(person, 512) &&
        laneFree(person, p->oppGoalDir, 48, sq(1536))) {
        // First a close pick with 20, then one with 255 in a slightly narrower angle when the
        // first found nobody.
        int u = aiPickPassReceiver(person, p->oppGoalDir, 20, 12288);
        if (u < 0) u = aiPickPassReceiver(person, p->oppGoalDir, 255, 10240);
        if (u > 0) {
            const PersonRecord* q = mtPersonAt(u);
            const uint32_t d2 = p->distTo[u];
            // The mate must be between 1280 and 9216 away, nearer the middle than the holder and
            // himself within 2344 of it.
            if (d2 > sq(1280) && d2 < sq(9216) && std::fabs(q->pos[2]) < absZ(p) && std::fabs(q->pos[2]) < 2344.0f) {
                aiSetPassPlan(person, uint32_t(u), 1, 0);
                return 1;
            }
        }
    }
    return 0;
}

void aiPlan13(int person) {
    PersonRecord* p = mtPersonAt(person);
    const View v = look(person, p);
    // Runs before the step is looked at: with the ball's way to the goal blocked, a forced move
    // can replace the whole step.
    if (!laneFree(person, mtBall->goalwardAngle, 32, sq(1024)) && aiTryForcedMove(person)) return;
    switch (p->aiPlanStep) {
    case 0:
        // A zero timer lets mainApproach move to step 8 in this same call.
        p->aiPlanTimer = 0;
        aiSetPlanStep(person, 1);
        // Picked on entry and before mainApproach, whose carry chooses from the direction lists;
        // the later steps do not pick them again.
        plPickEscapeLists(person, 2);
        mainApproach(person, p, v);
        break;
    case 2: wideApproach(person, p, v); break;
    case 3: shoot(person); break;
    case 4: closeFinish(person, p, v); break;
    case 5: runIn(person, p, v); break;
    case 6:
        // Waits while he is still at speed. Once he has slowed, move 12 follows and step 7 takes
        // over.
        if (p->runSpeed >= mtTiredSpeed(p, 6400)) break;
        aiForcedMove(person, 12);
        aiSetPlanStep(person, 7);
        p->aiPlanTimer = uint32_t(taiFramesToSteps(60));
        break;
    case 7:
        // Holds the ball without a command of its own and shoots as soon as it comes under threat.
        if (aiBallUnderThreat(person)) shoot(person);
        break;
    case 8: step8(person, p, v); break;
    case 9: step9(person, p, v); break;
    case 10:
        if (aiShootNow(person, 10)) break;
        // Until the timer runs out he dashes on a line bent from the goal direction by up to an
        // eighth of a turn toward his own goal, which keeps him off the keeper.
        if (p->aiPlanTimer == 0) shoot(person);
        else run(person, turnToward(p->ownGoalDir, p->oppGoalDir, 8192), 1);
        break;
    case 11:
        // Turns to the goal first when he has the time and the lane; otherwise he shoots from the
        // facing he has.
        if (mtAngleDiff(p->facing, p->oppGoalDir) >= 5120 && !oppWithin(person, 512) &&
            laneFree(person, p->oppGoalDir, 32, sq(1536)))
            run(person, p->oppGoalDir);
        else
            shoot(person);
        break;
    case 12: step12(person, p); break;
    default: mainApproach(person, p, v); break;
    }
}
