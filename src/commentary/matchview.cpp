// The commentary's match view over the landed match records.
#include "commentary/matchview.h"

#include <cstdlib>

#include "commentary/speechbank.h"
#include "database/database.h"
#include "match/camera/records/clock.h"
#include "match/camera/records/queries.h"
#include "match/camera/records/teamrecords.h"
#include "match/control/abilities.h"
#include "match/control/queries/casenotes.h"
#include "match/control/queries/playcase.h"
#include "match/core/actionstates.h"
#include "match/core/ballowner.h"
#include "match/core/formation.h"
#include "match/core/frame.h"
#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/core/teamblock.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/reads.h"
#include "match/core/seqstate.h"
#include "match/core/sharedwords.h"
#include "match/core/sidecfg.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/actions/basic/penalty.h"
#include "match/control/control.h"
#include "match/core/shootout.h"
#include "match/scenes/framework/winner.h"
#include "match/scenes/programs/periodendscene.h"
#include "matchui/overlay/notices.h"
#include "matchui/pauseflags.h"
#include "match/setpiece/restart.h"
#include "match/teamai/goalline.h"
#include "match/teamai/teamai.h"
#include "match/teamai/absence.h"
#include "match/actions/attacktests.h"
#include "match/camera/aireads/teamlines.h"
#include "match/camera/records/records.h"
#include "match/camera/records/tracking.h"
#include "match/control/queries/situations.h"
#include "match/core/offside.h"
#include "match/scenes/framework/stoptests.h"
#include "runtime/motion.h"
#include "sound/driver/speech.h"

namespace {
constexpr int kWholeMatch = 10;  // the records' period of the whole match
constexpr uint8_t kNoPerson = 255;
constexpr uint32_t kCasePass = 1, kCaseKick = 3, kCaseKeeper = 7, kCaseContact = 9;
constexpr int kModeFourteen = 14;
constexpr uint8_t kShootoutPeriod = 4;  // the match period of a penalty shoot-out
// A person byte from a record or a peer: 255 reads as person 1, others modulo 23.
const PersonRecord& personOf(int person) { return *mtPerson(uint32_t(cmtMvPerson(person))); }
}  // namespace

int32_t cmtMvScoreOf(int side) {
    if (mtForcedResultFlag) return (mtForcedWinner ? 0 : 1) == side ? 3 : 0;
    return recGetTeamScore(side, 0);
}
int32_t cmtMvSideBonus(int side) { return int16_t(mtCfgGetSideBonus(side)); }
int cmtMvWinnerSide() { return mtMatchWinnerSide(); }
int cmtMvInPlay() {
    return mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY ? 1 : 0;
}
int cmtMvPaused() { return mtPauseByte ? 1 : 0; }
int cmtMvLoading() { return mtLoadingIconRequested() ? 1 : 0; }
int cmtMvCelebrationFlag() { return mtCelebrationFlag() ? 1 : 0; }
// The commentary favours the side the players control: the controlled-sides
// byte (0 none, 1 side 0, 2 side 1, 3 both) is that mode.
int cmtMvFavourMode() {
    const int sides = mtControlledSides();
    return sides >= 0 && sides <= 3 ? sides : 0;
}

