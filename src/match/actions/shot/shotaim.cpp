// Where a shot goes: the aim into the goal mouth, the computer's gauge, the
// alterations a user asks for during the wind-up, the block by a tackler,
// the spread of the final direction and the set-up after the strike.
#include "match/actions/shot/shotaim.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/actions/actions.h"
#include "match/actions/ballcontact.h"
#include "match/actions/fall/knockdown.h"
#include "match/actions/common/kickcalls.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/turn/ballturn.h"
#include "match/actions/pass/pass.h"
#include "match/actions/shot/shotcommon.h"
#include "match/ai/plans/plan.h"  // aiHolderLevel
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/foul.h"
#include "match/core/match.h"
#include "match/core/offside.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/control/control.h"
#include "match/control/padcommand.h"
#include "match/setpiece/fkchoice.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/strikecalls.h"
#include "match/teamai/padsettings.h"
#include "match/teamai/predicates.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

using namespace shot;

// Chooses a shot's target in the goal, the computer's gauge, changes during the wind-up, the final
// direction and the players' reaction. actChooseShotAim usually stores the target z in strikeDir,
// and actShotSpread later takes a new bearing to that z from the ball, then adds the error. The
// request functions leave their result in kickAlter and the kick flags, which resize that error;
// kickAlter also changes the delay set by actAfterShot. Several steps share SideNearestPair, which
// the nearest-person searches refill, so results must be used or copied before the next search.
uint8_t ShotReboundMark = 255;

namespace {
constexpr float kAimLineX = 13433.0f;   // just inside the goal line
constexpr float kAimDeepX = 13721.0f;   // behind it, for a ball already in the mouth
constexpr float kSpreadLineX = 13481.0f;
constexpr float kMouthHalf = 939.0f;    // half the goal mouth
constexpr int32_t kDefaultSpread = 896;
constexpr uint32_t kChipButton = 0x400, kCutButton = 0x200, kPlaceButton = 0x800, kShotButton = 0x8000;

int32_t abs32(int32_t v) { return v < 0 ? -v : v; }
bool within(uint32_t a, uint32_t b, uint32_t n) { return mtAngleDiffAbs(a, b) <= n; }
// The frame is clamped by step(), so a look past the end of the predicted path reads its last
// point.
float px(int n) { return mtBall->predX[step(n)]; }
float pz(int n) { return mtBall->predZ[step(n)]; }
uint32_t dist2(const PersonRecord* p, int other) { return p->distTo[mtPerson(uint32_t(other))->index]; }
int32_t sqrtOf(uint32_t d2) { return int32_t(std::sqrt(double(d2))); }

// The kicking foot is the motion's mirror.
bool offPreferredFoot(const PersonRecord* p) { return p->motion && p->motion->mirror != preferredFoot(p); }

// The wind-up starts again from the pose.
void restartWindUp(PersonRecord* p, int frames) {
    if (p->motion) sysMotionBlendFromPose(p->motion, frames);
    p->waitCount = 0;
    p->actionStep = 2;
}

// Neither the run nor the ball's bearing follows the ball's travel: a
// restart would only throw the wind-up away.
bool offTheBallLine(const PersonRecord* p) {
    // Both bearings must be more than 8 off the ball's travel; if either one follows it, a restart
    // is still allowed.
    return mtAngleDiffAbs(p->moveDir, mtBall->dir) > 8 && mtAngleDiffAbs(p->angleToBall, mtBall->dir) > 8;
}

}  // namespace

// Returns an unsigned-side distance from the goal's centre: 688 plus two random spreads, one wider
// for poor accuracy and one for a body turned from goal. With accuracy 95 and a facing 40 off, the
// spreads are given 100 and 20. Each call draws again, so two calls rarely give the same post;
// keep the value if both sides must match.
int32_t actShotPostOffset(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const int32_t a = mtRandomSpread(195 - accuracy(p));
    const int32_t b = mtRandomSpread(int32_t(mtAngleDiffAbs(p->facing, p->oppGoalDir)) / 2);
    return 688 + a + b;
}

