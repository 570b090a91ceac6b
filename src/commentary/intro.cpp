// The introduction before kick-off and the watch that cuts it.
#include "commentary/intro.h"

#include <cstdlib>
#include <initializer_list>

#include "commentary/asks.h"
#include "commentary/lifecycle.h"
#include "commentary/matchview.h"
#include "commentary/phrasegroup.h"
#include "commentary/speechbank.h"
#include "commentary/speechq.h"
#include "match/core/match.h"
#include "match/core/scene.h"
#include "match/core/setupbytes.h"
#include "match/core/sidecfg.h"
#include "render/scenedata.h"
#include "sound/matchsound.h"

namespace {
enum : int { kLinkContext = 0 };
// Node 47's locals: 0..3 one flag per follow-up, so that each is said once.
enum : int { kDoneTeams = 0, kDoneLineup = 1, kDoneKeyPlayers = 2, kDoneFinal = 3 };
// Sharing the slot works because cmtIntroSecond sends the node to either cmtIntroFollow or
// cmtIntroLate, and neither step leads to the other. The first uses the slot for the line-up, the
// second for the end phrase.
enum : int { kDoneEnd = kDoneLineup };  // the shell-less introduction's end phrase
constexpr uint32_t kModeFourteen = 14, kModeFour = 4;
constexpr uint32_t kNoLeg = 255;
// A side limit with this value means there was no earlier leg; cmtIntroSecondBits tests for it.
constexpr uint32_t kNoEarlierLeg = 32767;
constexpr int32_t kStrengthClose = 15, kStrengthSum = 180;

void put(CmtVariantSet* set, uint32_t bit, bool on) { cmtVarPut(set, bit, on ? 1 : 0); }
const CmtMatchContext* contextOf(const CmtNode* n) { return static_cast<const CmtMatchContext*>(n->args[kLinkContext]); }
bool anyOf(uint32_t v, std::initializer_list<uint32_t> set) {
    for (uint32_t s : set)
        if (v == s) return true;
    return false;
}
bool shellRuns() { return cmtAsk(CMT_ASK_SHELL_MATCH) != 0; }
int shellPhase() { return cmtAsk(CMT_ASK_SHELL_PHASE); }
bool inPhases(int p, int from, int to) { return p >= from && p <= to; }
uint8_t weather() { return mtSceneOptions.weather; }

// The final of a knock-out, by the competition and its stage.
bool finalStage(const CmtMatchContext& c) {
    const uint32_t C = c.compId, S = c.stage, R = c.roundClass;
    // Kind 11 rules out a final before the competition is looked at. In competition 8 the final's
    // stage depends on the round class: stage 4 for class 2, 3 for class 3 and 1 for class 4, with
    // no final for other classes.
    if (c.kind == 11) return false;
    return (C == 10 && S == 3) || (C == 9 && S == 1) ||
           (C == 8 && ((R == 2 && S == 4) || (R == 3 && S == 3) || (R == 4 && S == 1)));
}

// A follow-up of node 47, made once: its flag in node 47's locals.
void followOnce(CmtNode* node, int flag, uint32_t id, CmtStepFn step) {
    // The flag records that the follow-up node was made, not that its phrase was accepted. A group
    // refused later is therefore not tried again through this path, even if the shell stays in the
    // same phase.
    if (cmtNodeGetLocal(node, flag)) return;
    cmtNodeSetLocal(node, flag, 1);
    CmtNode* c = cmtNodeCreate(id, step, node->priority);
    cmtNodeCopyArgs(c, node);
}
int pickedSide() {
    // The mask keeps the result to 0 or 1, so callers can use it as a side index.
    int s = 0;
    cmtPickSide(&s, 2);
    return s & 1;
}
}  // namespace

// A number out of range or a hook that is not set answers 0. Callers thus read a missing hook as
// "no", as phase 0 or as stage code 0.
int cmtAsk(int which) {
    if (which < 0 || which >= CMT_ASKS || !cmtAsks[which]) return 0;
    return cmtAsks[which]();
}

