/*
 * Judges an opponent's kick for the keeper and settles what happens when an opponent comes close
 * to him. The tests on the kick compare motion frames, squared distances and angles; they write to
 * no person themselves, though some draw random numbers. The contact functions refresh the nearest
 * opponent first, then may give him a new motion and state or hand the pair to the knock-down and
 * body contact calls. BodyPoint is shared scratch that a contact point call fills, so its values
 * are taken before the next such call. Heights are negative upward: a higher ball has a smaller y.
 */
#include "match/actions/keeper/shottests.h"
#include "match/actions/keeper/keepermotions.h"
#include "match/core/reads.h"

#include <cmath>

#include "match/actions/keeper/gkcalls.h"
#include "match/core/actionstates.h"
#include "match/teamai/bodytouch.h"

using namespace gk;

namespace {

constexpr uint32_t MOTION_STUMBLE = 266;  // the opponent stumbles past
constexpr uint32_t MOTION_SIDESTEP = 269; // the opponent steps round him
// Distances here are compared squared, which spares the root: 65536 stands for 256 units.
constexpr int64_t CLOSE_REACH = 256 * 256;

bool inRange(uint32_t m, uint32_t lo, uint32_t hi) { return m >= lo && m <= hi; }

// The kick motions whose event frame opens the window at once.
bool isKickMotion(uint32_t m) {
    static constexpr uint16_t kSingles[] = {10,  12,  13,  213, 236, 248, 254, 262, 551, 683,
                                            684, 687, 778, 779, 902};
    for (uint16_t s : kSingles)
        if (m == s) return true;
    static constexpr uint16_t kRanges[][2] = {{201, 204}, {206, 208}, {215, 217}, {220, 226}, {228, 232},
                                              {238, 241}, {244, 246}, {250, 252}, {257, 259}, {773, 776},
                                              {904, 907}};
    for (const auto& r : kRanges)
        if (inRange(m, r[0], r[1])) return true;
    return false;
}

bool inStates(uint8_t s, std::initializer_list<uint8_t> list) {
    for (uint8_t v : list)
        if (s == v) return true;
    return false;
}

uint32_t chaseAbility(const PersonRecord* p) {
    const SquadParamRecord* r = mtPersonSquad(p);
    // A person without a squad record counts as ability 0.
    return r ? mtAbilityBits(r->ability, ABIL_C0) : 0u;
}

// Six bits on a base of 148 give 148 to 211; a field of 35 gives 183.
int stature(const PersonRecord* p) { return 148 + int(falls::abilityField(p, 9, 14) & 63u); }

// The opposing side's person nearest the keeper, refreshed.
PersonRecord* nearestOpponent(const PersonRecord* k) {
    const int other = 1 - (k->side & 1);
    // The pick must come first: the pair read below is shared, and without the refresh it could
    // still hold the answer to an earlier query.
    spPickNearestPairToPerson(other, k->index, 0);
    return mtPersonAt(SideNearestPair[other][0]);
}

// The keeper's contact point of his running motion at its present frame.
void keeperContactPoint(const PersonRecord* k) {
    const uint32_t m = mtMotionIdOf(k);
    mtMotionContactPoint(k, int(m), int(frameOf(k)), k->facing, falls::mirrorOf(k));
}

// o jumps the keeper: motion 460, the speed that carries his contact point
// past B (the keeper's contact point) by the motion's event, state 16 step 80.
void hurdle(PersonRecord* o, float bx, float bz, bool withBlend) {
    start(o, MOTION_GK_HURDLE);
    if (withBlend) blend(o, 8);
    // This overwrites BodyPoint with o's own contact point at frame 0, which is why the keeper's
    // point comes in by value as bx and bz.
    mtMotionContactPoint(o, int(MOTION_GK_HURDLE), 0, o->facing, falls::mirrorOf(o));
    const float dx = bx - BodyPoint[0], dz = bz - BodyPoint[2];
    // Speed is gap plus 32 units of clearance, spread over the t frames to the event and scaled by
    // 256. With a gap of 224, t = 32 and a frame rate factor of 1 it is 256 * 256 / 32 = 2048.
    const int32_t gap = int32_t(std::sqrt(dx * dx + dz * dz));
    const float pace = o->motion ? o->motion->speed : 1.0f;
    const int32_t t = actFramesToMotionEvent(o->index, int(MOTION_GK_HURDLE), 0.0f, length(MOTION_GK_HURDLE) - 2, pace);
    // No frames to the event: no jump speed rather than a divide by zero.
    o->motionSpeed = t > 0 ? int32_t(float(gap + 32) * mtFrameRateFactor * 256.0f / float(t)) : 0;
    setState(o, ACT_16_KNOCKED_DOWN, 80);
}

// o stumbles away from the keeper, quicker with a good jumper at speed.
void stumble(PersonRecord* o, const PersonRecord* k) {
    o->wantDir = uint16_t(dirToPerson(k, o));
    setMirror(o, !falls::mirrorOf(o));
    // The quicker motion needs all three: the draw on his aerial skill less 30, a body facing
    // close to his run, and enough speed.
    const bool jump = mtChance(int16_t(int32_t(o->aerialSkill) - 30)) && mtAngleDiffAbs(o->facing, o->moveDir) <= 32 &&
                      o->runSpeed > mtTiredSpeed(k, 4352);
    start(o, jump ? MOTION_SIDESTEP : MOTION_STUMBLE);
    // The skill is divided as an integer before the percentage is formed: 80 gives 80 / 5 + 100 =
    // 116, so the motion plays 1.16 times as fast.
    if (jump && o->motion) o->motion->speed *= float(o->aerialSkill / 5 + 100) / 100.0f;
    blend(o, 8);
    setState(o, ACT_18_RUNNING_TOUCH, 0);
}

}  // namespace

