/*
 * Prepares and resolves dead-ball kicks: it stands the taker and a possible partner at the ball,
 * settles delivery, aim, power and receiver, and reports when the set piece is over.
 * spPlaceTakerForRunUp and spPlacePartner find their spots by playing a run-up forward with
 * spPlayToContact and shifting the start so that it ends on the ball. spChooseDelivery writes its
 * choice into heldWord as command bits, the same word spKickDecision reads. The aim lives in
 * restartFacing; spKeepAim copies it to kickAimDir, which spChooseReceiver needs, while shots go
 * through spAutoShotAim and spShotPower into the shared KickPowerWord. Angles are 16-bit, 65536 to
 * the turn, and a positive angle points towards negative z.
 */
#include "match/setpiece/fkchoice.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>

#include "match/actions/fall/fallhelpers.h"
#include "match/actions/pass/pass.h"
#include "match/actions/basic/runin.h"
#include "match/actions/common/shared.h"
#include "match/control/abilities.h"
#include "match/control/motionsets.h"
#include "match/control/padcontrol.h"
#include "match/core/angles.h"
#include "match/actions/actions.h"
#include "match/core/framepoint.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/fksituation.h"
#include "match/setpiece/fktaker.h"
#include "match/setpiece/wall.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/restart.h"
#include "match/setpiece/setpiece.h"
#include "match/setpiece/switchvalues.h"
#include "match/teamai/teamai.h"
#include "net/transport/transport.h"
#include "runtime/motion.h"

int32_t KickPowerWord;
uint8_t KickCurlFlag;
uint8_t AimedShotSide;
uint8_t FreeKickFlipFlag;
// The partner's place within his side, 0 to 10, not his person number. It outlives one pick, so
// the same partner is preferred next time; 255 matches no slot.
uint8_t PartnerSlot = 255;
uint8_t ToggleArmed, ToggleCountdown;
uint8_t AimStepLatch;
uint8_t WallHold[2];
uint8_t SetPieceRunFlags[2];
uint8_t SetPieceEnded;
uint8_t SetPiecePassTaker;
uint8_t SetPieceTarget;

using namespace falls;

namespace {

constexpr float kGoalX = 13465.0f;
constexpr int32_t kPowerCap = 304, kPowerCapStyle2 = 316;
// The runs into the box: the taker near enough the goal, the runners' band.
constexpr int64_t kRunsGoalDist = 11264;
constexpr int32_t kRunFloorX = 6169;
constexpr float kRunCeilX = 11289.0f, kRunHalfWidthZ = 5160.0f;

int fps() { return mtFramesPerSecond ? mtFramesPerSecond : 60; }
uint32_t style(const PersonRecord* p) { return p->setPieceStyle; }
int accuracy(const PersonRecord* p) { return int(abilityField(p, 4, 21)); }
int shotAbility(const PersonRecord* p) { return int(abilityField(p, 5, 0)); }
// Measured to the middle of the goal line on the x side given by mtSideBitSign, so it is the goal
// this person's side attacks.
int ballGoalDist(const PersonRecord* p) {
    return int(std::sqrt(double(mtDistSqInt(mtBall->pos[0], mtBall->pos[2], kGoalX * mtSideBitSign(p), 0.0f))));
}
int32_t cap(const PersonRecord* p, int32_t power) {
    return std::min(power, style(p) == 2 ? kPowerCapStyle2 : kPowerCap);
}
// One coordinate of a vector of length r. The z part is negated to match the game's angle
// direction: 0x4000, a quarter turn, gives x 0 and z -r.
float along(uint32_t a, float r, bool x) {
    const float rad = float(a & 0xFFFFu) * (6.2831853f / 65536.0f);
    return x ? std::cos(rad) * r : -std::sin(rad) * r;
}

// One row of the run-up table: the angle behind the ball and the distance.
struct RunUp { uint16_t angle; int16_t dist; };

// The order of the tests is the priority: spot kicks first, then the row for KickModeReady being
// 0, which overrides every style, then the style, and last the situation for styles without a row.
RunUp runUpFor(const PersonRecord* p) {
    const uint8_t sit = mtSituationNow();
    const uint32_t st = style(p);
    if (sit == SIT_8_SHOOTOUT || sit == SIT_24_PENALTY) {
        if (st == 1) return {0x3000, 320};
        if (st == 2) return {0x800, 960};
        if (st == 3 || st == 4) return {0x800, 1280};
        return {0x1800, 752};
    }
    if (KickModeReady == 0) return {0x1400, 1408};
    switch (st) {
    case 2: return {0, 2304};
    case 3: return {0x2800, 800};
    case 4: return {uint16_t(sit == SIT_4_CORNER ? 0xA00 : 0x1E00), 768};
    case 5: return {0x1200, 576};
    case 6: return {0x1000, 416};
    case 7: return {0xC00, 1152};
    case 8: return {0x3000, 800};
    default: break;
    }
    if (sit == SIT_4_CORNER) return {0xE00, 688};
    if (sit == SIT_9_GOAL_KICK) return {0x2000, 768};
    return {0x1800, 768};
}

// The taker's waiting pose at the ball, a bank entry by situation and
// style; the spot kicks turn the body a little to the foot's side.
void startWaitingPose(PersonRecord* p, uint8_t sit, uint32_t st, uint8_t foot) {
    // Every path must set e, since it has no starting value; turn stays 0 outside the spot kicks,
    // so other takers keep the facing they were given.
    int e;
    uint16_t turn = 0;
    if (sit == SIT_8_SHOOTOUT || sit == SIT_24_PENALTY) {
        switch (st) {
        case 1: e = 65, turn = 0x2000; break;
        case 2: e = 16; break;
        case 3: e = 67; break;
        case 4: e = 63; break;
        default: e = 15, turn = 0x400; break;
        }
    } else if (st <= 1 && sit == SIT_4_CORNER) {
        e = 4;
    } else {
        e = st <= 1 || st == 3 ? 15 : st == 2 ? 67 : st == 8 ? 63 : 16;
    }
    // Foot 0 turns by subtraction, the other foot by addition. 0x2000 is 45 degrees and 0x400
    // under 6; the 16-bit cast wraps the sum.
    if (turn) p->facing = uint16_t(foot == 0 ? p->facing - turn : p->facing + turn);
    const uint16_t id = motExtraMotionForKind(e);
    if (id != MOTION_NONE && p->motion) sysMotionStartAtFrame(p->motion, int(id), 0.0f);
}

// The set-piece bank's class of a motion (its entry number), 65535 for others.
int classOf(uint32_t m) { return m == MOTION_NONE ? MOTION_NONE : motKindOfExtraMotion(uint16_t(m)); }

constexpr int kSimFrames = 255;          // the longest run-up played forward
constexpr int kSimTailFromBall = 16;     // the contact frame of the shot run-ups
constexpr int kChainTurnFrame = 140;     // the dribbling run-up turns into its kick
constexpr uint16_t kChainKick = 238;
constexpr int kChainPassFrame = 40;
constexpr int kPartnerEntry = 14;
constexpr int kRunUpBlend = 4;  // the run-up starts blended from the waiting pose
constexpr float kPartnerStandOff = 416.0f;

// The run-up the placement plays forward, by style, else by situation.
int simEntryFor(uint32_t st, uint8_t sit) {
    // -1 leaves the choice to the situation, as for styles 0 and 1. The bound test before the
    // lookup keeps a style above 8 from reading past the table.
    static constexpr int8_t kByStyle[9] = {-1, -1, 21, 24, 6, 17, 8, 19, 22};
    if (st <= 8 && kByStyle[st] >= 0) return kByStyle[st];
    switch (sit) {
    case SIT_2_FREE_KICK: return 7;
    case SIT_4_CORNER: return 1;
    case SIT_9_GOAL_KICK: return 28;
    default: return 33;
    }
}

void startAt(MotionCtrl* c, uint16_t id) {
    if (id != MOTION_NONE) sysMotionStartAtFrame(c, int(id), 0.0f);
}

}  // namespace

