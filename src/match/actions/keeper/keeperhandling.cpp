/*
 * These routines decide whether the keeper may use his hands, whether the ball is within them,
 * whether he holds or parries it, and how he gets up afterwards. actKeeperBallInReach stores the
 * catch point and the flat distance; actKeeperParryDir later reads that distance, so the reach
 * test belongs before the parry. actKeeperParryBall joins the rest: it catches when
 * actKeeperMustParry allows it, and otherwise picks direction, speed and lift, kicks the ball away
 * and lets kpParryBall place it. BodyPoint is shared working space that each contact-point or bone
 * call overwrites.
 */
#include "match/actions/keeper/keeperhandling.h"
#include "match/actions/keeper/keepermotions.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/ballcontact.h"
#include "match/actions/basic/penalty.h"
#include "match/actions/fall/downcalls.h"
#include "match/actions/fall/fallhelpers.h"
#include "match/actions/common/joints.h"
#include "match/actions/keeper/keeperfamily.h"
#include "match/actions/common/meetcalls.h"
#include "match/actions/keeper/keepercatch.h"
#include "match/actions/common/shared.h"
#include "match/actions/shot/shotcommon.h"
#include "match/camera/camera.h"
#include "match/control/motion/netkeepout.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/personops.h"
#include "match/control/motionsets.h"
#include "match/control/padcommand.h"
#include "match/control/queries/areas.h"
#include "match/core/ball.h"
#include "match/core/foul.h"
#include "match/core/framepoint.h"
#include "match/core/keeperbytes.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/keeperchecks.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"

// This is the predicted centre of the ball at the moment of contact, written when a reach test
// succeeds or a parry is forced. A refused test leaves the older point in place.
float CatchPoint[3];
// The distance is horizontal only and is written before the final radius test, so a near miss
// changes it too.
uint32_t KeeperReachDist;
uint8_t PenaltyKeeperGuess;

namespace {

constexpr float AREA_X = 9241.0f, AREA_Z = 5160.0f;
constexpr float HOLD_LINE_X = 9369.0f;   // a holding keeper's hands stay behind it
constexpr float GOAL_X = 13465.0f;
constexpr float POST_Z_IN = 923.0f, POST_Z_OUT = 955.0f, BAR_Y = 625.0f, FRAME_REACH = 28.0f;
uint32_t gameMode() { return mtGameModeWord & 0xFFu; }
// Multiplying x by this puts the keeper's own goal at negative x for both sides, so one comparison
// serves both ends.
int sign(const PersonRecord* p) { return p->side ? -1 : 1; }

// Frame counts to steps: the table up to 32, the conversion past it.
int Tn(int n) { return n <= 32 ? falls::T(n) : taiFramesToSteps(n); }
int pred(int n) { return shot::step(n); }

int32_t handling(const PersonRecord* k) { return shot::rescaled(k, 6, 21, 20); }
int keeperClass(const PersonRecord* k) { return actAbilityClass24(k->index); }
bool motionIn(const PersonRecord* p, uint32_t lo, uint32_t hi) {
    const uint32_t m = mtMotionIdOf(p);
    return m >= lo && m <= hi;
}

// The result goes to BodyPoint, replacing whatever was there.
void handPoint(const PersonRecord* p) {
    mtMotionContactPoint(p, int(mtMotionIdOf(p)), int(mtMotionFrameOf(p)), p->facing, falls::mirrorOf(p));
}

void setCatchPoint() {
    const int i = pred(falls::T(0));
    CatchPoint[0] = mtBall->predX[i];
    CatchPoint[1] = mtBall->predY[i];
    CatchPoint[2] = mtBall->predZ[i];
}

bool inOwnArea(const PersonRecord* k, float x, float z) { return float(sign(k)) * x <= -AREA_X && std::fabs(z) < AREA_Z; }

bool sameSide(uint8_t a, uint8_t b) { return (mtPerson(a)->side & 1) == (mtPerson(b)->side & 1); }

// The ball's centre against the posts and the crossbar of the nearer goal.
bool ballTouchesFrame(float x, float y, float z) {
    const float ax = std::fabs(x), az = std::fabs(z), h = -y;
    if (ax < GOAL_X - FRAME_REACH || ax > GOAL_X + FRAME_REACH) return false;
    // With the reach of 28, a ball at z 940 and height 300 meets a post, and one at z 0 and height
    // 600 meets the crossbar.
    if (az >= POST_Z_IN - FRAME_REACH && az <= POST_Z_OUT + FRAME_REACH && h <= BAR_Y + FRAME_REACH) return true;
    return az < POST_Z_OUT && std::fabs(h - BAR_Y) <= FRAME_REACH;
}

// a, or the reverse direction's side limit when a lies farther than limit from it.
uint32_t clampAroundReverse(uint32_t a, uint32_t limit, uint8_t mirror) {
    // With the ball travelling at 0 the reverse is 32768. Under a limit of 26624, a direction of
    // 2000 lies too far off and becomes 6144, or 59392 when mirrored. A parry therefore does not
    // let the ball run on almost unchanged.
    const uint32_t rev = (mtBall->dir + 32768u) & 0xFFFFu;
    if (mtAngleDiff(a & 0xFFFFu, rev) <= limit) return a & 0xFFFFu;
    return (mirror ? rev + limit : rev - limit) & 0xFFFFu;
}

void blendTo(PersonRecord* p, int m, float frame, int frames) {
    if (p->motion) sysMotionBlendTo(p->motion, m, frame, frames);
}

bool refereeNames(const PersonRecord* k) { return refFoul.offender == k->index || refFoul.victim == k->index; }

}  // namespace

