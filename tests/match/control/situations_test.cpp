// Restart and situation queries, the keeper facing away, and the play-case
// queries of attacks stopped, keeper passes and won challenges.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "match/actions/ballcontact.h"
#include "match/camera/replay/replaydirector.h"
#include "match/camera/replay/playcapture.h"
#include "match/control/queries/casenotes.h"
#include "match/control/queries/playcase.h"
#include "match/control/queries/sector.h"
#include "match/control/queries/situations.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/foul.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/openplay.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "match/core/later.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "match/scenes/programs/injuryscene.h"
#include "match/scenes/scenestate.h"
#include "match/setpiece/injuryrestart.h"
#include <cstdint>
#include "match/setpiece/restart.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/absence.h"   // taiGetInjuryClassFull
#include "match/teamai/injury.h"    // taiMaskPlayersInState70
#include "match/teamai/stoppage.h"  // the downed-player stoppage
#include "match/teamai/refcalls.h"
#include "runtime/motion.h"
#include "support/pitchreset.h"
#include "support/reset.h"

namespace {

// Puts the match into one exact situation and compares what the queries about restarts, scenes,
// keepers and attacks answer. The persons start parked far off and inactive, and a test brings in
// the few it needs with place(), sets the ball, and calls senses() where a query depends on
// distances or sectors. The sequence state from seq() tells the queries which situation runs, and
// entry() writes the play-case history they search, newest first. All of this is global state, so
// tables either rewrite each input per row or clear it before the row.
class Situations : public ::testing::Test {
protected:
    MotionCtrl ctrl[MT_PERSONS]{};
    void SetUp() override {
        c9PitchReset();
        plRefCaseClear();
        clearScene();
        // Parked 600 apart from z 20600 on, so that nobody stands near the play or near another
        // person until a test places him.
        for (int i = 1; i < MT_PERSONS; i++) place(i, 0.0f, 20000.0f + 600.0f * float(i), false);
        // The loop starts at 1, so the referee, person 0, gets his motion record here.
        mtPersons[0].motion = &ctrl[0];
        seq(4, 1, 0);
    }
    void TearDown() override {
        // The motion records are members of the fixture, and the persons are globals that outlive
        // it. Without this they would point into a destroyed object.
        for (PersonRecord& p : mtPersons) p.motion = nullptr;
        clearScene();
        mtGameModeWord = 0;
        std::memset(&mtMode5, 0, sizeof mtMode5);
        refHeldRestartFlag = 0;
        mtSetMatchVariant(0);
    }
    // Shared by SetUp(), TearDown() and the scene table, which calls it before each row. A scene
    // word that a new row sets has to be cleared here too, or it carries over into the rows after
    // it.
    static void clearScene() {
        InjurySceneWork = InjurySceneWorkRecord{};
        InjuryRestartPending = 0;
        RestartPresentation.injuredPerson = 0;
        std::memset(&FoulSceneState, 0, sizeof FoulSceneState);
        RestartPoint[0] = RestartPoint[1] = RestartPoint[2] = 0.0f;
        SetPieceKicker = 0;
        refHeldRestartFlag = 0;
        // 255 stands for nobody; 0 would name the referee.
        ReturningPerson = 255;
        SceneStateByte = 0;
        rpKind = CaptureCounter = PlayCaptureFlag = 0;
        LastTouchSide = PeriodEndFlag = 0;
        stoppageArmed = 0;
        // Covers just the persons that knock() is used on in these tests. The absence sits on the
        // squad record, which placing a person again does not clear, so whoever gives another
        // person a knock must add him to this list.
        for (int i : {1, 6, 7}) mtAbsenceOf(mtPersonSquad(&mtPersons[i]))->absence = AbsenceRecord{};
    }
    // A 15-day knock (full class 1) on the person's squad record.
    static void knock(int i) { mtAbsenceOf(mtPersonSquad(&mtPersons[i]))->absence = AbsenceRecord{4, 2, 4, 0}; }
    // The kicker of the restart fouled at (-12000, 0): side 0 defends the -x goal.
    static void ownAreaFoul(uint8_t kicker, uint8_t side) {
        // A kicker of 255 is out of range as an index, and the scene test reads person 1 in his
        // place, so the side goes to person 1 as well.
        SetPieceKicker = kicker;
        mtPersons[kicker == 255 ? 1 : kicker].side = side;
        RestartPoint[0] = -12000.0f;
        RestartPoint[2] = 0.0f;
    }
    // Writes all three levels at once, so no step is left over from the situation before. Phase 4
    // is the running match.
    static void seq(uint8_t phase, uint8_t sit, uint8_t step) {
        mtSetSeqState(SEQ_0_STAGE, phase);
        mtSetSeqState(SEQ_1_SITUATION, sit);
        mtSetSeqState(SEQ_2_STEP, step);
    }
    static void modeFive(uint8_t kind) {
        mtGameModeWord = 5;
        mtMode5.subMode = 1;
        mtMode5.task = kind;
    }
    // Inactive means motion flag 0 and action state 255 together. Persons 1 and 12 get formation
    // position 0 as the keepers, and the squad slot counts 0 to 10 within each eleven: 12 gives 0
    // and 14 gives 2. Facing and refDir are not touched, so a test that depends on them sets them
    // itself.
    PersonRecord* place(int i, float x, float z, bool active = true) {
        PersonRecord* p = &mtPersons[i];
        p->motion = &ctrl[i];
        ctrl[i].active = active ? 1 : 0;
        p->actionState = active ? 1 : 255;
        p->formationPos = (i == 1 || i == 12) ? 0 : 5;
        p->pos[0] = x;
        p->pos[2] = z;
        p->vel[0] = p->vel[1] = 0.0f;
        p->squadSlot = uint8_t((i - 1) % 11);
        // Looked up only after the squad slot has been set, and marked fit to play, so that an
        // earlier test's record cannot rule the person out.
        SquadParamRecord* r = mtPersonSquad(p);
        r->usable = 1;
        r->unavailable = 0;
        return p;
    }
    // Call it after the last place() or ballAt() and before the query. It drops the sector cache
    // first and then recomputes the geometry of persons 1 and up; without it a query would answer
    // for the layout before.
    static void senses() {
        plSectorCacheReset();
        for (int i = 1; i < MT_PERSONS; i++) plRefreshPersonGeometry(i, 1);
    }
    // The kick's landing point moves along with the ball, cut to whole numbers, so the two agree
    // on a ball that is not travelling.
    static void ballAt(float x, float z) {
        mtBall->pos[0] = x;
        mtBall->pos[2] = z;
        KickLandingPoint[0] = int32_t(x);
        KickLandingPoint[1] = int32_t(z);
    }
    static PlayCaseBlock& hist(int k) { return mtPlayCase->history[k]; }
    // k counts back in time, 0 being the latest case. Only person and code are written, so call
    // plRefCaseClear() first to keep the frame, position and arguments of an earlier row out of
    // the slot.
    static void entry(int k, uint8_t person, uint32_t code) {
        hist(k).person = person;
        hist(k).code = code;
    }
};

// The five restart queries at once: corner, goal kick, throw-in, free kick,
// free kick or penalty.
using Five = std::array<int, 5>;
// Asking all five at once makes each row check the queries that must say no along with the one
// that says yes.
Five restarts() {
    return {mtIsCornerRestart(), mtIsGoalKickRestart(), mtIsThrowInRestart(), mtIsFreeKickRestart(),
            mtIsFreeKickOrPenalty()};
}

TEST_F(Situations, RestartsTakenHeldReplayedAndStaged) {
    struct Case {
        const char* name;
        uint8_t phase, sit;
        // Zero would be an ordinary situation number to store, so -1 marks the rows that hold
        // nothing.
        int held;              // the held restart's situation, -1 none
        uint8_t replay, injuryNext;  // the injury scene's next situation
        int modeFive;          // the exercise kind, -1 outside mode five
        // Non-zero only in rows of situation 16. With exercise kind 0 either one turns the
        // free-kick-or-penalty answer into a free-kick answer. With kind 8 a treated player
        // removes the answer, while the pending restart leaves it as it was.
        uint8_t treated, pending;  // the treated player, the injury scene's own restart
        Five want;
    };
    // Situation 6 answers for the restart it holds, situation 11 for the one behind the replay.
    // Replay kinds 1 to 4 name that restart directly, and kind 11 passes the question on to the
    // injury scene's next situation: kind 11 with next situation 4 is a corner, kind 5 with the
    // same 4 is nothing. A free kick being held answers only the free-kick query, though one being
    // taken answers the last query too.
    const Case cases[] = {
        {"corner", 4, 4, -1, 0, 0, -1, 0, 0, {1, 0, 0, 0, 0}},
        {"a corner before the match runs", 3, 4, -1, 0, 0, -1, 0, 0, {0, 0, 0, 0, 0}},
        {"goal kick", 4, 9, -1, 0, 0, -1, 0, 0, {0, 1, 0, 0, 0}},
        {"throw-in", 4, 3, -1, 0, 0, -1, 0, 0, {0, 0, 1, 0, 0}},
        {"free kick", 4, 2, -1, 0, 0, -1, 0, 0, {0, 0, 0, 1, 1}},
        {"situation 12", 4, 12, -1, 0, 0, -1, 0, 0, {0, 0, 0, 1, 0}},
        {"situation 27", 4, 27, -1, 0, 0, -1, 0, 0, {0, 0, 0, 1, 0}},
        {"penalty", 4, 24, -1, 0, 0, -1, 0, 0, {0, 0, 0, 0, 1}},
        {"open play", 4, 1, -1, 0, 0, -1, 0, 0, {0, 0, 0, 0, 0}},
        {"a stoppage with nothing held", 4, 6, -1, 0, 0, -1, 0, 0, {0, 0, 0, 0, 1}},
        {"a stoppage holding a corner", 4, 6, 4, 0, 0, -1, 0, 0, {1, 0, 0, 0, 0}},
        {"holding a goal kick", 4, 6, 9, 0, 0, -1, 0, 0, {0, 1, 0, 0, 0}},
        {"holding a throw-in", 4, 6, 3, 0, 0, -1, 0, 0, {0, 0, 1, 0, 0}},
        {"holding a free kick", 4, 6, 2, 0, 0, -1, 0, 0, {0, 0, 0, 1, 0}},
        {"holding a penalty", 4, 6, 24, 0, 0, -1, 0, 0, {0, 0, 0, 0, 0}},
        {"replay of kind 3", 4, 11, -1, 3, 0, -1, 0, 0, {1, 0, 0, 0, 0}},
        {"replay of kind 2", 4, 11, -1, 2, 0, -1, 0, 0, {0, 1, 0, 0, 0}},
        {"replay of kind 1", 4, 11, -1, 1, 0, -1, 0, 0, {0, 0, 0, 1, 0}},
        {"replay of kind 4", 4, 11, -1, 4, 0, -1, 0, 0, {0, 0, 0, 0, 1}},
        {"replay of a scene's corner", 4, 11, -1, 11, 4, -1, 0, 0, {1, 0, 0, 0, 0}},
        {"replay of a scene's goal kick", 4, 11, -1, 11, 9, -1, 0, 0, {0, 1, 0, 0, 0}},
        {"replay of a scene's throw-in", 4, 11, -1, 11, 3, -1, 0, 0, {0, 0, 1, 0, 0}},
        {"replay of a scene's free kick", 4, 11, -1, 11, 2, -1, 0, 0, {0, 0, 0, 1, 1}},
        {"a scene's situation without kind 11", 4, 11, -1, 5, 4, -1, 0, 0, {0, 0, 0, 0, 0}},
        {"a corner replayed before the match runs", 5, 11, -1, 3, 0, -1, 0, 0, {0, 0, 0, 0, 0}},
        {"exercise 15 kind 2", 4, 15, -1, 0, 0, 2, 0, 0, {1, 0, 0, 0, 0}},
        {"exercise 26 kind 5", 4, 26, -1, 0, 0, 5, 0, 0, {0, 1, 0, 0, 0}},
        {"exercise 32 kind 1", 4, 32, -1, 0, 0, 1, 0, 0, {0, 0, 1, 0, 0}},
        {"exercise 15 kind 0", 4, 15, -1, 0, 0, 0, 0, 0, {0, 0, 0, 1, 1}},
        {"exercise 17 kind 3", 4, 17, -1, 0, 0, 3, 0, 0, {0, 0, 0, 0, 1}},
        {"exercise 26 kind 0", 4, 26, -1, 0, 0, 0, 0, 0, {0, 0, 0, 1, 0}},
        {"exercise 32 kind 0", 4, 32, -1, 0, 0, 0, 0, 0, {0, 0, 0, 1, 0}},
        {"exercise 32 kind 8", 4, 32, -1, 0, 0, 8, 0, 0, {0, 0, 0, 0, 1}},
        {"exercise 16 kind 0, no scene person", 4, 16, -1, 0, 0, 0, 0, 0, {0, 0, 0, 0, 1}},
        {"exercise 16 kind 0, a treated player", 4, 16, -1, 0, 0, 0, 3, 0, {0, 0, 0, 1, 0}},
        {"exercise 16 kind 0, the scene's own restart", 4, 16, -1, 0, 0, 0, 0, 1, {0, 0, 0, 1, 0}},
        {"exercise 16 kind 10", 4, 16, -1, 0, 0, 10, 0, 0, {0, 0, 0, 0, 0}},
        {"exercise 16 kind 8, the scene's own restart", 4, 16, -1, 0, 0, 8, 0, 1, {0, 0, 0, 0, 1}},
        {"exercise 16 kind 8, a treated player", 4, 16, -1, 0, 0, 8, 3, 0, {0, 0, 0, 0, 0}},
        {"exercise 15 outside mode five reads kind 0", 4, 15, -1, 0, 0, -1, 0, 0, {0, 0, 0, 1, 1}},
        {"exercise 20 is no exercise", 4, 20, -1, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0}},
    };
    // Nothing is cleared between rows; instead the loop writes every input on each pass. A new
    // column needs its own write here, or its value would stay on from the row before.
    for (const Case& c : cases) {
        seq(c.phase, c.sit, 0);
        refHeldRestartFlag = c.held >= 0 ? 1 : 0;
        refSavedSeq.level[1] = uint8_t(c.held >= 0 ? c.held : 0);
        rpKind = c.replay;
        InjurySceneWork.nextSituation = c.injuryNext;
        mtGameModeWord = c.modeFive >= 0 ? 5 : 0;
        mtMode5.subMode = 1;
        // The 2 is chosen to be noticed: in situation 15 kind 2 would make a corner, but the row
        // outside mode five expects the answer of kind 0.
        mtMode5.task = uint32_t(c.modeFive >= 0 ? c.modeFive : 2);  // outside mode five the word is not read
        RestartPresentation.injuredPerson = c.treated;
        InjuryRestartPending = c.pending;
        EXPECT_EQ(restarts(), c.want) << c.name;
    }
}