// The header's event frame is doubled to get motion frames. Under the event rule a missing event
// falls back to 16; under the others the listed motions return their own event even if it is 0,
// and the rest meet the ball at 16.
int spKickContactFrame(uint32_t m, int rule) {
    const MotionHeader* h = header(m);
    const int ev = h ? 2 * int(h->eventFrame) : 0;
    if (rule == SP_CONTACT_EVENT) return ev > 0 ? ev : kSimTailFromBall;
    const bool own = m == 262 || m == 582 || m == 583 || (rule == SP_CONTACT_AIMED && (m == 201 || m >= 1434));
    return own ? ev : kSimTailFromBall;
}

// A rehearsal on the real records: person and motion are copied, stepped until the kick would meet
// the ball, then put back. The caller reads the contact point from BodyPoint, so it must use it
// before another call replaces it. Returns 0, with both records restored, when no contact comes
// within 255 frames or the motion ends first.
int spPlayToContact(int person, uint16_t id, int rule, int blendFrames) {
    PersonRecord* p = mtPersonAt(person);
    MotionCtrl* c = p->motion;
    if (!c || id == MOTION_NONE) return 0;
    // Full copies, because the steps below change position, speed, facing and motion state alike.
    // Other state those calls touch is not put back here.
    const PersonRecord saved = *p;
    const MotionCtrl savedMotion = *c;
    // He goes on as he runs now: the kick's own step blends from his run.
    startAt(c, id);
    if (blendFrames > 0) sysMotionBlendFromPose(c, blendFrames);
    int found = 0;
    for (int f = 0; f < kSimFrames && !found; ++f) {
        // As the match frame: the motion advances, its own step sets the run,
        // the run moves him. The run-ups that chain into their kick meet the
        // ball only in the chained motion.
        sysMotionStep(c);
        // The class is taken before any chaining, so that the test below can tell whether this
        // frame's chain really changed the motion.
        const int k = classOf(c->motionId);
        bool chained = false;
        if (k == 19 && sysMotionEnded(c)) startAt(c, motExtraMotionForKind(18)), chained = true;
        if (k == 21 && c->frame >= float(kChainTurnFrame)) startAt(c, kChainKick), chained = true;
        if (k == 33 && c->frame >= float(kChainPassFrame)) startAt(c, motExtraMotionForKind(0)), chained = true;
        // Classes 19, 21 and 33 are lead-ins without a contact of their own, so neither the
        // contact test nor the end test applies to them. Once chained into another class, the new
        // motion is tested in the same frame. If the chained entry is not in the bank, startAt
        // leaves the lead-in running and waits stays true.
        const bool waits = (k == 19 || k == 21 || k == 33) && (!chained || classOf(c->motionId) == k);
        if (!waits && c->frame + 0.001f >= float(spKickContactFrame(c->motionId, rule))) {
            mtMotionContactPoint(p, int(c->motionId), int(c->frame), p->facing, c->mirror);
            found = 1;
            break;
        }
        if (!waits && sysMotionEnded(c)) break;
        // Movement comes after the contact test, so the contact point belongs to the position
        // reached before this frame's move.
        actApplyMotionMovement(person);
        mtPersonApplyVelocity(p);
    }
    *c = savedMotion;
    *p = saved;
    return found;
}