// Sets up the scheduler first, since the nodes come from its pool, then creates the introduction
// node and the watch that can cut it. The introduction gets just the match context as a link.
// Attack phrases are paused here and resumed by cmtIntroEnd, so the two calls belong together.
int cmtIntroBegin() {
    cmtSchedInit(CmtWork.pool, CMT_NODES);  // refused while the commentary runs
    CmtNode* n = cmtNodeCreate(CMT_NODE_INTRO, cmtIntroOpening, CMT_INTRO_PRIORITY);
    void* const links[CMT_NODE_ARGS] = {&CmtWork.context};
    cmtNodeSetArgs(n, links);
    cmtNodeCreate(CMT_NODE_INTRO_CUT, cmtIntroCutWatch, CMT_INTRO_PRIORITY);
    cmtNodePauseId(CMT_NODE_ATTACK_PHRASE);
    return 1;
}

// Stops the speech, lets attack phrases run again and removes both nodes made by cmtIntroBegin.
// The introduction's last step does not finish by itself, so it has to be killed here or by the
// cut watch.
int cmtIntroEnd() {
    cmtSaySilence(1);
    cmtNodeResumeId(CMT_NODE_ATTACK_PHRASE);
    cmtNodeKillId(CMT_NODE_INTRO);
    cmtNodeKillId(CMT_NODE_INTRO_CUT);
    return 1;
}

// Translates the match context, the weather and a few asks into the numbered conditions of the
// opening group. Many conditions repeat one test under several numbers, so a change to such a test
// has to be made for its whole list.
void cmtIntroOpeningBits(const CmtMatchContext* cp, CmtVariantSet* set) {
    // Works on a copy, so a missing context is replaced by a default one and no later line has to
    // test the pointer.
    const CmtMatchContext c = cp ? *cp : CmtMatchContext{};
    const uint32_t K = c.kind, S = c.stage, L = c.leg, C = c.compId;
    const uint8_t W = weather();
    const bool Q = cmtAsk(CMT_ASK_RULE_BIT26) != 0;
    const int G = cmtAsk(CMT_ASK_STAGE_CODE);
    put(set, 2, S == 4 || S == 5);
    for (uint32_t b : {3u, 6u}) put(set, b, W == 0);
    for (uint32_t b : {4u, 7u}) put(set, b, W != 0);
    // The stage.
    put(set, 9, anyOf(C, {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 44, 45}));
    // An unset stage hook answers 0 and so turns on conditions 10 and 11. Code 14 has no condition
    // of its own and sets just this one.
    put(set, 10, G <= 14);
    put(set, 11, G == 0);
    put(set, 14, G == 1);
    // Each code from 2 to 13 has its own bit, 13 higher: code 5 sets bit 18.
    for (int g = 2; g <= 13; g++) put(set, uint32_t(13 + g), G == g);
    for (uint32_t b : {27u, 28u}) put(set, b, finalStage(c));
    put(set, 29, S == 3);
    // The round, by the competition.
    put(set, 30, C == 42);
    put(set, 31, C == 43);
    put(set, 34, mtGameModeWord == kModeFourteen);
    put(set, 35, C == 40);
    put(set, 36, C == 41);
    put(set, 37, C == 42 || C == 43);
    put(set, 38, anyOf(C, {0, 9, 44, 45}));
    put(set, 39, (C == 0 || C == 44) && !Q);
    put(set, 40, (C == 0 || C == 44) && Q);
    put(set, 41, C == 9 || C == 45);
    put(set, 42, C == 1 || C == 10);
    put(set, 43, C == 1 && !Q);
    put(set, 44, C == 1 && Q);
    put(set, 45, C == 10);
    // Competitions 2 to 7 map to bits 46 to 51, so competition 5 sets bit 49.
    for (uint32_t k = 2; k <= 7; k++) put(set, 44 + k, C == k);
    put(set, 52, !Q);
    put(set, 53, Q);
    put(set, 54, C == 16 || C == 17);
    put(set, 55, C == 16 && !Q);
    put(set, 56, C == 16 && Q);
    // Each pair is the bit first and the competition second. Competition 39 is listed twice on
    // purpose of the table's form: it sets both bits 65 and 68.
    static const uint8_t kByComp[][2] = {{57, 17}, {58, 21}, {59, 27}, {60, 19}, {61, 25}, {62, 23}, {65, 39},
                                         {66, 29}, {67, 33}, {68, 39}, {73, 46}, {75, 15}, {76, 18}, {77, 20},
                                         {78, 22}, {79, 26}, {80, 24}};
    for (const auto& e : kByComp) put(set, e[0], C == e[1]);
    put(set, 63, C == 12 || C == 14);
    put(set, 64, anyOf(C, {36, 37, 38}));
    put(set, 81, C == 11 || C == 13);
    put(set, 83, C == 28 || C == 31);
    put(set, 84, C == 32 || C == 35);
    put(set, 90, mtGameModeWord == kModeFour);
    put(set, 91, K == 1);
    for (uint32_t b : {92u, 93u, 94u}) put(set, b, true);
    // The sides, by the kind and the stage.
    put(set, 96, S == 1);
    put(set, 101, S == 2);
    put(set, 116, S == 3);
    put(set, 123, S == 4);
    put(set, 130, S == 5);
    put(set, 131, S == 8);
    for (uint32_t b : {97u, 102u, 122u, 129u}) put(set, b, K == 12);
    for (uint32_t b : {98u, 103u, 117u, 124u}) put(set, b, K != 12);
    for (uint32_t b : {99u, 104u, 118u, 125u}) put(set, b, K == 10);
    for (uint32_t b : {100u, 105u, 119u, 126u}) put(set, b, K == 11);
    // Competitions 36, 40 and 41 are taken out here and turn on bit 132 instead, whatever their
    // kind. A match of kind 7 in competition 40 sets 132 and not 106.
    put(set, 106, K == 7 && !anyOf(C, {40, 41, 36}));
    // Legs 0, 1 and 2 set bits 107, 108 and 109. The value for no leg, 255, sets none of them.
    for (uint32_t l = 0; l <= 2; l++) put(set, 107 + l, L == l);
    put(set, 111, (C == 9 && S == 1) || (C == 10 && S == 3) || (C == 8 && S == 1));
    put(set, 132, K == 6 || K == 4 || K == 5 || anyOf(C, {40, 41, 36}));
    put(set, 133, K == 4 || K == 5);
    put(set, 134, K == 4);
    put(set, 135, K == 5);
    // The weather and the standing.
    int x = 0;
    cmtPickSide(&x, 2);
    // The table question is put for one picked side, not for both. If the hook is not set the team
    // counts as not in the table, which turns condition 140 on.
    const bool inTable = cmtAskTeamInTable && cmtAskTeamInTable(cmtMvTeamId(x & 1));
    put(set, 140, L == 0 || S == 1 || c.kind1Count == 1 || !inTable);
    for (uint32_t b : {141u, 144u}) put(set, b, (L < 2 || L == kNoLeg) && (S == 0 || S == 1));
    put(set, 147, W == 0);
    put(set, 148, W == 1);
}

