/*
 * Answers questions about the current stoppage by reading the sequence state, person 0's action
 * and the foul scene's state, without changing them. Most situation tests first require the
 * in-play stage, then compare the situation and sometimes its step. The tests on the referee and
 * the plain foul values skip that stage check.
 */
#include "match/scenes/framework/stoptests.h"

#include "match/core/foul.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "match/core/actionstates.h"

namespace {
bool inPlayStage() { return mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY; }
bool at(uint8_t situation, uint8_t step) {
    return inPlayStage() && mtGetSeqState(SEQ_1_SITUATION) == situation && mtGetSeqState(SEQ_2_STEP) == step;
}
bool refereeAt(uint8_t step) {
    const PersonRecord& r = mtPersons[0];
    return r.actionState == ACT_225_REFEREE_AT_FOUL && r.actionStep == step;
}
}  // namespace

int plStoppageActive() {
    if (!inPlayStage()) return 0;
    switch (mtGetSeqState(SEQ_1_SITUATION)) {
    case SIT_2_FREE_KICK:
    case SIT_24_PENALTY:
    case SIT_15_INJURED_LEAVES_SCENE: return 1;
    // A foul whistle counts as a stoppage only while no restart is held.
    case SIT_6_FOUL_WHISTLE: return taiHasHeldRestart() ? 0 : 1;
    default: return 0;
    }
}

int plRestartNoComment() {
    if (!inPlayStage()) return 0;
    const uint8_t s = mtGetSeqState(SEQ_1_SITUATION);
    return s == SIT_2_FREE_KICK || s == SIT_12_FOUL_STOPPAGE || s == SIT_27_RANDOM_POST_STOPPAGE ? 1 : 0;
}

int plSituation6Stage4() { return at(SIT_6_FOUL_WHISTLE, 4) ? 1 : 0; }
int plSituation30Stage4() { return at(SIT_30_PLAYER_DOWN_SCENE, 4) ? 1 : 0; }
int plSituation32Stage3() { return at(SIT_32_FOULED_PLAYER_SCENE, 3) ? 1 : 0; }
int plSituation16Stage3() { return at(SIT_16_INJURY_SCENE, 3) ? 1 : 0; }
int plSituation6FlagBit0() {
    return inPlayStage() && mtGetSeqState(SEQ_1_SITUATION) == SIT_6_FOUL_WHISTLE && (FoulSceneState.flags & FOUL_END_ARMED) ? 1 : 0;
}
// Bit 7 is the sign bit of the flags byte, so 0x81 reads as -127 and passes. Unlike the bit 0
// test, this one does not ask for the in-play stage.
int plSituation6FlagNegative() {
    return mtGetSeqState(SEQ_1_SITUATION) == SIT_6_FOUL_WHISTLE && int8_t(FoulSceneState.flags) < 0 ? 1 : 0;
}
int plSituation6Stage3Clear() { return at(SIT_6_FOUL_WHISTLE, 3) && FoulSceneState.kind == 0 ? 1 : 0; }
int plRefereeStep15() { return refereeAt(15) ? 1 : 0; }
int plRefereeStep9() { return refereeAt(9) ? 1 : 0; }
// This and the card scene return the stored value whatever the situation, so the caller must know
// that a foul stoppage is on.
int plFoulDecision() { return FoulSceneState.foulClass; }
int plFoulCardScene() { return FoulSceneState.kind; }

namespace {
// The step is not looked at, so the answer is 1 for the whole length of the situation.
int restartAt(uint8_t situation) { return inPlayStage() && mtGetSeqState(SEQ_1_SITUATION) == situation ? 1 : 0; }
}  // namespace
int plRestartTestA() { return restartAt(SIT_4_CORNER); }
int plRestartTestB() { return restartAt(SIT_9_GOAL_KICK); }
int plRestartTestC() { return restartAt(SIT_3_THROW_IN); }
