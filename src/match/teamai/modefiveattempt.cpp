/*
 * Prepares, runs and closes mode five's attempts: players who take no part go to the benches, a
 * kicker's partner and keeper are posed, a clock ends the attempt, and the user can move the ball
 * to a new spot. Bench geometry comes from the park functions alone, so placing a person at once
 * and letting him walk there in state 255 end at the same point. Ball placement runs as a
 * three-step situation that hands over to a free kick or a penalty. The pitch effects are
 * separate: they compare current positions with PrevPositions, so positions must be stored after
 * the effects of a step, not before.
 */
#include "match/teamai/modefiveattempt.h"
#include "match/core/actionstates.h"

#include "match/control/padcontrol.h"
#include "match/core/ball.h"
#include "match/core/hud.h"
#include "match/core/formation.h"
#include "match/core/later.h"
#include "match/core/modefiverules.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/control/control.h"
#include "match/control/motion/runfront.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/control/queries/matchrules.h"
#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/taker.h"
#include "match/teamai/goalline.h"
#include "match/teamai/injury.h"
#include "match/teamai/predicates.h"
#include "modes/modefive/attempt.h"
#include "match/actions/common/joints.h"
#include "match/camera/camera.h"
#include "match/camera/records/lastkicks.h"
#include "match/camera/replay/replay.h"
#include "match/core/framepoint.h"
#include "match/teamai/teamai.h"
#include "render/bencharea.h"
#include "render/pitchsurface.h"
#include "render/scenefx.h"
#include "runtime/motion.h"

#include "match/control/padinput.h"
#include "match/core/dressing.h"
#include "match/core/goal.h"
#include "match/core/frame.h"
#include "match/core/motionctl.h"
#include "match/core/squad.h"
#include "match/setpiece/fksituation.h"
#include "match/teamai/controllers.h"
#include "match/teamai/teamroutines.h"
#include "runtime/fade.h"
#include "runtime/object.h"
#include "sound/sound.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Distance between neighbours on a bench, in pitch units.
constexpr float kBenchSpacing = 200.0f;
constexpr float kSubMode1BenchX = 1280.0f, kSubMode1BenchZ = 9497.0f;
constexpr float kCornerSpotZ = 8757.0f;  // just beyond the touch line's corner
constexpr int kStandMotion = MOTION_STAND, kSeatedMotion = 1111;
constexpr uint16_t kBenchFacing = 16384;

// A person without a motion controller counts as off the pitch, as does one hidden during ball
// placement, because that clears the active flag.
bool onPitch(const PersonRecord* p) { return p->motion && p->motion->active && p->actionState < ACT_255_INACTIVE; }
// Side 0 owns persons 1 to 11 and side 1 owns 12 to 22; person 0 is the referee and belongs to
// neither range.
int firstOf(int side) { return side & 1 ? 12 : 1; }

FxBenchArea bench() {
    FxBenchArea b{};
    fxGetBenchArea(&b);
    return b;
}

// Off to the bench: its motion, still, facing the pitch, out of play.
void park(PersonRecord* p) {
    // The seated pose needs both a bench with seats and a sub-mode other than 1. State 255 makes
    // the same choice, so the two must be changed together.
    const int motion = mtMode5IsSub1() || !taiMode5ParkSeated(p->index) ? kStandMotion : kSeatedMotion;
    if (p->motion) sysMotionStart(p->motion, motion, 0);
    p->runSpeed = 0;
    p->facing = kBenchFacing;
    p->pos[0] = taiMode5ParkX(p->index);
    p->pos[2] = taiMode5ParkZ(p->index);
    // From here on the side counts skip him, and state 255 keeps him on the bench or lets him back
    // into play.
    p->actionState = ACT_255_INACTIVE;
    p->actionStep = 0;
}

}  // namespace

// The result is the masked bit itself, not 1: bit 3 gives 8 when set. Test it for non-zero only.
// Bits outside 0..31 are turned away because shifting a 32-bit value that far is undefined.
uint32_t taiMode5IsSlotEnabled(int team, int bit) {
    if (bit < 0 || bit >= 32) return 0;
    return Mode5ParticipationMask[team & 1] & (1u << bit);
}

// An out-of-range bit leaves the mask as it was.
void taiMode5SetSlotEnabled(int team, int bit, int on) {
    if (bit < 0 || bit >= 32) return;
    uint32_t& m = Mode5ParticipationMask[team & 1];
    m = on ? m | (1u << bit) : m & ~(1u << bit);
}

