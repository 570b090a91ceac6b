// The penalty shoot-out's scenes in a headless match: the walk-on, the
// kicks with the watchers in the centre circle, and the winners' celebration
// after the deciding kick; and the scene routines on scripted persons.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "match/core/lookpass.h"
#include "platform/win32/pad.h"
#include <vector>

#include "match/camera/camera.h"
#include "match/control/control.h"
#include "match/control/motion/speed.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/hud.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/scene.h"
#include "match/core/seqstate.h"
#include "match/core/sharedwords.h"
#include "match/core/shootout.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/alias.h"
#include "match/scenes/framework/proplists.h"
#include "match/scenes/framework/resources.h"
#include "match/scenes/programs/shootoutscene.h"
#include "match/teamai/teamai.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/kit.h"
#include "runtime/motion.h"
#include "runtime/objmodel.h"
#include "runtime/resslot.h"
#include "support/match.h"
#include "support/shootoutkick.h"
#include "support/motiondata.h"
#include "motionbank.h"
#include "motiongen.h"

namespace {

constexpr int kAliasFirst = 1434;
constexpr int kCelebration = 1443;  // the deciding player's long celebration in files 145-147

// Scene motion files 144 to 147 as the game data would bring them: every
// motion a looping stand of two seconds, the celebration twelve seconds long
// and played once, and the deciding keeper's reactions going on into the run
// (1034) that starts the celebration.
std::map<uint32_t, PackBytes> sceneMotionFiles() {
    std::map<uint32_t, PackBytes> files;
    static constexpr int kCounts[4] = {24, 17, 14, 16};
    for (int set = 144; set <= 147; set++) {
        std::vector<MotionGenMotion> motions;
        for (int k = 0; k < kCounts[set - 144]; k++) {
            MotionPlan plan = motionBankPlan(MOTION_STAND);
            const int id = kAliasFirst + k;
            // The watching and idle motions loop; the reactions that lead on
            // and the celebration play once.
            plan.loop = id != kCelebration && (id < 1448 || id > 1450);
            plan.frames = id == kCelebration ? 720 : 120;
            plan.sectionStart = plan.sectionEnd = 0;
            plan.followId = id >= 1448 && id <= 1450 ? 1034 : MOTION_STAND;
            plan.followPos = 0;
            motions.push_back(motionGenPose(plan));
        }
        files[sysMotionExtraFileTable[set]] = motionFileWrite(motions, true);
    }
    return files;
}

struct Seen {
    uint32_t frames = 0;
    uint32_t walkOnFrames = 0;
    bool celebrated = false;     // the winners' celebration began
    int celebrants = 0;          // persons in step 26 at its start
    int decider = -1;
    int joinersOfOtherSide = 0;  // step 26 persons not of the decider's side
    int movedInWalkOn = 0;       // players who walked off the touchline in the 30 s run ahead
    int frozenInFinal = 0;           // persons in state 74 whose motion stood still in the final scene
    int keeperSideDuring[2] = {-1, -1};
    bool ended = false;
};

struct ShootoutScenes : ::testing::Test {
    std::map<uint32_t, PackBytes> files = sceneMotionFiles();
    void SetUp() override {
        c9MatchStart(64, 65, &files);
        mtGameModeWord = 7;
        mtAssignPersonSides();
        for (int i = 1; i < MT_PERSONS; i++) {
            mtPersons[i].squadSlot = uint8_t((i - 1) % 11);
            if (mtPersons[i].motion) mtPersons[i].motion->active = 1;
        }
        mtShootoutReset();
        recResetTeamRecords();
        ShootoutScene = ShootoutSceneRecord{};
        // The walk-on's gestures go on into the walk, as the game's motions
        // do (the generated bank ends them in no motion).
        for (int id : {1013, 1017, 1070, 1072, 1073, 1118, 1120})
            if (const MotionHeader* h = sysMotionGetHeader(id)) const_cast<MotionHeader*>(h)->followId = 908;
        // And the scene jogs are cycles.
        for (int id : {1166, 1167, 1168})
            if (const MotionHeader* h = sysMotionGetHeader(id)) const_cast<MotionHeader*>(h)->flags |= MOTION_LOOP;
    }

    // The whole shoot-out: every kick the taker's own, team 0's flying into
    // the net and team 1's wide; the overlay holds its intro for
    // `introFrames`; the build-up scene stands in; after each kick
    // the keeper stands up (state 0) as his dive would leave him.
    Seen play(uint32_t introFrames) {
        Seen s;
        float start[MT_PERSONS][2] = {};
        bool walkOnStarted = false;
        std::vector<float> lastFrame(MT_PERSONS, -1.0f);
        std::vector<uint32_t> still(MT_PERSONS, 0);
        ShootoutKickOutcome outcome;
        for (; s.frames < 60000 && mtGetSeqState(SEQ_1_SITUATION) != SIT_10_SCRIPTED_RESTART; s.frames++) {
            sysFadeStep();
            sndKitServer();
            fileQueueStep();
            mtFrameOffline();
            if (mtGetSeqState(SEQ_0_STAGE) != STAGE_4_IN_PLAY || mtGetSeqState(SEQ_1_SITUATION) != SIT_8_SHOOTOUT) continue;
            const uint8_t step = mtGetSeqState(SEQ_2_STEP);
            // The players stand in their row at the touchline: the walk-on begins.
            if (step == SHOOTOUT_1_LOAD && mtShootout.loadStep == 5 && !walkOnStarted) {
                walkOnStarted = true;
                for (int i = 1; i < MT_PERSONS; i++)
                    start[i][0] = mtPersons[i].pos[0], start[i][1] = mtPersons[i].pos[2];
            }
            if (step == SHOOTOUT_2_INTRO) {
                if (s.walkOnFrames++ == 0)
                    for (int i = 1; i < MT_PERSONS; i++) {
                        PersonRecord* p = &mtPersons[i];
                        const float dx = p->pos[0] - start[i][0], dz = p->pos[2] - start[i][1];
                        if ((scrWalkOnFlags(p) & 1) && dx * dx + dz * dz > 256.0f * 256.0f) s.movedInWalkOn++;
                    }
                if (s.walkOnFrames >= introFrames) mtHudTestClear(49, 0);
            }
            // The taker strikes every kick; where it flies is set (team 0 scores, team 1 misses).
            outcome.step();
            if ((step == SHOOTOUT_6_KICK || step == SHOOTOUT_7_END) && mtShootout.keeper < MT_PERSONS) {
                PersonRecord* k = &mtPersons[mtShootout.keeper];
                if (k->actionState == ACT_54_PENALTY) {
                    k->actionState = ACT_0_STAND;
                    k->actionStep = 0;
                }
            }
            if (step == SHOOTOUT_7_END) {
                s.keeperSideDuring[0] = mtPersons[1].side;
                s.keeperSideDuring[1] = mtPersons[12].side;
                if (ShootoutScene.celebrationStarted && !s.celebrated) {
                    s.celebrated = true;
                    s.decider = SetPieceKicker;
                    for (int i = 1; i < MT_PERSONS; i++) {
                        const PersonRecord& p = mtPersons[i];
                        if (p.actionState != ACT_74_SHOOTOUT_PERSON || p.actionStep != 26) continue;
                        s.celebrants++;
                        if ((p.side & 1) != (mtPersons[s.decider].side & 1)) s.joinersOfOtherSide++;
                    }
                }
                for (int i = 1; i < MT_PERSONS; i++) {
                    const PersonRecord& p = mtPersons[i];
                    if (p.actionState != ACT_74_SHOOTOUT_PERSON || !p.motion || !p.motion->active) continue;
                    const float f = p.motion->frame + float(p.motion->motionId) * 100000.0f;
                    still[i] = f == lastFrame[i] ? still[i] + 1 : 0;
                    lastFrame[i] = f;
                    if (still[i] == 600) {
                        s.frozenInFinal++;
                    }
                }
            }
        }
        s.ended = mtGetSeqState(SEQ_1_SITUATION) == SIT_10_SCRIPTED_RESTART;
        return s;
    }
};

// From the walk-on to the winners' celebration: the shoot-out that is the
// whole game runs its walk-on 30 seconds ahead, in which every player leaves
// the touchline; the deciding keeper's team-mates (four at most) join his
// celebration, which ends the shoot-out at its last frame; nobody stands
// frozen meanwhile.
TEST_F(ShootoutScenes, WalkOnKicksAndTheWinnersCelebration) {
    const Seen s = play(40 * 60);
    ASSERT_TRUE(s.ended) << "frames " << s.frames;
    EXPECT_EQ(recGetShootoutScore(0), 3);
    EXPECT_EQ(recGetShootoutScore(1), 0);
    EXPECT_EQ(mtShootout.skip, 0) << "the run ahead is over";
    EXPECT_EQ(s.movedInWalkOn, 22);
    ASSERT_TRUE(s.celebrated);
    EXPECT_EQ(s.decider, 1) << "team 1's miss decided it: team 0's keeper";
    EXPECT_EQ(s.celebrants, 5) << "the keeper and four team-mates";
    EXPECT_EQ(s.joinersOfOtherSide, 0);
    EXPECT_EQ(s.frozenInFinal, 0);
}

// The scenes give a keeper his team-mate's side byte wherever they compare
// sides; once the shoot-out is over each keeper has his own back, also when
// it differed from his team-mates'.
TEST_F(ShootoutScenes, KeepersGetTheirOwnSideBack) {
    const uint8_t own1 = uint8_t(mtPersons[2].side ^ 1), own12 = uint8_t(mtPersons[13].side ^ 1);
    mtPersons[1].side = own1;
    mtPersons[12].side = own12;
    mtShootoutInit();
    scrShootoutStart();
    mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
    mtSetSeqState(SEQ_1_SITUATION, SIT_8_SHOOTOUT);
    mtSetSeqState(SEQ_2_STEP, SHOOTOUT_7_END);
    mtShootout.kicker = 5;
    mtShootout.keeper = 12;
    // The final scene ranks the waiting keeper with his team.
    scrShootoutPlaceFinal(scrGetContext(1));
    EXPECT_EQ(mtPersons[1].side, mtPersons[2].side);
    mtShootout.endFlag = 1;
    for (int f = 0; f < 600 && mtGetSeqState(SEQ_1_SITUATION) == SIT_8_SHOOTOUT; f++) {
        sysFadeStep();
        mtShootoutEnd();
    }
    ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_10_SCRIPTED_RESTART);
    EXPECT_EQ(mtPersons[1].side, own1);
    EXPECT_EQ(mtPersons[12].side, own12);
}

}  // namespace

