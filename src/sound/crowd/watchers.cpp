// The crowd reaction watchers: tasks of the crowd engine that each look at
// the match every frame for one kind of moment, play a crowd reaction for a
// while, stop it and look again. Which reaction sounds depends on whether the
// side concerned has supporters in the ground.
#include <cmath>
#include <iterator>

#include "match/control/queries/areas.h"
#include "match/control/queries/situations.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/reads.h"
#include "match/scenes/framework/stoptests.h"
#include "match/scenes/framework/winner.h"
#include "match/scenes/programs/periodendscene.h"
#include "match/core/seqstate.h"
#include "match/core/sharedwords.h"
#include "match/core/situation.h"
#include "matchui/matchflow.h"
#include "runtime/fade.h"
#include "runtime/modestack.h"
#include "sound/crowd.h"
#include "sound/crowd/watch.h"

namespace {

constexpr uint32_t kNone = CROWD_WATCH_NONE;
constexpr uint32_t kSceneModeState = 13, kShellModeA = 9, kShellModeB = 12;
constexpr uint32_t kBaseRestartFrames = 60;  // the base loop waits a second before it watches again
constexpr uint8_t kCardHoldSituation = 19;   // the card scene's own situation holds the reaction too

constexpr CrowdWatch kFreshWatch = {0, CROWD_WATCH_NONE, -1, -1, nullptr, 0, 0};

bool shellMode() {
    const uint32_t m = sysModeGet(0);
    return m == kShellModeA || m == kShellModeB;
}
bool flowIntro() {
    const int p = mfGetPhase();
    return p == 1 || p == 2;
}
uint8_t situation() { return mtGetSeqState(SEQ_1_SITUATION); }
uint8_t supporters(int side) { return crowdSideFlag(side & 1); }
// A person byte: 255 means person 1, others wrap over the 23.
int teamOf(uint8_t person) { return mtPerson(person == 255 ? 1u : person % 23u)->team & 1; }
CrowdWatch& rec(CrowdTask* t) { return crowdWatchOf(t); }
void playFor(CrowdTask* t, uint32_t variant, int reaction, int second) { crowdWatchPlay(t, variant, reaction, second); }
void release(CrowdTask* t, bool stop) { crowdWatchRelease(t, stop); }

// ---- watcher 0: the base loop of the crowd ----

// The base loop sounds once play may start, while the commentary holds the
// match, or in the shells' own matches out of their introduction; it stops at
// a period end or as a shell's introduction begins.
constexpr CrowdTestFn kBaseOnTests[] = {
    [] { return !crowdWork()->gatePending && !PeriodEndFlag && !flowIntro(); },
    [] { return mtCommentaryBlockWord() != 0; },
    [] { return shellMode() && !flowIntro(); },
};
constexpr CrowdTestFn kBaseOffTests[] = {
    [] { return PeriodEndFlag != 0; },
    [] { return shellMode() && flowIntro(); },
};
bool baseOn() { return crowdAnyOn(kBaseOnTests, crowdTestCount(kBaseOnTests)); }
bool baseOff() { return crowdAnyOff(kBaseOffTests, crowdTestCount(kBaseOffTests)); }

void baseDetect(CrowdTask* t);
void baseHold(CrowdTask* t) {
    if (!baseOff()) return;
    crowdStopReaction(CR_0_NORM);
    crowdStopReaction(CR_1_NONE);
    rec(t).reaction = -1;
    t->delay = kBaseRestartFrames;
    crowdSetHandler(t, baseDetect);
}
void baseDetect(CrowdTask* t) {
    if (!baseOn()) return;
    crowdPlayReaction(CR_0_NORM);
    crowdPlayReaction(CR_1_NONE);
    rec(t).reaction = CR_0_NORM;
    crowdSetHandler(t, baseHold);
}

// ---- watcher 4: a goal ----

constexpr int kGoalReactions[4] = {CR_29_GOAL_01, CR_30_GOAL_02, CR_31_GOAL_03, CR_30_GOAL_02};

void goalDetect(CrowdTask* t);
void goalHold(CrowdTask* t) {
    const uint8_t s = situation();
    if (s != SIT_0_KICKOFF && s != SIT_2_FREE_KICK) return;
    release(t, true);
    crowdSetHandler(t, goalDetect);
}
void goalDetect(CrowdTask* t) {
    const uint8_t s = situation();
    if (s != SIT_7_SCRIPTED_STOPPAGE && s != SIT_23_POST_STOPPAGE_SCENE) return;
    const bool kind = mtGoalKindByte() != 0;
    const uint32_t v = supporters(teamOf(SetPieceKicker)) ? (kind ? 2 : 0) : (kind ? 3 : 1);
    playFor(t, v, kGoalReactions[v], -1);
    if (rec(t).variant != kNone) crowdSetHandler(t, goalHold);
}

// ---- watcher 6: the end of a period and of the match ----

constexpr int kEndReactions[4] = {CR_33_CLAP_02, CR_33_CLAP_02, CR_34_END_01, CR_35_END_02};

uint32_t endVariant() {
    switch (mtSituation10Kind()) {
    case 1: return 0;
    case 2: {
        const int s = mtMatchWinnerSide();
        if (s == 2) return 0;  // level: the clapping
        return supporters(s) ? 2 : 3;
    }
    default: return kNone;
    }
}
void endDetect(CrowdTask* t);
void startWatcher(const CrowdWatcherStart& s);
void sceneEnterDetect(CrowdTask* t);
constexpr uint16_t kSceneEntranceId = 38;
// Once the winners' scene starts, the scene's watcher greets it and this one
// holds its reaction until the period's end has nothing more to say.
void endWinnerWait(CrowdTask* t) {
    if (endVariant() != kNone) return;
    release(t, true);
    crowdSetHandler(t, endDetect);
}
void endHold(CrowdTask* t) {
    if (scrPeriodEndWinnerSide()) {
        if (!crowdWatcherOf(kSceneEntranceId)) startWatcher({kSceneEntranceId, sceneEnterDetect});
        crowdSetHandler(t, endWinnerWait);
        return;
    }
    const CrowdWatch& w = rec(t);
    const bool released = w.variant <= 1 ? PeriodEndFlag || mtCommentaryBlockWord() : mtCommentaryBlockWord() != 0;
    if (!released && endVariant() != kNone) return;
    release(t, true);
    crowdSetHandler(t, endDetect);
}
void endDetect(CrowdTask* t) {
    const uint32_t v = endVariant();
    if (v == kNone) return;
    playFor(t, v, kEndReactions[v], -1);
    if (rec(t).variant != kNone) crowdSetHandler(t, endHold);
}

// ---- watcher 30: the teams come out ----

bool entrancePhase() {
    const int p = mfGetPhase();
    return p >= 6 && p <= 9;
}
void enterHold(CrowdTask* t) {
    const int p = mfGetPhase();
    if ((p >= 6 && p <= 18) || (p >= 23 && p <= 25)) return;
    release(t, true);
    crowdFinish(t);
}
void enterDetect(CrowdTask* t) {
    if (!entrancePhase()) return;
    playFor(t, 0, CR_3_ENTER, -1);
    if (rec(t).variant != kNone) crowdSetHandler(t, enterHold);
}

// ---- watcher 20: a foul is whistled ----

// By where the restart's second person stands and whether his side has
// supporters: a foul in his own penalty area, one deep in the opponents'
// half near the middle of the pitch, or anywhere else (a random one of three
// or two).
constexpr float kFoulDeepX = 10009.0f, kFoulMiddleZ = 5928.0f;
constexpr int kFoulReactions[9] = {CR_19_FOUL_01_PA1, CR_20_FOUL_01_PA2, CR_21_FOUL_02_PA1,
                                   CR_22_FOUL_02_PA2, CR_23_OH_BOO_01,   CR_24_OH_BOO_02,
                                   CR_25_OH_BOO_03,   CR_37_MORI_02,     CR_40_MORI_05};

uint32_t foulVariant() {
    if (mtGetSeqState(SEQ_0_STAGE) != STAGE_4_IN_PLAY || situation() != SIT_6_FOUL_WHISTLE) return kNone;
    const uint32_t person = SetPiecePartner == 255 ? 1u : SetPiecePartner % 23u;
    const PersonRecord* p = mtPerson(person);
    const bool own = supporters(p->team & 1) != 0;
    if (plInDefendedPenaltyArea(int(person))) return own ? 0 : 2;
    if (mtSideSign(p) * p->pos[0] > kFoulDeepX && std::fabs(p->pos[2]) <= kFoulMiddleZ) return own ? 1 : 3;
    return own ? 4 + sysRandom(3) : 7 + sysRandom(2);
}
void foulDetect(CrowdTask* t);
void foulHold(CrowdTask* t) {
    if (situation() == SIT_6_FOUL_WHISTLE) return;
    release(t, true);
    crowdSetHandler(t, foulDetect);
}
void foulDetect(CrowdTask* t) {
    const uint32_t v = foulVariant();
    if (v == kNone) return;
    playFor(t, v, kFoulReactions[v], -1);
    if (rec(t).variant != kNone) crowdSetHandler(t, foulHold);
}

// ---- watcher 25: the referee shows a card ----

// By the foul's decision, 3 a caution and 4 a sending-off, and whether the
// restart taker's side has supporters: a booked opponent is cheered, one of
// their own booked brings the foul groans.
constexpr uint32_t kDecisionCaution = 3, kDecisionSendingOff = 4;
struct CardVariant {
    int reaction, second;
};
constexpr CardVariant kCardReactions[5] = {
    {CR_21_FOUL_02_PA1, -1}, {CR_19_FOUL_01_PA1, CR_21_FOUL_02_PA1}, {-1, -1},
    {CR_27_EXBOO_01, -1},    {CR_15_OH_CLAP_02, -1}};

uint32_t cardVariant() {
    if (!plSituation6FlagBit0()) return kNone;
    const bool own = supporters(teamOf(SetPieceKicker)) != 0;
    switch (uint32_t(plFoulDecision())) {
    case kDecisionCaution: return own ? 3 : 0;
    case kDecisionSendingOff: return own ? 4 : 1;
    default: return kNone;
    }
}
void cardDetect(CrowdTask* t);
void cardHold(CrowdTask* t) {
    const uint8_t s = situation();
    if (s == SIT_6_FOUL_WHISTLE || s == SIT_11_REPLAY || s == SIT_16_INJURY_SCENE || s == kCardHoldSituation ||
        plSituation6FlagBit0())
        return;
    release(t, true);
    crowdSetHandler(t, cardDetect);
}
void cardDetect(CrowdTask* t) {
    const uint32_t v = cardVariant();
    if (v == kNone) return;
    playFor(t, v, kCardReactions[v].reaction, kCardReactions[v].second);
    if (rec(t).variant != kNone) crowdSetHandler(t, cardHold);
}

// ---- watchers 38-40: the auto-played scene of mode state 13 ----

// The stands greet the scene as it opens, then clap and cheer its two events
// until the scene is over.
constexpr uint16_t kSceneFirstId = 39, kSceneSecondId = 40;
bool sceneAsked(int n) { return crowdAsk(n) == 1; }  // the cue tests answer 255 with no ceremony held
bool sceneOver() {
    return !crowdAsk(CROWD_ASK_SCENE_RUNNING) || (crowdAsk(CROWD_ASK_SCENE_END_A) && crowdAsk(CROWD_ASK_SCENE_END_B));
}

void sceneEnterHold(CrowdTask* t) {
    if (crowdAsk(CROWD_ASK_SCENE_RUNNING)) return;
    release(t, true);
    crowdFinish(t);
}
void sceneEventDetect(CrowdTask* t);
void sceneEnterDetect(CrowdTask* t) {
    if (!crowdAsk(CROWD_ASK_SCENE_RUNNING) || !crowdAsk(CROWD_ASK_SCENE_ENTRANCE)) return;
    playFor(t, 0, CR_3_ENTER, -1);
    if (rec(t).variant == kNone) return;
    crowdSetHandler(t, sceneEnterHold);
    for (uint16_t id : {kSceneFirstId, kSceneSecondId}) {
        CrowdWatch& w = crowdWatches[id];
        w = kFreshWatch;
        w.task = crowdAddTask(sceneEventDetect, id, &w);
    }
}

void sceneEventHold(CrowdTask* t) {
    if (!sceneOver()) return;
    release(t, true);
    crowdFinish(t);
}
void sceneEventDetect(CrowdTask* t) {
    if (sceneOver()) {
        crowdFinish(t);
        return;
    }
    const bool first = t->id == kSceneFirstId;
    if (!sceneAsked(first ? CROWD_ASK_SCENE_EVENT_A : CROWD_ASK_SCENE_EVENT_B)) return;
    playFor(t, 0, first ? CR_26_CLAP_01 : CR_29_GOAL_01, -1);
    if (rec(t).variant != kNone) crowdSetHandler(t, sceneEventHold);
}

// Started by id, so that of two watchers picking one reaction in a frame the
// lower id sounds; the moments of play come from their own table, merged
// in between these.
constexpr CrowdWatcherStart kEventWatchers[] = {
    {0, baseDetect}, {4, goalDetect}, {6, endDetect}, {20, foulDetect}, {25, cardDetect}, {30, enterDetect}};

void startWatcher(const CrowdWatcherStart& s) {
    CrowdWatch& w = crowdWatches[s.id];
    w = kFreshWatch;
    w.task = crowdAddTask(s.detect, s.id, &w);
}

}  // namespace