TEST_F(Situations, SituationAndSceneQueries) {
    struct Case {
        const char* name;
        std::function<int()> query;
        uint8_t sit, step;
        // Runs after the defaults and after seq(), so it can override both. The row for the scene
        // flag outside the match uses this to put the phase back to 3.
        std::function<void()> setup;
        int want;
    };
    const auto none = [] {};
    // Many rows come in pairs on either side of a limit: the late scene starts at step 4, not 3,
    // and flags 3 raises the scene flag while 2 does not, because only bit 0 counts. In the row
    // with kicker 255, 255 % 23 is 2, so person 2 is put on the opposite side; a query that
    // wrapped the index would then answer 0 instead of 1.
    const std::vector<Case> cases = {
        {"17", mtIsSituation17, 17, 5, none, 1},
        {"17 is not 18", mtIsSituation17, 18, 5, none, 0},
        {"17 step 2", mtIsSituation17Step2, 17, 2, none, 1},
        {"17 step 3", mtIsSituation17Step2, 17, 3, none, 0},
        {"6 step 4", mtIsSituation6Step4, 6, 4, none, 1},
        {"6 step 5", mtIsSituation6Step4, 6, 5, none, 0},
        {"30 step 4", mtIsSituation30Step4, 30, 4, none, 1},
        {"32 step 3", mtIsSituation32Step3, 32, 3, none, 1},
        {"15 step 3", mtIsSituation15Step3, 15, 3, none, 1},
        {"16 step 3", mtIsSituation16Step3, 16, 3, none, 1},
        {"16 step 3 flagged", mtIsSituation16Step3Flagged, 16, 3, [] { RestartPresentation.injuredPerson = 4; }, 1},
        {"16 step 3 without the person", mtIsSituation16Step3Flagged, 16, 3, none, 0},
        {"7", mtIsSituation7, 7, 0, none, 1},
        {"23", mtIsSituation23, 23, 9, none, 1},
        {"scene flag", mtIsStoppageSceneFlag, 6, 0, [] { FoulSceneState.flags = 3; }, 1},
        {"scene flag bit 1 only", mtIsStoppageSceneFlag, 6, 0, [] { FoulSceneState.flags = 2; }, 0},
        {"scene flag outside the match", mtIsStoppageSceneFlag, 6, 0, [] { FoulSceneState.flags = 1; seq(3, 6, 0); }, 0},
        {"late 8 at step 4", mtIsStoppageLate8, 6, 4, [] { FoulSceneState.kind = 8; }, 1},
        {"late 8 at step 9", mtIsStoppageLate8, 6, 9, [] { FoulSceneState.kind = 8; }, 1},
        {"late 8 at step 3", mtIsStoppageLate8, 6, 3, [] { FoulSceneState.kind = 8; }, 0},
        {"late 8 with 7", mtIsStoppageLate8, 6, 4, [] { FoulSceneState.kind = 7; }, 0},
        {"negative state", mtIsStoppageSceneNegative, 6, 0, [] { SceneStateByte = -1; }, 1},
        {"zero state", mtIsStoppageSceneNegative, 6, 0, none, 0},
        {"scene step 6/3", mtIsSceneStep6_3, 6, 3, none, 1},
        {"scene step 6/3 with a code", mtIsSceneStep6_3, 6, 3, [] { FoulSceneState.kind = 1; }, 0},
        {"scene test without a scene", mtIsStoppageSceneTest, 6, 0, none, 0},
        // A foul at the restart point inside the area the offender's side defends.
        {"scene test: foul in the offender's own area", mtIsStoppageSceneTest, 6, 0, [] { ownAreaFoul(5, 0); }, 1},
        {"scene test: the other side's area", mtIsStoppageSceneTest, 6, 0, [] { ownAreaFoul(5, 1); }, 0},
        {"scene test: kicker 255 is person 1", mtIsStoppageSceneTest, 6, 0,
         [] { ownAreaFoul(255, 0); mtPersons[255 % 23].side = 1; }, 1},
        {"scene test: a held restart", mtIsStoppageSceneTest, 6, 0, [] { ownAreaFoul(5, 0); refHeldRestartFlag = 1; }, 0},
        {"scene test: outside the area", mtIsStoppageSceneTest, 6, 0,
         [] { ownAreaFoul(5, 0); RestartPoint[2] = 5200.0f; }, 0},
        {"scene test outside the stoppage", mtIsStoppageSceneTest, 1, 0, [] { ownAreaFoul(5, 0); }, 0},
        {"referee signal 15", mtRefereeSignal15, 1, 0,
         [] { mtPersons[0].actionState = ACT_225_REFEREE_AT_FOUL; mtPersons[0].actionStep = 15; }, 1},
        {"referee signal 15 at 9", mtRefereeSignal15, 1, 0,
         [] { mtPersons[0].actionState = ACT_225_REFEREE_AT_FOUL; mtPersons[0].actionStep = 9; }, 0},
        {"referee signal 9", mtRefereeSignal9, 1, 0,
         [] { mtPersons[0].actionState = ACT_225_REFEREE_AT_FOUL; mtPersons[0].actionStep = 9; }, 1},
        {"referee signal 9 in another state", mtRefereeSignal9, 1, 0,
         [] { mtPersons[0].actionState = ACT_224_REFEREE; mtPersons[0].actionStep = 9; }, 0},
        {"period end, stage 4", mtSituation10Kind, 10, 1, [] { mtMode5.taskByte = 4; }, 1},
        {"period end, stage 6", mtSituation10Kind, 10, 1, [] { mtMode5.taskByte = 6; }, 1},
        {"period end, stage 7", mtSituation10Kind, 10, 1, [] { mtMode5.taskByte = 7; }, 2},
        {"period end, variant 2", mtSituation10Kind, 10, 1, [] { mtSetMatchVariant(2); }, 0},
        {"period end at step 0", mtSituation10Kind, 10, 0, none, 0},
        {"situation 8 with the end flag", mtSituation10Kind, 8, 0, [] { PeriodEndFlag = 1; }, 2},
        {"situation 8 without it", mtSituation10Kind, 8, 0, none, 0},
        {"treated player on 1436", mtScenePersonMotion, 1, 0, [this] { RestartPresentation.injuredPerson = 7; ctrl[7].motionId = 1436; }, 1},
        {"treated player on 1437", mtScenePersonMotion, 1, 0, [this] { RestartPresentation.injuredPerson = 7; ctrl[7].motionId = 1437; }, 2},
        {"treated player on 1438", mtScenePersonMotion, 1, 0, [this] { RestartPresentation.injuredPerson = 7; ctrl[7].motionId = 1438; }, 0},
        {"no treated player", mtScenePersonMotion, 1, 0, [this] { ctrl[1].motionId = 1436; }, 0},
        // The player coming back on after treatment, not the one treated now.
        {"returning player still hurt", mtScenePersonInjured, 15, 2, [] { ReturningPerson = 7; knock(7); }, 1},
        {"returning player healed", mtScenePersonInjured, 15, 2, [] { ReturningPerson = 7; knock(6); }, 0},
        {"a treated player is not the returning one", mtScenePersonInjured, 16, 3,
         [] { RestartPresentation.injuredPerson = 7; ReturningPerson = 8; knock(7); }, 0},
        {"nobody returning reads person 1", mtScenePersonInjured, 15, 2, [] { knock(1); }, 1},
        {"no delay", mtDelayKind, 1, 0, none, 0},
        {"a delay, neither test", mtDelayKind, 1, 0, [] { stoppageArmed = 1; }, 255},
        {"nobody down", mtPlayersInState70Kind, 1, 0, none, 0},
    };
    for (const Case& c : cases) {
        clearScene();
        seq(4, c.sit, c.step);
        // clearScene() does not reach the referee, so the state and step left by the signal rows
        // are undone here.
        mtPersons[0].actionState = ACT_0_STAND;
        mtPersons[0].actionStep = 0;
        std::memset(&mtMode5, 0, sizeof mtMode5);
        mtGameModeWord = 0;
        mtSetMatchVariant(0);
        // The motion rows write 1436 to 1438 straight into the motion records, which would
        // otherwise still be there for the next row.
        for (int i = 1; i < MT_PERSONS; i++) ctrl[i].motionId = 0;
        c.setup();
        EXPECT_EQ(c.query(), c.want) << c.name;
    }
}

