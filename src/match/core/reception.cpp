// Ball reception and deflection: once per live frame the players meet the
// ball in index order; the first that takes part traps it, touches it on,
// has it come off his body, takes it off its path or challenges for it.
#include "match/core/reception.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>

#include "match/actions/ballcontact.h"
#include "match/actions/common/positionstate.h"
#include "match/actions/fall/knockdown.h"
#include "match/control/control.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/foul.h"
#include "match/core/framepoint.h"
#include "match/core/later.h"
#include "match/core/offside.h"
#include "match/core/openplay.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/teamai.h"
#include "net/transport/transport.h"
#include "runtime/motion.h"

namespace {

// A delay with this value counts as no delay at all, just like 0; isFree accepts both.
constexpr uint16_t DELAY_NONE = 32767;

BallRecord& ball() { return *mtBall; }
int group(const PersonRecord* p) { return p->side & 1; }
bool isKeeper(int i) { return i == 1 || i == 12; }
int halfSign(const PersonRecord* p) { return p->side ? -1 : 1; }

template <size_t N>
bool oneOf(uint32_t v, const uint16_t (&list)[N]) {
    for (uint16_t x : list)
        if (x == v) return true;
    return false;
}

// y is down: a ball "higher than h(K)" has y < h(K).
bool ballHigher(int person, int32_t k) { return ball().pos[1] < float(mtReachHeight(uint32_t(person), k)); }
// Both height tests are strict, so a ball exactly at h(K) is neither higher nor lower.
bool ballLower(int person, int32_t k) { return ball().pos[1] > float(mtReachHeight(uint32_t(person), k)); }

// Steps for frame counts past the table's 32 frames.
int steps(int frames) { return frames <= 32 ? mtSteps(frames) : taiFramesToSteps(frames); }

// An ability field of the person's squad parameters, 0 without a record.
int32_t ability7(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq ? int32_t(mtAbilityBits(sq->ability, f)) : 0;
}
// The ball skills the touches read: control in word 2, tackling in word 3.
int32_t controlAbility(const PersonRecord* p) { return ability7(p, ABIL_C0); }
int32_t tackleAbility(const PersonRecord* p) { return ability7(p, ABIL_D0); }
bool isFree(const PersonRecord* p) { return p->delay == 0 || p->delay == DELAY_NONE; }
// Changes sign and unit: a vertSpeed of -1504 gives a lift of 8, and anything smaller than 188 in
// size truncates to 0.
int32_t ballLift188() { return int32_t(-ball().vertSpeed / 188.0f); }

void putBallAlong(const PersonRecord* p, uint32_t dir, float dist) {
    // The rotation works on integers, so the distance passes through it in 1/256 units to keep its
    // fraction. The height of the ball is left as it is.
    ball().pos[0] = p->pos[0] + float(mtCosMul(dir, int32_t(dist * 256.0f))) / 256.0f;
    ball().pos[2] = p->pos[2] + float(mtNegSinMul(dir, int32_t(dist * 256.0f))) / 256.0f;
}

void endKickMoment() {
    // A running timer is set to six frames' steps whatever it held; a stopped one stays stopped.
    if (KickMomentTimer > 0) KickMomentTimer = mtSteps(6);
}

void startMotion(PersonRecord* p, int id, float frame, int blend) {
    if (p->motion) sysMotionBlendToPose(p->motion, id, frame, blend);
}

void setState(PersonRecord* p, uint8_t state, uint16_t sub) {
    p->actionState = state;
    p->actionStep = sub;
}

// Touches deep in the own half call no offside.
void offsideTail(int person) {
    const PersonRecord* p = mtPersonAt(person);
    // halfSign folds both sides onto one axis: side 0 at x = -5000 and side 1 at x = 5000 both
    // give -5000 and leave here.
    if (float(halfSign(p)) * p->pos[0] <= -4096.0f) return;
    if (!taiCheckOffsideOnTouch(person)) taiMarkOffsidePlayers(person);
}

void noteReceiver(int person) {
    // When the same person takes the ball again, both the history and the streak are left as they
    // are here.
    if (uint8_t(person) != LastToucherHistory[0]) {
        mtPushLastToucher(uint32_t(person));
        ToucherStreak = 0;
    }
}

// The reception proper after the person has met the ball.
void receiveProper(int person) {
    PersonRecord* p = mtPersonAt(person);
    BallRecord& b = ball();
    const uint32_t motion = mtMotionIdOf(p);
    const int32_t ballSpeed = b.speed;
    static const uint16_t kHeaderMotions[] = {816, 817, 818, 865, 866, 877, 880, 883, 884};
    bool controlled = true;
    // The order of the branches matters: a ball at trap height is trapped even if the motion is in
    // the header list, and only what is left over is judged for a loose touch. The trap names the
    // person as holder, the controlled touch does so only when ballTouchKeepsPossession agrees,
    // and the other two name no holder here.
    if (ballCanTrapAtHeight(person)) {
        // Trap into possession: a running trap when moving on along the facing.
        const bool running = p->runSpeed > 3072 && mtAngleDiffAbs(p->facing, p->moveDir) < 33;
        const int id = running ? 796 : 799;
        startMotion(p, id, 10.0f, 8);
        noteReceiver(person);
        ballSetHolder(uint32_t(person));
        ballNoteToucher(5);
        setState(p, ACT_14_RECEIVE, running ? 8 : 16);
    } else if (oneOf(motion, kHeaderMotions)) {
        // Header or chest: a soft touch that drops near the player.
        const int32_t cap = ballHigher(person, 256) ? 5120 : 2560;
        // A ball at 12000 halves to 6000 and is then cut to 5120 above h(256), or to 2560 below
        // it. The halved lift is held to -48..32 in the same way, so 80 becomes 40 and then 32.
        const int32_t v = std::min(ballSpeed / 2, cap);
        int32_t lift = ballLift188() / 2;
        lift = lift > 32 ? 32 : lift < -48 ? -48 : lift;
        ballKick(uint32_t(person), p->facing, v, lift, 1);
        ballNoteToucher(5);
        controlled = false;
    } else if (ballFirstTouchLoose(person, ballSpeed)) {
        // The ball runs away off the touch.
        const uint32_t dir = (p->facing + uint32_t(mtRandomSpread(8192))) & 0xffffu;
        // The heading strays up to 8192, an eighth of a turn, to either side of the facing, and
        // the player's own run is added to half the ball's speed.
        const int32_t v = ballSpeed / 2 + p->runSpeed;
        ballKick(uint32_t(person), dir, v, ballCalcLiftError(person, dir), 1);
        ballNoteToucher(5);
        controlled = false;
    } else {
        // Controlled first touch ahead along the run, curving with the turn.
        const uint32_t dir = p->moveDir;
        // With a run of 5000 and a ball at 8000 this is 6000 + 1024 + 1000 = 8024, just under the
        // ceiling of 8192.
        const int64_t v64 = int64_t(p->runSpeed) * 12 / 10 + 1024 + ballSpeed / 8;
        const int32_t v = int32_t(v64 > 8192 ? 8192 : v64);
        const uint32_t turn = mtAngleDiff(b.dir, dir);
        ballKickWithCurve(uint32_t(person), dir, v, 0);
        b.spin = -3072 - mtRandom(1024);
        b.curveSide = ((dir - b.dir) & 0xffffu) < 32768 ? 1 : 0;
        b.curveCounter = uint16_t(turn / 256);
        ballNoteToucher(5);
        if (ballTouchKeepsPossession(person, dir)) BallHolder = uint8_t(person);
    }
    // A controlled touch starts the count since the last touch below zero, so the tests for a
    // recent touch hold eight frames' steps longer than after a loose one.
    BallTouchTimer = controlled ? -float(mtSteps(8)) : 0.0f;
    // While this countdown runs, ballReceiveStep passes over the holder, so he does not meet his
    // own touch again in the next frame.
    b.reachCountdown = mtSteps(8);
    b.contactCountdown = mtSteps(2);
    ToucherStreak++;
    ballGivePossession(uint32_t(person));
}

}  // namespace