namespace {

// The scene routines on the match's persons, with a scene motion file of the
// shoot-out loaded into slot 5.
struct ShootoutRoutines : ShootoutScenes {
    void loadScene(int set) {
        resRelease(5);
        resSetFileId(5, sysMotionBankFileId(set));
        ASSERT_EQ(resLoad(5), 1);
        c9RunQueue();
        ASSERT_EQ(scrShootoutSceneFile(), set);
    }
    static void situation(uint8_t step) {
        mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
        mtSetSeqState(SEQ_1_SITUATION, SIT_8_SHOOTOUT);
        mtSetSeqState(SEQ_2_STEP, step);
    }
    static void allInState74() {
        for (int i = 1; i < MT_PERSONS; i++) {
            mtPersons[i].actionState = ACT_74_SHOOTOUT_PERSON;
            mtPersons[i].actionStep = 0;
        }
    }
    static void stepAll() {
        for (int i = 1; i < MT_PERSONS; i++) scrShootoutScene(i);
    }
    static bool visible(int i) { return mtPersons[i].motion->object->visible != 0; }
    // The match core's loading step of the walk-on props, run to its end
    // with the file service between calls.
    static void prepareProps() {
        ShootoutScene.propStep = 0;
        scrPropsLoadReset();
        int calls = 1;
        for (; !scrShootoutPropsPrepare() && calls < 100; calls++) c9RunQueue();
        ASSERT_LT(calls, 100) << "the props' loading never ends";
    }
};

// The watchers of the first kick draw their spots in the centre circle, side
// 0 at negative z; the leading side's persons 5, 6 and 7 (16, 17, 18 on the
// other side) stand arm in arm; persons 9-11 and 20-22 are not shown; the
// waiting keeper stands beside the area. A later kick keeps the spots.
TEST_F(ShootoutRoutines, WatchersPlacesAndTheLineOfTheLeadingSide) {
    loadScene(144);
    situation(SHOOTOUT_5_RUN_UP);
    mtShootout.kicker = 3;
    mtShootout.keeper = 12;
    recGetTeamRecord(0)->shootoutGoals++;  // side 0 leads 1-0
    allInState74();
    stepAll();
    EXPECT_EQ(mtPersons[5].actionStep, 8);
    EXPECT_EQ(mtPersons[6].actionStep, 11);
    EXPECT_EQ(mtPersons[7].actionStep, 14);
    EXPECT_FLOAT_EQ(mtPersons[6].pos[0], mtPersons[5].pos[0] + 16.0f);
    EXPECT_FLOAT_EQ(mtPersons[7].pos[2], mtPersons[5].pos[2] - 192.0f);
    for (int i : {16, 17, 18}) EXPECT_EQ(mtPersons[i].actionStep, 17) << "side 1 does not lead: person " << i;
    for (int i = 2; i < MT_PERSONS; i++) {
        if (i == 3 || i == 12) continue;
        const bool far = (i >= 9 && i <= 11) || (i >= 20 && i <= 22);
        EXPECT_EQ(visible(i), !far) << "person " << i;
        if (i == 5 || i == 6 || i == 7 || far) continue;
        EXPECT_EQ(i < 12 ? mtPersons[i].pos[2] < 0.0f : mtPersons[i].pos[2] > 0.0f, true) << "person " << i;
        EXPECT_GE(mtPersons[i].pos[0], -1792.0f) << "person " << i;
        EXPECT_LE(mtPersons[i].pos[0], 0.0f) << "person " << i;
    }
    EXPECT_FLOAT_EQ(mtPersons[1].pos[0], -12953.0f);
    EXPECT_FLOAT_EQ(mtPersons[1].pos[2], -5160.0f);
    EXPECT_EQ(SceneActors[1].role, 8);
    EXPECT_EQ(mtPersons[1].actionStep, 29);

    // The next kick: the same spots, no draws for them.
    const float x2 = mtPersons[2].pos[0], z2 = mtPersons[2].pos[2];
    mtShootout.kickCount = 1;
    mtShootout.kicker = 14;
    mtShootout.keeper = 1;
    allInState74();
    mtPersons[2].pos[0] = mtPersons[2].pos[2] = 0.0f;
    const uint32_t seed = mtGetRandomSeed();
    scrShootoutScene(2);
    EXPECT_FLOAT_EQ(mtPersons[2].pos[0], x2);
    EXPECT_FLOAT_EQ(mtPersons[2].pos[2], z2);
    EXPECT_EQ(mtGetRandomSeed(), seed);
}

// The spots drawn for the watchers, replayed from their draws: x up to 1792
// behind the centre line, the first of the leading side's line (persons 5
// and 16) 1024 further back; z (k + 3) x 256 out, k his place in his side,
// spread by up to 256, on his own side's half of the circle.
TEST_F(ShootoutRoutines, WatchersSpotsFollowTheirDraws) {
    loadScene(144);
    situation(SHOOTOUT_5_RUN_UP);
    allInState74();
    struct Case {
        uint32_t person;
        int32_t back;  // further back than the draw
        int32_t k, zSign;
    };
    const Case cases[] = {{2, 0, 2, -1}, {5, 1024, 5, -1}, {13, 0, 2, +1}, {16, 1024, 5, +1}};
    for (const Case& c : cases) {
        SceneContext* ctx = scrGetContext(c.person);
        ASSERT_NE(ctx, nullptr) << c.person;
        mtSetRandomSeed(4242);
        scrShootoutAssignSpots(ctx);
        mtSetRandomSeed(4242);
        const int32_t x = -mtRandom(1792) - c.back;
        const int32_t z = c.zSign * ((c.k + 3) * 256 + mtRandomSpread(256));
        EXPECT_EQ(scrShootoutSpotX(&mtPersons[c.person]), x) << "person " << c.person;
        EXPECT_EQ(scrShootoutSpotZ(&mtPersons[c.person]), z) << "person " << c.person;
    }
}

// A line member who kicks breaks the line: all three stand as ordinary
// watchers.
TEST_F(ShootoutRoutines, AKickerInTheLineBreaksIt) {
    loadScene(144);
    situation(SHOOTOUT_5_RUN_UP);
    recGetTeamRecord(0)->shootoutGoals++;
    for (int kicker : {5, 6, 7}) {
        mtShootout.kicker = uint8_t(kicker);
        mtShootout.keeper = 12;
        allInState74();
        stepAll();
        for (int i : {5, 6, 7})
            if (i != kicker) {
                EXPECT_EQ(mtPersons[i].actionStep, 17) << "kicker " << kicker << " person " << i;
            }
    }
}

// A scoring kicker shows reaction 36 only in the first six kicks; from the
// seventh on the score and the kick counts pick among 19, 23, 24, 27 and 36.
// Still running fast he is not ready in the first six.
TEST_F(ShootoutRoutines, ScoringKickersReaction) {
    loadScene(144);
    situation(SHOOTOUT_6_KICK);
    mtShootout.kicker = 4;
    mtShootout.keeper = 12;
    mtShootoutResult = 1;
    PersonRecord& k = mtPersons[4];
    for (uint8_t kicks = 0; kicks < 6; kicks += 2) {
        mtShootout.kickCount = kicks;
        k.runSpeed = 0;
        ASSERT_EQ(scrShootoutKickerScored(4, 0), 1);
        EXPECT_EQ(SceneActors[4].role, 36) << "kicks " << int(kicks);
        k.runSpeed = 5000;
        EXPECT_EQ(scrShootoutKickerScored(4, 0), 0) << "running on: not yet";
    }
    // From the seventh kick: level or behind after more kicks than the other
    // side, 36 is the usual reaction; ahead, the joyful ones are.
    struct Case {
        int own, other;
        bool mostly36;
    };
    static constexpr Case kCases[] = {{3, 3, true}, {2, 3, true}, {4, 3, false}};
    for (const Case& t : kCases) {
        recResetTeamRecords();
        for (int g = 0; g < t.own; g++) recGetTeamRecord(0)->shootoutGoals++;
        for (int g = 0; g < t.other; g++) recGetTeamRecord(1)->shootoutGoals++;
        int n36 = 0, nJoy = 0;
        for (uint32_t seed = 1; seed <= 200; seed++) {
            mtSetRandomSeed(seed * 7919u);
            mtShootout.kickCount = 10;
            k.runSpeed = 0;
            k.motion->frame = 40.0f;
            ASSERT_EQ(scrShootoutKickerScored(4, 0), 1);
            const uint8_t r = SceneActors[4].role;
            EXPECT_TRUE(r == 19 || r == 23 || r == 24 || r == 36) << "role " << int(r);
            (r == 36 ? n36 : nJoy)++;
        }
        EXPECT_GT(nJoy, 0) << t.own << "-" << t.other;
        EXPECT_GT(n36, 0) << t.own << "-" << t.other;
        EXPECT_EQ(n36 > nJoy, t.mostly36) << t.own << "-" << t.other << ": " << n36 << " of 200";
    }
}

// A kick whose result stays pending counts as missed after three seconds of
// the kicker's run-off, and the board gets the miss; the keeper never reacts
// while he is still in the penalty state, and waits six seconds for a pending
// result.
TEST_F(ShootoutRoutines, PendingKickIsAMissAfterThreeSecondsOfTheRunOff) {
    loadScene(144);
    situation(SHOOTOUT_6_KICK);
    mtShootout.kicker = 4;
    mtShootout.keeper = 12;
    PersonRecord& k = mtPersons[4];
    k.actionState = ACT_74_SHOOTOUT_PERSON;
    k.actionStep = 5;
    sysMotionStart(k.motion, 1034, 0);
    for (uint32_t t : {180u, 181u}) {
        mtShootoutResult = 255;
        mtShootout.timer = t;
        mtHudClearAll();
        scrShootoutKickerRunOff(scrGetContext(4));
        EXPECT_EQ(mtShootoutResult, t > 180 ? 0 : 255) << "frame " << t;
        EXPECT_EQ(mtHudTestClear(48, 3), t > 180 ? 1 : 0) << "frame " << t;
    }
    // The keeper stands, ready to react; the state he is in and the time
    // a pending result has been waiting decide whether he does.
    PersonRecord& g = mtPersons[12];
    struct Case {
        uint8_t state, result;
        uint32_t timer;
        bool reacts;
    };
    static constexpr Case kCases[] = {
        {54, 1, 600, false},   // still in the penalty state
        {0, 1, 600, true},     // standing up he reacts to the goal
        {0, 255, 360, false},  // a pending result is waited for six seconds
        {0, 255, 361, true},   // then it is taken as a miss
    };
    for (const Case& t : kCases) {
        g.actionState = t.state;
        g.actionStep = 16;
        sysMotionStart(g.motion, MOTION_STAND, 0);
        mtShootoutResult = t.result;
        mtShootout.timer = t.timer;
        scrShootoutKeeperReact();
        EXPECT_EQ(g.actionState, t.reacts ? 74 : t.state) << int(t.state) << " " << int(t.result) << " " << t.timer;
    }
}

// The pre-kick scene ends by time after 4 seconds with the kicker's scene
// motions 18 and 19, and never by time with a bank motion.
TEST_F(ShootoutRoutines, PreKickSceneEndsAfterFourSeconds) {
    loadScene(144);
    situation(SHOOTOUT_4_PLACE_KICK);
    mtShootout.kicker = 4;
    mtShootout.keeper = 12;
    for (uint32_t kind : {18u, 19u, 0u}) {
        PersonRecord& k = mtPersons[4];
        if (kind) sysMotionStart(k.motion, int(scrAliasOfSceneMotion(kind)), 0);
        else sysMotionStart(k.motion, MOTION_STAND, 0);
        mtShootout.ready = 0;
        mtShootout.timer = 0;
        uint32_t f = 0;
        for (; f < 600 && !mtShootout.ready; f++) {
            sysFadeStep();
            scrShootoutPreKickRun(scrGetContext(4));
        }
        if (kind) {
            EXPECT_EQ(f, 240u) << "kind " << kind;
        } else {
            EXPECT_EQ(mtShootout.ready, 0) << "a bank motion waits for the skip buttons";
        }
    }
}

// A pre-kick scene that time never ends (a bank motion) ends on a newly
// pressed skip button, 8 or 4096, once the fade in is done; other buttons,
// and a press while the screen still fades in, leave it running.
TEST_F(ShootoutRoutines, PreKickSceneEndsOnASkipPressAfterTheFadeIn) {
    loadScene(144);
    situation(SHOOTOUT_4_PLACE_KICK);
    mtShootout.kicker = 4;
    mtShootout.keeper = 12;
    struct Case {
        uint32_t pressed;
        bool fadedIn;
        uint8_t ready;
    } cases[] = {{0x8, true, 1}, {0x1000, true, 1}, {0x4, true, 0}, {0, true, 0}, {0x8, false, 0}};
    for (const Case& c : cases) {
        PersonRecord& k = mtPersons[4];
        sysMotionStart(k.motion, MOTION_STAND, 0);
        mtShootout.ready = 0;
        mtShootout.timer = 0;
        sysFadeCancel();
        scrShootoutPreKickRun(scrGetContext(4));  // the fade in starts
        if (c.fadedIn)
            for (int f = 0; f < 40; f++) {
                sysFadeStep();
                scrShootoutPreKickRun(scrGetContext(4));
            }
        ASSERT_EQ(mtShootout.ready, 0) << std::hex << c.pressed;
        for (PadRecord& r : padRecords) r.pressed = c.pressed;
        scrShootoutPreKickRun(scrGetContext(4));
        for (PadRecord& r : padRecords) r.pressed = 0;
        EXPECT_EQ(mtShootout.ready, c.ready) << std::hex << c.pressed << (c.fadedIn ? "" : " while fading in");
        EXPECT_EQ(mtShootout.timer, 0u) << "a bank motion keeps the clock still";
    }
}

// At the walk-on's first frame players not yet shown may jog in, but no more
// than three at a time: those already jogging count among the walkers.
TEST_F(ShootoutRoutines, AtMostThreeJogIn) {
    loadScene(144);
    int most = 0;
    for (uint32_t seed = 1; seed <= 80; seed++) {
        mtSetRandomSeed(seed);
        situation(SHOOTOUT_2_INTRO);
        mtShootout.timer = 0;
        mtLineUpAtTouchline();
        scrShootoutWalkOnForward(1);
        const int jog = scrWalkOnCountMotion(1166);
        EXPECT_LE(jog, 3) << "seed " << seed;
        most = std::max(most, jog);
    }
    EXPECT_EQ(most, 3) << "some seed lets the full three jog in";
}

// The walk-on as the match runs it, frame by frame with every person's
// timers: side 0 sets off for its groups after three seconds, side 1 not
// before ten; pairs form and talk, never more than three talking at a time
// and only on the side that talkSide names; each prop idle has one player
// at most; nobody shown stands frozen.
TEST_F(ShootoutRoutines, WalkOnGathering) {
    loadScene(144);
    int mostTalk = 0;
    for (uint32_t seed : {5u, 21u, 600u, 77u}) {
        mtSetRandomSeed(seed);
        situation(SHOOTOUT_2_INTRO);
        mtShootout.timer = 0;
        mtShootout.sign = seed == 21u || seed == 77u ? 65535 : 1;
        mtLineUpAtTouchline();
        bool joggedIn[MT_PERSONS] = {};
        int maxTalk = 0, maxProp = 0, wrongSideTalk = 0;
        int walked[2] = {0, 0};
        float lastPose[MT_PERSONS] = {};
        int still[MT_PERSONS] = {}, longestStill = 0;
        for (int f = 1; f <= 60 * 60; f++) {
            taiStepAllPersons();
            for (int i = 1; i < MT_PERSONS; i++) {
                const PersonRecord& p = mtPersons[i];
                if (!p.motion || !p.motion->active || !p.motion->object->visible) continue;
                const float pose = p.motion->frame + float(p.motion->motionId) * 100000.0f + p.pos[0] + p.pos[2];
                still[i] = pose == lastPose[i] ? still[i] + 1 : 0;
                lastPose[i] = pose;
                longestStill = std::max(longestStill, still[i]);
            }
            if (f == 1)
                for (int i = 1; i < MT_PERSONS; i++) joggedIn[i] = mtPersons[i].motion->motionId == 1166;
            int talk = 0;
            for (int i = 1; i < MT_PERSONS; i++) {
                if (mtPersons[i].actionStep != 7) continue;
                talk++;
                const int talkSide = int16_t(mtShootout.sign) == 1 ? 0 : 1;
                if ((mtPersons[i].side & 1) != talkSide) wrongSideTalk++;
            }
            maxTalk = std::max(maxTalk, talk);
            for (int m : {1438, 1439, 1440}) maxProp = std::max(maxProp, scrWalkOnCountMotion(m));
            if (f == 9 * 60 || f == 17 * 60) {
                walked[0] = walked[1] = 0;
                for (int i = 2; i < MT_PERSONS; i++)
                    if (i != 12 && !joggedIn[i] && (scrWalkOnFlags(&mtPersons[i]) & 1)) walked[mtPersons[i].side & 1]++;
                if (f == 9 * 60) {
                    EXPECT_GT(walked[0], 0) << "seed " << seed;
                    EXPECT_EQ(walked[1], 0) << "seed " << seed;
                }
            }
        }
        EXPECT_GT(walked[1], 0) << "seed " << seed;
        EXPECT_LE(maxTalk, 3) << "seed " << seed;
        EXPECT_EQ(wrongSideTalk, 0) << "seed " << seed;
        EXPECT_LE(maxProp, 1) << "seed " << seed;
        EXPECT_LT(longestStill, 5 * 60) << "seed " << seed << ": nobody stands frozen";
        mostTalk = std::max(mostTalk, maxTalk);
    }
    EXPECT_GT(mostTalk, 1) << "some pair talks";
}

// The walk-on's preparation loads the props' model set (scene file 32) into
// slot 0 and their animations (scene file 33) into slot 2, and creates three
// hand-held props, numbered 0 to 2 within their kind, each a model and its
// second part from its own pair of the set's entries; the release frees them
// and the slots.
TEST_F(ShootoutRoutines, ThePropsPreparationLoadsTheWalkOnDataAndCreatesThreeProps) {
    ASSERT_NE(scrSceneFile(32), 0u);
    ASSERT_NE(scrSceneFile(33), 0u);
    prepareProps();
    EXPECT_EQ(SceneResourceSlots[0].fileId, scrSceneFile(32));
    EXPECT_EQ(SceneResourceSlots[2].fileId, scrSceneFile(33));
    EXPECT_TRUE(SceneResourceSlots[2].entries[0]) << "the animation the props play";
    for (int k = 0; k < 3; k++) {
        const ScenePropRecord& r = ScenePropList[k];
        SCOPED_TRACE(testing::Message() << "prop " << k);
        EXPECT_EQ(r.kind, 2);
        EXPECT_EQ(r.number, k);
        ASSERT_TRUE(r.model);
        ASSERT_EQ(r.model->meshCount, 2);
        for (int f = 0; f < 2; f++) {
            EXPECT_TRUE(r.model->meshes[f].file) << "part " << f;
            EXPECT_EQ(r.model->meshes[f].file, scrSlotModelFile(0, 2 * k + f)) << "part " << f;
        }
        EXPECT_EQ(r.model->drawn, 0) << "off until someone holds it";
    }
    EXPECT_EQ(ScenePropList[3].kind, 0);
    EXPECT_FALSE(ScenePropList[3].model);
    scrShootoutPropsRelease();
    for (int k = 0; k < 3; k++) EXPECT_FALSE(ScenePropList[k].model) << "prop " << k;
    for (int slot = 0; slot <= 3; slot++) EXPECT_EQ(SceneResourceSlots[slot].fileId, 0u) << "slot " << slot;
}

// Each hand-held prop goes to whoever plays its motion, prop 0 to 1440,
// prop 1 to 1438 and prop 2 to 1439: at the walk-on's first frame, which
// hands the three motions out, and on every frame he plays it, the prop is
// switched on and stands where he stands.
TEST_F(ShootoutRoutines, EachHandHeldPropGoesToThePlayerOfItsMotion) {
    loadScene(144);
    struct Bound {
        uint16_t motion;
        int prop;
    };
    static constexpr Bound kBound[3] = {{1440, 0}, {1438, 1}, {1439, 2}};
    const auto holder = [](uint16_t motion) {
        for (int i = 1; i < MT_PERSONS; i++)
            if (mtPersons[i].motion && mtPersons[i].motion->motionId == motion) return i;
        return 0;
    };
    // A walk-on whose first frame hands out all three.
    uint32_t seed = 1;
    for (; seed <= 60; seed++) {
        mtSetRandomSeed(seed);
        situation(SHOOTOUT_2_INTRO);
        mtShootout.timer = 0;
        mtLineUpAtTouchline();
        prepareProps();  // props as new: off and never stepped
        scrShootoutWalkOnForward(1);
        if (holder(1440) && holder(1438) && holder(1439)) break;
        scrShootoutPropsRelease();
    }
    ASSERT_LE(seed, 60u) << "no walk-on of seeds 1-60 hands out the three prop motions at once";
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    int holders[3], framesHeld[3] = {};
    for (int k = 0; k < 3; k++) holders[k] = holder(kBound[k].motion);
    for (int f = 0; f < 30; f++) {
        if (f) scrShootoutWalkOnForward(1);
        for (int k = 0; k < 3; k++) {
            const Bound& b = kBound[k];
            const int i = holders[k];
            if (mtPersons[i].motion->motionId != b.motion) continue;
            framesHeld[k]++;
            const PersonRecord& p = mtPersons[i];
            const ScenePropRecord& r = ScenePropList[b.prop];
            SCOPED_TRACE(testing::Message() << "frame " << f << " motion " << b.motion << " held by " << i);
            ASSERT_TRUE(r.model);
            EXPECT_EQ(r.model->drawn, 1);
            EXPECT_FLOAT_EQ(r.model->pos[0], -p.pos[0] * 0.2f);
            EXPECT_FLOAT_EQ(r.model->pos[2], p.pos[2] * 0.2f);
        }
    }
    for (int k = 0; k < 3; k++) EXPECT_EQ(framesHeld[k], 30) << "motion " << kBound[k].motion << " held throughout";
    scrShootoutPropsRelease();
}

// In weather 1 nobody pairs off to talk; the same walk-ons in weather 0
// and 2 have talkers.
TEST_F(ShootoutRoutines, NobodyTalksInWeatherOne) {
    loadScene(144);
    const uint8_t weatherWas = mtSceneOptions.weather;
    for (uint8_t weather : {uint8_t(0), uint8_t(1), uint8_t(2)}) {
        mtSceneOptions.weather = weather;
        int mostTalk = 0;
        for (uint32_t seed : {5u, 600u}) {
            mtSetRandomSeed(seed);
            situation(SHOOTOUT_2_INTRO);
            mtShootout.timer = 0;
            mtShootout.sign = 1;
            mtLineUpAtTouchline();
            for (int f = 1; f <= 40 * 60; f++) {
                taiStepAllPersons();
                int talk = 0;
                for (int i = 1; i < MT_PERSONS; i++) talk += mtPersons[i].actionStep == 7 ? 1 : 0;
                mostTalk = std::max(mostTalk, talk);
            }
        }
        if (weather == 1) EXPECT_EQ(mostTalk, 0) << "weather 1";
        else EXPECT_GT(mostTalk, 0) << "weather " << int(weather);
    }
    mtSceneOptions.weather = weatherWas;
}


// A scoring kicker who did not decide it and stands still: in the first six
// kicks he always shows 36; from the seventh (six kicks taken) a side ahead
// shows the joyful ones, mostly.
TEST_F(ShootoutRoutines, ScoringKickersJoyBeginsWithTheSeventhKick) {
    loadScene(144);
    situation(SHOOTOUT_6_KICK);
    mtShootout.kicker = 4;
    mtShootout.keeper = 12;
    mtShootoutResult = 1;
    recResetTeamRecords();
    for (int g = 0; g < 4; g++) recGetTeamRecord(0)->shootoutGoals++;
    for (int g = 0; g < 3; g++) recGetTeamRecord(1)->shootoutGoals++;
    PersonRecord& k = mtPersons[4];
    for (uint8_t kicks : {4, 5, 6, 7}) {
        int nJoy = 0;
        for (uint32_t seed = 1; seed <= 100; seed++) {
            mtSetRandomSeed(seed * 7919u);
            mtShootout.kickCount = kicks;
            k.runSpeed = 0;
            k.motion->frame = 40.0f;
            ASSERT_EQ(scrShootoutKickerScored(4, 0), 1) << int(kicks);
            nJoy += SceneActors[4].role != 36;
        }
        if (kicks < 6) {
            EXPECT_EQ(nJoy, 0) << "kicks " << int(kicks);
        } else {
            EXPECT_GT(nJoy, 50) << "kicks " << int(kicks);
        }
    }
}

// The deciding kicker's reaction is the celebration of the scene file: 21
// where he celebrates in place (file 145), else 22.
TEST_F(ShootoutRoutines, DecidingKickersReactionByTheSceneFile) {
    struct Case {
        int file;
        uint8_t role;
    };
    static constexpr Case kCases[] = {{144, 22}, {145, 21}, {146, 22}};
    for (const Case& c : kCases) {
        loadScene(c.file);
        situation(SHOOTOUT_6_KICK);
        mtShootout.kicker = 4;
        mtShootout.keeper = 12;
        mtShootout.kickCount = 8;
        mtPersons[4].runSpeed = 0;
        SceneActors[4].role = 99;
        EXPECT_EQ(scrShootoutKickerScored(4, 1), 1) << c.file;
        EXPECT_EQ(SceneActors[4].role, c.role) << c.file;
    }
}

// A missed kicker still running from the seventh kick on, a goal from the
// other side's score: 3 or 0, both drawn.
TEST_F(ShootoutRoutines, AMissedRunningKickerInACloseFinishShowsThreeOrNothing) {
    loadScene(144);
    situation(SHOOTOUT_6_KICK);
    mtShootout.kicker = 4;
    mtShootout.keeper = 12;
    recResetTeamRecords();
    for (int g = 0; g < 3; g++) recGetTeamRecord(0)->shootoutGoals++;
    for (int g = 0; g < 2; g++) recGetTeamRecord(1)->shootoutGoals++;
    PersonRecord& k = mtPersons[4];
    int seen3 = 0, seen0 = 0;
    for (uint32_t seed = 1; seed <= 40; seed++) {
        mtSetRandomSeed(seed * 104729u);
        mtShootout.kickCount = 6;
        k.actionState = ACT_0_STAND;
        k.actionStep = 3;
        k.runSpeed = 5000;
        k.motion->frame = 20.0f;
        scrShootoutKickerMissed(0);
        const uint8_t role = SceneActors[4].role;
        ASSERT_TRUE(role == 3 || role == 0) << int(role);
        (role == 3 ? seen3 : seen0)++;
    }
    EXPECT_GT(seen3, 0);
    EXPECT_GT(seen0, 0);
}

// After his kick a kicker whose result stays pending is taken as having
// missed once six seconds have passed, not before.
TEST_F(ShootoutRoutines, AfterTheKickAPendingResultIsAMissAfterSixSeconds) {
    loadScene(144);
    situation(SHOOTOUT_6_KICK);
    mtShootout.kicker = 4;
    mtShootout.keeper = 12;
    mtShootout.kickCount = 2;
    PersonRecord& k = mtPersons[4];
    for (uint32_t t : {360u, 361u}) {
        mtShootoutResult = 255;
        mtShootout.timer = t;
        k.runSpeed = 0;
        sysMotionStart(k.motion, MOTION_STAND, 0);
        SceneActors[4].role = 99;
        scrShootoutKickerAfterKick(scrGetContext(4));
        if (t > 360) {
            EXPECT_NE(SceneActors[4].role, 99) << "frame " << t << ": the miss reaction chosen";
        } else {
            EXPECT_EQ(SceneActors[4].role, 99) << "frame " << t;
        }
    }
    // Before that a kicker standing after his kick (motion 274) starts his
    // walk, marked 255, only once a second has passed; up to it nothing.
    for (uint32_t t : {30u, 60u, 61u, 360u}) {
        mtShootoutResult = 255;
        mtShootout.timer = t;
        k.runSpeed = 0;
        sysMotionStart(k.motion, 274, 0);
        scrShootoutKickerMark(&k) = 0;
        SceneActors[4].role = 99;
        scrShootoutKickerAfterKick(scrGetContext(4));
        EXPECT_EQ(scrShootoutKickerMark(&k), t > 60 ? 255 : 0) << "frame " << t;
        EXPECT_EQ(SceneActors[4].role, 99) << "frame " << t << ": no reaction yet";
    }
}

// Running off after a goal that decides nothing, a kicker with no role yet
// reacts while still in the run's first stage, or later once he faces back
// (24576..40960); otherwise his turning stage 1 moves on to 2. Past the
// first stage he looks about him no longer (attention mode 0).
TEST_F(ShootoutRoutines, RunOffAfterAGoalReactsInTheFirstStageOrFacingBack) {
    loadScene(144);
    situation(SHOOTOUT_6_KICK);
    mtShootout.kicker = 4;
    mtShootout.keeper = 12;
    recResetTeamRecords();
    struct Case {
        uint8_t stage;
        uint16_t facing;
        bool reacts;
        uint8_t stageAfter;
    } cases[] = {
        {0, 0, true, 0}, {1, 0, false, 2}, {1, 32768, true, 2}, {2, 0, false, 2}, {2, 24576 + 200, true, 2},
    };
    PersonRecord& k = mtPersons[4];
    for (const Case& c : cases) {
        mtShootout.kickCount = 2;
        mtShootoutResult = 1;
        k.actionState = ACT_74_SHOOTOUT_PERSON;
        k.actionStep = 5;
        k.pos[0] = 0.0f;
        k.pos[2] = 0.0f;
        k.runSpeed = 0;
        k.facing = c.facing;
        sysMotionStart(k.motion, 1034, 0);
        ShootoutScene.kickerRunStage = c.stage;
        ShootoutScene.kickerRunMargin = 0;
        SceneActors[4].role = 0;
        mtPersonSetAttention(4, 1);
        scrShootoutKickerRunOff(scrGetContext(4));
        const int at = int(&c - cases);
        EXPECT_EQ(SceneActors[4].role, c.reacts ? 36 : 0) << at;
        EXPECT_EQ(ShootoutScene.kickerRunStage, c.stageAfter) << at;
        EXPECT_EQ(mtPersonGetAttention(4), c.stage == 0 ? 1 : 0) << at;
    }
}

// While the kicker carries the ball to the spot (scene motions 18 and 19)
// the ball goes where his motion's root is: at his feet, not at its height.
TEST_F(ShootoutRoutines, ThePreKickBallMovesWithTheKicker) {
    loadScene(144);
    situation(SHOOTOUT_4_PLACE_KICK);
    mtShootout.kicker = 4;
    mtShootout.keeper = 12;
    for (uint32_t kind : {18u, 19u}) {
        PersonRecord& k = mtPersons[4];
        k.pos[0] = 11000.0f;
        k.pos[2] = 300.0f;
        k.facing = 32768;
        sysMotionStart(k.motion, int(scrAliasOfSceneMotion(kind)), 0);
        k.motion->frame = 10.0f;
        mtBall->pos[0] = mtBall->pos[2] = 0.0f;
        mtShootout.ready = 0;
        mtShootout.timer = 0;
        scrShootoutPreKickRun(scrGetContext(4));
        EXPECT_NEAR(mtBall->pos[0], 11000.0f, 1000.0f) << "kind " << kind;
        EXPECT_NEAR(mtBall->pos[2], 300.0f, 1000.0f) << "kind " << kind;
    }
}

// The reaction's start blends into the role's own motion and goes on to step
// 28; a role without one starts nothing.
TEST_F(ShootoutRoutines, ReactionStartBlendsIntoTheRolesMotion) {
    loadScene(144);
    situation(SHOOTOUT_6_KICK);
    struct Case {
        uint8_t role;
        int motion;  // -1: none
    };
    static constexpr Case kCases[] = {
        {2, 1052},  {5, 1060},  {14, 1089}, {20, 1013}, {27, 1258}, {35, 1114}, {1, -1},    {6, 1061},  {7, 1062},
        {9, 1080},  {11, 1087}, {12, 1194}, {15, 1094}, {16, 1086}, {22, 1356}, {23, 1240}, {24, 1243}, {25, 1017},
        {26, 1016}, {28, 1333}, {29, 1406}, {30, 1407}, {31, 1421}, {32, 1268}, {33, 1042}, {34, 1275}, {21, 1448},
        {46, 1448}, {47, 1450}, {48, 1449}, {49, 1449}, {36, -1},
    };
    PersonRecord& k = mtPersons[4];
    for (const Case& c : kCases) {
        sysMotionStart(k.motion, MOTION_STAND, 0);
        k.facing = k.wantDir = 0;
        k.actionStep = 27;
        SceneActors[4].role = c.role;
        scrShootoutReactionStart(scrGetContext(4));
        EXPECT_EQ(int(k.motion->motionId), c.motion >= 0 ? c.motion : int(MOTION_STAND)) << "role " << int(c.role);
        EXPECT_EQ(k.actionStep, 28) << "role " << int(c.role);
    }
}

}  // namespace