// Turns the direction the user holds into a target z, negative or positive for the two posts. With
// no side held, the target falls at random about the centre.
int32_t actUserShotAim(int person) {
    const PersonRecord* p = mtPersonAt(person);
    if (CameraKindByte > 8) {
        const int32_t post = actShotPostOffset(person);
        // For these camera kinds the direction bits are read as screen sides, so the result is
        // negated when the view is turned to 32768.
        int32_t z;
        if (ForcedDirCode & 0x10u) z = -post;
        else if (ForcedDirCode & 0x40u) z = post;
        else z = mtRandomSpread(post / 3);
        return ViewOrientation == 32768 ? -z : z;
    }
    // Bit 0x10 means negative z and 0x40 positive z for both teams, while 0x20 and 0x80 swap sides
    // with the team. So 0x80 alone aims at negative z for side 0 and at positive z for side 1.
    const uint32_t left = p->side ? 0x30u : 0x90u, right = p->side ? 0xC0u : 0x60u;
    if (ForcedDirCode & left) return -actShotPostOffset(person);
    if (ForcedDirCode & right) return actShotPostOffset(person);
    const int32_t r = p->actionState == ACT_4_SHOT ? 2 * actShotPostOffset(person) / 3 : kDefaultSpread;
    // Subtracting two equal draws favours the middle of the goal over its edges. In the shot state
    // an offset of 688 gives a range of 458 each way.
    const int32_t a = mtRandom(r + 1);
    const int32_t b = mtRandom(r + 1);
    return a - b;
}

