// The crowd: its engine's pool and gate, the reaction set of its class, the
// goal watcher, the supporters' chants and the crowd state code.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "match/camera/replay/replay.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/crowdreads.h"
#include "match/core/scenepersons.h"
#include "match/core/shootout.h"
#include "match/actions/playtestd.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/scenechan.h"
#include "match/core/scenesteps.h"
#include "match/core/sharedwords.h"
#include "match/core/situation.h"
#include "match/control/queries/situations.h"
#include "match/scenes/framework/winner.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "match/setpiece/restart.h"
#include "matchui/matchflow.h"
#include "matchui/presentation/demo.h"
#include "matchui/presentation/flow.h"
#include "matchui/pauseflags.h"
#include "runtime/fade.h"
#include "runtime/group.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "ui/nowloading.h"
#include "sound/crowd.h"
#include "sound/request.h"
#include "sound/sndtables.h"
#include "sound/sound.h"
#include "sound/streams.h"
#include "support/reset.h"
#include "support/flowevent.h"

namespace {

// Steps the crowd's engine frame by frame and looks at what comes out: the sound requests queued
// since the last sndInterimReset, and the crowd code that moves the stands. A test writes the
// match's global words, calls start(), lets frames pass and reads both. What the set-up reads,
// such as crowd size and support, has to be written before start(), and the code task follows play
// only after a kick-off or in a shoot-out. Crowd is the base fixture; CrowdReplay adds the replay
// ring, CrowdSituation the persons and the ball, CrowdAsks a replaced table of questions.
int callsOf(uint32_t id, uint8_t kind = SND_REQ_CALL) {
    int n = 0;
    for (int i = 0; i < sndInterimRequestCount; i++)
        n += sndInterimRequests[i].kind == kind && sndInterimRequests[i].soundId == id;
    return n;
}
// Returns copies in the order of the queue, so the list stays valid after the log is cleared. Used
// where a request's argument matters, or where the test cannot know the sound's id beforehand.
std::vector<SndInterimRequest> requestsOf(uint8_t kind) {
    std::vector<SndInterimRequest> out;
    for (int i = 0; i < sndInterimRequestCount; i++)
        if (sndInterimRequests[i].kind == kind) out.push_back(sndInterimRequests[i]);
    return out;
}

// The engine takes the gate as a plain function pointer, which cannot carry state, so the answer
// lies in a global that a test can change between frames.
int gGateAnswer;
int gate() { return gGateAnswer; }
int gRuns;
// Does not finish its task, so the task runs again on each step that the engine allows and gRuns
// counts those steps.
void countRun(CrowdTask*) { gRuns++; }

struct Crowd : ::testing::Test {
    // The reset comes first, since it clears the words that the lines after it set. A test that
    // needs another mode state or crowd size overrides them before it calls start().
    void SetUp() override {
        c9Reset();
        sysModeSet(0, 8);  // the offline match
        mtFramesPerSecond = 60;
        // The two bytes form one index, the first times 3 plus the second: 2 * 3 + 1 = 7, which is
        // the lowest index of class 3.
        mtMatchSetup.crowd[0] = 2;
        mtMatchSetup.crowd[1] = 1;  // a full ground: class 3
        gGateAnswer = 1;
        gRuns = 0;
    }
    // Swaps in the test's gate, so that frames run without match data or a loading screen. The log
    // is cleared last: counts begin with the first frame and leave out whatever the set-up itself
    // asked for.
    static void start() {
        crowdSetUp();
        crowdSetGate(gate);
        sndInterimReset();
    }
    static void frames(int n) {
        for (int i = 0; i < n; i++) crowdStep();
    }
    // The code task waits for the kick-off before it follows play.
    static void kickOff() {
        // One frame is enough for the code task to see the kick-off, and it leaves the crowd code
        // at 4. Tests that expect a code to be kept afterwards start from that value.
        mtSetSeqState(SEQ_1_SITUATION, SIT_0_KICKOFF);
        frames(1);
    }
};

TEST_F(Crowd, ClassPicksTheReactionSet) {
    struct Case {
        uint8_t a, b;
        int cls;
        uint32_t base;  // reaction 0, the base loop
    };
    // The indices here are 0, 1, 5, 7 and 12, and the base loop's id tells which class's set was
    // loaded.
    const Case cases[] = {
        {0, 0, 0, 0x861878C9}, {0, 1, 1, 0x86147897}, {1, 2, 2, 0x86107865}, {2, 1, 3, 0x84087833},
        {3, 3, 3, 0x84087833},  // past the table: a full ground
    };
    for (const Case& c : cases) {
        crowdReset();
        mtMatchSetup.crowd[0] = c.a;
        mtMatchSetup.crowd[1] = c.b;
        crowdSetUp();
        EXPECT_EQ(crowdClassOf(), c.cls) << int(c.a) << "," << int(c.b);
        EXPECT_EQ(crowdWork()->reactions[0], c.base) << int(c.a) << "," << int(c.b);
        crowdExit();
    }
    // The last case was class 3, and its set can still be read after crowdExit.
    EXPECT_EQ(crowdWork()->reactions[29], 0x84087851u) << "class 3's GOAL_01";
    EXPECT_EQ(crowdWork()->reactions[1], 0u) << "reaction 1 has no sound";
}

TEST_F(Crowd, SupportFlagsByModeAndSide) {
    struct Case {
        uint32_t mode, side;
        uint8_t a, b;
    };
    // Mode 0 gives both sides supporters and mode 1 only side 0. In mode 3 the side word decides:
    // 1 stands for side 0 alone, 2 for side 1 alone, and other values for both. The unknown mode 7
    // also gives both.
    const Case cases[] = {{0, 0, 1, 1}, {1, 0, 1, 0}, {2, 2, 1, 1}, {3, 0, 1, 1}, {3, 1, 1, 0},
                          {3, 2, 0, 1}, {3, 3, 1, 1}, {3, 9, 1, 1}, {7, 1, 1, 1}};
    for (const Case& c : cases) {
        // Neither flag can be 9, so a byte that the function leaves unwritten shows up.
        uint8_t out[2] = {9, 9};
        crowdSupportFlags(c.mode, c.side, out);
        EXPECT_EQ(out[0], c.a) << "mode " << c.mode << " side " << c.side;
        EXPECT_EQ(out[1], c.b) << "mode " << c.mode << " side " << c.side;
    }
}

TEST_F(Crowd, NoTaskRunsBeforeTheGateAndThePoolHolds46) {
    start();
    gGateAnswer = 0;
    crowdSetGate(gate);
    CrowdTask* t = crowdAddTask(countRun, 99, nullptr);
    ASSERT_NE(t, nullptr);
    // The delay is counted in frames that pass the gate: of the three frames below, the first
    // takes 2 to 1, the second 1 to 0, and the third runs the handler.
    t->delay = 2;
    frames(5);
    EXPECT_EQ(gRuns, 0);
    EXPECT_EQ(t->delay, 2u) << "the gate stops even the delays";
    gGateAnswer = 1;
    frames(3);
    EXPECT_EQ(gRuns, 1) << "two frames of delay, then the handler";
    int added = 0;
    while (crowdAddTask(countRun, 98, nullptr)) added++;
    int running = 0;
    // The list begins with a head node that is no task, so counting starts at its successor. The
    // engine's own tasks are in the list too, which is why the total is compared with the pool's
    // size and not with `added`.
    for (CrowdTask* n = crowdWork()->active->next; n; n = n->next) running++;
    EXPECT_EQ(running, CROWD_TASKS) << "the 47th task is refused";
    // Finishing marks the end of the task; the test lets a frame pass before it asks for the node
    // again.
    crowdFinish(t);
    frames(1);
    EXPECT_NE(crowdAddTask(countRun, 97, nullptr), nullptr) << "a finished node is free again";
    EXPECT_GT(added, 0);
}

TEST_F(Crowd, ScriptedGoalBringsTheSupportedSidesGoalReactionOnce) {
    struct Case {
        uint32_t mode, side;
        uint8_t kicker;
        uint32_t sound;
    };
    // Side A's scorer: its supporters roar GOAL_01; with side A's supporters
    // absent the ground groans GOAL_02.
    const Case cases[] = {{0, 0, 5, 0x84087851}, {3, 2, 5, 0x84087852}};
    for (const Case& c : cases) {
        crowdReset();
        mtMatchSetup.supportMode = uint8_t(c.mode);
        mtMatchSetup.supportSide = uint8_t(c.side);
        start();
        mtPerson(c.kicker)->team = 0;
        // The scorer is the set piece's kicker, and his team decides whose goal it is. In the
        // second case only side 1 has supporters, so the same goal by team 0 gets the groan
        // instead of the roar.
        SetPieceKicker = c.kicker;
        mtSetSeqState(SEQ_0_STAGE, 4);
        mtSetSeqState(SEQ_1_SITUATION, SIT_7_SCRIPTED_STOPPAGE);
        // The situation is held for 30 frames, and still the reaction is asked for only once.
        frames(30);
        EXPECT_EQ(callsOf(c.sound), 1) << "mode " << c.mode;
        // A second watcher asking for the same reaction stays silent.
        EXPECT_EQ(crowdReactionBusy(int(c.sound == 0x84087851 ? CR_29_GOAL_01 : CR_30_GOAL_02), nullptr), 1);
        // A reaction has to be stopped explicitly: the watcher that started it sends the stop when
        // the situation leaves the goal.
        mtSetSeqState(SEQ_1_SITUATION, SIT_0_KICKOFF);
        frames(1);
        EXPECT_EQ(callsOf(c.sound, SND_REQ_STOP), 1) << "the kick-off ends the roar";
        crowdExit();
    }
}

TEST_F(Crowd, ACardBringsTheTakersSidesReactionUntilTheFoulIsOver) {
    struct Case {
        uint32_t mode, side;  // support: both sides, or side B's only
        uint8_t decision;
        // The second sound is 0 where one reaction is expected. Only a sending-off with no
        // supporters on the taker's side brings two at once.
        uint32_t sound, second;  // class 3's sounds, 0 none
    };
    const Case cases[] = {
        {0, 0, 3, 0x8E080048, 0},           // a caution for the opponents: EXBOO_01
        {0, 0, 4, 0x84087843, 0},           // a sending-off: OH_CLAP_02
        {3, 2, 3, 0x8408784F, 0},           // no supporters of the taker's side: FOUL_02_PA1
        {3, 2, 4, 0x8408784D, 0x8408784F},  // and a sending-off brings FOUL_01_PA1 with it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " decision " << int(c.decision));
        crowdReset();
        mtMatchSetup.supportMode = uint8_t(c.mode);
        mtMatchSetup.supportSide = uint8_t(c.side);
        start();
        mtPerson(5)->team = 0;
        // Person 5 takes the free kick, so the card went to the other team. The watchers look at
        // whether the taker's side has supporters, which is what the two support settings change.
        SetPieceKicker = 5;
        mtSetSeqState(SEQ_0_STAGE, 4);
        mtSetSeqState(SEQ_1_SITUATION, SIT_6_FOUL_WHISTLE);
        FoulSceneState.foulClass = c.decision;
        frames(5);
        // The foul's class is known from the whistle on, but until the flag is set below the
        // card's sound must stay silent.
        EXPECT_EQ(callsOf(c.sound), 0) << "not before the card is out";
        FoulSceneState.flags |= FOUL_END_ARMED;
        // Clears the ordinary foul reaction of the first frames, so that the set collected below
        // holds the card's sounds alone. The log is not cleared again in this case, so the later
        // counts cover the reaction's whole life.
        sndInterimReset();
        frames(5);
        std::set<uint32_t> played;
        for (const SndInterimRequest& r : requestsOf(SND_REQ_CALL)) played.insert(r.soundId);
        std::set<uint32_t> want = {c.sound};
        if (c.second) want.insert(c.second);
        EXPECT_EQ(played, want) << "the card's reactions and nothing else";
        EXPECT_EQ(callsOf(c.sound), 1);
        if (c.second) {
            EXPECT_EQ(callsOf(c.second), 1);
        }
        // Taking the flag away must not end the reaction: once started it depends on the situation
        // alone.
        FoulSceneState.flags = 0;
        // A card's reaction lasts through the whistle, a replay, an injury scene and situation 19.
        // It ends with the first situation outside this list, here the free kick.
        for (uint8_t held : {uint8_t(SIT_6_FOUL_WHISTLE), uint8_t(SIT_11_REPLAY), uint8_t(SIT_16_INJURY_SCENE), uint8_t(19)}) {
            mtSetSeqState(SEQ_1_SITUATION, held);
            frames(3);
            EXPECT_EQ(callsOf(c.sound, SND_REQ_STOP), 0) << "held in situation " << int(held);
        }
        mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
        frames(1);
        EXPECT_EQ(callsOf(c.sound, SND_REQ_STOP), 1) << "the restart ends it";
        if (c.second) {
            EXPECT_EQ(callsOf(c.second, SND_REQ_STOP), 1);
        }
        frames(3);
        EXPECT_EQ(callsOf(c.sound), 1) << "once a card";
        crowdExit();
    }
    // A plain free kick, the foul's decision 1, brings no card reaction.
    crowdReset();
    start();
    mtSetSeqState(SEQ_0_STAGE, 4);
    mtSetSeqState(SEQ_1_SITUATION, SIT_6_FOUL_WHISTLE);
    // With the flag set as for a card, the class alone has to keep the card's reactions out.
    FoulSceneState.foulClass = 1;
    FoulSceneState.flags = FOUL_END_ARMED;
    frames(5);
    for (uint32_t id : {0x8E080048u, 0x84087843u, 0x8408784Fu, 0x8408784Du}) EXPECT_EQ(callsOf(id), 0);
    // The foul's record is a global that this test has written to directly, so it is emptied
    // again.
    FoulSceneState = FoulSceneStateRecord{};
}

TEST_F(Crowd, AFoulBringsTheReactionOfWhereAndAgainstWhomItWas) {
    // Class 3's foul sounds, the OH_BOO takes and the two MORI ones.
    constexpr uint32_t kFoul01Pa1 = 0x8408784D, kFoul01Pa2 = 0x8408784E, kFoul02Pa1 = 0x8408784F,
                       kFoul02Pa2 = 0x84087850;
    // The takes within one set are drawn at random, so a case can only ask that the sound belongs
    // to its set.
    const std::set<uint32_t> kOhBoo = {0x8408784A, 0x8408784B, 0x8408784C}, kMori = {0x8C08003D, 0x8C080059};
    struct Case {
        uint8_t side;        // the person's side and team; side 1 attacks towards -x
        float x, z;
        uint32_t mode, support;  // 3, 2: only side 1 has supporters
        std::set<uint32_t> sounds;
    };
    // Side 0 defends the end at -x and side 1 the one at +x. A foul counts as deep when the person
    // is past 10009 towards the opponents' goal and no more than 5928 from the middle; the rows on
    // either side of these limits pin them down. Whether his side has supporters then picks
    // between the two sounds of the place.
    const Case cases[] = {
        {0, -12000, 0, 0, 0, {kFoul01Pa1}},      // in his own penalty area, supported
        {0, -12000, 0, 3, 2, {kFoul02Pa1}},      // and without supporters
        {1, 12000, 4000, 0, 0, {kFoul01Pa1}},    // side 1's own area is at +x
        {0, 10010, 5928, 0, 0, {kFoul01Pa2}},    // deep in the opponents' half, near the middle
        {0, 10010, -5928, 3, 2, {kFoul02Pa2}},
        {1, -10010, 0, 3, 1, {kFoul02Pa2}},      // side 1, deep at -x; only side 0 supported
        {0, 10009, 0, 0, 0, kOhBoo},             // not past the line
        {0, 10010, 5929, 0, 0, kOhBoo},          // too far out wide
        {0, 0, 0, 0, 0, kOhBoo},                 // midfield
        {0, 0, 0, 3, 2, kMori},                  // midfield, no supporters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << int(c.side) << " at " << c.x << "," << c.z << " mode " << c.mode);
        crowdReset();
        mtMatchSetup.supportMode = uint8_t(c.mode);
        mtMatchSetup.supportSide = uint8_t(c.support);
        start();
        // Leaving these frames out would put the base loop's own call into the log that is meant
        // to hold one reaction.
        frames(2);  // the base loop starts
        PersonRecord* p = mtPerson(7);
        p->team = p->side = c.side;
        p->pos[0] = c.x;
        p->pos[2] = c.z;
        // The second person of the set piece is the one whose place and side the foul watcher
        // judges.
        SetPiecePartner = 7;
        mtSetSeqState(SEQ_0_STAGE, 4);
        mtSetSeqState(SEQ_1_SITUATION, SIT_6_FOUL_WHISTLE);
        sndInterimReset();
        frames(10);
        const std::vector<SndInterimRequest> calls = requestsOf(SND_REQ_CALL);
        // ASSERT, because the lines below read calls[0]. Ten frames with the whistle held bring
        // one call, so a running reaction keeps the others from starting.
        ASSERT_EQ(calls.size(), 1u) << "one reaction, held";
        EXPECT_EQ(c.sounds.count(calls[0].soundId), 1u) << std::hex << calls[0].soundId;
        mtSetSeqState(SEQ_1_SITUATION, SIT_12_FOUL_STOPPAGE);
        frames(1);
        EXPECT_EQ(callsOf(calls[0].soundId, SND_REQ_STOP), 1) << "stopped once the whistle's situation is over";
        frames(5);
        EXPECT_EQ(requestsOf(SND_REQ_CALL).size(), 1u) << "nothing more after it";
        crowdExit();
    }
}

TEST_F(Crowd, AMidfieldFoulTakesEveryOneOfItsReactionsAndNoOther) {
    const std::set<uint32_t> kOhBoo = {0x8408784A, 0x8408784B, 0x8408784C}, kMori = {0x8C08003D, 0x8C080059};
    struct Case {
        uint32_t mode, support;
        const std::set<uint32_t>* sounds;
    };
    const Case cases[] = {{0, 0, &kOhBoo}, {3, 2, &kMori}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        crowdReset();
        mtMatchSetup.supportMode = uint8_t(c.mode);
        mtMatchSetup.supportSide = uint8_t(c.support);
        start();
        frames(2);
        // No second person named: person 1, standing in midfield.
        SetPiecePartner = 255;
        PersonRecord* p = mtPerson(1);
        p->team = p->side = 0;
        p->pos[0] = p->pos[2] = 0;
        // 255 = 11 * 23 + 2, so a remainder taken of the empty value would pick person 2. He is
        // put in his own area, where the foul would bring a penalty-area sound and break the
        // comparison at the end.
        mtPerson(2)->pos[0] = -12000;  // person 2 (255 mod 23) stands in his own area
        mtSetSeqState(SEQ_0_STAGE, 4);
        sysRandomSeed(0, 0x9E3779B9u);  // past the reset's seed of 1, whose first draws are all small
        std::set<uint32_t> seen;
        // The seed is fixed, so the same draws come on each run. Sixty fouls are enough for each
        // take of the set to turn up at least once, and a sound outside the set would be caught as
        // well.
        for (int foul = 0; foul < 60; foul++) {
            sndInterimReset();
            mtSetSeqState(SEQ_1_SITUATION, SIT_6_FOUL_WHISTLE);
            frames(1);
            for (const SndInterimRequest& r : requestsOf(SND_REQ_CALL)) seen.insert(r.soundId);
            // A frame of open play ends the reaction, so the next whistle is a new foul with a
            // draw of its own.
            mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
            frames(1);
        }
        EXPECT_EQ(seen, *c.sounds);
        crowdExit();
    }
}

TEST_F(Crowd, TheMatchStartsItsWatchersUnderTheirOwnIds) {
    start();
    const std::set<int> started = {0,  4,  5,  6,  14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                                   24, 25, 26, 27, 28, 29, 30, 31, 34, 35, 36, 37, 41};
    // Walks all ids instead of the expected ones only, so that a watcher started by mistake fails
    // too.
    for (int id = 0; id < 42; id++) EXPECT_EQ(crowdWatcherOf(id), started.count(id) ? 1 : 0) << "watcher " << id;
    crowdExit();
    // The mode state is read when the crowd is set up, so the reset and a new start are needed for
    // the other set of watchers.
    sysModeSet(0, 13);  // the scene mode has watchers of its own
    crowdReset();
    start();
    for (int id : started) EXPECT_EQ(crowdWatcherOf(id), 0) << "watcher " << id;
}

TEST_F(Crowd, BaseLoopRunsOnceTheGatePassesAndStopsAtTheCrowdExit) {
    start();
    frames(2);
    EXPECT_EQ(callsOf(0x84087833), 1) << "the base loop starts once";
    crowdExit();
    EXPECT_EQ(callsOf(0x82000117), 1) << "the crowd's sound goes off";
    EXPECT_EQ(crowdGetCode(), 1u) << "after the exit the code is 1";
    // The exit is remembered, so a caller may leave the crowd twice without switching the sound
    // off a second time.
    crowdExit();
    EXPECT_EQ(callsOf(0x82000117), 1) << "a second exit does nothing";
}

TEST_F(Crowd, EnablingTwiceFadesInAndStartsTheBaseLoopOnce) {
    start();
    crowdSetEnabled(0);
    sndInterimReset();
    crowdSetEnabled(1);
    crowdSetEnabled(1);
    // No frame runs in this test, so the base loop is asked for by the enabling call itself. The
    // second call finds the crowd enabled already and adds nothing.
    EXPECT_EQ(callsOf(0x84087833), 1);
    EXPECT_EQ(sndRequests.fadeDirection, 1);
}

TEST_F(Crowd, AnEmptyGroundSingsNoChants) {
    // Index 0 is class 0, the empty ground. The chant task has id 1, and the whole active list is
    // searched for it.
    mtMatchSetup.crowd[0] = mtMatchSetup.crowd[1] = 0;
    start();
    for (CrowdTask* n = crowdWork()->active->next; n; n = n->next) EXPECT_NE(n->id, 1) << "no chant task";
}

TEST_F(Crowd, ChantSetsByClassAndTeam) {
    struct Case {
        uint8_t a, b;
        uint16_t team;
        uint32_t base;
    };
    // Index 1 is class 1, where team 0 gets the common set at 162. In a full ground the team
    // decides: team 0 has an entry in the table, teams 218, 242 and 243 share the set at 367, and
    // team 230, although its number lies between them, has the one at 82.
    const Case cases[] = {{0, 1, 0, 162}, {2, 1, 0, TeamChantTable[0]}, {2, 1, 218, 367}, {2, 1, 242, 367},
                          {2, 1, 243, 367}, {2, 1, 230, 82}};
    for (const Case& c : cases) {
        crowdReset();
        mtMatchSetup.crowd[0] = c.a;
        mtMatchSetup.crowd[1] = c.b;
        mtMatchSetup.teamId[0] = c.team;
        crowdSetUp();
        // The base is the first chant's number in a side's set; the chants themselves are drawn
        // from the five numbers starting there.
        EXPECT_EQ(chantBaseOf(0), c.base) << "team " << c.team;
        crowdExit();
    }
}

// Sings from the kick-off wait: the last toucher stands back, so after 240
// frames the wait ends and a chant starts.
TEST_F(Crowd, ChantsAlternateFromSideZeroAndFadeByTheirLength) {
    start();
    mtSetSeqState(SEQ_0_STAGE, 4);
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    mtPeriod = 0;
    mtClockRunning = 1;
    // A toucher on the halfway line is not deep in either half, so nothing cuts the wait short and
    // all 240 frames pass.
    LastToucherHistory[0] = 5;
    mtPerson(5)->pos[0] = 0;
    // The 240 frames of waiting, and 20 more for the chant to be picked and started.
    frames(260);
    // Points at the live record, so later reads through `r` see the counts as they stand then.
    const ChantRecord* r = crowdGetChantRecord();
    std::vector<SndInterimRequest> starts = requestsOf(SND_REQ_START_STREAM);
    ASSERT_EQ(starts.size(), 1u) << "the kick-off wait ends in a chant";
    EXPECT_EQ(r->sung[0], 1u) << "the first chant is side 0's";
    // The argument packs two numbers: the player in the high byte and the mode in the low one, 3 *
    // 256 + 2 = 770.
    EXPECT_EQ(starts[0].arg, 3 << 8 | 2) << "player 3, mode 2";
    const uint32_t first = starts[0].soundId;
    EXPECT_TRUE(first >= r->base[0] && first < r->base[0] + 5);

    // A goal kick does not end a chant; 3 s into it the scene after a
    // stoppage does, over 80 frames.
    mtClockRunning = 0;
    sndInterimReset();
    // Two seconds of goal kick pass without a stop request, which shows that a stopped clock alone
    // does not end the singing either.
    mtSetSeqState(SEQ_1_SITUATION, SIT_9_GOAL_KICK);
    frames(120);
    EXPECT_TRUE(requestsOf(SND_REQ_STOP_STREAM).empty());
    mtSetSeqState(SEQ_1_SITUATION, SIT_23_POST_STOPPAGE_SCENE);
    frames(1);
    std::vector<SndInterimRequest> stops = requestsOf(SND_REQ_STOP_STREAM);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].arg, 80);

    // After the scene's goal the next chant is side 1's.
    sndInterimReset();
    // The log was cleared after the stop, so the single start found here is the next chant.
    frames(3);
    starts = requestsOf(SND_REQ_START_STREAM);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(r->sung[1], 1u) << "support mode 0: the sides take turns";
    EXPECT_TRUE(starts[0].soundId >= r->base[1] && starts[0].soundId < r->base[1] + 5);
    // A minute of singing ends over 240 frames.
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    // At 60 frames a second a minute is 3600 frames. With the few frames already sung, 3590 more
    // stay around the limit's near side, and the 20 after them cross it.
    frames(3590);
    EXPECT_TRUE(requestsOf(SND_REQ_STOP_STREAM).empty());
    frames(20);
    stops = requestsOf(SND_REQ_STOP_STREAM);
    ASSERT_EQ(stops.size(), 1u);
    // A chant that has lasted its minute is faded over 240 frames, four seconds, against the 80
    // frames of the one cut off early.
    EXPECT_EQ(stops.back().arg, 240);
}

