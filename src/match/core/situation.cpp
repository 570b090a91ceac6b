/*
 * Picks the routine that runs the current situation, from the number held at SEQ_1_SITUATION.
 * Offline play reads the constant table directly. Network play uses two tables, one for the host
 * and one for the client, which mtBuildSituationTables must fill first, since empty slots are
 * skipped silently. The host and client steps also record in mtSituationChanged whether the
 * situation differs from the one in mtOutgoingState.
 */
#include "match/core/situation.h"

#include <array>
#include <utility>

#include "match/camera/camera.h"
#include "match/core/netclient.h"
#include "match/core/openplay.h"
#include "match/core/seqstate.h"
#include "match/core/shootout.h"
#include "match/scenes/scenes.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/teamai.h"
#include "net/transport/transport.h"

MtSituationFn mtHostSituationTable[MT_SITUATIONS];
MtSituationFn mtClientSituationTable[MT_SITUATIONS];
uint8_t mtSituationChanged;
uint8_t mtOutgoingState[3];
uint8_t mtIncomingSituationCode;

namespace {

// One jump routine per hook situation: the word is read at call time, so a
// table filled at match start is honoured.
template <int S>
void jumpHook() {
    scrRunSituation(S);
}

void kickOff() { taiSituationKickOff(); }
void throwIn() { taiThrowInSituation(); }
void placeBall() { taiSituationPlaceBall(); }
void freeKick() { spFreeKickSituation(); }
void replay() { rpSituationStep(); }
void highlights() { hlShowStep(); }
void emptyRoutine() {}

const MtSituationFn kOffline[MT_SITUATIONS] = {
    kickOff,          mtOpenPlayStep,   freeKick,        throwIn,          mtCornerKickStep,   nullptr,
    jumpHook<6>,      jumpHook<7>,      mtShootoutStep,  mtGoalKickStep,   jumpHook<10>,       replay,
    mtFoulStoppageStep, placeBall,      highlights,      jumpHook<15>,     jumpHook<16>,       jumpHook<17>,
    jumpHook<18>,     jumpHook<19>,     jumpHook<20>,    jumpHook<21>,     jumpHook<22>,       jumpHook<23>,
    mtPenaltyKickStep, jumpHook<25>,    jumpHook<26>,    jumpHook<27>,     mtPlacedRestartStep, jumpHook<29>,
    jumpHook<30>,     jumpHook<31>,     jumpHook<32>,
};

// The client runs these situations' handlers inside the state correction.
template <int S>
void clientWrap() {
    mtSnapClientSituation(S, kOffline[S]);
}

bool clientWrapped(int s) {
    // Situations not listed here run the same routine on client and host.
    return s == 0 || s == 1 || s == 2 || s == 3 || s == 4 || s == 8 || s == 9 || s == 12 || s == 24 || s == 28;
}

template <int... S>
constexpr auto makeClientWraps(std::integer_sequence<int, S...>) {
    // Entry s holds clientWrap<s>, which lets a run-time situation number reach code that needs it
    // as a template argument.
    return std::array<MtSituationFn, sizeof...(S)>{{&clientWrap<S>...}};
}

}  // namespace

int mtSceneSituationInstalled(int situation) {
    const int word = scrSituationWord(situation);
    if (word < 0) return 0;
    const uint8_t id = SceneHookTable.situation[word];
    // The range test has to stand before the lookup, as id indexes scrSituationRoutines.
    return id != SCR_SIT_NONE && id < SCR_SIT_ROUTINES && scrSituationRoutines[id] != nullptr;
}

MtSituationFn mtSituationHandler(int situation) {
    return situation >= 0 && situation < MT_SITUATIONS ? kOffline[situation] : nullptr;
}

void mtSituationStep() {
    if (MtSituationFn fn = mtSituationHandler(mtGetSeqState(SEQ_1_SITUATION))) fn();
}

void mtBuildSituationTables() {
    static const auto wraps = makeClientWraps(std::make_integer_sequence<int, MT_SITUATIONS>{});
    for (int s = 0; s < MT_SITUATIONS; s++) mtHostSituationTable[s] = mtClientSituationTable[s] = nullptr;
    for (int s = 0; s < MT_SITUATIONS; s++) {
        // Situation 5 is null offline and 13 places the ball there; in both network tables they
        // get a routine that does nothing, so their slots are filled but idle.
        MtSituationFn host = s == SIT_5_INTERRUPTION || s == SIT_13_TEAM_AI ? emptyRoutine : kOffline[s];
        MtSituationFn client = clientWrapped(s) ? wraps[std::size_t(s)] : host;
        // A pair is entered only when both routines exist.
        if (host && client) {
            mtHostSituationTable[s] = host;
            mtClientSituationTable[s] = client;
        }
    }
}

void mtHostSituationStep() {
    const uint8_t s = mtGetSeqState(SEQ_1_SITUATION);
    if (s < MT_SITUATIONS && mtHostSituationTable[s]) mtHostSituationTable[s]();
    // Compared after the routine has run, so a change the routine makes itself counts in the same
    // step.
    mtSituationChanged = mtGetSeqState(SEQ_1_SITUATION) != mtOutgoingState[1];
}

void mtClientSituationStep() {
    // Compared before the routine runs, unlike on the host, so a change made by the routine below
    // does not raise the flag here.
    mtSituationChanged = mtGetSeqState(SEQ_1_SITUATION) != mtOutgoingState[1];
    const uint8_t s = mtGetSeqState(SEQ_1_SITUATION);
    if (s < MT_SITUATIONS && mtClientSituationTable[s]) mtClientSituationTable[s]();
    // Code 0 means nothing came in. Otherwise the flag is set by hand, because the comparison
    // above was made before this change.
    if (mtIncomingSituationCode) {
        netChangeSituation(mtIncomingSituationCode);
        mtSituationChanged = 1;
    }
    mtSnapClearApplied();
}