// A person has to pass a chain of skips before his touch is tried at all. The tries change shared
// ball state, so the loop must return as soon as one answers 1; going on would let a second person
// meet a ball that has just been played.
void ballReceiveStep() {
    if (ReceptionGuard) return;
    BallRecord& b = ball();
    const bool openPlay = mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY;
    // Before a restart's kick the ball (with its taker or still on the spot)
    // is the taker's alone: a player walking to his place past it does not
    // play it, or the restart waited for a kick that never came. So is the
    // penalty's, which a defender walking out of the area past the spot
    // took off the taker as he aimed.
    const bool restart = taiIsRestartSituation() || mtGetSeqState(SEQ_1_SITUATION) == SIT_24_PENALTY;
    const bool takersBall = !openPlay && restart && (BallHolder == SetPieceKicker || b.speed == 0);
    for (int i = 1; i <= 22; i++) {
        PersonRecord* p = &mtPersons[i];
        if (!mtMotionCtrlInPlay(p->motion)) continue;
        if (i == BallOwner) continue;
        if (takersBall && i != SetPieceKicker) continue;
        // Nor does the taker on his walk to his run-up place: the ball moved
        // off its spot, the places follow the ball and the spot stays
        // crowded, and the kick never came.
        if (takersBall && p->actionState == ACT_253_STOPPAGE_STAND) continue;
        const MotionHeader* h = p->motion->header;
        if (openPlay && h && h->spare3) continue;  // the motion forbids ball contact
        const int g = group(p);
        const bool watched = taiSideActivePair[g][0] == i || taiSideActivePair[g][1] == i || isKeeper(i) ||
                             taiIsInSidePairB(i);
        // The distance is squared, 256 x 256 = 65536. Watched persons pass at any distance here
        // and are held by the limits inside the two tries instead.
        if (!watched && p->distSqToBall > 65536) continue;  // 256 units
        if (BallHolder) {
            // Opponents of the holder go on to the tries. A team-mate does so only if a human
            // controls him, the ball's touch kind is 5, he is not walking to his position and the
            // holder has let the ball get more than 384 away.
            const PersonRecord* c = mtPersonAt(BallHolder);
            if (BallHolder != i && group(c) == g &&
                !(b.touchKind == 5 && p->actionState != ACT_7_MOVE_TO_POSITION && c->ballDist > 384 && taiIsHumanControlled(i)))
                continue;
            if (BallHolder == i && b.reachCountdown) continue;
        } else if (i == CurrentToucher && b.reachCountdown && p->touchMode != 3) {
            continue;
        }

        const uint32_t motion = mtMotionIdOf(p);
        // For four frames' steps after a touch, a ball nobody holds can strike any person who got
        // this far except the last toucher, whatever his touch mode. After that the touch mode
        // alone decides.
        if (i != LastToucherHistory[0] && motion != 894 && motion != 895 && !BallHolder &&
            BallTouchTimer <= float(mtSteps(4)) && ballTryBodyContact(i, 24))
            return;

        const bool fast = b.speed > 24576;
        int took = 0;
        // The second argument of ballTryReceive is a squared reach: 5184 is 72 units, 4096 is 64,
        // 3136 is 56, 7744 is 88 and 9216 is 96. In modes 1, 2, 6 and 7 a fast ball is tried
        // against the body first, and reception still follows if that misses. Modes with no case
        // here, such as 0, leave the ball alone.
        switch (p->touchMode) {
        case 1:
        case 2:
            took = (fast && ballTryBodyContact(i, 24)) || ballTryReceive(i, 5184);
            break;
        case 3:
        case 8:
        case 255:
            took = ballTryBodyContact(i, 24);
            break;
        case 4:
            // A low ball more than 96 units off that moves roughly the way he faces is left to run
            // in this mode.
            if (p->distSqToBall > 9216 && ballLower(i, 64) && mtAngleDiffAbs(p->facing, b.dir) < 64) break;
            took = ballTryReceive(i, 4096);
            break;
        case 5:
            took = ballTryReceive(i, 3136);
            break;
        case 6:
            took = (fast && ballTryBodyContact(i, 24)) || ballTryReceive(i, 7744);
            break;
        case 7:
            took = (fast && ballTryBodyContact(i, 24)) || ballTryReceive(i, 9216);
            break;
        default:
            break;
        }
        if (took) return;
    }
}