TEST(CrowdCodes, PatternsByCodeAndChannelPair) {
    struct Case {
        uint32_t code;
        uint32_t pair01, pair23;
        const char* what;
    };
    // Pair 0 stands for channels 0 and 1, pair 1 for channels 2 and 3. Side A's goal gives 0 and
    // 8, so side A's supporters are on channels 2 and 3 and jump while the others stay seated. A
    // code of 0 or above 95 is answered with row 6; the unsigned parameter turns a negative code
    // into a very large one.
    const Case kCases[] = {
        {1, 5, 5, "set-up: everybody stands"},     {6, 0, 0, "open play: seated"},
        {7, 0, 1, "side A builds"},                {10, 1, 0, "side B builds"},
        {29, 0, 8, "side A's goal"},               {32, 8, 0, "side B's goal"},
        {0, 0, 0, "code 0 reads row 6"},           {96, 0, 0, "past the table reads row 6"},
        {0xffffffffu, 0, 0, "a negative code reads row 6"}, {95, 0, 0, "the last row is the table's"},
        {87, 13, 13, "a level final whistle"},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(crowdCodePatterns(c.code, 0), c.pair01) << c.what;
        EXPECT_EQ(crowdCodePatterns(c.code, 1), c.pair23) << c.what;
    }
    // A pair outside 0 and 1 is answered with 0, the request to sit, before the table is read.
    EXPECT_EQ(crowdCodePatterns(1, 2), 0u) << "only two channel pairs";
    EXPECT_EQ(crowdCodePatterns(1, -1), 0u);
    // Only the requests the stands answer: sit, stand up once, stir, stand, jump, wave, clap.
    const std::set<uint32_t> kRequests = {0, 1, 2, 5, 8, 11, 13};
    // All 96 rows are checked for both pairs, so a mistyped entry in the table cannot name a
    // request outside the set.
    for (uint32_t code = 0; code < 96; code++)
        for (int pair = 0; pair < 2; pair++) EXPECT_EQ(kRequests.count(crowdCodePatterns(code, pair)), 1u) << code;
    // Moments of neither side, and the codes nothing sets, move both stands alike.
    for (uint32_t code : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 30u, 33u, 43u, 58u, 61u, 64u, 69u, 70u, 71u, 72u, 73u, 74u,
                          75u, 76u, 80u, 84u, 87u, 91u, 95u})
        EXPECT_EQ(crowdCodePatterns(code, 0), crowdCodePatterns(code, 1)) << code;
}

