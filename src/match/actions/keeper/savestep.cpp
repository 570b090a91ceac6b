/*
 * Runs a keeper's body save one step per call, with actionStep remembering which phase he is in.
 * Step 0 predicts where the ball will pass him, sorts that point into width and height classes,
 * picks a motion and moves on to step 8, 16 or 48, whose handler plays it from the next call. A
 * handler also fills in a Touch, the direction and lift the ball gets if it meets his body, and
 * commonEnd applies it. Handlers can pass the keeper to another state, so the state is tested
 * after such calls and the shared ending is skipped once he has left. Some motions, and step 240,
 * can send him back to step 0 to choose again.
 */
#include "match/actions/keeper/savestep.h"
#include "match/actions/keeper/keepermotions.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeper/keeperfamily.h"
#include "match/actions/common/shared.h"
#include "match/core/random.h"
#include "runtime/motion.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/common/bodyball.h"
#include "match/actions/common/motionface.h"
#include "match/actions/common/motionmove.h"
#include "match/actions/common/ballmeet.h"
#include "match/actions/fall/downcalls.h"
#include "match/actions/common/joints.h"
#include "match/actions/keeper/keeper.h"
#include "match/actions/keeper/family.h"
#include "match/actions/keeper/family_saves.h"
#include "match/actions/keeper/keeperstep.h"
#include "match/actions/keeper/secondeffort.h"
#include "match/actions/keeper/takestarts.h"
#include "match/actions/keeper/watch.h"
#include "match/actions/keeper/keepercatch.h"
#include "match/actions/keeper/keeperhandling.h"
#include "match/actions/common/meetaim.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/core/reception.h"
#include "match/teamai/personstate.h"
#include "match/teamai/teamai.h"

using gkkit::F;

// Walks the predicted ball path and the keeper's straight-line run together until the ball is
// level with him or behind him. Angle differences count 256 to a turn, so 64 is a quarter. While
// he stands between ball and goal, his direction to the ball is about 128 from the ball's
// direction to the goal; once that drops under 65 the ball has got past him.
int32_t gkBallPassFrame(int n) {
    const PersonRecord* p = mtPersonAt(n);
    const BallRecord& b = *mtBall;
    const float gx = -gkkit::GOAL_LINE_X * gkkit::fdir(p);  // the middle of his own goal
    const uint32_t toGoal = mtAngleTo(b.pos[0], b.pos[2], gx, 0.0f);
    const int last = F(16);
    // The scan starts at F(2), so a ball already past him answers F(2), not 0.
    for (int i = F(2); i <= last; ++i) {
        const int k = mtPredictStep(i);
        if (std::fabs(b.predX[k]) > gkkit::GOAL_LINE_X) return i;
        // vel has two entries: vel[1] is the speed along z and goes with pos[2].
        const float kx = p->pos[0] + p->vel[0] * float(i), kz = p->pos[2] + p->vel[1] * float(i);
        const uint32_t at = mtAngleTo(kx, kz, b.predX[k], b.predZ[k]);
        if (mtAngleDiffAbs(at, toGoal) < 65 || mtAngleDiffAbs(at, b.dir) < 64) return i;
    }
    return GK_PASS_NONE;
}

// Turns "never passes" into F(16), the last frame the scan looks at, so a caller can use the
// answer as a look-ahead without testing for GK_PASS_NONE. Both gkStartSave and chooseSave rely on
// that.
int32_t gkSaveMeetFrame(int n) {
    const int32_t f = gkBallPassFrame(n);
    return f == GK_PASS_NONE ? F(16) : f;
}

namespace {
constexpr uint32_t kParryFloor = 70;           // below it the parry goes where it was struck
constexpr int32_t kNearPostZ = 923, kFarPostZ = -955, kMiddleZ = 935, kWideZ = 939;
constexpr float kPostZ = 940.0f;               // just outside a post
}  // namespace

// Swaps the parry direction for one from the ball to a point beside the post on the side he dives
// to. A keeper without a squad record counts as skill 0, falls under the floor and gets his
// direction back unchanged.
uint16_t gkParryAroundPost(int n, uint16_t dir) {
    const PersonRecord* p = mtPersonAt(n);
    const SquadParamRecord* r = mtPersonSquad(p);
    const uint32_t skill = r ? mtAbilityBits(r->abilityBase, ABIL_G21) : 0u;  // handling, base word 16
    if (skill < kParryFloor) return dir;
    const BallRecord& b = *mtBall;
    const int32_t z = int32_t(b.pos[2]);
    const bool mirrored = p->motion && p->motion->mirror;
    // The ball already outside a post on the side he dives to: leave it.
    if ((z > kNearPostZ && !mirrored) || (z < kFarPostZ && mirrored)) return dir;
    // Three bands of the ball's distance from the goal's middle choose how deep the aim point
    // lies: up to 934, 935 to 939, and 940 or more. At z = 937 the depth is exactly 13401, with no
    // random part.
    const int32_t az = std::abs(z);
    float tx;
    if (az < kMiddleZ)
        tx = float(-13337 + mtRandom(64));
    else if (az > kWideZ)
        tx = float(-13081 + mtRandom(256));
    else
        tx = -13401.0f;
    // The depths are written for a goal at negative x; the side factor moves them to the end he
    // defends.
    tx *= gkkit::fdir(p);
    const float tz = (mirrored ? -kPostZ : kPostZ);
    return uint16_t(mtAngleTo(b.pos[0], b.pos[2], tx, tz));
}