// Answers 1 once the person has played the ball in some way and 0 when it passes him. Height and
// squared distance settle whether he reaches it, either directly or through a body contact point.
// The angle between ball and facing then sends it off his body, or on to the interception, the
// challenge and the proper reception, in that order.
int ballTryReceive(int person, int32_t r2) {
    // ballTryBodyContact has the same gate, so a network client with netSyncByte at 0 settles
    // neither kind of contact itself.
    if (netIsClient() && !netSyncByte) return 0;
    PersonRecord* p = mtPersonAt(person);
    BallRecord& b = ball();
    const uint32_t motion = mtMotionIdOf(p);
    const bool jumping = motion == 868 || motion == 882;
    // The ceiling is h(464), and the two jumping motions raise it to h(528).
    if (ballHigher(person, 464) && (!jumping || ballHigher(person, 528))) return 0;

    const MotionHeader* h = p->motion ? p->motion->header : nullptr;
    const int kindClass = h ? h->kindByte >> 1 : 0;
    int64_t radius = r2;
    if ((kindClass >= 6 && kindClass <= 8) || motion == 47 || motion == 111 || jumping)
        radius = 30976;  // 176 units
    else if (ballHigher(person, 64))
        radius = b.speed < 24576 ? 12544 : 16384;
    // This comes last on purpose of order: a ball above h(384) cuts the reach to 72 units even for
    // the motions that were just given 176.
    if (ballHigher(person, 384)) radius = 5184;
    ContactJoint = 255;

    const uint32_t d2 = p->distSqToBall;
    static const uint16_t kContactMotions[] = {38, 50, 52, 809};
    static const uint16_t kInPlaceMotions[] = {17, 111, 554, 692};
    bool lay = false;
    if (int64_t(d2) <= radius) {
        // A ball more than 64 units up, one beyond 52 units in touch modes 4 and 5, or one met in
        // a listed motion has to find a body point, and failing that it is missed. In the other
        // cases lay asks for the ball to be set beside the player further down, except in the
        // motions that leave it where it is.
        const bool viaContact = b.pos[1] < -64.0f || (d2 > 2704 && (p->touchMode == 4 || p->touchMode == 5)) ||
                                oneOf(motion, kContactMotions);
        if (viaContact) {
            if (!actBallToContactPoint(person, 24, p->facing, 0, 0, 254, 1)) return 0;
        } else {
            lay = !oneOf(motion, kInPlaceMotions);
        }
    } else {
        // Outside the radius the holder, a person of side pair B, or anyone within 288 units (288
        // x 288 = 82944) can still reach the ball, but only through a contact point.
        if (!(person == BallHolder || taiIsInSidePairB(person) || d2 < 82944)) return 0;
        if (!actBallToContactPoint(person, 24, p->facing, 0, 0, 254, 1)) return 0;
    }

    uint32_t a = mtAngleTo(p->pos[0], p->pos[2], b.pos[0], b.pos[2]);
    const uint32_t aPrev = mtAngleTo(p->pos[0], p->pos[2], b.prevPos[0], b.prevPos[2]);
    uint32_t dF = mtAngleDiffAbs(p->facing, a);
    // A dF of 48 stays under the 56 that offBody asks for, so these cases count as a ball in front
    // of the player. They cover motions 104 and 107 up to 96, the last toucher with the ball at
    // his flank, and a low ball within 24 units, which also takes its angle from the ball's
    // previous position.
    if (motion == 104 || motion == 107) {
        if (dF <= 96) dF = 48;
    } else if (motion < 898 || motion > 900) {
        if (uint8_t(person) == LastToucherHistory[0] && dF >= 48 && dF <= 80) {
            dF = 48;
        } else if (ballLower(person, 48) && d2 < 576 && dF >= 48) {
            dF = 48;
            a = aPrev;
        }
    }

    // Let through: a fast ball past the body, or one behind the player's back.
    const float frameStep = sysMotionBaseStep();
    // When the angles to the ball's last and present positions differ by 96 or more, it crossed
    // him between two frames. The speed bound falls as the frame step grows: 28672 at a step of 1,
    // 14336 at 2.
    const bool letThrough =
        (d2 > 1024 && float(b.speed) > 28672.0f / frameStep && mtAngleDiffAbs(aPrev, a) >= 96) ||
        (d2 < 1024 && mtAngleDiffAbs(p->facing, b.dir) >= 96);
    // From the side or behind: off the body.
    const bool offBody = !letThrough && dF > 56 && mtAngleDiffAbs(p->facing, a) > 48;
    // A ball lying still beside a person standing still meets nothing: the
    // touch would launch it at no speed yet restart the count since the last
    // touch every frame, and no chaser ever went for it.
    if (offBody && b.speed == 0 && p->runSpeed == 0) return 0;

    // Each path from here on answers 1, so this is the point where control switches and the old
    // landing points are dropped, before the ball gets a new course.
    taiSwitchControlledPlayer(person, 8);
    BallLandingPoint[0] = BallLandingPoint[1] = BALL_POINT_NONE;
    KickLandingPoint[0] = KickLandingPoint[1] = BALL_POINT_NONE;

    uint32_t dir = a;
    if (letThrough) {
        // The ball is taken on the side it came from, not on the side it has already crossed to.
        dir = aPrev;
    } else if (offBody) {
        if (b.state != BALL_RELEASED && b.pos[1] < -36.0f && lay && ballLower(person, 400))
            putBallAlong(p, a, 76.0f);
        ballDeflectFromBody(person, a);
        refCheckHandball(person);
        offsideTail(person);
        return 1;
    }

    // The ball keeps its own distance within 40..76 units: 20 becomes 40, and 150 becomes 76.
    if (lay) {
        float dist = std::trunc(std::sqrt(float(d2)));
        dist = dist < 40.0f ? 40.0f : dist > 76.0f ? 76.0f : dist;
        putBallAlong(p, dir, dist);
    }
    b.holdSmoothing = 0;
    endKickMoment();

    // The person takes the ball properly only if both the interception and the challenge answer 0.
    // Calling receiveProper earlier would hand him a ball that should have bounced off or been
    // contested.
    if (ballTryIntercept(person, dir, 1, b.touchKind)) {
        refCheckHandball(person);
        offsideTail(person);
        return 1;
    }
    refCheckHandball(person);
    if (ballTryChallenge(1, person)) return 1;
    // The flags are turned before receiveProper because ballFirstTouchLoose reads them: with the
    // own flag still 1, motions such as 0 and 796..800 would lose their exemption from a loose
    // touch.
    SideOutOfPossession[p->team & 1] = 0;
    SideOutOfPossession[(p->team & 1) ^ 1] = 1;
    receiveProper(person);
    offsideTail(person);
    return 1;
}