// Says the opening group and moves on whether or not the request was accepted, so a refusal does
// not hold up the rest. The 166 conditions need six 32-bit words, as five would hold 160.
uint32_t cmtIntroOpening(CmtNode* node) {
    uint32_t words[6] = {};
    CmtVariantSet set{};
    cmtVarInit(&set, 166, words);
    cmtIntroOpeningBits(contextOf(node), &set);
    cmtRequestGroup(CMT_GROUP_INTRO_OPENING, &set);
    // Group 88 follows with or without a shell: the second step itself goes
    // on to follow the shell's phases or, without one, to the late phrases.
    cmtNodeSetNext(node, cmtIntroSecond);
    return 1;
}

// Sets the conditions of the second group for side s; the other side matters only in a few
// comparisons. The caller must have put the same side in cmtBank.subjectSide, so that conditions
// and spoken names agree.
void cmtIntroSecondBits(const CmtMatchContext* cp, int s, CmtVariantSet* set) {
    const CmtMatchContext c = cp ? *cp : CmtMatchContext{};
    s &= 1;
    const uint32_t Ss = c.sideStatus[s];
    put(set, 1, finalStage(c));
    if (Ss == 4 || Ss == 10 || Ss == 11) {
        put(set, 55, Ss == 11 && c.compId == 41);
        // The side's status picks which pair of limits is read, 1 for status 11 and 2 for statuses
        // 4 and 10. Exactly one of bits 59 to 61 comes on. Bit 62 can join them: a = 32767 with b
        // = 1 sets both 59 and 62.
        const int k = Ss == 11 ? 1 : 2;
        const int a = mtCfgGetSideRecLimitA(s, k, 0), b = mtCfgGetSideRecLimitA(s, k, 1);
        put(set, 59, a > b);
        put(set, 60, a == b);
        put(set, 61, a < b);
        put(set, 62, uint32_t(a) == kNoEarlierLeg);
        put(set, 63, Ss == 10);
        put(set, 67, c.sideStatus[0] == 4 && c.sideStatus[1] == 4);
    }
    put(set, 72, Ss == 3);
    put(set, 76, Ss == 5);
    put(set, 81, Ss == 4);
    put(set, 104, c.stageFlag != 0);
    // On when this side has status 7 and its opponent does not; if both have it, the condition is
    // off.
    put(set, 108, Ss == 7 && c.sideStatus[s ^ 1] != 7);
    put(set, 112, Ss == 9);
    put(set, 120, c.cfgTop == 1);
    // The two teams' strength.
    const int32_t a0 = int32_t(c.strength[0]), a1 = int32_t(c.strength[1]);
    put(set, 125, std::abs(a0 - a1) <= kStrengthClose);
    put(set, 137, a0 + a1 >= kStrengthSum);
    // Weather and pitch.
    put(set, 146, fxSceneHasWeather() != 0);
    put(set, 147, mtSetupWeather == 0);
    put(set, 148, mtSetupWeather == 1);
    put(set, 149, mtSetupWeather == 2);
    // These are two separate draws, not one choice and its opposite. Draws of 0 and then 2 turn
    // both on; 1 and then 0 leave both off.
    put(set, 173, cmtRand(3) == 0);
    put(set, 175, cmtRand(3) != 0);
}