TEST_F(Situations, KickerReadyAndCardScene) {
    struct Ready { uint8_t phase, sit, step, kicker, state; int want; };
    // The first two rows show what is needed: the running match, situation 12, step 0 or 1, and a
    // kicker in state 71 or 253. The others break one condition each, with 0 and 255 both standing
    // for no kicker.
    const Ready ready[] = {
        {4, 12, 0, 9, 71, 1}, {4, 12, 1, 9, 253, 1}, {4, 12, 2, 9, 71, 0}, {4, 12, 0, 9, 70, 0},
        {4, 12, 0, 0, 71, 0}, {4, 12, 0, 255, 71, 0}, {4, 11, 0, 9, 71, 0}, {3, 12, 0, 9, 71, 0},
    };
    mtPersons[0].actionState = ACT_71_REACTION;  // kicker 0 reads nobody, not the referee
    for (const Ready& r : ready) {
        seq(r.phase, r.sit, r.step);
        SetPieceKicker = r.kicker;
        // Set on person 9 in every row, even when the kicker is 0 or 255, so those rows fail for
        // want of a kicker and not for want of a state.
        mtPersons[9].actionState = r.state;
        EXPECT_EQ(mtIsSituation12KickerReady(), r.want)
            << int(r.phase) << "/" << int(r.sit) << "/" << int(r.step) << " kicker " << int(r.kicker);
    }
    // The card scene: 1 for a kicker of team 0, else by his side and half.
    struct Card { int8_t state; uint8_t kicker; uint8_t team; float x; int want; };
    // A kicker of team 0 gives 1 wherever he stands. For the other team, kicker 5 gives 2 at x
    // -100 and 3 at 100, and kicker 16 the reverse. The halfway line itself, x 0, gives 3 for
    // both.
    const Card cards[] = {
        {0, 5, 1, 100, 0},    {-1, 5, 0, 100, 1},  {-1, 5, 1, 100, 3}, {-1, 5, 1, -100, 2}, {-1, 5, 1, 0, 3},
        {-1, 16, 1, 100, 2},  {-1, 16, 1, -100, 3}, {-1, 16, 1, 0, 3},
    };
    seq(4, 6, 0);
    for (const Card& c : cards) {
        SceneStateByte = c.state;
        SetPieceKicker = c.kicker;
        mtPersons[c.kicker].team = c.team;
        mtPersons[c.kicker].pos[0] = c.x;
        EXPECT_EQ(mtSceneCardKind(), c.want) << int(c.state) << " kicker " << int(c.kicker) << " x " << c.x;
    }
    // The last row's kicker and negative scene state are still in place, so the changed situation
    // alone brings the answer down to 0.
    seq(4, 1, 0);
    EXPECT_EQ(mtSceneCardKind(), 0) << "only in a stoppage";
}