int actKeeperMayHandle(int keeper, uint32_t checkArea) {
    const PersonRecord* k = mtPersonAt(keeper);
    const BallRecord* b = mtBall;
    if (mtLastToucher() == MT_PERSON_NONE) return 0;
    const uint8_t sit = mtSituationNow();
    // In these modes the other rules do not apply: only a ball of touch kind 9, struck less than
    // 64 frames ago, may be handled.
    if (gameMode() == 7 || sit == SIT_8_SHOOTOUT) return b->touchKind == 9 && BallTouchTimer < float(taiFramesToSteps(64)) ? 1 : 0;
    if (sit == SIT_1_OPEN_PLAY && refFoul.delay != REF_NO_FOUL && refereeNames(k)) return 0;
    if (sit == SIT_6_FOUL_WHISTLE && refereeNames(k)) return 0;
    if (sit == SIT_2_FREE_KICK || sit == SIT_4_CORNER) return 0;
    if (checkArea) {
        // The area is judged by where the ball will be eight frames on, not by where it is now.
        const int i = pred(falls::T(8));
        if (!plNearOwnGoalBox(k->index) || !inOwnArea(k, b->predX[i], b->predZ[i])) return 0;
    }
    // The newest touches that are the keeper's own; then the first other toucher.
    int i = 0;
    // The newest entries that are his own are skipped, and a kind 16 among them refuses at once. A
    // history filled by him alone also refuses, which keeps the read of the next entry inside the
    // array.
    while (i < BALL_TOUCH_HISTORY && b->toucherHistory[i] == k->index) {
        if (b->kindHistory[i] == 16) return 0;
        i++;
    }
    if (i == BALL_TOUCH_HISTORY) return 0;
    const uint8_t e = b->toucherHistory[i];
    // A team-mate's touch of kind 1 or 2 just before the keeper's own refuses, whatever the tests
    // below would say.
    if (e != MT_PERSON_NONE && sameSide(e, k->index) && (b->kindHistory[i] == 1 || b->kindHistory[i] == 2)) return 0;

    const uint16_t kind = b->touchKind, prev = b->prevTouchKinds[0];
    if (kind == 11 && prev == 0 && BallFlightKindAux == 11) return 1;
    if (BallHolder == k->index || kind == 13) {
        // Two latest touches of kind 0 by persons of one side refuse before the previous kind is
        // asked.
        if (b->kindHistory[0] == 0 && b->kindHistory[1] == 0 && b->toucherHistory[0] != MT_PERSON_NONE &&
            b->toucherHistory[1] != MT_PERSON_NONE && sameSide(b->toucherHistory[0], b->toucherHistory[1]))
            return 0;
        if (prev == 8 || prev == 11 || prev == 15) return 1;
        if (prev == 16) return 0;
    }
    const uint8_t last = mtLastToucher();
    if (last != k->index) {
        if (kind == 5) {
            const int j = pred(falls::T(8));
            const PersonRecord* l = mtPerson(last);
            // For kind 5 he may handle when he is nearer than the last toucher to the ball's place
            // eight frames on.
            if (falls::distSq(k, b->predX[j], b->predZ[j]) < falls::distSq(l, b->predX[j], b->predZ[j])) return 1;
        }
        if (mtMotionIn(kind, {8, 10, 11, 14, 15})) return 1;
    }
    // A ball held by the other team may be taken and one held by a team-mate may not; his own or a
    // free ball goes on to the question of who touched it last.
    if (BallHolder != 0) {
        if (taiTeamLacksBall(k->index)) return 1;
        if (BallHolder != k->index) return 0;
    }
    // The last toucher other than the keeper: a keeper who touched the ball
    // twice (a first touch, then a trap) is not his own other toucher.
    const uint8_t other = last == k->index ? e : last;
    // Person 0 stands for nobody, so it counts as no toucher. Otherwise the other side's touch
    // allows handling and his own side's does not.
    if (other == MT_PERSON_NONE || other == 0) return 0;
    return sameSide(other, k->index) ? 0 : 1;
}

