/*
 * Tells callers which stoppage, restart or scene the match is in, mainly from the current
 * situation and its step, with a few scene flags. The five restart queries share one routine
 * driven by a table row each, so a restart is recognised while it is taken, held behind a foul
 * whistle, replayed or staged as a scene. The rest are narrow tests of one situation or person,
 * some returning a small code in which 255 means that no named case applies. They read live state,
 * so an answer holds only until the sequence moves on.
 */
#include "match/control/queries/situations.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/camera/replay/replaydirector.h"
#include "match/camera/replay/playcapture.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/foul.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/openplay.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/scenesteps.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/programs.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "match/scenes/programs/injuryscene.h"
#include "match/scenes/scenestate.h"
#include "match/setpiece/injuryrestart.h"
#include <cstdint>
#include "match/setpiece/restart.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/absence.h"   // taiGetInjuryClassFull
#include "match/teamai/injury.h"    // taiMaskPlayersInState70
#include "match/teamai/stoppage.h"  // the downed-player stoppage
#include "runtime/motion.h"

namespace {

constexpr int HELD_NONE = -1;  // situation 6 counts only while no restart is held
bool at(uint8_t sit, uint8_t st) { return mtSituationNow() == sit && mtSituationStepNow() == st; }
uint8_t modeFiveKind() { return uint8_t(mtMode5Task()); }

// One restart: where it is taken, held, replayed, and staged by mode five.
struct RestartRule {
    uint8_t sits[3];      // 0 ends
    int held;             // the held restart's situation in a stoppage
    uint8_t replayKind;   // the replayed event's kind, 0 none
    uint8_t replaySit;    // the scene's situation after a replay of kind 11
    bool (*special)(uint8_t sit, uint8_t kind);
};

bool isSpecialSit(uint8_t sit) {
    return sit == SIT_15_INJURED_LEAVES_SCENE || sit == SIT_16_INJURY_SCENE || sit == SIT_17_SUBSTITUTION_SCENE ||
           sit == SIT_26_CORNER_SCENE || sit == SIT_32_FOULED_PLAYER_SCENE;
}

// The injury scene's bytes the restart queries read: the player whose earlier
// knock is treated at this stoppage (0 none), the restart the scene sets up
// itself, and the situation it goes on to after the injury replay.
uint8_t treatedPerson() { return RestartPresentation.injuredPerson; }
uint8_t restartPending() { return InjuryRestartPending; }
uint8_t injuryNextSituation() { return InjurySceneWork.nextSituation; }

bool freeKickSpecial(uint8_t sit, uint8_t kind) {
    // In the injury scene kind 0 is not enough: someone must be under treatment or the pending
    // byte must be 1.
    if (sit == SIT_16_INJURY_SCENE) return kind == 0 && (treatedPerson() != 0 || restartPending() == 1);
    return kind == 0;
}

bool freeKickOrPenaltySpecial(uint8_t sit, uint8_t kind) {
    if (sit == SIT_15_INJURED_LEAVES_SCENE || sit == SIT_17_SUBSTITUTION_SCENE) return kind == 0 || kind == 3;
    // Kind 8 with the pending byte at 1 passes even while someone is treated. Otherwise nobody may
    // be treated, nothing may be pending and the kind must not be 10.
    if (sit == SIT_16_INJURY_SCENE)
        return (kind == 8 && restartPending() == 1) || (treatedPerson() == 0 && restartPending() == 0 && kind != 10);
    if (sit == SIT_32_FOULED_PLAYER_SCENE) return kind == 8;
    return false;
}

// The places left out of sits are filled with 0, which restart() skips. The same task kind serves
// for all special situations.
const RestartRule kCorner = {{SIT_4_CORNER}, SIT_4_CORNER, 3, SIT_4_CORNER, [](uint8_t, uint8_t k) { return k == 2; }};
const RestartRule kGoalKick = {{SIT_9_GOAL_KICK}, SIT_9_GOAL_KICK, 2, SIT_9_GOAL_KICK, [](uint8_t, uint8_t k) { return k == 5; }};
const RestartRule kThrowIn = {{SIT_3_THROW_IN}, SIT_3_THROW_IN, 0, SIT_3_THROW_IN, [](uint8_t, uint8_t k) { return k == 1; }};
const RestartRule kFreeKick = {{SIT_2_FREE_KICK, SIT_12_FOUL_STOPPAGE, SIT_27_RANDOM_POST_STOPPAGE}, SIT_2_FREE_KICK, 1,
                               SIT_2_FREE_KICK, freeKickSpecial};
const RestartRule kFreeKickOrPenalty = {{SIT_2_FREE_KICK, SIT_24_PENALTY}, HELD_NONE, 4, SIT_2_FREE_KICK,
                                        freeKickOrPenaltySpecial};

int restart(const RestartRule& r) {
    if (mtGetSeqState(SEQ_0_STAGE) != STAGE_4_IN_PLAY) return 0;
    const uint8_t sit = mtSituationNow();
    // A zero entry must be skipped, or situation 0 would match the unused places.
    for (uint8_t s : r.sits)
        if (s != 0 && s == sit) return 1;
    if (sit == SIT_6_FOUL_WHISTLE) {
        // During the whistle the rows exclude each other: this one needs no held restart, the
        // other four need one whose saved situation is theirs. With a corner held, only the corner
        // query gives 1.
        if (r.held == HELD_NONE) return !taiHasHeldRestart();
        return taiHasHeldRestart() && refSavedSeq.level[SEQ_1_SITUATION] == r.held;
    }
    if (sit == SIT_11_REPLAY) {
        if (r.replayKind != 0 && rpKind == r.replayKind) return 1;
        // Kind 11 does not name the restart itself, so the injury scene's next situation does: 9
        // makes it a goal kick.
        return rpKind == 11 && injuryNextSituation() == r.replaySit;
    }
    if (isSpecialSit(sit)) return r.special(sit, modeFiveKind());
    return 0;
}

}  // namespace