void taiMode5SetAllSlots(int team, int all) { Mode5ParticipationMask[team & 1] = all ? 0xFFFFFFFFu : 0u; }
void taiMode5SetSlotMask(int team, uint32_t mask) { Mode5ParticipationMask[team & 1] = mask; }

// Sub-kinds other than 3 and 4 leave the restart point untouched, so callers need not check first.
void taiMode5SetCornerSpot() {
    const uint32_t k = mtMode5SubKind();
    if (k != 3 && k != 4) return;
    RestartPoint[0] = MT_HALF_LENGTH;
    RestartPoint[2] = k == 3 ? -kCornerSpotZ : kCornerSpotZ;  // the ball's height is kept
}

// Persons line up outwards from the bench's base, side 0 towards lower x and side 1 towards higher
// x. Person 3 on side 0 is two places along and sits at base - 400; person 14 on side 1 sits at
// base + 400. The side must match the index range, or the offset goes wrong.
float taiMode5ParkX(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const bool flip = (p->side & 1) != 0;
    const FxBenchArea b = bench();
    const float base = mtMode5IsSub1() ? kSubMode1BenchX : flip ? b.rightX : b.leftX;
    const int along = int(p->index) - firstOf(p->side);
    return base + kBenchSpacing * float(along) * (flip ? 1.0f : -1.0f);
}

float taiMode5ParkZ(int) { return mtMode5IsSub1() ? kSubMode1BenchZ : bench().z; }
int taiMode5ParkSeated(int) { return mtMode5IsSub1() ? 0 : bench().seated; }

// Starts at 1 so the referee is never parked.
void taiMode5ParkDisabled() {
    for (int i = 1; i < MT_PERSONS; i++)
        if (!taiIsPersonEnabled(i)) park(mtPersonAt(i));
}

int taiCountSideDefenders(int side) {
    int n = 0;
    for (int i = firstOf(side); i < firstOf(side) + 11; i++)
        if (onPitch(mtPersonAt(i)) && mtSlotToLine(mtPersonAt(i)->formationPos) == 1) n++;
    return n;
}

int taiCountSideOnPitch(int side) {
    int n = 0;
    for (int i = firstOf(side); i < firstOf(side) + 11; i++) n += onPitch(mtPersonAt(i)) ? 1 : 0;
    return n;
}

// Skips the first person of the side, the one the free-kick setup treats as keeper.
int taiCountSideOutfieldOnPitch(int side) {
    int n = 0;
    for (int i = firstOf(side) + 1; i < firstOf(side) + 11; i++) n += onPitch(mtPersonAt(i)) ? 1 : 0;
    return n;
}

// Unlike the other counts this ignores the action state: an enabled player still in state 255 is
// included as long as his motion is active.
int taiCountSideEnabled(int side) {
    int n = 0;
    for (int i = firstOf(side); i < firstOf(side) + 11; i++) {
        const PersonRecord* p = mtPersonAt(i);
        if (p->motion && p->motion->active == 1 && taiIsPersonEnabled(i)) n++;
    }
    return n;
}

// Every person passes, whatever the index.
int taiMode5CheckPass(int) { return 1; }

void taiMode5RemoveReferee() {
    // The attempts play without a referee: the persons' model types are set
    // as for any match, then his object goes.
    taiSetAllModelTypes();
    objDestroy(mtMotionCtrlObject(mtPersonAt(0)->motion));
}

void taiMode5ClearLastKicks() {
    const uint32_t k = mtMode5SubKind();  // 5 outside sub-mode 0
    if (k >= 1 && k <= 4) recClearLastKicks();
}

// Works on LossTicks, which counts frames, and returns 1 only on the step that enters the restart.
// Outside mode five, sub-mode 0 and sub-kinds 1 to 4 the count is not touched.
int taiMode5ClockStep() {
    if (mtGameModeWord != 5 || !mtMode5IsSub0()) return 0;
    m5Attempt.marker = 1;
    const uint32_t k = mtMode5SubKind();
    if (k < 1 || k > 4) return 0;
    const int32_t fps = mtFramesPerSecond;
    int32_t C = LossTicks;
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    // The clock waits in its last second while the ball is still in play.
    if (C >= fps && (ReceptionGuard || (BallHolder != 0 && SideOutOfPossession[0]) || sit == SIT_12_FOUL_STOPPAGE ||
                     sit == SIT_6_FOUL_WHISTLE))
        C = fps;
    // These caps only ever shorten the clock. At 60 frames a second, a count of 900 drops to 360
    // when side 0 is out of possession in sub-kinds 2 to 4, and is stored as 359 after this step.
    if (k == 1) {
        if (mtBall->touchKind == 11 && C > 5 * fps) C = 5 * fps;
    } else if (SideOutOfPossession[0] && C > 6 * fps) {
        C = 6 * fps;
    }
    // Stops at zero before the narrowing to 16 bits, since a negative count would wrap to a large
    // one.
    C = C > 0 ? C - 1 : 0;
    LossTicks = uint16_t(C);
    if (C > 0) return 0;
    taiEnterRestart(SIT_4_CORNER);
    return 1;
}