// A side's moment and the same moment of the other side move the other stands.
TEST(CrowdCodes, ASidesCodeMirrorsTheOtherSidesCode) {
    struct Pair {
        uint32_t a, b;
    };
    // Together with the 26 codes that move both stands alike in the test before, these 35 pairs
    // cover each of the 96 codes once. A new code therefore belongs in one of the two lists.
    const Pair kPairs[] = {{7, 10},  {8, 11},  {9, 12},  {14, 19}, {13, 18}, {22, 17}, {15, 20}, {21, 16},
                           {23, 24}, {25, 26}, {27, 28}, {29, 32}, {34, 31}, {39, 36}, {38, 35}, {40, 37},
                           {41, 42}, {44, 47}, {45, 48}, {46, 49}, {50, 54}, {51, 55}, {52, 56}, {57, 53},
                           {59, 60}, {62, 63}, {65, 67}, {66, 68}, {77, 81}, {78, 82}, {83, 79}, {85, 86},
                           {88, 92}, {89, 93}, {90, 94}};
    for (const Pair& p : kPairs) {
        // Swapping the sides means swapping the channel pairs: code 29 gives 0 and 8, its partner
        // 32 gives 8 and 0.
        EXPECT_EQ(crowdCodePatterns(p.a, 0), crowdCodePatterns(p.b, 1)) << p.a << " / " << p.b;
        EXPECT_EQ(crowdCodePatterns(p.a, 1), crowdCodePatterns(p.b, 0)) << p.a << " / " << p.b;
    }
}

TEST_F(Crowd, GoalCodesByTeamAndTheOneShotTrigger) {
    start();
    kickOff();
    struct Case {
        uint8_t team;
        uint32_t code;
    };
    // In this stoppage the last toucher's team decides whose goal it was, so only person 7's team
    // changes between the two passes.
    for (const Case c : {Case{0, 29}, Case{1, 32}}) {
        mtPerson(7)->team = c.team;
        LastToucherHistory[0] = 7;
        mtSetSeqState(SEQ_1_SITUATION, SIT_7_SCRIPTED_STOPPAGE);
        frames(1);
        EXPECT_EQ(crowdGetCode(), c.code) << "team " << int(c.team);
    }
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    frames(1);
    EXPECT_EQ(crowdGetCode(), 32u) << "a situation without a code keeps it";
    // 0 means no code, and setting it leaves the current one in place. The situation rules depend
    // on this whenever they have nothing to say.
    crowdSetCode(0);
    EXPECT_EQ(crowdGetCode(), 32u);
    // An argument of 0 arms the trigger; 2 asks for it and spends it, so only the first question
    // after arming is answered with 1.
    crowdTrigger(0);
    EXPECT_EQ(crowdTrigger(2), 1);
    EXPECT_EQ(crowdTrigger(2), 0);
    crowdTrigger(0);
    EXPECT_EQ(crowdTrigger(2), 1);
}

}  // namespace

namespace {

TEST_F(Crowd, ClassByEveryCrowdIndex) {
    // The limits lie between indices 0 and 1, 4 and 5, and 6 and 7. crowdClassOf reads the match's
    // set-up directly, so no crowd has to be started.
    const int classes[13] = {0, 1, 1, 1, 1, 2, 2, 3, 3, 3, 3, 3, 3};
    for (int i = 0; i < 13; i++) {
        mtMatchSetup.crowd[0] = uint8_t(i / 3);
        mtMatchSetup.crowd[1] = uint8_t(i % 3);
        EXPECT_EQ(crowdClassOf(), classes[i]) << "index " << i;
    }
}

// Every reaction of every class is the sound its name says in the sound-id table.
TEST_F(Crowd, ReactionIdsAreTheClassSetsNamedSounds) {
    // The position in this list is the reaction's number: GOAL_01 stands at 29. An empty entry is
    // a reaction without a sound, whose id must be 0 in each class. A reaction added in the middle
    // would shift the names behind it.
    const char* const names[CROWD_REACTIONS] = {
        "NORM_01", nullptr, nullptr, "ENTER", "START", "BOO_01", "BOO_02", "BOO_03", "GOOD_01", "GOOD_02",
        "GOOD_03", "OH_01", "OH_02", "OH_03", "OH_CLAP_01", "OH_CLAP_02", "OH_CLAP_04", "GOAL_PK_01", "BOO_FUE",
        "FOUL_01_PA1", "FOUL_01_PA2", "FOUL_02_PA1", "FOUL_02_PA2", "OH_BOO_01", "OH_BOO_02", "OH_BOO_03",
        "CLAP_01", "EXBOO_01", "OH_CLAP_03", "GOAL_01", "GOAL_02", "GOAL_03", "ANA_01", "CLAP_02", "END_01",
        "END_02", "MORI_01", "MORI_02", "MORI_03", "MORI_04", "MORI_05", "CTL_MORI_PLUS", "CLAP_04", nullptr,
        "MORI_UP", "CTL_MORI_PLUS_A"};
    const char* const sets[4] = {"SD_CZ_", "SD_CS_", "SD_CM_", "SD_CL_"};
    // One pair of crowd bytes for each class, in the order of the prefixes above: indices 0, 1, 5
    // and 7.
    const uint8_t bytes[4][2] = {{0, 0}, {0, 1}, {1, 2}, {2, 1}};
    for (int cls = 0; cls < 4; cls++) {
        crowdReset();
        mtMatchSetup.crowd[0] = bytes[cls][0];
        mtMatchSetup.crowd[1] = bytes[cls][1];
        crowdSetUp();
        for (int n = 0; n < CROWD_REACTIONS; n++) {
            uint32_t want = 0;
            if (names[n]) {
                // For class 3 and reaction 29 this makes SD_CL_GOAL_01, whose row in the sound
                // table has to hold the id that the crowd loaded.
                const std::string name = std::string(sets[cls]) + names[n];
                for (const SndIdRow& r : sndIdTable)
                    if (name == r.name) want = r.id;
                // Without this a misspelt name would leave `want` at 0 and then agree with a
                // reaction that has no sound.
                ASSERT_NE(want, 0u) << name;
            }
            EXPECT_EQ(crowdWork()->reactions[n], want) << "class " << cls << " reaction " << n;
        }
        crowdExit();
    }
}

TEST_F(Crowd, GateWaitsForTheMatchDataAndTheLoadingScreen) {
    EXPECT_EQ(crowdGateReady(), 0) << "slot 6 does not hold group 18 yet";
    // This is the real gate, which start() replaces in the other tests. The memory comes before
    // the group system and that before the group, which then takes slot 6.
    memInit();
    sysGroupInit();
    sysGroupActivate(18);
    EXPECT_EQ(sysGroupSlotGetGroup(6), 18);
    // With the data in place the loading screen alone decides. The expectation is worked out from
    // its state, so the test holds whichever state it is in.
    EXPECT_EQ(crowdGateReady(), mnNowloadingGetState() == 1 ? 1 : 0);
}

}  // namespace

namespace {

TEST_F(Crowd, PeriodEndClapsALevelMatchUntilThePeriodEndWord) {
    start();
    mtSetSeqState(SEQ_0_STAGE, 4);
    mtSetSeqState(SEQ_1_SITUATION, SIT_10_SCRIPTED_RESTART);
    mtSetSeqState(SEQ_2_STEP, PERIOD_END_1_MAIN);
    // Both conditions are asserted first, since another kind of period end or a winning side would
    // call for a different reaction and make the clap's count meaningless.
    ASSERT_EQ(mtSituation10Kind(), 2) << "the match's end";
    ASSERT_EQ(mtMatchWinnerSide(), 2) << "level";
    frames(2);
    EXPECT_EQ(callsOf(0x84087836), 1) << "CLAP_02 for a level match";
    frames(5);
    EXPECT_EQ(callsOf(0x84087836, SND_REQ_STOP), 0) << "held while the period ends";
    // The situation stays as it is; only this word ends the applause.
    PeriodEndFlag = 1;
    frames(1);
    EXPECT_EQ(callsOf(0x84087836, SND_REQ_STOP), 1);
    PeriodEndFlag = 0;
}

TEST_F(Crowd, EntranceCheersWhileTheTeamsComeOutThenItsWatcherEnds) {
    start();
    flowPlayEvent(5);
    // Event 5 is still too early and 6 brings the teams out. The cheer then holds up to event 18
    // and stops at 19, so both limits are tested from either side.
    frames(2);
    EXPECT_EQ(callsOf(0x84087834), 0);
    flowPlayEvent(6);
    frames(1);
    EXPECT_EQ(callsOf(0x84087834), 1) << "ENTER";
    flowPlayEvent(18);
    frames(3);
    EXPECT_EQ(callsOf(0x84087834, SND_REQ_STOP), 0) << "held through phase 18";
    // The watcher has to stay alive while its sound plays, because it is the one that sends the
    // stop.
    EXPECT_EQ(crowdWatcherOf(30), 1);
    flowPlayEvent(19);
    frames(2);
    EXPECT_EQ(callsOf(0x84087834, SND_REQ_STOP), 1);
    EXPECT_EQ(crowdWatcherOf(30), 0) << "the entrance watcher has ended";
}

// A kick-off that goes deep at once ends the wait early: the chant waits
// for the start group instead of the 240 frames.
TEST_F(Crowd, KickoffWaitEndsEarlyWhenPlayGoesDeep) {
    start();
    mtSetSeqState(SEQ_0_STAGE, 4);
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    mtClockRunning = 1;
    LastToucherHistory[0] = 5;
    mtPerson(5)->side = 0;
    mtPerson(5)->pos[0] = 9241.5f;  // just inside the penalty area lengthwise
    // Four frames are far fewer than the 240 of the normal wait, so a finished wait can only come
    // from the toucher's place.
    frames(4);
    const ChantRecord* r = crowdGetChantRecord();
    EXPECT_EQ(r->waitingDone, 1);
    EXPECT_EQ(r->count, 4u) << "the start group";
    EXPECT_LT(r->waitCounter, 5u);
    // Longer than the normal wait. Had it gone on in the background, a chant would have started
    // within these frames.
    frames(300);
    EXPECT_TRUE(requestsOf(SND_REQ_START_STREAM).empty()) << "no chant without a start condition";
}

}  // namespace