int ballTryBodyContact(int person, int radius) {
    PersonRecord* p = mtPersonAt(person);
    if (p->ballDist > 384) return 0;
    if (netIsClient() && !netSyncByte) return 0;
    BallRecord& b = ball();
    const uint32_t motion = mtMotionIdOf(p);
    const uint8_t st = p->actionState;
    static const uint16_t kBlockMotions[] = {454, 746, 789, 825, 828, 831, 835, 836,
                                             837, 839, 840, 841, 845, 852};
    // The first matching case wins, and each one narrows the 24 that ballReceiveStep passes, so a
    // person in the middle of one of these actions is struck less easily.
    if ((st >= ACT_30_HEIGHT_STRIKE && st <= ACT_32_OVERHEAD) || st == ACT_41_DIVING_STRIKE || st == ACT_42_AERIAL_PASS || st == ACT_66_STOOP) {
        radius = 21;
    } else if (st == GK_135_CATCH_OR_PARRY || st == GK_159_CATCH_REACTION) {
        radius = 20;
    } else if ((st == ACT_34_HEADER || (st >= ACT_36_AERIAL_RECEIVE && st <= ACT_40_FIRST_TIME_PRESSED)) && BallTouchTimer < 0.0f &&
               (p->actionStep < mtSteps(4) || mtMotionFrameOf(p) < 16.0f)) {
        radius = 23;  // a header just begun
    } else if (oneOf(motion, kBlockMotions)) {
        radius = 18;
    }

    // The incoming values are copied because the contact gives the ball new ones, while the
    // knock-over test further down needs the speed it arrived with.
    const int32_t inSpeed = b.speed;
    const float inVy = b.vertSpeed;
    const uint32_t inDir = b.dir;
    const uint32_t d = ballCalcReboundDir(person);
    const uint32_t diff = mtAngleDiffAbs(d, p->moveDir);
    int32_t lift, speed;
    if (inSpeed >= 2048) {
        // The ball keeps 50 to 79 percent of its lift, give or take 4. Its speed comes from the
        // run: at 4800 a diff of 0 gives 128 x 4800 / 192 = 3200 and a diff of 128 gives 2400. The
        // sign flips when ball and person were moving much the same way.
        const int32_t share = 50 + mtRandom(30);
        lift = int32_t(share / 100.0f * (-inVy / 188.0f) + float(mtRandomSpread(4)));
        speed = int32_t((128 - int64_t(diff) / 4) * p->runSpeed / 192);
        if (mtAngleDiffAbs(inDir, p->moveDir) < 65) speed = -speed;
    } else {
        lift = int32_t((80 + mtRandom(20)) / 100.0f * (-inVy / 188.0f));
        speed = int32_t(int64_t(inSpeed) * 95 / 100);
    }
    if (inSpeed < 2048 && p->runSpeed < 2048 && diff < 57) speed += int32_t((56 - int64_t(diff)) * p->runSpeed / 48);
    // A runner hit by a fast ball just after a touch pops it up.
    if (p->runSpeed > 256 && inSpeed > 8192 && LastToucherAges[0] <= mtSteps(2)) {
        // Adds 8 to 31 points of lift and pays 188 of speed for each, so 10 points cost 1880.
        const int32_t add = 8 + mtRandom(24);
        lift += add;
        speed -= 188 * add;
    }

    // The holder is noted before the contact, as the end of the function gives the ball back to a
    // slow holder when it came off him gently.
    const bool wasController = BallHolder == person;
    const uint8_t controller = BallHolder;
    // The random draws for the rebound have been made by now, so even a miss moves the match seed
    // on. Testing for contact before them would change all later draws.
    if (!actBallToContactPoint(person, radius, d, speed, lift, 0, 1)) return 0;
    // Passing 0 asks only for the person's own reaction, as the contact has already sent the ball
    // off.
    ballTryIntercept(person, p->angleToBall, 0, b.prevTouchKinds[0]);
    refCheckHandball(person);

    // A controller running into the ball stumbles.
    if (controller && controller != person) {
        PersonRecord* c = mtPersonAt(controller);
        // The speed bar falls by 12 for each point of tiredness, so at 50 points 4352 becomes
        // 3752. A holder already in ACT_24_MOVING is left out, so that state does not start over.
        if (c->runSpeed > mtTiredSpeed(c, 4352) && mtAngleDiffAbs(c->facing, c->angleTo[person % MT_PERSONS]) < 65 &&
            c->actionState != ACT_24_MOVING) {
            if (c->actionState == ACT_2_FIRST_TOUCH || c->actionState == ACT_64_DRIBBLE_MOVE || c->actionState == ACT_14_RECEIVE)
                actKnockDown(person, controller, 0);
            else
                setState(c, ACT_24_MOVING, 0);
        }
    }
    // A hard ball from behind knocks a slow, free player over.
    if (inSpeed >= 24576 && mtAngleDiffAbs(p->facing, p->angleToBall) >= 72 && ballLower(person, 160) &&
        p->runSpeed < 3073 && isFree(p)) {
        // The fall is certain except for a ball at 28672 or more while the touch timer is still
        // negative; then it happens one time in three, and only then is a number drawn.
        if (inSpeed < 28672 || BallTouchTimer >= 0.0f || mtRandom(3) == 0) setState(p, ACT_16_KNOCKED_DOWN, 0);
    }

    if (wasController && p->runSpeed < mtTiredSpeed(p, 4352) && b.speed < 3072 && std::fabs(b.vertSpeed) < 3008.0f)
        BallHolder = uint8_t(person);
    endKickMoment();
    b.state = BALL_FLIGHT;
    // During a restart the flag is left alone until RestartTouched is set.
    if (!taiIsRestartSituation() || RestartTouched) SideOutOfPossession[p->team & 1] = 1;
    offsideTail(person);
    refCheckHandball(person);
    return 1;
}

