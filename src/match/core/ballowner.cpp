// Ball ownership, the touch histories, the play case and the per-frame ball
// update of open play.
#include "match/core/ballowner.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "match/camera/camera.h"
#include "match/camera/matchrules/balloff.h"
#include "match/control/control.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/foul.h"
#include "match/core/person.h"
#include "match/core/reception.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

// Keeps who has the ball and who touched it last, and advances the ball one step per call in open
// play. Events outside the step write the shared globals, the play case and the ball record:
// taking hold of the ball, a push of a new toucher, a change of touch kind. ballUpdateInPlay then
// reads them, moves the ball, lets touches and collisions act on it and predicts the new path. In
// the owner and holder 0 means nobody, while 255 marks an empty history slot or no person in the
// play case. A toucher has to be pushed before ballNoteToucher runs, since that reads the newest
// entry.
uint8_t BallOwner;
uint8_t BallHolder;
uint8_t CurrentToucher;
uint8_t LastTaker;
uint8_t ToucherMark;
uint8_t LastToucherHistory[10];
uint32_t LastToucherAges[10];
uint8_t SideOutOfPossession[2];
int32_t BallLandingPoint[2];
int32_t BallAimPoint[2] = {BALL_POINT_NONE, BALL_POINT_NONE};
int32_t KickLandingPoint[2];
uint8_t CameraFollowState;
uint32_t KickMomentTimer;
uint8_t ReceptionGuard;
uint8_t ToucherStreak;
uint8_t PrevToucherStreak;
float BallTouchTimer;
uint8_t FrameStepTable[33];
uint8_t RestartTouched;

namespace {
PlayCaseRecord gPlayCase;

// T is deduced from both the array and the value, so callers cast to the exact element type. The
// oldest entry drops out.
template <typename T, size_t N>
void shiftIn(T (&history)[N], T value) {
    // The ranges overlap, so this has to be memmove; memcpy would be undefined here.
    std::memmove(&history[1], &history[0], sizeof(T) * (N - 1));
    history[0] = value;
}

uint32_t motionOf(uint32_t person) {
    const MotionCtrl* m = mtPerson(person)->motion;
    return m ? m->motionId : MOTION_NONE;
}
}  // namespace

PlayCaseRecord* const mtPlayCase = &gPlayCase;

void ballOwnerReset() {
    BallOwner = BallHolder = CurrentToucher = LastTaker = 0;
    // Mark and newest history entry are both 255 after a reset, so CurrentToucher becomes 255 and
    // the update falls back to BallOwner.
    ToucherMark = 255;
    std::memset(LastToucherHistory, 255, sizeof LastToucherHistory);
    std::memset(LastToucherAges, 0, sizeof LastToucherAges);
    SideOutOfPossession[0] = SideOutOfPossession[1] = 0;
    BallLandingPoint[0] = BallLandingPoint[1] = BALL_POINT_NONE;
    KickLandingPoint[0] = KickLandingPoint[1] = BALL_POINT_NONE;
    BallAimPoint[0] = BallAimPoint[1] = BALL_POINT_NONE;
    CameraFollowState = 0;
    KickMomentTimer = 0;
    ReceptionGuard = 0;
    ToucherStreak = PrevToucherStreak = 0;
    BallTouchTimer = 0.0f;
    RestartTouched = 0;
    std::memset(&gPlayCase, 0, sizeof gPlayCase);
    gPlayCase.current.person = 255;
    BallRecord& b = *mtBall;
    std::fill(std::begin(b.prevTouchKinds), std::end(b.prevTouchKinds), uint16_t(255));
    std::memset(b.kindHistory, 255, sizeof b.kindHistory);
    std::memset(b.toucherHistory, 255, sizeof b.toucherHistory);
    mtFillFrameStepTable();
}

// Until this has run the table is all zero and mtSteps gives 0 for any count up to 32.
void mtFillFrameStepTable() {
    for (int n = 0; n <= 32; n++) {
        const int s = taiFramesToSteps(n);
        FrameStepTable[n] = static_cast<uint8_t>(s < 0 ? 0 : s > 255 ? 255 : s);
    }
}

// The table covers 32 frames; a longer count is converted, never clamped to
// the table's last entry (a byte at the most).
uint8_t mtSteps(int frames) {
    if (frames < 0) frames = 0;
    if (frames <= 32) return FrameStepTable[frames];
    const int steps = taiFramesToSteps(frames);
    return uint8_t(steps > 255 ? 255 : steps);
}