namespace {

// Moves the person back from the ball so that the contact point of his run
// lands on it: he stands at ball - (contact point - ball).
int placeByContact(PersonRecord* p, uint16_t id, int rule, int blendFrames) {
    // The rehearsal starts with the person on the ball itself, so the distance from ball to
    // contact point is exactly how far the run carries him. On failure his old position returns,
    // but the zero run speed and the new moveDir stay.
    const float bx = mtBall->pos[0], bz = mtBall->pos[2];
    const float x = p->pos[0], z = p->pos[2];
    p->pos[0] = bx;
    p->pos[2] = bz;
    p->runSpeed = 0;  // from standing
    p->moveDir = p->facing;
    if (!spPlayToContact(p->index, id, rule, blendFrames)) {
        p->pos[0] = x;
        p->pos[2] = z;
        return 0;
    }
    // With the ball at x 1000 and the contact at 1300, the run covers 300, so he starts at 700 and
    // arrives at 1000. This holds because shifting the start does not change the run, as long as
    // facing stays the same.
    p->pos[0] = bx - (BodyPoint[0] - bx);
    p->pos[2] = bz - (BodyPoint[2] - bz);
    return 1;
}

}  // namespace

void spResetKickModeBytes() {
    KickSecondFeint = 0;
    ToggleArmed = ToggleCountdown = 0;
    AimStepLatch = 0;
}

// Several bits may be held at once, and the test order decides: pass, long pass, shot, then cross.
// In kick mode a held pass turns into the dummy when the command word carries 0x400.
uint8_t spKickDecision(int taker) {
    const PersonRecord* p = mtPersonAt(taker);
    const uint32_t held = p->heldWord;
    if (held & SP_CMD_PASS) return spKickModeActive() && (p->commandWord & 0x400u) ? SP_DECIDE_DUMMY : SP_DECIDE_PASS;
    if (held & SP_CMD_LONG) return SP_DECIDE_LONG_PASS;
    // The product is positive when the ball lies in the half the side attacks. From the own half
    // or exactly on the halfway line the shot bit is passed over, and a cross bit held with it
    // still counts.
    if ((held & SP_CMD_SHOT) && mtSideBitSign(p) * mtBall->pos[0] > 0.0f) return SP_DECIDE_SHOT;
    if (held & SP_CMD_CROSS) return SP_DECIDE_CROSS;
    return SP_DECIDE_NONE;
}

// Chooses for a taker and leaves the result in heldWord, plus passTarget for passes and crosses.
// The stages run from the most specific to the general, and the cross at the end catches whatever
// no earlier stage took.
void spChooseDelivery(int taker) {
    PersonRecord* p = mtPersonAt(taker);
    const float s = mtSideBitSign(p);
    const int64_t d2 = mtDistSqInt(mtBall->pos[0], mtBall->pos[2], kGoalX * s, 0.0f);
    const uint32_t toGoal = mtAngleTo(mtBall->pos[0], mtBall->pos[2], kGoalX * s, 0.0f);
    const uint32_t st = style(p);
    if (spKickModeActive() && p->actionStep == 1 && (mtIndirectFreeKick == 0 || mtChance(80))) {
        if (mtAngleDiffAbs(p->refDir, toGoal) <= 40 && mtRandom(100) < 70) {
            p->heldWord = 4;  // no decision: the aimed kick follows
            return;
        }
    }
    // Style 2 shoots from anywhere. Styles 3 to 5 need the ball within 8192 of the goal and no
    // more than 4392 from the pitch's long axis; the 64-bit squares avoid a square root.
    if (st == 2 || (st >= 3 && st <= 5 && d2 < int64_t(8192) * 8192 && std::fabs(mtBall->pos[2]) <= 4392.0f)) {
        p->heldWord = SP_CMD_SHOT;
        return;
    }
    const int a = accuracy(p);
    if (d2 < int64_t(8704) * 8704 && mtChance(int16_t(a + 20)) &&
        mtChance(int16_t(plRescalePercent(abilityField(p, 0, 16), 20) + 20))) {
        // How far the taker's set aim is from refDir. A wide gap rarely tries a pass to a near
        // mate, and a failed try drops through to the stages below. A gap of 25 to 32 still needs
        // a shot ability of 80, a ball within 5888, or the even roll.
        const uint32_t gap = mtAngleDiffAbs(p->restartFacing & 0xFFFFu, p->refDir);
        if (gap > 32) {
            if (mtRandom(16) == 0) {
                const uint8_t mate = spPickNearestPairInCone(p->side & 1, p->pos[0], p->pos[2], p->facing, 48,
                                                             uint32_t(4096) * 4096);
                if (mate != 255) {
                    p->passTarget = mate;
                    p->heldWord = SP_CMD_PASS;
                    return;
                }
            }
        } else if (shotAbility(p) >= 80 || gap <= 24 || d2 < int64_t(5888) * 5888 || mtRandom(2) == 1) {
            p->heldWord = SP_CMD_SHOT;
            return;
        }
    }
    // A smaller bound makes a roll of 50 or less likelier. With accuracy 80 the bound is 180, but
    // 90 when the ball is between 6732 and 13465 from goal, so short passes are commoner at that
    // range.
    int32_t chance = a + 100;
    if (d2 > int64_t(6732) * 6732 && d2 < int64_t(13465) * 13465) chance /= 2;
    if (mtRandom(chance) <= 50) {
        // Short to a team-mate standing towards goal.
        const int first = (p->side & 1) ? 12 : 1;
        uint8_t pick = 255;
        // There is no break, so among several mates towards goal the one with the highest number
        // is taken. The taker and unavailable persons are skipped.
        for (int i = first; i < first + 11; ++i) {
            if (i == p->index || !mtPersonIsAvailable(mtPersonAt(i))) continue;
            if (mtAngleDiffAbs(p->angleTo[i], p->oppGoalDir) < 48) pick = uint8_t(i);
        }
        if (pick != 255) {
            p->passTarget = pick;
            p->heldWord = SP_CMD_PASS;
            return;
        }
    }
    p->heldWord = SP_CMD_CROSS;
    // The point is ahead of goal, with a random sideways offset so that crosses vary. The sort
    // fills SideNearestPair, which is read right after.
    spSortSideByDistTo(p->side & 1, 10777.0f * s, float(mtRandomSpread(2048)), 0);
    // The taker may himself be nearest to that point; the second of the pair then takes his place,
    // so he does not cross to himself.
    const uint8_t a0 = SideNearestPair[p->side & 1][0], a1 = SideNearestPair[p->side & 1][1];
    p->passTarget = a0 != p->index ? a0 : a1;
}