// A missed kicker running on starts his reaction only when his run cycle
// comes round: role 13 between frames 18 and 28, role 14 between 12 and 22;
// outside that he waits and the chooser runs again the next frame.
TEST_F(ShootoutRoutines, AMissedKickersRunReactionWaitsForItsRunCycle) {
    loadScene(144);
    situation(SHOOTOUT_6_KICK);
    mtShootout.kicker = 4;
    mtShootout.keeper = 12;
    mtShootout.kickCount = 2;  // within the first six kicks, not decided
    PersonRecord& k = mtPersons[4];
    int seen13 = 0, seen14 = 0;
    for (const float frame : {11.0f, 12.0f, 17.0f, 18.0f, 22.0f, 23.0f, 28.0f, 29.0f}) {
        for (uint32_t seed = 1; seed <= 12; seed++) {
            mtSetRandomSeed(seed * 104729u);
            k.actionState = ACT_0_STAND;
            k.actionStep = 3;
            k.runSpeed = 5000;  // not slow
            k.motion->frame = frame;
            scrShootoutKickerMissed(0);
            const uint8_t role = SceneActors[4].role;
            ASSERT_TRUE(role == 13 || role == 14) << int(role);
            (role == 13 ? seen13 : seen14)++;
            const bool due = role == 13 ? frame >= 18.0f && frame <= 28.0f : frame >= 12.0f && frame <= 22.0f;
            EXPECT_EQ(k.actionState == ACT_74_SHOOTOUT_PERSON, due) << "role " << int(role) << " frame " << frame;
        }
    }
    EXPECT_GT(seen13, 0);
    EXPECT_GT(seen14, 0);
}