// Tries the choices in order and returns at the first that applies: forced shot, snap shot along
// the facing, open goal, then a computed or user-chosen z. A forced shot returns the bearing to
// the ball four frames ahead and leaves strikeDir untouched.
uint16_t actChooseShotAim(int person) {
    PersonRecord* p = mtPersonAt(person);
    const int s = sign(p);
    const int n4 = FrameStepTable[4], n6 = FrameStepTable[6], n8 = FrameStepTable[8];
    if (p->actionState == ACT_251_FORCED_SHOT) return uint16_t(mtAngleTo(p->pos[0], p->pos[2], px(n4), pz(n4)));
    float gx = kAimLineX * float(s);
    // A ball predicted past the aim line inside the mouth would otherwise get a bearing pointing
    // back out of the goal. Multiplying x by the side's sign lets one comparison serve both ends.
    if (std::fabs(pz(n4)) < kMouthHalf && px(n4) * float(s) > kAimLineX) gx = kAimDeepX * float(s);
    const float bx = px(n6), bz = pz(n6);
    const uint32_t a = mtAngleTo(bx, bz, gx, 0.0f);
    if (p->controlByte != 0) {
        const int32_t k = mtRandom(4);
        // One draw in four, a computer player not facing the goal's centre but facing close to
        // refDir shoots at the post that suits his facing, without turning further.
        if (k == 0 && !within(p->facing, a, 15) && within(p->facing, p->refDir, 16)) {
            const int32_t zl = -actShotPostOffset(person), zr = actShotPostOffset(person);
            const uint32_t dl = mtAngleTo(mtBall->pos[0], mtBall->pos[2], gx, float(zl));
            const uint32_t dr = mtAngleTo(mtBall->pos[0], mtBall->pos[2], gx, float(zr));
            const bool left = mtAngleDiff(dl, p->facing) <= mtAngleDiff(dr, p->facing);
            p->strikeDir = left ? zl : zr;
            return uint16_t(left ? dl : dr);
        }
    }
    // In mode five a goal whose keeper sits out is open by design: no look.
    const bool keeperOut = mtGameModeWord == 5 && !taiIsPersonEnabled(oppKeeper(p));
    if (within(p->refDir, p->facing, 80) && !keeperOut) {
        // A returned direction of 0 counts as no opening, so the search falls through to the
        // normal choice.
        const uint32_t open = taiFindOpenGoalDir(person, gx, 0);
        if (open) {
            p->strikeDir = 0;
            // This flag later cuts the error in actShotSpread to 7/10, unless kickAlter is 1 or 2,
            // which is tested first there.
            if (p->actionState != ACT_251_FORCED_SHOT) p->kickBytes[KICK_FLAGS] |= FLAG_CHIP;
            return uint16_t(open);
        }
    }
    int32_t z;
    if (p->controlByte != 0) {
        const int level = aiHolderLevel;
        // Two values of level + 9 select a deliberate post, so higher levels take this route less
        // often: 2 in 9 at level 0, 2 in 14 at level 5.
        const int k = mtRandom(level + 9);
        const bool postChoice = k == 4 || k == 7;
        const int keeper = oppKeeper(p);
        bool nearSide = false;
        if (postChoice) {
            const bool pick = mtRandom(4) != 0;
            nearSide = pick && within(p->oppGoalDir, p->refDir, 40) && dist2(p, keeper) > 512u * 512u;
        }
        const int32_t post = actShotPostOffset(person);
        const int32_t nearPost = p->pos[2] < 0.0f ? -post : post;  // toward the person's own z side
        // Without a deliberate post choice nearSide stays false, so z starts at the far post.
        z = nearSide ? nearPost : -nearPost;
        if (postChoice) {
            if (level >= 4) {
                // The post farther from where the keeper stands.
                const PersonRecord* kp = mtPerson(uint32_t(keeper));
                const uint32_t kd = mtAngleTo(mtBall->pos[0], mtBall->pos[2], kp->pos[0], kp->pos[2]);
                const uint32_t dl = mtAngleTo(mtBall->pos[0], mtBall->pos[2], gx, float(-post));
                const uint32_t dr = mtAngleTo(mtBall->pos[0], mtBall->pos[2], gx, float(post));
                // From level 4 this replaces the near or far pick above; the same post value is
                // used on both sides so the two bearings compare fairly.
                z = mtAngleDiff(dl, kd) >= mtAngleDiff(dr, kd) ? -post : post;
            }
        }
        // Two draws in three, with no opponent in the way, the post is dropped for a random z
        // about the centre. The draw comes first, so the blocking search is skipped when it fails.
        if (mtRandom(3) != 0 && !taiOppBlocksFromPerson(person, p->oppGoalDir, 16, p->oppGoalDist2))
            z = p->actionState == ACT_4_SHOT ? mtRandomSpread(2 * actShotPostOffset(person) / 3)
                                              : mtRandomSpread(kDefaultSpread);
        // Two chips in three go to the centre of the goal, whatever was chosen above.
        if (p->kickAlter == 1 && mtRandom(3) != 0) z = 0;
    } else {
        z = actUserShotAim(person);
    }
    // The returned bearing starts from where the person will be after eight frames at his present
    // velocity, not from the ball.
    const float ax = p->pos[0] + p->vel[0] * float(n8), az = p->pos[2] + p->vel[1] * float(n8);
    p->strikeDir = z;
    return uint16_t(mtAngleTo(ax, az, gx, float(z)));
}