// Sets KickPowerWord and the curl flag. It reads FreeKickFlipFlag, so spAutoShotAim settles the
// flip before calling it.
void spShotPower(int taker) {
    PersonRecord* p = mtPersonAt(taker);
    KickCurlFlag = 0;
    const int32_t c = style(p) == 2 ? 296 : 252;
    int32_t power;
    if (p->commandWord & 0x40u) power = 204;
    else if (p->commandWord & 0x10u) KickCurlFlag = 1, power = c;
    else power = 238;
    const int a = accuracy(p);
    // The random part can only add power, and a better accuracy narrows it: 80 gives (99 - 80) /
    // 10 + 2 = 3 as the bound, 99 gives 2.
    power = power * (100 + mtRandom((99 - a) / 10 + 2)) / 100;
    const int d = ballGoalDist(p);
    int32_t far;
    // Power by distance in bands, in whole-number steps. From 7000 the fourth band gives (7000 -
    // 6144) / 160 + 256 = 5 + 256 = 261.
    if (d <= 5632) far = std::max(d - 4608, 0) / 192 + (style(p) == 2 || FreeKickFlipFlag ? 256 : 204);
    else if (d <= 6144) far = (d - 5632) / 160 + 232;
    else if (d <= 6656) far = (d - 6144) / 192 + 248;
    else if (d <= 7168) far = (d - 6144) / 160 + 256;
    else far = (d - 7168) / 160 + (style(p) == 2 ? (FreeKickFlipFlag ? 288 : 272) : 264);
    if (style(p) == 2) far = std::max(far, 256);
    // A nonzero controlByte drops the command-based power for the distance one. With far 261,
    // accuracy 80 and a roll of 0, that is (0 - 4 + 261) * 980 / 1000 = 251. The curl flag set
    // above is kept.
    if (p->controlByte != 0) power = (mtRandom(a / 10) - 4 + far) * 980 / 1000;
    KickPowerWord = cap(p, power);
}

void spAutoShotAim(int taker) {
    PersonRecord* p = mtPersonAt(taker);
    const float s = mtSideBitSign(p);
    const PersonRecord* keeper = mtPersonAt((p->side & 1) ? 1 : 12);
    // g is the sign of the z side to aim at. With the ball within 256 of the middle it is the side
    // the taker stands on; otherwise it is the side the keeper is not on.
    float g = std::fabs(mtBall->pos[2]) <= 256.0f ? (p->pos[2] < 0.0f ? -1.0f : 1.0f)
                                                  : (keeper->pos[2] < 0.0f ? 1.0f : -1.0f);
    FreeKickFlipFlag = 0;
    const bool flip = (mtRandom(5) == 0 && !mtChance(int16_t(plRescalePercent(abilityField(p, 6, 7), 40)))) ||
                      (style(p) == 2 && mtChance(70)) || (mtBall->speed != 0 && mtChance(50));
    if (flip) g = -g, FreeKickFlipFlag = 1;
    // Bit 0 of the field picks the foot. Multiplied by s, the sign gives the same sideways sense
    // relative to the taker at either goal.
    const float foot = (abilityField(p, 0, 0) & 1u) ? -1.0f : 1.0f;
    float z;
    if (style(p) == 2) {
        // The rating sets the offset in tens above 50: 99 gives 4 * 48 + 560 = 752 and 88 gives 3
        // * 48 + 560 = 704, taken against the foot's side.
        const int q = mtChance(30) && shotAbility(p) > 89 ? 99 : 88;
        z = 811.0f * g - foot * s * float(((q - 50) / 10) * 48 + 560);
    } else {
        z = (563.4f + float(mtRandom(187))) * g;
        int v = int(mtPersonSquad(p) ? mtAbilityBits(mtPersonSquad(p)->abilityBase, ABIL_F0) : 0u);
        if (mtBall->speed != 0) v -= 5;
        if ((p->heldWord & 0x400010u) == 0x400010u) v -= 5;
        // Without a squad record v starts at 0 and becomes 50 here, which fails the test below and
        // leaves the aim unshifted. A v of 75 shifts it by 2 * 48 + 560 = 656.
        v = std::clamp(v, 50, 99);
        if (v > 59) z += foot * s * float(((v - 50) / 10) * 48 + 560);
    }
    int32_t bonus = 0;
    // Aiming at the side he stands on and aiming across the goal need different corrections. Only
    // the shots across also set AimedShotSide and earn extra power.
    const bool sameSide = (g > 0.0f) == (p->pos[2] > 0.0f);
    const bool footToward = foot * s * g > 0.0f;
    if (sameSide) z += footToward ? -256.0f * g : 96.0f * g;
    else if (footToward) z += -192.0f * g, AimedShotSide = 2, bonus = 64;
    else z += 320.0f * g, AimedShotSide = 1, bonus = 32;
    const uint32_t aim = mtAngleTo(mtBall->pos[0], mtBall->pos[2], kGoalX * s, z);
    // Aim, ball direction and target point are written together so that they describe the same
    // line.
    p->restartFacing = aim;
    mtBall->dir = uint16_t(aim);
    p->targetX = kGoalX * s;
    p->targetZ = z;
    spShotPower(taker);
    // spShotPower has already capped the power, so the bonus needs a second cap: 290 + 64 ends at
    // 304.
    if (style(p) != 2) KickPowerWord = cap(p, KickPowerWord + bonus);
}