// The keeper's choosers: holding the ball he shows reaction 36, or 32 with
// the wait 5 when he stands beyond the goal line off the goal's width; beaten
// by the decider 2, 11 or 7, beaten otherwise 8 beyond the line, else 36 in
// about three kicks in ten and 8, 17, 9, 6 for the rest.
TEST_F(ShootoutRoutines, KeeperHoldsAndBeatenChoosersByPlace) {
    loadScene(144);
    situation(SHOOTOUT_6_KICK);
    mtShootout.kicker = 4;
    mtShootout.keeper = 12;
    PersonRecord& g = mtPersons[12];
    struct Place {
        float x, z;
        bool wide;
    } places[] = {{12000.0f, 300.0f, false}, {13466.0f, 672.0f, true}, {13465.0f, 900.0f, false},
                  {-13500.0f, -671.0f, false}, {-13500.0f, -700.0f, true}};
    for (const Place& at : places) {
        g.pos[0] = at.x;
        g.pos[2] = at.z;
        g.waitCount = 99;
        scrShootoutKeeperHolds(12);
        EXPECT_EQ(SceneActors[12].role, at.wide ? 32 : 36) << at.x << "," << at.z;
        if (at.wide) {
            EXPECT_EQ(g.wantDir, 0);
            EXPECT_EQ(g.waitCount, 5);
        }
        std::set<int> decider, beaten;
        int n36 = 0;
        for (uint32_t seed = 1; seed <= 300; seed++) {
            mtSetRandomSeed(seed * 7919u);
            g.pos[0] = at.x;
            g.pos[2] = at.z;
            scrShootoutKeeperBeaten(1);
            decider.insert(SceneActors[12].role);
            g.waitCount = 99;
            scrShootoutKeeperBeaten(0);
            const int r = SceneActors[12].role;
            beaten.insert(r);
            n36 += r == 36;
            if (r == 8) {
                EXPECT_LT(g.waitCount, 5);
            }
        }
        EXPECT_EQ(decider, (std::set<int>{2, 7, 11}));
        if (at.wide) {
            EXPECT_EQ(beaten, (std::set<int>{8}));
        } else {
            EXPECT_EQ(beaten, (std::set<int>{6, 8, 9, 17, 36}));
            EXPECT_GT(n36, 60);
            EXPECT_LT(n36, 120);
        }
    }
}

