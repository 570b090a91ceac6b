// The ball-play decision tests: charging the ball, a clear lane to the ball's
// point, heading height soon, the reaction delay, the run speed the ball's
// landing allows and the hand-over of the ball to a team-mate.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/ai/touchcmd.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/later.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "match/control/padcontrol.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/playtests.h"
#include "match/teamai/teamai.h"
#include "match/teamai/teamroutines.h"
#include "../ai/teamfixture.h"

namespace {

// P = 5 of side 0 facing along +x towards the ball at the centre spot; the
// other side's chaser is 16; the jump ability is 0 unless a case sets it,
// so the reach heights are H(144) -116, H(256) -207, H(384) -310, H(448) -362.
class PlayTestsTest : public TeamPitch {
protected:
    void SetUp() override {
        TeamPitch::SetUp();
        for (uint8_t& t : LastToucherHistory) t = 255;
        taiSideActivePair[0][0] = 5;
        taiSideActivePair[1][0] = 16;
        ToucherStreak = 0;
    }
    static void path(float y) {
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) mtBall->predY[i] = y;
    }
};

TEST_F(PlayTestsTest, ChargeByBallHeightRunAndTheOpposingChaser) {
    struct Case {
        const char* what;
        int motion;
        float px, y;        // P's x; the ball's height all along its path
        float vy;
        int32_t run, ballSpeed;
        float ox;           // the other side's chaser's x on the line
        uint16_t dir;       // the direction argument
        int want;
    };
    const Case cases[] = {
        {"a low ball run at full speed from near", 17, -200, -28, 0, 6400, 3000, 6000, 0, 1},
        {"never in motion 20", 20, -200, -28, 0, 6400, 3000, 6000, 0, 0},
        {"a low ball below full speed", 17, -200, -28, 0, 6300, 3000, 6000, 0, 0},
        {"a low ball outrunning the runner", 17, -200, -28, 0, 6400, 6400, 6000, 0, 0},
        {"the opposing chaser within 3072", 17, -200, -28, 0, 6400, 3000, 2000, 0, 0},
        {"the opposing chaser within 1024", 17, -200, -28, 0, 6400, 3000, 600, 0, 0},
        {"a low ball too far to reach", 17, -400, -28, 0, 6400, 3000, 6000, 0, 0},
        {"a ball going over head height", 17, -200, -400, 0, 6400, 3000, 6000, 0, 0},
        {"a dropping ball within the charge radius", 17, -200, -200, 100, 6400, 3000, 6000, 0, 1},
        {"a rising ball", 17, -200, -200, -100, 6400, 3000, 6000, 0, 0},
        {"a dropping ball beyond 256", 17, -300, -200, 100, 6400, 3000, 6000, 0, 0},
        {"a fast ball off the wanted direction", 17, -200, -200, 100, 6400, 4000, 6000, 32768, 0},
        {"a slow ball off the wanted direction", 17, -200, -200, 100, 6400, 3000, 6000, 32768, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        stand(5, c.px, 0.0f);
        stand(16, c.ox, 0.0f);
        pitch::ballStill(0.0f, 0.0f);
        path(c.y);
        mtBall->pos[1] = c.y;
        mtBall->vertSpeed = c.vy;
        mtBall->speed = c.ballSpeed;
        mtBall->dir = 0;
        mtBall->meetX = mtBall->meetZ = 0.0f;
        refresh();
        mtPersons[5].motion->motionId = uint16_t(c.motion);
        mtPersons[5].runSpeed = c.run;
        EXPECT_EQ(taiShouldCharge(5, c.dir), c.want) << c.what;
    }
}

TEST_F(PlayTestsTest, PassLaneByModeAndWhoStandsInIt) {
    struct Case {
        const char* what;
        float ox, oz;       // the other side's chaser
        float mx, mz;       // P's nearest team-mate
        int want[3];        // modes 0 (the mate only), 1 (both), 2 (the chaser only)
    };
    const Case cases[] = {
        {"nobody near the lane", 6000, 3000, -2000, 3000, {1, 1, 1}},
        {"the chaser at the ball's point", 100, 0, -2000, 3000, {1, 0, 0}},
        {"the mate in the lane", 6000, 3000, -1000, 0, {0, 0, 1}},
        {"the mate close by, a little off the line", 6000, 3000, -1700, 100, {0, 0, 1}},
        {"the mate farther off and as far off the line", 6000, 3000, -900, 250, {1, 1, 1}},
        {"the mate beyond the ball", 6000, 3000, 1000, 0, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SetUp();
        stand(5, -2000.0f, 0.0f);
        stand(16, c.ox, c.oz);
        stand(6, c.mx, c.mz);
        pitch::ballStill(0.0f, 0.0f);
        refresh();
        SideNearestPair[0][0] = 5;  // the side's order to the ball: P, then his mate
        SideNearestPair[0][1] = 6;
        for (int mode = 0; mode < 3; mode++)
            EXPECT_EQ(taiIsPassLaneClear(5, mode, 0), c.want[mode]) << c.what << ", mode " << mode;
    }
}

TEST_F(PlayTestsTest, HeadBallSoonWithinTheAbilityScaledHeights) {
    struct Case {
        const char* what;
        float y;            // the ball's height along the path
        float vy;
        uint32_t jump;      // the 6-bit jump ability
        uint16_t facing;
        int want;
    };
    const Case cases[] = {
        {"a dropping ball at head height", -250, 400, 0, 0, 1},
        {"a taller jumper's head band starts higher", -250, 400, 63, 0, 0},
        {"a taller jumper meets a higher ball", -400, 400, 63, 0, 1},
        {"a ball too low", -150, 400, 0, 0, 0},
        {"a ball too high", -400, 400, 0, 0, 0},
        {"a ball not dropping fast enough", -250, 300, 0, 0, 0},
        {"facing off the ball's line", -250, 400, 0, 8192, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        stand(5, -100.0f, 0.0f);
        pitch::ballStill(-100.0f, 0.0f);  // the ball drops onto P's spot
        path(c.y);
        mtBall->pos[1] = c.y;
        mtBall->vertSpeed = c.vy;
        mtBall->speed = 3000;
        mtBall->dir = 0;
        ability(5, 9, 14, c.jump, 63);
        refresh();
        mtPersons[5].facing = c.facing;
        EXPECT_EQ(taiCanHeadBallSoon(5), c.want) << c.what;
    }
}

TEST_F(PlayTestsTest, ReactionDelayByThePressureOfTheOpposingChaser) {
    struct Case {
        const char* what;
        float ox;             // the other side's chaser on P's line
        uint16_t facing;
        uint8_t oppState, touches;
        int32_t lo, hi;       // the delay lies in [lo, hi)
        int draws;
    };
    // Reaction ability 0: random(99 x 8) after a close challenge, else random(99 x 2).
    const Case cases[] = {
        {"a close opponent ahead", -1700, 0, 1, 0, 768, 768 + 792, 1},
        {"a challenging opponent ahead", 4000, 0, 12, 0, 768, 768 + 792, 1},
        {"a close opponent behind", -2300, 0, 1, 0, 0, 198, 1},
        {"a distant opponent ahead", 4000, 0, 1, 0, 0, 198, 1},
        {"a repeated touch: no delay and no draw", 4000, 0, 1, 2, 0, 1, 0},
        {"a first touch only: the plain delay", 4000, 0, 1, 1, 0, 198, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        stand(5, -2000.0f, 0.0f);
        stand(16, c.ox, 0.0f);
        refresh();
        mtPersons[5].facing = c.facing;
        mtPersons[16].actionState = c.oppState;
        ToucherStreak = c.touches;
        mtSetRandomSeed(777);
        const int32_t v = taiReactionDelay(5);
        EXPECT_GE(v, c.lo) << c.what;
        EXPECT_LT(v, c.hi) << c.what;
        const uint32_t after = mtGetRandomSeed();
        mtSetRandomSeed(777);
        for (int i = 0; i < c.draws; i++) mtRandom(100);
        EXPECT_EQ(after, mtGetRandomSeed()) << c.what << ": the draw count";
    }
}

TEST_F(PlayTestsTest, RunSpeedLimitedToReachTheBallsLandingInTime) {
    stand(5, -1000.0f, 0.0f);
    pitch::ballStill(0.0f, 0.0f);
    path(-1000.0f);
    mtBall->vertSpeed = 100.0f;  // coming down
    for (int i = 0; i < BALL_PREDICT_STEPS; i++) mtBall->predVertSpeed[i] = 100;
    mtBall->predY[9] = -50.0f;   // below H(96) = -77 at step 9: ten steps to come down
    mtBall->scratch.x = 555.0f;
    refresh();
    // 1000 units in 2 + 10 steps at 256 per unit a step.
    EXPECT_EQ(taiLimitRunSpeed(5, 100000), 1000 * 256 / 12);
    EXPECT_EQ(taiLimitRunSpeed(5, 5000), 5000);
    EXPECT_EQ(mtBall->scratch.x, 555.0f) << "the ball's meet point is put back";
}

TEST_F(PlayTestsTest, TakerInRunUpOnlyInTheKickingWindowOfHisMotion) {
    struct Case {
        int motion, frame;
        uint8_t state;
        bool kicker;
        int want;
    };
    // A restart in midfield: only the motion's window counts; upper bounds exclusive.
    const Case cases[] = {
        {725, 29, 48, true, 0}, {725, 30, 48, true, 1}, {725, 45, 48, true, 1}, {725, 46, 48, true, 0},
        {725, 49, 50, true, 1}, {725, 50, 50, true, 0}, {729, 0, 48, true, 1},  {730, 35, 48, true, 1},
        {730, 36, 48, true, 0}, {730, 39, 50, true, 1}, {733, 29, 48, true, 0}, {734, 35, 48, true, 1},
        {734, 36, 48, true, 0}, {735, 50, 48, true, 1}, {735, 56, 48, true, 0}, {735, 59, 50, true, 1},
        {726, 40, 48, true, 0}, {732, 32, 48, true, 0}, {725, 35, 48, false, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        stand(5, -500.0f, 0.0f);
        RestartPoint[0] = RestartPoint[2] = 0.0f;
        SetPieceKicker = c.kicker ? 5 : 6;
        mtPersons[5].actionState = c.state;
        mtPersons[5].motion->motionId = uint16_t(c.motion);
        mtPersons[5].motion->frame = float(c.frame);
        EXPECT_EQ(taiIsTakerInRunUp(5), c.want) << c.motion << " frame " << c.frame << " state " << int(c.state);
    }
}

// A kicker waiting for the ball (5, side 0, in the pass state) of a computer
// side without pads (control byte 1), the ball loose at the centre spot and
// long since kicked by somebody else.
TEST_F(PlayTestsTest, MayLeavePlayByWhoRunsHimAndWhatTheBallDoes) {
    constexpr uint8_t kWait = 5, kNobody = 255;
    struct Case {
        const char* what;
        uint8_t state, control, formation;
        bool second, pad;       // the side's second man; a pad record drives him
        uint8_t holder, last;   // BallHolder; the last toucher
        bool guard;             // the reception guard (a ball in the air)
        float bx, bz;
        uint8_t situation, kind;
        int sinceKick;          // steps since the kick: -1 long ago, else steps(n) + extra below
        int extra;
        int want;
    };
    const Case cases[] = {
        {"a loose ball kicked long ago", kWait, 1, 13, false, false, 0, kNobody, false, 0, 0, 1, 0, -1, 0, 0},
        {"state 251 stays whatever the ball does", 251, 2, 13, false, false, 6, kNobody, true, 14000, 0, 7, 11, 2, 0, 0},
        {"a computer-run outfield man drops out", kWait, 2, 13, false, false, 0, kNobody, false, 0, 0, 1, 0, -1, 0, 1},
        {"... unless he is the side's second man", kWait, 2, 13, true, false, 0, kNobody, false, 0, 0, 1, 0, -1, 0, 0},
        {"... or the keeper", kWait, 2, 0, false, false, 0, kNobody, false, 0, 0, 1, 0, -1, 0, 0},
        {"... or the holder", kWait, 2, 13, false, false, 5, kNobody, false, 0, 0, 1, 0, -1, 0, 0},
        {"... or a pad drives him", kWait, 2, 13, false, true, 0, kNobody, false, 0, 0, 1, 0, -1, 0, 0},
        {"a pad's man keeps his kick", kWait, 0, 13, false, false, 0, kNobody, false, 0, 0, 1, 0, -1, 0, 0},
        {"the ball beyond x 13721", kWait, 1, 13, false, false, 5, kNobody, false, 13722, 0, 1, 0, -1, 0, 1},
        {"the ball on x 13721", kWait, 1, 13, false, false, 0, kNobody, false, -13721, 0, 1, 0, -1, 0, 0},
        {"the ball beyond z 8857", kWait, 1, 13, false, false, 5, kNobody, false, 0, -8858, 1, 0, -1, 0, 1},
        {"the ball on z 8857", kWait, 1, 13, false, false, 0, kNobody, false, 0, 8857, 1, 0, -1, 0, 0},
        {"situation 7", 65, 1, 13, false, false, 5, kNobody, false, 0, 0, 7, 0, -1, 0, 1},
        {"another restart situation", kWait, 1, 13, false, false, 0, kNobody, false, 0, 0, 3, 0, -1, 0, 0},
        {"just off a body: even his own touch", kWait, 1, 13, false, false, 0, 5, false, 0, 0, 1, 11, 2, 0, 1},
        {"off a body one step later", kWait, 1, 13, false, false, 0, 5, false, 0, 0, 1, 11, 2, 1, 0},
        {"his own kick just made", kWait, 1, 13, false, false, 0, 5, false, 0, 0, 1, 0, 2, 0, 0},
        {"the high-ball clearance keeps it from another holder", 65, 1, 13, false, false, 6, kNobody, true, 0, 0, 1,
         0, 2, 0, 0},
        {"the holder keeps it in the air", kWait, 1, 13, false, false, 5, kNobody, true, 0, 0, 1, 0, 2, 0, 0},
        {"another holder", kWait, 1, 13, false, false, 6, kNobody, false, 0, 0, 1, 0, -1, 0, 1},
        {"a ball in the air", kWait, 1, 13, false, false, 0, 5, true, 0, 0, 1, 0, -1, 0, 1},
        {"somebody else's kick just made", kWait, 1, 13, false, false, 0, 16, false, 0, 0, 1, 0, 2, 0, 1},
        {"somebody else's kick a step before", kWait, 1, 13, false, false, 0, 16, false, 0, 0, 1, 0, 2, 1, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        plPadControlReset();
        stand(5, -500.0f, 0.0f);
        PersonRecord& p = mtPersons[5];
        p.actionState = c.state;
        p.controlByte = c.control;
        p.formationPos = c.formation;
        taiSideActivePair[0][0] = 5;
        taiSideActivePair[0][1] = c.second ? 5 : 6;
        if (c.second) taiSideActivePair[0][0] = 6;
        if (c.pad) {
            PadControlRecords[0].padSlot = 0;
            PadControlRecords[0].team = p.team;
            PadControlRecords[0].person = 5;
        }
        BallHolder = c.holder;
        LastToucherHistory[0] = c.last;
        ReceptionGuard = c.guard ? 1 : 0;
        pitch::ballStill(c.bx, c.bz);
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        mtBall->touchKind = c.kind;
        BallTouchTimer = c.sinceKick < 0 ? float(FrameStepTable[32]) : float(mtSteps(c.sinceKick) + c.extra);
        EXPECT_EQ(taiMayLeavePlay(5), c.want) << c.what;
    }
    plPadControlReset();
}

}  // namespace

// P = 5 at (-3000, 0) and his mate M = 6 at (-600, 2000) go for a rolling pass
// (touch kind 1) at the centre spot; M's meet point is 600 off, P's 3000 and the
// opponent's 4000. Left alone M takes the ball over (he is more than 1536
// nearer and P stands 768 or more from him). The side's marking style decides
// whether the side's first nearest man, marking an opponent whose marking was
// released, keeps P on the ball.
TEST_F(PlayTestsTest, HandOverHeldBackByTheNearestMansReleasedMark) {
    struct Case {
        const char* what;
        int style;            // the team's marking style byte
        bool oppCase, ownCase; // the play-case bytes of the other and of P's side
        uint8_t nearest;      // the side's first nearest person
        uint8_t mark;         // that person's mark
        uint8_t state;        // the marked person's marking state
        uint16_t kind;        // the ball's touch kind
        int want;
    };
    const Case cases[] = {
        {"no mark", 0, false, false, 6, 0, 3, 1, 1},
        {"a released mark, style 0", 0, false, false, 6, 16, 3, 1, 0},
        {"a released mark, style 1", 1, false, false, 6, 16, 3, 1, 0},
        {"a mark still held", 1, false, false, 6, 16, 2, 1, 1},
        {"style 2 without the opponents' play case", 2, false, false, 6, 16, 3, 1, 1},
        {"style 2 with the opponents' play case", 2, true, false, 6, 16, 3, 1, 0},
        {"style 3 with the opponents' play case", 3, true, false, 6, 16, 3, 1, 0},
        {"style 3 with the own side's play case only", 3, false, true, 6, 16, 3, 1, 1},
        {"style 4 with the opponents' play case", 4, true, false, 6, 16, 3, 1, 1},
        {"the mark of somebody not first nearest", 0, false, false, 7, 0, 3, 1, 1},
        {"the first nearest 255 reads person 1", 0, false, false, 255, 16, 3, 1, 0},
        {"a mark byte of none is nobody", 0, false, false, 6, 23, 3, 1, 1},
        {"not a rolling pass and nobody holds", 0, false, false, 6, 16, 3, 5, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        stand(5, -3000.0f, 0.0f);
        stand(6, -600.0f, 2000.0f);
        stand(7, -5000.0f, -3000.0f);
        stand(16, 4000.0f, 0.0f);
        pitch::ballStill(0.0f, 0.0f);
        refresh();
        mtBall->touchKind = c.kind;
        BallHolder = 0;
        BallLandingPoint[0] = KickLandingPoint[0] = BALL_POINT_NONE;
        for (int i = 0; i < MT_PERSONS; i++) {
            mtPersons[i].fieldZone = uint8_t(c.style);
            mtPersons[i].markTarget = 0;
            mtPersons[i].actionState = ACT_1_RUN;
            mtPersons[i].resumeState = MT_RESUME_NONE;
            markState[i] = 0;
        }
        mtPlayCase->sideFlag[1] = c.oppCase ? 1 : 0;
        mtPlayCase->sideFlag[0] = c.ownCase ? 1 : 0;
        SideNearestPair[0][0] = c.nearest;
        SideNearestPair[0][1] = 7;
        mtPerson(c.nearest)->markTarget = c.mark;
        markState[16] = c.state;
        markState[0] = 3;  // index 0 is nobody: its byte must never count
        EXPECT_EQ(taiShouldHandOver(30, 5, 6, 16, 0.0f, 3000 * 3000, 600 * 600, 4000 * 4000, 20, 10), c.want)
            << c.what;
    }
}