TEST_F(Situations, KeeperFacesAway) {
    // The limit is a third of a turn, 65536 / 3 = 21845, between refDir and the direction of his
    // own goal. For keeper 1 the goal lies at 32768, so 32768 - 21845 = 10923 still counts as
    // facing away and 10924 does not. For keeper 12 it lies at 0, so 21845 counts and 21844 does
    // not.
    struct Case { float ballX; int keeper; float x, z; uint16_t refDir; int want; };
    // Keeper 1 defends -x (his goal lies at 32768 from in front of it), 12 defends +x.
    const Case cases[] = {
        {-3000, 1, -12000, 0, 0, 0},        // deep in front of his goal: never
        {-3000, 1, -11545, 0, 0, 1},        // just out of it, facing upfield
        {-3000, 1, -12000, 2344, 0, 1},
        {-3000, 1, -11000, 0, 32768 - 21845, 1},
        {-3000, 1, -11000, 0, 32768 - 21844, 0},
        {3000, 12, 12000, 0, 32768, 0},
        {3000, 12, 11000, 0, 32768, 1},
        {3000, 12, 11000, 0, 21845, 1},
        {3000, 12, 11000, 0, 21844, 0},
    };
    for (const Case& c : cases) {
        PersonRecord* k = place(c.keeper, c.x, c.z);
        k->refDir = c.refDir;
        ballAt(c.ballX, 0.0f);
        // Comes last because both the keeper and the ball have just moved.
        senses();
        EXPECT_EQ(plKeeperFacesAway(), c.want) << "keeper " << c.keeper << " at " << c.x << "," << c.z << " " << c.refDir;
        // The query takes no person, so the keeper just tested is parked again and cannot answer
        // for the next row.
        place(c.keeper, 0.0f, 20000.0f, false);
    }
}