// Works out the gauge from the distance to goal, the keeper, the abilities and the level. Set
// pieces, other kicks and open-play shots each have their own scale, and results may be negative
// for kicks outside the shot state.
int32_t actCpuShotPower(int person) {
    const PersonRecord* p = mtPersonAt(person);
    if (p->actionState == ACT_251_FORCED_SHOT) return 128;
    const int level = aiHolderLevel;
    const int32_t sh = accuracy(p), sp = power(p), st = technique(p);
    const int32_t hd = rescaled(p, 5, 7, 50), p6 = rescaled(p, 6, 7, 40);
    const double gdx = double(GOAL_LINE_X) * sign(p) - mtBall->pos[0], gdz = mtBall->pos[2];
    const int32_t D = int32_t(std::sqrt(gdx * gdx + gdz * gdz));
    if (p->actionState == ACT_48_SET_PIECE_TAKER) {
        const uint16_t curve = mtBall->curveCounter;
        // A curve count above 80 gives 7, 65 to 80 gives 7 or 8, and less gives 8; the return
        // multiplies by 8, so 7 becomes 56.
        int32_t v = curve > 80 ? 7 : curve >= 65 ? 8 - mtRandom(2) : 8;
        if (p->strikeFacing == 2) {
            if (FreeKickFlipFlag && mtChance(50)) v -= 1;
            if (v < 6) return 40;
        } else if (v < 7 - int32_t(FreeKickFlipFlag)) {
            v = 7 - int32_t(FreeKickFlipFlag);
        }
        if (v > 10) v = 10;
        return 8 * v;
    }
    if (p->actionState != ACT_4_SHOT) {
        if (D <= 2048) return (-5 - mtRandom(4)) * 8;
        const int32_t d = D - 2048;
        int32_t v;
        // Strong abilities make the softer first formula likelier: with both at 99 the draw has
        // one outcome and it is always used, with both at 79 it is one in five. At d = 3072 and
        // zero draws the formulas give -22 and -12.
        if (mtRandom((99 - hd) / 10 + (99 - sp) / 10 + 1) == 0) v = d / (1536 - mtRandom(256)) - 24;
        else v = d / (704 - mtRandom(64)) - 16;
        return v > 128 ? 128 : v;
    }
    const int32_t d = D < 2048 ? 0 : D - 2048;
    const int keeper = oppKeeper(p);
    const uint32_t k2 = dist2(p, keeper);
    auto capped = [](int32_t v) { return v > 112 ? 112 : v; };
    // The extra 16 needs a facing within the window and both ability chances to succeed.
    auto goalBonus = [&](int32_t v, uint32_t window) {
        if (within(p->oppGoalDir, p->facing, window) && mtChance(int16_t(st)) && mtChance(int16_t(p6))) v += 16;
        return v;
    };
    // With the keeper within 1024 and the goal near, four draws in five give a soft 8, 16 or 24.
    if (k2 < 1048576u && mtRandom(5) != 0 && d < 5120) return 8 + 8 * mtRandom(3);
    // The keeper is within 3072 here. At d = 2560 the base is 13, 21 or 29 before the weak-foot
    // and level additions.
    if (k2 < 9437184u && mtChance(int16_t(sh)) && st < sh) {
        int32_t v = d / 512 + 8 + 8 * mtRandom(3);
        if (!mtChance(int16_t(sh)) && offPreferredFoot(p) && weakFoot(p) < 4) v += 8 * actAttr3Bonus(person, d / 256);
        if (!BallHolder) v += level == 5 ? 24 : level == 4 ? 16 : 0;
        return capped(v);
    }
    int32_t v;
    const uint32_t toKeeper = p->angleTo[mtPerson(uint32_t(keeper))->index];
    // With the keeper within 2048 and the ball already travelling at him, one draw in four hits
    // hard: d = 4096 gives 82.
    if (mtRandom(4) == 0 && k2 < 4194304u && within(toKeeper, mtBall->dir, 12)) {
        v = d / 2048 + 80;
    } else if (k2 > 9437184u && d > 3072) {
        // Long range with the keeper more than 3072 away: d = 4096 and a zero draw give 72.
        v = 8 * d / (1024 - mtRandom(96)) + 40;
        if (level != 5) v += 8 * mtRandom(level < 4 ? (99 - sp) / 33 + 3 : (99 - sp) / 33);
        if (level >= 4) return capped(v);
        // Levels 4 and 5 have returned already, so only lower levels can misjudge the power,
        // either dropping to 8 or gaining 40.
        if (!mtChance(int16_t(sp))) v = mtRandom(2) == 0 ? 8 : v + 40;
        v = goalBonus(v, 31);
    } else if (k2 <= 4194304u && d < 5120 && mtRandom(2) == 0) {
        v = 8;
    } else if (d < 5120 && mtRandom(3) == 0 && !taiOppBlocksFromPerson(person, mtBall->dir, 40, p->oppGoalDist2)) {
        v = 8 + 8 * mtRandom(3);
    } else {
        v = 8 * d / (1280 - mtRandom(96)) + 40;
        if (level < 4) v += 8 * mtRandom(6);
        else if (level == 4) v += 8 * mtRandom(4);
        if (level >= 4) return capped(v);
        if (!mtChance(int16_t(sp + 10 * level))) v = mtRandom(2) == 0 ? 8 : v + 40;
    }
    // Below level 4 the long-range branch has already tried the bonus once, so it can gain 32 in
    // all before the cap of 112.
    if (level < 4) v = goalBonus(v, 47);
    return capped(v);
}