namespace {

// The pause stops the crowd's tasks; after it the support is looked at afresh.
TEST_F(Crowd, ThePauseHoldsTheCrowdsTasksAndRenewsTheSupport) {
    start();
    CrowdTask* t = crowdAddTask(countRun, 99, nullptr);
    ASSERT_NE(t, nullptr);
    frames(1);
    EXPECT_EQ(gRuns, 1);
    mtPauseByte = 1;
    frames(1);  // the gate watcher sees the pause
    // Taken after the frame in which the pause is noticed, so it does not matter whether the
    // counting task still ran in that frame.
    const int before = gRuns;
    mtMatchSetup.supportMode = 1;  // changed during the pause: side B's supporters go
    frames(5);
    EXPECT_EQ(gRuns, before) << "no task runs while paused";
    // Mode 1 leaves side 1 without supporters, but the flag is a stored copy that is worked out
    // again only when the pause ends.
    EXPECT_EQ(crowdSideFlag(1), 1) << "not yet renewed";
    mtPauseByte = 0;
    // A single frame both renews the flags and runs the tasks again, hence exactly one run more
    // than before.
    frames(1);
    EXPECT_EQ(gRuns, before + 1);
    EXPECT_EQ(crowdSideFlag(1), 0) << "renewed as the match runs again";
    mtMatchSetup.supportMode = 0;
}

}  // namespace