// Defender 5 of side 0 deep in his half at (-9500, 0) with attacker 14 near.
TEST_F(Situations, AttackStopped) {
    struct Case {
        const char* name;
        float x;
        float oppX, oppZ;
        // 14 belongs to the attackers and 6 to the defender's own side. With 6 the opponent has to
        // be closer than 1024: from -9500, one at -8476 is exactly 1024 away and fails, one at
        // -8500 is 1000 away and passes.
        uint8_t last;           // the latest case's person
        int32_t land[2];
        bool lost;
        // Matters only together with lost: 65 denies the stop to a side out of possession, 64 does
        // not, and a side in possession may have 65.
        uint8_t capture;
        int want;
    };
    // The rows separate three limits. Pressure needs an opponent within 2560: -8000 is 1500 from
    // -9500, but -6900 is 2600 away. A ball put out counts from -4488.5 but not from -4400. A
    // clearance asks for more depth, as -9500 is enough and -8900 is not, and the ball has to land
    // farther upfield than -6733.
    const Case cases[] = {
        {"cleared upfield", -9500, -8000, 0, 14, {-6000, 0}, false, 0, 1},
        {"cleared only to -6733", -9500, -8000, 0, 14, {-6733, 0}, false, 0, 0},
        {"not deep enough for the clearance rule", -8900, -8000, 0, 14, {-6000, 0}, false, 0, 0},
        {"put out over his goal line", -8900, -8000, 0, 14, {-13466, 0}, false, 0, 1},
        {"put out over the touch line", -8900, -8000, 0, 14, {-6733, -8730}, false, 0, 1},
        {"nobody within 2560", -9500, -6900, 0, 14, {-6000, 0}, false, 0, 0},
        {"upfield of -4488", -4400, -3000, 0, 14, {-13466, 0}, false, 0, 0},
        {"at -4488.5", -4488.5f, -3000, 0, 14, {-13466, 0}, false, 0, 1},
        {"in possession, capture running long", -9500, -8000, 0, 14, {-6000, 0}, false, 65, 1},
        {"no pressure: own cases, opponent 1024 away", -9500, -8476, 0, 6, {-6000, 0}, false, 0, 0},
        {"own cases, opponent close", -9500, -8500, 0, 6, {-6000, 0}, false, 0, 1},
        {"out of possession, capture running long", -9500, -8000, 0, 14, {-6000, 0}, true, 65, 0},
        {"out of possession, capture at 64", -9500, -8000, 0, 14, {-6000, 0}, true, 64, 1},
    };
    for (const Case& c : cases) {
        for (int i = 1; i < MT_PERSONS; i++) place(i, 0.0f, 20000.0f + 600.0f * float(i), false);
        place(5, c.x, 0.0f);
        place(14, c.oppX, c.oppZ);
        // The opponent's distance comes from this geometry, so it has to follow both place() calls
        // of the row.
        senses();
        plRefCaseClear();
        entry(0, c.last, 4);
        BallLandingPoint[0] = c.land[0];
        BallLandingPoint[1] = c.land[1];
        // Indexed by the defender's team, not by his side.
        SideOutOfPossession[mtPersons[5].team] = c.lost ? 1 : 0;
        CaptureCounter = c.capture;
        EXPECT_EQ(plCaseAttackStopped(5), c.want) << c.name;
    }
    // With no landing point: a fast ball from the other side's pass along his heading in his box.
    for (int i = 1; i < MT_PERSONS; i++) place(i, 0.0f, 20000.0f + 600.0f * float(i), false);
    // Possession and capture counter are not set again for this part: the last row's 1 and 64
    // still hold, so a row added at the end of the table changes the conditions here.
    place(5, -10000.0f, 0.0f);
    place(14, -9000.0f, 0.0f);
    senses();
    plRefCaseClear();
    entry(0, 14, 1);
    // 32767 stands for no landing point and sends the query to the ball's own speed and direction.
    BallLandingPoint[0] = 32767;
    mtBall->dir = 0;
    // The speed has to exceed 16384, so 16385 is the slowest ball that counts.
    mtBall->speed = 16385;
    EXPECT_EQ(plCaseAttackStopped(5), 1);
    mtBall->speed = 16384;
    EXPECT_EQ(plCaseAttackStopped(5), 0);
    mtBall->speed = 20000;
    // One past an eighth of a turn, 65536 / 8 = 8192. The speed is well above its limit, so the
    // direction alone decides.
    mtBall->dir = 8193;
    EXPECT_EQ(plCaseAttackStopped(5), 0);
}