int actKeeperMustParry(int keeper) {
    const PersonRecord* k = mtPersonAt(keeper);
    const BallRecord* b = mtBall;
    const int cls = keeperClass(k);
    bool hard = b->touchKind == 9 || motionIn(k, 618, 627);
    // In these motions a gap of more than 24 between hands and predicted ball forces a parry.
    if (!hard && mtMotionIn(mtMotionIdOf(k), {963, 965, 969, 971, 975})) {
        handPoint(k);
        const int i = pred(falls::T(0));
        const float dx = BodyPoint[0] - b->predX[i], dy = BodyPoint[1] - b->predY[i], dz = BodyPoint[2] - b->predZ[i];
        hard = dx * dx + dy * dy + dz * dz > 24.0f * 24.0f;
    }
    if (!hard) hard = gkShouldParry(k->index) != 0;
    // The time he needs shrinks by one frame for each point of class: at class 4 a ball of 12288
    // or faster is parried until 28 frames after the touch.
    if (!hard) hard = BallTouchTimer < float(taiFramesToSteps(32 - cls)) && b->speed >= 12288;
    if (hard) {
        setCatchPoint();
        return 1;
    }
    const int32_t h = handling(k);
    // The time since the touch stands for how well he could prepare. A held ball gets 16 to 47
    // frames added, and for touch kind 4 the total is capped at 80.
    int32_t t = int32_t(BallTouchTimer);
    if (BallHolder != 0) t += taiFramesToSteps(mtRandom(32) + 16);
    if (b->touchKind == 4 && t > taiFramesToSteps(80)) t = taiFramesToSteps(80);
    // Each frame beyond 56 adds 256 to the speed he can hold. At 56 frames and handling 80 the
    // limit is 23040 plus up to 3199.
    int32_t limit = (taiStepsToFrames(t) - 56) * 256 + (h + 640) * 32 + mtRandom(h * 40);
    // Close to his goal line the limit loses a tenth, unless a chance that grows with handling
    // spares him.
    if (!mtChance(int16_t(h - 40))) {
        const float gx = k->side ? GOAL_X : -GOAL_X;
        if (std::fabs(b->predX[pred(falls::T(0))] - gx) <= 192.0f) limit = limit * 9 / 10;
    }
    // A weather pitch cuts 23040 to 16128, so more shots are parried.
    if (recIsWeatherPitch()) limit = limit * 7 / 10;
    if (b->speed <= limit) return 0;
    setCatchPoint();
    return 1;
}