// Places everybody for the kick, not just the partner: after this call the taker is the one person
// whose position and state have not been considered here.
void taiMode5SetupFreeKickPartner(int taker) {
    PersonRecord* p = mtPersonAt(taker);
    const BallRecord& ball = *mtBall;
    spSortSideByDistTo(p->side & 1, ball.pos[0], ball.pos[2], 0);
    int q = 0;
    // A partner chosen beforehand is honoured only in the special task; otherwise a near team-mate
    // of the taker is used.
    if (mtGameModeWord == 5 && mtMode5IsSpecialTask() && mtIsValidPerson(SetPiecePartner)) q = SetPiecePartner;
    else q = plOwnNearestOther(taker);
    // Person 0 is the referee, so a result of 0 is replaced as well as an invalid one.
    if (!mtIsValidPerson(q) || q == 0) q = 1;
    m5Attempt.partner = uint8_t(q);
    PersonRecord* Q = mtPersonAt(q);
    const float d = p->side & 1 ? -1.0f : 1.0f;
    // Direction from the ball to the middle of the attacked goal: +x for side 0, -x for side 1.
    const uint32_t G = mtAngleTo(ball.pos[0], ball.pos[2], d * MT_HALF_LENGTH, 0.0f);
    // The partner stands off the line to goal, on the side the taker's play
    // leans from; near the goal the other side.
    bool left = int16_t(uint16_t(G - p->refDir)) >= 0;
    if (d * ball.pos[0] >= 9241.0f) left = !left;
    // A full turn is 65536, so 8192 is 45 degrees one way and 57344 is 45 degrees the other. With
    // G = 0 and left set, the partner lands 3072 units from the ball, about 2172 further in x and
    // 2172 lower in z.
    const uint32_t a = (G + (left ? 8192u : 57344u)) & 0xFFFFu;
    float x = ball.pos[0] + float(mtCosMul(a, 3072));
    float z = ball.pos[2] + float(mtNegSinMul(a, 3072));
    // Keeps the partner on the pitch: first the side lines, then his own end, then both ends in
    // general.
    z = z > 8601.0f ? 8601.0f : z < -8601.0f ? -8601.0f : z;
    if (d * x < -9241.0f) x = d * -8985.0f;
    if (std::fabs(x) > 12057.0f) x = x > 0 ? 12057.0f : -12057.0f;
    Q->pos[0] = x;
    Q->pos[2] = z;
    // Taken after the clamps, so he faces the ball from where he really stands.
    Q->facing = uint16_t(mtAngleTo(x, z, ball.pos[0], ball.pos[2]));
    Q->runSpeed = 0;
    Q->actionState = ACT_48_SET_PIECE_TAKER;
    Q->actionStep = 49;
    if (Q->motion) sysMotionStart(Q->motion, 0, 0);
    // Stores the choice for later readers, such as the check that keeps the partner from being
    // dropped to the bench.
    SetPiecePartner = uint8_t(q);
    // Taker and partner are skipped, so neither is parked even if one of them is person 12.
    // Everyone else goes to the bench, including a disabled keeper.
    for (int i = MT_PERSONS - 1; i >= 1; i--) {
        if (i == p->index || i == q) continue;
        PersonRecord* r = mtPersonAt(i);
        if (i == 12 && taiIsPersonEnabled(12)) {
            // The defending keeper on his line.
            r->pos[0] = 13337.0f;
            r->pos[2] = 0.0f;
            if (r->motion) sysMotionStart(r->motion, 276, 2);
        } else {
            park(r);
        }
    }
    ballUpdateInPlay();
}