int cmtMvPerson(int person) { return (person & 0xFF) == kNoPerson ? 1 : (person & 0xFF) % MT_PERSONS; }
int cmtMvSide(int person) { return personOf(person).team & 1; }
int cmtMvAttackDir(int person) { return personOf(person).side & 1; }
int cmtMvSlot(int person) { return personOf(person).squadSlot; }
int cmtMvSlotCode(int person) { return personOf(person).formationPos; }
int cmtMvLine(int person) { return mtSlotToLine(cmtMvSlotCode(person)); }
int cmtMvStateIs(int person, int state) { return personOf(person).actionState == state ? 1 : 0; }
int cmtMvStateIs20(int person) { return cmtMvStateIs(person, ACT_20_STAGGER); }
// His slot has a name the commentator can say: a recorded name word, names on.
int cmtMvSquadWordSet(int person) {
    constexpr int kNoNames = 1;
    return cmtNameClips[cmtMvSide(person)][cmtMvSlot(person) % CMT_SQUAD_SLOTS][0] != -1 && cmtNameOption() != kNoNames
               ? 1
               : 0;
}
float cmtMvOriented(int person, float v, int scale) { return v * float(scale) * (cmtMvAttackDir(person) ? -1.0f : 1.0f); }
float cmtMvPosX(int person) { return cmtMvOriented(person, personOf(person).pos[0], 1); }
float cmtMvPosZ(int person) { return cmtMvOriented(person, personOf(person).pos[2], 1); }
int cmtMvPos(int person, float* x, float* z) {
    *x = cmtMvPosX(person);
    *z = cmtMvPosZ(person);
    return 1;
}
int cmtMvSideFirst(int person) { return cmtMvPerson(person) >= 12 ? 12 : 1; }
int cmtMvOtherSideFirst(int person) { return cmtMvSideFirst(person) == 1 ? 12 : 1; }
uint32_t cmtMvPersonStat(int person) {
    const SquadParamRecord* sq = mtPersonSquad(&personOf(person));
    return sq ? sq->playerId : 0xFFFFFFFFu;
}

int cmtMvSquadOrder(int side, int i) { return i >= 0 && i < 32 ? mtTeamBlock[side & 1].roster[i] : kNoPerson; }
uint32_t cmtMvTeamId(int side) {
    const uint32_t id = mtMatchSetup.teamId[side & 1];
    return mtGameModeWord == kModeFourteen ? dbResolveTeamId(id) : id;
}

int cmtMvBallPos(float out[3]) {
    for (int k = 0; k < 3; k++) out[k] = mtBall->pos[k];
    return 1;
}

int cmtMvLastToucher(int i) { return i >= 0 && i < 10 ? LastToucherHistory[i] : kNoPerson; }
int cmtMvBallHolder() { return BallHolder; }
namespace {
int personByte(uint8_t b, int* out) {
    *out = b;
    return b >= 1 && b <= 254 ? 1 : 0;
}
}  // namespace
int cmtMvSetPieceKicker(int* out) { return personByte(SetPieceKicker, out); }
int cmtMvRestartPartner(int* out) { return personByte(SetPiecePartner, out); }

int32_t cmtMvMatchMinute() { return recGetMatchMinute(); }
uint32_t cmtMvClockStart() { return mtClockStartFrame; }
int cmtMvPeriod() { return mtPeriod; }
int cmtMvClockRunning() { return mtClockRunning == 1 ? 1 : 0; }
int cmtMvPauseAllowed() { return PauseFlags.allowed ? 1 : 0; }
int cmtMvSequenceWord() { return mtSequenceWord(); }
int (*cmtMvNoticeBTest)();
int (*cmtMvNoticeATest)(int step);
int cmtMvNoticeAShowing(int step) { return cmtMvNoticeATest ? cmtMvNoticeATest(step) : hudNoticeAIsShowing(step); }
int cmtMvNoticeBUp() { return cmtMvNoticeBTest ? cmtMvNoticeBTest() : hudNoticeBIsUp(); }
// The goal's kick-off set-up makes the scorer the restart's kicker: his
// team, turned round for an own goal, is the side credited.
int cmtMvScoringSide() { return cmtMvSide(SetPieceKicker) ^ (OwnGoalFlag ? 1 : 0); }
int cmtMvOwnGoal() { return OwnGoalFlag ? 1 : 0; }
// A goal ends the match at once only in golden-goal extra time: the
// shoot-out's period has the rule on too, but its goals decide nothing.
int cmtMvGoldenGoal() { return mtExtraTimeRuleOn() && mtPeriod < kShootoutPeriod ? 1 : 0; }
int cmtMvGoalUncounted() { return mtGetSeqState(SEQ_1_SITUATION) == SIT_23_POST_STOPPAGE_SCENE ? 1 : 0; }
// The goal's scenes run in the goal situations themselves.
int cmtMvGoalSceneOn() {
    const uint8_t s = mtGetSeqState(SEQ_1_SITUATION);
    return s == SIT_7_SCRIPTED_STOPPAGE || s == SIT_23_POST_STOPPAGE_SCENE ? 1 : 0;
}
int cmtMvIsMode14() { return mtGameModeWord == kModeFourteen ? 1 : 0; }
// The one byte the sound layer keeps with the speech hooks: the break phase.
int cmtMvSpeechOptionByte() { return sndBreakPhaseGet(); }