int actKeeperBallInReach(int keeper, uint32_t radius) {
    PersonRecord* k = mtPersonAt(keeper);
    const BallRecord* b = mtBall;
    if (mtSituationNow() != SIT_7_SCRIPTED_STOPPAGE) {
        if (std::fabs(b->pos[2]) < 1067.0f && taiIsBeyondLine(b->pos[0]) && BallEventWord != 0 && BallEventWord != 4 &&
            BallEventWord != 5)
            return 0;
        if (BallOwner == k->index && b->state == 3) return 0;
        // For eight frames after his own touch the ball is out of reach, so that he does not take
        // back at once what he has just pushed away.
        if (mtLastToucher() == k->index && BallOwner != k->index && BallTouchTimer <= float(falls::T(8))) return 0;
    }
    handPoint(k);
    // In these moving states the hands are carried one velocity step ahead, because the ball is
    // also taken from the prediction.
    if (mtMotionIn(k->actionState, {GK_135_CATCH_OR_PARRY, GK_141_DIVE_MID, GK_142_DIVE_HIGH, GK_143_DIVE_LOW, GK_145_FEET_DIVE})) {
        BodyPoint[0] += k->vel[0];
        BodyPoint[2] += k->vel[1];
    }
    const int i = pred(falls::T(0));
    const float bx = b->predX[i], by = b->predY[i], bz = b->predZ[i];
    if (ballTouchesFrame(bx, by, bz)) return 0;
    const uint32_t m = mtMotionIdOf(k);
    int64_t h = int64_t(std::fabs(BodyPoint[1] - by));
    // In these motions a height gap under 192 is ignored and only the flat distance decides.
    if (h < 192 && mtMotionIn(m, {439, 601, 622, 625, 633, 635, 637, 969, 974})) h = 0;
    if (m == 970) h /= 2;
    if (m == 621 && BodyPoint[1] - by > 36.0f) return 0;
    const float dx = BodyPoint[0] - bx, dz = BodyPoint[2] - bz;
    const int64_t d = int64_t(std::sqrt(dx * dx + dz * dz));
    KeeperReachDist = uint32_t(d);
    // The ball must be strictly inside: with radius 100, a height gap of 60 and a distance of 80
    // just fail.
    if (h * h + d * d >= int64_t(radius) * radius) return 0;
    setCatchPoint();
    return 1;
}

void actKeeperKeepInArea(int keeper) {
    PersonRecord* k = mtPersonAt(keeper);
    // The goal frame limits him at any time; the limits of the area below bind only while he holds
    // the ball in his hands.
    plGoalFrameBounds(k->index);
    if (BallOwner != k->index || mtBall->state != 3) return;
    if (mtMotionIn(mtSituationNow(), {SIT_3_THROW_IN, SIT_4_CORNER, SIT_7_SCRIPTED_STOPPAGE, SIT_9_GOAL_KICK, SIT_10_SCRIPTED_RESTART, SIT_12_FOUL_STOPPAGE})) return;
    handPoint(k);
    const float s = float(sign(k));
    const float lineX = gameMode() == 7 || mtSituationNow() == SIT_8_SHOOTOUT ? AREA_X : HOLD_LINE_X;
    // Side-signed x: the defended end lies at -lineX and beyond.
    const float hx = s * BodyPoint[0];
    // The body moves by as much as the hands overstep. On side 0, hands at -9300 are 69 short of
    // the line at -9369, so he is set back by 69; side 1 mirrors this.
    if (hx > -lineX) {
        k->pos[0] -= s * (hx + lineX);
        k->runSpeed = k->runSpeed * 9 / 10;
    }
    if (std::fabs(BodyPoint[2]) > AREA_Z) {
        const float zs = BodyPoint[2] > 0.0f ? 1.0f : -1.0f;
        k->pos[2] -= BodyPoint[2] - zs * AREA_Z;
        k->runSpeed = k->runSpeed * 9 / 10;
    }
    // Past the goal line the ball is moved with him, so that a held ball does not lie behind it.
    // The point measured before the earlier corrections is still used here.
    if (std::fabs(BodyPoint[0]) >= GOAL_X) {
        const float xs = BodyPoint[0] > 0.0f ? 1.0f : -1.0f;
        k->pos[0] -= BodyPoint[0] - xs * GOAL_X;
        mtBall->pos[0] = xs * GOAL_X;
        k->runSpeed = k->runSpeed * 9 / 10;
    }
}

