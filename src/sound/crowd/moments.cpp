// The crowd's watchers of play's moments: a shot and what became of it, a
// passing move, a cross in the air, an attack deep in the other half, a
// goal kick or corner, offside, a throw-in, a lead before the kick-off, a
// chance, the shoot-out's kicks, saves, and the supporters' roar while the
// ball is near goal. Each detects its moment, plays the reaction its table
// gives for the variant it found, holds it for a time or while its moment
// lasts, and stops it.
#include <cmath>

#include "match/actions/attacktests.h"
#include "match/camera/records/teamrecords.h"
#include "match/control/chanttests.h"
#include "match/control/control.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/situations.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/crowdreads.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/offside.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/pitch.h"
#include "match/core/proximity.h"
#include "match/core/reads.h"
#include "match/core/scenepersons.h"
#include "match/core/seqstate.h"
#include "match/core/sharedwords.h"
#include "match/core/shootout.h"
#include "match/core/situation.h"
#include "match/scenes/framework/stoptests.h"
#include "match/scenes/framework/subnote.h"
#include "sound/crowd.h"
#include "sound/crowd/watch.h"
#include "sound/soundrandom.h"

namespace {

constexpr uint32_t kNone = CROWD_WATCH_NONE;

// ---- what the watchers read of the match ----

uint8_t situation() { return mtGetSeqState(SEQ_1_SITUATION); }
uint8_t subState() { return mtGetSeqState(SEQ_2_STEP); }
bool inPlay() { return mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY; }
bool openPlay() { return situation() == SIT_1_OPEN_PLAY; }
uint32_t fps() { return uint32_t(mtFpsOr60()); }
uint8_t supporters(int team) { return crowdSideFlag(team & 1); }
uint8_t personOf(uint8_t p) { return uint8_t(p == MT_PERSON_NONE ? 1 : p % MT_PERSONS); }
int teamOf(uint8_t person) { return mtPerson(personOf(person))->team & 1; }

const PlayCaseBlock& caseEntry(int i) { return mtPlayCase->history[i]; }
uint32_t caseKind() { return caseEntry(0).code; }
// The person of the latest play case, 0 when none.
uint8_t casePerson() {
    const uint8_t p = caseEntry(0).person;
    return p == MT_PERSON_NONE || p >= MT_PERSONS ? 0 : p;
}
// Frames since an entry of the case was committed.
uint32_t ageOf(const PlayCaseBlock& e) { return mtFrameCounter - e.frameNo; }
bool atTheClock() { return caseEntry(0).frameNo == mtFrameCounter; }
// How far a person stands into the half he attacks.
float forward(uint8_t person) {
    const PersonRecord* p = mtPerson(person);
    return mtSideSign(p) * p->pos[0];
}
// The end of the pitch a person attacks: 0 the goal at +x, 1 the one at -x.
int attackedEnd(uint8_t person) { return mtPerson(person)->side & 1; }
// The goalkeeper whose goal is at the ball's end, or at the other end.
constexpr uint8_t kGoalkeepers[2] = {1, 12};
uint8_t keeperAtBallEnd(bool far) {
    for (uint8_t k : kGoalkeepers) {
        const bool near = mtSideSign(mtPerson(k)) * mtBall->pos[0] <= 0.0f;
        if (near != far) return k;
    }
    return kGoalkeepers[far ? 1 : 0];
}

// ---- the table every detector watcher runs on ----

enum StopRule : uint8_t {
    STOP_ALWAYS,         ///< the reaction is stopped at the release
    STOP_NEVER,          ///< it plays out by itself
    STOP_UNLESS_SHARED,  ///< stopped unless another watcher plays it too
};
constexpr int8_t kRandomMori = -2;  // MORI_03 or MORI_04 at random, unless another watcher plays it
struct Sound {
    int8_t reaction, second;  // -1 none
};
struct Moment {
    uint16_t id;
    uint32_t (*detect)(CrowdWatch& w);      ///< the variant found, kNone nothing
    const Sound* sounds;                    ///< by variant
    uint8_t variants;
    uint32_t (*seconds)(uint32_t variant);  ///< the hold's first wait, null none
    bool (*counts)();                       ///< the wait counts down only while this holds; null always
    bool (*held)(const CrowdWatch& w);      ///< after the wait, held while this holds; null not at all
    StopRule (*stop)(uint32_t variant);     ///< null: STOP_ALWAYS
    bool (*cut)(const CrowdWatch& w);       ///< ends the hold at once, wait or not; null never
};

template <uint32_t N>
uint32_t secondsOf(uint32_t) { return N; }
StopRule unlessShared(uint32_t) { return STOP_UNLESS_SHARED; }

// ---- 14: a shot, once it is known where it went ----

// A shot the supporters of the shooter's side see on target brings cheers
// or clapping, from the others boos; a shot of the second kind the
// supporters clap, the others murmur.
uint32_t shotDetect(CrowdWatch& w) {
    const uint8_t p = casePerson();
    if (p && plIsShooting(p)) w.person = p;
    if (!w.person) return kNone;
    const bool own = supporters(teamOf(w.person)) != 0;
    switch (plShotOutcome(w.person, nullptr)) {
    case 1: return own ? sndRandom(4) : 4 + sndRandom(3);
    case 2: return own ? 1 : 7;
    default: return kNone;  // pending, or another outcome: wait
    }
}
constexpr Sound kShotSounds[] = {{CR_8_GOOD_01, -1},  {CR_10_GOOD_03, -1}, {CR_26_CLAP_01, -1},
                                 {CR_33_CLAP_02, -1}, {CR_5_BOO_01, -1},   {CR_6_BOO_02, -1},
                                 {CR_7_BOO_03, -1},   {CR_40_MORI_05, -1}};

// ---- 15: a passing move by one side, or a case of kind 7 ----

constexpr uint32_t kCaseMoveEnd = 2, kCaseKind7 = 7;
constexpr uint8_t kKind7Values[MT_CASE_ENTRIES] = {1, 1, 4};
uint32_t moveDetect(CrowdWatch&) {
    const uint8_t p = casePerson();
    if (!p) return kNone;
    const int team = teamOf(p);
    const bool own = supporters(team) != 0;
    // Every entry up to the move's end by the case person's team.
    for (int i = 0; i < MT_CASE_ENTRIES; i++) {
        const PlayCaseBlock& e = caseEntry(i);
        if (e.person == 0 || e.person >= MT_PERSONS || teamOf(e.person) != team) break;
        if (e.code != kCaseMoveEnd) continue;
        if (ageOf(e) <= 2 * fps()) return own ? sndRandom(2) : 2;
        break;
    }
    if (caseKind() != kCaseKind7 || ageOf(caseEntry(0)) > fps()) return kNone;
    for (int i = 0; i < MT_CASE_ENTRIES; i++)
        if (mtPlayCaseEntryValue(i) != kKind7Values[i]) return kNone;
    return own ? 4 : 3;
}
constexpr Sound kMoveSounds[] = {
    {CR_26_CLAP_01, -1}, {CR_33_CLAP_02, -1}, {CR_18_BOO_FUE, -1}, {CR_42_CLAP_04, -1}, {CR_37_MORI_02, -1}};
uint32_t moveSeconds(uint32_t v) { return v == 2 ? 5 : 3; }

// ---- 16: a ball played in the air of entry kind 7 or 8 ----

constexpr uint32_t kCasePass = 1;
constexpr uint8_t kEntryAerialA = 7, kEntryAerialB = 8;
bool aerialEntry() { return mtPlayCaseEntryKind() == kEntryAerialA || mtPlayCaseEntryKind() == kEntryAerialB; }
uint32_t aerialDetect(CrowdWatch&) {
    if (!openPlay() || caseKind() != kCasePass || !aerialEntry()) return kNone;
    return ageOf(caseEntry(0)) <= 1 ? 0 : kNone;
}
// Held while the ball is on its way down to where it lands.
bool aerialHeld(const CrowdWatch&) { return BallLandingPoint[0] != BALL_POINT_NONE && caseKind() == kCasePass; }
constexpr Sound kAerialSounds[] = {{CR_38_MORI_03, -1}};

// ---- 17: a kick deep in the opponents' half ----

constexpr uint32_t kCaseKick = 3;
constexpr float kKickForward = 2304.0f;          // into the opponents' half
constexpr int kCrowdedCone = 6;                  // players that crowd the kicker out
constexpr uint32_t kConeHalf = 32, kConeRange2 = 1638400u;  // 1280 units squared
constexpr int kConeOpponents = 1;
constexpr uint32_t kShortCase = 0x1000000;
constexpr int32_t kFastBall = 16384;
constexpr float kKickOutLength = 13521.0f, kKickOutWidth = 8785.0f;  // past the goal line, past the touch line
uint32_t kickDetect(CrowdWatch&) {
    const uint8_t p = casePerson();
    if (caseKind() != kCaseKick || !atTheClock() || !p || forward(p) < kKickForward) return kNone;
    const PersonRecord* k = mtPerson(p);
    if (mtCountPlayersInCone(p, k->refDir, kConeHalf, kConeRange2, kConeOpponents) >= kCrowdedCone) return kNone;
    if (mtPlayCaseValue() < kShortCase) return aerialEntry() && mtPlayCaseFlag() == 1 ? 1 : 2;
    return mtBall->speed > kFastBall ? 0 : kNone;
}
bool kickHeld(const CrowdWatch& w) {
    if (w.variant == 0) return situation() == SIT_9_GOAL_KICK && subState() != 2;
    return caseKind() == kCaseKick && std::fabs(mtBall->pos[0]) <= kKickOutLength &&
           std::fabs(mtBall->pos[2]) <= kKickOutWidth;
}
StopRule kickStop(uint32_t v) { return v == 0 ? STOP_NEVER : STOP_ALWAYS; }
constexpr Sound kKickSounds[] = {{CR_40_MORI_05, -1}, {CR_39_MORI_04, -1}, {CR_38_MORI_03, -1}};

// ---- 18: the goal kick's ball, a kind-11 case, a kind-7 case ----

constexpr float kLowBall = 769.0f, kNearMiddle = 1024.0f;
constexpr uint32_t kCaseKind11 = 11, kFarCase = 0x90000, kNearCase = 16385;  // squared distances
constexpr float kBackPrediction = 9241.0f;  // the predicted ball this far back towards the own goal
uint32_t playDetect(CrowdWatch&) {
    const uint8_t p = casePerson();
    if (!p || !mtPlayCaseFlag()) return kNone;
    const bool own = supporters(teamOf(p)) != 0;
    if (caseKind() == kCaseKick && situation() == SIT_9_GOAL_KICK && subState() == 0) {
        const bool lowMiddle = mtBall->pos[1] < kLowBall && std::fabs(mtBall->pos[2]) <= kNearMiddle;
        return lowMiddle ? (own ? 5 : 6) : (own ? 3 : 4);
    }
    const uint32_t value = mtPlayCaseValue();
    if ((value != 1 && value != 3) || !atTheClock()) return kNone;
    const uint8_t entry = mtPlayCaseEntryValue(0);
    if (caseKind() == kCaseKind11) {
        const bool kinds = entry == 1 || entry == 2 || entry == 6;
        return kinds && mtPlayCaseDistance() > kFarCase ? sndRandom(3) : kNone;
    }
    if (caseKind() != kCaseKind7) return kNone;
    const uint8_t sub = mtPlayCaseEntrySubKind(0);
    if (entry == 1 && (sub == 1 || sub == 2)) return mtPlayCaseDistance() < kNearCase ? (own ? 10 : 9) : (own ? 6 : 5);
    if (entry == 1 && sub == 3) return own ? 6 : 5;
    const float predicted = mtSideSign(mtPerson(p)) * mtBall->predX[BALL_PREDICT_STEPS - 1];
    if (entry == 2 && predicted <= -kBackPrediction) return own ? 7 : 8;
    return kNone;
}
bool playHeld(const CrowdWatch& w) {
    if (w.variant != 3 && w.variant != 4) return false;
    return (situation() == SIT_9_GOAL_KICK && subState() != 2) || situation() == SIT_11_REPLAY;
}
StopRule playStop(uint32_t v) { return v == 3 || v == 4 ? STOP_ALWAYS : STOP_NEVER; }
constexpr Sound kPlaySounds[] = {{CR_11_OH_01, -1},      {CR_12_OH_02, -1},      {CR_13_OH_03, -1},
                                 {CR_42_CLAP_04, -1},    {CR_40_MORI_05, -1},    {CR_14_OH_CLAP_01, -1},
                                 {CR_15_OH_CLAP_02, -1}, {CR_40_MORI_05, -1},    {CR_16_OH_CLAP_04, -1},
                                 {CR_42_CLAP_04, -1},    {CR_37_MORI_02, -1}};

// ---- 19: a goal kick taken at an end whose keeper has no supporters ----

constexpr uint8_t kGoalKickTaken = 2;
uint32_t goalKickDetect(CrowdWatch&) {
    if (!inPlay() || situation() != SIT_9_GOAL_KICK || subState() != kGoalKickTaken) return kNone;
    return supporters(teamOf(keeperAtBallEnd(false))) ? kNone : 0;
}
bool outsideGoalKick() { return situation() != SIT_9_GOAL_KICK; }
constexpr Sound kGoalKickSounds[] = {{CR_18_BOO_FUE, -1}};

// ---- 22: the keeper at the far end at a corner ----

constexpr uint8_t kCornerKeeperStep = 14;
uint32_t cornerDetect(CrowdWatch&) {
    if (!inPlay() || situation() != SIT_4_CORNER || subState() != kCornerKeeperStep) return kNone;
    return supporters(teamOf(keeperAtBallEnd(true))) ? 0 : 1;
}
bool cornerHeld(const CrowdWatch&) { return situation() == SIT_4_CORNER; }
constexpr Sound kCornerSounds[] = {{CR_26_CLAP_01, -1}, {CR_27_EXBOO_01, -1}};

// ---- 23: offside, as its free kick is taken ----

uint32_t offsideDetect(CrowdWatch&) {
    if (!mtIsSituation12KickerReady()) return kNone;
    const uint8_t offender = refOffside.offender;
    return offender < MT_PERSONS && supporters(teamOf(offender)) ? 1 : 0;
}
bool offsideHeld(const CrowdWatch& w) {
    if (w.variant == 0) return mtIsSituation12KickerReady() != 0;
    const uint8_t s = situation();
    return s == SIT_2_FREE_KICK || s == SIT_11_REPLAY || s == SIT_12_FOUL_STOPPAGE || s == SIT_27_RANDOM_POST_STOPPAGE;
}
constexpr Sound kOffsideSounds[] = {{CR_28_OH_CLAP_03, -1}, {CR_18_BOO_FUE, -1}};

// ---- 24: a throw-in ----

uint32_t throwDetect(CrowdWatch&) {
    if (!plRestartTestC()) return kNone;
    return supporters(teamOf(mtPersonByteC)) ? 1 : 0;
}
bool throwHeld(const CrowdWatch&) { return plRestartTestC() != 0; }
constexpr Sound kThrowSounds[] = {{CR_42_CLAP_04, -1}, {CR_7_BOO_03, CR_42_CLAP_04}};

// ---- 26: a supported side ahead before the clock runs ----

uint32_t leadDetect(CrowdWatch&) {
    const uint8_t p = casePerson();
    if (!openPlay() || mtClockRunning || !p) return kNone;
    const int team = teamOf(p);
    return supporters(team) && recGetTeamScore(team, 0) > recGetTeamScore(team ^ 1, 0) ? 0 : kNone;
}
bool openPlayHeld(const CrowdWatch&) { return openPlay(); }
constexpr Sound kLeadSounds[] = {{CR_27_EXBOO_01, -1}};

// ---- 27: the case out wide in the attacking zone, or a side threatening ----

constexpr float kWideCase = 5160.0f;     // off the centre line
constexpr float kZoneReach = 1024.0f;    // the hold's zone reaches this much further
uint32_t zoneVariant(float reach) {
    const uint8_t p = casePerson();
    if (!openPlay() || !p || !mtPlayCaseFlag()) return kNone;
    const PlayCaseBlock& c = caseEntry(0);
    const float x = c.x + mtSideSign(mtPerson(p)) * reach;
    const bool wide = plZoneTest(attackedEnd(p), x, c.z) && std::fabs(c.z) >= kWideCase;
    if (!wide && !plSideThreat(mtPerson(p)->side)) return kNone;
    return supporters(teamOf(p)) ? 0 : 3;
}
uint32_t zoneDetect(CrowdWatch&) { return zoneVariant(0.0f); }
bool zoneHeld(const CrowdWatch&) { return zoneVariant(kZoneReach) != kNone; }
StopRule zoneStop(uint32_t v) { return v == 0 ? STOP_ALWAYS : STOP_NEVER; }
constexpr Sound kZoneSounds[] = {{CR_44_MORI_UP, kRandomMori}, {-1, -1}, {-1, -1}, {CR_41_CTL_MORI_PLUS, -1}};

// ---- 28: a chance while a player has the ball ----

uint32_t chanceDetect(CrowdWatch& w) {
    const uint8_t p = casePerson();
    if (!openPlay() || BallHolder == 0 || !p || !plChanceTest(p)) return kNone;
    if (crowdReactionBusy(CR_44_MORI_UP, w.task)) return kNone;
    return supporters(teamOf(p)) ? 0 : 2;
}
bool chanceHeld(const CrowdWatch&) {
    const uint8_t p = casePerson();
    return p && mtPlayCaseEndByte(mtPerson(p)->side) != 0 && plFocusBeyond3008(p);
}
bool chanceCut(const CrowdWatch&) { return !openPlay() || mtAttackEndFlag(); }
constexpr Sound kChanceSounds[] = {{CR_40_MORI_05, CR_38_MORI_03}, {-1, -1}, {CR_39_MORI_04, -1}};

// ---- 29: the shoot-out's kicks and its end ----

constexpr uint8_t kNoKick = 255, kScored = 1;
uint32_t shootoutDetect(CrowdWatch&) {
    if (!inPlay() || situation() != SIT_8_SHOOTOUT || mtShootoutResult == kNoKick) return kNone;
    const uint8_t kicker = personOf(mtShootout.kicker);
    const bool s = supporters(teamOf(kicker)) != 0;
    const int32_t a = recGetShootoutScore(0), b = recGetShootoutScore(1);
    if (!mtScoreMarginTest(a, b)) {
        if (mtShootoutResult == kScored) return s ? 0 : 1;
        return casePerson() != kicker ? (s ? 2 : 3) : (s ? 4 : 5);
    }
    return supporters(a > b ? 1 : 0) || !s ? 7 : 6;
}
bool shootoutHeld(const CrowdWatch& w) {
    if (mtShootoutResult != kNoKick) return true;
    return w.variant >= 6 && (situation() == SIT_8_SHOOTOUT || PeriodEndFlag);
}
constexpr Sound kShootoutSounds[] = {{CR_17_GOAL_PK_01, -1}, {CR_12_OH_02, -1},  {CR_11_OH_01, -1},
                                     {CR_42_CLAP_04, -1},    {CR_10_GOOD_03, -1}, {CR_7_BOO_03, -1},
                                     {CR_34_END_01, -1},     {CR_35_END_02, -1}};

// ---- 31, 34, 35: the lettered play tests ----

// By the side of the scene record (255 none, side 0's reaction).
uint32_t testHDetect(CrowdWatch&) {
    if (!plPlayTestH()) return kNone;
    return plSceneOutcomeB() == 1 || scrSubNoteChosenSide() != 1 ? 0 : 1;
}
bool testHHeld(const CrowdWatch&) { return plPlayTestH() != 0; }
constexpr Sound kTestHSounds[] = {{CR_33_CLAP_02, CR_8_GOOD_01}, {CR_18_BOO_FUE, CR_6_BOO_02}};

uint32_t testJDetect(CrowdWatch&) { return plPlayTestJ() ? sndRandom(2) : kNone; }
bool testJHeld(const CrowdWatch&) { return plPlayTestJ() != 0; }
constexpr Sound kTestJSounds[] = {{CR_5_BOO_01, -1}, {CR_6_BOO_02, -1}};

uint32_t test35Detect(CrowdWatch&) {
    const int v = plChantTest35();
    return v >= 1 && v <= 3 ? uint32_t(v) : kNone;
}
bool test35Held(const CrowdWatch&) { return plChantTest35() != 0; }
constexpr Sound kTest35Sounds[] = {{-1, -1}, {CR_37_MORI_02, -1}, {CR_27_EXBOO_01, CR_5_BOO_01}, {CR_5_BOO_01, -1}};

// ---- 37: a save ----

uint32_t saveDetect(CrowdWatch&) {
    if (!casePerson()) return kNone;
    switch (plSceneOutcomeA()) {
    case 1: return 0;
    case 2: return 1;
    default: break;
    }
    if (!openPlay()) return kNone;
    switch (plSceneOutcomeB()) {
    case 1: return 2;
    case 2: return 3;
    default: return kNone;
    }
}
constexpr Sound kSaveSounds[] = {{CR_42_CLAP_04, -1}, {CR_6_BOO_02, -1}, {CR_42_CLAP_04, -1}, {CR_6_BOO_02, -1}};

// ---- 21: it watches for nothing, holding its place in the pool ----

uint32_t neverDetect(CrowdWatch&) { return kNone; }

template <size_t N>
constexpr uint8_t count(const Sound (&)[N]) { return uint8_t(N); }

constexpr Moment kMoments[] = {
    {14, shotDetect, kShotSounds, count(kShotSounds), secondsOf<4>, nullptr, nullptr, unlessShared, nullptr},
    {15, moveDetect, kMoveSounds, count(kMoveSounds), moveSeconds, nullptr, nullptr, unlessShared, nullptr},
    {16, aerialDetect, kAerialSounds, count(kAerialSounds), nullptr, nullptr, aerialHeld, nullptr, nullptr},
    {17, kickDetect, kKickSounds, count(kKickSounds), secondsOf<2>, nullptr, kickHeld, kickStop, nullptr},
    {18, playDetect, kPlaySounds, count(kPlaySounds), secondsOf<2>, nullptr, playHeld, playStop, nullptr},
    {19, goalKickDetect, kGoalKickSounds, count(kGoalKickSounds), secondsOf<2>, outsideGoalKick, nullptr, nullptr,
     nullptr},
    {21, neverDetect, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr},
    {22, cornerDetect, kCornerSounds, count(kCornerSounds), nullptr, nullptr, cornerHeld, nullptr, nullptr},
    {23, offsideDetect, kOffsideSounds, count(kOffsideSounds), nullptr, nullptr, offsideHeld, nullptr, nullptr},
    {24, throwDetect, kThrowSounds, count(kThrowSounds), nullptr, nullptr, throwHeld, nullptr, nullptr},
    {26, leadDetect, kLeadSounds, count(kLeadSounds), nullptr, nullptr, openPlayHeld, nullptr, nullptr},
    {27, zoneDetect, kZoneSounds, count(kZoneSounds), nullptr, nullptr, zoneHeld, zoneStop, nullptr},
    {28, chanceDetect, kChanceSounds, count(kChanceSounds), secondsOf<2>, nullptr, chanceHeld, nullptr, chanceCut},
    {29, shootoutDetect, kShootoutSounds, count(kShootoutSounds), nullptr, nullptr, shootoutHeld, nullptr, nullptr},
    {31, testHDetect, kTestHSounds, count(kTestHSounds), nullptr, nullptr, testHHeld, nullptr, nullptr},
    {34, testJDetect, kTestJSounds, count(kTestJSounds), nullptr, nullptr, testJHeld, nullptr, nullptr},
    {35, test35Detect, kTest35Sounds, count(kTest35Sounds), nullptr, nullptr, test35Held, nullptr, nullptr},
    {37, saveDetect, kSaveSounds, count(kSaveSounds), secondsOf<5>, nullptr, nullptr, nullptr, nullptr},
};

const Moment* momentOf(uint16_t id) {
    for (const Moment& m : kMoments)
        if (m.id == id) return &m;
    return nullptr;
}

void momentDetect(CrowdTask* t);
void momentRelease(CrowdTask* t, const Moment& m) {
    CrowdWatch& w = crowdWatchOf(t);
    const StopRule rule = m.stop ? m.stop(w.variant) : STOP_ALWAYS;
    const bool shared = crowdReactionBusy(w.reaction, t) != 0;
    crowdWatchRelease(t, rule == STOP_ALWAYS || (rule == STOP_UNLESS_SHARED && !shared));
    crowdSetHandler(t, momentDetect);
}
void momentHold(CrowdTask* t) {
    const Moment* m = momentOf(t->id);
    if (!m) return;
    CrowdWatch& w = crowdWatchOf(t);
    if (m->cut && m->cut(w)) {
        momentRelease(t, *m);
        return;
    }
    if (w.timer > 0) {
        if (!m->counts || m->counts()) w.timer--;
        if (w.timer > 0) return;
    }
    if (m->held && m->held(w)) return;
    momentRelease(t, *m);
}
void momentDetect(CrowdTask* t) {
    const Moment* m = momentOf(t->id);
    if (!m) return;
    CrowdWatch& w = crowdWatchOf(t);
    const uint32_t v = m->detect(w);
    if (v >= m->variants || m->sounds[v].reaction < 0) {
        w.variant = kNone;
        return;
    }
    int second = m->sounds[v].second;
    if (second == kRandomMori) {
        second = sndRandom(2) ? CR_39_MORI_04 : CR_38_MORI_03;
        if (crowdReactionBusy(second, t)) second = -1;
    }
    crowdWatchPlay(t, v, m->sounds[v].reaction, second);
    if (w.variant == kNone) return;
    w.person = 0;
    w.timer = m->seconds ? m->seconds(v) * fps() : 0;
    crowdSetHandler(t, momentHold);
}

// ---- 5: the kick-off's case ----

constexpr uint32_t kCaseKickOff = 12;
constexpr uint32_t kStartRewatchFrames = 120;
constexpr CrowdTestFn kStartTests[] = {[] { return caseKind() == kCaseKickOff; }};
void startDetect(CrowdTask* t) {
    if (!crowdAnyOn(kStartTests, crowdTestCount(kStartTests))) return;
    crowdPlayReaction(CR_4_START);
    t->delay = kStartRewatchFrames;
}

// ---- 36: test K, whose reaction is silent ----

void testKWatch(CrowdTask*) { (void)plPlayTestK(); }

// ---- 41: the supporters' roar while the ball is near a goal ----

// The roar repeats every 2 s; a cross at the clock turns it into a 3 s burst
// of one a second; a change of whose roar it is ends it. Paused, nothing runs.
constexpr uint32_t kRoarRepeatSeconds = 2, kBurstSeconds = 3;
constexpr uint8_t kCaseByte37Cross = 7;
constexpr Sound kRoarSounds[] = {{CR_41_CTL_MORI_PLUS, -1}, {CR_45_CTL_MORI_PLUS_A, -1}};
uint32_t roarVariant() {
    if (!openPlay() || !casePerson()) return kNone;
    const int end = mtBall->pos[0] < 0.0f ? 1 : 0;
    if (!plZoneTest(end, mtBall->pos[0], mtBall->pos[2])) return kNone;
    return supporters((mtPeriod & 1) ^ end) ? 0 : 1;
}
void roarDetect(CrowdTask* t);
void roarHold(CrowdTask* t) {
    if (mtPauseByte) return;
    CrowdWatch& w = crowdWatchOf(t);
    if (roarVariant() != w.variant) {
        crowdWatchRelease(t, true);
        crowdSetHandler(t, roarDetect);
        return;
    }
    if (!w.burst && caseKind() == kCasePass && mtPlayCaseByte37() == kCaseByte37Cross && atTheClock()) {
        w.burst = kBurstSeconds * fps();
        w.timer = 1;  // the burst's first roar now
    }
    if (w.burst) w.burst--;
    if (--w.timer > 0) return;
    crowdPlayReaction(w.reaction);
    w.timer = (w.burst ? 1 : kRoarRepeatSeconds) * fps();
}
void roarDetect(CrowdTask* t) {
    if (mtPauseByte) return;
    CrowdWatch& w = crowdWatchOf(t);
    const uint32_t v = roarVariant();
    if (v == kNone) return;
    crowdWatchPlay(t, v, kRoarSounds[v].reaction, -1);
    if (w.variant == kNone) return;
    w.timer = kRoarRepeatSeconds * fps();
    w.burst = 0;
    crowdSetHandler(t, roarHold);
}

}  // namespace

const CrowdWatcherStart crowdMomentWatchers[] = {
    {5, startDetect},    {14, momentDetect}, {15, momentDetect}, {16, momentDetect}, {17, momentDetect},
    {18, momentDetect},  {19, momentDetect}, {21, momentDetect}, {22, momentDetect}, {23, momentDetect},
    {24, momentDetect},  {26, momentDetect}, {27, momentDetect}, {28, momentDetect}, {29, momentDetect},
    {31, momentDetect},  {34, momentDetect}, {35, momentDetect}, {36, testKWatch},   {37, momentDetect},
    {41, roarDetect},
};
const int crowdMomentWatcherCount = int(sizeof crowdMomentWatchers / sizeof crowdMomentWatchers[0]);