// The flag is 1 for the side without the ball. After a reset both are 0, so neither side counts as
// out of possession.
void ballGivePossession(uint32_t person) {
    const int side = mtPerson(person)->team & 1;
    SideOutOfPossession[side] = 0;
    SideOutOfPossession[side ^ 1] = 1;
}

int32_t mtReachHeight(uint32_t person, int32_t k) {
    // Heights are negative upwards. The product is formed before the division because k / 183
    // alone would be 0 for small k: a body size of 30 with k = 64 gives -178 * 64 / 183 = -62.
    return (-148 - mtBodySizeAbility(mtPersonSquad(mtPerson(person)))) * k / 183;
}

void ballSetHolder(uint32_t person) {
    const PersonRecord* p = mtPerson(person);
    gPlayCase.current.person = static_cast<uint8_t>(person);
    gPlayCase.current.stage = 0;
    gPlayCase.current.x = p->pos[0];
    gPlayCase.current.y = p->pos[1];
    gPlayCase.current.z = p->pos[2];
    ballSetHeightFlags();
    BallHolder = BallOwner = static_cast<uint8_t>(person);
    mtBall->state = BALL_HELD;
    // A play case code that is already set survives; only an empty one becomes 16.
    if (gPlayCase.current.code == 0) gPlayCase.current.code = 16;
}

// Upward speed is negative. At vy = -6100 both launch bits are set (6), at -5700 only the lofted
// one (4), and between -5640 and -4700 none.
void ballSetHeightFlags() {
    const float vy = mtBall->vertSpeed;
    const float y = mtBall->pos[1];
    uint8_t f = 0;
    if (vy > -4700.0f && vy < 3760.0f && y > -224.0f) f |= 1;  // a low ball
    if (vy < -6016.0f) f |= 2;                                 // a steep launch
    if (vy < -5640.0f) f |= 4;                                 // a lofted launch
    // Bits are only added, so flags from earlier calls stay until the play case is cleared.
    gPlayCase.current.heightFlags |= f;
}

// Owner, holder, case code and height flags are left as they are.
void ballSetNoKicker() {
    gPlayCase.current.person = 255;
    gPlayCase.current.stage = 0;
    gPlayCase.current.x = mtBall->pos[0];
    gPlayCase.current.y = mtBall->pos[1];
    gPlayCase.current.z = mtBall->pos[2];
}

void ballNoteToucher(uint32_t touchKind) {
    BallRecord& b = *mtBall;
    const uint8_t last = LastToucherHistory[0];
    const bool newKind = b.touchKind != touchKind;
    // The paired histories shift when either the toucher or the kind changes. A repeat of both
    // adds nothing.
    if (b.toucherHistory[0] != last || newKind) {
        shiftIn(b.kindHistory, static_cast<uint8_t>(touchKind));
        shiftIn(b.toucherHistory, last);
    }
    if (newKind) {
        // This history takes the kind that is ending, with its duration, whereas kindHistory above
        // took the new one; so it must be read before touchKind is overwritten.
        shiftIn(b.prevTouchKinds, b.touchKind);
        shiftIn(b.prevTouchDurations, b.touchDuration);
        b.touchKind = static_cast<uint16_t>(touchKind);
        b.touchDuration = 0;
    }
}

// The touch just played goes into the histories with its toucher; the
// caller has already set its kind.
void mtNoteBallPlayed() { ballNoteToucher(mtBall->touchKind); }

// A throw-in stays a throw only while it flies from the thrower's hands: once
// it comes off a body, or lands and rolls with nobody on it, it is a loose
// ball like any other (the chase leaves a throw to its receiver).
void ballEndThrow() {
    if (mtBall->touchKind == BALL_TOUCH_THROW) ballNoteToucher(BALL_TOUCH_LOOSE);
}

// A pass (kind 1) is read by where it is aimed only while it travels: once
// it lies still in open play with nobody on it, it is a loose ball (closers
// would otherwise cover the aim point and leave the ball lying).
void ballEndRestartPass() {
    if (mtBall->touchKind == BALL_TOUCH_RESTART && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY) ballNoteToucher(BALL_TOUCH_LOOSE);
}

void ballClearTouchKinds() {
    std::fill(std::begin(mtBall->prevTouchKinds), std::end(mtBall->prevTouchKinds), uint16_t(255));
}