namespace {

struct GuessRow {
    uint8_t guess;
    // The taker's placement is compared with this, and a match skips the random side step.
    uint8_t excluded;     // the taker's choice that always meets the dive
    uint8_t stepChoice;   // the choice that turns the side step into the step 144 stance
    // A zero here is replaced by motExtraMotionForKind when the step is taken.
    uint16_t stepMotion;  // 0: the extra motion of kind 58
    uint8_t diveState;
    uint16_t diveMotion;
    int16_t diveOffX, diveOffZ;  // the dive's offsets; z x the side sign
};
// The four dives: a side step unless the taker's choice meets the guess.
constexpr GuessRow kGuesses[] = {
    {32, 2, 5, 0, 142, 963, -512, -768},
    {96, 5, 2, 432, 143, 969, -32, -768},
    {128, 0, 3, 0, 142, 963, -512, 752},
    {192, 3, 0, 432, 143, 969, -32, 768},
};

uint16_t guessMoveDir(const PersonRecord* k, uint8_t guess, int s) {
    // Guesses 32 and 128 are fixed field directions and need the sign: with s 1 they give 16384
    // and 49152, and with s -1 they swap. The other two turn from his facing, which already fits
    // his side.
    switch (guess) {
        case 32: return uint16_t((2 - s) * 16384);
        case 96: return uint16_t(k->facing + 16384);
        case 128: return uint16_t((2 + s) * 16384);
        default: return uint16_t(k->facing + 49152);
    }
}

}  // namespace

void actPenaltyKeeperDive() {
    PersonRecord* k = mtPerson(SetPiecePartner);
    if (k->actionState == ACT_255_INACTIVE) return;
    const uint8_t sit = mtSituationNow();
    // The timer is 0 while the command and the meet point are worked out, and is set to 255 once
    // they are done.
    BallTouchTimer = 0.0f;
    k->wantDir = sit == SIT_8_SHOOTOUT ? 0 : k->refDir;
    // In the shootout both sides' keepers use sign 1 and wantDir 0, so the offsets are not
    // mirrored for side 1.
    const int s = k->side == 1 && sit != SIT_8_SHOOTOUT ? -1 : 1;
    taiApplyPadCommand(k->index);
    if (k->controlByte != 0) {
        static constexpr uint32_t kComputerGuess[9] = {192, 192, 96, 96, 128, 128, 32, 32, 0};
        // The computer picks each of the four guesses with a chance of two in nine, and none with
        // one in nine.
        k->heldWord = kComputerGuess[mtRandom(9)];
    }
    k->stateTimer = 255;
    k->touchMode = 3;
    const int32_t x = int32_t(k->pos[0]);
    // The stored x lies 64 nearer the middle of the pitch than he stands.
    k->kickBallDist = uint16_t(x > 0 ? x - 64 : x + 64);
    k->wantSpeed = x;
    k->strikerMotion = uint32_t(int32_t(k->pos[2]));
    const int32_t height = mtReachHeight(k->index, 648) + 1;
    BodyPoint[1] = float(height);
    plFindBallMeetPoint(k->index, k->index, k->topSpeed, 1, 160, height);
    BallTouchTimer = 255.0f;
    // Only three bits of the held word carry the guess. A value without a row in the table, such
    // as 0, is treated as no guess.
    PenaltyKeeperGuess = uint8_t(k->heldWord & 0xE0u);
    const uint8_t choice = penaltyAimCode;  // the taker's placement

    const GuessRow* row = nullptr;
    for (const GuessRow& r : kGuesses)
        if (r.guess == PenaltyKeeperGuess) row = &r;
    if (!row) {
        mtSetActionState(k, choice == 1 || choice == 4 ? 137 : 150, choice == 1 || choice == 4 ? 240 : 0);
    } else if (choice != row->excluded && mtRandom(3) != 0) {
        k->moveDir = guessMoveDir(k, row->guess, s);
        mtSetActionState(k, GK_147_STEP_ACROSS, 0);
        if (row->guess == 32) k->runSpeed = 3584 + mtRandom(512);
        // For this one placement the step becomes the step 144 stance with its own motion.
        if (choice == row->stepChoice) {
            k->actionStep = 144;
            k->kickAux = row->stepMotion ? row->stepMotion : motExtraMotionForKind(58);
            if (row->guess == 32) {
                k->stateTimer = falls::T(4);
                k->targetX = 0.0f;
                k->targetZ = float(-s * 512);
            }
        }
    } else {
        if (row->guess == 32) k->moveDir = uint16_t(k->facing + 16384);
        mtSetActionState(k, row->diveState, 0);
        k->kickAux = row->diveMotion;
        k->targetX = float(row->diveOffX);
        k->targetZ = float(row->diveOffZ * s);
        if (row->guess == 32) k->stateTimer = falls::T(4);
        // A higher class shortens the wait: class 3 starts after 12 frames instead of 15.
        if (row->guess == 96) k->stateTimer = uint8_t(taiFramesToSteps(15 - keeperClass(k)));
    }
    // The call is made for auxDir, which it sets; the returned difference is not used.
    kpDiveAim(k->index, k->moveDelay, taiFramesToSteps(18));
}

