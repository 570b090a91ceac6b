// The commentary's questions to the match-flow shell and the competition,
// each answered by its owner.
#include "commentary/asks.h"
#include "matchui/matchflow.h"
#include "matchui/presentation/flow.h"
#include "modes/competition/competition.h"
#include "net/transport/transport.h"

// Answers the commentary's questions through function pointers, so that it need not call the match
// flow, competition or network itself. An answer is tied to its question only by its place in the
// array, so the order must be kept. The lambdas convert other result types to int.
CmtAskFn cmtAsks[CMT_ASKS] = {
    [] { return int(mmFlowHostKind() == 1); },
    mfGetPhase,
    mmFlowPhaseTimeUp,
    [] { return int(mmFlowStopRequested()); },
    cerIsScenePlaying,
    [] { return int(cerFocusTeamId()); },
    [] { return int(cmpSceneTestA()); },
    [] { return int(cmpSceneTestB()); },
    [] { return int(cmpSceneTestC()); },
    [] { return int(cmpSceneTestD()); },
    [] { return int(cmpSceneTestE()); },
    [] { return int(cmpSceneTestF()); },
    [] { return int(cmpSceneTestA2()); },
    [] { return int(cmpSceneTestF2()); },
    cmpGetStageCode,
    cmpGetRuleBit26,
    netIsActive,
    cerIsListedCompType,
};
// Kept out of the array because this question takes an argument.
int (*cmtAskTeamInTable)(uint32_t team) = cmpTeamInTable;