// A keeper lying in the net gets up by the side he lies on: person 12
// unmirrored or person 1 mirrored faces out of the net (44 or 45 after a
// save; 37, 39 or 40 after a goal, on the ground); the others turn (42 or 43
// after a save; after a goal no reaction this frame). A deciding goal gives
// 38, facing the touch line.
TEST_F(ShootoutRoutines, KeeperInTheNetGetsUpBySideAndMirror) {
    loadScene(144);
    situation(SHOOTOUT_6_KICK);
    mtShootout.kicker = 4;
    struct Case {
        int keeper;
        uint8_t mirror;
        bool outward;
    } cases[] = {{12, 0, true}, {12, 1, false}, {1, 1, true}, {1, 0, false}};
    for (const Case& c : cases) {
        mtShootout.keeper = uint8_t(c.keeper);
        PersonRecord& g = mtPersons[c.keeper];
        std::set<int> fromNet, inNet;
        for (uint32_t seed = 1; seed <= 40; seed++) {
            mtSetRandomSeed(seed * 7919u);
            g.pos[0] = c.keeper == 12 ? 13600.0f : -13600.0f;
            g.pos[1] = -80.0f;
            g.pos[2] = 350.0f;
            g.motion->mirror = c.mirror;
            g.actionState = ACT_0_STAND;
            scrShootoutKeeperFromNet();
            fromNet.insert(SceneActors[c.keeper].role);
            EXPECT_EQ(g.actionState, ACT_74_SHOOTOUT_PERSON);
            EXPECT_EQ(g.wantDir, uint16_t(mtAngleTo(g.pos[0], g.pos[2], 0.0f, 350.0f)));
            g.actionState = ACT_0_STAND;
            SceneActors[c.keeper].role = 99;
            const int answered = scrShootoutKeeperInNet(0);
            EXPECT_EQ(answered, c.outward ? 1 : 0);
            if (c.outward) {
                inNet.insert(SceneActors[c.keeper].role);
                EXPECT_EQ(g.pos[1], 0.0f);
                EXPECT_EQ(g.actionState, ACT_74_SHOOTOUT_PERSON);
            } else {
                EXPECT_EQ(SceneActors[c.keeper].role, 99) << "no reaction this frame";
                EXPECT_EQ(g.actionState, ACT_0_STAND);
            }
        }
        EXPECT_EQ(fromNet, c.outward ? (std::set<int>{44, 45}) : (std::set<int>{42, 43})) << c.keeper;
        if (c.outward) {
            EXPECT_EQ(inNet, (std::set<int>{37, 39, 40})) << c.keeper;
        }
        g.actionState = ACT_0_STAND;
        EXPECT_EQ(scrShootoutKeeperInNet(1), 1);
        EXPECT_EQ(SceneActors[c.keeper].role, 38);
        EXPECT_EQ(g.wantDir, uint16_t(mtAngleTo(g.pos[0], g.pos[2], 0.0f, 8729.0f)));
    }
}