uint8_t gkCanKeeperReachShot(int player, int mode) {
    const PersonRecord* p = mtPersonAt(player);
    const PersonRecord* k = mtPersonAt(plOtherSideFirstPerson(p->index));
    const uint32_t m = mtMotionIdOf(p);
    const int t = int(frameOf(p));
    const int e = F(eventFrame(m));
    // The window runs from 7 frames before the kick's event to 4 after it, scaled by F; for side 1
    // it opens at 6 before.
    const int w0 = e - F(7 - int(p->side & 1)), w1 = e + F(4);
    const uint8_t window = (t >= w0 && t <= w1) ? 1 : 0;

    // A touch of kind 11 shuts the keeper out until more than F(16) has passed on the touch timer.
    if (mtBall->touchKind == 11 && BallTouchTimer <= float(F(16))) return 0;
    const uint32_t u = mtAngleDiffAbs(plGetOppGoalDir(p->index), p->facing);
    if (plGetOwnGoalDist2(k->index) >= 26214400u) return 0;  // 5120 or more from his goal

    if (isKickMotion(m)) return window;
    if (m == 15) return 0;
    if (m == 98 || m == 99) {
        // These two motions need the pair facing nearly opposite ways and the player turned
        // roughly to goal, besides the window. Even then a draw on aiSkill less 30 can refuse, so
        // a more skilled player is met less often.
        if (mtAngleDiffAbs(p->facing, k->facing) <= 96 || !window || u >= 80) return 0;
        return mtChance(int16_t(int32_t(p->aiSkill) - 30)) ? 0 : 1;
    }
    if (m == 644) return p->stateWordG >= 64 ? 0 : window;
    if (inRange(m, 729, 735)) {
        // Motions 733 to 735 also need the keeper to be facing the player.
        if (m >= 733 && mtAngleDiffAbs(k->facing, dirToPerson(k, p)) >= 56) return 0;
        if (t > w1) return 0;
        // Mode 1 wants the player within 640 of where the ball will be at F(16). The test stands
        // before the window's start is checked, but both refusals return 0.
        if (mode == 1 && mtDistSqWhole(p->pos[0], p->pos[2], predX(F(16)), predZ(F(16))) > 409600) return 0;
        return t < w0 ? 0 : 1;
    }

    const int kind = falls::headerKind(m);
    if (kind == 3 || kind == 4) return window;
    const uint8_t s = p->actionState;
    // Far means 384 or more from the ball now and still more than 384 from its place F(8) ahead,
    // so a player about to arrive is not far.
    const bool far = p->distSqToBall >= 147456u && mtDistSqWhole(p->pos[0], p->pos[2], predX(F(8)), predZ(F(8))) > 147456;
    if (!far) {
        if (inStates(s, {30, 31, 32, 33, 41, 42, 66})) return window;
        if (s == ACT_34_HEADER) return (mode == 1 && k->ballDist > 640) ? 0 : window;
        if ((s == ACT_38_FIRST_TIME_PASS || s == ACT_39_FIRST_TIME_SHOT) && mode == 1 && k->ballDist > 640) return 0;
        // From step 3 on these states count whatever the window says. Earlier steps fall through
        // and end in 0 below.
        if (inStates(s, {36, 37, 38, 39}) && p->actionStep >= 3) return 1;
    }
    if (distSqP(p, k) >= 262144) return 0;
    // Only a far player gets here in one of these states, since the block above has returned for a
    // near one. Within 512 of the keeper he counts without the window.
    if (inStates(s, {30, 31, 32, 33, 34, 41, 42, 66})) return 1;
    if (inStates(s, {36, 37, 38, 39})) return p->actionStep >= 3 ? 1 : 0;
    return 0;
}