TEST_F(Situations, KeeperPassReceivedAndChallengeKind) {
    place(5, 0.0f, 0.0f);
    senses();
    // lastSide holds 1 or 12, the first person number of a side. The entries run from the newest
    // back: person 5 has the latest case, and behind it must stand the keeper's own pass, person 1
    // with code 1 and argument 15. Changing any one of the three gives 0, while an empty entry in
    // between is skipped.
    struct Case { uint8_t lastSide; float line; std::vector<std::array<uint8_t, 3>> entries; int want; };
    // entries: person, code, arg1
    const std::vector<Case> cases = {
        {1, 0, {{5, 4, 0}, {1, 1, 15}}, 1},
        {1, 0, {{5, 4, 0}, {0, 0, 0}, {1, 1, 15}}, 1},  // an empty entry is passed over
        {1, 0, {{5, 4, 0}, {1, 1, 14}}, 0},
        {1, 0, {{5, 4, 0}, {7, 1, 15}}, 0},             // not the keeper
        {1, 0, {{5, 4, 0}, {1, 2, 15}}, 0},
        {12, 0, {{5, 4, 0}, {1, 1, 15}}, 0},            // the other side touched last
        {1, 10, {{5, 4, 0}, {1, 1, 15}}, 0},            // behind the other side's line
    };
    for (const Case& c : cases) {
        plRefCaseClear();
        for (size_t k = 0; k < c.entries.size(); k++) {
            entry(int(k), c.entries[k][0], c.entries[k][1]);
            plCaseSetU8(&hist(int(k)), CASE_ARG1, c.entries[k][2]);
        }
        LastTouchSide = c.lastSide;
        DirectionLine[1] = c.line;
        EXPECT_EQ(plCaseKeeperPassReceived(5), c.want) << int(c.lastSide) << " line " << c.line;
    }
    // The table's last row is still loaded and failed only because of its line at 10. Moving the
    // line back to -5000 leaves the person's depth as the deciding condition: -2048 is accepted,
    // -2049 is not.
    DirectionLine[1] = -5000.0f;
    mtPersons[5].pos[0] = -2049.0f;
    EXPECT_EQ(plCaseKeeperPassReceived(5), 0) << "too deep in his half";
    mtPersons[5].pos[0] = -2048.0f;
    EXPECT_EQ(plCaseKeeperPassReceived(5), 1);
    // Line and person go back to the centre for the challenge checks, which share the same person
    // 5.
    DirectionLine[1] = 0.0f;
    mtPersons[5].pos[0] = 0.0f;

    // A challenge won by 5's side (code 10 by 6) within three seconds.
    mtFramesPerSecond = 60;
    mtFrameCounter = 1000;
    // nextLen goes into the entry behind the challenge in the history, so it describes the pass
    // played before it. Lengths are squared: 4096 x 4096 = 16777216 is not yet long, one more is,
    // and turns the kind from 1 into 2.
    struct Kind { uint32_t wonFrame; uint32_t lastCode; uint8_t lane; uint32_t nextLen; uint8_t otherCode; int want; };
    const Kind kinds[] = {
        {820, 1, 2, 0, 0, 1},             // a pass in a free lane after it
        {819, 1, 2, 0, 0, 255},           // too long ago
        {820, 1, 3, 0, 0, 255},           // a closed lane
        {820, 1, 1, 16777217, 0, 2},      // the challenge followed a long pass
        {820, 1, 1, 16777216, 0, 1},
        {820, 1, 1, 0, 4, 255},           // the other side played in between
        {820, 1, 1, 0, 6, 1},             // ... but a contact of theirs is passed over
    };
    for (const Kind& k : kinds) {
        plRefCaseClear();
        // Counts the slots as they fill, because the optional case of the other side pushes the
        // challenge and the pass before it back by one: they sit in slots 1 and 2 without it, and
        // in 2 and 3 with it.
        int e = 0;
        entry(e++, 7, k.lastCode);
        plCaseSetU8(&hist(0), CASE_DIST2A, k.lane);
        if (k.otherCode) entry(e++, 14, k.otherCode);
        entry(e, 6, 10);
        hist(e).frameNo = k.wonFrame;
        entry(e + 1, 16, 1);
        plCaseSetU32(&hist(e + 1), CASE_FLAGSB, k.nextLen);
        // Only handed over, not checked; the calls further down pass a null pointer, so the query
        // has to accept that too.
        uint8_t flag = 0;
        EXPECT_EQ(plCaseChallengeKind(5, &flag), k.want) << k.wonFrame << " lane " << int(k.lane) << " other " << k.otherCode;
    }
    plRefCaseClear();
    EXPECT_EQ(plCaseChallengeKind(5, nullptr), 255) << "an empty history";
    // Not a pass last: the holder's running room decides, 0 without it.
    entry(0, 5, 4);
    // Code 15 counts as a won challenge just as code 10 does above, since the answers below are 0
    // and 1 and not 255. Frame 990 is ten frames back, well inside the three seconds.
    entry(1, 6, 15);
    hist(1).frameNo = 990;
    BallHolder = 5;
    ballAt(0.0f, 0.0f);
    place(14, 300.0f, 0.0f);  // right in front of him
    senses();
    EXPECT_EQ(plCaseChallengeKind(5, nullptr), 0);
    place(14, 0.0f, 5000.0f);
    // The opponent has moved out of the way, but the query sees that only once the cached sectors
    // are dropped and worked out again.
    senses();
    EXPECT_EQ(plCaseChallengeKind(5, nullptr), 1);
}