uint16_t actKeeperParryDir(int keeper, uint16_t turn, uint32_t strong) {
    const PersonRecord* k = mtPersonAt(keeper);
    const BallRecord* b = mtBall;
    const uint8_t mir = falls::mirrorOf(k);
    const uint32_t base = (mir ? k->wantDir + turn : k->wantDir - turn) & 0xFFFFu;
    // A ball reached only with the hands stretched is bent rather than turned fully. At distance
    // 64 it takes 154 to 169 parts in 256 of the way from its own direction to the wanted one.
    if (strong && KeeperReachDist >= 45) {
        const int32_t diff = int16_t(uint16_t(base - b->dir));
        const int32_t frac = mtRandom(16) + int32_t(KeeperReachDist - 44) / 2 + 144;
        const uint32_t bent = uint32_t(int32_t(b->dir) + int32_t(int64_t(diff) * frac / 256));
        return uint16_t(clampAroundReverse(bent, 29184, mir));
    }
    const uint32_t a = clampAroundReverse(base, 26624, mir);
    const int cls = keeperClass(k);
    bool saved = false;
    // A ball touched long enough ago gives him two chances at the better result, a recent one only
    // the second.
    if (BallTouchTimer >= float(Tn(48 - cls))) saved = mtChance(int16_t(k->keeperSkill + 10)) != 0;
    if (!saved) saved = mtChance(int16_t(k->keeperSkill - 20)) != 0;
    int32_t off;
    if (saved)
        off = int32_t(int64_t(mtRandom(16) + 16) * b->speed / 256) + 1024;
    else
        off = mtRandom(2048) + b->speed / 16 + 1024;
    const uint16_t r = uint16_t(mir ? a + uint32_t(off) : a - uint32_t(off));
    // With too little time and a failed chance the raw direction stands; otherwise it is passed on
    // to be turned round the post.
    if (!mtChance(int16_t(handling(k) - 10)) && BallTouchTimer < float(Tn(32 - cls))) {
        if (BallTouchTimer < float(Tn(28 - cls))) return r;
        if (b->speed >= handling(k) * 10 + 24576) return r;
    }
    return gkParryAroundPost(k->index, r);
}

int actKeeperReactNow(int keeper) {
    const PersonRecord* k = mtPersonAt(keeper);
    const BallRecord* b = mtBall;
    // In the first step after a touch he cannot react, even when his own timer has run out.
    if (BallTouchTimer <= float(falls::T(1))) return 0;
    if (k->stateTimer == falls::T(0)) return 1;
    int32_t extra = 0;
    // A high ball costs him 3 or 4 frames more, and handling above 95 wins 3 or 4 back.
    if (b->predY[pred(falls::T(11))] < float(actScaleByAbility36(k->index, -416)))
        extra = taiFramesToSteps(mtRandom(2) + 3);
    if (handling(k) > 95) extra -= taiFramesToSteps(mtRandom(2) + 3);
    const int j = pred(falls::T(11) / 2);
    // A ball already moving away from him along his line to it is answered without further delay.
    if (mtAngleDiffAbs(b->dir, mtAngleToPoint(k, b->predX[j], b->predZ[j])) <= 56) return 1;
    const int bit30 = int((shot::param(k, 7) >> 30) & 1u);
    // At class 2 with the bit clear and no extra, he reacts 9 frames after the touch.
    if (BallTouchTimer >= float(taiFramesToSteps(11 - bit30 - keeperClass(k)) + extra)) return 1;
    return mtLastToucher() == k->index ? 1 : 0;
}