// Turns a shot into a chip while the button is held, unless it is already altered. A ball off the
// line only suppresses the restart; the alteration still takes effect and 1 is returned.
int actReqChip(int person, int restart) {
    PersonRecord* p = mtPersonAt(person);
    if (actKickKind(person) != ACT_4_SHOT || p->kickAlter == 1 || p->kickAlter == 2) return 0;
    if (!(p->heldWord & kChipButton)) return 0;
    if (offTheBallLine(p)) restart = 0;
    p->kickAlter = 1;
    if (restart) restartWindUp(p, 8);
    return 1;
}

// A cut overrides an earlier chip or placed shot by clearing kickAlter. It reads the command word,
// where the chip reads the held word, and its restart has no ball-line test.
int actReqCutWindUp(int person, int restart) {
    PersonRecord* p = mtPersonAt(person);
    if (actKickKind(person) != ACT_4_SHOT || !(p->commandWord & kCutButton)) return 0;
    p->kickBytes[KICK_FLAGS] |= FLAG_CUT;
    p->kickAlter = 0;
    if (restart) restartWindUp(p, 2);
    return 1;
}

int actReqRunOff(int person) {
    PersonRecord* p = mtPersonAt(person);
    if (p->actionState != ACT_4_SHOT || (p->heldWord & (kPlaceButton | kCutButton)) != (kPlaceButton | kCutButton))
        return 0;
    p->actionState = ACT_1_RUN;
    p->actionStep = 0;
    return 1;
}

// Drops a chip or placed shot once the keeper stands more than 23 off the goal's bearing. It
// returns 1 only when it cleared something, which makes actReqPlacedShot give up for that call.
int actChipCancelled(int person) {
    PersonRecord* p = mtPersonAt(person);
    if (p->kickAlter != 1 && p->kickAlter != 2) return 0;
    const int keeper = oppKeeper(p);
    if (mtAngleDiffAbs(p->angleTo[mtPerson(uint32_t(keeper))->index], p->oppGoalDir) <= 23) return 0;
    p->kickAlter = 0;
    return 1;
}

int actReqPlacedShot(int person, int restart) {
    PersonRecord* p = mtPersonAt(person);
    if (actKickKind(person) != ACT_4_SHOT || p->actionState == ACT_251_FORCED_SHOT) return 0;
    if (offTheBallLine(p)) restart = 0;
    bool placed = false;
    if (p->controlByte == 0) {
        const uint8_t pad = p->controllerSlot;
        // The slot is checked before it indexes the pad settings, so a slot of 8 or more reads
        // none of them.
        const bool padAllows = pad < 8 && MatchPadSettings[pad].userKick;
        placed = (p->commandWord & kPlaceButton) ||
                 (BallHolder == p->index && padAllows && (p->commandWord & kShotButton));
    } else {
        if (actChipCancelled(person) || p->kickMode) return 0;
        const int keeper = oppKeeper(p);
        int32_t n = 6;
        if (param(p, 5) & 0x80000000u) n = 2;
        else if (BallHolder == 0 && mtLastToucher() == keeper && LastToucherHistory[1] == p->index) n = 3;
        // Refuses only when both abilities are under 59; 58 and 59 is enough to go on.
        if (99 - rescaled(p, 6, 0, 40) > 40 && 99 - power(p) > 40) return 0;
        const PersonRecord* k = mtPerson(uint32_t(keeper));
        // If the keeper is close and committed but this draw fails, the distance test below still
        // gets its own draw.
        if (dist2(p, keeper) < 1280u * 1280u && mtRandom(n) == 0 &&
            (k->actionState == ACT_16_KNOCKED_DOWN || k->actionState == GK_145_FEET_DIVE || k->actionState == GK_157_COME_OUT)) {
            placed = true;
        } else {
            const float lineX = -GOAL_LINE_X * float(sign(k));  // the line the keeper defends
            const double dx = double(k->pos[0]) - lineX, dz = k->pos[2];
            // The keeper must be more than 3072 from the centre of his own goal line.
            placed = dx * dx + dz * dz > 3072.0 * 3072.0 && mtRandom(n) == 0;
        }
    }
    if (!placed) return 0;
    p->kickAlter = 2;
    if (restart) restartWindUp(p, 8);
    return 1;
}