// Answers whether he throws himself at the ball instead of saving on his feet. The tests run in
// order and the first that fits decides: a fast run or agility of 80 and up means no dive, agility
// under 40 means a dive. Between those, a near ball (class 8 or less) early on the clock means a
// dive, a clock past F(18) means none, and what is left is rolled, a dive coming when the agility
// roll fails.
bool gkSaveDiveChance(int n, int w) {
    const PersonRecord* p = mtPersonAt(n);
    const int32_t a = gkkit::agility(p);
    const float clock = BallTouchTimer;
    if (p->runSpeed >= mtTiredSpeed(p, 4352)) return false;
    if (a >= 80) return false;
    if (a < 40) return true;
    if (w <= 8 && float(F(12)) >= clock) return true;
    if (float(F(18)) < clock) return false;
    return !mtChance(int16_t(a));
}

namespace {
// Save kinds by height (row 22 - h, the highest ball first) and lateral class
// (column 14 - w, the widest first).
constexpr uint8_t kSaveKinds[23][15] = {
    {8, 8, 9, 9, 9, 9, 9, 16, 16, 16, 16, 27, 27, 27, 27},
    {8, 8, 8, 8, 8, 8, 8, 16, 16, 16, 16, 16, 16, 27, 27},
    {6, 6, 6, 6, 6, 8, 8, 16, 16, 16, 16, 16, 16, 27, 27},
    {5, 5, 5, 6, 6, 7, 7, 15, 15, 15, 15, 26, 26, 26, 26},
    {4, 5, 5, 5, 6, 6, 6, 15, 15, 14, 25, 25, 25, 25, 25},
    {4, 4, 4, 5, 5, 6, 6, 14, 14, 14, 25, 25, 25, 25, 25},
    {4, 4, 4, 4, 4, 5, 14, 14, 14, 14, 25, 25, 25, 25, 25},
    {4, 4, 4, 4, 4, 4, 14, 14, 14, 14, 25, 25, 25, 25, 25},
    {4, 4, 4, 4, 4, 4, 13, 14, 13, 13, 24, 24, 24, 24, 24},
    {3, 4, 4, 4, 4, 4, 13, 13, 13, 13, 24, 24, 24, 24, 24},
    {3, 3, 3, 3, 3, 3, 13, 13, 13, 13, 23, 24, 24, 24, 24},
    {3, 3, 3, 3, 3, 13, 13, 13, 13, 13, 23, 23, 23, 23, 23},
    {2, 3, 3, 3, 3, 12, 12, 12, 12, 12, 23, 23, 23, 23, 23},
    {2, 2, 2, 2, 2, 12, 12, 12, 12, 12, 23, 23, 23, 23, 23},
    {2, 2, 2, 2, 2, 12, 12, 12, 12, 22, 22, 22, 22, 22, 22},
    {28, 28, 28, 28, 28, 12, 12, 12, 12, 22, 22, 22, 22, 22, 22},
    {1, 1, 1, 1, 1, 1, 11, 11, 11, 11, 22, 22, 22, 22, 22},
    {1, 1, 1, 1, 1, 1, 11, 11, 11, 11, 21, 21, 21, 21, 21},
    {1, 1, 1, 1, 1, 1, 11, 11, 10, 10, 21, 21, 21, 21, 21},
    {0, 0, 0, 0, 0, 0, 10, 10, 10, 10, 20, 20, 20, 20, 20},
    {0, 0, 0, 0, 0, 0, 10, 10, 10, 10, 20, 20, 20, 20, 20},
    {0, 0, 0, 0, 0, 0, 10, 10, 10, 10, 20, 20, 20, 20, 20},
    {0, 0, 0, 0, 0, 0, 10, 10, 10, 10, 20, 20, 20, 20, 20},
};
// The motion of kinds 8..11 and 15..28 that has one motion only (0: by rule).
constexpr uint16_t kPlainMotion[29] = {0,   0,   333, 323, 0,   0,   0,   0,   329, 330, 320, 321, 0,   0,  0,
                                       318, 319, 0,   0,   0,   310, 314, 315, 308, 309, 311, 312, 313, 332};
}  // namespace

// Out-of-range classes are clamped first, so they cannot index outside the table. Both axes are
// stored in reverse: w = 0, h = 0 reads the last row and column and gives 20, while w = 14, h = 22
// reads the first and gives 8.
int gkSaveKindOf(int w, int h) {
    w = w < 0 ? 0 : w > 14 ? 14 : w;
    h = h < 0 ? 0 : h > 22 ? 22 : h;
    return kSaveKinds[22 - h][14 - w];
}

// Kinds whose motion depends on the dive, the previous motion or the height are settled in the
// switch; the rest come from kPlainMotion. Kinds 17 to 19 and those outside 1 to 28 become 0
// first, so the default branch cannot reach a zero entry of that table. A new kind needs either a
// case here or an entry there.
int gkSaveMotionOf(int n, int kind, bool dive, bool special, float yAtPass) {
    if (kind < 1 || kind > 28 || (kind >= 17 && kind <= 19)) kind = 0;
    switch (kind) {
    case 0: return dive ? 336 : 328;
    case 1: return dive ? 337 : 331;
    case 4:
        if (!dive) return 324;
        // Heights are negative upward, so this holds when the ball passes at or below the scaled
        // height: 338 for the lower ball, 335 for the higher.
        return float(actScaleByAbility36(n, -336)) <= yAtPass ? 338 : 335;
    case 5: return dive ? 335 : 325;
    case 6: return dive ? 334 : 326;
    case 7: return dive ? 334 : 327;
    case 12: return dive ? 337 : special ? 357 : 322;
    case 13: return special ? 363 : 316;
    case 14: return special ? 363 : 317;
    default: return kPlainMotion[kind];
    }
}