// Does one step of the walk first and looks at the enabled flag afterwards, so a person called
// back still gets this step's movement before his state changes.
int taiState255(int person) {
    PersonRecord* p = mtPersonAt(person);
    if (mtGameModeWord == 5 && mtMode5IsSub0Kind1() && p->index != 12) return 1;
    p->ballActionPending = 3;
    const float bx = taiMode5ParkX(p->index), bz = taiMode5ParkZ(p->index);
    mtBall->meetX = bx;
    mtBall->meetZ = bz;
    // The 64-bit differences keep the squares from overflowing.
    const int64_t dx = int64_t(bx) - int64_t(p->pos[0]), dz = int64_t(bz) - int64_t(p->pos[2]);
    const int32_t D = int32_t(std::sqrt(double(dx * dx + dz * dz)));
    // Within 32 units he counts as arrived; without this margin he would keep correcting for tiny
    // distances.
    if (D >= 32) {
        const uint32_t to = mtAngleTo(p->pos[0], p->pos[2], bx, bz);
        const int32_t speed = int32_t(float(D) * mtFrameRateFactor);
        // The last 256 units use the guarded run step.
        if (D < 257) plRunStepGuarded(person, to, p->angleToBall, speed, D);
        else plRunMotionStep(person, to, p->angleToBall, speed, D);
    } else {
        const int motion = mtMode5IsSub1() || !taiMode5ParkSeated(p->index) ? kStandMotion : kSeatedMotion;
        // Started only when it differs, so a seated or standing motion is not set back to its
        // first frame on every step.
        if (p->motion && p->motion->motionId != motion) sysMotionStart(p->motion, motion, 0);
        p->facing = kBenchFacing;
        plDecelerate(person, 1024);
    }
    if (!taiIsPersonEnabled(person)) return 0;
    // A non-zero formation slot means an outfield player. Slot 0 is the keeper, who needs a
    // goalkeeping state instead.
    if (p->formationPos != 0) {
        p->actionState = ACT_7_MOVE_TO_POSITION;
        p->actionStep = 0;
        return p->formationPos;
    }
    const uint32_t k = mtMode5SubKind();
    const bool attempt = mtMode5IsSub0() && k >= 1 && k <= 4;
    if (attempt) {
        const PersonRecord* kicker = mtPerson(SetPieceKicker);
        // The keeper facing the kick gets the free-kick placement; the kicker's own keeper waits
        // far up his own half, away from the play.
        if ((kicker->side & 1) != (p->side & 1)) {
            spPlaceKeeperForFreeKick();
        } else {
            const float s = p->side & 1 ? -1.0f : 1.0f;
            // Drawn in separate statements to fix the order in which the random stream is used.
            const int32_t rx = mtRandom(768);
            const int32_t rz = mtRandom(256);
            // Side 0 with a draw of 700 gets x = -8541; side 1 gets the mirrored 8541.
            p->targetX = s * float(rx - 9241);
            p->targetZ = float(rz);
        }
        // Copied after either branch, so the keeper's own target agrees with the general one.
        p->gkTargetX = int16_t(p->targetX);
        p->gkTargetZ = int32_t(p->targetZ);
        p->gkReadyMode = 0;
        p->gkBallThreat = 0;
    }
    p->actionState = GK_130_READY;
    p->actionStep = 0;
    return 0;
}

int taiIsBeforeBenchLine(int side, float z) {
    (void)side;  // both sides sit on one bench line
    return z < taiMode5ParkZ(firstOf(side)) - 10.0f ? 1 : 0;
}

float PrevPositions[24][3];

// Slot 0 is the ball and person i is slot i + 1, the same offset the effects use to read it.
void taiStorePositions() {
    std::memcpy(PrevPositions[0], mtBall->pos, sizeof PrevPositions[0]);
    for (int i = 0; i < 23; i++) std::memcpy(PrevPositions[1 + i], mtPersonAt(i)->pos, sizeof PrevPositions[0]);
}