int mtIsCornerRestart() { return restart(kCorner); }
int mtIsGoalKickRestart() { return restart(kGoalKick); }
int mtIsThrowInRestart() { return restart(kThrowIn); }
int mtIsFreeKickRestart() { return restart(kFreeKick); }
int mtIsFreeKickOrPenalty() { return restart(kFreeKickOrPenalty); }

int mtIsSituation12KickerReady() {
    if (mtGetSeqState(SEQ_0_STAGE) != STAGE_4_IN_PLAY || SetPieceKicker < 1 || SetPieceKicker > 22) return 0;
    if (mtSituationNow() != SIT_12_FOUL_STOPPAGE || mtSituationStepNow() > FOUL_STOP_1_WAIT) return 0;
    const uint8_t st = mtPerson(SetPieceKicker)->actionState;
    return st == ACT_71_REACTION || st == ACT_253_STOPPAGE_STAND;
}

int mtSituation10Kind() {
    if (at(SIT_10_SCRIPTED_RESTART, PERIOD_END_1_MAIN)) {
        const uint8_t stage = uint8_t(mtMode5.taskByte);
        // These task stages take precedence over the match variant, which is asked only outside 4
        // to 6.
        if (stage >= 4 && stage <= 6) return 1;
        if (mtGetMatchVariant() != 2) return 2;
        return 0;
    }
    if (mtSituationNow() == SIT_8_SHOOTOUT && PeriodEndFlag == 1) return 2;
    return 0;
}