// Tests the nearest opponent for a block and, when one happens, replaces the shooter's action
// before the challenge is judged, so the caller must stop the shot on 1.
int actShotBlocked(int person) {
    PersonRecord* p = mtPersonAt(person);
    const int opp = 1 - p->side;
    spPickNearestPairToPerson(opp, person, 0);
    // 255 marks an empty search result, so person 1 is used to keep the record lookup off that
    // mark.
    const int b = SideNearestPair[opp][0] == 255 ? 1 : SideNearestPair[opp][0];
    const PersonRecord* bp = mtPerson(uint32_t(b));
    const int32_t p1 = rescaled(p, 1, 0, 50);
    const bool striking = bp->actionState == ACT_13_STRIKE || bp->actionState == ACT_55_STRIKE_CONTEST || bp->actionState == ACT_68_STRIKE_DEFLECT;
    // Body contact blocks unless the balance chance succeeds; a balance of 80 gives mtChance 30. A
    // striking opponent within 256 blocks with no chance to resist.
    if (!((p->contactFlag && !mtChance(int16_t(p1 - 50))) || (striking && dist2(p, b) < 256u * 256u))) return 0;
    if (mtRandom(3) == 0) {
        p->actionState = ACT_20_STAGGER;
        p->actionStep = 16;
    } else {
        actBodyContact(person, person, 0);
    }
    const RefChallengeResult r = taiEvalChallenge(b, person, 1);
    if (r.severity) taiJudgeFoul(b, person, int(r.kind), int(r.severity));
    return 1;
}