uint8_t gkIsShotThreat(int opponent, int keeper, uint32_t offset) {
    const PersonRecord* a = mtPersonAt(opponent);
    const PersonRecord* k = mtPersonAt(keeper);
    // A slow ball is no threat while the keeper's distance value to the opponent exceeds 1048576,
    // whatever motion the opponent is in.
    if (plDistToOppActive(k->index) > 1048576u && mtBall->speed < mtTiredSpeed(a, 4352)) return 0;
    const int64_t q = mtDistSqWhole(a->pos[0], a->pos[2], predX(0), predZ(0));
    switch (a->actionState) {
        case ACT_4_SHOT:
            if (q < 147456 && a->actionStep > 3) return 1;
            break;
        case ACT_9_CROSS:
            if (q < 147456 && a->actionStep > 2) return 1;
            break;
        case ACT_33_VOLLEY:
        case ACT_39_FIRST_TIME_SHOT:
            // Volleys and first-time shots get one extra refusal, a keeper more than 512 from the
            // ball, and then share the limits of the cases below.
            if (offset >= 16) return 1;
            if (k->distSqToBall > 262144u) return 0;
            [[fallthrough]];
        case ACT_13_STRIKE:
        case ACT_31_SIDE_VOLLEY:
        case ACT_32_OVERHEAD:
        case ACT_41_DIVING_STRIKE:
        case ACT_66_STOOP:
        case ACT_68_STRIKE_DEFLECT:
            // Within 512 of the ball it is a threat and beyond 1024 it is not. In between, the
            // last line decides by whether a touch of kind 4 is still fresh.
            if (q < 262144 || offset >= 16) return 1;
            if (q > 1048576) return 0;
            break;
        default:
            break;
    }
    return (mtBall->touchKind == 4 && BallTouchTimer <= float(F(4))) ? 1 : 0;
}

uint8_t gkTestShotReaction(int keeper, uint32_t offset, int at) {
    const PersonRecord* k = mtPersonAt(keeper);
    if (offset >= 56 || offset < 8 || (offset >= 40 && k->ballDist > 2048)) return 0;

    // The shooter turned off the goal's centre toward the far post.
    const PersonRecord* a = mtPersonAt(taiSideActivePair[1 - (k->side & 1)][0]);
    const float goalX = 13465.0f * float(dirOf(a));
    if (mtAngleDiffAbs(a->facing, dirTo(a, goalX, 0.0f)) >= 20) {
        // The far post lies across the centre line from the shooter: at z = 300 he is measured
        // against the post at -939.
        const uint32_t far = dirTo(a, goalX, a->pos[2] >= 0.0f ? -939.0f : 939.0f);
        const uint32_t e = mtAngleDiffAbs(far, dirToPerson(a, k));
        // The wider the keeper stands off the line to the far post, the surer the reaction. From
        // 14 up it fails only when both draws give 0, about one time in twelve with even draws;
        // from 8 to 13 a single draw of 0 is enough.
        if (e >= 8) {
            bool pass;
            if (e >= 14)
                pass = mtRandom(4) != 0 || mtRandom(3) != 0;
            else
                pass = mtRandom(3) != 0;
            if (pass && mtAngleDiffAbs(a->facing, far) <= 24) return 1;
        }
    }
    // An offset of exactly 8 passes the range test at the top but can be accepted only by the far
    // post test.
    if (offset <= 8 || k->ballDist > 2560) return 0;

    const int st = stature(k);
    // Both limits scale with the keeper's height: at 183 they are 144 and 96.
    const float h = float(st * 144 / 183), hLow = float(st * 96 / 183);
    // A ball still 1024 or more away that will pass above the upper limit is left alone; a nearer
    // one goes on to the tests below.
    if (k->ballDist >= 1024 && predY(at) < -h) return 0;
    if (offset >= 24 && k->ballDist > 256) return 1;
    // The lower limit works the other way: a close ball is accepted here only if it stays at or
    // below it.
    if (offset >= 16 && k->ballDist <= 1152 && predY(at) >= -hLow) return 1;
    if (k->runSpeed > mtTiredSpeed(k, 6400) && mtAngleDiffAbs(k->moveDir, k->refDir) >= 56) return 1;
    if (mtAngleDiffAbs(k->moveDir, mtBall->dir) <= 64 && k->runSpeed > 2048) return 1;
    return k->ballDist > 1280 ? 1 : 0;
}