// Changes the power already in KickPowerWord, so it must follow the step that sets it. 200 becomes
// 210 with the first bit and 190 with the second; if both are held, the first wins.
void spPowerByCommand(int taker) {
    const PersonRecord* p = mtPersonAt(taker);
    if (p->heldWord & 0x400000u) KickPowerWord = KickPowerWord * 105 / 100, KickCurlFlag = 1;
    else if (p->heldWord & 0x800000u) KickPowerWord = KickPowerWord * 100 / 105;
    KickPowerWord = cap(p, KickPowerWord);
}

void spKeepAim(int taker, int) {
    PersonRecord* p = mtPersonAt(taker);
    p->kickAimDir = uint16_t(p->restartFacing);
}

// Reads kickAimDir, so the aim must be kept first. At a corner or goal kick a set partner is taken
// without a search; otherwise the pass code looks along the aim.
void spChooseReceiver(int taker) {
    PersonRecord* p = mtPersonAt(taker);
    const uint8_t sit = mtSituationNow();
    uint8_t r = 0;
    if ((sit == SIT_4_CORNER || sit == SIT_9_GOAL_KICK) && SetPiecePartner != 255) r = SetPiecePartner;
    else r = actPickPassReceiver(taker, p->kickAimDir);
    // The restart's target for the others' switching: nobody when the kick
    // goes into space.
    SetPieceTarget = 0;
    // 0 and 255 both mean nobody, and the taker cannot receive his own kick. All three become a
    // kick of 4096 along the aim.
    if (r == 0 || r == 255 || r == p->index) {
        p->stateAux = 8;  // into space along the saved aim
        p->kickDirWord = p->kickAimDir;
        p->kickDist = 4096;
        p->passTarget = 0;
    } else {
        p->passTarget = r;
        SetPieceTarget = r;
        p->kickAimDir = uint16_t(p->angleTo[r % MT_PERSONS]);
    }
    p->storedAngles[1] = p->kickAimDir;
    // Two seconds in frames, held to 255 because the timer is a byte: 120 at 60 frames a second.
    p->timerA = uint8_t(std::min(255, 2 * fps()));
}

int32_t spRunStartFloorX(int person) {
    const SquadParamRecord* sq = mtPersonSquad(mtPersonAt(person));
    // The run-timing field (word 6, bits 7..13), rescaled from 40.
    const int32_t timing = sq ? int32_t(plRescalePercent(mtAbilityBits(sq->ability, ABIL_RUN_TIMING), 40)) : 0;
    // A better timing and a higher role class let a person start from further out. Timing 20 and
    // class 2 give 6169 - 160 - 1024 = 4985.
    return kRunFloorX - 8 * timing - 512 * actRoleClass(person, 0);
}

// Works in two passes: the first starts the runs, the second sends markers after them. The second
// tests the runners' new state, so the passes cannot be merged.
void spStartRuns(int taker) {
    if (mtGameModeWord == 5 && mtMode5IsSub0Kind1()) return;
    const uint8_t sit = mtSituationNow();
    if (sit == SIT_8_SHOOTOUT) return;
    const PersonRecord* t = mtPersonAt(taker);
    // Goal distance squared of far points: 64 bits.
    if (mtDistSqInt(t->pos[0], t->pos[2], kGoalX * mtSideBitSign(t), 0.0f) >= kRunsGoalDist * kRunsGoalDist) return;
    for (int i = 1; i < MT_PERSONS; ++i) {
        PersonRecord* q = mtPersonAt(i);
        if (i == t->index || !active(q)) continue;
        if (q->actionState == ACT_255_INACTIVE || q->actionState == ACT_53_WALL || q->actionState == ACT_48_SET_PIECE_TAKER) continue;
        // Persons with any other control state are left alone, so their state is not overwritten
        // by a run.
        if (taiGetControlState(i) != 0) continue;
        if (sit == SIT_4_CORNER && (q->side & 1) != (t->side & 1)) continue;  // the corner's defenders stay
        // Absolute values let one band serve whichever goal is attacked.
        const float ax = std::fabs(q->pos[0]);
        if (!(ax > float(spRunStartFloorX(i)) && ax < kRunCeilX && std::fabs(q->pos[2]) < kRunHalfWidthZ)) continue;
        mtSetActionState(q, ACT_21_RUN_IN, 0);
    }
    // Markers follow the runners they are asked to mark.
    for (int i = 1; i < MT_PERSONS; ++i) {
        PersonRecord* q = mtPersonAt(i);
        const uint8_t m = q->markTarget;
        // The taker's own word names his receiver: he stays on the ball.
        if (m == 0 || m == i || i == t->index) continue;
        const PersonRecord* r = mtPersonAt(m == 255 ? 1 : m % MT_PERSONS);
        // A marker is sent off when his man is in the run-in state with behaviourSub 3; other runs
        // do not pull him along.
        if (r->behaviourSub == 3 && r->actionState == ACT_21_RUN_IN) mtSetActionState(q, ACT_21_RUN_IN, 0);
    }
}