int32_t cmtMvPlayerEvents(int person, int kind) {
    return recCountPlayerEvents(cmtMvSide(person), cmtMvSlot(person), kind, kWholeMatch);
}
int32_t cmtMvTeamEvents(int side, int kind) { return recCountTeamEvents(side & 1, kind, kWholeMatch); }
int32_t cmtMvTeamEventsIn(int side, int kind, int periods) { return recCountTeamEvents(side & 1, kind, periods); }
int32_t cmtMvPersonTeamEvents(int person, int kind) { return cmtMvTeamEvents(cmtMvSide(person), kind); }
int32_t cmtMvPeriodScore(int side, int period) { return recGetPeriodScore(side & 1, period); }
int cmtMvCommentaryLevel() { return dbGetSoundOptions()[1]; }
int cmtMvClockSpeed() { return MatchTimeOption; }

int cmtMvBallEvent(int i, CmtBallEvent* out) {
    *out = CmtBallEvent{};
    out->person = kNoPerson;
    if (i < 0 || i >= CMT_BALL_EVENTS) return 0;
    const PlayCaseBlock& b = mtPlayCase->history[i];
    if (b.person == 0) return 0;  // an empty entry: the history ends
    out->kind = b.code;
    out->person = b.person;
    out->second = b.spinCode;
    out->flags = b.heightFlags;
    out->x = b.x, out->y = b.y, out->z = b.z;
    out->code = plCaseU8(&b, CASE_ARG0);
    out->detail = plCaseU8(&b, CASE_ARG1);
    out->packedInfo = plCaseU8(&b, CASE_ARG2);
    out->markA = plCaseU8(&b, CASE_ARG4);
    out->markB = plCaseU8(&b, CASE_ARG5);
    out->flags2 = plCaseU8(&b, CASE_FLAGSB);
    out->markC = plCaseU8(&b, CASE_FLAGSC + 1);
    out->value = plCaseU32(&b, CASE_DIST2A);
    // The ball's direction as the commit stored it for the case's kind.
    out->direction = b.code == kCasePass ? plCaseU16(&b, CASE_ARG4)
                     : b.code == kCaseKick ? plCaseU16(&b, CASE_FLAGSC)
                     : b.code == kCaseKeeper || b.code == kCaseContact ? plCaseU16(&b, CASE_FLAGSB)
                                                                       : 0;
    out->length = plCaseU32(&b, CASE_FLAGSB);
    out->passClass = plCaseU32(&b, CASE_DIST2A);
    out->heightClass = plCaseU8(&b, CASE_DIST2A) & 0x0F;
    out->time = b.frameNo;
    return 1;
}

int cmtMvNthDistinctEventIn(const CmtBallEvent* events, int n, CmtBallEvent* out) {
    int seen = -1;
    for (int i = 0; i < CMT_BALL_EVENTS; i++) {
        if (events[i].person == 0) break;
        if (i > 0 && events[i].person == events[i - 1].person) continue;
        if (++seen == n) {
            *out = events[i];
            return 1;
        }
    }
    return 0;
}

int cmtMvNthDistinctEvent(int n, CmtBallEvent* out) {
    CmtBallEvent all[CMT_BALL_EVENTS] = {};
    for (int i = 0; i < CMT_BALL_EVENTS && cmtMvBallEvent(i, &all[i]); i++) {}
    for (CmtBallEvent& e : all)
        if (e.kind == 0 && e.person == kNoPerson) e.person = 0;  // past the end
    return cmtMvNthDistinctEventIn(all, n, out);
}