namespace {

// The replay ring keeps each step's crowd code: a replay plays the stands as
// they were, and play takes back the code it had when the replay began.
struct CrowdReplay : Crowd {
    // One match step: the code task runs, then the recorder moves on.
    static void step(int situation, uint8_t toucherTeam = 0) {
        mtPerson(7)->team = toucherTeam;
        LastToucherHistory[0] = 7;
        mtSetSeqState(SEQ_1_SITUATION, uint8_t(situation));
        frames(1);
        // The code is written to the slot under the cursor during the frame, so the cursor may
        // move on only afterwards. The ring is circular: from slot 299 it goes back to 0.
        rpCursor.frame = uint16_t((rpCursor.frame + 1) % RP_RING_FRAMES);
    }
};

TEST_F(CrowdReplay, TheRingRoundTripsTheCodesAndPlayGetsItsCodeBack) {
    start();
    // Four steps from here fill slots 298, 299, 0 and 1, so both the writing and the later reading
    // have to cross the ring's end.
    rpCursor.frame = 298;  // the written steps wrap to the ring's start
    step(SIT_0_KICKOFF);                   // 298: 4
    step(SIT_7_SCRIPTED_STOPPAGE, 0);      // 299: 29
    step(SIT_7_SCRIPTED_STOPPAGE, 1);      // 0: 32
    step(SIT_15_INJURED_LEAVES_SCENE);     // 1: 74
    EXPECT_EQ(rpRing.frames[298].crowdCode, 4);
    EXPECT_EQ(rpRing.frames[299].crowdCode, 29);
    EXPECT_EQ(rpRing.frames[0].crowdCode, 32);
    EXPECT_EQ(rpRing.frames[1].crowdCode, 74);
    EXPECT_EQ(crowdGetCode(), 74u);

    // The replay shows frame f and the stands follow the frame after it.
    mtSetSeqState(SEQ_1_SITUATION, SIT_11_REPLAY);
    // From here on the code is taken from the ring and nothing is written to it; otherwise the
    // replay would overwrite the steps it is about to show.
    rpShowing = 1;
    const struct {
        uint16_t shown;
        uint32_t code;
    } kShown[] = {{297, 4}, {298, 29}, {299, 32}, {0, 74}};
    // Slot f + 1 is read for a shown frame f: 297 gives the 4 of slot 298, and 299 wraps round to
    // slot 0 with its 32.
    for (const auto& c : kShown) {
        rpCursor.frame = c.shown;
        frames(1);
        EXPECT_EQ(crowdGetCode(), c.code) << "showing frame " << c.shown;
    }
    EXPECT_EQ(rpRing.frames[0].crowdCode, 32) << "nothing is written while the replay plays";

    rpShowing = 0;
    // The cursor goes to the slot after the last one written, where play carries on recording.
    rpCursor.frame = 2;
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    frames(1);
    EXPECT_EQ(crowdGetCode(), 74u) << "the code of play before the replay comes back";
    EXPECT_EQ(rpRing.frames[2].crowdCode, 74);
}

// The code each play situation gives, the ball's place and the result
// deciding where the Part says they do; a situation without a code keeps it.
TEST_F(CrowdReplay, SituationCodesByPlaceAndResult) {
    start();
    kickOff();
    // The rows build on one another: a row marked as kept expects the code of the row before it,
    // so their order matters. A free kick or penalty gives 43 up to 6732 from the centre line on
    // either side, whatever the ball's second coordinate is.
    struct Case {
        int situation;
        float ballX, ballY;
        uint8_t forced, winnerByte, period;
        uint32_t code;
        const char* what;
    } const kCases[] = {
        {SIT_0_KICKOFF, 0, 0, 0, 0, 0, 4, "kick-off"},
        {SIT_2_FREE_KICK, 6732.0f, -9000.0f, 0, 0, 0, 43, "a free kick near the centre line, ball up high"},
        {SIT_24_PENALTY, -6732.0f, 0, 0, 0, 0, 43, "the other side of the line"},
        {SIT_2_FREE_KICK, 6733.0f, 0, 0, 0, 0, 43, "farther out: the code is kept"},
        {SIT_15_INJURED_LEAVES_SCENE, 0, 0, 0, 0, 0, 74, "the injured player leaves"},
        {SIT_2_FREE_KICK, -6733.0f, 0, 0, 0, 0, 74, "farther out the other way: kept"},
        {SIT_16_INJURY_SCENE, 0, 0, 0, 0, 0, 73, "an injury"},
        {SIT_10_SCRIPTED_RESTART, 0, 0, 0, 0, 0, 61, "a period ends undecided"},
        {SIT_10_SCRIPTED_RESTART, 0, 0, 1, 1, 0, 62, "decided for side 0"},
        {SIT_10_SCRIPTED_RESTART, 0, 0, 1, 0, 0, 63, "decided for side 1"},
        {SIT_10_SCRIPTED_RESTART, 0, 0, 0, 0, 4, 64, "decided level"},
    };
    for (const Case& c : kCases) {
        mtBall->pos[0] = c.ballX;
        mtBall->pos[1] = c.ballY;
        mtForcedResultFlag = c.forced;
        // The byte is 1 when side 0 wins and 0 when side 1 does, and it counts only with the
        // forced flag set. Without that, period 0 is undecided and period 4 is level.
        mtForcedWinner = c.winnerByte;
        mtPeriod = c.period;
        mtSetSeqState(SEQ_1_SITUATION, uint8_t(c.situation));
        frames(1);
        EXPECT_EQ(crowdGetCode(), c.code) << c.what;
    }
    mtForcedResultFlag = mtForcedWinner = mtPeriod = 0;
    mtBall->pos[0] = mtBall->pos[1] = 0;
    // Borrows the case type for a shorter list: its first field holds the last toucher's team
    // here, not a situation.
    for (const Case c : {Case{0, 0, 0, 0, 0, 0, 59, "side A"}, Case{1, 0, 0, 0, 0, 0, 60, "side B"}}) {
        step(SIT_23_POST_STOPPAGE_SCENE, uint8_t(c.situation));
        EXPECT_EQ(crowdGetCode(), c.code) << "play resumes after a stoppage, last touched by " << c.what;
    }
}

TEST_F(CrowdReplay, ADecidedMatchWritesNoCodeIntoTheRing) {
    start();
    kickOff();
    rpCursor.frame = 10;
    // A forced result makes the match decided. The crowd code itself still follows the goal; only
    // the recording is held back.
    mtForcedResultFlag = 1;
    step(SIT_7_SCRIPTED_STOPPAGE, 0);
    EXPECT_EQ(crowdGetCode(), 29u);
    EXPECT_EQ(rpRing.frames[10].crowdCode, 0) << "a decided match leaves the ring as it was";
    mtForcedResultFlag = 0;
    // The step before moved the cursor on although it wrote nothing, so this code lands in slot 11
    // and slot 10 stays empty.
    step(SIT_7_SCRIPTED_STOPPAGE, 1);
    EXPECT_EQ(rpRing.frames[11].crowdCode, 32);
}

// The one-shot trigger lets the stands start their moves afresh: a replay's
// start and end, a jump of 9 frames or more, and a fade that begins re-arm it.
TEST_F(CrowdReplay, TheStandsStartAgainAtEachReplayEdgeAndJump) {
    start();
    kickOff();
    rpCursor.frame = 50;
    step(SIT_1_OPEN_PLAY);
    // Spends a trigger left armed by the start, so that the checks below see only what arms it
    // afresh.
    crowdTrigger(2);
    ASSERT_EQ(crowdTrigger(2), 0);
    // Asking spends the trigger, so each check leaves it unarmed for the next one.
    const auto rearmed = [] { return crowdTrigger(2) == 1; };

    rpShowing = 1;
    rpCursor.frame = 40;
    frames(1);
    EXPECT_TRUE(rearmed()) << "a replay starts";
    // Each move is measured from the row before, starting at 40: to 49 is eight frames, to 58
    // nine. Distances are taken round the ring of 300: from 295 to 3 is eight, since 303 - 300 =
    // 3, and from 3 back to 294 is nine. Without this, a replay running over the ring's end would
    // look like a jump.
    const struct {
        uint16_t shown;
        bool rearm;
        const char* what;
    } kMoves[] = {
        {41, false, "one frame on"},       {49, false, "eight frames on"},  {58, true, "nine frames on"},
        {50, false, "eight frames back"},  {41, true, "nine frames back"},  {295, true, "to the ring's end"},
        {3, false, "eight on over the end"}, {294, true, "nine back over the start"},
    };
    for (const auto& m : kMoves) {
        rpCursor.frame = m.shown;
        frames(1);
        EXPECT_EQ(rearmed(), m.rearm) << m.what;
    }
    rpShowing = 0;
    frames(1);
    EXPECT_TRUE(rearmed()) << "the replay ends";
    frames(1);
    EXPECT_FALSE(rearmed()) << "play running on leaves it";

    // The fade is noticed when it begins. The second frame below is still within it and must leave
    // the trigger alone.
    sysFade(1, 8);
    frames(1);
    EXPECT_TRUE(rearmed()) << "a fade begins";
    frames(1);
    EXPECT_FALSE(rearmed()) << "only on the fade's first frame";
    // The fade is global state and would otherwise run on after the test.
    sysFadeCancel();
}

// The persons the codes look at: the toucher 7, the foul's second person
// 15, the holder 9 and the keepers 1 (side A, goal at -x) and 12 (side B,
// goal at +x).
struct CrowdSituation : CrowdReplay {
    // Team and side are both written, as the rules ask for one or the other. The keepers tell
    // which side defends which goal; without them the codes for a keeper's end could not be
    // decided.
    static void place() {
        mtPerson(1)->team = 0;
        mtPerson(1)->side = 0;
        mtPerson(12)->team = 1;
        mtPerson(12)->side = 1;
        LastToucherHistory[0] = 7;
        SetPiecePartner = 15;
        BallHolder = 9;
    }
    static void onSide(uint8_t person, uint8_t team) {
        mtPerson(person)->team = team;
        mtPerson(person)->side = team;
    }
    static void ball(float x, float y, float z) {
        mtBall->pos[0] = x;
        mtBall->pos[1] = y;
        mtBall->pos[2] = z;
    }
    static void situation(int sit, uint8_t step) {
        mtSetSeqState(SEQ_1_SITUATION, uint8_t(sit));
        mtSetSeqState(SEQ_2_STEP, step);
    }
    static constexpr uint32_t kKept = 3;  // the code before each case: 0 must keep it
    // Gives each case a known code to keep. It cannot be 0, which crowdSetCode ignores, and no
    // rule in the tables that use it gives 3. The ASSERT leaves only this helper, not the test
    // that called it.
    static void preset() {
        crowdSetCode(kKept);
        ASSERT_EQ(crowdGetCode(), kKept);
    }
};

TEST_F(CrowdSituation, RestartAndSceneCodesBySideAndPlace) {
    start();
    kickOff();
    place();
    // A corner is low up to 1048 and near up to 1963. Side A gets 44 when the ball is both and 45
    // otherwise, side B 47 when it is low but wide and 48 otherwise. A goal kick after a shot
    // counts as just past the mouth from 13466 to 13765 in depth, up to 947 in height and 1262 to
    // the side. The rows stand on both sides of these limits.
    struct Case {
        int sit;
        uint8_t step, team, caseCode;
        float x, y, z;
        float partnerX;
        int decision;
        uint8_t sceneBits;
        uint32_t code;
        const char* what;
    } const kCases[] = {
        {SIT_4_CORNER, 0, 1, 0, 0, 1048, 1964, 0, 0, 0, 47, "B: low and wide"},
        {SIT_4_CORNER, 0, 1, 0, 0, 1049, 3000, 0, 0, 0, 48, "B: high"},
        {SIT_4_CORNER, 0, 1, 0, 0, 0, 1963, 0, 0, 0, 48, "B: low but near"},
        {SIT_4_CORNER, 0, 0, 0, 0, 1048, 1963, 0, 0, 0, 44, "A: low and near"},
        {SIT_4_CORNER, 0, 0, 0, 0, 0, 1964, 0, 0, 0, 45, "A: low but wide"},
        {SIT_4_CORNER, 0, 0, 0, 0, 1049, 0, 0, 0, 0, 45, "A: high"},
        {SIT_4_CORNER, 14, 0, 0, 13000, 0, 0, 0, 0, 0, 49, "step 14: B's keeper's end"},
        {SIT_4_CORNER, 14, 1, 0, -13000, 0, 0, 0, 0, 0, 46, "step 14: A's keeper's end"},
        {SIT_6_FOUL_WHISTLE, 0, 1, 0, 0, 0, 0, 12000, 0, 0, 36, "B's man in his own box"},
        {SIT_6_FOUL_WHISTLE, 0, 1, 0, 0, 0, 0, -12000, 0, 0, 35, "B's man in the other box"},
        {SIT_6_FOUL_WHISTLE, 0, 0, 0, 0, 0, 0, -12000, 0, 0, 39, "A's man in his own box"},
        {SIT_6_FOUL_WHISTLE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 38, "A's man in midfield"},
        {SIT_6_FOUL_WHISTLE, 0, 1, 0, 0, 0, 0, 12000, 3, 0, 37, "B booked, even in his box"},
        {SIT_6_FOUL_WHISTLE, 0, 0, 0, 0, 0, 0, -12000, 3, 0, 40, "A booked"},
        {SIT_6_FOUL_WHISTLE, 0, 0, 0, 0, 0, 0, 0, 4, 0, 38, "a red card is no caution"},
        {SIT_9_GOAL_KICK, 0, 1, 0, 0, 0, 0, 0, 0, 0, 56, "B: not a shot"},
        {SIT_9_GOAL_KICK, 0, 0, 1, 0, 0, 0, 0, 0, 0, 52, "A: not a shot"},
        {SIT_9_GOAL_KICK, 0, 1, 3, 13466, 947, 1262, 0, 0, 0, 55, "B: a shot just past the mouth"},
        {SIT_9_GOAL_KICK, 0, 0, 3, -13765, 0, -1262, 0, 0, 0, 51, "A: at the mouth's depth"},
        {SIT_9_GOAL_KICK, 0, 1, 3, 13465, 0, 0, 0, 0, 0, 54, "B: on the line"},
        {SIT_9_GOAL_KICK, 0, 0, 3, 13500, 948, 0, 0, 0, 0, 50, "A: over the bar's height"},
        {SIT_9_GOAL_KICK, 0, 1, 3, 13766, 0, 0, 0, 0, 0, 54, "B: deeper than the mouth"},
        {SIT_9_GOAL_KICK, 0, 1, 3, 13500, 0, 1263, 0, 0, 0, kKept, "wide of the mouth: kept"},
        {SIT_9_GOAL_KICK, 2, 0, 0, 13000, 0, 0, 0, 0, 0, 53, "step 2: B's keeper"},
        {SIT_9_GOAL_KICK, 2, 1, 0, -13000, 0, 0, 0, 0, 0, 57, "step 2: A's keeper"},
        {SIT_17_SUBSTITUTION_SCENE, 0, 0, 0, 0, 0, 0, 0, 0, 1, 66, "A's scene, its bits set"},
        {SIT_17_SUBSTITUTION_SCENE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 65, "A's scene"},
        {SIT_17_SUBSTITUTION_SCENE, 0, 1, 0, 0, 0, 0, 0, 0, 2, 68, "B's scene, its bits set"},
        {SIT_17_SUBSTITUTION_SCENE, 0, 1, 0, 0, 0, 0, 0, 0, 0, 67, "B's scene"},
        {SIT_27_RANDOM_POST_STOPPAGE, 0, 1, 0, 0, 0, 0, 0, 0, 0, 42, "B resumes"},
        {SIT_27_RANDOM_POST_STOPPAGE, 0, 0, 0, 0, 0, 0, 0, 0, 0, 41, "A resumes"},
    };
    for (const Case& c : kCases) {
        preset();
        // Toucher, foul partner and scene person all get the case's team, so a row need not say
        // which of them its situation looks at.
        onSide(7, c.team);
        onSide(15, c.team);
        mtScenePersonA = 15;
        mtPerson(15)->pos[0] = c.partnerX;
        mtPerson(15)->pos[2] = 0;
        FoulSceneState.foulClass = uint8_t(c.decision);
        // Each side has its own bit, 1 for A and 2 for B.
        mtCrowdReadsInterim.sceneBits = c.sceneBits;
        mtPlayCase->history[0].code = c.caseCode;
        ball(c.x, c.y, c.z);
        // Written last, just before the single frame in which the task reads everything set above.
        situation(c.sit, c.step);
        frames(1);
        EXPECT_EQ(crowdGetCode(), c.code) << c.what;
    }
}

// The latest play with the ball overrides the situation's code, the later
// rule winning; where none applies the code is kept.
TEST_F(CrowdSituation, PlayCaseRulesOverrideInOrder) {
    start();
    kickOff();
    place();
    // Written directly instead of through the support mode, after start() has worked the flags
    // out. The rule for the end of the match gives a side its own code only if it has supporters.
    crowdSideBytes[0] = 1;  // side 0 has supporters, side 1 none
    crowdSideBytes[1] = 0;
    // A shot counts by its distance from the centre line alone: 9242 to 13464 and at most 5160 to
    // the side is the box, at either end. A run counts only towards the opponents' goal: 7393 to
    // 12118 is in range, 12119 to 13465 deep, and anything else gives 6. With the clock stopped
    // the result decides instead.
    struct Case {
        uint8_t kind, entry, byte37, byte89, testD, team;
        float x, z;
        uint8_t ballState, personFlag, attackEnd, clock;
        int winner;  // -1 not decided, 0/1 forced for that side
        uint32_t code;
        const char* what;
    } const kCases[] = {
        {12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, -1, 5, "a stoppage case"},
        {12, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, -1, 58, "test D wins over it"},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, -1, kKept, "no case: kept"},
        {3, 0, 0, 0, 0, 1, 9242, 5160, 0, 0, 0, 1, -1, 19, "B's shot from the box"},
        {3, 0, 0, 0, 0, 0, -13464, -5160, 0, 0, 0, 1, -1, 14, "A's shot from the box"},
        {3, 0, 0, 0, 1, 0, -10000, 0, 0, 0, 0, 1, -1, 14, "a shot wins over test D"},
        {3, 0, 0, 0, 0, 1, 9241, 5160, 0, 0, 0, 1, -1, kKept, "on the box's line: kept"},
        {3, 0, 0, 0, 0, 1, 0, 5161, 0, 0, 0, 1, -1, 18, "B's shot from wide"},
        {3, 0, 0, 0, 0, 0, 13464, -6000, 0, 0, 0, 1, -1, 13, "A's shot from wide"},
        {3, 0, 0, 0, 0, 0, 13465, 6000, 0, 0, 0, 1, -1, kKept, "past the goal line: kept"},
        {0, 3, 0, 0, 0, 1, 0, 0, 11, 0, 0, 1, -1, 17, "B's ball out, flag clear"},
        {0, 3, 0, 0, 0, 0, 0, 0, 11, 0, 0, 1, -1, 22, "A's ball out"},
        {0, 3, 0, 0, 0, 0, 0, 0, 11, 1, 0, 1, -1, kKept, "ball out, flag set: kept"},
        {0, 3, 0, 0, 0, 1, 0, 0, 13, 0, 0, 1, -1, 20, "B's ball back out"},
        {0, 3, 0, 0, 0, 0, 0, 0, 13, 1, 0, 1, -1, 15, "A's ball back out, whatever the flag"},
        {0, 3, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, -1, 16, "B: still ball at the attack end"},
        {0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, -1, 21, "A: still ball at the attack end"},
        {0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, -1, kKept, "still ball elsewhere: kept"},
        {4, 0, 0, 0, 0, 0, 7393, 5160, 0, 0, 0, 1, -1, 8, "A runs on, in range"},
        {4, 0, 0, 0, 0, 1, -12118, 0, 0, 0, 0, 1, -1, 11, "B runs on, the range's end"},
        {4, 0, 0, 0, 0, 0, 12119, 0, 0, 0, 0, 1, -1, 9, "A runs on, deep"},
        {4, 0, 0, 0, 0, 1, -13465, 0, 0, 0, 0, 1, -1, 12, "B runs to the line"},
        {4, 0, 0, 0, 0, 0, 7392, 0, 0, 0, 0, 1, -1, 6, "A short of range"},
        {4, 0, 0, 0, 0, 0, 13466, 0, 0, 0, 0, 1, -1, 6, "past the line"},
        {4, 0, 0, 0, 0, 0, 8000, 5161, 0, 0, 0, 1, -1, 6, "wide"},
        {4, 0, 0, 0, 0, 1, 8000, 0, 0, 0, 0, 1, -1, 6, "B running back"},
        {4, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 85, "clock stopped: side 0 won, supported"},
        {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 6, "side 1 won, no supporters"},
        {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 87, "level"},
        {10, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, -1, 26, "B's chance"},
        {10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, -1, 25, "A's chance"},
        {10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, -1, kKept, "a chance of another entry: kept"},
        {10, 1, 0, 5, 0, 0, 0, 0, 0, 0, 0, 1, -1, kKept, "byte 89 at 5 is no chance"},
        {5, 1, 0, 5, 0, 1, 9242, 5160, 0, 0, 0, 1, -1, 24, "B's free kick in range"},
        {5, 1, 0, 5, 0, 0, -9242, 0, 0, 0, 0, 1, -1, 23, "A's free kick in range"},
        {5, 1, 0, 5, 0, 0, 9241, 0, 0, 0, 0, 1, -1, kKept, "on the box's line: kept"},
        {5, 1, 0, 0, 0, 0, 9242, 0, 0, 0, 0, 1, -1, kKept, "byte 89 not 5: kept"},
        {1, 0, 7, 0, 0, 1, 9242, 5161, 0, 0, 0, 1, -1, 28, "B's cross"},
        {1, 0, 7, 0, 0, 0, -9242, -5161, 0, 0, 0, 1, -1, 27, "A's cross"},
        {1, 0, 6, 0, 0, 0, 9242, 5161, 0, 0, 0, 1, -1, kKept, "byte 37 not 7: kept"},
        {1, 0, 7, 0, 0, 0, 9242, 5160, 0, 0, 0, 1, -1, kKept, "not wide: kept"},
        {1, 0, 7, 0, 0, 0, 9241, 6000, 0, 0, 0, 1, -1, kKept, "not deep: kept"},
    };
    for (const Case& c : kCases) {
        preset();
        onSide(7, c.team);
        // The holder gets the toucher's team as well, so each rule finds the same side whichever
        // person it asks.
        onSide(9, c.team);
        mtPlayCase->history[0].code = c.kind;
        mtPlayCase->history[0].person = 7;
        mtCrowdReadsInterim.entryKind = c.entry;
        mtCrowdReadsInterim.byte37 = c.byte37;
        mtCrowdReadsInterim.byte89 = c.byte89;
        mtCrowdReadsInterim.attackEnd = c.attackEnd;
        mtCrowdReadsInterim.personFlag = c.personFlag;
        plPlayTestDInterim = c.testD;
        ball(c.x, 0, c.z);
        mtBall->state = c.ballState;
        mtClockRunning = c.clock;
        mtForcedResultFlag = c.winner >= 0;
        // The byte names the winner the other way round: 1 for side 0, 0 for side 1.
        mtForcedWinner = c.winner == 0;
        situation(SIT_1_OPEN_PLAY, 0);
        frames(1);
        EXPECT_EQ(crowdGetCode(), c.code) << c.what;
    }
    // The same ending gave 6 in the table, where side 1 had no supporters. Now that it has them,
    // its own code appears.
    crowdSideBytes[1] = 1;
    preset();
    mtForcedResultFlag = 1;
    mtForcedWinner = 0;
    mtClockRunning = 0;
    plPlayTestDInterim = 0;
    mtPlayCase->history[0].code = 4;
    ball(0, 0, 0);
    frames(1);
    EXPECT_EQ(crowdGetCode(), 86u) << "clock stopped: side 1 won, supported";
    mtForcedResultFlag = mtForcedWinner = 0;
}