void actKeeperLoseBall(int keeper) {
    PersonRecord* k = mtPersonAt(keeper);
    const BallRecord* b = mtBall;
    k->touchMode = 3;
    k->pos[1] = 0.0f;
    const uint32_t m = mtMotionIdOf(k);
    const uint8_t mir = falls::mirrorOf(k);
    // With the ball in his hands the recovery depends only on the dive he was in, and the tests
    // for loose balls below are skipped.
    if (BallOwner == k->index) {
        if (mtMotionIn(m, {963, 964, 965, 966, 967, 968, 975, 976})) {
            blendTo(k, 657, 0.0f, 4);
            mtSetActionState(k, GK_132_DIVE_RECOVER, 132);
        } else if (mtMotionIn(m, {969, 970, 971, 972, 973, 974, 977})) {
            blendTo(k, 659, 0.0f, 4);
            mtSetActionState(k, GK_132_DIVE_RECOVER, 133);
        } else {
            k->turnRate = 509;
            blendTo(k, 656, 0.0f, 4);
            mtSetActionState(k, GK_132_DIVE_RECOVER, 128);
        }
        return;
    }
    const int32_t speed = k->runSpeed;
    const int i = pred(falls::T(10));
    // The place of the ball ten frames on decides whether he must turn while rising.
    const bool off = mtAngleDiffAbs(k->facing, mtAngleToPoint(k, b->predX[i], b->predZ[i])) > 48;
    const bool groupA = mtMotionIn(m, {316, 317, 318, 322, 323, 324, 325, 326, 327, 329, 330, 333, 436, 618, 619, 620, 621,
                                   626, 627, 984, 986, 987, 988, 995, 996});
    const bool groupB = mtMotionIn(m, {319, 320, 321, 328, 331, 622, 623, 624, 625, 973, 974, 989, 991, 992, 993, 997});
    if (groupA || groupB) {
        if (groupA) {
            blendTo(k, off ? 661 : 660, 0.0f, 4);
            k->actionStep = off ? 137 : 136;
        } else if (off && !(mtRandom(3) == 0 && mtAngleDiffAbs(k->ownGoalDir, k->angleToBall) <= 33)) {
            blendTo(k, 663, 0.0f, 8);
            k->actionStep = 138;
        } else {
            blendTo(k, 662, 4.0f, 8);
            k->actionStep = 139;
        }
        // The state is written directly, so the step chosen above stays as it is.
        k->actionState = GK_132_DIVE_RECOVER;
        k->motionSpeed = speed;
        if (actBallOverGoalLine(k->index) && k->motion) k->motion->speed *= 1.2f;
        return;
    }
    const bool openPlay = mtSituationNow() == SIT_1_OPEN_PLAY;
    // The speed needed for a roll is drawn anew on each call, so between 3073 and 3840 he rolls
    // about half the time.
    const int32_t rollFrom = mtRandom(2) != 0 ? 3073 : 3841;
    const uint16_t side = uint16_t(mir ? k->facing + 16384 : k->facing - 16384);
    // Despite the name, this has nothing to do with holding the ball: it keeps back the roll when
    // his movement does not fit his side or strikerState lies close to refDir.
    const bool held = openPlay && (mtAngleDiffAbs(k->moveDir, side) > 32 || mtAngleDiffAbs(k->strikerState & 0xFFFFu, k->refDir) <= 81);
    if (speed >= rollFrom && !held) {
        blendTo(k, 647, 0.0f, 6);
        k->turnRate = uint16_t(plTurnPerFrameForMotion(k->index, 180));
        k->motionSpeed = int32_t(float(speed) * 1.2f);
        mtSetActionState(k, GK_132_DIVE_RECOVER, 160);
        if (k->motion) k->motion->startFlag = 0;
        return;
    }
    if (mtAngleDiff(b->dir, k->facing) >= 32) {
        const int32_t turnFrom = mtRandom(3) == 0 ? 2817 : 4097;
        if (speed >= turnFrom) {
            const float az = std::fabs(k->pos[2]);
            // Beside a post and close to the goal line he takes a motion for which no turn rate is
            // set here.
            if (az >= 555.0f && az < 939.0f && std::fabs(k->pos[0]) >= 13209.0f) {
                blendTo(k, 664, 0.0f, 8);
                mtSetActionState(k, GK_132_DIVE_RECOVER, 0);
            } else {
                blendTo(k, 666, 0.0f, 8);
                k->turnRate = 455;
                mtSetActionState(k, GK_132_DIVE_RECOVER, 8);
            }
            return;
        }
    }
    if (m == 313) {
        actDownWaitEnd(k->index);
        return;
    }
    if (mtAngleDiffAbs(b->dir, k->refDir) >= 49 && b->speed >= 1025) {
        bool flat = false;
        // The flatter motion needs his own touch to be the last: two times in three in open play,
        // once in four otherwise.
        if (mtLastToucher() == k->index) flat = openPlay ? mtRandom(3) != 0 : mtRandom(4) == 0;
        blendTo(k, flat ? 669 : 665, 0.0f, 8);
        mtSetActionState(k, GK_132_DIVE_RECOVER, 4);
        return;
    }
    // The bone's position arrives in BodyPoint, and he is turned to face it before he is laid
    // down, so this call must come before the new facing.
    actBoneWorldPos(k->index, 16);
    k->facing = uint16_t(mtAngleTo(k->pos[0], k->pos[2], BodyPoint[0], BodyPoint[2]));
    blendTo(k, MOTION_GK_LIE, 0.0f, 8);
    actEnterDown(k->index);
}