namespace {
constexpr int kNoTouchMotion = 601;       // a save motion that never meets the ball
constexpr int32_t kFastBall = 20480;
constexpr int32_t kSlowBall = 8192;        // below it a run-on save gives up

// Null for a negative id; the small readers below turn that into 0, so no motion reads as no lift,
// no event and no follow-up.
const MotionHeader* header(int m) { return m >= 0 ? sysMotionGetHeader(m & 0xFFFF) : nullptr; }
int liftFrame2(int m) {  // twice the lift frame: frames count in halves there
    const MotionHeader* h = header(m);
    return h ? 2 * int(h->sectionEnd) : 0;
}
int eventFrame2(int m) {
    const MotionHeader* h = header(m);
    return h ? 2 * int(h->eventFrame) : 0;
}
int followOf(int m) {
    const MotionHeader* h = header(m);
    return h ? int(h->followId) : 0;
}
// Answers -2 without a motion or a bank, which turnOver then treats as no turn instead of dividing
// by it.
int32_t framesLess2(int m) { return (sysMotionBankPtr && m >= 0 ? sysMotionLength(m) : 0) - 2; }
// A turn over the motion's frames; no frames: no turn.
uint16_t turnOver(int32_t total, int32_t frames) { return frames > 0 ? uint16_t(total / frames) : uint16_t(0); }
// Motions out of which a new save may be chosen. chooseSave then limits the reach, may skip the
// new motion's opening frames and blends for longer.
bool isSpecial(int m) { return m == 341 || m == 343 || m == 598 || m == 599; }
// Whole-number percentage, rounded down and compounding when called every step: 1000 at 97 gives
// 970, then 940.
void slow(PersonRecord* p, int pct) { p->runSpeed = p->runSpeed * pct / 100; }
bool quickFlag(const PersonRecord* p) {
    const SquadParamRecord* r = mtPersonSquad(p);
    return r && (mtAbilityBits(r->ability, ABIL_H30_FLAG));
}
float predAt(const float* a, int i) { return a[mtPredictStep(i)]; }
uint32_t toward(const PersonRecord* p, uint32_t turn, bool plus) {
    return (plus ? p->facing + turn : p->facing - turn) & 0xFFFFu;
}
// Starts another motion but carries over the side and the playing speed, so a pace already worked
// out for the save survives the switch.
void restart(PersonRecord* p, int m, int frame) {
    if (!p->motion) return;
    const float speed = p->motion->speed;
    const uint8_t mir = p->motion->mirror;
    sysMotionStart(p->motion, m, uint8_t(frame & 255));
    p->motion->mirror = mir;
    p->motion->speed = speed;
}
// Goes on to the motion's own follow-up, keeping the side but not the speed. Without a follow-up
// nothing changes, and the finished motion stays in place.
void chainNext(PersonRecord* p, int blend) {
    const int next = followOf(mtMotionIdOrNone(p));
    if (!p->motion || next <= 0) return;
    const uint8_t mir = p->motion->mirror;
    sysMotionStart(p->motion, next, 0);
    p->motion->mirror = mir;
    if (blend) sysMotionBlendFromPose(p->motion, uint8_t(blend));
}

// What the ball will do if it meets him this step: a 16-bit direction and a lift. Handlers write
// it and commonEnd reads it.
struct Touch {
    uint32_t dir;
    int32_t lift;
};

// The plain touch for steps with no aim of their own. The lift is worked out for the rebound
// direction, so the direction has to come first.
Touch layerTouch(int n) {
    const uint32_t d = ballCalcReboundDir(n);
    return {d, ballCalcLiftError(n, d)};
}

// Step 0: the save motion from where and how high the ball passes him.
void chooseSave(int n) {
    PersonRecord* p = mtPersonAt(n);
    const BallRecord& b = *mtBall;
    if (!actKeeperReactNow(n)) {
        gkFinishMotionAsReady(n);
        return;
    }
    const int f = gkSaveMeetFrame(n);
    const float bx = predAt(b.predX, f), by = predAt(b.predY, f), bz = predAt(b.predZ, f);
    float px = p->pos[0] + p->vel[0] * float(f), pz = p->pos[2] + p->vel[1] * float(f);
    // Running away from the ball's point would lose ground: stay put.
    if (mtAngleDiffAbs(mtAngleTo(p->pos[0], p->pos[2], bx, bz), mtAngleTo(px, pz, bx, bz)) < 33 &&
        mtDistSqWhole(p->pos[0], p->pos[2], bx, bz) > mtDistSqWhole(px, pz, bx, bz))
        px = p->pos[0], pz = p->pos[2];
    const uint32_t toBall = mtAngleTo(px, pz, bx, bz);
    // Which side of his wanted facing the ball passes on. It becomes the motion's mirror flag and
    // picks the sideways axis below.
    const uint8_t foot = ((toBall - p->wantDir) & 0xFFFFu) <= 32768u ? 1 : 0;
    const int32_t d = int32_t(std::sqrt(double(mtDistSqWhole(px, pz, bx, bz))));
    // The axis lies a quarter turn from the wanted facing, on the ball's side. The cosine against
    // it keeps the sideways part of the distance: a ball straight out to the side counts in full,
    // one straight ahead counts as 0.
    const uint32_t g = mtAngleDiff((p->wantDir + (foot ? 16384u : 49152u)) & 0xFFFFu, toBall);
    int32_t lateral = std::abs(mtCosMul(g, d));
    if (mtAngleDiffAbs(toBall, b.dir) >= 124) lateral = 0;  // almost straight at him
    const int32_t st = mtStature(p);
    // Classes scale with stature, so the same ball is a smaller stretch for a taller keeper. At
    // stature 183 a sideways distance of 256 gives 1830 / 183 = class 10; at 200 it gives 9.
    // Height is classed the same way from the size of the negative y.
    int w = std::min<int64_t>(14, (int64_t(lateral) * 1830 / 256) / st);
    int h = std::min(22, int(std::fabs(by) * 1830.0f / float(st) / 256.0f));
    const int cur = mtMotionIdOrNone(p);
    const bool special = isSpecial(cur);
    // A keeper already committed to a special motion cannot reach as far: 343, 598 and 599 are
    // held to width 8 and height 16, and 341 to width 6 and height 18.
    if (special) {
        const bool wide = cur == 343 || cur == 598 || cur == 599;
        w = std::min(w, 14 - (wide ? 6 : 8));
        h = std::min(h, 22 - (wide ? 6 : 4));
    }
    // T is his reaction allowance and t what the clock has left of it. The more is left, the
    // slower the motion plays: with s11 = 11 and t = 2, q is 13 * 256 / 11 = 302, so speed is
    // multiplied by 256 / 302, about 0.85. With nothing left q is held at 256, full speed; 320
    // sets the slowest at 0.8.
    const int T = F(11 - int(quickFlag(p)) - actAbilityClass24(n));
    const int t = T - taiStepsToFrames(int(BallTouchTimer));
    const int s11 = F(11);
    const int32_t q = s11 > 0 ? std::clamp((s11 + t) * 256 / s11, 256, 320) : 256;
    // Serves as a flag during the save: specialSave, and airDive for motion 599, go back to step 0
    // while it is set.
    p->kickPower = 1;
    const int kind = gkSaveKindOf(w, h);
    // Must list the same kinds for which gkSaveMotionOf looks at the dive argument, counting those
    // it folds into 0. For other kinds the chance is not rolled at all.
    const bool needsDive = kind < 2 || kind > 28 || (kind >= 4 && kind <= 7) || kind == 12 || (kind >= 17 && kind <= 19);
    const bool dive = needsDive && gkSaveDiveChance(n, w);
    int m = gkSaveMotionOf(n, kind, dive, special, by);
    const bool late = (kind >= 10 && kind <= 11) || kind == 15 || kind == 16 || (kind >= 20 && kind <= 27) ||
                      m == 357 || m == 363;
    if (p->motion) {
        sysMotionStart(p->motion, m, uint8_t(late && special ? 8 : 0));
        p->motion->mirror = foot;
        p->motion->speed = p->motion->speed * 256.0f / float(q);
    }
    const bool early = float(T) >= BallTouchTimer;
    // A further pace factor in thousandths, applied while the clock is still within T: ability 50
    // gives 950, so the motion plays at 95%, and 100 gives full speed.
    const int32_t quick = gkkit::ability(p, ABIL_C0, 50) + 900;
    auto quicken = [&] {
        if (early && p->motion) p->motion->speed = p->motion->speed * float(quick) / 1000.0f;
    };
    const int32_t fr = framesLess2(m);
    if (m == 363 || m == 599) {
        // Clearing the flag keeps specialSave from sending this motion back to step 0, so the
        // keeper cannot loop between choosing and playing it.
        p->actionStep = 48;
        p->kickPower = 0;
    } else if (m == 333 || m == 331 || m == 332) {
        p->actionStep = 16;
        // 332 starts with no turn because standingSave works out its rate when the motion reaches
        // its event frame.
        p->turnRate = m == 333 ? 722 : m == 331 ? 256 : 0;
        quicken();
    } else if (m == 328) {
        p->actionStep = 16;
        const int frames = p->motion ? motFramesAtSpeed(float(fr), p->motion->speed) : 0;
        p->turnRate = turnOver(40950, frames);
        // For the four widest classes (w of 11 or more) a keeper who is not running fast may go
        // down after all. The turn rate just set for 328 is replaced in standingSave when 336
        // plays.
        if (14 - w < 4 && p->runSpeed < mtTiredSpeed(p, 4352) &&
            (mtChance(int16_t(gkkit::agility(p) - 50)) || float(F(24)) <= BallTouchTimer)) {
            restart(p, 336, 0);
            m = 336;
        }
        quicken();
    } else if ((m >= 308 && m <= 312) || m == 314 || m == 315 || m == 313) {
        p->actionStep = 8;
        // A ball that will be high at the look-ahead gets a jump: ability 50 gives -0.5 a step,
        // upward being negative. For a lower ball velY stays as it was, which is 0 on a fresh
        // start from gkStartSave.
        if (predAt(b.predY, s11) < float(actScaleByAbility36(n, -549)))
            p->velY = -float(gkkit::ability(p, ABIL_F14, 50)) / 100.0f;
        // This motion takes its side from the stored save point instead of the predicted pass, and
        // spreads a half turn over its frames. airDive turns it at that fixed rate without regard
        // to the wanted facing.
        if (m == 313) {
            const uint32_t toSave = mtAngleToPoint(p, float(p->gkTargetX), float(p->gkTargetZ));
            if (p->motion) p->motion->mirror = ((p->wantDir - toSave) & 0xFFFFu) < 32769u ? 1 : 0;
            p->turnRate = turnOver(32768, fr);
        }
        quicken();
    } else if (m == 319) {
        p->actionStep = 16;
        p->turnRate = turnOver(31850, fr);
        quicken();
    } else if (m == 324) {
        p->actionStep = 16;
        p->turnRate = 614;
        quicken();
    } else {
        p->actionStep = 16;
        p->turnRate = turnOver(8192, fr);
        quicken();
    }
    // The facing jumps to the wanted one at once; the blend from the old pose hides the jump.
    p->facing = p->wantDir;
    ballCalcReboundDir(n);
    if (p->motion) sysMotionBlendFromPose(p->motion, special ? 10 : 6);
}

// Step 8: the airborne dive. Answers 1 when the keeper left the state.
int airDive(int n, Touch& out) {
    PersonRecord* p = mtPersonAt(n);
    const BallRecord& b = *mtBall;
    const int m = mtMotionIdOrNone(p), fr = mtMotionFrameInt(p), lift2 = liftFrame2(m);
    if (m == 313) p->facing = uint16_t(p->facing + (mtMotionMirrored(p) ? -int32_t(p->turnRate) : int32_t(p->turnRate)));
    else actTurnFacingToward(n, p->turnRate);
    // The height follows the lift frames: up by velY in the first half, down by it in the second,
    // then held on the ground.
    if (fr <= lift2) {
        slow(p, 97);
        if (fr < lift2 / 2) {
            p->pos[1] += p->velY;
        } else {
            p->pos[1] -= p->velY;
            // Opposite signs mean he has sunk through the ground. With velY at -0.5, a height of
            // -0.2 becomes 0.3, the product is negative and he is put back at 0.
            if (p->pos[1] * p->velY < 0.0f) p->pos[1] = 0.0f;
        }
        if (fr == lift2 / 2) actSetLandingVelY(n);
    } else {
        slow(p, 90);
        p->pos[1] = 0.0f;
    }
    if ((m == 598 || (m == 599 && p->kickPower)) && fr == 8 && float(F(3)) <= BallTouchTimer) {
        p->actionStep = 0;
    } else if (m == 339) {
        taiTryReceiveBallLate(n);
    } else if (m == 341) {
        const uint16_t d = uint16_t(p->facing + (mtMotionMirrored(p) ? 4096 : -4096));
        // The order is a preference: the second effort first, then the early return, and the
        // ordinary late take when both fail.
        if (!gkTrySecondEffort(n, d, 48, 4)) {
            if (kpTryEarlyReturn(n, 40, 55)) return 1;
            taiTryReceiveBallLate(n);
        }
    }
    // Contact is tested at joints 5 and 13, or 4 and 12 when mirrored.
    const int hand = mtMotionMirrored(p) ? 1 : 0;  // the mirrored dive leads with the other hand
    for (int joint : {5 - hand, 13 - hand}) {
        actBoneWorldPos(n, joint);
        taiHandContactCheck(n);
    }
    if (mtMotionOver(p)) {
        if ((m >= 308 && m <= 312) || m == 314 || m == 315 || m == 340) {
            // Getting straight up comes first; failing that he lies on and the down state takes
            // over, so the state test below leaves the save. The 598 to 600 chain does not set a
            // state here, and such a keeper can go on to the touch below.
            if (actDownGetUpCheck(n)) return 1;
            chainNext(p, 0);
            if (p->motion) {
                // Paced off the bank's frame step: the header's speed word is a run
                // speed, and 0 for the lying motion, which then never ended.
                const float bank = sysMotionBaseStep();
                p->motion->speed = bank * float(2 * gkkit::ability(p, ABIL_PLACEMENT, 20) + 1200) / 1000.0f;
            }
            p->actionState = ACT_17_DOWN_GET_UP;
            p->actionStep = 35;
        } else if (m == 339 || m == 341) {
            gkReturnToReady(n);
        } else if (m >= 598 && m <= 600) {
            chainNext(p, 0);
        } else {
            actKeeperLoseBall(n);
        }
        if (p->actionState != GK_137_BODY_SAVE) return 1;
    }
    const int i0 = mtPredictStep(0);
    uint32_t dir;
    const bool last = mtLastToucher() == n;
    if (last) {
        dir = ballCalcReboundDir(n);
    } else if (b.touchKind == 9) {
        if (mtRandom(4) != 0) {
            const bool plus = mtRandom(2) == 0;
            dir = toward(p, uint32_t(8192 + mtRandom(7680)), plus);
        } else {
            dir = (p->facing + uint32_t(mtRandomSpread(15872))) & 0xFFFFu;
        }
    } else if (std::fabs(b.predX[i0]) >= 13209.0f ||
               (m == 312 && b.predY[i0] > float(actScaleByAbility36(n, -480)))) {
        dir = ballCalcReboundDir(n);
    } else {
        // The ball goes off on the side where it is now, more than a third of a turn from his
        // facing, so behind the line of his shoulders.
        const bool plus = mtAngleAhead(mtAngleToPoint(p, b.predX[i0], b.predZ[i0]), p->facing);
        dir = toward(p, uint32_t(22528 + mtRandom(4096)), plus);
    }
    // A parry toward his own goal may stand when he was not the last to touch the ball, the clock
    // is short of F(28) and his agility roll fails. Otherwise it is corrected.
    const bool keepAim = !last && float(F(28)) > BallTouchTimer && !mtChance(int16_t(gkkit::agility(p) - 40));
    if (!keepAim && mtAngleDiffAbs(dir, p->ownGoalDir) < 33) {
        // Not into his own goal: toward the middle of the pitch instead.
        const uint32_t mid = mtAngleToPoint(p, 0.0f, 0.0f);
        const int32_t most = 4096 + mtRandom(2048);
        // The signed 16-bit cast gives the short way round: from 65000 to 1000 is +1536, not
        // -64000. The clamp then bends the direction toward the middle without swinging it all the
        // way.
        const int32_t diff = int16_t(uint16_t(mid - dir));
        dir = (dir + uint32_t(std::clamp(diff, -most, most))) & 0xFFFFu;
    }
    // Comes after the own-goal correction because its aim lies beside his own post, and that
    // correction could bend it back toward the pitch.
    dir = gkParryAroundPost(n, uint16_t(dir));
    int32_t lift;
    const bool high = mtRandom(3) == 0;
    if (high && b.speed >= 16384 && b.vertSpeed <= -1504.0f) lift = mtRandom(24) + (m == 311 ? 32 : 20);
    else lift = ballCalcLiftError(n, dir);
    out = {dir, lift};
    return 0;
}

// Steps 16-18: the standing and falling saves. Answers 1 when he left the state.
int standingSave(int n, Touch& out) {
    PersonRecord* p = mtPersonAt(n);
    const BallRecord& b = *mtBall;
    const int m = mtMotionIdOrNone(p);
    // Paced off the bank's frame step, not the header's speed word: that is a
    // run speed (2048 for a dive), not frames a step.
    const float bank = sysMotionBaseStep();
    // From here the pace chosen in chooseSave is overwritten, so its slowing and quickening shape
    // the opening frames.
    if (mtMotionFrameInt(p) > 12 && p->motion) p->motion->speed = 1.2f * bank;
    bool rules = true;
    if (p->actionStep == 16) {
        // Set before the call, since gkDiveRunStep may raise it once more. Step 18 then marks a
        // keeper who was running against his dive, and several motions below slow him further for
        // it.
        p->actionStep = 17;
        gkDiveRunStep(n, p->wantDir);
        // For these motions the first step does no more than set the run; their rules begin on the
        // next call.
        rules = !(m == 319 || m == 323 || m == 328 || m < 319 || m > 338);
    }
    const int fr = mtMotionFrameInt(p), lift2 = liftFrame2(m);
    const bool s18 = p->actionStep >= 18;
    // Minus one held in 16 bits. The product wraps when cut back to 16 bits, so a mirrored keeper
    // adds the offset to his facing and the other subtracts it.
    const uint16_t side = uint16_t(mtMotionMirrored(p) ? -1 : 1);
    auto reach = [&](int32_t off, int first, int start) {
        return gkTrySecondEffort(n, uint16_t(p->facing - side * off), first, start);
    };
    if (rules) {
        switch (m) {
        case 319:
            actTurnFacingToward(n, p->turnRate);
            if (fr <= lift2) slow(p, 100 - int(bank));
            else slow(p, 90);
            taiTryReceiveBallLate(n);
            break;
        case 323:
            actTurnFacingToward(n, p->turnRate);
            if (fr >= 30) slow(p, 90);
            else if (fr >= 20) slow(p, 97);
            if (!gkTrySecondEffort(n, p->facing, 40, 20)) taiTryReceiveBallLate(n);
            break;
        case 324:
            if (fr < 40) actTurnFacingToward(n, p->turnRate);
            if (fr >= lift2) slow(p, 90);
            else if (s18) slow(p, 98);
            if (!reach(4096, 70, 4) && fr >= 76) taiTryReceiveBall(n);
            break;
        case 325:
        case 327:
            actTurnFacingToward(n, p->turnRate);
            if (fr >= (m == 325 ? 30 : 34)) slow(p, m == 325 ? 90 : 96);
            else if (s18) slow(p, 98);
            break;
        case 326:
            actTurnFacingToward(n, p->turnRate);
            if (fr >= 34) slow(p, 96);
            else if (s18) slow(p, 98);
            if (!reach(10240, 68, 20) && fr >= 70) taiTryReceiveBall(n);
            break;
        case 328:
            if (fr >= 13) actTurnFacingToward(n, p->turnRate);
            if (s18 || fr >= 15) slow(p, 97);
            if (fr > 40 && gkTryTrapBall(n)) return 1;
            if (!reach(8192, 54, 4)) taiTryReceiveBallLate(n);
            break;
        case 329:
            actTurnFacingToward(n, p->turnRate);
            if (fr > lift2) {
                slow(p, 96);
                p->pos[1] = 0.0f;
            } else {
                // Uses the jump speed that gkDiveRunStep sets for a high ball, rising over the
                // first half of the lift and falling over the second.
                p->pos[1] += fr < lift2 / 2 ? p->velY : -p->velY;
                if (s18) slow(p, 98);
            }
            break;
        case 330:
            actTurnFacingToward(n, p->turnRate);
            if (fr < lift2) slow(p, 99);
            actApplyMotionMovement(n);
            if (fr >= 80) taiTryReceiveBall(n);
            break;
        case 331:
            if (fr >= eventFrame2(m) && fr <= 32) actTurnFacingToward(n, p->turnRate);
            if (fr >= 14) slow(p, 95);
            else if (s18) slow(p, 98);
            if (!reach(12288, 40, 4)) taiTryReceiveBallLate(n);
            break;
        case 332:
            // Until the event frame the rate is the 0 from chooseSave; from then on three eighths
            // of a turn is spread over the motion's length at its present speed.
            if (fr >= eventFrame2(m) && p->motion)
                p->turnRate = turnOver(24576, motFramesAtSpeed(float(framesLess2(m)), p->motion->speed));
            actTurnFacingToward(n, p->turnRate);
            if (fr >= lift2) slow(p, 90);
            else if (s18) slow(p, 98);
            taiTryReceiveBallLate(n);
            break;
        case 333:
            if (fr < 34) actTurnFacingToward(n, p->turnRate);
            if (fr >= 30) slow(p, 90);
            else if (s18) slow(p, 98);
            taiTryReceiveBallLate(n);
            break;
        case 334:
        case 335:
        case 336:
        case 337:
        case 338:
            // Worked out afresh every step, so the rate chooseSave stored is not used for these
            // motions.
            p->turnRate = uint16_t(plTurnPerFrameForMotion(n, m == 336 ? 90 : 30));
            actTurnFacingToward(n, p->turnRate);
            actApplyMotionMovement(n);
            taiTryReceiveBallLate(n);
            break;
        default:
            if (fr >= 8) slow(p, 95);
            break;
        }
        // The second-effort and receive calls above may have moved him to another state; going on
        // would write a save's touch over it.
        if (p->actionState != GK_137_BODY_SAVE) return 1;
    }
    if (mtMotionOver(p)) {
        // Decides how the save ends: 336 carries on within this state, the lying motion puts him
        // down, a standing motion or none makes him ready, and other follow-ups count as losing
        // the ball.
        const int next = followOf(m);
        if (next == 336) {
            chainNext(p, 8);
        } else if (next == MOTION_GK_LIE) {
            chainNext(p, 8);
            actEnterDown(n);
        } else if (next == 0 || next == 423 || next == MOTION_STAND) {
            gkReturnToReady(n);
        } else {
            actKeeperLoseBall(n);
        }
        if (p->actionState != GK_137_BODY_SAVE) return 1;
    }
    const bool last = mtLastToucher() == n;
    const int i0 = mtPredictStep(0);
    uint32_t dir;
    if (last) {
        dir = ballCalcReboundDir(n);
    } else {
        const uint16_t stored = uint16_t(p->gkGuardDir & 0xFFFF);
        // The side defaults to the one he dives to; if he faces within 112 of his guard direction,
        // the side the ball is on decides.
        int sv = mtMotionMirrored(p) ? 1 : 0;
        if (mtAngleDiffAbs(stored, p->facing) < 112) sv = mtAngleAhead(mtAngleToPoint(p, b.predX[i0], b.predZ[i0]), p->facing) ? 1 : 0;
        dir = toward(p, uint32_t(18432 + mtRandom(4096)), sv == 1);
        const int T = b.predY[i0] >= float(actScaleByAbility36(n, -144)) ? 20 : 32;
        if (BallTouchTimer <= float(F(16)) ||
            (BallTouchTimer < float(F(T)) && b.speed > kFastBall && mtAngleDiffAbs(stored, p->facing) < 97)) {
            // With little time to react the parry scatters, less so for a better keeper: ability
            // 20 gives a spread of 8368, ability 100 gives 1968.
            const int32_t span = 9968 - 80 * gkkit::ability(p, ABIL_PLACEMENT, 20);
            dir = toward(p, uint32_t(mtRandom(span) + 18432), mtMotionMirrored(p));
        }
    }
    if (last || float(F(28)) <= BallTouchTimer || b.touchKind == 9 ||
        mtChance(int16_t(gkkit::agility(p) - 20)))
        dir = gkParryAroundPost(n, uint16_t(dir));
    int32_t lift = kpParryLift();
    // In the upright high saves a fast ball keeps at least a lift that grows with its height: at y
    // = -480 the floor is 20.
    if ((m == 326 || m == 327 || m == 329 || m == 330) && b.speed > kFastBall)
        lift = std::max(lift, int32_t(-b.pos[1] / 24.0f));
    out = {dir, lift};
    return 0;
}

// Steps 48-49: the special motions. Answers 1 when he left the state.
int specialSave(int n) {
    PersonRecord* p = mtPersonAt(n);
    const BallRecord& b = *mtBall;
    p->actionStep = 49;
    actTurnFacingToward(n, p->turnRate);
    const int m = mtMotionIdOrNone(p), fr = mtMotionFrameInt(p);
    // Sends him back to step 0 for another save when the ball is loose, not fast, and will soon be
    // travelling away from him, well round from where it is now. It needs kickPower set and more
    // than ten frames played.
    auto testR = [&] {
        const int i = mtPredictStep(F(11) - 1);
        const uint32_t to = mtAngleToPoint(p, b.predX[i], b.predZ[i]);
        if (mtAngleDiffAbs(to, b.dir) < 65 && mtAngleDiffAbs(p->angleToBall, to) >= 96 && p->kickPower && fr > 10 && BallOwner == 0 &&
            b.speed < kFastBall && float(F(5)) <= BallTouchTimer) {
            p->actionStep = 0;
            return true;
        }
        return false;
    };
    bool smothered = false;
    // Once trapped, the ball needs no second effort; the state is tested before anything else
    // because the trap may have ended the save.
    if (m == 341 && fr >= 28) smothered = gkTryTrapBall(n) != 0;
    if (p->actionState != GK_137_BODY_SAVE) return 1;
    if (m == 363 || m == 599 || (m == 341 && !smothered)) {
        slow(p, 97);
        if (!testR()) gkTrySecondEffort(n, p->facing, 40, 20);
    } else if (m == 341) {
        slow(p, 97);
    } else if (m == 343 || m == 356) {
        slow(p, mtMotionFrameInt(p) < liftFrame2(m) ? 97 : 90);
        testR();
    } else {
        slow(p, 97);
    }
    if (p->actionState != GK_137_BODY_SAVE) return 1;
    if (mtMotionOver(p)) {
        if (m == 343 && p->motion) {
            const uint8_t mir = p->motion->mirror;
            // 343 goes on into 341 part way through, on the same side, and the save continues;
            // other finished motions end it here.
            sysMotionStartAtPos(p->motion, 341, 3500);
            p->motion->mirror = mir;
        } else {
            gkReturnToReady(n);
            return 1;
        }
    } else {
        taiTryReceiveBallLate(n);
    }
    return p->actionState != GK_137_BODY_SAVE;
}

// Step 240: aim again at where the ball will be.
void reAim(int n) {
    PersonRecord* p = mtPersonAt(n);
    const BallRecord& b = *mtBall;
    const int i = F(11) + F(4);
    const int64_t d0 = mtDistSqWhole(p->pos[0], p->pos[2], predAt(b.predX, i), predAt(b.predZ, i));
    const int64_t d1 = mtDistSqWhole(p->pos[0], p->pos[2], predAt(b.predX, i + 1), predAt(b.predZ, i + 1));
    // Waits until the ball is near and its predicted path is starting to lead away from him, then
    // stores a new save point and returns to step 0. Until then the step stays at 240 and he keeps
    // braking.
    if (p->ballDist < 1280 && d0 < d1) {
        p->wantDir = p->facing;
        const int j = F(20);
        p->gkTargetX = int16_t(int32_t(predAt(b.predX, j)));
        p->gkTargetZ = int32_t(predAt(b.predZ, j));
        p->actionStep = 0;
    }
    plDecelerate(n, 1024);
}

// Every step ends here: the ball's contact and the keeper kept in his area.
void commonEnd(int n, const Touch& t) {
    PersonRecord* p = mtPersonAt(n);
    BallRecord& b = *mtBall;
    p->poseClass = 0;
    // Leaves before the contact test and also before he is kept in his area.
    if (mtMotionIdOrNone(p) == kNoTouchMotion) return;
    // Taken before the contact call, which can change the ball's speed; the steering afterwards
    // needs the speed it arrived with.
    const int32_t speedBefore = b.speed;
    if (actBallToContactPoint(n, 24, t.dir, 0, t.lift, 0, 0)) {
        b.reachCountdown = 0;
        kpSteerToBallCurve(n, speedBefore);
    }
    if (mtLastToucher() == n && p->ballDist < 288 && b.speed < 4096)
        gkMakeWayForKeeper(n, gkkit::firstActive(p->side), 0);
    actKeeperKeepInArea(n);
}
}  // namespace

