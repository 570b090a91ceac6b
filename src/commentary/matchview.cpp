// The commentary's match view over the landed match records.
#include "commentary/matchview.h"

#include "commentary/speechbank.h"
#include "database/database.h"
#include "match/camera/records/clock.h"
#include "match/camera/records/queries.h"
#include "match/camera/records/teamrecords.h"
#include "match/control/abilities.h"
#include "match/control/queries/casenotes.h"
#include "match/core/ballowner.h"
#include "match/core/formation.h"
#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/core/teamblock.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/sharedwords.h"
#include "match/core/sidecfg.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/framework/winner.h"
#include "match/setpiece/restart.h"
#include "match/teamai/goalline.h"

namespace {
constexpr int kWholeMatch = 10;  // the records' period of the whole match
constexpr uint8_t kNoPerson = 255;
constexpr uint32_t kCaseKick = 3, kCasePlay = 2;
constexpr uint32_t kEventKick = 1, kEventPlay = 3;
constexpr uint32_t kEventOther = 16;  // other cases keep kinds past those the commentary compares
constexpr int kModeFourteen = 14;
const PersonRecord& personOf(int person) { return *mtPerson(uint32_t(person & 0xFF)); }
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
// The side the match favours, 1 + its team; no "both" setting is kept yet.
int cmtMvFavourMode() { return mtSpecialSide <= 2 ? mtSpecialSide : 0; }

int cmtMvPerson(int person) { return (person & 0xFF) == kNoPerson ? 1 : (person & 0xFF) % MT_PERSONS; }
int cmtMvSide(int person) { return personOf(person).team & 1; }
int cmtMvAttackDir(int person) { return personOf(person).side & 1; }
int cmtMvSlot(int person) { return personOf(person).squadSlot; }
int cmtMvLine(int person) { return mtSlotToLine(personOf(person).formationPos); }
float cmtMvOriented(int person, float v, int scale) { return v * float(scale) * (cmtMvAttackDir(person) ? -1.0f : 1.0f); }
float cmtMvPosX(int person) { return cmtMvOriented(person, personOf(person).pos[0], 1); }
float cmtMvPosZ(int person) { return cmtMvOriented(person, personOf(person).pos[2], 1); }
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
// The goal's kick-off set-up makes the scorer the restart's kicker: his
// team, turned round for an own goal, is the side credited.
int cmtMvScoringSide() { return cmtMvSide(SetPieceKicker) ^ (OwnGoalFlag ? 1 : 0); }
int cmtMvOwnGoal() { return OwnGoalFlag ? 1 : 0; }
int cmtMvGoldenGoal() { return mtExtraTimeRuleOn() ? 1 : 0; }
int cmtMvGoalUncounted() { return mtGetSeqState(SEQ_1_SITUATION) == SIT_23_POST_STOPPAGE_SCENE ? 1 : 0; }
// The goal's scenes run in the goal situations themselves.
int cmtMvGoalSceneOn() {
    const uint8_t s = mtGetSeqState(SEQ_1_SITUATION);
    return s == SIT_7_SCRIPTED_STOPPAGE || s == SIT_23_POST_STOPPAGE_SCENE ? 1 : 0;
}
int cmtMvIsMode14() { return mtGameModeWord == kModeFourteen ? 1 : 0; }
int cmtMvSpeechOptionByte() { return 0; }

int32_t cmtMvPlayerEvents(int person, int kind) {
    return recCountPlayerEvents(cmtMvSide(person), cmtMvSlot(person), kind, kWholeMatch);
}
int32_t cmtMvTeamEvents(int side, int kind) { return recCountTeamEvents(side & 1, kind, kWholeMatch); }

int cmtMvBallEvent(int i, CmtBallEvent* out) {
    *out = CmtBallEvent{};
    out->person = kNoPerson;
    if (i < 0 || i >= CMT_BALL_EVENTS) return 0;
    const PlayCaseBlock& b = mtPlayCase->history[i];
    if (b.person == 0) return 0;  // an empty entry: the history ends
    out->kind = b.code == kCaseKick ? kEventKick : b.code == kCasePlay ? kEventPlay : b.code + kEventOther;
    out->person = b.person;
    out->second = plCaseU8(&b, CASE_ARG1);
    out->flags = plCaseU8(&b, CASE_FLAGSA);
    out->z = b.z;
    out->code = plCaseU8(&b, CASE_ARG2);
    out->detail = plCaseU8(&b, CASE_ARG0);
    out->markA = plCaseU8(&b, CASE_ARG4);
    out->flags2 = plCaseU8(&b, CASE_FLAGSB);
    out->markB = plCaseU8(&b, CASE_ARG5);
    out->markC = plCaseU8(&b, CASE_ARG6);
    out->value = plCaseU32(&b, CASE_DIST2A);
    return 1;
}