namespace {
// Ground height of the ball's centre; a person stands at 0 (heights grow downwards).
constexpr int32_t kBallGroundY = -28;
const float kSplashScale = std::sqrt(2700.0f);  // ball travel per unit of splash strength
const float kSprayScale = std::sqrt(512.0f);    // a person's travel per unit of spray strength
constexpr int64_t kDryStepMove2 = 16777216;     // a dry pitch: more than 4096 units moved (squared)
constexpr int kFootA = 12, kFootB = 13;          // the foot joints (B when mirrored)
constexpr int32_t kStepBehind = 32;
constexpr uint32_t kStepChance = 66;             // in 100, on the display's own stream

// In these situations the ball's point is taken from the replay instead of the live ball record.
bool replaySituation(int s) { return s == 11 || s == 13 || s == 14; }

// Truncated coordinate differences, so an unmoved point is exactly 0.
void moved(const float* now, const float* before, int32_t d[3]) {
    for (int a = 0; a < 3; a++) d[a] = int32_t(now[a]) - int32_t(before[a]);
}

// A zero vector yields a zero direction instead of a division by zero.
void unit(const int32_t d[3], float out[3]) {
    const float len = std::sqrt(float(int64_t(d[0]) * d[0] + int64_t(d[1]) * d[1] + int64_t(d[2]) * d[2]));
    for (int a = 0; a < 3; a++) out[a] = len > 0.0f ? float(d[a]) / len : 0.0f;
}

// Strength follows the distance travelled since the last step, then is adjusted by how steeply the
// ball came down.
void ballSplash(const float ref[3]) {
    int32_t d[3];
    moved(ref, PrevPositions[0], d);
    const int32_t drop = d[1];  // heights grow downwards: a falling ball drops by a positive amount
    // Smaller heights are higher up, so this rejects a ball above the grass as well as one that is
    // rising.
    if (int32_t(ref[1]) < kBallGroundY || drop < 0) return;
    const int64_t d2 = int64_t(d[0]) * d[0] + int64_t(d[1]) * d[1] + int64_t(d[2]) * d[2];
    if (d2 == 0) return;
    float strength = float(int32_t(std::sqrt(double(d2)))) / kSplashScale;
    // A drop of 36 or more gives full strength however short the travel.
    if (strength > 1.8f || drop >= 36) strength = 1.8f;
    // Flat rolling is damped. Travel 104 with no drop gives 2.0, capped to 1.8, then 1.62 - 0.8 =
    // 0.82. Travel 52 gives 1.0, then 0.1, which is below the limit and makes no splash.
    if (drop < 12) strength = strength * 0.9f - float(12 - drop) * 0.06666667f;
    if (strength < 0.3f) return;
    float dir[3];
    unit(d, dir);
    const float at[3] = {ref[0], 0.0f, ref[2]};
    fxSpawnBallSplash(at, dir, strength);
}

// A footstep on the loop's stride points, or inside the section of a class 0..2
// motion run straight ahead; two times in three on the display's stream.
bool footstep(const PersonRecord& p, const MotionCtrl* c, const MotionHeader* h) {
    const int pos = sysMotionGetPos(c);
    const bool loop = (h->flags & MOTION_LOOP) != 0;
    const int cls = h->kindByte >> 1;
    const bool straight = cls <= 2 && c->frame >= float(sysMotionSectionStart(c->motionId)) &&
                          c->frame <= float(sysMotionSectionEnd(c->motionId)) &&
                          mtAngleDiffAbs(p.facing, p.moveDir) < 9;
    if (!loop && !straight) return false;
    // The position windows lie at the start, the middle and the end of the motion, one for each
    // foot contact of a stride.
    if (!(pos <= 200 || (pos >= 4800 && pos <= 5200) || pos >= 9800)) return false;
    return sysRandom(100) < kStepChance;
}

// A dry pitch throws up turf on footsteps; a wet one sprays on certain motions at one marked
// frame. A person who has not moved across the ground gets neither.
void personEffects(int i, bool wet) {
    PersonRecord& p = *mtPersonAt(i);
    MotionCtrl* c = p.motion;
    if (!c || !mtMotionCtrlInPlay(c) || p.pos[1] < 0.0f) return;
    const EngineObject* obj = mtMotionCtrlObject(c);
    if (obj && obj->type == MT_MODEL_OUTFIELD) return;
    // During a replay the header is looked up again from the motion id, so it matches the motion
    // being shown.
    if (mtGetSeqState(SEQ_1_SITUATION) == SIT_11_REPLAY) c->header = sysMotionGetHeader(c->motionId);
    const MotionHeader* h = c->header;
    if (!h) return;
    int32_t d[3];
    moved(p.pos, PrevPositions[1 + i], d);
    // Only movement across the ground counts, for both the distance and the direction.
    d[1] = 0;
    const int64_t d2 = int64_t(d[0]) * d[0] + int64_t(d[2]) * d[2];
    if (d2 == 0 || (!wet && d2 <= kDryStepMove2)) return;
    if (!wet) {
        if (!footstep(p, c, h)) return;
        // Adding half a turn points behind him: facing 0 puts the clod 32 units lower in x.
        const uint32_t back = uint32_t(p.facing) + 0x8000u;
        const float at[3] = {p.pos[0] + float(mtCosMul(back, kStepBehind)), 0.0f,
                             p.pos[2] + float(mtNegSinMul(back, kStepBehind))};
        // The helpers return whole numbers, so the direction is scaled by 256 and divided back to
        // keep its fraction.
        const float dir[3] = {float(mtCosMul(p.facing, 256)) / 256.0f, 0.0f, float(mtNegSinMul(p.facing, 256)) / 256.0f};
        fxSpawnTurfClod(at, dir);
        return;
    }
    const int cls = h->kindByte >> 1;
    const bool kick = cls == 3 || cls == 4;
    // The end frame is header byte 3 in units of 2 frames; a motion without one never sprays.
    if (!(kick || cls == 5 || cls == 10) || h->spare3 == 0 || !sysMotionIsAtFrame(c, float(2 * h->spare3))) return;
    // Travel of 34 units or more reaches the upper limit of 1.5; very slow movement still gets
    // 0.2.
    const float strength = std::clamp(float(int32_t(std::sqrt(double(d2)))) / kSprayScale, 0.2f, 1.5f);
    if (kick) {
        // Leaves the foot's position in BodyPoint, which the splash below reads, so nothing may
        // come between them that changes it.
        actBoneWorldPos(i, c->mirror ? kFootB : kFootA);
        const float up[3] = {0.0f, 16.0f, 0.0f};
        fxSpawnBallSplash(BodyPoint, up, strength);
    } else {
        float dir[3];
        unit(d, dir);
        fxSpawnBallSplash(p.pos, dir, strength);
    }
}
}  // namespace