// The facing plus the heading of his attack direction (0 or a half turn), so
// that, like the oriented positions, forward is always angle 0.
uint16_t cmtMvHeading(int person) {
    const PersonRecord& p = personOf(person);
    return uint16_t(p.facing + p.refDir);
}
uint16_t cmtMvFacing(int person) { return personOf(person).facing; }
uint16_t cmtMvRelAngle(int person) { return uint16_t(personOf(person).facing + mtBall->dir); }
int cmtMvKeeperOf(int side) { return (side & 1) ? 12 : 1; }

// The dive and the block the keeper watch calls are the match core's own
// tests of a side's player at the ball: action state 12 at one of its four
// challenge steps within 512, action state 13 within 1024. A keeper's save
// states (128 on) are neither, and his area is where the watch stays silent.
int cmtMvDivingKeeper(int side) { return plSideTacklerNearBall(side & 1); }
int cmtMvBlockingKeeper(int side) { return plSideStrikerNearBall(side & 1); }
int cmtMvKeeperInAction(int person, int kind) {
    const uint8_t s = personOf(person).actionState;
    return kind == 12 ? s == ACT_12_TACKLE : kind == 13 ? s == ACT_13_STRIKE : 0;
}
int cmtMvOppActive(int person) {
    const int other = (cmtMvSide(person) ^ 1) & 1;
    const uint8_t a = taiSideActivePair[other][0];
    if (a >= 1 && a < MT_PERSONS) {
        const uint8_t s = personOf(a).actionState;
        if ((s == ACT_16_KNOCKED_DOWN || s == ACT_17_DOWN_GET_UP || s == ACT_20_STAGGER) && taiSideActivePair[other][1] >= 1) return taiSideActivePair[other][1];
        return a;
    }
    return cmtMvKeeperOf(other);
}
int cmtMvSideTouchFlag(int side) { return mtPlayCase->sideFlag[side & 1] ? 1 : 0; }
int cmtMvPlayHeld() { return mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && !cmtMvInPlay() ? 1 : 0; }
int32_t cmtMvCarryWord(int person) {
    const int p = cmtMvPerson(person);
    return p != 0 && p == BallHolder ? personOf(p).runSpeed : 0;
}
float cmtMvKickPointX() { return float(KickLandingPoint[0]); }
float cmtMvKickPointZ() { return float(KickLandingPoint[1]); }
int32_t cmtMvBallSpeed() { return mtBall->speed; }

uint32_t cmtMvDistToOppActive(int person) {
    return personOf(person).distTo[cmtMvPerson(cmtMvOppActive(person))];
}
int cmtMvNearList(int person, int i) {
    if (i < 0 || i >= 11) return kNoPerson;
    return personOf(person).nearest[cmtMvSide(person) & 1][i];
}
uint32_t cmtMvBallDistance(int person) { return personOf(person).ballDist; }
int cmtMvOppInSector(int person, uint16_t heading, int halfWidth, uint32_t range2) {
    const PersonRecord& p = personOf(person);
    const int first = cmtMvOtherSideFirst(person);
    for (int q = first; q < first + 11; q++) {
        // The angle to him turned the way cmtMvHeading turns the facing.
        const int16_t off = int16_t(uint16_t(p.angleTo[q] + p.refDir - heading));
        if (p.distTo[q] < range2 && std::abs(int(off)) <= halfWidth * 256) return 1;
    }
    return 0;
}
uint32_t cmtMvPositionCode(int person) { return personOf(person).formationPos >> 1; }

namespace {
// Period-end outcomes: 0..3 the match decided, 4 the shoot-out, 5 and 6 a
// next period; 255 before the scene has taken it.
constexpr uint8_t kOutcomeShootout = 4, kOutcomeUnset = 255;
}  // namespace

