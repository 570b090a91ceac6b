// The crowd's questions to the layers above the sound, each answered by its
// owner: the match flow and the demonstration rotation, the competition's
// auto-played scene, and the result task's sequence.
#include "matchui/matchflow.h"
#include "matchui/presentation/demo.h"
#include "matchui/presentation/flow.h"
#include "matchui/pauseflags.h"
#include "modes/competition/competition.h"
#include "sound/crowd.h"

CrowdAskFn crowdAsks[CROWD_ASKS] = {
    mfGetStep,
    mmDemoIsProgram0,
    [] { return int(mmFlowStopRequested()); },
    [] { return int(mmSceneFlag()); },
    cerIsScenePlaying,
    [] { return int(cerGetSide()); },
    [] { return int(cerHasStarted()); },
    [] { return int(cmpSceneTestB()); },
    [] { return int(cmpSceneTestD()); },
    [] { return int(cerIsEnding()); },
    [] { return int(cerHasFinished()); },
    [] { return PauseFlags.resultActive ? 1 : 0; },
};
