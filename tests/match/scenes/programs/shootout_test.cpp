// The penalty shoot-out's scenes in a headless match: the walk-on, the
// kicks with the watchers in the centre circle, and the winners' celebration
// after the deciding kick; and the scene routines on scripted persons.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "match/camera/camera.h"
#include "match/control/control.h"
#include "match/core/ball.h"
#include "match/core/hud.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/shootout.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/alias.h"
#include "match/scenes/programs/shootout.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/kit.h"
#include "runtime/motion.h"
#include "runtime/resslot.h"
#include "support/match.h"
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
        ShootoutScene = ShootoutSceneRecord{};
        // The walk-on's gestures go on into the walk, as the game's motions
        // do (the generated bank ends them in no motion).
        for (int id : {1013, 1017, 1070, 1072, 1073, 1118, 1120})
            if (const MotionHeader* h = sysMotionGetHeader(id)) const_cast<MotionHeader*>(h)->followId = 908;
        // And the scene jogs are cycles.
        for (int id : {1166, 1167, 1168})
            if (const MotionHeader* h = sysMotionGetHeader(id)) const_cast<MotionHeader*>(h)->flags |= MOTION_LOOP;
    }

    // The whole shoot-out: team 0 scores every kick, team 1 never; the
    // overlay holds its intro for `introFrames`; the build-up scene and the
    // kicker's state stand in as in the match core's own run; after each kick
    // the keeper stands up (state 0) as his dive would leave him.
    Seen play(uint32_t introFrames) {
        Seen s;
        uint8_t lastStep = 255;
        float start[MT_PERSONS][2] = {};
        bool walkOnStarted = false;
        std::vector<float> lastFrame(MT_PERSONS, -1.0f);
        std::vector<uint32_t> still(MT_PERSONS, 0);
        for (; s.frames < 60000 && mtGetSeqState(1) != SIT_SCRIPTED_RESTART; s.frames++) {
            sysFadeStep();
            sndKitServer();
            fileQueueStep();
            mtFrameOffline();
            if (mtGetSeqState(0) != 4 || mtGetSeqState(1) != SIT_SHOOTOUT) continue;
            const uint8_t step = mtGetSeqState(2);
            // The players stand in their row at the touchline: the walk-on begins.
            if (step == 1 && mtShootout.loadStep == 5 && !walkOnStarted) {
                walkOnStarted = true;
                for (int i = 1; i < MT_PERSONS; i++)
                    start[i][0] = mtPersons[i].pos[0], start[i][1] = mtPersons[i].pos[2];
            }
            if (step == 2) {
                if (s.walkOnFrames++ == 0)
                    for (int i = 1; i < MT_PERSONS; i++) {
                        PersonRecord* p = &mtPersons[i];
                        const float dx = p->pos[0] - start[i][0], dz = p->pos[2] - start[i][1];
                        if ((scrWalkOnFlags(p) & 1) && dx * dx + dz * dz > 256.0f * 256.0f) s.movedInWalkOn++;
                    }
                if (s.walkOnFrames >= introFrames) mtHudTestClear(49, 0);
            }
            if (step == 5 && mtShootout.kickStep == 3) mtShootout.kickTaken = 1;
            if (step == 6 && lastStep != 6) {
                if ((mtShootout.kickCount & 1) == 0) {
                    mtBall->pos[0] = -13500.0f;
                    mtBall->pos[1] = -100.0f;
                    mtBall->pos[2] = 0.0f;
                    mtBall->speed = 0;
                }
            }
            if ((step == 6 || step == 7) && mtShootout.keeper < MT_PERSONS) {
                PersonRecord* k = &mtPersons[mtShootout.keeper];
                if (k->actionState == 54) {
                    k->actionState = 0;
                    k->actionStep = 0;
                }
            }
            if (step == 7) {
                s.keeperSideDuring[0] = mtPersons[1].side;
                s.keeperSideDuring[1] = mtPersons[12].side;
                if (ShootoutScene.celebrationStarted && !s.celebrated) {
                    s.celebrated = true;
                    s.decider = SetPieceKicker;
                    for (int i = 1; i < MT_PERSONS; i++) {
                        const PersonRecord& p = mtPersons[i];
                        if (p.actionState != 74 || p.actionStep != 26) continue;
                        s.celebrants++;
                        if ((p.side & 1) != (mtPersons[s.decider].side & 1)) s.joinersOfOtherSide++;
                    }
                }
                for (int i = 1; i < MT_PERSONS; i++) {
                    const PersonRecord& p = mtPersons[i];
                    if (p.actionState != 74 || !p.motion || !p.motion->active) continue;
                    const float f = p.motion->frame + float(p.motion->motionId) * 100000.0f;
                    still[i] = f == lastFrame[i] ? still[i] + 1 : 0;
                    lastFrame[i] = f;
                    if (still[i] == 600) {
                        s.frozenInFinal++;
                    }
                }
            }
            lastStep = step;
        }
        s.ended = mtGetSeqState(1) == SIT_SCRIPTED_RESTART;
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
    mtSetSeqState(0, 4);
    mtSetSeqState(1, SIT_SHOOTOUT);
    mtSetSeqState(2, 7);
    mtShootout.kicker = 5;
    mtShootout.keeper = 12;
    // The final scene ranks the waiting keeper with his team.
    scrShootoutPlaceFinal(scrGetContext(1));
    EXPECT_EQ(mtPersons[1].side, mtPersons[2].side);
    mtShootout.endFlag = 1;
    for (int f = 0; f < 600 && mtGetSeqState(1) == SIT_SHOOTOUT; f++) {
        sysFadeStep();
        mtShootoutEnd();
    }
    ASSERT_EQ(mtGetSeqState(1), SIT_SCRIPTED_RESTART);
    EXPECT_EQ(mtPersons[1].side, own1);
    EXPECT_EQ(mtPersons[12].side, own12);
}

}  // namespace