// A competition that asks for its own codes has them from the kick-off on,
// in the game mode its test belongs to.
TEST_F(CrowdSituation, CompetitionRemapsFromTheKickOff) {
    // Test 0 belongs to game mode 1, test 1 to mode 2 and test 2 to mode 4. A yes from a test of
    // another mode changes nothing.
    struct Mode {
        uint32_t gameMode;
        int test;  // which of the three tests answers yes
        bool remap;
    } const kModes[] = {{1, 0, true}, {2, 1, true}, {4, 2, true}, {1, 1, false}, {0, 0, false}, {5, 2, false}};
    for (const Mode& m : kModes) {
        // The reset also has to take back the answers set in earlier rounds: in the row with mode
        // 1 and test 1, the first round's yes from test 0 would otherwise still rename the codes.
        c9Reset();
        sysModeSet(0, 8);
        crowdRemapTests[m.test] = [] { return 1; };
        mtGameModeWord = m.gameMode;
        start();
        place();
        kickOff();
        EXPECT_EQ(crowdGetCode(), 4u) << "the kick-off itself";
        frames(1);
        // The kick-off frame keeps its own code; from the next frame on a competition that remaps
        // turns the 4 into 9.
        EXPECT_EQ(crowdGetCode(), m.remap ? 9u : 4u) << "game mode " << m.gameMode << " test " << m.test;
        const struct {
            int sit;
            uint8_t team;
            uint32_t plain, remapped;
        } kCodes[] = {{SIT_27_RANDOM_POST_STOPPAGE, 1, 42, 60}, {SIT_27_RANDOM_POST_STOPPAGE, 0, 41, 59},
                      {SIT_23_POST_STOPPAGE_SCENE, 0, 59, 59},   {SIT_15_INJURED_LEAVES_SCENE, 0, 74, 74},
                      {SIT_9_GOAL_KICK, 1, 56, 9},                {SIT_9_GOAL_KICK, 0, 52, 52}};
        for (const auto& c : kCodes) {
            onSide(7, c.team);
            situation(c.sit, 0);
            frames(1);
            EXPECT_EQ(crowdGetCode(), m.remap ? c.remapped : c.plain) << "game mode " << m.gameMode;
        }
        crowdExit();
    }
    // Every code the match's situations reach that the competition renames.
    c9Reset();
    sysModeSet(0, 8);
    crowdRemapTests[1] = [] { return 1; };
    mtGameModeWord = 2;
    start();
    place();
    kickOff();
    // The number that opens each description is the code the situation gives by itself, and `code`
    // is what the competition makes of it. Several collapse into one: 46, 49, 51, 53, 55 and 57
    // all become 85. Codes 8, 45 and 50 pass unchanged.
    struct Reach {
        int sit;
        uint8_t step, team, kind, entry, testD;
        float x, y, z;
        uint32_t code;
        const char* what;
    } const kReach[] = {
        {SIT_4_CORNER, 0, 1, 0, 0, 0, 0, 2000, 0, 9, "48: B's corner, high"},
        {SIT_4_CORNER, 0, 0, 0, 0, 0, 0, 0, 0, 22, "44: A's corner, low and near"},
        {SIT_4_CORNER, 0, 1, 0, 0, 0, 0, 0, 3000, 17, "47: B's corner, low and wide"},
        {SIT_4_CORNER, 0, 0, 0, 0, 0, 0, 2000, 0, 45, "45: A's corner, high, kept"},
        {SIT_4_CORNER, 14, 0, 0, 0, 0, 13000, 0, 0, 85, "49: B's keeper"},
        {SIT_4_CORNER, 14, 0, 0, 0, 0, -13000, 0, 0, 85, "46: A's keeper"},
        {SIT_9_GOAL_KICK, 0, 1, 0, 0, 0, 0, 0, 0, 9, "56: B's goal kick"},
        {SIT_9_GOAL_KICK, 0, 0, 3, 0, 0, 13500, 0, 0, 85, "51: A at the mouth"},
        {SIT_9_GOAL_KICK, 0, 1, 3, 0, 0, 13500, 0, 0, 85, "55: B at the mouth"},
        {SIT_9_GOAL_KICK, 0, 0, 3, 0, 0, 13500, 2000, 0, 50, "50: A on the line, kept"},
        {SIT_9_GOAL_KICK, 2, 0, 0, 0, 0, 13000, 0, 0, 85, "53: B's keeper"},
        {SIT_9_GOAL_KICK, 2, 0, 0, 0, 0, -13000, 0, 0, 85, "57: A's keeper"},
        {SIT_17_SUBSTITUTION_SCENE, 0, 0, 0, 0, 0, 0, 0, 0, 22, "65: A's scene"},
        {SIT_17_SUBSTITUTION_SCENE, 0, 1, 0, 0, 0, 0, 0, 0, 17, "67: B's scene"},
        {SIT_1_OPEN_PLAY, 0, 0, 10, 1, 0, 0, 0, 0, 22, "25: A's chance"},
        {SIT_1_OPEN_PLAY, 0, 1, 10, 1, 0, 0, 0, 0, 17, "26: B's chance"},
        {SIT_1_OPEN_PLAY, 0, 0, 0, 0, 1, 0, 0, 0, 9, "58: test D"},
        {SIT_1_OPEN_PLAY, 0, 0, 4, 0, 0, 0, 0, 0, 9, "6: a run with the clock on"},
        {SIT_1_OPEN_PLAY, 0, 0, 4, 0, 0, 8000, 0, 0, 8, "8: kept"},
    };
    // With the clock stopped, play case 4 would give the codes of the match's end instead of 6 and
    // 8.
    mtClockRunning = 1;
    for (const Reach& r : kReach) {
        onSide(7, r.team);
        onSide(9, r.team);
        onSide(15, r.team);
        mtScenePersonA = 15;
        mtPlayCase->history[0].code = r.kind;
        mtCrowdReadsInterim.entryKind = r.entry;
        plPlayTestDInterim = r.testD;
        ball(r.x, r.y, r.z);
        situation(r.sit, r.step);
        frames(1);
        EXPECT_EQ(crowdGetCode(), r.code) << r.what;
    }
    crowdExit();
    // A test that answers no, and one asked only at the kick-off.
    c9Reset();
    sysModeSet(0, 8);
    // The game mode fits this test but the answer is no, so the kick-off's 4 stays after the next
    // frame.
    crowdRemapTests[0] = [] { return 0; };
    mtGameModeWord = 1;
    start();
    kickOff();
    frames(1);
    EXPECT_EQ(crowdGetCode(), 4u);
}

TEST_F(CrowdSituation, TheMatchEndAndOtherModesGiveCodeOne) {
    start();
    kickOff();
    place();
    onSide(7, 1);
    situation(SIT_7_SCRIPTED_STOPPAGE, 0);
    frames(1);
    ASSERT_EQ(crowdGetCode(), 32u);
    sysModeSet(0, 5);
    frames(1);
    EXPECT_EQ(crowdGetCode(), 1u) << "outside the match's mode states";
    // The situation has not changed, so 32 is worked out anew in each of these modes. 8 stands
    // last so that the rest of the test runs in the offline match again.
    for (uint32_t mode : {11u, 12u, 15u, 8u}) {
        sysModeSet(0, mode);
        frames(1);
        EXPECT_EQ(crowdGetCode(), 32u) << "mode state " << mode << " follows play";
    }
    mtMatchOver = 1;
    frames(1);
    EXPECT_EQ(crowdGetCode(), 1u) << "the match's end";
    mtMatchOver = 0;
    // Going back to 32 here would mean that the task had only paused, as it does in a foreign mode
    // state.
    frames(1);
    EXPECT_EQ(crowdGetCode(), 1u) << "the task has ended";
}

TEST_F(CrowdSituation, TheDemonstrationKeepsTheTaskAtTheEnd) {
    sysModeSet(0, 12);
    sysModeStack.level[0].counter = 1;
    start();
    kickOff();
    place();
    mtMatchOver = 1;
    frames(1);
    EXPECT_EQ(crowdGetCode(), 1u);
    // The same steps as at the end of the test before, but here the goal's code comes through
    // afterwards, so the task is still alive.
    mtMatchOver = 0;
    onSide(7, 0);
    situation(SIT_7_SCRIPTED_STOPPAGE, 0);
    frames(1);
    EXPECT_EQ(crowdGetCode(), 29u) << "mode state 12 keeps its task";
}

TEST_F(CrowdSituation, ADecidedPeriodEndEndsTheTaskAtItsSecondStep) {
    start();
    kickOff();
    place();
    mtForcedResultFlag = 1;
    mtForcedWinner = 1;
    situation(SIT_10_SCRIPTED_RESTART, 1);
    frames(1);
    EXPECT_EQ(crowdGetCode(), 62u);
    // The injury scene serves as a probe: a living task answers it with 73, an ended one leaves
    // the code alone. It is asked once after step 1 and once after step 2.
    situation(SIT_16_INJURY_SCENE, 0);
    frames(1);
    ASSERT_EQ(crowdGetCode(), 73u) << "step 1 keeps the task";
    situation(SIT_10_SCRIPTED_RESTART, 2);
    frames(1);
    EXPECT_EQ(crowdGetCode(), 62u);
    situation(SIT_16_INJURY_SCENE, 0);
    frames(1);
    EXPECT_EQ(crowdGetCode(), 62u) << "the task ended at step 2";
    mtForcedResultFlag = mtForcedWinner = 0;
}

TEST_F(CrowdSituation, ShootoutCodesByStepKickerAndKick) {
    start();
    place();
    mtShootout.kicker = 15;
    // An outcome of 255 is a kick still pending, 1 a goal and 0 none. For 0 the ball's state tells
    // a save, state 1 or 12, from a miss. The last two rows keep the 78 of the row before them, so
    // they have to stay in this place.
    struct Case {
        uint8_t step, team, outcome, ballState;
        uint32_t code;
        const char* what;
    } const kCases[] = {
        {2, 0, 255, 0, 75, "the walk"},
        {5, 1, 255, 0, 80, "B's kicker"},
        {5, 0, 255, 0, 76, "A's kicker"},
        {6, 1, 1, 0, 81, "B scores"},
        {6, 0, 1, 0, 77, "A scores"},
        {6, 1, 0, 1, 79, "B's kick saved in flight"},
        {6, 0, 0, 12, 83, "A's kick saved"},
        {6, 1, 0, 2, 82, "B misses"},
        {6, 0, 0, 0, 78, "A misses"},
        {6, 0, 255, 0, 78, "pending: kept"},
        {3, 0, 255, 0, 78, "another step: kept"},
    };
    situation(SIT_8_SHOOTOUT, 0);
    frames(1);  // the shoot-out takes over without a kick-off
    for (const Case& c : kCases) {
        onSide(15, c.team);
        mtCrowdReadsInterim.kickOutcome = c.outcome;
        mtBall->state = c.ballState;
        situation(SIT_8_SHOOTOUT, c.step);
        frames(1);
        EXPECT_EQ(crowdGetCode(), c.code) << c.what;
    }
    // Spends the trigger so that the 1 found below can only come from the fade.
    crowdTrigger(2);
    sysFade(1, 8);
    situation(SIT_8_SHOOTOUT, 2);
    frames(1);
    EXPECT_EQ(crowdGetCode(), 84u) << "the fade begins";
    EXPECT_EQ(crowdTrigger(2), 1) << "and the stands start again";
    frames(1);
    // The walk's step is unchanged. The fade's code replaces its 75 for one frame only.
    EXPECT_EQ(crowdGetCode(), 75u) << "only on the fade's first frame";
    sysFadeCancel();
    situation(SIT_8_SHOOTOUT, 7);
    frames(1);
    // Step 5 would give a kicker's code if the task were still running.
    situation(SIT_8_SHOOTOUT, 5);
    frames(1);
    EXPECT_EQ(crowdGetCode(), 75u) << "step 7 ended the task";
}

