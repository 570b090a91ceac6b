// Least body until the team AI is built: byte 0 = 1, the button maps in order.
#include "match/teamai/teamai.h"
#include "match/actions/ballturn.h"
#include "match/ai/behaviour.h"
#include "match/ai/schedule.h"

#include <array>
#include <cstring>

void taiPadSettingsDefault(uint8_t* r) {
    std::memset(r, 0, 54);
    r[0] = 1;
    for (int i = 0; i < 24; ++i) r[2 + i] = static_cast<uint8_t>(i);
}

#include "match/actions/actions.h"
#include "match/actions/handlers.h"
#include "match/actions/ballcontact.h"
#include "match/actions/keeper/family.h"
#include "match/actions/keeper/frame.h"
#include "match/actions/knocked.h"
#include "match/control/motion/collisions.h"
#include "match/control/control.h"
#include "match/control/motion/speed.h"
#include "match/core/person.h"
#include "runtime/motion.h"
#include "match/camera/camera.h"
#include "match/core/pitch.h"
#include "match/core/frame.h"
#include "match/core/seqstate.h"

// Kick-off: the least that lets a match run: the clock starts and open play begins.
void taiSituationKickOff() {
    mtClockRunning = 1;
    mtSetSeqState(1, 1);
}
void taiThrowInSituation() { mtSetSeqState(1, 1); }
void taiSituationPlaceBall() { mtSetSeqState(1, 1); }
// The person step: the senses of every player, then the action switch of
// every person on the pitch.
void taiStepAllPersons() {
    // The team step first: pairs, focus and the player AI's team routines.
    taiTeamStep(0);
    plUpdateRequestMarkers();
    plSortSidesByBallDist();
    for (int i = 1; i < MT_PERSONS; ++i) plRefreshPersonGeometry(i, 0);
    plUpdateFieldZones();
    for (int i = 0; i < MT_PERSONS; ++i)
        if (mtPersons[i].motion && mtPersons[i].motion->active) taiActionSwitch(i);
    // Everyone has decided: each moves by the speed and direction his motion left.
    for (int i = 0; i < MT_PERSONS; ++i) mtPersonApplyVelocity(&mtPersons[i]);
    // Overlapping players are pushed apart on the new positions.
    plResolveCollisions();
}
// No side is human in a match the interim AI plays.
int taiKickoffReady() { return 1; }
void taiCheckGoalLine() {}
void fxPitchSplashStep() {}
int taiInterimStoppageMinutes = 2;
void taiSetStoppageTime() { mtAddedTicks = int16_t(recGetTicksPerMinute(mtPeriod) * uint32_t(taiInterimStoppageMinutes)); }
int aiBallIsPlayable() { return 1; }
void taiRequestRedressAll() {}
int taiInterimColdWeather;
int taiIsColdWeather() { return taiInterimColdWeather ? 1 : 0; }


// Until the weather is built the match is played at a mild 20 degrees and
// 50 per cent humidity; tests set other values.
float MatchTemperature = 20.0f;
float MatchHumidity = 50.0f;
float taiGetTemperature() { return MatchTemperature; }
float taiGetEnvironmentValue2() { return MatchHumidity; }

uint8_t taiEnvironment[7];
uint32_t taiEnvironmentArg;

// Kept as the team AI takes it: at most 3, a month 1..12, an hour 1..24 and
// a random byte of at least 1.
void taiSetEnvironment(const uint8_t* s, uint32_t arg) {
    if (!s) return;
    std::memcpy(taiEnvironment, s, 7);
    if (taiEnvironment[1] > 3) taiEnvironment[1] = 3;
    if (taiEnvironment[3] < 1) taiEnvironment[3] = 1;
    if (taiEnvironment[3] > 12) taiEnvironment[3] = 12;
    if (taiEnvironment[4] < 1) taiEnvironment[4] = 1;
    if (taiEnvironment[4] > 24) taiEnvironment[4] = 24;
    if (taiEnvironment[5] < 1) taiEnvironment[5] = 1;
    taiEnvironmentArg = arg;
}
void taiUpdateEnvironment() {}

#include <cmath>

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "runtime/motion.h"

// The grass byte is not read yet: every pitch plays as 100 % grass.
void taiSetupPitchSurface() { mtBall->rollFriction = ballFrictionBase; }