void fxPitchSplashStep() {
    if (fxIsEnabled()) {
        float ref[3];
        if (replaySituation(mtGetSeqState(SEQ_1_SITUATION))) rpReplayBallPoint(ref);
        else std::memcpy(ref, mtBall->pos, sizeof ref);
        const bool wet = recIsWeatherPitch() != 0;
        if (wet) ballSplash(ref);
        // Persons are split by odd and even index over alternate frames, which halves the work per
        // step.
        for (int i = 0; i < MT_PERSONS; i++)
            if ((uint32_t(i) & 1u) == (mtFrameCounter & 1u)) personEffects(i, wet);
    }
    // Done even with effects switched off, so switching them on does not show a long jump as one
    // step's movement.
    taiStorePositions();
}

// Each surface point away from a normal 100 moves the ball's rolling factor by 2 %.
void taiSetupPitchSurface() {
    recInitPitchWeather();
    // A surface of 110 gives 1.2 times the base factor, 90 gives 0.8 and 100 leaves it unchanged.
    mtBall->rollFriction = (float(fxGetPitchSurface() - 100) * 0.02f + 1.0f) * ballFrictionBase;
    std::memset(PrevPositions, 0, sizeof PrevPositions);
}

namespace {
constexpr uint16_t kLockedKeepMotion = 302;

bool keptForTheAttempt(const PersonRecord* p) {
    if (mtMode5SubKind() == 1 && (p->index == m5Attempt.persons[0] || p->index == m5Attempt.persons[1])) return true;
    if (p->actionState == ACT_5_KICK) return true;
    if (p->actionState == ACT_253_STOPPAGE_STAND && (p->index == SetPieceKicker || p->index == SetPiecePartner))
        return true;
    // A lock normally protects a person, but not while he plays the one motion excepted here. A
    // locked person without a motion controller stays protected.
    return taiIsPersonLocked(p->index) && !(p->motion && p->motion->motionId == kLockedKeepMotion);
}

// Pad slots of 8 and above mean the record has no pad, so its person is free to be taken.
bool heldByOtherRecord(int person, int self) {
    for (int k = 0; k < PAD_CONTROL_RECORDS; k++)
        if (k != self && PadControlRecords[k].padSlot < 8 && PadControlRecords[k].person == person) return true;
    return false;
}
}  // namespace