// Sets his run for the dive and answers the new speed. The run goes a quarter turn from dir, the
// same side chooseSave mirrored the motion to. Within 64 of it he takes that heading and the dive
// speed, from 65 to 95 he keeps his heading but gets the speed, and beyond that, unless nearly
// standing, he brakes by 1536 and moves on a step.
int32_t gkDiveRunStep(int n, uint16_t dir) {
    PersonRecord* p = mtPersonAt(n);
    const uint16_t d = uint16_t(mtMotionMirrored(p) ? dir - 49152 : dir + 49152);
    const int m = mtMotionIdOrNone(p);
    const int32_t a = gkkit::ability(p, ABIL_F14, 50);
    // At ability 50 motions 317 to 319 give 1274 and the others 3060, before the turning limit and
    // the cap for tiredness.
    int32_t speed = (m >= 317 && m <= 319) ? a * 5 + 1024 : (a + 256) * 10;
    const uint32_t off = mtAngleDiffAbs(p->moveDir, d);
    // Nearly standing he steps off toward the dive side whatever way he last
    // moved: given his dive speed along that old way he ran from the ball.
    const bool standing = p->runSpeed < 1024;
    if (off < 65 || standing) {
        if (off < 65) {
            speed = plTurnSpeedLimit(n, d, p->moveDir, speed, 64);
            if (speed >= 5121) speed -= 1024;
        }
        p->moveDir = d;
        if (predAt(mtBall->predY, F(11)) < float(actScaleByAbility36(n, -544))) p->velY = -2.0f - float(a) / 100.0f;
    }
    if (off < 96 || standing) {
        p->runSpeed = std::min(speed, mtTiredSpeed(p, 6400));
    } else {
        p->runSpeed = std::max(0, p->runSpeed - 1536);
        ++p->actionStep;
    }
    return p->runSpeed;
}