int cmtMvPlayPhase() {
    if (mtGetSeqState(SEQ_0_STAGE) != STAGE_4_IN_PLAY) return 0;
    if (cmtMvGoldenGoal() && cmtMvOwnGoal()) return 2;
    const uint8_t situation = mtGetSeqState(SEQ_1_SITUATION);
    const int kind = mtSituation10Kind();
    if (situation == SIT_10_SCRIPTED_RESTART) {
        // The player actions tell a next period from the end only by mode
        // five's stage byte, so outside mode five every period end would be
        // the match's: the period-end scene's own outcome says which it is.
        if (kind != 2) return kind;
        if (PeriodEndOutcome == kOutcomeUnset) return 0;
        return PeriodEndOutcome >= kOutcomeShootout ? 1 : 2;
    }
    // The shoot-out's end flag has no writer yet: its end step stands in. The
    // margin test of the scores would not do: before the kick at the count it
    // is judged with, it tells only that a miss would end it.
    if (situation == SIT_8_SHOOTOUT && mtGetSeqState(SEQ_2_STEP) == SHOOTOUT_7_END) return 2;
    return kind;
}
int cmtMvForcedResult() { return mtForcedResultFlag ? 1 : 0; }
int cmtMvForfeitSide() { return mtForcedWinner ? 1 : 0; }  // the side cmtMvScoreOf gives 0
int cmtMvResultSeqFlag() { return PauseFlags.resultActive ? 1 : 0; }
int cmtMvReadyByte() { return mtShootout.ready ? 1 : 0; }

int cmtMvShootout(CmtShootoutView* out) {
    out->kickIndex = mtShootout.kickCount;
    out->result = penaltyAimCode;
    out->outcome = mtShootoutResult;
    out->direction = 0;
    out->flag = mtShootout.sceneFlag;
    out->taker = mtShootout.kicker;
    out->keeper = mtShootout.keeper;
    return 1;
}
int cmtMvShootoutDecided(int32_t goals0, int32_t goals1) { return mtScoreMarginTest(goals0, goals1) ? 1 : 0; }
int cmtMvShootoutScore(int side) { return recGetShootoutScore(side & 1); }
int cmtMvSeqFlagWord() { return PeriodEndFlag ? 1 : 0; }

namespace {
const SquadParamRecord* squadOf(int person) {
    const PersonRecord& p = personOf(person);
    return mtSquadRecord(p.team & 1, p.squadSlot);
}
}  // namespace
int cmtMvInjuryClass(int person) {
    const SquadParamRecord* r = squadOf(person);
    return r ? taiGetInjuryClassFull(r) : 0;
}
int cmtMvSquadStatus(int person) {
    const SquadParamRecord* r = squadOf(person);
    return r ? r->unavailable : 0;
}
int cmtMvCardState(int person) {
    const SquadParamRecord* r = squadOf(person);
    return !r ? 0 : r->redCard ? 2 : r->yellowCards ? 1 : 0;
}
int cmtMvSecondBooking(int person) {
    const SquadParamRecord* r = squadOf(person);
    return r && r->yellowCards >= 2 ? 1 : 0;
}
int cmtMvCardCode(int person) {
    const SquadParamRecord* r = squadOf(person);
    return r ? r->yellowCards + 2 * r->redCard : 0;
}
int cmtMvSquadUsable(int person) {
    const SquadParamRecord* r = squadOf(person);
    return r && r->usable ? 1 : 0;
}
uint8_t cmtMvActionState(int person) { return personOf(person).actionState; }
int cmtMvAbility14b(int person) {
    const SquadParamRecord* r = squadOf(person);
    return r ? int(mtAbilityBits(r->ability, ABIL_A14)) : 0;
}
int cmtMvAbility14(int person) {
    constexpr uint32_t kFloor = 40;
    return int(plRescalePercent(uint32_t(cmtMvAbility14b(person)), kFloor));
}
int cmtMvAbility21(int person) {
    constexpr uint32_t kFloor = 20;
    const SquadParamRecord* r = squadOf(person);
    return r ? int(plRescalePercent(r->ability[0] >> 21 & 0x7F, kFloor)) : 0;
}
int cmtMvStaminaPercent(int person) {
    const SquadParamRecord* r = squadOf(person);
    if (!r || r->staminaScale == 0) return 0;
    return int(uint64_t(r->stamina) * 100 / r->staminaScale);  // widened: the product passes 32 bits
}
int cmtMvMotionIs(int person, uint32_t motion) { return mtMotionIdOf(&personOf(person)) == motion ? 1 : 0; }