void gkCheckOppContact(int keeper) {
    const PersonRecord* k = mtPersonAt(keeper);
    const PersonRecord* o = nearestOpponent(k);
    // Unlike the two functions below, this one does not ask whether the opponent is busy.
    if (distSqP(o, k) <= CLOSE_REACH) actKnockDown(k->index, o->index, 0);
}

void gkOpponentAvoidKeeper(int keeper) {
    const PersonRecord* k = mtPersonAt(keeper);
    if (mtLastToucher() != k->index) return;
    PersonRecord* o = nearestOpponent(k);
    if (taiIsPersonBusy(o->index)) return;
    const int32_t v = mtTiredSpeed(k, 4352);
    if (k->runSpeed < v && o->runSpeed < v) return;
    if (BallTouchTimer >= float(F(32)) && mtBall->pos[1] < -128.0f) return;

    const uint32_t a = dirToPerson(o, k);
    // The ball is measured against where he will be after F(8) frames, so his run counts and not
    // only his present place; vel holds x and z at 0 and 1.
    const float ax = o->pos[0] + float(F(8)) * o->vel[0], az = o->pos[2] + float(F(8)) * o->vel[1];
    int64_t e = mtDistSqWhole(mtBall->pos[0], mtBall->pos[2], ax, az);
    const uint32_t om = mtMotionIdOf(o);
    // A zero distance forces the close branch below, even when his projected place is up to 384 or
    // 512 from the ball.
    if ((om == 773 && e < 147456) || (om == 774 && e < 262144)) e = 0;  // he is on the ball
    if (distSqP(o, k) >= 262144) return;
    // Nothing happens when he stands on the keeper's guarded side and nearer to the keeper than
    // the ball is. Adding half a turn makes the angle run from keeper to opponent.
    if (mtAngleDiffAbs(k->gkGuardDir, a + 32768u) <= 48 &&
        mtDistSqWhole(k->pos[0], k->pos[2], mtBall->pos[0], mtBall->pos[2]) > distSqP(k, o))
        return;

    if (e < 65536) {
        if (taiBodyPartsTouch(k->index, o->index, 4)) {
            actKnockDown(k->index, o->index, 2);
            return;
        }
        // Without a touch he gets round only if he is moving at 1664 or more and wins the draw.
        // Either way the close branch ends here, so he never jumps as well.
        if (o->runSpeed >= 1664 && mtChance(int16_t(plRescalePercent(chaseAbility(o), 50)))) {
            o->wantDir = uint16_t(a + 32768u);
            setMirror(o, !falls::mirrorOf(o));
            start(o, MOTION_SIDESTEP);
            blend(o, 8);
            setState(o, ACT_18_RUNNING_TOUCH, 0);
        }
        return;
    }
    const int64_t reach = int64_t(k->ballDist) * int64_t(k->ballDist);
    // He jumps only when running nearly straight at the keeper, and only if the keeper owns the
    // ball or is nearer to it than he will be.
    if (mtAngleDiffAbs(o->facing, a) <= 23 && (BallOwner == k->index || e > reach)) {
        keeperContactPoint(k);
        hurdle(o, BodyPoint[0], BodyPoint[2], true);
    }
}