// Adds up an error from ability, running, pressure, ball movement and foot, scales it for the
// kick's alteration, then applies it to the bearing from the ball to strikeDir. A forced shot
// skips all this and follows the facing.
uint16_t actShotSpread(int person, int32_t base, int32_t powerValue) {
    const PersonRecord* p = mtPersonAt(person);
    if (p->actionState == ACT_251_FORCED_SHOT) return p->facing;
    const int32_t sh = accuracy(p), sp = power(p), t = p->tiredness;
    int32_t e = (99 - sp) * 16 + base;
    // Tiredness lowers the run speed that starts to cost accuracy: 6400 fresh, 5200 at 100. At
    // tiredness 100, speed 6000, power 256 and accuracy 83 this adds 400 + 640 = 1040.
    if (p->kickRunSpeed >= 6400 - 12 * t && powerValue > 240)
        e += (p->kickRunSpeed - 6400 + 12 * t) / 2 + (163 - sh) * powerValue * 8 / 256;
    if (actClearUnderPressure(person)) e += powerValue * 2048 / (sh + 256 + mtRandom(rescaled(p, 1, 0, 50)));
    // A strike within 40 frames on BallTouchTimer, which actAfterShot also sets, costs at least
    // 1024 more.
    if (BallTouchTimer < float(taiFramesToSteps(40))) e += 1024 + mtRandom((99 - sp) * 10);
    if (offPreferredFoot(p) && weakFoot(p) < 6) e += actAttr3Bonus(person, powerValue * 3072 / 256);
    e += (18 - sh / 25) * int32_t(p->stateAux);
    // Bit 23 of word 7 exempts the player. The division is truncated, so a vertical speed of 800
    // adds 512 and one under 376 adds nothing.
    if (!(param(p, 7) & (1u << 23)) && !mtChance(int16_t(sp))) e += 256 * abs32(int32_t(mtBall->vertSpeed / 376.0f));
    const int s = sign(p);
    float ax = kSpreadLineX * float(s);
    // Near or past the line the target moves 256 beyond the ball, so the bearing still leads into
    // the goal.
    if (mtBall->pos[0] * float(s) > GOAL_LINE_X - 256.0f && std::fabs(mtBall->pos[2]) < kMouthHalf)
        ax = mtBall->pos[0] + 256.0f * float(s);
    // A ball moving across the facing adds an eighth of its speed, at most 2048.
    if (!within(mtBall->dir, p->facing, 31) && mtBall->speed > 6144) e += (mtBall->speed < 16384 ? mtBall->speed : 16384) / 8;
    // The first match wins. A chip with error 1000 at run speed 6000 becomes 30 + 1200 + 4 = 1234.
    if (p->kickAlter == 1) e = p->kickRunSpeed / 200 + e * 12 / 10 + 4;
    else if (p->kickAlter == 2) e = e * 12 / 10;
    else if (p->kickBytes[KICK_FLAGS] & FLAG_CHIP) e = e * 7 / 10;
    e = int16_t(uint16_t(uint32_t(e)));  // the error travels as a signed 16-bit value
    uint32_t a = mtAngleTo(mtBall->pos[0], mtBall->pos[2], ax, float(p->strikeDir));
    if (p->kickRunSpeed > (576 - t) * 12 && mtRandom(4) != 0 && !within(a, p->moveDir, 31)) {
        // A fast run drags the shot toward the run.
        a = mtAngleAhead(a - p->moveDir, 0) ? a - uint32_t(mtRandom(e)) : a + uint32_t(mtRandom(e));
    } else {
        a += uint32_t(mtRandomSpread(e));
    }
    return uint16_t(a);
}

// Reports whether one of the keeper's own side stands in his line of sight, within 5 of where he
// looks. A ball above 544 counts as visible over them.
int actKeeperScreened(int person) {
    const PersonRecord* p = mtPersonAt(person);
    if (heightAt(0) > 544.0f) return 0;
    const int keeper = oppKeeper(p);
    const PersonRecord* k = mtPerson(uint32_t(keeper));
    const uint32_t look = k->stateWordC & 0xFFFFu;
    // The keeper's distance to the ball bounds the search, so players beyond the ball do not count
    // as a screen.
    if (spPickNearestPairInCone(k->side, k->pos[0], k->pos[2], look, 8, k->distSqToBall) == 255) return 0;
    const uint8_t found[2] = {SideNearestPair[k->side & 1][0], SideNearestPair[k->side & 1][1]};
    for (uint8_t f : found) {
        if (f == 255) break;
        if (mtAngleDiffAbs(k->angleTo[f % MT_PERSONS], look) < 5) return 1;
    }
    return 0;
}