// ---- Squad-slot values.
namespace {
constexpr int kPackedWord = 9;  // the squad's packed ability word (height, age and flags)
constexpr int kHeightBase = 148;
uint32_t packedWord(int person) {
    const SquadParamRecord* r = squadOf(person);
    return r ? r->ability[kPackedWord] : 0;
}
}  // namespace
int cmtMvAbility7(int person) {
    const SquadParamRecord* r = squadOf(person);
    return r ? int(r->ability[0] >> 7 & 0x7F) : 0;
}
int cmtMvSquadBit0(int person) { return int(packedWord(person) & 1); }
int cmtMvSquadBit29(int person) { return int(packedWord(person) >> 29 & 1); }
int cmtMvSquadFlagA(int person) { return int(packedWord(person) >> 21 & 1); }
int cmtMvSquadField3(int person) {
    const SquadParamRecord* r = squadOf(person);
    return r ? int(mtAbilityBits(r->ability, ABIL_I0_W3)) : 0;
}
int cmtMvSquadWordNegative(int person) { return int32_t(packedWord(person)) < 0 ? 1 : 0; }
int cmtMvSquadValue148(int person) {
    const SquadParamRecord* r = squadOf(person);
    return r ? kHeightBase + int(mtAbilityBits(r->ability, ABIL_BODY_SIZE)) : 0;
}

// ---- Further person fields.
namespace {
constexpr uint32_t kMotionAgainst = 591, kMotion1488 = 1488, kMotion1489 = 1489;
constexpr uint8_t kStateBlock = 13;
}  // namespace
uint16_t cmtMvPersonWordA(int person) { return personOf(person).moveDir; }
int cmtMvStateAgainstMotion(int a, int b) {
    return cmtMvStateIs(a, kStateBlock) && cmtMvMotionIs(b, kMotionAgainst) ? 1 : 0;
}
int cmtMvMotionIs1488(int person) {
    const uint32_t m = mtMotionIdOf(&personOf(person));
    return m == kMotion1488 || m == kMotion1489 ? 1 : 0;
}
int cmtMvMotionFlag(int person) {
    const PersonRecord& p = personOf(person);
    return p.motion ? p.motion->mirror : 0;
}
int cmtMvMotionFlagB(int person) {
    const PersonRecord& p = personOf(person);
    return p.motion ? p.motion->foot : 0;
}
int cmtMvPersonCode(int person) { return personOf(person).subStep; }
int cmtMvPersonCodeIs2(int person) { return cmtMvPersonCode(person) == 2 ? 1 : 0; }
float cmtMvPersonRange(int person) { return float(personOf(person).distSqToBall); }
int cmtMvDribbleValueA(int person) { return cmtMvLastToucher(0) == cmtMvPerson(person) ? 1 : 0; }
int cmtMvDribbleValueB(int person) {
    constexpr uint32_t kCaseRun = 4;
    constexpr uint8_t kManBeaten = 0x40;
    CmtBallEvent e;
    return cmtMvBallEvent(0, &e) && e.kind == kCaseRun && cmtMvPerson(e.person) == cmtMvPerson(person) &&
                   (e.flags2 & kManBeaten)
               ? 1
               : 0;
}

// ---- Persons of the moment.
int cmtMvRestartByte() { return cmtMvPerson(RestartTouchPerson); }
int cmtMvOffsideOffender() { return refOffside.offender < MT_PERSONS ? refOffside.offender : 0; }
int cmtMvKickByte() { return cmtMvPerson(mtKickMomentByte); }
int cmtMvFindEventOfPerson(int person, CmtBallEvent* out) {
    const int p = cmtMvPerson(person);
    CmtBallEvent e;
    for (int i = 0; i < CMT_BALL_EVENTS && cmtMvBallEvent(i, &e); i++)
        if (e.person != kNoPerson && cmtMvPerson(e.person) == p) {
            *out = e;
            return 1;
        }
    return 0;
}