int taiFramesToSteps(int frames) {
    const float step = sysMotionBankPtr->baseFrameStep > 0.0f ? sysMotionBankPtr->baseFrameStep : 1.0f;
    return static_cast<int>(std::lround(frames / step));
}
int taiStepsToFrames(int steps) {
    const float step = sysMotionBankPtr->baseFrameStep > 0.0f ? sysMotionBankPtr->baseFrameStep : 1.0f;
    return static_cast<int>(std::lround(float(steps) * step));
}
// No wind until the match conditions are built.
float taiGetWindStrength() { return 0.0f; }
const float* taiGetWindVector() {
    static const float calm[2] = {1.0f, 0.0f};
    return calm;
}
uint32_t taiVectorAngle(const float* v) { return v ? mtAngleTo(0.0f, 0.0f, v[0], v[1]) : 0; }
uint32_t taiGetWindDir() { return taiVectorAngle(taiGetWindVector()) & 0xffffu; }
void taiBallFrameCollisions() {}
void taiNoteGoalLineCrossing() {}

#include "match/core/person.h"

uint8_t taiSidePairB[2][2] = {{255, 255}, {255, 255}};
int taiIsInSidePairB(int person) {
    if (person < 1 || person > 22) return 0;
    const uint8_t* pair = taiSidePairB[mtPerson(uint32_t(person))->side & 1];
    return pair[0] == person || pair[1] == person;
}
#include "match/camera/camera.h"
#include "match/core/seqstate.h"
#include "match/core/shootout.h"

void taiRestartReset() {}
void taiOpenPlayStep(int) {}
void taiMode5Check() {}
void taiPlayDecisionStep() {}
void taiSetPieceAiReset() {}
void taiRestartAiStep() {}
void taiRestartReselect() {}
int taiIsBallInReach(int, int32_t distance, int baseReach) { return distance <= baseReach; }
// In: past a goal line between the posts and under the crossbar.
int taiGoalTest() {
    const BallRecord& b = *mtBall;
    const bool in = std::fabs(b.pos[0]) >= 13465.0f && std::fabs(b.pos[2]) < 916.0f && b.pos[1] > -624.0f;
    if (in && mtGetSeqState(1) == 8) recInterimShootoutGoal(mtShootout.kickCount & 1);
    return in ? 1 : 0;
}

namespace {
void lower(uint8_t& t) {
    if (t) t--;
}
}  // namespace



void taiActionSwitch(int person) {
    if (person < 0 || person >= MT_PERSONS) return;
    PersonRecord* p = &mtPersons[person];
    ActFrameFlags = 0;  // a fresh handler call: the turn chooser may run once
    // Only the persons a pad record drives read a pad here: the others keep
    // the command words the situation handlers give them.
    const uint8_t k = taiActiveControllerOf(person);
    if (k != 255) {
        p->controllerSlot = PadControlRecords[k].padSlot;
        p->controlByte = 0;
        ForcedDirCode = 0;
        taiApplyOwnPad(person);
    }
    // A computer-controlled player runs its behaviour before its state.
    if (k == 255 && person >= 1 && person <= 22) aiDispatchBehaviour(person);
    // The goalkeepers' own step decides the family they act in this frame.
    if (person == 1 || person == 12) gkPostDecisionStep(person);
    plCountRequestFrames(person);
    // The states built so far run their own handler; every other state goes
    // to the keeper family's dispatcher (which runs nothing for it but its
    // countdown).
    if (const ActionHandler h = actStateHandler(p->actionState)) h(person);
    else gkDispatchState(person);
    lower(p->stateTimer);
    lower(p->timerA);
    lower(p->timerB);
    lower(p->curveTimer);
    lower(p->specialMove);
    lower(p->holdTimer);
    lower(p->arriveTimer);
    lower(p->cmdHoldTimer);
    lower(p->moveTimer);
    lower(p->stickHoldTimer);
    lower(p->receiveWait);
    lower(p->modeTimer);
    lower(p->reaimTimer);
}
uint32_t taiInterimPeriodResets, taiInterimStartSteps;
void taiPeriodReset() { taiInterimPeriodResets++; }
void taiStartStep() { taiInterimStartSteps++; }
