// The supporters' chants: one task of the crowd engine sings each side's
// five chants on stream player 3, turn about or one side louder as the match
// set-up says; a chant starts at the kick-off, after goals and at quiet
// moments, and ends when play calls for silence, slower after a minute.
#include <cstring>

#include "match/control/chanttests.h"
#include "match/control/queries/situations.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "matchui/matchflow.h"
#include "sound/soundrandom.h"
#include "runtime/fade.h"
#include "runtime/modestack.h"
#include "sound/crowd.h"
#include "sound/request.h"
#include "sound/sndtables.h"
#include "sound/sound.h"

namespace {

// The handlers below all work on this one record, which crowdGetChantRecord also hands out. Each
// handler names the next: chantInit picks a wait, the wait fills the condition list, chantStart
// sings once a condition answers, chantPlaying stops the chant once a condition answers, and
// chantPickNext leads back to a wait or to chantStart. The list changes its meaning on the way:
// before a chant it holds reasons to start, during one reasons to stop.
ChantRecord gChant;

constexpr uint16_t kChantTaskId = 1;
constexpr int kChantPlayer = 3;
constexpr uint32_t kChantStopId = 0x96008D2F;
constexpr int kShortFade = 80, kLongFade = 240, kCutFade = 40;
constexpr uint32_t kSmallGroundChants = 162;  // the one set a small ground sings
constexpr uint32_t kEditTeamChants = 367;
constexpr uint32_t kUnknownTeamChants = 82;   // teams past the table sing the first shared set
constexpr uint32_t kEditTeamA = 242, kEditTeamB = 243;
constexpr uint32_t kGameModeShootout = 7, kGameModeFive = 5;
constexpr uint32_t kShellModeA = 9, kShellModeB = 12;
constexpr float kPenaltyAreaDepth = 9241.0f;  // from the centre line to the penalty area
constexpr uint32_t kKickoffWaitFrames = 240;
constexpr uint32_t kFirstSeconds = 5;

bool shellMode() {
    const uint32_t m = sysModeGet(0);
    return m == kShellModeA || m == kShellModeB;
}
uint8_t situation() { return mtGetSeqState(SEQ_1_SITUATION); }
uint8_t subState() { return mtGetSeqState(SEQ_2_STEP); }
int phase() { return mfGetPhase(); }
// The person of the latest play case, 0 when none.
uint8_t casePerson() {
    // Callers test the result as true or false, so 255, which stands for nobody, becomes 0.
    const uint8_t p = mtPlayCase->history[0].person;
    return p == 255 ? 0 : p;
}
// How far forward, in its own attack direction, a person stands.
float forward(uint8_t person) {
    const PersonRecord* p = mtPerson(person);
    return p->side ? -p->pos[0] : p->pos[0];
}
bool matchFlagA() { return mtClockRunning != 0; }
uint8_t lastToucher() { return LastToucherHistory[0]; }
bool hasLastToucher() { return lastToucher() >= 1 && lastToucher() <= 22; }

// ---- the condition list ----

void clearConditions(ChantRecord* r) {
    r->count = 0;
    for (ChantCondFn& c : r->conditions) c = nullptr;
}
// A condition that finds the list full is dropped without a sign, so groups added together have to
// fit in CHANT_CONDITIONS.
void addCondition(ChantRecord* r, ChantCondFn c) {
    if (r->count < CHANT_CONDITIONS) r->conditions[r->count++] = c;
}
// Closes the gap in place and keeps the order of the rest: taking B out of A, B, C leaves A, C,
// null and a count of 2.
void removeCondition(ChantRecord* r, ChantCondFn c) {
    uint32_t out = 0;
    for (uint32_t i = 0; i < r->count; i++)
        if (r->conditions[i] != c) r->conditions[out++] = r->conditions[i];
    for (uint32_t i = out; i < CHANT_CONDITIONS; i++) r->conditions[i] = nullptr;
    r->count = out;
}
bool anyCondition(ChantRecord* r) {
    // A condition may edit the list as it answers: walk a copy.
    ChantCondFn list[CHANT_CONDITIONS];
    const uint32_t n = r->count;
    std::memcpy(list, r->conditions, sizeof list);
    bool any = false;
    // The walk goes on after the first yes because some conditions do work of their own:
    // condKickoffWait counts a call and condMinute sets minuteFlag. An empty list gives false,
    // which leaves the calling handler where it is.
    for (uint32_t i = 0; i < n; i++)
        if (list[i] && list[i](r)) any = true;
    return any;
}

int condAlways(ChantRecord*) { return 1; }
int condSubLow(ChantRecord*) { return subState() < 3; }
int condSubHigh(ChantRecord*) { return subState() > 2; }
// Outside the shell modes this is true at once; inside them a phase such as 23, between the two
// ranges, holds the next chant back.
int condOutsideScene(ChantRecord*) {
    const int p = phase();
    return !shellMode() || (p >= 15 && p <= 22) || (p >= 26 && p <= 28);
}
int condEntrance(ChantRecord*) { return phase() >= 6 && phase() <= 9; }
int condAttackDeep(ChantRecord*) { return matchFlagA() && casePerson() && forward(casePerson()) >= kPenaltyAreaDepth; }
// The flag it sets outlives the chant: condMinuteFlag in the start group then lets the next chant
// begin without waiting for midfield play or a stoppage. chantStart clears it again.
int condMinute(ChantRecord* r) {
    if (r->age < r->oneMinute) return 0;
    r->minuteFlag = 1;
    return 1;
}
int condMinuteFlag(ChantRecord* r) { return r->minuteFlag; }
int condTestsLM(ChantRecord*) { return plPlayTestL() || mtIsSituation23(); }
int condTestG(ChantRecord*) { return mtSituation10Kind() != 0; }
int condStoppageB(ChantRecord*) { return !matchFlagA() && !mtCelebrationFlag() && mtIsGoalKickRestart(); }
int condStoppageA(ChantRecord*) { return !matchFlagA() && !mtCelebrationFlag() && mtRestartByte && mtIsCornerRestart(); }
int condMidfield(ChantRecord* r) {
    const uint8_t p = casePerson();
    if (!p || !r->waitingDone) return 0;
    const float x = mtPerson(p)->pos[0];
    return x < kPenaltyAreaDepth && x > -kPenaltyAreaDepth;
}
void addStartGroup(ChantRecord* r) {
    addCondition(r, condMidfield);
    addCondition(r, condStoppageB);
    addCondition(r, condStoppageA);
    addCondition(r, condMinuteFlag);
}
void addPlayGroup(ChantRecord* r) {
    addCondition(r, condAttackDeep);
    addCondition(r, condMinute);
    addCondition(r, condTestsLM);
    addCondition(r, condTestG);
}
// Counts its calls once a player has touched the ball. Up to the 240th, quiet play keeps it
// waiting, while a restart or a toucher beyond the penalty-area line swaps it for the start group.
// On the 241st it answers 1 whatever the play, about four seconds in at 60 frames a second.
int condKickoffWait(ChantRecord* r) {
    if (!hasLastToucher()) return 0;
    r->waitCounter++;
    if (r->waitCounter <= kKickoffWaitFrames) {
        const bool quiet = !mtIsCornerRestart() && !mtIsGoalKickRestart() && !mtIsFreeKickOrPenalty() &&
                           !mtIsSituation12KickerReady() && forward(lastToucher()) <= kPenaltyAreaDepth;
        if (quiet) return 0;
        removeCondition(r, condKickoffWait);
        // The group is first asked on the next call, since anyCondition is still walking its copy
        // of the old list.
        addStartGroup(r);
        r->waitingDone = 1;
        return 0;
    }
    removeCondition(r, condKickoffWait);
    r->waitingDone = 1;
    return 1;
}

// ---- the handlers ----

void chantStart(CrowdTask* t);
void chantPlaying(CrowdTask* t);
void chantPickNext(CrowdTask* t);
void chantWaitStart(CrowdTask* t);
void chantWaitShootout(CrowdTask* t);

ChantRecord* recOf(CrowdTask* t) { return static_cast<ChantRecord*>(t->data); }
// Whatever the list held is thrown away, so cond alone decides when chantStart may sing.
void moveOn(CrowdTask* t, ChantCondFn cond) {
    ChantRecord* r = recOf(t);
    clearConditions(r);
    addCondition(r, cond);
    crowdSetHandler(t, chantStart);
}

void chantWaitShootout(CrowdTask* t) {
    if (situation() == SIT_8_SHOOTOUT) moveOn(t, condAlways);
}
void chantWaitPreMatch(CrowdTask* t) {
    if (phase() == 3 || phase() == 4) moveOn(t, condAlways);
}
// Periods 1 to 3 wait for a kick-off that is in play and then sing at once. Before them the chant
// waits for the clock, or for a first touch in shell mode 12, and then goes through
// condKickoffWait; game mode 5 skips the first of these two waits. Past period 3 nothing new
// starts from here.
void chantWaitStart(CrowdTask* t) {
    if (mtPeriod >= 1 && mtPeriod <= 3) {
        if (mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && situation() == SIT_0_KICKOFF) moveOn(t, condAlways);
        return;
    }
    if (mtPeriod > 3) return;
    if (mtGameModeWord != kGameModeFive) {
        const bool ready = sysModeGet(0) == kShellModeB ? hasLastToucher() : matchFlagA();
        if (!ready) return;
    }
    recOf(t)->waitCounter = 0;
    moveOn(t, condKickoffWait);
}

int singingSide(ChantRecord* r) {
    auto oneLoud = [](bool sideOneOnZero) {
        // The product divides by 3 as soon as either draw does. Draws of 6 and 7 give 42, so
        // oneLoud(false) picks side 0 and oneLoud(true) side 1; draws of 5 and 7 give 35 and the
        // opposite sides.
        const uint32_t product = sndRandom(100) * sndRandom(100);  // after a chant ended
        return (product % 3 == 0) == sideOneOnZero ? 1 : 0;
    };
    auto alternate = [r]() { return r->singingSide ^ 1; };
    if (shellMode()) return 0;
    switch (situation()) {
    // With no kicker named yet (255), person 1's team stands in, so 255 is not used to look up a
    // person.
    case SIT_2_FREE_KICK: return SetPieceKicker == 255 ? mtPerson(1)->team & 1 : mtPerson(SetPieceKicker)->team & 1;
    case SIT_7_SCRIPTED_STOPPAGE: return mtPerson(SetPieceKicker)->team & 1;
    default: break;
    }
    const uint32_t m = mtMatchSetup.supportMode, s = mtMatchSetup.supportSide;
    if (m == 1 || (m >= 2 && s == 1)) return oneLoud(false);
    if (m >= 2 && s == 2) return oneLoud(true);
    return alternate();
}

void chantStart(CrowdTask* t) {
    ChantRecord* r = recOf(t);
    const uint8_t s = situation();
    if (shellMode() && !mfRunning()) {
        if (mmSceneFlag() != 1) {
            r->waitingDone = 1;
            crowdSetHandler(t, chantWaitStart);
        }
        return;
    }
    if (!shellMode() && (s == SIT_7_SCRIPTED_STOPPAGE || s == SIT_10_SCRIPTED_RESTART || s == SIT_14_HIGHLIGHTS)) {
        // The condition list is left as it is here; chantPickNext waits out the fade before it
        // chooses a handler.
        if (sndStreamBusy(kChantPlayer)) sndStopStream(kChantStopId, kCutFade);
        crowdSetHandler(t, chantPickNext);
        return;
    }
    if (!anyCondition(r)) return;
    // The first chant of a match is side 0's; later ones by the situation and the set-up.
    if (r->sung[0] != 0 || r->sung[1] != 0) r->singingSide = uint8_t(singingSide(r));
    const int side = r->singingSide & 1;
    // In the quiet case no stream starts, but the counters and the handler move on as if the chant
    // were sung. Otherwise the file is base plus position: base 162 with next at 3 plays 165.
    if (!crowdModeFiveQuiet()) sndStartStreamFile(r->base[side] + r->next[side], kChantPlayer, 2, 0);
    r->next[side] = uint8_t((r->next[side] + 1) % SND_CHANT_SET);
    r->sung[side]++;
    r->age = 0;
    r->minuteFlag = 0;
    // The reasons to start have served; from here the list holds the reasons to stop.
    clearConditions(r);
    if (sysModeGet(0) == kShellModeA) {
        addCondition(r, condEntrance);
    } else if (s == SIT_8_SHOOTOUT) {
        addCondition(r, condMinute);
        addCondition(r, condSubHigh);
    } else {
        addPlayGroup(r);
    }
    crowdSetHandler(t, chantPlaying);
}

void chantPlaying(CrowdTask* t) {
    ChantRecord* r = recOf(t);
    r->age++;
    const uint8_t s = situation();
    if (shellMode() && !mfRunning()) {
        // This branch runs on each call while the match flow is not running, so the list is
        // emptied first; otherwise the group would pile up until the list was full.
        clearConditions(r);
        r->waitingDone = 1;
        addPlayGroup(r);
        return;
    }
    // In its first seconds only a goal, a period end or the highlights can end a chant.
    const bool cutting = s == SIT_7_SCRIPTED_STOPPAGE || s == SIT_10_SCRIPTED_RESTART || s == SIT_14_HIGHLIGHTS ||
                         s == SIT_23_POST_STOPPAGE_SCENE;
    // At 60 frames a second this holds the chant for its first 300 calls. A cutting situation only
    // lifts that hold: a condition in the list must still answer before the chant stops.
    if (r->age < kFirstSeconds * r->frameRate && !cutting) return;
    if (!anyCondition(r)) return;
    // The fade is chosen by the chant's age, so this has to come before age is set back to 0.
    sndStopStream(kChantStopId, r->age < r->oneMinute ? kShortFade : kLongFade);
    clearConditions(r);
    if (shellMode()) {
        addCondition(r, condOutsideScene);
    } else if (s == SIT_8_SHOOTOUT) {
        addCondition(r, condSubLow);
    } else {
        addStartGroup(r);
    }
    r->age = 0;
    crowdSetHandler(t, chantPickNext);
}

// A foul or an injury also leads here, and the handler then waits until the situation turns into a
// free kick, which sings at once, or a penalty, which waits for a start condition.
void chantAfterRestart(CrowdTask* t) {
    const uint8_t s = situation();
    if (s == SIT_2_FREE_KICK) {
        moveOn(t, condAlways);
    } else if (s == SIT_24_PENALTY) {
        ChantRecord* r = recOf(t);
        clearConditions(r);
        addStartGroup(r);
        crowdSetHandler(t, chantStart);
    }
}
void chantAfterGoal(CrowdTask* t) {
    if (!plPlayTestL()) moveOn(t, condAlways);
}

void chantPickNext(CrowdTask* t) {
    // The old chant may still be fading out on the player, and the next one needs the same player.
    if (sndStreamBusy(kChantPlayer)) return;
    if (shellMode()) {
        if (mmSceneFlag() != 2) {
            addStartGroup(recOf(t));
            crowdSetHandler(t, chantWaitStart);
        } else {
            crowdSetHandler(t, chantStart);
        }
        return;
    }
    switch (situation()) {
    case SIT_2_FREE_KICK:
    case SIT_6_FOUL_WHISTLE:
    case SIT_16_INJURY_SCENE:
    case SIT_24_PENALTY: crowdSetHandler(t, chantAfterRestart); return;
    case SIT_7_SCRIPTED_STOPPAGE:
    case SIT_23_POST_STOPPAGE_SCENE: crowdSetHandler(t, chantAfterGoal); return;
    case SIT_10_SCRIPTED_RESTART:
    case SIT_14_HIGHLIGHTS:
        crowdSetHandler(t, mtGetSituationSubKind() == 4 ? chantWaitShootout : chantWaitStart);
        return;
    case SIT_11_REPLAY: {
        const uint8_t k = mtCelebrationKind();
        if (k == 0 || k == 5 || k == 8 || k == 9) crowdSetHandler(t, chantAfterGoal);
        return;
    }
    // Ordinary play keeps the start conditions that chantPlaying left in the list.
    default: crowdSetHandler(t, chantStart); return;
    }
}

void chantInit(CrowdTask* t) {
    ChantRecord* r = recOf(t);
    if (mtGameModeWord == kGameModeShootout)
        crowdSetHandler(t, chantWaitShootout);
    else if (mtMatchSetup.preMatchFlag && mtGameModeWord != kGameModeFive)
        crowdSetHandler(t, chantWaitPreMatch);
    else
        crowdSetHandler(t, chantWaitStart);
    r->base[0] = chantBaseOf(0);
    r->base[1] = chantBaseOf(1);
    r->singingSide = 0;
    // Each side enters its set at a random place, so matches need not open with the same chant.
    r->next[0] = uint8_t(sysRandom(SND_CHANT_SET));
    r->next[1] = uint8_t(sysRandom(SND_CHANT_SET));
    r->sung[0] = r->sung[1] = 0;
    r->minuteFlag = 0;
    // A frame rate of 0 would make a minute zero frames long and condMinute true at once; 60 takes
    // its place, giving 3600.
    r->frameRate = mtFramesPerSecond ? mtFramesPerSecond : 60;
    r->oneMinute = r->frameRate * 60;
}

}  // namespace

// The two edit teams are tested before the table, so their own set wins whatever the table's size;
// the size test then keeps other team numbers from reading past its end.
uint32_t chantBaseOf(int side) {
    if (crowdSideFlag(2) < 2) return kSmallGroundChants;
    const uint32_t team = mtMatchSetup.teamId[side & 1];
    if (team == kEditTeamA || team == kEditTeamB) return kEditTeamChants;
    return team < SND_CHANT_TEAMS ? TeamChantTable[team] : kUnknownTeamChants;
}

ChantRecord* crowdGetChantRecord() { return &gChant; }

void chantSetUp() {
    // The record is renewed even when no task follows, so its readers do not see the last match's
    // state. chantInit relies on this too, as it sets neither waitCounter, waitingDone nor the
    // condition list.
    gChant = ChantRecord{};
    if (crowdSideFlag(2) == 0) return;  // a near-empty ground sings nothing
    crowdAddTask(chantInit, kChantTaskId, &gChant);
}