// A missed kicker's reaction by the state of the shoot-out. Slow (at most
// 3328), in the first six kicks: mostly one of 17, 10, 9, 8, 6, else 36; a
// close later kick (the scores a goal apart, or level after as many kicks
// each) one of 15, 1, 4; a later kick not close one of 17, 10, 9, 8, 6 with
// no 36. The decider slow: 15, 1, 4, or 11 and 2 looping for ever, or 7
// looping 5 to 9 times.
TEST_F(ShootoutRoutines, AMissedKickersReactionByKickAndScore) {
    loadScene(144);
    situation(SHOOTOUT_6_KICK);
    struct Case {
        const char* what;
        int kicker;
        uint8_t kicks;
        int goals[2];
        int decided;
        std::set<int> want;
    };
    const Case cases[] = {
        {"an early kick", 4, 2, {1, 1}, 0, {17, 10, 9, 8, 6, 36}},
        {"level after as many kicks each", 15, 11, {3, 3}, 0, {15, 1, 4}},
        {"a goal apart", 4, 10, {3, 4}, 0, {15, 1, 4}},
        {"level, the other side a kick short", 4, 10, {3, 3}, 0, {17, 10, 9, 8, 6}},
        {"the deciding miss", 4, 10, {2, 5}, 1, {15, 1, 4, 11, 2, 7}},
    };
    for (const Case& c : cases) {
        recResetTeamRecords();
        for (int s = 0; s < 2; s++)
            for (int g = 0; g < c.goals[s]; g++) recGetTeamRecord(s)->shootoutGoals++;
        mtShootout.kicker = uint8_t(c.kicker);
        mtShootout.keeper = c.kicker < 12 ? 12 : 1;
        mtShootout.kickCount = c.kicks;
        PersonRecord& k = mtPersons[c.kicker];
        std::set<int> seen;
        int n36 = 0;
        for (uint32_t seed = 1; seed <= 200; seed++) {
            mtSetRandomSeed(seed * 7919u);
            k.runSpeed = 2000;
            k.waitCount = 99;
            k.motion->frame = 20.0f;
            scrShootoutKickerMissed(c.decided);
            const int r = SceneActors[c.kicker].role;
            seen.insert(r);
            n36 += r == 36;
            if (r == 11 || r == 2) {
                EXPECT_EQ(k.waitCount, 255) << c.what;
            }
            if (r == 7) {
                EXPECT_GE(k.waitCount, 5) << c.what;
                EXPECT_LE(k.waitCount, 9) << c.what;
            }
        }
        EXPECT_EQ(seen, c.want) << c.what;
        if (c.want.count(36)) {
            EXPECT_GT(n36, 30) << c.what;
            EXPECT_LT(n36, 90) << c.what;
        }
    }
}

// The keeper reacts from his sixth frame after the kick, standing ready: in
// a stand (motion 447) whatever his state, or in a ready state.
TEST_F(ShootoutRoutines, KeeperReactsFromTheSixthFrameWhenReady) {
    loadScene(144);
    situation(SHOOTOUT_6_KICK);
    mtShootout.kicker = 4;
    mtShootout.keeper = 12;
    PersonRecord& g = mtPersons[12];
    struct Case {
        uint32_t timer;
        uint8_t state;
        int motion;
        bool reacts;
    } cases[] = {
        {5, ACT_0_STAND, MOTION_STAND, false}, {6, ACT_0_STAND, MOTION_STAND, true},
        {6, 27, 447, true},                     {6, 27, 1, false},
    };
    for (const Case& c : cases) {
        g.actionState = c.state;
        g.actionStep = 16;
        g.pos[1] = 0.0f;
        g.runSpeed = 3000;
        sysMotionStart(g.motion, c.motion, 0);
        mtShootoutResult = 0;
        mtShootout.timer = c.timer;
        scrShootoutKeeperReact();
        EXPECT_EQ(g.actionState == ACT_74_SHOOTOUT_PERSON, c.reacts)
            << "timer " << c.timer << " state " << int(c.state) << " motion " << c.motion;
    }
}