// Expects a keeper in the body save state. The step chooseSave sets is acted on from the next
// call, so the choosing step itself ends with the plain touch.
void gkSaveStep(int n) {
    PersonRecord* p = mtPersonAt(n);
    Touch t{0, 0};
    switch (p->actionStep) {
    case 0:
        chooseSave(n);
        // chooseSave answers nothing, so its early way out shows up only through the state.
        if (p->actionState != GK_137_BODY_SAVE) return;
        t = layerTouch(n);
        break;
    case 8:
        if (airDive(n, t)) return;
        break;
    case 31:
        p->actionStep = 16;
        [[fallthrough]];
    case 16:
    case 17:
    case 18:
        if (standingSave(n, t)) return;
        break;
    // The running save gkStartSave begins on the move: the motion steers him, and he is done once
    // he has touched the ball, it has slowed or the motion has run out.
    case 32:
        actApplyMotionFacing(n);
        if (mtLastToucher() == n || mtBall->speed < kSlowBall || mtMotionOver(p)) {
            gkReturnToReady(n);
            return;
        }
        t = layerTouch(n);
        break;
    case 48:
    case 49:
        if (specialSave(n)) return;
        t = layerTouch(n);
        break;
    case 240:
        reAim(n);
        t = layerTouch(n);
        break;
    default: t = layerTouch(n); break;
    }
    commonEnd(n, t);
}