TEST_F(CrowdSituation, TheShootoutTakesOverFromPlayAndEndsOnTheBlockWord) {
    start();
    kickOff();
    place();
    situation(SIT_8_SHOOTOUT, 2);
    frames(1);
    EXPECT_EQ(crowdGetCode(), 75u);
    mtFlowWordsInterim.commentaryBlock = 1;
    situation(SIT_8_SHOOTOUT, 5);
    frames(1);
    EXPECT_EQ(crowdGetCode(), 75u) << "the block word ends it";
    mtFlowWordsInterim.commentaryBlock = 0;
    // With the word cleared and the step still at 5, a task that had only been held back would now
    // change the code.
    frames(1);
    EXPECT_EQ(crowdGetCode(), 75u);
}

TEST_F(CrowdSituation, NothingBeforeTheKickOffButTheRing) {
    start();
    place();
    onSide(7, 1);
    rpCursor.frame = 5;
    situation(SIT_7_SCRIPTED_STOPPAGE, 0);
    frames(1);
    EXPECT_EQ(crowdGetCode(), 1u) << "the task waits for the kick-off";
    // Recording does not wait for the kick-off: the slot gets the set-up's code, so a replay
    // reaching back this far finds a valid one.
    EXPECT_EQ(rpRing.frames[5].crowdCode, 1) << "the ring still gets the code";
    kickOff();
    EXPECT_EQ(crowdGetCode(), 4u);
    situation(SIT_7_SCRIPTED_STOPPAGE, 0);
    frames(1);
    EXPECT_EQ(crowdGetCode(), 32u);
}

TEST_F(CrowdSituation, ThePeriodEndFlagFollowsAnUndecidedEnd) {
    start();
    EXPECT_EQ(crowdPeriodEnd(), 0);
    kickOff();
    place();
    situation(SIT_10_SCRIPTED_RESTART, 0);
    frames(1);
    EXPECT_EQ(crowdGetCode(), 61u);
    // The flag goes from 0 to 1 at an undecided period end, and from 1 to 2 when play next stops.
    // Leaving the match's mode states, a new set-up and the end of the match each take it back to
    // 0; the rest of the test goes through these in turn.
    EXPECT_EQ(crowdPeriodEnd(), 1);
    situation(SIT_1_OPEN_PLAY, 0);
    // Play case 12 is a stoppage, which gives code 5 and moves the flag on.
    mtPlayCase->history[0].code = 12;
    frames(1);
    EXPECT_EQ(crowdGetCode(), 5u);
    EXPECT_EQ(crowdPeriodEnd(), 2) << "play stopped after the period end";
    frames(1);
    EXPECT_EQ(crowdPeriodEnd(), 2) << "only a flag of 1 moves on";
    // Removes the stoppage so that the rounds below start from a plain period end.
    mtPlayCase->history[0].code = 0;
    sysModeSet(0, 5);
    frames(1);
    EXPECT_EQ(crowdPeriodEnd(), 0) << "outside the match";
    sysModeSet(0, 8);
    situation(SIT_10_SCRIPTED_RESTART, 0);
    frames(1);
    ASSERT_EQ(crowdPeriodEnd(), 1);
    crowdExit();
    start();
    frames(1);
    EXPECT_EQ(crowdPeriodEnd(), 0) << "a new set-up";
    kickOff();
    situation(SIT_10_SCRIPTED_RESTART, 0);
    frames(1);
    ASSERT_EQ(crowdPeriodEnd(), 1);
    mtMatchOver = 1;
    frames(1);
    EXPECT_EQ(crowdPeriodEnd(), 0) << "the match's end";
    mtMatchOver = 0;
}

}  // namespace


namespace {

// The shells before a match, the auto-played scene and the clip reel ask
// the layers above the sound through the crowd's table of questions.
struct CrowdAsks : CrowdSituation {
    // The table holds functions without an argument, so each question needs a function of its own.
    // The template makes one for each index, and all of them read this shared array, which SetUp
    // clears.
    static inline int answer[CROWD_ASKS];
    template <int N>
    static int ask() {
        return answer[N];
    }
    CrowdAskFn owners[CROWD_ASKS] = {};
    void SetUp() override {
        CrowdSituation::SetUp();
        // The owners are saved after the base class has reset the game and before the first entry
        // is replaced. sizeof covers the whole table, as the member is an array and not a pointer.
        std::memcpy(owners, crowdAsks, sizeof owners);
        for (int& a : answer) a = 0;
        own<CROWD_ASK_FLOW_STEP>();
        own<CROWD_ASK_MODE_TEST>();
        own<CROWD_ASK_INTRO_SKIPPED>();
        own<CROWD_ASK_SCENE_STATE>();
        own<CROWD_ASK_SCENE_RUNNING>();
        own<CROWD_ASK_SCENE_SIDE>();
        own<CROWD_ASK_SCENE_ENTRANCE>();
        own<CROWD_ASK_SCENE_EVENT_A>();
        own<CROWD_ASK_SCENE_EVENT_B>();
        own<CROWD_ASK_SCENE_END_A>();
        own<CROWD_ASK_SCENE_END_B>();
    }
    // The table is global and outlives the fixture; the real owners have to be back for tests that
    // ask them, such as the table's own test below.
    void TearDown() override { std::memcpy(crowdAsks, owners, sizeof owners); }
    template <int N>
    static void own() {
        crowdAsks[N] = ask<N>;
    }
    // A reaction plays if it was called more often than stopped since the log was last cleared.
    // The tests that use this clear the log only in start(), so neither a call nor its stop is
    // lost.
    static bool playing(int reaction) {
        const uint32_t id = crowdWork()->reactions[reaction];
        return callsOf(id) > callsOf(id, SND_REQ_STOP);
    }
};

TEST_F(CrowdAsks, TheFlowStepsGiveTheCodesUntilTheKickOffEndsTheTask) {
    sysModeSet(0, 9);
    start();
    const struct {
        int step;
        uint32_t code;
    } kSteps[] = {{1, 1}, {2, 2}, {3, 3}, {5, 3}, {7, 3}, {2, 2}, {8, 4}};
    // Steps 3, 5 and 7 share code 3. Step 2 comes a second time to show that the flow may go back,
    // as long as step 8 has not been reached.
    for (const auto& c : kSteps) {
        answer[CROWD_ASK_FLOW_STEP] = c.step;
        frames(1);
        EXPECT_EQ(crowdGetCode(), c.code) << "flow step " << c.step;
    }
    answer[CROWD_ASK_FLOW_STEP] = 2;
    frames(1);
    EXPECT_EQ(crowdGetCode(), 4u) << "the kick-off's step ended the task";
    crowdExit();

    // A step outside the flow's own gives the set-up code and ends the task.
    for (int other : {0, 9}) {
        start();
        // The set-up leaves code 1 as well, so another code is put in first; only then does a 1
        // prove that the step has set it.
        crowdSetCode(7);
        answer[CROWD_ASK_FLOW_STEP] = other;
        frames(1);
        EXPECT_EQ(crowdGetCode(), 1u) << "step " << other;
        answer[CROWD_ASK_FLOW_STEP] = 2;
        frames(1);
        EXPECT_EQ(crowdGetCode(), 1u) << "step " << other << " ended the task";
        crowdExit();
    }
}

TEST_F(CrowdAsks, ASkippedIntroductionWithItsDataInSlotFiveEndsTheFlowTask) {
    memInit();
    sysGroupInit();
    sysModeSet(0, 9);
    // The task ends only if slot 5 holds group 8, that group is active, and the introduction was
    // skipped. Each later row takes away one of the three.
    const struct {
        int32_t group;
        uint32_t active;
        int skipped;
        bool ends;
    } kCases[] = {{8, 1, 1, true}, {8, 1, 0, false}, {8, 0, 1, false}, {7, 1, 1, false}};
    for (const auto& c : kCases) {
        *sysGroupSlotEntry(5) = GroupSlot{c.group, c.active};
        answer[CROWD_ASK_INTRO_SKIPPED] = c.skipped;
        answer[CROWD_ASK_FLOW_STEP] = 2;
        start();
        // 9 is no code of the flow. If it is still there after the frame, the task ended without
        // writing; otherwise step 2 has replaced it with 2.
        crowdSetCode(9);
        frames(1);
        EXPECT_EQ(crowdGetCode(), c.ends ? 9u : 2u) << "group " << c.group << " active " << c.active << " skipped "
                                                    << c.skipped;
        crowdExit();
    }
}

TEST_F(CrowdAsks, TheDemonstrationFollowsTheFlowOnlyWhenItsModeTestAllows) {
    sysModeSet(0, 12);
    answer[CROWD_ASK_FLOW_STEP] = 2;
    start();
    frames(1);
    EXPECT_EQ(crowdGetCode(), 1u) << "no flow task without the mode's test";
    crowdExit();
    // The answers stay set from here on, so in the modes below a flow task started by mistake
    // would be seen by its code 2.
    answer[CROWD_ASK_MODE_TEST] = 1;
    start();
    frames(1);
    EXPECT_EQ(crowdGetCode(), 2u);
    crowdExit();
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);  // the match's own task waits for the kick-off
    for (uint32_t mode : {8u, 13u, 15u}) {
        sysModeSet(0, mode);
        start();
        frames(1);
        EXPECT_EQ(crowdGetCode(), 1u) << "mode state " << mode << " has no flow task";
        crowdExit();
    }
}

TEST_F(CrowdAsks, TheScenesCodesBySideAndEventUntilEitherEnd) {
    sysModeSet(0, 13);
    start();
    frames(1);
    EXPECT_EQ(crowdGetCode(), 1u) << "nothing while the scene does not run";
    EXPECT_EQ(crowdSceneCode(), 0u);
    answer[CROWD_ASK_SCENE_RUNNING] = 1;
    const struct {
        int side, first, second;
        // Side 0 has 88 for the scene and 89 and 90 for its events, side 1 has 92, 93 and 94. The
        // first event wins when both are reported. 255 counts neither as an event nor as side 1,
        // so the last row gives 88.
        uint32_t code;
    } kCases[] = {{0, 0, 0, 88}, {1, 0, 0, 92}, {0, 1, 0, 89}, {1, 1, 0, 93}, {0, 0, 1, 90},
                  {1, 0, 1, 94}, {0, 1, 1, 89}, {255, 255, 255, 88}};
    for (const auto& c : kCases) {
        answer[CROWD_ASK_SCENE_SIDE] = c.side;
        answer[CROWD_ASK_SCENE_EVENT_A] = c.first;
        answer[CROWD_ASK_SCENE_EVENT_B] = c.second;
        frames(1);
        EXPECT_EQ(crowdGetCode(), c.code) << "side " << c.side << " events " << c.first << c.second;
        // crowdSceneCode answers with the side's plain code and takes no notice of the events.
        EXPECT_EQ(crowdSceneCode(), c.side == 1 ? 92u : 88u);
    }
    for (int end : {CROWD_ASK_SCENE_END_A, CROWD_ASK_SCENE_END_B}) {
        answer[CROWD_ASK_SCENE_SIDE] = answer[CROWD_ASK_SCENE_EVENT_A] = answer[CROWD_ASK_SCENE_EVENT_B] = 0;
        frames(1);
        ASSERT_EQ(crowdGetCode(), 88u);
        answer[end] = 1;
        frames(1);
        answer[end] = 0;
        // Changing the side is the probe: a living task would go over to 92. The scene still runs
        // for the next round, which needs a new start because its task has ended.
        answer[CROWD_ASK_SCENE_SIDE] = 1;
        frames(1);
        EXPECT_EQ(crowdGetCode(), 88u) << "end test " << end << " ended the task";
        crowdExit();
        start();
    }
    sysModeSet(0, 8);
    EXPECT_EQ(crowdSceneCode(), 0u) << "only in mode state 13";
}