namespace {

// The keeper's turning reactions: each role blends into its motion and turns
// him to the wanted direction over its frames; role 38 does not turn.
TEST_F(ShootoutRoutines, KeeperTurnStartTurnsOverTheRolesFrames) {
    loadScene(144);
    situation(SHOOTOUT_6_KICK);
    struct Case {
        uint8_t role;
        int motion;
        uint32_t frames;  // 0: no turn
    };
    static constexpr Case kCases[] = {{37, 1075, 68}, {38, 1076, 0},  {39, 1079, 76}, {40, 1137, 76}, {41, 1078, 40},
                                      {42, 1415, 36}, {43, 1416, 44}, {44, 1417, 52}, {45, 1418, 44}};
    PersonRecord& g = mtPersons[12];
    for (const Case& c : kCases) {
        sysMotionStart(g.motion, MOTION_STAND, 0);
        g.facing = 1000;
        g.wantDir = 1000 + 16384;
        g.turnRate = 7;
        g.actionStep = 36;
        SceneActors[12].role = c.role;
        scrShootoutKeeperTurnStart(scrGetContext(12));
        EXPECT_EQ(int(g.motion->motionId), c.motion) << "role " << int(c.role);
        EXPECT_EQ(g.turnRate, c.frames ? 16384 / c.frames : 0u) << "role " << int(c.role);
        EXPECT_EQ(g.actionStep, 37) << "role " << int(c.role);
    }
}

// Beaten by a kick that decides nothing, the keeper in front of his line
// shows 36 when his draw of 100 is above 69; else his next draw of 4 gives 8,
// 17, 9 or 6. The draws are replayed in order.
TEST_F(ShootoutRoutines, BeatenKeepersReactionFollowsItsDraws) {
    loadScene(144);
    situation(SHOOTOUT_6_KICK);
    mtShootout.kicker = 4;
    mtShootout.keeper = 12;
    PersonRecord& g = mtPersons[12];
    static constexpr uint8_t kDown[4] = {8, 17, 9, 6};
    bool saw69 = false, saw70 = false;
    for (uint32_t seed = 1; seed <= 3000 && !(saw69 && saw70); seed++) {
        mtSetRandomSeed(seed * 7919u);
        const uint32_t first = mtRandom(100), second = mtRandom(4);
        saw69 |= first == 69;
        saw70 |= first == 70;
        mtSetRandomSeed(seed * 7919u);
        g.pos[0] = 12000.0f;
        g.pos[2] = 300.0f;
        scrShootoutKeeperBeaten(0);
        EXPECT_EQ(int(SceneActors[12].role), first > 69 ? 36 : kDown[second]) << "draws " << first << ", " << second;
    }
    EXPECT_TRUE(saw69);
    EXPECT_TRUE(saw70);
}

// After the deciding goal the beaten keeper's reaction follows its draw of
// 3: draw 0 gives 2, draw 1 gives 7, draw 2 gives 11 (not the order the
// three are listed in).
TEST_F(ShootoutRoutines, TheDecidingGoalsBeatenKeeperReactsByHisDraw) {
    loadScene(144);
    situation(SHOOTOUT_6_KICK);
    mtShootout.kicker = 4;
    mtShootout.keeper = 12;
    PersonRecord& g = mtPersons[12];
    static constexpr uint8_t kByDraw[3] = {2, 7, 11};
    std::set<uint32_t> draws;
    for (uint32_t seed = 1; seed <= 60; seed++) {
        mtSetRandomSeed(seed * 7919u);
        const uint32_t d = mtRandom(3);
        draws.insert(d);
        mtSetRandomSeed(seed * 7919u);
        g.pos[0] = 12000.0f;
        g.pos[2] = 300.0f;
        scrShootoutKeeperBeaten(1);
        EXPECT_EQ(int(SceneActors[12].role), int(kByDraw[d])) << "draw " << d;
    }
    EXPECT_EQ(draws.size(), 3u);
}

// When a running motion's chain ends, the kick's two persons choose a run
// role by their draws: the keeper after a goal one of 5, 25, 20, 35 on a draw
// of 100 below 50, after a save 5 or 25 on a draw below 50; the kicker after
// a goal one of 33, 34, 25, 26 below 20, after a miss one of 5, 16, 20, 35
// below 40; otherwise the role stays. Anybody else runs without a role.
TEST_F(ShootoutRoutines, RunRolesAfterTheChainFollowTheDraws) {
    loadScene(144);
    situation(SHOOTOUT_6_KICK);
    mtShootout.kicker = 4;
    mtShootout.keeper = 12;
    struct Case {
        const char* what;
        int person;
        uint8_t result;
        uint32_t below;          // the draw of 100 that chooses
        uint8_t roles[4];        // by the second draw
        uint32_t of;             // the second draw's range
    };
    const Case cases[] = {
        {"the keeper beaten", 12, 1, 50, {5, 25, 20, 35}, 4},
        {"the keeper saving", 12, 0, 50, {5, 25, 0, 0}, 2},
        {"the kicker scoring", 4, 1, 20, {33, 34, 25, 26}, 4},
        {"the kicker missing", 4, 0, 40, {5, 16, 20, 35}, 4},
    };
    for (const Case& c : cases) {
        mtShootoutResult = c.result;
        PersonRecord& p = mtPersons[c.person];
        int chosen = 0, kept = 0;
        for (uint32_t seed = 1; seed <= 60; seed++) {
            mtSetRandomSeed(seed * 104729u);
            const uint32_t first = mtRandom(100), second = mtRandom(c.of);
            mtSetRandomSeed(seed * 104729u);
            for (int id : {908, 1166}) {
                if (id == 1166) mtSetRandomSeed(seed * 104729u);
                sysMotionStart(p.motion, id, 0);
                SceneActors[c.person].role = 99;
                p.actionStep = 28;
                scrShootoutAfterChain(scrGetContext(uint32_t(c.person)));
                const uint8_t want = first < c.below ? c.roles[second] : 99;
                EXPECT_EQ(int(SceneActors[c.person].role), int(want)) << c.what << " motion " << id << " draws " << first << ", " << second;
                EXPECT_EQ(p.actionStep, 4) << c.what;
            }
            (first < c.below ? chosen : kept)++;
        }
        EXPECT_GT(chosen, 0) << c.what;
        EXPECT_GT(kept, 0) << c.what;
    }
    PersonRecord& w = mtPersons[6];
    sysMotionStart(w.motion, 908, 0);
    SceneActors[6].role = 99;
    scrShootoutAfterChain(scrGetContext(6));
    EXPECT_EQ(int(SceneActors[6].role), 255) << "a watcher runs without a role";
    EXPECT_EQ(w.actionStep, 4);
}

// Running to his nearest team-mate (motion 1034) the decider ends the final
// scene once the mate is nearer than 2304; a person in another motion does
// not end it.
TEST_F(ShootoutRoutines, TheRunToTheNearestMateEndsTheSceneWithin2304) {
    loadScene(147);
    situation(SHOOTOUT_7_END);
    struct Case {
        int motion;
        float gap;
        uint8_t ended;
    };
    const Case cases[] = {{1034, 2303.0f, 1}, {1034, 2304.0f, 0}, {1035, 1000.0f, 0}};
    for (const Case& c : cases) {
        for (int i = 2; i <= 11; i++) {
            mtPersons[i].pos[0] = -9000.0f;  // the rest of the side far off
            mtPersons[i].pos[2] = float(i * 100);
        }
        PersonRecord& p = mtPersons[4];
        PersonRecord& mate = mtPersons[5];
        p.pos[0] = 0.0f;
        p.pos[2] = 0.0f;
        mate.pos[0] = c.gap;
        mate.pos[2] = 0.0f;
        sysMotionStart(p.motion, c.motion, 0);
        p.wantDir = 12345;
        mtShootout.endFlag = 0;
        scrShootoutTurnToMate(scrGetContext(4));
        EXPECT_EQ(int(mtShootout.endFlag), int(c.ended)) << c.motion << " at " << c.gap;
        if (c.motion == 1034) {
            EXPECT_EQ(p.wantDir, 0) << "facing the mate along +x";
        } else {
            EXPECT_EQ(p.wantDir, 12345);
        }
    }
}

// Nobody skips and no program of the end scene ended it: the scene ends
// itself once it has run 20 seconds at the match's frame rate, not a frame
// sooner, and the fade-out hands the match on.
TEST_F(ShootoutRoutines, TheEndSceneEndsAfterItsOwnLength) {
    loadScene(144);
    const uint8_t rate = mtFramesPerSecond;
    for (uint8_t fps : {60, 50}) {
        SCOPED_TRACE(int(fps));
        mtFramesPerSecond = fps;
        situation(SHOOTOUT_7_END);
        mtShootout.kicker = 5;
        mtShootout.keeper = 12;
        mtShootout.endFlag = 0;
        mtShootout.timer = 20u * fps - 1;
        mtShootoutEnd();
        ASSERT_EQ(mtShootout.timer, 20u * fps) << "a frame counted";
        EXPECT_EQ(mtShootout.endFlag, 0) << "the scene's last frame";
        mtShootoutEnd();
        EXPECT_EQ(mtShootout.endFlag, 1);
        int f = 0;
        for (; f < 100 && mtGetSeqState(SEQ_1_SITUATION) == SIT_8_SHOOTOUT; f++) {
            sysFadeStep();
            mtShootoutEnd();
        }
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_10_SCRIPTED_RESTART);
        EXPECT_LT(f, 40) << "after the fade-out";
        loadScene(144);  // the end released the scene's file
    }
    mtFramesPerSecond = rate;
}

