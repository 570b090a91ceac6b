// The match figures' observer on a scripted pitch: each case sets the match
// state a play leaves behind and checks what the observer makes of it.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstring>
#include <vector>

#include "match/core/motionctl.h"
#include "matchrun_stats.h"
#include "support/match.h"

namespace {

// A started match stood still in open play, the observer seeing it once.
class MatchObserver : public ::testing::Test {
protected:
    MatchFigures f;
    void SetUp() override {
        c9MatchStart(0, 1);
        c9StillAfterKickOff();
        mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        std::memset(mtPlayCase, 0, sizeof *mtPlayCase);
        LastToucherHistory[0] = 255;
        msReset(f);
        msObserveFrame(f);
    }
    // A play committed to the play case, as the commit leaves it; a pass
    // (code 1) names its receiver.
    void commit(uint32_t code, int person, uint8_t receiver = 0) {
        PlayCaseRecord& r = *mtPlayCase;
        std::memmove(&r.history[1], &r.history[0], 9 * sizeof(PlayCaseBlock));
        std::memset(&r.history[0], 0, sizeof(PlayCaseBlock));
        r.history[0].code = code;
        r.history[0].person = uint8_t(person);
        r.history[0].frameNo = ++frameNo;
        plCaseSetU8(&r.history[0], CASE_ARG0, receiver);
    }
    // Persons 1-11 on side 0, 12-22 on side 1, as at kick-off.
    static void sidesByBlock() {
        for (int i = 1; i <= 22; i++) mtPersons[i].side = uint8_t(i >= 12);
    }
    void moveBall(float x, float y, float z) {
        mtBall->pos[0] = x;
        mtBall->pos[1] = y;
        mtBall->pos[2] = z;
    }
    // The ball's path from x 13000 on, 100 high at z: over the +x goal line
    // between the posts when |z| is under 939, wide of them beyond.
    static void pathTo(float z) {
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) {
            mtBall->predX[i] = 13000.0f + 100.0f * float(i);
            mtBall->predY[i] = -100.0f;
            mtBall->predZ[i] = z;
        }
    }
    uint32_t frameNo = 1000;
};