TEST_F(Situations, AttackBrokenAndTurnedAway) {
    mtFramesPerSecond = 60;
    mtFrameCounter = 2000;
    struct Case { float x; float entryX; uint32_t entryFrame; uint32_t code; int want; };
    // Ten seconds are 600 frames, so at frame 2000 an entry from 1400 counts and one from 1399 is
    // too old. The entry must also lie no farther forward than 8216 and carry code 4, and the
    // person himself must be in the box now: 10000 is inside, 9000 is not.
    const Case cases[] = {
        {10000, 8216, 1400, 4, 1}, {10000, 8217, 1400, 4, 0}, {10000, 8000, 1399, 4, 0},
        {10000, 8000, 1400, 5, 0}, {9000, 8000, 1400, 4, 0},  // not in the box
    };
    for (const Case& c : cases) {
        place(5, c.x, 0.0f);
        plRefCaseClear();
        // The latest entry is the same in all rows, his own from ten frames ago; the row's values
        // go into the older one behind it, which is the entry under test.
        entry(0, 5, 4);
        hist(0).x = 9500.0f;
        hist(0).frameNo = 1990;
        entry(1, 5, c.code);
        hist(1).x = c.entryX;
        hist(1).frameNo = c.entryFrame;
        EXPECT_EQ(plCaseAttackBroken(5), c.want) << c.x << " " << c.entryX << " " << c.entryFrame;
    }
    // Turned away with only his own entries: the block being formed gives the direction.
    PersonRecord* p = place(5, 0.0f, 0.0f);
    // place() leaves both directions as they were, so they are set here to give the turn a known
    // zero.
    p->refDir = p->facing = 0;
    plRefCaseClear();
    entry(0, 5, 4);
    plCaseSetU16(&mtPlayCase->current, CASE_ARG2, 20000);
    EXPECT_EQ(plCaseTurnedAway(), 2);
    // Exactly a quarter of a turn is not yet turned away; 20000 is beyond it.
    plCaseSetU16(&mtPlayCase->current, CASE_ARG2, 16384);
    EXPECT_EQ(plCaseTurnedAway(), 0);
    p->facing = 8193;
    // The direction goes back to the value that gave 2 above, so the new facing is the only
    // difference.
    plCaseSetU16(&mtPlayCase->current, CASE_ARG2, 20000);
    EXPECT_EQ(plCaseTurnedAway(), 0) << "running off his heading";
    // The direction still has to count for nothing once no entry says who played the ball.
    plRefCaseClear();
    EXPECT_EQ(plCaseTurnedAway(), 0) << "empty";
}

}  // namespace