// The deciding keeper was the waiting keeper beside the area until his kick,
// and that wait loops its motion without end (a loop count of 255). His
// reaction after the deciding save plays its motion once and goes on to its
// follow-on: it does not keep the wait's count and loop for ever, which
// would hold off the celebration that ends the scene.
TEST_F(ShootoutRoutines, TheDecidingKeepersReactionEndsDespiteHisWaitsEndlessLoop) {
    for (int file : {145, 147}) {
        SCOPED_TRACE(file);
        loadScene(file);
        situation(SHOOTOUT_7_END);
        mtShootout.kicker = 6;  // an earlier kick, at the other goalkeeper
        mtShootout.keeper = 12;
        PersonRecord& g = mtPersons[1];
        g.pos[0] = -13198.0f;
        g.pos[1] = 0.0f;
        g.pos[2] = 29.0f;
        g.facing = 0;
        sysMotionStart(g.motion, 447, 0);
        scrShootoutPlaceWatcher(scrGetContext(1));  // his wait: role 8, endless loop
        ASSERT_EQ(g.waitCount, 255);
        mtShootout.kicker = 17;  // the deciding kick, which he saves
        mtShootout.keeper = 1;
        g.actionState = ACT_74_SHOOTOUT_PERSON;
        g.actionStep = 23;
        scrShootoutScene(1);
        EXPECT_EQ(g.waitCount, 0);
        scrShootoutScene(1);  // the reaction's start
        ASSERT_EQ(g.actionStep, 28);
        const int reaction = int(g.motion->motionId);
        ASSERT_NE(reaction, 447) << "the reaction plays a motion of its own";
        const int length = sysMotionLength(reaction);
        ASSERT_GT(length, 0);
        int n = 0;
        for (; n < 4 * length && g.actionStep == 28 && int(g.motion->motionId) == reaction; n++) {
            sysMotionStep(g.motion);
            scrShootoutScene(1);
        }
        EXPECT_LT(n, 2 * length) << "the reaction ends once its motion has played";
        EXPECT_NE(int(g.motion->motionId), reaction) << "its follow-on plays";
    }
}

// The kicker's run-off in any other motion runs toward 5120 less 12 for each
// point of tiredness, at the rate (tiredness + 32) x 14 / 10.
TEST_F(ShootoutRoutines, RunOffSpeedByTiredness) {
    loadScene(144);
    situation(SHOOTOUT_6_KICK);
    mtShootout.kicker = 4;
    mtShootout.keeper = 12;
    mtShootoutResult = 1;
    PersonRecord& k = mtPersons[4];
    for (uint8_t t : {0, 8, 40, 100}) {
        k.tiredness = t;
        sysMotionStart(k.motion, MOTION_STAND, 0);
        k.runSpeed = 0;
        plApproachRunSpeed(4, 5120 - 12 * int32_t(t), (int32_t(t) + 32) * 14 / 10);
        const int32_t want = k.runSpeed;
        k.runSpeed = 0;
        scrShootoutKickerRunOff(scrGetContext(4));
        EXPECT_EQ(k.runSpeed, want) << "tiredness " << int(t);
        EXPECT_GT(want, 0);
    }
    k.tiredness = 0;
}

}  // namespace

namespace {

// Playing a turning reaction the keeper glides for its first 16 frames
// (his run keeps its direction and loses an eighth a frame); at its second
// cue (frame 42 of 1078, 98 of 1075, 82 of 1079, 74 of 1418, 70 of 1417) he
// takes his target afresh and turns to it over 72, 76, 44, 56 and 52 frames.
TEST_F(ShootoutRoutines, KeeperTurnPlayTakesANewTurnAtItsSecondCue) {
    loadScene(144);
    situation(SHOOTOUT_6_KICK);
    mtShootout.kicker = 4;
    mtShootout.keeper = 12;
    struct Case {
        int motion;
        float cue;
        uint32_t frames;
    };
    static constexpr Case kCases[] = {{1078, 42, 72}, {1075, 98, 76}, {1079, 82, 44}, {1418, 74, 56}, {1417, 70, 52}};
    PersonRecord& g = mtPersons[12];
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.motion);
        ASSERT_GT(sysMotionLength(c.motion), int32_t(c.cue) + 4);
        sysMotionStart(g.motion, c.motion, 0);
        g.pos[0] = 13000.0f;
        g.pos[2] = 0.0f;
        g.facing = 0;
        g.wantDir = 0;
        g.moveDir = 4000;
        g.runSpeed = 800;
        g.actionState = ACT_74_SHOOTOUT_PERSON;
        g.actionStep = 37;
        int cues = 0;
        for (int n = 0; n < 400 && g.motion->frame < c.cue + 3.0f && int(g.motion->motionId) == c.motion; n++) {
            sysMotionStep(g.motion);  // the frame's own motion step
            const float at = g.motion->frame;
            const int32_t speed = g.runSpeed;
            g.turnRate = 0;
            g.wantDir = 0;
            g.moveDir = 4000;
            scrShootoutKeeperTurnPlay(scrGetContext(12));
            if (at < 16.0f) {
                EXPECT_EQ(g.moveDir, 4000) << "frame " << at;
                EXPECT_EQ(g.runSpeed, speed - speed / 8) << "frame " << at;
            }
            if (g.wantDir == 0) continue;  // no new target this frame
            cues++;
            EXPECT_NEAR(at, c.cue, g.motion->speed / 2.0f + 0.001f);
            EXPECT_EQ(g.wantDir, uint16_t(mtAngleTo(g.pos[0], g.pos[2], g.targetX, g.targetZ)));
            EXPECT_EQ(g.turnRate, uint16_t(mtAngleDiff(g.facing, g.wantDir) / c.frames));
        }
        EXPECT_EQ(cues, 1);
    }
}

}  // namespace

namespace {

// The gestures: each role blends into its motion, the ones with two ways by
// whether the wanted direction lies in front (within 100 degrees) or
// behind; the first gesture goes on to step 30, the second to step 34 for
// roles 4, 18 and 19 and to step 33 for the others. A turn still to make
// sets the mirror flag by its side.
TEST_F(ShootoutRoutines, GesturesByRoleAndWhereTheTargetLies) {
    loadScene(144);
    situation(SHOOTOUT_6_KICK);
    struct Case {
        bool second;   // the second gesture's start
        uint8_t role;
        int front, behind;  // -1: no motion
        uint16_t step;
    };
    static constexpr Case kCases[] = {
        {false, 1, 1048, 1048, 30},   {false, 3, 1054, 1054, 30},   {false, 8, 1070, 1070, 30},
        {false, 36, 1118, 1120, 30},  {false, 5, -1, -1, 30},       {true, 0, 1047, 1047, 33},
        {true, 4, 1056, 1055, 34},    {true, 10, 1081, 1081, 33},   {true, 13, 1088, 1088, 33},
        {true, 17, 1095, 1095, 33},   {true, 18, 1023, 1024, 34},   {true, 19, 1026, 1027, 34},
        {true, 5, -1, -1, 33},
    };
    PersonRecord& k = mtPersons[4];
    for (const Case& c : kCases) {
        for (const bool front : {true, false}) {
            sysMotionStart(k.motion, MOTION_STAND, 0);
            k.motion->mirror = 0;
            k.facing = 0;
            k.wantDir = front ? 0 : 32768;
            SceneActors[4].role = c.role;
            if (c.second) scrShootoutGesture2Start(scrGetContext(4));
            else scrShootoutGestureStart(scrGetContext(4));
            const int want = front ? c.front : c.behind;
            EXPECT_EQ(int(k.motion->motionId), want >= 0 ? want : int(MOTION_STAND))
                << "role " << int(c.role) << (front ? " in front" : " behind");
            EXPECT_EQ(k.actionStep, c.step) << "role " << int(c.role);
            EXPECT_EQ(int(k.motion->mirror), front ? 0 : 1) << "role " << int(c.role);
        }
    }
    // The mirror flag by the side of the turn still to make.
    struct Turn {
        uint16_t wantDir;
        int mirror;
    };
    for (const Turn& t : {Turn{40000, 1}, Turn{20000, 0}, Turn{32768, 1}, Turn{32767, 0}}) {
        sysMotionStart(k.motion, MOTION_STAND, 0);
        k.motion->mirror = 5;
        k.facing = 0;
        k.wantDir = t.wantDir;
        SceneActors[4].role = 0;
        scrShootoutGesture2Start(scrGetContext(4));
        EXPECT_EQ(int(k.motion->mirror), t.mirror) << t.wantDir;
    }
}

// A missed kicker still running fast reacts by his draw: in the first six
// kicks or in a later one not close, 13 or 14; in a close later one 3 or 0;
// when his miss decides it, 3, 0 or 12. The draws are replayed in order.
TEST_F(ShootoutRoutines, AMissedRunningKickersReactionFollowsItsDraw) {
    loadScene(144);
    situation(SHOOTOUT_6_KICK);
    mtShootout.kicker = 4;
    mtShootout.keeper = 12;
    struct Case {
        const char* what;
        uint8_t kicks;
        int goals[2];
        int decided;
        uint32_t of;
        uint8_t roles[3];
    };
    const Case cases[] = {
        {"an early kick", 2, {1, 1}, 0, 2, {13, 14, 0}},
        {"a later kick not close", 10, {3, 3}, 0, 2, {13, 14, 0}},
        {"a close later kick", 10, {3, 4}, 0, 2, {3, 0, 0}},
        {"the deciding miss", 10, {2, 5}, 1, 3, {3, 0, 12}},
    };
    PersonRecord& k = mtPersons[4];
    for (const Case& c : cases) {
        recResetTeamRecords();
        for (int s = 0; s < 2; s++)
            for (int g = 0; g < c.goals[s]; g++) recGetTeamRecord(s)->shootoutGoals++;
        mtShootout.kickCount = c.kicks;
        for (uint32_t seed = 1; seed <= 24; seed++) {
            mtSetRandomSeed(seed * 7919u);
            const uint32_t draw = mtRandom(c.of);
            mtSetRandomSeed(seed * 7919u);
            k.actionState = ACT_0_STAND;
            k.runSpeed = 5000;  // not slow
            k.motion->frame = 20.0f;
            scrShootoutKickerMissed(c.decided);
            EXPECT_EQ(int(SceneActors[4].role), int(c.roles[draw])) << c.what << " draw " << draw;
        }
    }
}

}  // namespace