// The referee's checks of a ball that rebounded off a person, as the
// reception's own rebounds run them: handball, then offside (not deep in the
// own half).
void mtCheckBodyDeflection(int person) {
    refCheckHandball(person);
    offsideTail(person);
}

uint32_t ballCalcReboundDir(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const BallRecord& b = ball();
    const uint32_t motion = mtMotionIdOf(p);
    // In this motion the holder only nudges a low, near ball a sixteenth of a turn to one side,
    // chosen by the motion's foot, and no random number is drawn.
    if (motion == 746 && person == BallHolder && ballLower(person, 96) && p->distSqToBall < 82944) {
        const uint8_t foot = p->motion ? p->motion->foot : 0;
        return (b.dir + (foot ? 4096u : 65536u - 4096u)) & 0xffffu;
    }
    if (b.speed < 4096 && mtAngleDiffAbs(p->facing, p->moveDir) < 33)
        return (p->moveDir + uint32_t(mtRandom(8193) - 4096)) & 0xffffu;
    // Off the body: the reversed ball turned toward the person's run.
    const uint32_t rev = (b.dir + 32768u) & 0xffffu;
    // side is the shorter way round from the reversed ball to the run, and the turn begins 4096
    // along it. With rev 0, a run toward 16384 and a ball at 10000, m is capped at 7000; the
    // smallest factor, 14 tenths, makes that 9800, and the result is 4096 + 9800 = 13896.
    const int side = ((p->moveDir - rev) & 0xffffu) < 32768 ? 1 : -1;
    const uint32_t start = (rev + uint32_t(side * 4096)) & 0xffffu;
    int64_t m = int64_t(mtAngleDiff(rev, p->moveDir)) + mtRandom(6144);
    m = std::min<int64_t>(m, int64_t(b.speed) * 7 / 10);
    m = std::min<int64_t>(m, 14336);
    if (m < 0) m = 0;
    const int64_t turn = motion == 309 && ballLower(person, 256) ? m * 15 / 10 : (14 + mtRandom(11)) * m / 10;
    return (start + uint32_t(side * int32_t(turn))) & 0xffffu;
}

int32_t ballCalcLiftError(int person, uint32_t angle) {
    const PersonRecord* p = mtPersonAt(person);
    const BallRecord& b = ball();
    int32_t e;
    // A fast ball that is not rising steeply keeps its lift, scaled by 1.2 to 1.9 and less 4.
    // Otherwise the lift is reversed with an error that grows with ball speed: up to 8 either way
    // at 8192.
    if (b.speed > 16384 && b.vertSpeed >= -1504.0f && b.predY[1] > float(actScaleByAbility36(person, -288))) {
        e = (12 + mtRandom(8)) * ballLift188() / 10 - 4;
    } else {
        e = mtRandomSpread(b.speed / 1024) - ballLift188();
        // The floor of 0 matters because mtRandom answers a negative range with values of 0 or
        // below.
        if (mtAngleDiffAbs(angle, b.dir) > 80) e += mtRandom(std::max(p->runSpeed / 1024, 0));
    }
    return e < -64 ? -64 : e > 64 ? 64 : e;
}

int ballFirstTouchLoose(int person, int32_t speed) {
    const PersonRecord* p = mtPersonAt(person);
    const BallRecord& b = ball();
    const uint32_t motion = mtMotionIdOf(p);
    if (!SideOutOfPossession[p->team & 1] && (motion == 0 || (motion >= 796 && motion <= 800) || motion == 840))
        return 0;
    if (b.touchKind == 1) return 0;
    const uint32_t run = mtAngleDiffAbs(p->facing, p->moveDir);
    if (run < 65 && speed < 4608) return 0;
    // Whatever got past the exits above runs loose if the last touch was within sixteen frames'
    // steps or the ball is faster than 17408.
    if (BallTouchTimer <= float(mtSteps(16)) || speed > 17408) return 1;
    const uint32_t diff = mtAngleDiffAbs(p->facing, b.dir);
    // The limit grows with the time since the last touch and shrinks as the ball strays from the
    // facing. With a timer of 100, a diff of 32, a speed of 8000 and no vertical speed it is 6400
    // + 7168 - 4000 + 4096 = 13664, so the ball stays under control.
    int64_t limit = int64_t(BallTouchTimer) * 64 + 7168 - int64_t(diff) * speed * 2 / 128 -
                    int64_t(std::fabs(b.vertSpeed)) / 2;
    if (diff < 33) limit += 4096;
    return speed > limit;
}

int ballTouchKeepsPossession(int person, uint32_t direction) {
    const PersonRecord* p = mtPersonAt(person);
    const BallRecord& b = ball();
    if (uint8_t(person) == LastToucherHistory[0] && b.touchKind != 11 && b.touchKind != 13) return 1;
    // Tiredness lowers the bar: at 100 points 5888 becomes 4688, so a tired player counts as
    // running with the ball at a lower speed.
    if (p->runSpeed >= mtTiredSpeed(p, 5888)) return 1;
    if (p->runSpeed > mtTiredSpeed(p, 4352) && mtAngleDiffAbs(p->facing, direction) < 65) return 1;
    const uint32_t motion = mtMotionIdOf(p);
    if (motion == 106 || motion == 109 || motion == 707 || motion == 868 || motion == 882) return 0;
    if (mtMotionClassIs6to8(uint32_t(person)) || p->runSpeed < 2304) return 0;
    return mtAngleDiffAbs(p->facing, p->moveDir) < 33;
}

int ballCanTrapAtHeight(int person) {
    // This test has to come first: a receive motion may trap at any height, even if its motion
    // class would be turned away on the next line.
    if (mtPersonInReceiveMotion(uint32_t(person))) return 1;
    if (mtMotionClassIs6to8(uint32_t(person))) return 0;
    return ballHigher(person, 96) || mtMotionIdOf(mtPersonAt(person)) == 47;
}