// ---- The ball and the kick.
int cmtMvBallTarget(float out[3]) {
    for (int k = 0; k < 3; k++) out[k] = mtBall->goalLinePoint[k];
    return 1;
}
int cmtMvBallFlagByte() { return mtBall->curveSide; }
int cmtMvBallCodeWord() { return mtBall->touchKind; }
float cmtMvKickFloat() { return float(KickLandingPoint[0]); }

// ---- Lines per attack direction.
float cmtMvSideLineX(int dir) { return TeamLines[dir & 1].foreLine; }
float cmtMvSideLineOf(int person) { return cmtMvOriented(person, TeamLines[cmtMvAttackDir(person)].foreLine, 1); }
float cmtMvSideLineOf2(int person) { return cmtMvOriented(person, TeamLines[cmtMvAttackDir(person)].rearLine2, 1); }
float cmtMvRefLineX() { return refOffside.lineX; }
// The opponents' last line is the line of their second-rearmost man, the
// keeper counted: the offside line.
float cmtMvLastLineX(int person) { return cmtMvOriented(person, TeamLines[cmtMvAttackDir(person) ^ 1].rearLine2, 1); }

// ---- Clock, score and match phase.
uint32_t cmtMvClockWord() { return MatchStoppageTime; }
int32_t cmtMvScoreWordA() { return recTeams[0].goals; }
int32_t cmtMvScoreWordB() { return recTeams[1].goals; }
int cmtMvScoringSideWord() { return int(recGetLatestGoalInfo() & 0xFF); }
int cmtMvStoppedPlay() { return plStoppageActive() ? 1 : 0; }
int cmtMvSetPieceReady() { return mtIsSituation12KickerReady() ? 1 : 0; }
int cmtMvKeeperHolds() { return BallOwner == cmtMvKeeperOf(0) || BallOwner == cmtMvKeeperOf(1) ? 1 : 0; }
int cmtMvNotInStoppage() { return plRestartNoComment() ? 0 : 1; }
int cmtMvSideThreat(int side) { return plSideThreat(side & 1) ? 1 : 0; }
// The restart tests say nothing while the period's result screens hold the match.
int cmtMvStoppageTestA() { return !cmtMvResultSeqFlag() && plRestartTestA() ? 1 : 0; }
int cmtMvStoppageTestB() { return !cmtMvResultSeqFlag() && plRestartTestB() ? 1 : 0; }
int cmtMvStoppageTestC() { return !cmtMvResultSeqFlag() && plRestartTestC() ? 1 : 0; }
int cmtMvMatchFlagByte() { return MatchCrowdByte; }
int cmtMvMatchFlagB() { return PeriodEndFlag ? 1 : 0; }
int cmtMvSideFlag(int person) { return KickRecordTeamFlag[cmtMvSide(person)] ? 1 : 0; }
int cmtMvRestartTime() { return RestartMinute; }
int cmtMvSeqValue() { return mtGetSeqState(SEQ_2_STEP); }

// ---- Statistics over the whole match.
int32_t cmtMvTeamStatA(int side) {
    constexpr uint32_t kStatA = 0x10000;  // team statistic 0x3000000
    return recCountTeamFouls(side & 1, kStatA, kWholeMatch);
}
int32_t cmtMvPlayerEvents6(int person) {
    constexpr int kKind6 = 6;
    return cmtMvPlayerEvents(person, kKind6);
}
int cmtMvPersonCount1(int person) { return recGetSubOnMinute(cmtMvSide(person), cmtMvSlot(person)); }
int cmtMvPersonCount2(int person) { return recGetSubOffMinute(cmtMvSide(person), cmtMvSlot(person)); }
void cmtMvTeamStatPair(int* side0, int* side1, int stat) { recGetPossessionShare(side0, side1, stat, kWholeMatch); }
void cmtMvPlayerEventPair(int* side0, int* side1) {
    constexpr int kPossession = 6;  // every row of the territory
    cmtMvTeamStatPair(side0, side1, kPossession);
}
int32_t cmtMvTeamRecordWord(int side) { return int16_t(recTeams[side & 1].countA); }
