// Match-core globals that live for the whole run.
#include <cstring>

#include "match/actions/aerial/strikeplan.h"
#include "match/actions/fallchoice.h"
#include "match/ai/passopt.h"
#include "match/core/keeperbytes.h"
#include "match/setpiece/restart.h"
#include "match/setpiece/taker.h"
#include "match/teamai/framesteps.h"
#include "match/ai/plan.h"
#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/control/queries/sector.h"
#include "match/core/motionctl.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/shootout.h"
#include "match/core/squad.h"
#include "match/scenes/framerate.h"
#include "match/scenes/framework/actors.h"
#include "match/setpiece/cornerpos.h"
#include "match/teamai/throwin.h"
#include "runtime/view.h"

uint32_t mtGameModeWord;
uint8_t mtCameraModeByte;
uint32_t mtFrameCounter;
uint8_t mtPeriod;
uint8_t mtEndSwap;
uint8_t mtMatchLength;
uint8_t mtFramesPerSecond = 60;
float mtFrameRateFactor = 256.0f;
uint8_t mtPauseByte;
uint8_t mtDoubleStepByte;
uint8_t mtDoubleStepVeto;
MatchSetupRecord mtMatchSetup;

namespace {
uint32_t gMatchVariant;
}

void mtSetMatchVariant(uint32_t v) { gMatchVariant = v; }
uint32_t mtGetMatchVariant() { return gMatchVariant; }

void mtSetPeriod(uint8_t period) {
    mtPeriod = period;
    mtEndSwap = period & 1;
}

namespace {

// Words of the player AI, the actions and the set pieces that live from
// one decision to the next: a new match starts them as the first one did,
// so that the same seed plays the same match.
void carriedWordsReset() {
    std::memset(PassCandidateList, 255, sizeof PassCandidateList);
    StrikePlan = StrikePlanBlock{};
    StrikeMeetFrame = 0;
    for (uint8_t i = 0; i < 7; i++) RunnerOrder[i] = i;
    RunnerCount = 0;
    ShapeShiftWord = 0;
    RestartFastSteps = 0;
    FallMirrorSave = 0;
    BallHoldLevel = 0;
    SetPieceBankByte = 160;  // the match start empties the bank's slot
}

}  // namespace

void mtMatchStateReset() {
    mtGameModeWord = 0;
    gMatchVariant = 0;
    mtCameraModeByte = 0;
    mtFrameCounter = 0;
    mtSetPeriod(0);
    mtMatchLength = 0;
    mtPauseByte = mtDoubleStepByte = mtDoubleStepVeto = 0;
    mtMatchSetup = MatchSetupRecord{};
    mtClearSeqState();
    mtMotionCtrlReset();
    mtPersonsReset();
    mtSquadReset();
    ballStateReset();
    mtOpenPlayReset();
    taiThrowInReset();
    spCornerPosReset();
    mtShootoutReset();
    aiPlanGlobalsReset();
    carriedWordsReset();
    // The sector answers are kept by person, frame and place: a new match
    // counts its frames from 0 again.
    plSectorCacheReset();
    scrSceneStateReset();
    // The match runs at the video set-up's rate: 50 at 50 Hz, else 60.
    scrSetVideoRate(int(sysGetVideoRate()));
}