// The restarts, fouls, offsides and goals are counted for the side the match
// names in its records when the situation starts.
TEST_F(MatchObserver, SituationsCountForTheirSide) {
    struct Case {
        const char* what;
        uint8_t situation;
        int person;  // the kicker or offender
        uint32_t MsSideFigures::*field;
        int side;
    };
    const Case cases[] = {
        {"throw-in", SIT_3_THROW_IN, 4, &MsSideFigures::throwIns, 0},
        {"corner", SIT_4_CORNER, 15, &MsSideFigures::corners, 1},
        {"goal kick", SIT_9_GOAL_KICK, 12, &MsSideFigures::goalKicks, 1},
        {"foul", SIT_6_FOUL_WHISTLE, 7, &MsSideFigures::fouls, 0},
        {"offside", SIT_12_FOUL_STOPPAGE, 20, &MsSideFigures::offsides, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        SetPieceKicker = uint8_t(c.person);
        refFoul.offender = uint8_t(c.person);
        refOffside.offender = uint8_t(c.person);
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        msObserveFrame(f);
        msObserveFrame(f);  // the situation going on is no second one
        EXPECT_EQ(f.side[c.side].*c.field, 1u) << c.what;
        EXPECT_EQ(f.side[c.side ^ 1].*c.field, 0u) << c.what;
    }
    // A corner that comes back from its scene is the same corner.
    SetUp();
    SetPieceKicker = 15;
    mtSetSeqState(SEQ_1_SITUATION, SIT_4_CORNER);
    msObserveFrame(f);
    mtSetSeqState(SEQ_1_SITUATION, SIT_26_CORNER_SCENE);
    msObserveFrame(f);
    mtSetSeqState(SEQ_1_SITUATION, SIT_4_CORNER);
    msObserveFrame(f);
    EXPECT_EQ(f.side[1].corners, 1u);
}

// A goal goes to the side attacking the end the ball is at, whichever group
// that is after the ends change; the shot before it was on target.
TEST_F(MatchObserver, GoalGoesToTheSideAttackingThatEnd) {
    for (int swapped = 0; swapped < 2; swapped++) {
        SetUp();
        for (int i = 1; i <= 22; i++) mtPersons[i].side = uint8_t((i >= 12) ^ swapped);
        commit(3, 9);  // person 9 shoots
        msObserveFrame(f);
        moveBall(-13000.0f, -28.0f, 0.0f);
        msObserveFrame(f);
        mtSetSeqState(SEQ_1_SITUATION, SIT_7_SCRIPTED_STOPPAGE);
        msObserveFrame(f);
        const int scorer = swapped ? 0 : 1;  // the side attacking -x
        EXPECT_EQ(f.side[scorer].goals, 1u) << "swapped " << swapped;
        EXPECT_EQ(f.side[scorer ^ 1].goals, 0u) << "swapped " << swapped;
        EXPECT_EQ(f.side[0].shots, 1u);
        EXPECT_EQ(f.side[0].shotsOnTarget, swapped ? 1u : 0u) << "only the shooter's own goal counts";
    }
    // After half time the blocks keep their ends and the teams change
    // blocks: persons 12-22 attack -x for team 0 now.
    SetUp();
    sidesByBlock();
    for (int i = 1; i <= 22; i++) mtPersons[i].team = uint8_t(i >= 12 ? 0 : 1);
    commit(3, 16);  // person 16 shoots at the -x goal
    msObserveFrame(f);
    moveBall(-13000.0f, -28.0f, 0.0f);
    msObserveFrame(f);
    mtSetSeqState(SEQ_1_SITUATION, SIT_7_SCRIPTED_STOPPAGE);
    msObserveFrame(f);
    EXPECT_EQ(f.side[0].goals, 1u) << "second half: team 0 attacks -x";
    EXPECT_EQ(f.side[1].goals, 0u);
    EXPECT_EQ(f.side[0].shotsOnTarget, 1u) << "the scorer's own shot is on target";
}

// Every goal the scorers put in is a shot on target, as real football counts
// it: the shot that crossed the line or went in off the keeper who saved it
// once, a touch the play records noted as no shot (a rebound, a ball turned
// in) as a shot of its own; a ball the defenders put into their own net,
// the keeper one going wide, is their own goal and no shot. Side 0 attacks
// +x at keeper 12.
TEST_F(MatchObserver, EveryGoalOfTheScorersIsAShotOnTarget) {
    struct Touch {
        float x;      // the ball's x as the touch is seen (z 0, 100 high)
        int toucher;  // 255 nobody new
    };
    struct Case {
        const char* what;
        int shooter;                // noted as shooting first, 0 nobody
        float pathZ;                // where the shot's path crossed the goal line
        std::vector<Touch> touches; // then, before the ball is in the net
        uint32_t shots, onTarget, ownGoals;
    };
    const Case cases[] = {
        {"a shot straight in", 9, 0.0f, {{13600.0f, 255}}, 1, 1, 0},
        {"a shot in off the keeper who met it", 9, 0.0f, {{13300.0f, 12}, {13600.0f, 255}}, 1, 1, 0},
        {"a shot going wide, in off the keeper", 9, 1500.0f, {{13300.0f, 12}, {13600.0f, 255}}, 1, 0, 1},
        {"a shot met by the keeper, the rebound turned in", 9, 0.0f, {{13300.0f, 12}, {13200.0f, 10}, {13600.0f, 255}}, 2, 2, 0},
        {"a shot met by the keeper, the shooter's rebound", 9, 0.0f, {{13300.0f, 12}, {13200.0f, 9}, {13600.0f, 255}}, 2, 2, 0},
        {"a ball turned in with no shot noted", 0, 0.0f, {{13200.0f, 10}, {13600.0f, 255}}, 1, 1, 0},
        {"a defender's own goal", 0, 0.0f, {{13200.0f, 14}, {13600.0f, 255}}, 0, 0, 1},
        {"a shot blocked into his own net", 9, 0.0f, {{12000.0f, 14}, {13600.0f, 255}}, 1, 0, 1},
        {"a shot met by the keeper, cleared into his own net", 9, 0.0f, {{13300.0f, 12}, {13200.0f, 14}, {13600.0f, 255}}, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        sidesByBlock();
        for (int i = 1; i <= 22; i++) mtPersons[i].team = uint8_t(i >= 12);
        mtPersons[12].formationPos = 0;
        mtPersons[14].formationPos = 3;
        moveBall(13000.0f, -100.0f, 0.0f);
        pathTo(c.pathZ);
        msObserveFrame(f);
        if (c.shooter) {
            LastToucherHistory[0] = uint8_t(c.shooter);
            commit(3, c.shooter);
            msObserveFrame(f);
        }
        for (const Touch& t : c.touches) {
            moveBall(t.x, -100.0f, 0.0f);
            if (t.toucher != 255) LastToucherHistory[0] = uint8_t(t.toucher);
            msObserveFrame(f);
        }
        mtSetSeqState(SEQ_1_SITUATION, SIT_7_SCRIPTED_STOPPAGE);
        msObserveFrame(f);
        EXPECT_EQ(f.side[0].goals, 1u) << c.what;
        EXPECT_EQ(f.side[0].shots, c.shots) << c.what;
        EXPECT_EQ(f.side[0].shotsOnTarget, c.onTarget) << c.what;
        EXPECT_EQ(f.side[1].ownGoals, c.ownGoals) << c.what;
        EXPECT_EQ(f.side[0].ownGoals, 0u) << c.what;
        EXPECT_EQ(f.side[1].shots + f.side[1].shotsOnTarget, 0u) << c.what;
    }
}

// A shot is on target when it crosses the goal line between the posts and
// under the bar, or the defending keeper saves it first (its path ran into
// the goal before he met it); wide, high, blocked
// or out of play it is not.
TEST_F(MatchObserver, ShotsOnTarget) {
    struct Case {
        const char* what;
        float x, y, z;    // where the ball is next (from x 13000)
        int toucher;      // the next toucher, 255 none
        float pathZ;      // where its path crossed the goal line before that
        bool onTarget;
    };
    const Case cases[] = {
        {"in between the posts", 13600.0f, -100.0f, 500.0f, 255, 500.0f, true},
        {"wide of the post", 13600.0f, -100.0f, 1500.0f, 255, 1500.0f, false},
        {"over the bar", 13600.0f, -800.0f, 0.0f, 255, 0.0f, false},
        {"saved by the keeper", 13300.0f, -100.0f, 200.0f, 12, 200.0f, true},
        {"going wide, touched by the keeper", 13300.0f, -100.0f, 1000.0f, 12, 1000.0f, false},
        {"blocked by a defender", 12000.0f, -28.0f, 0.0f, 14, 0.0f, false},
        {"touched by a team-mate", 12000.0f, -28.0f, 0.0f, 10, 0.0f, false},
    };
    for (const Case& c : cases) {
        SetUp();
        sidesByBlock();
        mtPersons[12].formationPos = 0;
        mtPersons[14].formationPos = 3;
        moveBall(13000.0f, -100.0f, 0.0f);
        pathTo(c.pathZ);
        msObserveFrame(f);
        commit(3, 9);
        msObserveFrame(f);
        moveBall(c.x, c.y, c.z);
        LastToucherHistory[0] = uint8_t(c.toucher);
        msObserveFrame(f);
        // Whatever follows does not change the shot's count.
        moveBall(13600.0f, -100.0f, 0.0f);
        LastToucherHistory[0] = 12;
        msObserveFrame(f);
        EXPECT_EQ(f.side[0].shots, 1u) << c.what;
        EXPECT_EQ(f.side[0].shotsOnTarget, c.onTarget ? 1u : 0u) << c.what;
    }
    // A shot that goes out of play ends unseen on target.
    SetUp();
    sidesByBlock();
    commit(3, 9);
    msObserveFrame(f);
    mtSetSeqState(SEQ_1_SITUATION, SIT_9_GOAL_KICK);
    msObserveFrame(f);
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    moveBall(13000.0f, -100.0f, 0.0f);
    msObserveFrame(f);
    moveBall(13600.0f, -100.0f, 0.0f);
    msObserveFrame(f);
    EXPECT_EQ(f.side[0].shotsOnTarget, 0u);
}

// A kick the kick state sends along a direction with nobody to receive it
// (its mode 5, a clearance or a ball up the pitch) is noted as a kick like a
// shot, but it is no attempt at goal; the same note from the shot state or
// from the kick state's other modes counts.
TEST_F(MatchObserver, ALongKickWithNoReceiverIsNoShot) {
    struct Case {
        const char* what;
        uint8_t state, kickMode;
        bool shot;
    };
    const Case cases[] = {
        {"clearance from the kick state", 5, 5, false},
        {"shot from the shot state", 4, 5, true},
        {"kick state, a mode aimed at a point", 5, 1, true},
    };
    for (const Case& c : cases) {
        SetUp();
        sidesByBlock();
        mtPersons[9].actionState = c.state;
        mtPersons[9].kickMode = c.kickMode;
        pathTo(0.0f);  // the kick's path runs into the goal
        commit(3, 9);
        msObserveFrame(f);
        EXPECT_EQ(f.side[0].shots, c.shot ? 1u : 0u) << c.what;
        // Nor is it followed as a shot: a keeper's touch after it saves nothing.
        mtPersons[12].formationPos = 0;
        LastToucherHistory[0] = 12;
        msObserveFrame(f);
        EXPECT_EQ(f.side[0].shotsOnTarget, c.shot ? 1u : 0u) << c.what;
    }
}

// A pass is complete when a team-mate takes the ball next; an opponent, the
// passer again or a stoppage end it incomplete. Plays that are no passes or
// no new commits are not counted.
TEST_F(MatchObserver, PassesAndTheirCompletion) {
    struct Case {
        const char* what;
        int next;        // the next holder, 0 none
        bool stoppage;
        bool completed;
    };
    const Case cases[] = {
        {"to a team-mate", 6, false, true},
        {"to an opponent", 17, false, false},
        {"back to the passer", 4, false, false},
        {"out of play", 0, true, false},
    };
    for (const Case& c : cases) {
        SetUp();
        BallHolder = 4;
        msObserveFrame(f);
        commit(1, 4, 6);
        BallHolder = 0;
        msObserveFrame(f);
        msObserveFrame(f);
        if (c.stoppage) mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
        msObserveFrame(f);
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        BallHolder = uint8_t(c.next ? c.next : 6);  // after a stoppage a mate's holding is no completion
        msObserveFrame(f);
        EXPECT_EQ(f.side[0].passesTried, 1u) << c.what;
        EXPECT_EQ(f.side[0].passesCompleted, c.completed ? 1u : 0u) << c.what;
    }
    // A receiver who never holds the ball but touches it, or plays it on at
    // once, got the pass; an opponent's touch or play took it.
    struct Touch {
        const char* what;
        int toucher;      // the next toucher, 0 none
        uint32_t played;  // the next play committed, 0 none
        int by;           // its player
        bool completed;
    };
    const Touch touches[] = {
        {"a mate's touch", 6, 0, 0, true},
        {"an opponent's touch", 17, 0, 0, false},
        {"a mate's first-time pass", 0, 1, 6, true},
        {"a mate's first-time shot", 0, 3, 6, true},
        {"an opponent's tackle", 0, 10, 17, false},
    };
    for (const Touch& c : touches) {
        SetUp();
        sidesByBlock();
        LastToucherHistory[0] = 4;
        commit(1, 4, 6);
        BallHolder = 0;
        msObserveFrame(f);
        msObserveFrame(f);
        if (c.toucher) LastToucherHistory[0] = uint8_t(c.toucher);
        if (c.played) commit(c.played, c.by, 9);
        msObserveFrame(f);
        EXPECT_EQ(f.side[0].passesTried, c.played == 1 ? 2u : 1u) << c.what << ": the first-time pass is one more";
        EXPECT_EQ(f.side[0].passesCompleted, c.completed ? 1u : 0u) << c.what;
    }
    SetUp();
    commit(4, 4);   // a dribble
    msObserveFrame(f);
    commit(10, 15);  // a tackle
    msObserveFrame(f);
    msObserveFrame(f);  // the same history seen again
    mtPlayCase->history[0].code = 1;  // rewritten in place: no new commit
    msObserveFrame(f);
    EXPECT_EQ(f.side[0].passesTried + f.side[1].passesTried, 0u);
    commit(1, 18, 20);
    msObserveFrame(f);
    EXPECT_EQ(f.side[1].passesTried, 1u);
}

// A play the match records as a pass but with nobody to receive it (its
// receiver byte 0 or 255: a throw-in or a keeper's kick from the hands aimed
// at no one, a long ball up the pitch) is a kick, not a pass tried; a pass
// of the same player still pending ends with it, counted for nobody.
TEST_F(MatchObserver, APlayWithNoReceiverIsNoPassTried) {
    struct Case {
        const char* what;
        uint8_t receiver;
        uint32_t tried;
    };
    const Case cases[] = {
        {"to a team-mate", 6, 1},
        {"to nobody (0)", 0, 0},
        {"to nobody (255)", 255, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        sidesByBlock();
        commit(1, 4, c.receiver);
        msObserveFrame(f);
        EXPECT_EQ(f.side[0].passesTried, c.tried) << c.what;
        // A team-mate's holding afterwards completes only a pass tried.
        BallHolder = 6;
        msObserveFrame(f);
        EXPECT_EQ(f.side[0].passesCompleted, c.tried) << c.what;
    }
    // The passer's pending pass is dropped by his receiverless kick, not
    // completed by the mate who then holds the ball.
    SetUp();
    sidesByBlock();
    commit(1, 4, 6);
    msObserveFrame(f);
    commit(1, 4, 255);
    msObserveFrame(f);
    BallHolder = 7;
    msObserveFrame(f);
    EXPECT_EQ(f.side[0].passesTried, 1u);
    EXPECT_EQ(f.side[0].passesCompleted, 0u);
}

// A kick launched to a receiver counts as a pass when it is struck (the
// match's tally), once: its own play record, whether a pass, the ball won or
// a kick at goal, adds no second pass nor a shot. Its completion follows as
// for any pass. A play by anybody else first means that record never came:
// the kicker's next pass record is a pass of its own.
TEST_F(MatchObserver, KickPassesCountAtTheirLaunchOnce) {
    struct Case {
        const char* what;
        uint32_t record;  // the kicker's play committed after the launch, 0 none
        int next;         // the next holder
        bool completed;
    };
    const Case cases[] = {
        {"recorded as a pass, to a mate", 1, 6, true},
        {"recorded as the ball won, to a mate", 10, 6, true},
        {"recorded as a kick at goal, to a mate", 3, 6, true},
        {"never recorded, to an opponent", 0, 17, false},
    };
    for (const Case& c : cases) {
        SetUp();
        BallHolder = 4;
        msObserveFrame(f);
        mtTallyPass(4, 6);
        BallHolder = 0;
        msObserveFrame(f);
        EXPECT_EQ(f.side[0].passesTried, 1u) << c.what << ": counted as it is struck";
        if (c.record) commit(c.record, 4, 6);
        msObserveFrame(f);
        BallHolder = uint8_t(c.next);
        msObserveFrame(f);
        EXPECT_EQ(f.side[0].passesTried, 1u) << c.what;
        EXPECT_EQ(f.side[0].passesCompleted, c.completed ? 1u : 0u) << c.what;
        EXPECT_EQ(f.side[0].shots, 0u) << c.what;
    }
    // The launch's record overwritten by an opponent's play: the kicker's
    // later pass record (a throw-in, say) is a second pass.
    SetUp();
    mtTallyPass(4, 6);
    msObserveFrame(f);
    commit(10, 17);
    msObserveFrame(f);
    commit(1, 4, 6);
    msObserveFrame(f);
    EXPECT_EQ(f.side[0].passesTried, 2u);
    // Each side's launches count for that side, a second kicker's launch
    // ending the first pass as played on by him.
    SetUp();
    sidesByBlock();
    mtTallyPass(4, 6);
    msObserveFrame(f);
    mtTallyPass(6, 9);
    msObserveFrame(f);
    mtTallyPass(15, 16);
    msObserveFrame(f);
    EXPECT_EQ(f.side[0].passesTried, 2u);
    EXPECT_EQ(f.side[1].passesTried, 1u);
    EXPECT_EQ(f.side[0].passesCompleted, 1u) << "4 to 6 taken by 6's kick; 6's pass ended by the opponents' kick";
}

// After half time the teams hold the other person blocks: a person's
// figures go to his team, not to his block.
TEST_F(MatchObserver, SecondHalfFiguresGoToTheTeamNotTheBlock) {
    for (int i = 1; i <= 22; i++) mtPersons[i].team = uint8_t((i >= 12 ? 0 : 1));
    BallHolder = 16;
    for (int k = 0; k < 10; k++) msObserveFrame(f);
    EXPECT_EQ(f.side[0].possessionFrames, 10u) << "person 16 plays for the first team now";
    EXPECT_EQ(f.side[1].possessionFrames, 0u);
    mtTallyPass(3, 4);
    msObserveFrame(f);
    EXPECT_EQ(f.side[1].passesTried, 1u);
    EXPECT_EQ(f.side[0].passesTried, 0u);
}

// A team's forward x follows the end it attacks: before half time team 0
// holds persons 1-11 (attacking +x), after it persons 12-22 (attacking -x).
TEST_F(MatchObserver, TeamForwardXFollowsTheEndAfterHalfTime) {
    struct Case {
        const char* what;
        bool swapped;  // the teams hold the other blocks
        int team;
        float x, forward;
    };
    const Case cases[] = {
        {"first half, team 0 near the far goal", false, 0, 12000.0f, 12000.0f},
        {"first half, team 1 near the far goal", false, 1, -12000.0f, 12000.0f},
        {"second half, team 0 near the far goal", true, 0, -12000.0f, 12000.0f},
        {"second half, team 1 near the far goal", true, 1, 12000.0f, 12000.0f},
        {"second half, team 0 in its own box", true, 0, 12000.0f, -12000.0f},
    };
    for (const Case& c : cases) {
        for (int i = 1; i <= 22; i++) mtPersons[i].team = uint8_t((i >= 12) != c.swapped ? 1 : 0);
        EXPECT_FLOAT_EQ(msTeamX(c.team, c.x), c.forward) << c.what;
    }
}

// Possession follows the last side with the ball under control and counts
// open play only; distance is what each person covers, a placement's jump
// aside; still runs end when the person moves or play stops.
TEST_F(MatchObserver, PossessionDistanceAndStillRuns) {
    BallHolder = 16;
    for (int k = 0; k < 10; k++) msObserveFrame(f);
    BallHolder = 0;
    for (int k = 0; k < 5; k++) msObserveFrame(f);  // still the last holder's side
    mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
    for (int k = 0; k < 7; k++) msObserveFrame(f);
    EXPECT_EQ(f.side[1].possessionFrames, 15u);
    EXPECT_EQ(f.side[0].possessionFrames, 0u);
    EXPECT_EQ(f.person[5].longestStill, 16u) << "open play only";  // the set-up frame and fifteen

    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    for (int k = 0; k < 30; k++) {
        mtPersons[5].pos[0] += 10.0f;  // 10 units a frame
        msObserveFrame(f);
    }
    EXPECT_NEAR(f.person[5].distance, 300.0, 0.01);
    mtPersons[5].pos[0] += 5000.0f;  // placed elsewhere
    msObserveFrame(f);
    EXPECT_NEAR(f.person[5].distance, 300.0, 0.01);
    for (int k = 0; k < 40; k++) msObserveFrame(f);
    EXPECT_EQ(f.person[5].longestStill, 40u);
    EXPECT_EQ(f.person[6].longestStill, 30u + 1u + 40u);
    int who = 0;
    uint32_t end = 0;
    EXPECT_NEAR(msLongestOutfieldStill(f, &who, &end), double(71) / f.fps, 1e-9);
    EXPECT_NE(who, 1);
    EXPECT_NE(who, 12);
    EXPECT_EQ(end, f.frames) << "the longest run reached the last frame";

    // A shorter run later leaves the longest run's end where it was.
    const uint32_t fortyEnd = f.frames;
    EXPECT_EQ(f.person[5].stillEnd, fortyEnd);
    mtPersons[5].pos[0] += 10.0f;
    msObserveFrame(f);
    for (int k = 0; k < 10; k++) msObserveFrame(f);
    EXPECT_EQ(f.person[5].stillEnd, fortyEnd);
}

// The longest restart: the frames the match stands in one free kick,
// throw-in, corner or goal kick, whichever it is; a scene shown on the way
// (a corner's) ends one run and the restart after it starts another, and
// the other situations (a foul's whistle, open play) are no restart.
TEST_F(MatchObserver, LongestRestartIsOneRestartsRun) {
    auto stand = [&](uint8_t situation, int frames) {
        mtSetSeqState(SEQ_1_SITUATION, situation);
        for (int k = 0; k < frames; k++) msObserveFrame(f);
    };
    stand(SIT_6_FOUL_WHISTLE, 50);
    EXPECT_EQ(f.longestRestart, 0u) << "a whistle is no restart";
    stand(SIT_2_FREE_KICK, 12);
    stand(SIT_1_OPEN_PLAY, 3);
    EXPECT_EQ(f.longestRestart, 12u);
    EXPECT_EQ(f.restartSituation, SIT_2_FREE_KICK);
    stand(SIT_4_CORNER, 8);
    stand(SIT_26_CORNER_SCENE, 40);
    stand(SIT_4_CORNER, 9);
    EXPECT_EQ(f.longestRestart, 12u) << "the scene splits the corner";
    stand(SIT_9_GOAL_KICK, 20);
    EXPECT_EQ(f.longestRestart, 20u) << "a goal kick straight after the corner is a restart of its own";
    EXPECT_EQ(f.restartSituation, SIT_9_GOAL_KICK);
    EXPECT_EQ(f.restartEnd, f.frames);
    stand(SIT_3_THROW_IN, 21);
    EXPECT_EQ(f.longestRestart, 21u);
    EXPECT_EQ(f.restartSituation, SIT_3_THROW_IN);
    const uint32_t end = f.restartEnd;
    stand(SIT_4_CORNER, 21);
    EXPECT_EQ(f.restartSituation, SIT_3_THROW_IN) << "as long is not longer: the first keeps it";
    EXPECT_EQ(f.restartEnd, end);
}

// A player sent off (out of play, parked off the pitch) or one off for
// treatment (his squad record unusable) stands still through the rest of
// the half without it counting: only a player in the game stands still.
TEST_F(MatchObserver, StillRunsCountOnlyPlayersInTheGame) {
    mtMotionCtrlSetInPlay(mtPersons[5].motion, 0);
    SquadParamRecord* sq = mtPersonSquad(&mtPersons[6]);
    ASSERT_NE(sq, nullptr);
    sq->usable = 0;
    for (int k = 0; k < 50; k++) msObserveFrame(f);
    EXPECT_EQ(f.person[5].longestStill, 1u) << "the set-up frame only";
    EXPECT_EQ(f.person[6].longestStill, 1u) << "the set-up frame only";
    EXPECT_EQ(f.person[7].longestStill, 51u);
    mtMotionCtrlSetInPlay(mtPersons[5].motion, 1);  // back on
    sq->usable = 1;
    for (int k = 0; k < 10; k++) msObserveFrame(f);
    EXPECT_EQ(f.person[5].longestStill, 10u);
    EXPECT_EQ(f.person[6].longestStill, 10u);
}

// Cards are counted as the referee gives them, by the squad of the side;
// a tackle when a player goes into the tackle state.
TEST_F(MatchObserver, CardsAndTacklesBySide) {
    mtPersons[19].actionState = ACT_12_TACKLE;
    msObserveFrame(f);
    msObserveFrame(f);
    mtPersons[19].actionState = ACT_1_RUN;
    msObserveFrame(f);
    mtPersons[19].actionState = ACT_12_TACKLE;
    mtPersons[3].actionState = ACT_12_TACKLE;
    msObserveFrame(f);
    EXPECT_EQ(f.side[1].tackles, 2u);
    EXPECT_EQ(f.side[0].tackles, 1u);
    mtSquad[MT_SQUAD_SLOTS + 3].yellowCards++;
    msObserveFrame(f);
    mtSquad[MT_SQUAD_SLOTS + 3].yellowCards++;
    mtSquad[2].redCard = 1;
    msObserveFrame(f);
    msObserveFrame(f);
    EXPECT_EQ(f.side[1].yellowCards, 2u);
    EXPECT_EQ(f.side[0].redCards, 1u);
    EXPECT_EQ(f.side[0].yellowCards + f.side[1].redCards, 0u);
}

// A player going into a header, a volley or first-time strike, or an aerial
// receive counts one attempt of that kind for his side; moving between two
// states of one kind (36 to its quick form 37, 38 to the volley 33) is the
// same attempt, and the header state's landing recovery is no header.
TEST_F(MatchObserver, BallsInTheAirCountEachAttemptOnce) {
    struct Step { uint8_t state; uint16_t step; };
    struct Case {
        const char* what;
        int person;
        std::vector<Step> road;
        uint32_t headers, volleys, receives;
    };
    const Case cases[] = {
        {"a header", 9, {{1, 0}, {34, 0}, {34, 1}, {34, 2}, {1, 0}}, 1, 0, 0},
        {"a header for the second group", 20, {{1, 0}, {34, 1}, {1, 0}}, 1, 0, 0},
        {"the landing recovery", 9, {{3, 0}, {34, 128}, {1, 0}}, 0, 0, 0},
        {"two headers", 4, {{1, 0}, {34, 0}, {16, 0}, {34, 0}}, 2, 0, 0},
        {"a receive that turns quick, then a first-time strike", 15,
         {{27, 0}, {36, 0}, {37, 0}, {40, 0}, {33, 0}, {1, 0}}, 0, 1, 1},
        {"each strike state", 8,
         {{1, 0}, {30, 0}, {1, 0}, {31, 0}, {1, 0}, {32, 0}, {1, 0}, {33, 0}, {1, 0}, {38, 0}, {1, 0},
          {39, 0}, {1, 0}, {40, 0}, {1, 0}, {41, 0}, {1, 0}, {66, 0}, {1, 0}},
         0, 9, 0},
        {"a receive headed on in the first-time state", 6, {{1, 0}, {37, 3}, {38, 3}, {1, 0}, {36, 3}}, 0, 1, 2},
        {"a state of no air kind", 5, {{1, 0}, {35, 0}, {42, 0}, {12, 0}, {1, 0}}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        for (const Step& s : c.road) {
            mtPersons[c.person].actionState = s.state;
            mtPersons[c.person].actionStep = s.step;
            msObserveFrame(f);
            msObserveFrame(f);  // staying in it is no second one
        }
        const MsSideFigures& mine = f.side[msSideOf(c.person)];
        const MsSideFigures& theirs = f.side[msSideOf(c.person) ^ 1];
        EXPECT_EQ(mine.headersStarted, c.headers) << c.what;
        EXPECT_EQ(mine.volleys, c.volleys) << c.what;
        EXPECT_EQ(mine.aerialReceives, c.receives) << c.what;
        EXPECT_EQ(theirs.headersStarted + theirs.volleys + theirs.aerialReceives, 0u) << c.what;
    }
}

// Crosses, clearance kicks and balls headed come from the match's tally:
// the figures count what it gained since the frame before, by group, so a
// tally already holding counts when the figures start adds nothing.
TEST_F(MatchObserver, LaunchesComeFromTheTally) {
    mtTally.count[TALLY_CROSS][0] += 3;
    mtTally.count[TALLY_HEADER][1] += 2;
    msReset(f);
    msObserveFrame(f);
    EXPECT_EQ(f.side[0].crosses + f.side[1].headersStruck, 0u) << "counts from before the figures started";
    mtTally.count[TALLY_CROSS][1] += 1;
    mtTally.count[TALLY_CLEARANCE][0] += 2;
    msObserveFrame(f);
    mtTally.count[TALLY_HEADER][0] += 1;
    mtTally.headersInBox[0] += 1;
    mtTally.count[TALLY_HEADER][1] += 1;
    msObserveFrame(f);
    msObserveFrame(f);
    EXPECT_EQ(f.side[0].crosses, 0u);
    EXPECT_EQ(f.side[1].crosses, 1u);
    EXPECT_EQ(f.side[0].clearances, 2u);
    EXPECT_EQ(f.side[1].clearances, 0u);
    EXPECT_EQ(f.side[0].headersStruck, 1u);
    EXPECT_EQ(f.side[1].headersStruck, 1u);
    EXPECT_EQ(f.side[0].headersInBox, 1u);
    EXPECT_EQ(f.side[1].headersInBox, 0u);
}

}  // namespace