// Says the second group about one picked side, then chooses the step the node keeps from here on:
// cmtIntroFollow with a shell, cmtIntroLate without. If the shell is already past phase 5 the
// group is skipped for good.
uint32_t cmtIntroSecond(CmtNode* node) {
    // Said while the shell still shows its opening phases, or with no shell.
    if (shellRuns() && shellPhase() > 5) {
        cmtNodeSetNext(node, cmtIntroFollow);
        return 1;
    }
    const int s = pickedSide();
    cmtBank.subjectSide = s;
    uint32_t words[6] = {};
    CmtVariantSet set{};
    cmtVarInit(&set, 178, words);
    cmtIntroSecondBits(contextOf(node), s, &set);
    cmtRequestGroup(CMT_GROUP_INTRO_SECOND, &set);
    cmtNodeSetNext(node, shellRuns() ? cmtIntroFollow : cmtIntroLate);
    return 1;
}

// Follows the shell's phases and makes at most one follow-up node for each of four. Nothing is
// made while speech runs, so a phase that begins and ends under one long phrase is missed. The
// node stays at this step until it is killed. The key players also wait until their phase reports
// itself done, and are tried again on each run before that.
uint32_t cmtIntroFollow(CmtNode* node) {
    if (cmtIsSpeaking()) return 0;
    const int p = shellPhase();
    if (inPhases(p, CMT_PHASE_TEAMS_FIRST, CMT_PHASE_TEAMS_LAST))
        followOnce(node, kDoneTeams, CMT_NODE_INTRO_TEAMS, cmtIntroTeams);
    else if (inPhases(p, CMT_PHASE_LINEUP_FIRST, CMT_PHASE_LINEUP_LAST))
        followOnce(node, kDoneLineup, CMT_NODE_INTRO_GROUP92, cmtIntroGroup92);
    else if (p == CMT_PHASE_KEY_PLAYERS && cmtAsk(CMT_ASK_PHASE_DONE))
        followOnce(node, kDoneKeyPlayers, CMT_NODE_INTRO_KEY_PLAYERS, cmtIntroKeyPlayers);
    else if (p == CMT_PHASE_FURTHER)
        followOnce(node, kDoneFinal, CMT_NODE_INTRO_GROUP91, cmtIntroGroup91);
    return 1;
}

// The counterpart of cmtIntroFollow for a match without a shell: it watches for two phases, the
// teams and the end of the introduction. It too waits for silence and stays here until killed.
uint32_t cmtIntroLate(CmtNode* node) {
    if (cmtIsSpeaking()) return 0;
    const int p = shellPhase();
    if (inPhases(p, CMT_PHASE_TEAMS_FIRST, CMT_PHASE_TEAMS_LAST))
        followOnce(node, kDoneTeams, CMT_NODE_INTRO_TEAMS, cmtIntroTeams);
    else if (p == CMT_PHASE_INTRO_END)
        followOnce(node, kDoneEnd, CMT_NODE_INTRO_GROUP119, cmtIntroGroup119);
    return 1;
}