int mtIsSituation17() { return mtSituationNow() == SIT_17_SUBSTITUTION_SCENE; }
int mtIsSituation17Step2() { return at(SIT_17_SUBSTITUTION_SCENE, SUBST_2_RUN); }
int mtIsSituation6Step4() { return at(SIT_6_FOUL_WHISTLE, FOUL_SCENE_4_PLAY); }
int mtIsSituation30Step4() { return at(SIT_30_PLAYER_DOWN_SCENE, DOWN_4_PLAY); }
int mtIsSituation32Step3() { return at(SIT_32_FOULED_PLAYER_SCENE, DOWN_FOUL_3_PLAY); }
int mtIsSituation16Step3Flagged() { return at(SIT_16_INJURY_SCENE, INJURY_3_RUN) && treatedPerson() != 0; }
// The closing && turns the masked flag into 0 or 1, so callers never see the bit's own value.
int mtIsStoppageSceneFlag() { return mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtSituationNow() == SIT_6_FOUL_WHISTLE && (FoulSceneState.flags & FOUL_END_ARMED); }
int mtIsStoppageLate8() { return mtSituationNow() == SIT_6_FOUL_WHISTLE && mtSituationStepNow() >= FOUL_SCENE_4_PLAY && FoulSceneState.kind == 8; }
int mtIsStoppageSceneTest() { return mtSituationNow() == SIT_6_FOUL_WHISTLE && scrFoulIsPenalty(); }
int mtIsStoppageSceneNegative() { return mtSituationNow() == SIT_6_FOUL_WHISTLE && SceneStateByte < 0; }
int mtIsSituation15Step3() { return at(SIT_15_INJURED_LEAVES_SCENE, RETURN_3_RUN); }
int mtIsSituation16Step3() { return at(SIT_16_INJURY_SCENE, INJURY_3_RUN); }
int mtIsSituation7() { return mtSituationNow() == SIT_7_SCRIPTED_STOPPAGE; }
int mtIsSituation23() { return mtSituationNow() == SIT_23_POST_STOPPAGE_SCENE; }
int mtIsSceneStep6_3() { return at(SIT_6_FOUL_WHISTLE, FOUL_SCENE_3_STAGE) && FoulSceneState.kind == 0; }

int mtSceneCardKind() {
    if (!mtIsStoppageSceneNegative()) return 0;
    const PersonRecord* k = mtPerson(SetPieceKicker);
    // Team 0 gives 1 without a look at the position. Otherwise 2 means the kicker stands in his
    // own half, 3 the other half or exactly x = 0. Side 1 defends the positive x end, so there x =
    // 2000 gives 2, while for side 0 it gives 3.
    if (k->team == 0) return 1;
    const float x = k->pos[0];
    if (k->side == 0) {
        if (x > 0.0f) return 3;
        if (x < 0.0f) return 2;
        return 3;
    }
    return x > 0.0f ? 2 : 3;
}

int mtScenePersonInjured() {
    const SquadParamRecord* sq = mtPersonSquad(mtPerson(ReturningPerson));
    return sq && taiGetInjuryClassFull(sq) != 0;
}

int mtScenePersonMotion() {
    if (treatedPerson() == 0) return 0;
    const PersonRecord* p = mtPerson(treatedPerson());
    if (!p->motion) return 0;
    const uint32_t m = p->motion->motionId;
    return m == 1436 ? 1 : m == 1437 ? 2 : 0;
}

// Person 0 is the referee, outside the players' 1 to 22.
int mtRefereeSignal15() { return mtPerson(0)->actionState == ACT_225_REFEREE_AT_FOUL && mtPerson(0)->actionStep == 15; }
int mtRefereeSignal9() { return mtPerson(0)->actionState == ACT_225_REFEREE_AT_FOUL && mtPerson(0)->actionStep == 9; }

int mtPlayersInState70Kind() {
    if (taiMaskPlayersInState70() == 0) return 0;
    // A long wait outranks the armed stoppage; 255 means players are down but neither case
    // applies.
    if (taiDownedWaitLong()) return 2;
    if (taiStoppageArmed() && taiStoppageIdle()) return 1;
    return 255;
}

int mtDelayKind() {
    if (!taiStoppageArmed()) return 0;
    // Ball out is asked before the request, so a stoppage whose ball is already out gives 1 even
    // if the request has lapsed; 255 means it is still waiting.
    if (taiStoppageBallOut()) return 1;
    if (!taiStoppageRequested()) return 2;  // waited too long for the kick-out
    return 255;
}

int plKeeperFacesAway() {
    // Person 1's own-half test picks the keeper, 1 or 12.
    const PersonRecord* k = mtPerson(plFocusInOwnHalf(1) ? 1u : 12u);
    const float s = k->side ? -1.0f : 1.0f;
    // Deep in front of his own goal he is never counted as turned away.
    if (s * k->pos[0] < -11545.0f && std::fabs(k->pos[2]) < 2344.0f) return 0;
    // 21845 is a third of a full turn: his refDir must be at least 120 degrees off the way to his
    // own goal.
    return mtAngleDiff(k->refDir, k->ownGoalDir) >= 21845;
}