void spPlaceTakerForRunUp(int taker, uint32_t direction) {
    PersonRecord* p = mtPersonAt(taker);
    const uint8_t foot = uint8_t(abilityField(p, 0, 0) & 1u);
    if (p->motion) p->motion->foot = foot;
    const uint8_t sit = mtSituationNow();
    const RunUp r = runUpFor(p);  // read before the kick mode is cleared: the hand-over row needs it
    if (sit != SIT_8_SHOOTOUT && sit != SIT_24_PENALTY) spSetKickMode(0);
    // The run-up angle is laid off to one side for foot 0 and to the other for the other foot, so
    // both approaches mirror each other about the kick direction.
    const uint32_t back = foot == 0 ? direction - r.angle : direction + r.angle;
    // With direction 0, foot 0 and the row 0x1800, 768, the taker stands about 639 behind the ball
    // in x and 427 to the side in z.
    p->pos[0] = mtBall->pos[0] - along(back, float(r.dist), true);
    p->pos[1] = 0.0f;
    p->pos[2] = mtBall->pos[2] - along(back, float(r.dist), false);
    p->runSpeed = 0;
    p->facing = uint16_t(mtAngleTo(p->pos[0], p->pos[2], mtBall->pos[0], mtBall->pos[2]));
    const uint32_t st = style(p);
    if (st == 3) p->facing = uint16_t(foot == 0 ? p->facing - 0xE00 : p->facing + 0xE00);
    if (st == 5) {
        // The fifth style looks at the goal, a little to the side away from his foot.
        const uint16_t g = uint16_t(mtAngleTo(p->pos[0], p->pos[2], kGoalX * mtSideBitSign(p), 0.0f));
        p->facing = uint16_t(foot == 0 ? g + 0x400 : g - 0x400);
    }
    // The table's spot served to fix the facing. The rehearsed run-up now moves him along that
    // facing so that his foot meets the ball; if it finds no contact, the table's spot remains.
    // Spot kicks keep the table's spot.
    if (sit != SIT_8_SHOOTOUT && sit != SIT_24_PENALTY) spSimulateRunUp(taker);
    startWaitingPose(p, sit, st, foot);
    WallHold[0] = WallHold[1] = 1;
    SetPieceRunFlags[0] = SetPieceRunFlags[1] = 1;
    taiSideActivePair[p->side & 1][0] = p->index;
    BallHolder = p->index;
    LastToucherHistory[0] = p->index;  // the placed ball is the taker's
    p->kickPower = 0;
    p->timerA = 0;
    SideOutOfPossession[p->team & 1] = 0;
    SideOutOfPossession[(p->team & 1) ^ 1] = 1;
    ballPlace(mtBall->pos[0], mtBall->pos[2]);
}

// Prefers the remembered slot while that person is still eligible, else picks by accuracy and
// remembers him. Returns a person number, or 255 with nobody eligible; storing it in
// SetPiecePartner is left to the caller.
int spPickKickModePartner(int taker) {
    const PersonRecord* t = mtPersonAt(taker);
    SetPiecePartner = 255;
    const int first = (t->side & 1) ? 12 : 1;
    int cands[11], n = 0;
    for (int i = first; i < first + 11; ++i)
        if (i != t->index && taiCheckParamFlags(i) && active(mtPersonAt(i))) cands[n++] = i;
    if (n == 0) return 255;
    // Slots count from the side's first person, so slot 5 is person 6 on one side and 17 on the
    // other.
    for (int k = 0; k < n; ++k)
        if (cands[k] - first == PartnerSlot) return cands[k];
    int best = 255, bestA = -1;
    for (int k = 0; k < n; ++k) {
        if (n >= 2 && (cands[k] == 1 || cands[k] == 12)) continue;  // outfield players only
        const int a = accuracy(mtPersonAt(cands[k]));
        // A tie goes to the later candidate, because equal accuracy also replaces the best so far.
        if (a >= bestA) best = cands[k], bestA = a;
    }
    if (best != 255) PartnerSlot = uint8_t(best - first);
    return best;
}

// Needs the taker placed first, since the partner copies the foot from his motion. With no partner
// to be had, kick mode is switched off.
void spPlacePartner(int taker) {
    const int partner = spPickKickModePartner(taker);
    if (partner == 255) {
        spSetKickMode(0);
        return;
    }
    SetPiecePartner = uint8_t(partner);
    PersonRecord* q = mtPersonAt(partner);
    const PersonRecord* t = mtPersonAt(taker);
    uint8_t foot = t->motion ? t->motion->foot : 0;
    // The second feint swaps the foot, which also puts the partner on the opposite side of the
    // ball.
    if (KickSecondFeint) foot ^= 1u;
    if (q->motion) q->motion->foot = foot;
    const uint32_t toGoal = mtAngleTo(mtBall->pos[0], mtBall->pos[2], kGoalX * mtSideBitSign(t), 0.0f);
    // A quarter turn from the goal direction, so he runs across the line of the kick. The
    // rehearsal below follows this facing, so it must be set first.
    q->facing = uint16_t(foot == 0 ? toGoal + 0x4000 : toGoal - 0x4000);
    // His run-up (bank entry 14) ends on the ball; without it in the bank
    // he stands a stride off it.
    if (!placeByContact(q, motExtraMotionForKind(kPartnerEntry), SP_CONTACT_EVENT, 0)) {
        q->pos[0] = mtBall->pos[0] - along(q->facing, kPartnerStandOff, true);
        q->pos[2] = mtBall->pos[2] - along(q->facing, kPartnerStandOff, false);
    }
    q->runSpeed = 0;
    q->setPieceStyle = 0;
    q->passKind = 0;
    mtSetActionState(q, ACT_48_SET_PIECE_TAKER, 54);
}

int spSimulateRunUp(int taker) {
    PersonRecord* p = mtPersonAt(taker);
    const uint16_t id = motExtraMotionForKind(simEntryFor(style(p), mtSituationNow()));
    return placeByContact(p, id, SP_CONTACT_SHOT, kRunUpBlend);
}