void actKeeperParryBall(int keeper, uint16_t turn, int32_t speed, int32_t lift) {
    PersonRecord* k = mtPersonAt(keeper);
    BallRecord* b = mtBall;
    // Running fast leaves him less prepared: at 5120 seven frames are taken off the time since the
    // touch. This comes first because actKeeperMustParry reads that timer.
    if (k->runSpeed > 4096) BallTouchTimer -= float(taiFramesToSteps(k->runSpeed / 1024 + 2));
    if (!actKeeperMustParry(k->index)) {
        kpCatchBall(k->index);
        return;
    }
    const uint32_t m = mtMotionIdOf(k);
    const bool fumble = m >= 618 && m <= 627;
    // In a fumble the caller's speed is dropped and his own run drives the ball: a run of 4352
    // adds 4352 and up to 2047 more.
    int32_t s = fumble ? int32_t(int64_t(k->runSpeed) * k->runSpeed / 4352) + mtRandom(2048) : speed;  // squared: 64 bits
    lift = lift < -80 ? -80 : lift > 80 ? 80 : lift;
    const uint16_t dir = actKeeperParryDir(k->index, turn, 1);
    // A negative speed asks for a deadened ball. When the chance succeeds, it is slowed further
    // the closer the parry lies to his facing, and the pace taken off goes into lift.
    if (s < 0 && mtChance(int16_t(k->keeperSkill - 10))) {
        s = s + (int32_t(mtAngleDiffAbs(k->facing, dir)) - 128) * 40 - mtRandom(1024);
        lift = lift + (b->speed - s + int32_t(std::fabs(b->vertSpeed))) / 3008;
    } else {
        lift += kpParryLift();
    }
    // When he faces well away from refDir and both the ball and the parry run along his facing,
    // the speed change is fixed at -3072.
    if (mtAngleDiffAbs(k->facing, k->refDir) >= 96 && mtAngleDiffAbs(k->facing, b->dir) <= 33 && mtAngleDiffAbs(k->facing, dir) <= 49)
        s = -3072;
    // The random part stays below the gap, so the lift ends at 15 at most.
    if (m >= 618 && m <= 621 && lift < 16) lift += mtRandom(16 - lift);
    handPoint(k);
    const int32_t d = int32_t(BodyPoint[1] - b->predY[pred(falls::T(0))]);
    // The lift is limited by the height between hands and ball: a gap of 10 cuts a lift of 30 to
    // 10, and a gap of -20 raises -40 to -20. The minimum lifts below come later and override
    // this.
    if (d <= 0) {
        if (lift < d) lift = d;
    } else if (lift > d) {
        lift = d;
    }
    if (mtMotionIn(m, {618, 621, 963, 968}) && lift < 24) lift = 24;
    if (mtMotionIn(m, {619, 620, 965, 967}) && lift < 16) lift = 16;
    // The kick comes first, because kpParryBall compares the ball's new direction with its
    // previous one, then places the ball and sets its landing point. It also starts from the hand
    // point measured above.
    actDeflectBall(k->index, dir, lift, s, 18);
    b->contactCountdown = falls::T(1);
    kpParryBall(k->index);
    b->reachCountdown = falls::T(8);
}