CrowdWatch crowdWatches[CROWD_WATCHERS];

bool crowdAnyOn(const CrowdTestFn* tests, int count) {
    for (int i = 0; i < count; i++)
        if (tests[i]()) return true;
    return false;
}
bool crowdAnyOff(const CrowdTestFn* tests, int count) { return crowdAnyOn(tests, count); }

void crowdWatchPlay(CrowdTask* t, uint32_t variant, int reaction, int second) {
    CrowdWatch& w = crowdWatchOf(t);
    if (crowdReactionBusy(reaction, t)) {
        w.variant = kNone;  // another watcher holds it: try again next frame
        return;
    }
    crowdPlayReaction(reaction);
    if (second >= 0) crowdPlayReaction(second);
    w.variant = variant;
    w.reaction = reaction;
    w.second = second;
}
void crowdWatchRelease(CrowdTask* t, bool stop) {
    CrowdWatch& w = crowdWatchOf(t);
    if (stop && w.reaction >= 0) crowdStopReaction(w.reaction);
    if (stop && w.second >= 0) crowdStopReaction(w.second);
    w.reaction = w.second = -1;
    w.variant = kNone;
}

int crowdReactionBusy(int reaction, const CrowdTask* except) {
    if (reaction < 0) return 0;
    for (const CrowdWatch& w : crowdWatches)
        if (w.task && w.task != except && !w.task->finished && (w.reaction == reaction || w.second == reaction)) return 1;
    return 0;
}

void crowdStartWatchers() {
    for (CrowdWatch& w : crowdWatches) w = kFreshWatch;
    // The auto-played scene of mode state 13 has only its own.
    if (sysModeGet(0) == kSceneModeState) {
        startWatcher({kSceneEntranceId, sceneEnterDetect});
        return;
    }
    const CrowdWatcherStart* event = kEventWatchers;
    for (int i = 0; i < crowdMomentWatcherCount; i++) {
        const CrowdWatcherStart& s = crowdMomentWatchers[i];
        while (event != std::end(kEventWatchers) && event->id < s.id) startWatcher(*event++);
        startWatcher(s);
    }
    while (event != std::end(kEventWatchers)) startWatcher(*event++);
}

int crowdWatcherOf(int id) {
    if (id < 0 || id >= CROWD_WATCHERS) return 0;
    const CrowdTask* t = crowdWatches[id].task;
    return t && t->handler && !t->finished && t->id == id ? 1 : 0;
}