// Runs once the ball has been launched, since it reads the ball's new direction and speed. It
// sends players after the rebound, handles offside and sets the delay in BallTouchTimer.
void actAfterShot(int person, int kindByte) {
    PersonRecord* p = mtPersonAt(person);
    LastKickKind = uint8_t(kindByte);
    ShotReboundMark = 255;
    ballFindFrameWhen(-288.0f, 0);
    const int own = p->side, opp = 1 - own;
    const float sx = GOAL_LINE_X * float(sign(p));
    // The rebound point is halfway between the scratch point and the goal's centre: scratch (9465,
    // 400) with the line at 13465 gives (11465, 200).
    const float mx = (mtBall->scratch.x + sx) / 2.0f, mz = mtBall->scratch.z / 2.0f;
    // The nearer of the two own players closest to the rebound point follows up.
    spSortSideByDistTo(own, mx, mz, 0);
    for (uint8_t f : SideNearestPair[own]) {
        if (f == 255 || f == p->index) continue;
        PersonRecord* r = mtPerson(f);
        // Locked players are passed over, and the break below lets only one player take the
        // follow-up.
        if (taiIsPersonLocked(f)) continue;
        r->receiveStep = 48;
        r->actionStep = 48;
        r->repeatTimer = 0;
        r->actionState = ACT_27_RECEIVE_RUN;
        taiSideActivePair[own][1] = f;
        break;
    }
    spPickNearestPairInCone(own, mtBall->pos[0], mtBall->pos[2], mtBall->dir, 16, 16777216u);
    const uint8_t cone[2] = {SideNearestPair[own][0], SideNearestPair[own][1]};
    for (uint8_t f : cone) {
        if (f == 255) continue;
        PersonRecord* r = mtPerson(f);
        // Only players moving to position are redirected, so the follower set up above keeps his
        // step of 48.
        if (r->actionState == ACT_7_MOVE_TO_POSITION) {
            r->actionState = ACT_27_RECEIVE_RUN;
            r->actionStep = 64;
        }
    }
    spPickFastestPairToBall(opp, 0, 0);
    taiSideActivePair[opp][0] = SideNearestPair[opp][0];
    taiSideActivePair[opp][1] = SideNearestPair[opp][1];
    for (int i = 0; i < 2; i++) {
        const uint8_t f = taiSideActivePair[opp][i];
        if (f == 255) continue;
        PersonRecord* r = mtPerson(f);
        // A player already chasing or pressing is taken even when locked. Control switches only if
        // the first of the pair is chosen.
        if (r->actionState == ACT_15_CHASE_BALL || r->actionState == ACT_67_PRESS_CHASE || !taiIsPersonLocked(f)) {
            if (i == 0) taiSwitchControlledPlayer(f, 1);
            r->actionState = ACT_27_RECEIVE_RUN;
            r->actionStep = 0;
            r->receiveStep = 48;
            r->repeatTimer = 0;
            break;
        }
    }
    ballNoteToucher(4);
    // The other players are marked only when the touch itself was not offside.
    if (!taiCheckOffsideOnTouch(person)) taiMarkOffsidePlayers(person);
    mtBall->contactCountdown = FrameStepTable[4];
    // The opposing keeper's reaction, in steps.
    const int32_t e = 99 - accuracy(p);
    // Faster shots lower the value: a speed of 16384 takes 4 from a draw of 2 or 3, giving -2 or
    // -1.
    int32_t r = mtRandom(2) + 2 - mtBall->speed / 4096;
    const int32_t d = sqrtOf(dist2(p, oppKeeper(p)));
    if (p->actionState == ACT_48_SET_PIECE_TAKER) {
        if (d > 15 * e + 3072) r -= (d - 15 * e - 3072) / (4 * e + 768);
    } else {
        // Distance lowers it further, less so for a poor shooter. With accuracy 79 and d = 5020,
        // (5020 - 2860) / 720 takes off 3.
        if (d > 15 * e + 2560) r -= (d - 15 * e - 2560) / (4 * e + 640);
        if (within(mtBall->dir, p->facing, 32)) r += mtRandom(2);
        else if (!within(mtBall->dir, p->facing, 63)) r -= mtRandom(3) + 1;
        // Holding the floor here, before the additions, means a chip or placed shot ends no lower
        // than -6.
        if (r < -8) r = -8;
        const bool altered = p->actionState == ACT_4_SHOT && p->kickAlter != 0;
        if (altered) {
            r += 2;
        } else {
            if (actKeeperScreened(person)) r -= 6 + mtRandom(3);
            if (mtAngleDiff(p->oppGoalDir, p->refDir) > mtAngleDiff(mtBall->dir, p->refDir)) r += 2;
        }
    }
    if (r < -8) r = -8;  // a screened keeper's cut must not push the delay past the floor either
    BallTouchTimer = float(taiFramesToSteps(r));
}