uint8_t gkContactNearestOpponent(int keeper) {
    const PersonRecord* k = mtPersonAt(keeper);
    if (!mtInOpenPlay()) return 0;
    PersonRecord* o = nearestOpponent(k);
    const bool busy = taiIsPersonBusy(o->index) != 0;
    if (busy) {
        const uint32_t om = mtMotionIdOf(o);
        // A busy opponent is let through only in motion 266 or 270, on one draw in three, and in
        // the first frames of the keeper's motion. The draw comes after the motion test, so other
        // motions use up no random number.
        if (!((om == 266 || om == 270) && mtRandom(3) == 0 && frameOf(k) <= 2.0f)) return 0;
    }
    keeperContactPoint(k);
    // Copied because the jump at the end rewrites BodyPoint.
    const float bx = BodyPoint[0], bz = BodyPoint[2];
    const int64_t c = mtDistSqWhole(o->pos[0], o->pos[2], bx, bz);
    const int64_t d = distSqP(o, k);
    const int64_t e = mtDistSqWhole(o->pos[0], o->pos[2], mtBall->pos[0], mtBall->pos[2]);
    const uint32_t a = dirToPerson(o, k);
    const uint32_t off = mtAngleDiffAbs(o->facing, a);

    if (d > 82944 && c > 65536 && off > 56) return 0;
    if (d <= 16384 && c >= 25600 && off > 64) return 0;
    if (c > 262144 || d > 589824) return 0;

    if (c < 4096 || d < 36864) {
        // At this range a nonzero draw lets him stumble clear and no foul is possible. Only a zero
        // draw makes body contact and goes on to the foul tests.
        if (mtRandom(2) != 0) {
            if (busy) return 0;
            stumble(o, k);
            return 0;
        }
        actBodyContact(k->index, o->index, 0);
        if (BallOwner == k->index) return 0;
        // A keeper with the ball within 192 of him, or within 128 of his contact point, was
        // playing the ball, so nothing is reported.
        if (mtDistSqWhole(k->pos[0], k->pos[2], mtBall->pos[0], mtBall->pos[2]) < 36864) return 0;
        if (mtDistSqWhole(mtBall->pos[0], mtBall->pos[2], bx, bz) <= 16384) return 0;
        // On the 65536 circle 21845 is a third of a turn and 16384 a quarter. An opponent facing
        // that far from the keeper's facing, or from the keeper himself, did not run into him.
        if (mtAngleDiff(k->facing, o->facing) >= 21845 || mtAngleDiff(o->facing, a) >= 16384) return o->index;
        // The keeper ahead of o along his own movement did not run into him.
        const uint32_t m = k->moveDir;
        bool ahead;
        // The movement is reduced to its nearest quarter turn and compared on one axis: at 16384
        // the keeper moves toward negative z, so he is ahead when his z is the smaller.
        if (m > 57344 || m <= 8192)
            ahead = k->pos[0] > o->pos[0];
        else if (m <= 24576)
            ahead = k->pos[2] < o->pos[2];
        else if (m <= 40960)
            ahead = k->pos[0] < o->pos[0];
        else
            ahead = k->pos[2] > o->pos[2];
        return ahead ? 0 : o->index;
    }

    if (mtAngleDiffAbs(o->facing, o->angleToBall) <= 63 && e < 409600 && c < 25600 && !busy) {
        if (mtMotionIdOf(o) == 213) {
            start(o, 506);
            blend(o, 8);
            setState(o, ACT_18_RUNNING_TOUCH, 5);
        } else {
            stumble(o, k);
        }
    }
    // The facing condition of the jump: a comparison with 1 when the angle to
    // the keeper is below 16, else with 0; it fails only when they are equal.
    const uint32_t ref = a < 16 ? 1u : 0u;
    // The jump needs c of 384 squared or more and the stumble above needs it under 160 squared, so
    // one call never starts both. The busy test stops the opponent who was let through at the top.
    if (BallHighFlag && c >= 147456 && mtAngleDiffAbs(k->facing, o->facing) >= 96 && mtAngleDiffAbs(o->facing, ref) != 0 &&
        !taiIsPersonBusy(o->index))
        hurdle(o, bx, bz, false);
    return 0;
}