// The same person pushed twice takes two slots. The older entry's age stops growing, as only slot
// 0 is counted up.
void mtPushLastToucher(uint32_t person) {
    shiftIn(LastToucherHistory, static_cast<uint8_t>(person));
    shiftIn(LastToucherAges, 0u);
    refTouchFollowUp[0] = refTouchFollowUp[1] = 0;
}

void mtClearLastTouchers() { std::memset(LastToucherHistory, 255, sizeof LastToucherHistory); }

void mtMarkToucher() { ToucherMark = LastToucherHistory[0]; }

void mtMarkKickMoment() {
    KickMomentTimer = static_cast<uint32_t>(taiFramesToSteps(14));
    CameraFollowState = 1;
    // A snapshot, so BallLandingPoint must already hold this kick's landing point.
    KickLandingPoint[0] = BallLandingPoint[0];
    KickLandingPoint[1] = BallLandingPoint[1];
}

void mtShiftToucherStreak() {
    PrevToucherStreak = ToucherStreak;
    ToucherStreak = 0;
}

int mtMotionClassIs6to8(uint32_t person) {
    const MotionCtrl* m = mtPerson(person)->motion;
    if (!m || !m->header) return 0;
    // The lowest bit is dropped, so kind bytes 12 to 17 pass.
    const int c = m->header->kindByte >> 1;
    return c >= 6 && c <= 8;
}

int mtPersonInReceiveMotion(uint32_t person) {
    // The trap and first-touch motions.
    static const uint16_t kReceive[] = {454, 796, 799, 800, 802, 803, 804, 807,
                                        808, 809, 810, 812, 813, 814, 815, 840};
    const uint32_t id = motionOf(person);
    for (uint16_t r : kReceive)
        if (r == id) return 1;
    return 0;
}

int ballUpdateInPlay() {
    BallRecord& b = *mtBall;
    // Saved before the integrator overwrites the live fields.
    for (int i = 0; i < 3; i++) b.prevPos[i] = b.pos[i];
    b.prevDir = b.dir;
    b.prevState = b.state;
    LastToucherAges[0]++;
    b.touchDuration++;

    ReceptionGuard = 0;
    if (BallOwner && !mtPerson(BallOwner)->formationPos)
        ReceptionGuard = (ToucherStreak <= 3 || b.pos[1] < float(mtReachHeight(BallOwner, 64))) ? 1 : 0;

    if (b.possessionCountdown > 1 && (b.touchKind == 1 || b.touchKind == 2))
        b.possessionCountdown--;
    else
        b.possessionCountdown = 1;

    // Until the newest toucher is marked, the one before him still counts as current.
    CurrentToucher = LastToucherHistory[0] != ToucherMark ? LastToucherHistory[1] : LastToucherHistory[0];

    ballIntegrate(&b.speed, 0, &b.state, &b.vertSpeed, &b.pos[0], &b.pos[1], &b.pos[2], &b.dir, &b.spin,
                  &b.curveCounter, &b.curveSide, sysMotionBankPtr->baseFrameStep);
    if (!BallOwner && !BallHolder && (b.state == BALL_ROLLING || b.state == BALL_STOPPED)) ballEndThrow();
    if (!BallOwner && !BallHolder && b.state == BALL_STOPPED) ballEndRestartPass();

    uint32_t p = CurrentToucher;
    if (p == 0 || p == 255) p = BallOwner;
    if (p != 0) {
        const float s = mtPerson(p)->side ? -1.0f : 1.0f;
        // Path entry 0 still comes from the last prediction, as the path is renewed only at the
        // end of this function.
        b.goalwardAngle = static_cast<uint16_t>(mtAngleTo(b.predX[0], b.predZ[0], s * 13465.0f, 0.0f));
    }

    // A countdown of 3 skips reception for three calls; the fourth runs it.
    if (b.contactCountdown)
        b.contactCountdown--;
    else
        ballReceiveStep();
    if (b.reachCountdown) b.reachCountdown--;

    taiBallFrameCollisions();
    taiNoteGoalLineCrossing();
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) ballOffPitchContact();
    // Comes after reception and collisions, so the path starts from the ball's final position and
    // speed this step.
    ballPredictPath(taiFramesToSteps(BALL_PREDICT_STEPS));
    return plRefCaseCommit();
}