namespace {
// The bank classes whose run-up moves by the motion's own step.
bool ownStepClass(int k) {
    return (k >= 1 && k <= 3) || (k >= 6 && k <= 8) || (k >= 17 && k <= 24) || k == 28 || k == 64;
}
constexpr int32_t kStyle6Turn = 0xF00;
constexpr int32_t kRunTurnOff = 0x600;  // the turn a frame is the run speed less this
}  // namespace

void spRunUpMotionStep(int taker) {
    PersonRecord* p = mtPersonAt(taker);
    p->angleToBall = uint16_t(mtAngleTo(p->pos[0], p->pos[2], mtBall->pos[0], mtBall->pos[2]));
    // The motion's class decides who steers: own-step classes follow the motion alone, 10, 30 and
    // 31 also chain on at their end, and the rest turn towards the ball.
    const int k = classOf(mtMotionIdOf(p));
    if (ownStepClass(k)) {
        actApplyMotionMovement(taker);
        return;
    }
    if (k == 10 || k == 30 || k == 31) {
        actApplyMotionMovement(taker);
        if (p->motion && sysMotionEnded(p->motion)) sysMotionChainNext(p->motion);
        return;
    }
    // Other motions turn the taker towards the ball (it lies still for the kick).
    spFaceBallStep(taker);
}

void spFaceBallStep(int taker) {
    PersonRecord* p = mtPersonAt(taker);
    p->angleToBall = uint16_t(mtAngleTo(p->pos[0], p->pos[2], mtBall->pos[0], mtBall->pos[2]));
    const uint32_t want = p->angleToBall;
    // A run speed of 0x800 allows a turn of 0x200 a frame; at 0x600 or below he does not turn.
    // Style 6 turns by a fixed amount at any speed.
    const int32_t turn = style(p) == 6 ? kStyle6Turn : std::max(0, p->runSpeed - kRunTurnOff);
    p->facing = uint16_t(mtAngleApproach(want, p->facing, uint32_t(turn)));
}

// Answers 1 once the command has been held about a third of a second. At 60 frames the first call
// arms a count of 20 and the twentieth call after it answers 1. It then disarms, so holding on
// starts a new count.
int spToggleHeld(int taker) {
    const PersonRecord* p = mtPersonAt(taker);
    if (netIsActive() || !spSpotInAttackedHalf() || p->controllerSlot > 7) return 0;
    // The low 16 bits must be exactly 0x100; another command held with it counts as a release and
    // starts the wait afresh.
    const bool held = (p->heldWord & 0xFFFFu) == 0x100u;
    if (!held) {
        ToggleArmed = 0;
        return 0;
    }
    if (!ToggleArmed) {
        ToggleArmed = 1;
        ToggleCountdown = uint8_t(fps() / 3);
        return 0;
    }
    if (ToggleCountdown > 0) --ToggleCountdown;
    if (ToggleCountdown == 0) {
        ToggleArmed = 0;
        return 1;
    }
    return 0;
}

int spAimedKickAllowed(int taker) {
    // Mode five's exercises keep it only in sub-mode 0 outside its kind 1.
    const bool modeAllows = mtGameModeWord != 5 || (mtMode5IsSub0() && !mtMode5IsSub0Kind1());
    return mtPersonAt(taker)->controlByte == 0 && spSpotInAttackedHalf() && modeAllows ? 1 : 0;
}

// Over at once when the last toucher is no valid person or belongs to the other side. For the
// taker's own side it takes open play as well, and in kick mode a touch by the partner does not
// end it.
int spSetPieceOver() {
    const uint8_t last = LastToucherHistory[0];
    const PersonRecord* t = mtPersonAt(SetPieceKicker);
    if (last >= MT_PERSONS || (mtPersonAt(last)->side & 1) != (t->side & 1)) return 1;
    if (mtSituationNow() != SIT_1_OPEN_PLAY) return 0;
    if (spKickModeActive() && last == SetPiecePartner) return 0;
    KickPending = 0;
    return 1;
}

void spEndSetPiece() {
    SetPieceEnded = 1;
    SetPiecePassTaker = 0;
    // Once open play has begun the persons already act on their own, so the reset is left out.
    if (mtSituationNow() != SIT_1_OPEN_PLAY) taiResetAllPersons();
}

// Sorts a point by what it would obstruct: 3 the run-up lane, 1 the ball, 2 the kicker, 0 nothing.
// The first match wins, so a point in the lane and near the ball is 3.
int spRunUpLaneClass(int person, float x, float z) {
    const PersonRecord* k = mtPersonAt(SetPieceKicker);
    const float bx = mtBall->pos[0], bz = mtBall->pos[2];
    const float kx = k->pos[0], kz = k->pos[2];
    // Distance of the point from the kicker-ball segment, widened by 768.
    const float dx = bx - kx, dz = bz - kz;
    const float len2 = dx * dx + dz * dz;
    const float t = len2 > 0.0f ? std::clamp(((x - kx) * dx + (z - kz) * dz) / len2, 0.0f, 1.0f) : 0.0f;
    const float px = kx + t * dx - x, pz = kz + t * dz - z;
    // The unclamped projection must fall between kicker and ball, so points beyond either end are
    // left to the distance tests. With the kicker at 0,0 and the ball at 1000,0, the point 500,600
    // is 600 off the line and gives 3.
    const bool inLaneSpan = len2 > 0.0f && ((x - kx) * dx + (z - kz) * dz) >= 0.0f &&
                            ((x - kx) * dx + (z - kz) * dz) <= len2;
    if (inLaneSpan && px * px + pz * pz <= 768.0f * 768.0f) return 3;
    const PersonRecord* p = mtPersonAt(person);
    const bool steered = taiHasActiveController(person) && (p->team & 1) == (k->team & 1);
    // A team-mate under a controller may come as near as 768 to the ball; everybody else is kept
    // 2560 away.
    const int64_t near = steered ? int64_t(768) * 768 : int64_t(2560) * 2560;
    if (mtDistSqInt(x, z, bx, bz) <= near) return 1;
    // Crowding the kicker: the zone step moves such a point out to 832 from
    // him. Read as "more than 768 from him" every far point went to 832 from
    // him, and everybody walked up to a taker who waited to aim.
    if (mtDistSqInt(x, z, kx, kz) <= int64_t(768) * 768) return 2;
    return 0;
}