void ballDeflectFromBody(int person, uint32_t d) {
    PersonRecord* p = mtPersonAt(person);
    BallRecord& b = ball();
    uint32_t dir = d;
    if (ballHigher(person, 400)) {
        const uint32_t rev = (b.dir + 32768u) & 0xffffu;
        const bool toward = uint8_t(person) == LastToucherHistory[0] || b.speed < 4096;
        const uint32_t base = toward ? p->angleToBall : rev;
        // A high ball starts 4096 off its own heading, on the side where the person sees it, and
        // swings toward base. The swing is 1.5 to 2.4 times the angle between the reversed ball
        // and the line to it, with that angle capped at 20480.
        const int side = ((p->angleToBall - b.dir) & 0xffffu) < 32768 ? 1 : -1;
        const uint32_t start = (b.dir + uint32_t(side * 4096)) & 0xffffu;
        const int64_t diff = std::min<uint32_t>(mtAngleDiff(rev, p->angleToBall), 20480);
        dir = mtAngleApproach(base, start, uint32_t((15 + mtRandom(10)) * diff / 10));
    }
    const bool controller = BallHolder == person;
    // Fixed before the deflection changes the speed: a holder with a nearly still ball gets no
    // delay, and has the ball given back to him at the end.
    const bool keeps = controller && b.speed < 1024;
    if (isFree(p) && mtMotionIdOf(p) != 270 && !keeps) {
        // With a skill of 0 the holder's delay is exactly 4. Once a delay runs isFree fails, so a
        // further deflection does not restart it here.
        const int32_t skill = mtRescale(controlAbility(p), 20) / 10;
        p->delay = uint16_t(controller ? 4 + mtRandom(skill + 1) : taiFramesToSteps(8 + mtRandom(skill + 1)));
        setState(p, ACT_14_RECEIVE, 64);
    }
    const uint32_t runDiff = mtAngleDiffAbs(b.dir, p->moveDir);
    int32_t s;
    // Kind 11 is what ballTryIntercept notes. A slow ball from such a touch that has run long
    // enough takes half the usual share of the run, and its timer goes back to twelve frames'
    // steps instead of 0, so later tests see an older touch.
    if (b.touchKind == 11 && BallTouchTimer > float(mtSteps(16)) && b.speed < 8192) {
        BallTouchTimer = float(mtSteps(12));
        s = int32_t(int64_t(runDiff) * p->runSpeed / 512);
    } else {
        s = int32_t(int64_t(runDiff) * p->runSpeed / 256);
        BallTouchTimer = 0.0f;
    }
    const uint32_t out = (dir + uint32_t(mtRandomSpread(6144))) & 0xffffu;
    const int32_t lift = mtRandomSpread(std::max(p->runSpeed / 384, 0)) - ballLift188();
    // Both terms scale with the run, so a person standing still sends the ball off at 0. With a
    // run of 2560, a runDiff of 64 gives 640 and an angle of 32 between run and dir gives 1920,
    // together 2560.
    const int32_t speed = s + int32_t((128 - int64_t(mtAngleDiffAbs(p->moveDir, dir))) * p->runSpeed / 128);
    actDeflectBall(person, out, lift, speed, ContactJoint);
    ballEndThrow();
    b.reachCountdown = 1;
    if (keeps) {
        BallHolder = uint8_t(person);
        BallTouchTimer = float(mtSteps(32));
    } else if (halfSign(p) * p->pos[0] < 0.0f) {
        // Only a deflection in the person's own half turns possession over; in the other half the
        // flags stay as they were.
        SideOutOfPossession[p->team & 1] = 1;
        SideOutOfPossession[(p->team & 1) ^ 1] = 0;
    }
}

// Works out v, the speed the ball has to beat to come off this person instead of being taken. It
// answers 0 when the ball is too slow or he is exempt, which leaves the ball to the caller. With
// act 0 only the person reacts; with act 1 the ball is deflected as well.
int ballTryIntercept(int person, uint32_t d, int act, uint32_t touchKind) {
    PersonRecord* p = mtPersonAt(person);
    BallRecord& b = ball();
    if (BallHolder) return 0;
    const uint32_t dF = mtAngleDiffAbs(p->facing, d);
    // A slow ball roughly in front of him is left to the ordinary reception.
    if (dF < 61 && b.speed < 5120) return 0;
    const float t = BallTouchTimer;
    if (t >= float(steps(64))) return 0;
    int32_t v;
    // For a side out of possession the bar ends up rising with time: a timer of 40 that has passed
    // the earlier windows gives 40 x 384 - 6144 = 9216.
    if (SideOutOfPossession[p->team & 1]) {
        if (uint8_t(person) == CurrentToucher) return 0;
        if (t <= float(steps(16)))
            v = 6144;
        else if (t <= float(steps(22)))
            v = (dF > 16 || p->runSpeed > 2048) ? 5120 : 12288;
        else if (dF < 33)
            return 0;
        else
            v = int32_t(t) * 384 - 6144;
    } else {
        const int g = group(p);
        // The side in possession also spares the person who last played the ball, so his own touch
        // does not bounce off him.
        if (uint8_t(person) == LastToucherHistory[0] || touchKind == 12) return 0;
        if (touchKind == 1 && (taiSideActivePair[g][0] == person || person == mtGroupFirstPerson(g))) return 0;
        if (mtMotionClassIs6to8(uint32_t(person))) return 0;
        if (t <= float(steps(16)))
            v = 6144;
        else if (t <= float(steps(24)))
            v = dF > 16 ? 8192 : 12288;
        else if (dF < 33)
            return 0;
        else
            v = 18432;
    }
    // Standing still raises the bar, for example from 6144 to 8192, so a still person can take a
    // ball that would come off a runner.
    if (p->runSpeed == 0) v += 2048;
    if (!(b.predSpeed[0] > v)) return 0;

    const uint32_t motion = mtMotionIdOf(p);
    // The pass flag, not the formation slot: the restarts clear it for the
    // taker, whom his own kick would otherwise knock down as it leaves him.
    if (isFree(p) && p->receiveFlag && (b.pos[1] < -160.0f || touchKind == 4) && touchKind != 11 &&
        b.predVertSpeed[0] < 3008 && b.predSpeed[0] >= 19456 + mtRandom(1536)) {
        // Knocked down by the ball.
        const bool running = p->runSpeed > 3072 && mtAngleDiffAbs(p->facing, p->moveDir) < 48;
        startMotion(p, running ? 264 : 265, running ? 6.0f : 18.0f, 8);
        setState(p, ACT_16_KNOCKED_DOWN, running ? 113 : 112);
    } else if (act == 0) {
        // Short of a knock-down, a reaction without a deflection changes only persons in the two
        // running states; an action already under way is not cut short.
        if (p->actionState != ACT_1_RUN && p->actionState != ACT_27_RECEIVE_RUN) return 1;
        if (motion != 270 && motion != 569 && !mtMotionClassIs6to8(uint32_t(person))) {
            if (p->runSpeed >= 2048) {
                p->runSpeed = 0;
                p->facing = p->angleToBall;
            }
            // At a ball speed of 20480 this is 8 + 0..3 + 10, so 18 to 21 frames before conversion
            // to steps.
            p->delay = uint16_t(taiFramesToSteps(8 + mtRandom(4) + b.speed / 2048));
            setState(p, ACT_14_RECEIVE, 64);
        }
    }
    if (act == 0) return 1;

    const uint32_t dir = ballCalcReboundDir(person);
    int32_t speed, spread = 0;
    // A ball going off along the run after a while leaves at 1.2 to 1.4 times the run plus 1024,
    // ahead of the runner. Otherwise it gets 1.0 to 1.3 times the run and a random change of lift.
    if (mtAngleDiffAbs(p->moveDir, dir) < 41 && t >= float(steps(24))) {
        speed = int32_t((12 + mtRandom(3)) * int64_t(p->runSpeed) / 10 + 1024);
    } else {
        speed = int32_t((10 + mtRandom(4)) * int64_t(p->runSpeed) / 10);
        spread = mtRandomSpread(8);
    }
    const float dx = b.pos[0] - p->pos[0], dz = b.pos[2] - p->pos[2];
    if (dx * dx + dz * dz < 104.0f * 104.0f) putBallAlong(p, d, 104.0f);
    actDeflectBall(person, dir, ballCalcLiftError(person, dir) + spread, speed, ContactJoint);
    // Kind 11 is read again later: with it, ballTouchKeepsPossession no longer gives the last
    // toucher his automatic yes.
    ballNoteToucher(11);
    b.spin = -3072 - mtRandom(1024);
    SideOutOfPossession[p->team & 1] = 1;
    b.reachCountdown = 1;
    return 1;
}