// Works in two passes: all states are settled first, then the controllers are moved, so no pad is
// handed to a player who is about to be dropped.
void taiMode5DropDisabled() {
    for (int i = 1; i <= 22; i++) {
        PersonRecord* p = mtPersonAt(i);
        if (keptForTheAttempt(p)) continue;
        // Whoever owns the ball stays until a later call finds him without it. Persons already
        // inactive are passed over so their step is not reset.
        if (taiIsPersonEnabled(i) || p->actionState >= ACT_255_INACTIVE || BallOwner == i) continue;
        p->actionState = ACT_255_INACTIVE;
        p->actionStep = 0;
        // Nobody on the way to the bench may remain recorded as holding the ball.
        if (BallHolder == i) BallHolder = 0;
    }
    for (int k = 0; k < PAD_CONTROL_RECORDS; k++) {
        PadControlRecord& r = PadControlRecords[k];
        if (r.padSlot >= 8 || r.person < 1 || r.person > 22 || mtPersonAt(r.person)->actionState != ACT_255_INACTIVE) continue;
        const int first = r.person <= 11 ? 1 : 12;
        // Begins with the side's second person, so the keeper's place is never given to a pad. A
        // pad on a dropped person 5 tries 2 to 11 in order; if none is free, the record keeps
        // person 5.
        for (int i = first + 1; i < first + 11; i++) {
            if (mtPersonAt(i)->actionState == ACT_255_INACTIVE || heldByOtherRecord(i, k)) continue;
            r.person = uint8_t(i);
            break;
        }
    }
}

int taiMode5NextAttempt() {
    // Set before the branch, so a goal marks the attempt as done for every sub-kind.
    if (m5Attempt.scored) m5Attempt.done = 1;
    const uint32_t kind = mtMode5SubKind();
    if (kind == 1 || kind == 2) {
        mtHudRequest00Set(0);
        mtSetSeqState(SEQ_1_SITUATION, SIT_13_TEAM_AI);
        return 1;
    }
    taiMode5SetCornerSpot();
    return 0;
}

PlacementXZ PlacementCursor;
PlacementXZ PlacementPoint;
uint8_t PlacementRepeat;