namespace {
constexpr uint32_t kAimLeftBit = 0x200000u, kAimRightBit = 0x100000u;
constexpr int32_t kAimStep = 64, kAimLimit = 0x1800;  // the aim stays within 0x1800 of the run-up direction
}  // namespace

void spAimStep(int taker) {
    PersonRecord* p = mtPersonAt(taker);
    if (mtSituationNow() != SIT_2_FREE_KICK || p->controlByte != 0) return;
    int32_t step = 0;
    // Left is tested first, so it wins when both bits are held. The latch holds the last
    // direction, so changing from left to right steps at once.
    if (p->heldWord & kAimLeftBit) {
        // One step per press; the pad's repeat (the one-shot word) steps again while held.
        if (AimStepLatch != 1 || (p->commandWord & kAimLeftBit)) step = -kAimStep;
        AimStepLatch = 1;
    } else if (p->heldWord & kAimRightBit) {
        if (AimStepLatch != 2 || (p->commandWord & kAimRightBit)) step = kAimStep;
        AimStepLatch = 2;
    } else {
        AimStepLatch = 0;
    }
    // The difference goes through 16 bits with a sign so that it takes the short way round: facing
    // 0x0010 against kickDir 0xFFF0 gives 32, not -65504. Without that the clamp would throw the
    // aim to its limit at the wrap.
    const int32_t off = std::clamp(int32_t(int16_t(uint16_t(p->restartFacing + uint32_t(step) - p->kickDir))),
                                   -kAimLimit, kAimLimit);
    p->restartFacing = uint32_t(uint16_t(p->kickDir + off));
}

// Turns the aim angle into a point on the goal line and stores the angle back to it.
void spAimPoint(int taker) {
    PersonRecord* p = mtPersonAt(taker);
    const float bx = mtBall->pos[0], bz = mtBall->pos[2];
    // The goal line is chosen by the half the ball lies in, not by the taker's side.
    const float gx = bx >= 0.0f ? kGoalX : -kGoalX;
    const double rad = double(p->restartFacing & 0xFFFFu) * (6.283185307179586 / 65536.0);
    const double c = std::cos(rad), s = -std::sin(rad);  // the aim's x and z steps
    float z;
    // A direction along the goal line never crosses it and would divide by almost zero, so the
    // target becomes one end of the line.
    if (std::fabs(c) < 1e-9) z = s >= 0.0 ? 8729.0f : -8729.0f;  // along the goal line: its end
    else z = float(double(bz) + s / c * double(gx - bx));     // where the aim line meets the goal line
    p->targetX = gx;
    p->targetZ = z;
    p->storedAngles[1] = uint16_t(mtAngleTo(bx, bz, gx, z));
}

void spStartBankMotion21(int taker, uint32_t direction) {
    PersonRecord* p = mtPersonAt(taker);
    const uint16_t id = motExtraMotionForKind(21);
    if (id != MOTION_NONE && p->motion) {
        sysMotionStartAtFrame(p->motion, int(id), 0.0f);
        blend(p, 4);
    }
    // From here on the setup happens even when the bank has no entry 21, so the taker still moves
    // to step 6.
    p->storedAngles[1] = uint16_t(direction);
    p->stateTimer = 0;  // the gauge timer
    if (p->motion) p->motion->foot = uint8_t(abilityField(p, 0, 0) & 1u);
    p->kickDir = uint16_t(direction);
    p->actionStep = 6;
}

// Swaps taker and partner in the middle of the set piece. The partner receives the kick as the
// taker had prepared it, then the shared holder and kicker words change over together so that they
// name the same person.
void spTakeOverFromPartner(int partner) {
    PersonRecord* q = mtPersonAt(partner);
    const int taker = SetPieceKicker == 255 ? 1 : SetPieceKicker % MT_PERSONS;
    PersonRecord* t = mtPersonAt(taker);
    // Each pass kind carries over its own values: kind 1 the aim and its stateAux, kinds 2 and 4
    // the power.
    switch (t->passKind) {
    case 1:
        q->kickAimDir = t->kickAimDir;
        q->stateAux = t->stateAux;
        break;
    case 2:
        q->kickPower = t->kickPower;
        break;
    case 4:
        q->kickPower = t->kickPower;
        break;
    default: break;
    }
    // Must come before spAimPoint, which works out the partner's target from his restartFacing.
    q->restartFacing = t->restartFacing;
    q->passKind = t->passKind;
    spAimPoint(partner);
    BallHolder = uint8_t(partner);
    taiSideActivePair[q->side & 1][0] = uint8_t(partner);
    SetPieceKicker = uint8_t(partner);
    SetPiecePartner = uint8_t(taker);
    ballSetHolder(uint32_t(partner));
    // The new taker goes on at step 2 and the old one enters step 57, both in the set-piece state.
    mtSetActionState(q, ACT_48_SET_PIECE_TAKER, 2);
    mtSetActionState(t, ACT_48_SET_PIECE_TAKER, 57);
}