TEST_F(CrowdAsks, TheSceneWatchersGreetTheSceneThenItsEventsUntilItIsOver) {
    sysModeSet(0, 13);
    start();
    // In the scene mode the greeter, 38, is the only watcher at first. The event watchers 39 and
    // 40 join once the scene runs.
    for (int id = 0; id < 42; id++) EXPECT_EQ(crowdWatcherOf(id), id == 38 ? 1 : 0) << "watcher " << id;
    answer[CROWD_ASK_SCENE_ENTRANCE] = 1;
    frames(2);
    EXPECT_FALSE(playing(CR_3_ENTER)) << "the scene does not run yet";
    answer[CROWD_ASK_SCENE_RUNNING] = 1;
    frames(1);
    EXPECT_TRUE(playing(CR_3_ENTER));
    EXPECT_EQ(crowdWatcherOf(39), 1);
    EXPECT_EQ(crowdWatcherOf(40), 1);
    answer[CROWD_ASK_SCENE_ENTRANCE] = 0;
    frames(1);
    EXPECT_TRUE(playing(CR_3_ENTER)) << "held while the scene runs";

    // 255 is not 0 and would pass for a yes in a plain truth test, so the watchers must look for
    // 1.
    answer[CROWD_ASK_SCENE_EVENT_A] = 255;  // no cue block: no event
    answer[CROWD_ASK_SCENE_EVENT_B] = 255;
    frames(1);
    EXPECT_FALSE(playing(CR_26_CLAP_01));
    EXPECT_FALSE(playing(CR_29_GOAL_01));
    answer[CROWD_ASK_SCENE_EVENT_A] = 1;
    frames(1);
    EXPECT_TRUE(playing(CR_26_CLAP_01));
    EXPECT_FALSE(playing(CR_29_GOAL_01));
    answer[CROWD_ASK_SCENE_EVENT_A] = 0;
    answer[CROWD_ASK_SCENE_EVENT_B] = 1;
    frames(1);
    EXPECT_TRUE(playing(CR_26_CLAP_01)) << "held after its event";
    EXPECT_TRUE(playing(CR_29_GOAL_01));

    answer[CROWD_ASK_SCENE_END_A] = 1;
    frames(1);
    // The event sounds need both end tests to be true, unlike the scene's code task, which ends at
    // either one.
    EXPECT_TRUE(playing(CR_29_GOAL_01)) << "one end test is not the end";
    answer[CROWD_ASK_SCENE_END_B] = 1;
    frames(1);
    EXPECT_FALSE(playing(CR_26_CLAP_01));
    EXPECT_FALSE(playing(CR_29_GOAL_01));
    EXPECT_EQ(crowdWatcherOf(39), 0);
    EXPECT_EQ(crowdWatcherOf(40), 0);
    // The greeter follows the running scene and not the end tests, so it outlasts the event
    // watchers.
    EXPECT_TRUE(playing(CR_3_ENTER)) << "the greeting lasts while the scene runs";
    EXPECT_EQ(crowdWatcherOf(38), 1);
    answer[CROWD_ASK_SCENE_RUNNING] = 0;
    frames(1);
    EXPECT_FALSE(playing(CR_3_ENTER));
    EXPECT_EQ(crowdWatcherOf(38), 0);
}

TEST_F(CrowdAsks, TheEventWatchersEndWithTheSceneEvenUnheard) {
    sysModeSet(0, 13);
    start();
    answer[CROWD_ASK_SCENE_RUNNING] = answer[CROWD_ASK_SCENE_ENTRANCE] = 1;
    frames(1);
    ASSERT_EQ(crowdWatcherOf(39), 1);
    // No event has been reported and neither end test is true, yet all three watchers go when the
    // scene stops running.
    answer[CROWD_ASK_SCENE_RUNNING] = 0;
    frames(1);
    EXPECT_EQ(crowdWatcherOf(39), 0);
    EXPECT_EQ(crowdWatcherOf(40), 0);
    EXPECT_EQ(crowdWatcherOf(38), 0);
}

// The clip reel of the demonstration: the code follows the clip's ball,
// for the side whose end it is at.
TEST_F(CrowdAsks, TheClipReelsCodesByBallStateAndEnd) {
    sysModeSet(0, 12);
    answer[CROWD_ASK_SCENE_STATE] = 2;
    // The ball's half picks the side, +x being side A's attack in the first half: state 3 gives 27
    // there and 28 at the other end. A winning goal overrides the state, so the same state 3 gives
    // 29. A code of 0 marks the rows that must keep the preset one.
    const struct {
        uint8_t state;
        float x, y, z;
        uint8_t attackEnd, winningGoal;
        uint32_t code;
    } kCases[] = {
        {3, 5000, 0, 0, 0, 0, 27},       {3, -5000, 0, 0, 0, 0, 28},
        {13, 100, 0, 0, 0, 0, 50},       {13, -100, 0, 0, 0, 0, 54},
        {4, 12800, 0, 2000, 0, 0, 51},   {4, -13465, 0, 2000, 0, 0, 55},
        {4, 12800, 0, 900, 0, 0, 0},     {4, 12800, -700, 900, 0, 0, 51},
        {4, 12791, 0, 0, 0, 0, 14},      {4, -3000, 0, 0, 0, 0, 19},
        {4, 13466, 0, 2000, 0, 0, 0},    {0, 10508, 0, 0, 0, 0, 6},
        {1, -10509, 0, 0, 0, 0, 12},     {1, 10509, 0, 0, 0, 0, 9},
        {0, 2000, 0, 0, 1, 0, 16},       {0, -2000, 0, 0, 1, 0, 21},
        {3, 4000, 0, 0, 0, 1, 29},       {13, -4000, 0, 0, 0, 1, 32},
    };
    for (const auto& c : kCases) {
        mtBall->state = c.state;
        ball(c.x, c.y, c.z);
        mtCrowdReadsInterim.attackEnd = c.attackEnd;
        mtCrowdReadsInterim.winningGoalReplay = c.winningGoal;
        crowdSetCode(kKept);
        // No crowd is started and no frame runs: in the reel the code is worked out when it is
        // read.
        EXPECT_EQ(crowdGetCode(), c.code ? c.code : kKept) << "state " << int(c.state) << " at " << c.x << ","
                                                           << c.y << "," << c.z;
    }
    // The second half's ends: the other side's codes.
    mtCrowdReadsInterim.winningGoalReplay = 0;
    // The teams change ends, so the ball place that gave 27 in the first half now gives 28.
    mtSetPeriod(1);
    mtBall->state = 3;
    ball(5000, 0, 0);
    EXPECT_EQ(crowdGetCode(), 28u);
    answer[CROWD_ASK_SCENE_STATE] = 1;
    crowdSetCode(kKept);
    EXPECT_EQ(crowdGetCode(), kKept) << "the demonstration's match leaves the reel's codes alone";
    sysModeSet(0, 8);
    answer[CROWD_ASK_SCENE_STATE] = 2;
    EXPECT_EQ(crowdGetCode(), kKept) << "only in mode state 12";
}

// The demonstration's match: while one of its replays plays the code is
// the ring's even when read between the situation task's frames.
TEST_F(CrowdAsks, TheDemonstrationsReplayCodeIsTheRingsWhereverItIsRead) {
    sysModeSet(0, 12);
    answer[CROWD_ASK_SCENE_STATE] = 1;
    rpRing.frames[11].crowdCode = 61;
    rpRing.frames[21].crowdCode = 73;
    // Again the slot after the shown frame is read: cursor 10 gives slot 11 and its 61, cursor 20
    // slot 21 and its 73.
    rpCursor.frame = 10;
    crowdSetCode(kKept);
    EXPECT_EQ(crowdGetCode(), kKept) << "no replay plays";
    rpShowing = 1;
    EXPECT_EQ(crowdGetCode(), 61u);
    rpCursor.frame = 20;
    EXPECT_EQ(crowdGetCode(), 73u);
    answer[CROWD_ASK_SCENE_STATE] = 0;
    rpCursor.frame = 10;
    // Slot 11 would give 61 here. The 73 is the code stored by the last read, which now stays as
    // it is.
    EXPECT_EQ(crowdGetCode(), 73u) << "the presentation program reads the code as it is";
}

// Every question is answered by its owner in the program; a missing answer is 0.
TEST(CrowdAskTable, EachQuestionReachesItsOwner) {
    c9Reset();
    for (int n = 0; n < CROWD_ASKS; n++) EXPECT_NE(crowdAsks[n], nullptr) << "question " << n;
    sysModeSet(0, 4);
    EXPECT_EQ(crowdAsk(CROWD_ASK_FLOW_STEP), 0) << "no shell runs";
    EXPECT_EQ(crowdAsk(CROWD_ASK_MODE_TEST), 0);
    EXPECT_EQ(crowdAsk(CROWD_ASK_SCENE_STATE), 0);
    sysModeSet(0, 9);
    sysModeSet(1, 5);
    // The flow's step code is the sound class of the phase playing in the sequencer's run step.
    FlowStep = 1;
    // The phase alone is not enough: in step 1 it gives no code, while in step 2 the same phase 16
    // gives 8 and phase 4 gives 2.
    MatchFlow.phase = 16;
    EXPECT_EQ(crowdAsk(CROWD_ASK_FLOW_STEP), 0) << "still loading";
    FlowStep = 2;
    EXPECT_EQ(crowdAsk(CROWD_ASK_FLOW_STEP), 8) << "kick-off B ends the flow's codes";
    MatchFlow.phase = 4;
    EXPECT_EQ(crowdAsk(CROWD_ASK_FLOW_STEP), 2);
    MatchFlow.phase = 0;
    MatchFlow.flags = FLOW_STOP;
    EXPECT_EQ(crowdAsk(CROWD_ASK_INTRO_SKIPPED), 1);
    MatchFlow.flags = 0;
    EXPECT_EQ(crowdAsk(CROWD_ASK_INTRO_SKIPPED), 0);
    sysModeSet(0, 12);
    // Program 0 passes the mode's test. Program 2 does not, and it is the clip reel, whose scene
    // state is 2.
    DemoProgram = 0;
    EXPECT_EQ(crowdAsk(CROWD_ASK_MODE_TEST), 1);
    DemoProgram = 2;
    EXPECT_EQ(crowdAsk(CROWD_ASK_MODE_TEST), 0);
    EXPECT_EQ(crowdAsk(CROWD_ASK_SCENE_STATE), 2);
    // No ceremony is held: the scene does not run and its cue tests say so.
    const struct {
        int n, want;
    } kScene[] = {{CROWD_ASK_SCENE_RUNNING, 0}, {CROWD_ASK_SCENE_SIDE, 0},    {CROWD_ASK_SCENE_ENTRANCE, 0},
                  {CROWD_ASK_SCENE_EVENT_A, 255}, {CROWD_ASK_SCENE_EVENT_B, 255}, {CROWD_ASK_SCENE_END_A, 0},
                  {CROWD_ASK_SCENE_END_B, 0}};
    // The two event questions answer 255 when there is no scene, the same value that the watcher
    // test above feeds in.
    for (const auto& c : kScene) EXPECT_EQ(crowdAsk(c.n), c.want) << "question " << c.n;
    // The result task's sequence holds the match sound.
    PauseFlags.resultActive = 1;
    EXPECT_EQ(sndResultSeqActive(), 1);
    PauseFlags.resultActive = 0;
    EXPECT_EQ(sndResultSeqActive(), 0);
    EXPECT_EQ(crowdAsk(-1), 0);
    // CROWD_ASKS is the first index past the table, and like -1 it is answered with 0 without a
    // call.
    EXPECT_EQ(crowdAsk(CROWD_ASKS), 0);
    const CrowdAskFn kept = crowdAsks[CROWD_ASK_FLOW_STEP];
    crowdAsks[CROWD_ASK_FLOW_STEP] = nullptr;
    EXPECT_EQ(crowdAsk(CROWD_ASK_FLOW_STEP), 0) << "an empty entry";
    // The owner is put back because the table is shared by the whole program.
    crowdAsks[CROWD_ASK_FLOW_STEP] = kept;
    FlowStep = 0;
    DemoProgram = 0;
}

}  // namespace