namespace {
constexpr float kGroundY = -28.0f;        // the ball resting on the grass
constexpr int32_t kCursorStep = 64;       // per step while a direction is held
constexpr uint32_t kConfirmButtons = 0x40000008u;
constexpr int kPlacementCamera = 23;
constexpr uint8_t kFadeSpeed = 16;
constexpr int kRefusedSound = 1;          // match sound event of a refused move

// Switches the motion and the visible object together. While off, the person also disappears from
// the side counts.
void showPerson(PersonRecord* p, uint8_t on) {
    if (!p->motion) return;
    p->motion->active = on;
    if (EngineObject* o = mtMotionCtrlObject(p->motion)) objSetVisible(o, on);
}

void putBall(int32_t x, int32_t z) {
    BallRecord& b = *mtBall;
    // The previous position is set too, so the jump does not look like travel.
    b.pos[0] = b.prevPos[0] = float(x);
    b.pos[1] = b.prevPos[1] = kGroundY;
    b.pos[2] = b.prevPos[2] = float(z);
}

// Pitch directions are the pad's turned half round unless the view is.
uint32_t placementDir(uint32_t bits) {
    if (ViewOrientation == 32768) return bits;
    uint32_t out = 0;
    if (bits & PAD_UP) out |= PAD_DOWN;
    if (bits & PAD_DOWN) out |= PAD_UP;
    if (bits & PAD_LEFT) out |= PAD_RIGHT;
    if (bits & PAD_RIGHT) out |= PAD_LEFT;
    return out;
}

// The pad that places: side 0's main pad, else a controller in use (bound to
// person 1 for the step), else pad 0.
int placementPad() {
    // A main pad that is set wins without any record being changed; only the fallback search binds
    // one.
    if (teamMainPad[0] < 8) return teamMainPad[0];
    for (PadControlRecord& r : PadControlRecords)
        if (r.padSlot < 8) {
            r.person = 1;
            return r.padSlot;
        }
    return 0;
}

// Repeats every step until the screen has faded out and the display request is accepted, so the
// players vanish and the ball jumps unseen.
void placeStart() {
    mtPlayHoldByte = 0;
    mtBall->speed = 0;
    if (!sysFade(1, kFadeSpeed) || !mtHudRequest11Mark()) return;
    mtGoalNetSetRestFlag();
    mtRequestCameraMode(0);
    // The partner's team gets possession; without a valid partner it is team 0.
    const int partnerTeam = mtIsValidPerson(SetPiecePartner) ? mtPersonAt(SetPiecePartner)->team & 1 : 0;
    SideOutOfPossession[partnerTeam] = 0;
    SideOutOfPossession[partnerTeam ^ 1] = 1;
    for (int i = 1; i <= 22; i++) showPerson(mtPersonAt(i), 0);
    mtBall->state = 0;
    putBall(PlacementPoint.x, PlacementPoint.z);
    KickLandingPoint[0] = KickLandingPoint[1] = BALL_POINT_NONE;
    mtAdvanceSeqState(SEQ_2_STEP);
    mtHudRequest26Set(1);
    // Comes after the ball has been put down, because the distance depends on its new spot.
    spMetresToGoal(SetPieceKicker);
    PlacementRepeat = 0;
    mtHudRequest07Set();
}

void placeMove() {
    mtRequestCameraMode(kPlacementCamera);
    // Input is ignored until the picture has faded in.
    if (!sysFade(0, kFadeSpeed)) return;
    // The cursor restarts from the ball on each step, so refused moves do not add up while a
    // direction is held against an edge.
    PlacementCursor = {int16_t(mtBall->pos[0]), int16_t(mtBall->pos[2])};
    // Must precede the choice of pad, which may bind a record to person 1 again.
    for (int k = 0; k < PAD_CONTROL_RECORDS; k++) taiClearControllerPerson(k);
    const int pad = placementPad();
    const PadInputSlot& in = MatchInputBlock[pad];
    const uint32_t dir = placementDir(in.held & PAD_DIR_BITS);
    // Lets the refusal sound play once per push. At 60 frames a second each refused step sets the
    // timer back to 40, so the sound is ready again only after 40 steps without a refusal.
    if (PlacementRepeat == 1 || PlacementRepeat == 2) {
        if (mtSituationTimer > 0) mtSituationTimer--;
        if (mtSituationTimer == 0) PlacementRepeat = 0;
    }
    // Checked before movement, so a direction held together with the button does not shift the
    // confirmed spot.
    if (in.pressed & kConfirmButtons) {
        mtAdvanceSeqState(SEQ_2_STEP);
        return;
    }
    int32_t x = PlacementCursor.x, z = PlacementCursor.z;
    if (dir & PAD_LEFT) x -= kCursorStep;
    if (dir & PAD_RIGHT) x += kCursorStep;
    if (dir & PAD_UP) z -= kCursorStep;
    if (dir & PAD_DOWN) z += kCursorStep;
    PlacementCursor = {int16_t(x), int16_t(z)};
    // Both axes are judged together: a diagonal move with one bad axis is refused whole, and the
    // ball does not slide along the edge.
    if (taiPlacementAccepted(x, z)) {
        putBall(x, z);
        spMetresToGoal(SetPieceKicker);
        return;
    }
    mtSituationTimer = uint32_t(2 * mtFramesPerSecond / 3);
    if (PlacementRepeat == 0) sndPlayMatchEvent(kRefusedSound);
    PlacementRepeat = 2;
}

void placeConfirm() {
    if (!sysFade(1, kFadeSpeed)) return;
    for (int i = 1; i <= 22; i++) {
        // Players without a usable squad record stay hidden, as the first step left them.
        const SquadParamRecord* r = mtPersonSquad(mtPersonAt(i));
        if (r && r->usable) showPerson(mtPersonAt(i), 1);
    }
    // Remembered so that the next placement starts from this spot.
    PlacementPoint = {int16_t(mtBall->pos[0]), int16_t(mtBall->pos[2])};
    mtPlayHoldByte = 0;
    if (mtGameModeWord != 5 || !mtMode5IsSpecialTask()) {
        SetPieceKicker = 12;
        SetPiecePartner = 1;
    }
    plRefreshControllerSlots();
    RestartPoint[0] = mtBall->pos[0];
    RestartPoint[2] = mtBall->pos[2];
    // In sub-kind 2 a spot inside a penalty area turns the attempt into a penalty, with all
    // players parked first; any other case becomes a free kick.
    if (recPenaltyAreaSide(RestartPoint[0], RestartPoint[2]) != 0 && mtMode5SubKind() == 2) {
        for (int i = 1; i <= 22; i++) park(mtPersonAt(i));
        mtRestartKind = 3;
        mtSetSeqState(SEQ_1_SITUATION, SIT_24_PENALTY);
        return;
    }
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
}
}  // namespace

int taiPlacementAccepted(int32_t x, int32_t z) {
    const int32_t az = z < 0 ? -z : z;
    if (az >= 8633 || x < -12057 || x > 13369) return 0;
    // Beyond x = 10649 the strip in front of the goal is closed: (11000, 2000) is refused, while
    // (11000, 2400) and (10649, 0) are accepted.
    return x <= 10649 || az >= 2344 ? 1 : 0;
}

void taiSituationPlaceBall() {
    switch (mtGetSeqState(SEQ_2_STEP)) {
    case PLACE_0_START: placeStart(); return;
    case PLACE_1_MOVE: placeMove(); return;
    default: placeConfirm(); return;
    }
}