// Says the teams phrase. With a shell the same node then goes on to cmtIntroWeather, so that
// phrase comes after this one; without a shell the node ends here.
uint32_t cmtIntroTeams(CmtNode* node) {
    const CmtMatchContext* c = contextOf(node);
    uint32_t word = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, 13, &word);
    put(&set, 2, c && c->compId == 20);
    put(&set, 4, mtGameModeWord == kModeFourteen);
    put(&set, 7, sndMusic->step == 3);  // the match music has reached its third stage
    put(&set, 11, weather() == 0);
    put(&set, 12, weather() == 1);
    cmtRequestGroup(CMT_GROUP_INTRO_TEAMS, &set);
    if (shellRuns()) return cmtNodeSetNext(node, cmtIntroWeather);
    return cmtNodeFinish(node);
}

uint32_t cmtIntroWeather(CmtNode* node) {
    const int p = shellPhase();
    // Speech still running at the end phase or later means the moment has gone, so the node ends
    // without asking.
    if (cmtIsSpeaking() && p >= CMT_PHASE_INTRO_END) return cmtNodeFinish(node);
    uint32_t word = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, 13, &word);
    put(&set, 0, mtSetupWeather == 0);
    put(&set, 1, sndMusic->step == 3);
    put(&set, 5, sndMusic->step == 2);
    put(&set, 9, sndMusic->step == 1);
    // The phase is tested once. In a phase outside both ranges, such as 15, the node ends without
    // a phrase and does not wait for a fitting one.
    if (inPhases(p, 6, 14) || inPhases(p, 23, 25)) cmtRequestGroup(CMT_GROUP_INTRO_WEATHER, &set);
    return cmtNodeFinish(node);
}

uint32_t cmtIntroGroup92(CmtNode* node) {
    uint32_t word = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, 1, &word);
    cmtRequestGroup(CMT_GROUP_INTRO_LINEUP, &set);
    return cmtNodeFinish(node);
}

uint32_t cmtIntroKeyPlayers(CmtNode* node) {
    const CmtMatchContext* c = contextOf(node);
    const int s = pickedSide();
    // Side 0 begins at person 1 and side 1 at person 12, eleven further on.
    const int first = s == 0 ? 1 : 12;
    // Only the side's first person is looked at.
    const bool a = cmtMvSquadFlagA(first) != 0, b = cmtMvSquadBit29(1) != 0;
    // The flag of the picked side's first person wins when both tests hold. If neither holds,
    // pickedPerson keeps its earlier value and conditions 2 and 5 are both off.
    if (a) cmtBank.pickedPerson = uint8_t(first);
    else if (b) cmtBank.pickedPerson = 1;
    uint32_t word = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, 8, &word);
    put(&set, 1, c && c->compId == 20);
    put(&set, 2, a);
    put(&set, 5, b);
    cmtRequestGroup(CMT_GROUP_INTRO_KEY_PLAYERS, &set);
    return cmtNodeFinish(node);
}

// Guarded twice: followOnce limits it to one node for each introduction, and introFlag in the
// shared match context also stops it if the phrase was already accepted for this context. The flag
// is raised only on acceptance, which is why the context is taken as writable here.
uint32_t cmtIntroGroup91(CmtNode* node) {
    auto* c = static_cast<CmtMatchContext*>(node->args[kLinkContext]);
    if (c && c->introFlag) return cmtNodeFinish(node);
    uint32_t word = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, 3, &word);
    if (cmtRequestGroup(CMT_GROUP_INTRO_FINAL, &set) && c) c->introFlag = 1;
    return cmtNodeFinish(node);
}

// The picked side is passed on as the group's single condition, on for side 1 and off for side 0.
uint32_t cmtIntroGroup119(CmtNode* node) {
    const int s = pickedSide();
    uint32_t word = 0;
    CmtVariantSet set{};
    cmtVarInit(&set, 1, &word);
    put(&set, 0, s == 1);
    cmtRequestGroup(CMT_GROUP_INTRO_END, &set);
    return cmtNodeFinish(node);
}

// Asks on each run whether the introduction was skipped, and does nothing until it was. Then it
// silences the speech, kills the introduction node so that no further step follows, and ends
// itself. Attack phrases stay paused until cmtIntroEnd.
uint32_t cmtIntroCutWatch(CmtNode* node) {
    if (!cmtAsk(CMT_ASK_INTRO_SKIPPED)) return 0;
    cmtSaySilence(1);
    cmtNodeKillId(CMT_NODE_INTRO);
    return cmtNodeFinish(node);
}