// Knocks the ball on and names the person its holder. The first case that fits picks direction and
// speed: starting from a receive motion, a ball about to leave the pitch, a first touch, motion
// 18, then the ordinary next touch. Lift and spin are settled afterwards for all of them.
// facingHint counts only in the first case.
void ballDribbleTouch(int person, uint32_t d, uint32_t target, uint32_t facingHint, int32_t speed) {
    PersonRecord* p = mtPersonAt(person);
    BallRecord& b = ball();
    const bool last = uint8_t(person) == LastToucherHistory[0];
    const int32_t skill = mtRescale(controlAbility(p), 40);
    uint32_t dir = d;
    int32_t v = speed;
    const int ahead = mtSteps(10);
    // ax and az are where the ball would be ten frames' steps from now if it ran straight on at
    // its present speed.
    const float ax = b.pos[0] + float(mtCosMul(b.dir, b.speed)) / 256.0f * float(ahead);
    const float az = b.pos[2] + float(mtNegSinMul(b.dir, b.speed)) / 256.0f * float(ahead);
    if (p->runSpeed < 1024 && mtPersonInReceiveMotion(uint32_t(person))) {
        v = std::max(p->runSpeed * 105 / 100 + 512, 4096);
        dir = facingHint;
    } else if (std::fabs(ax) >= MT_HALF_LENGTH || std::fabs(az) >= MT_HALF_WIDTH) {
        // About to run out: turn back in toward the middle of the nearer edge's line.
        const bool sideLine = MT_HALF_WIDTH - std::fabs(az) < MT_HALF_LENGTH - std::fabs(ax);
        // Near a side line the ball is sent straight across toward z = 0; near a goal line it is
        // sent straight back toward x = 0.
        dir = sideLine ? mtAngleTo(b.pos[0], b.pos[2], b.pos[0], 0.0f) : mtAngleTo(b.pos[0], b.pos[2], 0.0f, b.pos[2]);
        setState(p, ACT_27_RECEIVE_RUN, 98);
        startMotion(p, 554, 0.0f, 4);
        v = std::max(v, mtTiredSpeed(p, 6400));
    } else if (!last) {
        // More skill gives a shorter and steadier touch. With a run of 5000 and a skill of 39 this
        // is 6000 + 0..479 + 572, so 6572 to 7051, which the minimum below then lifts to 7424 for
        // a player who is not tired.
        v = p->runSpeed * 12 / 10 + mtRandom((99 - skill) * 8) + 611 - skill;
        dir = mtAngleApproach(target, p->facing, 6144);
        v = std::max(v, mtTiredSpeed(p, 7424));
    } else if (mtMotionIdOf(p) == 18) {
        // Aiming at a point 512 units ahead of the player, not parallel to his facing, brings a
        // ball at his side back onto his line.
        const float tx = p->pos[0] + float(mtCosMul(p->facing, 512));
        const float tz = p->pos[2] + float(mtNegSinMul(p->facing, 512));
        dir = mtAngleTo(b.pos[0], b.pos[2], tx, tz);
        v = p->runSpeed * 105 / 100;
    } else {
        if (b.touchKind == 13) v += 768;
        dir = mtAngleApproach(target, d, 1024);
    }
    if (mtAngleDiffAbs(p->facing, p->angleToBall) >= 56) dir = mtAngleApproach(target, dir, 6144);

    int32_t lift;
    // A rising ball loses 8 points of lift: a vertSpeed of -1880 gives 2, and a rise of under 8
    // points turns negative.
    if (b.vertSpeed < 0.0f)
        lift = -int32_t(b.vertSpeed / 188.0f + 8.0f);
    else if (ballHigher(person, 384) || last)
        lift = -int32_t(std::fabs(b.pos[1]) / 32.0f);
    else
        lift = int32_t(-b.vertSpeed / 188.0f - float(mtRandom(8)));
    const MotionCtrl* m = p->motion;
    mtMotionContactPoint(p, m ? m->motionId : 0, m ? int(m->frame) : 0, p->facing, m ? m->mirror : 0);
    // BodyPoint must be fresh from the contact point call just above. As y points down, a positive
    // value means the ball lies below that point, and from 40 units on it is lifted by a 32nd of
    // the gap, so 64 gives 2.
    const float below = b.pos[1] - BodyPoint[1];
    if (below >= 40.0f) {
        v = b.speed + 2048;
        lift = int32_t(below / 32.0f);
    }

    b.spin = v / 4;
    b.curveCounter = 0;
    ballKick(uint32_t(person), dir, std::abs(v), lift, 1);
    BallHolder = uint8_t(person);
    if (!last) {
        b.spin = -5120 - mtRandom(2048);
        ballNoteToucher(5);
    } else {
        b.spin = (-3072 - mtRandom(1024)) / 2;
    }
    // A touch that leaves the line of the run sets no countdown, so ballReceiveStep lets the
    // holder meet the ball again at once.
    b.reachCountdown = mtAngleDiffAbs(dir, p->moveDir) > 32 ? 0 : mtSteps(6);
}

// Lets the person take the ball off an opponent who holds it. 0 means there is no challenge and
// the caller may go on to receive the ball; 1 means the meeting is settled. That includes a
// shielding holder, whose ball is not moved at all.
int ballTryChallenge(int arg, int person) {
    (void)arg;
    PersonRecord* p = mtPersonAt(person);
    BallRecord& b = ball();
    // Both tackle bytes are refreshed before any of the exits, so they are current even when the
    // answer is 0.
    p->tackle[0] = uint8_t(mtRescale(tackleAbility(p), 20));
    p->tackle[1] = uint8_t(mtRescale(ability7(p, ABIL_D7), 50));
    if (person == BallHolder) return 0;
    ToucherStreak = 0;
    if ((p->actionState == ACT_5_KICK || p->actionState == ACT_6_KICK_OTHER_KIND) && p->actionStep > 0) return 0;
    const uint32_t motion = mtMotionIdOf(p);
    if (motion >= 898 && motion <= 900) return 0;
    const int ci = BallHolder;
    if (!ci || group(mtPersonAt(ci)) == group(p) || mtPersonInReceiveMotion(uint32_t(ci))) return 0;
    PersonRecord* c = mtPersonAt(ci);
    if (c->actionStep == 3 && !isFree(c)) return 1;  // shielding with a delay running

    const uint32_t predAngle = mtAngleTo(p->pos[0], p->pos[2], b.predX[0], b.predZ[0]);
    int64_t v = (5 + mtRandom(3)) * int64_t(b.speed) / 10;
    uint32_t dir;
    // A ball slower than the challenger, or one crossing his line to it, goes where he faces with
    // his run added. With v at 4000, an angle of 64 and a run of 5000 that is 2000 + 6000 + 1536 =
    // 9536. Otherwise the ball carries on near its own heading at 0.5 to 0.7 of its speed.
    if (b.speed < p->runSpeed || mtAngleDiffAbs(b.dir, predAngle) >= 64) {
        dir = (p->facing + uint32_t(mtRandomSpread(8192))) & 0xffffu;
        v = int64_t(mtAngleDiffAbs(dir, b.dir)) * v / 128 + 12 * int64_t(p->runSpeed) / 10 + 1536;
    } else {
        dir = (b.dir + uint32_t(mtRandomSpread(8192))) & 0xffffu;
    }
    int32_t lift;
    if (mtAngleDiffAbs(p->facing, b.dir) < 80 || mtAngleDiffAbs(p->facing, predAngle) < 96) {
        lift = mtRandom(4);
    } else {
        const int32_t r = mtRandom(b.speed / 320);
        // Each point of r costs 94 of speed, so a lift of 10 takes 940.
        v -= 188 * r / 2;
        lift = r + mtRandom(4);
    }
    v = v < 4096 ? 4096 : v > 28672 ? 28672 : v;
    BallTouchTimer = -float(mtSteps(2));

    // Who ends up where: a challenger closing fast goes in with a slide; the
    // controller keeps his feet or is knocked off the ball by his own
    // strength; a challenge from behind goes to the referee.
    const bool close = p->distTo[ci] < 9216;  // 96 units
    if (close && p->runSpeed > c->runSpeed) {
        setState(p, ACT_18_RUNNING_TOUCH, 0);
        // He leaves 1024 faster than the ball he plays, so he goes after it.
        p->runSpeed = int32_t(v) + 1024;
    }
    // The holder's ability is used as a percentage: at 70 he keeps his feet about seven times in
    // ten.
    if (!mtChance(int16_t(ability7(c, ABIL_B0)))) {
        startMotion(c, 771, 0.0f, 4);
        setState(c, ACT_20_STAGGER, 0);
    } else {
        // He keeps his feet and stumbles on after the ball (the tackle
        // state's run-on step); the challenge steps would test a challenge
        // of his own against whoever he last aimed at.
        startMotion(c, 758, 0.0f, 4);
        setState(c, ACT_12_TACKLE, 10);
    }
    if (close && mtGameModeWord != 5 && mtAngleDiffAbs(c->facing, c->angleTo[person % MT_PERSONS]) >= 96) {
        const RefChallengeResult e = taiEvalChallenge(person, ci, 0);
        // A severity of 0 never reaches the judge, and the holder goes down only when the judge
        // answers yes.
        if (e.severity && taiJudgeFoul(person, ci, int(e.kind), int(e.severity))) actKnockDown(person, ci, 0);
    }

    ballKickWithCurve(uint32_t(person), dir, int32_t(v), lift);
    ballNoteToucher(15);
    b.spin = -mtRandom(1024) * 4;
    ballSetModelSpin(b.model, 0, b.dir, -b.spin);
    return 1;
}

int ballTakeByPerson(int person, int arg) {
    const int r = ballTryChallenge(arg, person);
    // Unlike offsideTail, this checks a successful challenge anywhere on the pitch and marks no
    // players itself.
    if (r) taiCheckOffsideOnTouch(person);
    return r;
}
