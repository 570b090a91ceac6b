// Match snapshots and the rewind ring, and the determinism of a restored match.
#include <gtest/gtest.h>

#include "match/camera/camrandom.h"

#include <cstring>
#include <iterator>
#include <memory>
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "match/actions/basic/penalty.h"
#include "match/actions/defend/chasedecide.h"
#include "match/actions/keeper/keeperhandling.h"
#include "match/camera/camview.h"
#include "match/camera/director.h"
#include "match/core/restartsteps.h"
#include "runtime/view.h"
#include "match/actions/pass/passkick.h"
#include "match/control/padcommand.h"
#include "match/core/keeperbytes.h"
#include "match/teamai/kickoffsit.h"
#include "match/ai/behaviour.h"
#include "match/ai/markpos.h"
#include "match/camera/camera.h"
#include "match/camera/records/eventlog.h"
#include "match/camera/records/stats.h"
#include "match/camera/records/records.h"
#include "match/camera/replay/replaydirector.h"
#include "match/camera/replay/replay.h"
#include <cstdint>
#include "match/camera/aireads/aiflags.h"    // aiHoldTime, aiOpenSpace, aiCaseCountdown
#include "match/camera/aireads/teamlines.h"  // the team lines
#include "match/setpiece/teamstep.h"
#include "match/control/queries/sector.h"
#include "match/core/framepoint.h"
#include "match/core/persontest.h"
#include "match/control/control.h"
#include "match/control/padcontrol.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/foul.h"
#include "match/core/goal.h"
#include "match/core/offside.h"
#include "match/core/officials.h"
#include "match/core/sharedwords.h"
#include "match/core/openplay.h"
#include "match/core/modefiverules.h"
#include "match/core/motionctl.h"
#include "match/core/rewind.h"
#include "match/camera/scenecam.h"
#include "match/core/snapshot.h"
#include "match/scenes/programs/framepoints.h"
#include "runtime/file.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/core/later.h"
#include "match/core/scenebytes.h"
#include "match/scenes/camera/modes.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/personroutines.h"
#include "match/scenes/framework/proplists.h"
#include "match/scenes/framework/subnote.h"
#include "match/scenes/programs/goalscene.h"
#include "match/scenes/programs/offsidescene.h"
#include "match/teamai/press.h"
#include "match/teamai/cpucommand.h"
#include "match/teamai/refcalls.h"  // DirectionLine: each side's line
#include "match/ai/sidelead.h"         // SideLeadPlayer
#include "match/teamai/holdersit.h"    // taiBallLowAtReach
#include "match/teamai/secondactive.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/setters.h"  // aiBallIsPlayableHigh
#include "match/teamai/runangle.h"     // aiCutInCheck, aiOppKeeperOffLine
#include "match/teamai/release.h"  // sidePlanCount
#include "match/teamai/smalltests.h"  // taiHasBallControl
#include "match/actions/strike/strikearrival.h"  // actTryStrikeOnArrival
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/view.h"
#include "match/core/random.h"
#include "match/core/situation.h"
#include "support/match.h"
#include "match/scenes/camera/modes.h"
#include "match/scenes/camera/shots.h"
#include "ui/camdir.h"

namespace {

// Plays until the match is in open play with the clock running.
MatchRun startInPlay(uint32_t extraFrames) {
    c9MatchStart(0, 1);
    MatchRun run;
    while (run.frames < 20000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtClockRunning)) c9MatchFrame(run);
    for (uint32_t i = 0; i < extraFrames; i++) c9MatchFrame(run);
    return run;
}

// What a frame decided: the seed, the sequence, the ball and every person.
std::vector<uint8_t> frameTrace() {
    std::vector<uint8_t> t;
    auto add = [&t](const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        t.insert(t.end(), b, b + n);
    };
    const uint32_t seed = mtGetRandomSeed();
    add(&seed, 4);
    add(mtSeqStatePtr(), MT_SEQ_LEVELS);
    add(&mtFrameCounter, 4);
    add(&mtRemainingTicks, 4);
    add(&BallOwner, 1);
    add(&BallHolder, 1);
    add(mtBall->pos, sizeof mtBall->pos);
    add(&mtBall->speed, 4);
    add(&mtBall->dir, 2);
    add(&mtBall->state, 1);
    add(&refFoulFlag, 1);
    // The decisions the ball and the referee keep.
    add(LastToucherHistory, sizeof LastToucherHistory);
    add(LastToucherAges, sizeof LastToucherAges);
    add(&CameraFollowState, 1);
    add(&KickMomentTimer, 4);
    add(&BallTouchTimer, 4);
    add(BallLandingPoint, sizeof BallLandingPoint);
    add(KickLandingPoint, sizeof KickLandingPoint);
    add(&mtBall->touchKind, 2);
    add(&mtBall->spin, 4);
    add(&mtBall->curveCounter, 2);
    add(&mtGoal, sizeof mtGoal);
    add(&refFoul, sizeof refFoul);
    add(&refOffside, sizeof refOffside);
    add(&refAdvantage, sizeof refAdvantage);
    add(&mtSituationTimer, 4);
    for (const PersonRecord& p : mtPersons) {
        add(p.pos, sizeof p.pos);
        add(&p.facing, 2);
        add(&p.actionState, 1);
        add(&p.actionStep, 2);
        add(&p.behaviour, 1);
        add(&p.runSpeed, 4);
        add(&p.controlByte, 1);
        if (p.motion) {
            add(&p.motion->motionId, 2);
            add(&p.motion->frame, 4);
        }
    }
    add(MatchInputBlock, sizeof MatchInputBlock);
    return t;
}

// The headless match has no team AI yet, so the test plays the ball itself:
// a kick of a window's own direction, speed and lift from a person put
// beside the ball, the same in the first run and the rerun.
void kickForWindow(uint32_t w) {
    // Only in open play: a kick into a restart's set-up would take the ball
    // from the taker, which no player can do.
    if (mtGetSeqState(SEQ_0_STAGE) != STAGE_4_IN_PLAY || mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY) return;
    const int p = 1 + int(w % 22);
    mtPersons[p].pos[0] = mtBall->pos[0];
    mtPersons[p].pos[2] = mtBall->pos[2] + 100.0f;
    ballKick(uint32_t(p), (w * 9973u) & 0xffffu, 2000 + int32_t(w * 397 % 5000), int32_t(w * 13 % 60), 0);
}

// A made-up pad recording: the frame's number spread over the eight slots.
void padsForFrame(uint32_t f) {
    uint8_t* block = reinterpret_cast<uint8_t*>(MatchInputBlock);
    for (int s = 0; s < PAD_INPUT_SLOTS; s++)
        for (int b = 0; b < int(sizeof(PadInputSlot)); b++) block[s * sizeof(PadInputSlot) + b] = uint8_t(f * 7 + s * 31 + b);
}

std::unique_ptr<MatchSnapshot> newSnapshot() { return std::make_unique<MatchSnapshot>(); }

// Names the records two snapshots differ in, "" when they are the same;
// leaving out the view skips what the director has filmed since.
std::string snapshotDifference(const MatchSnapshot& x, const MatchSnapshot& y, bool leaveOutView = false) {
    const uint8_t* a = reinterpret_cast<const uint8_t*>(&x);
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&y);
    std::string where;
    for (uint32_t i = 0; i < sizeof(MatchSnapshot) && where.size() < 600; i++)
        if (a[i] != b[i]) {
            uint32_t within = 0;
            const std::string name = mtSnapshotBlockAt(i, &within);
            if (leaveOutView && (name == "sysView" || name == "sysViewFlags")) continue;
            where += " " + name + "+" + std::to_string(within);
        }
    return where;
}

TEST(MatchSnapshot, LayoutFitsAndHeaderIsWritten) {
    EXPECT_EQ(sizeof(MatchSnapshot), 69168u);
    EXPECT_LE(mtSnapshotUsedBytes(), MT_SNAPSHOT_DATA);
    startInPlay(100);
    auto s = newSnapshot();
    ASSERT_EQ(mtSaveSnapshot(s.get(), 0), 1);
    EXPECT_EQ(s->size, MT_SNAPSHOT_BYTES);
    EXPECT_EQ(s->valid, 1u);
    EXPECT_EQ(s->seed, mtGetRandomSeed());
}

// Save, change the match by playing on and by hand, restore: the match is the
// saved one again, and a second snapshot is the first byte for byte.
TEST(MatchSnapshot, RoundTripBringsBackTheSavedMatch) {
    MatchRun run = startInPlay(300);
    auto s = newSnapshot();
    ASSERT_EQ(mtSaveSnapshot(s.get(), 0), 1);
    const std::vector<uint8_t> before = frameTrace();
    const PersonRecord p5 = mtPersons[5];
    // A chase's press mark, which the cover reads in later frames: taken as
    // saved, since playing on may set it.
    const uint8_t press = PressSlotTable[20];

    for (int i = 0; i < 400; i++) c9MatchFrame(run);
    mtPersons[5].pos[0] = 1234.0f;
    mtPersons[5].actionState = 99;
    mtBall->pos[2] = -777.0f;
    mtSetRandomSeed(0xdeadbeef);
    mtSetSeqState(SEQ_1_SITUATION, SIT_7_SCRIPTED_STOPPAGE);
    refAdvantage = RefAdvantageRecord{};
    mtSquad[3].yellowCards = 2;
    // The referee's tallies come after the build's own fields.
    const int16_t fouls = mtSquad[3].committedFouls;
    const uint8_t level = mtSquad[40].levelByte;
    mtSquad[3].committedFouls = int16_t(fouls + 3);
    mtSquad[40].levelByte = uint8_t(level + 1);
    const uint8_t tactic0 = mtGetSideTacticRecord(1)[4];
    mtGetSideTacticRecord(1)[4] = uint8_t(tactic0 + 1);
    const uint8_t attends = mtPersonGetAttendTarget(7);
    mtPersonAttendTo(7, attends + 3);
    PressSlotTable[20] = uint8_t(press + 2);
    ASSERT_NE(frameTrace(), before);

    ASSERT_EQ(mtRestoreSnapshot(s.get(), 0, 0), 1);
    EXPECT_EQ(frameTrace(), before);
    EXPECT_EQ(mtPersons[5].pos[0], p5.pos[0]);
    EXPECT_EQ(mtPersons[5].actionState, p5.actionState);
    EXPECT_EQ(mtSquad[3].yellowCards, 0);
    EXPECT_EQ(mtSquad[3].committedFouls, fouls);
    EXPECT_EQ(mtSquad[40].levelByte, level);
    EXPECT_EQ(mtGetSideTacticRecord(1)[4], tactic0);
    EXPECT_EQ(mtPersonGetAttendTarget(7), attends);
    EXPECT_EQ(PressSlotTable[20], press);
    EXPECT_EQ(mtGetRandomSeed(), s->seed);
    // The director filmed the frames played since: only a restore in mode 2
    // brings the view back as well, and with it the snapshot is the saved one.
    ASSERT_EQ(mtRestoreSnapshot(s.get(), 2, 0), 1);
    auto again = newSnapshot();
    ASSERT_EQ(mtSaveSnapshot(again.get(), 0), 1);
    EXPECT_EQ(std::memcmp(s.get(), again.get(), sizeof(MatchSnapshot)), 0) << snapshotDifference(*s, *again);
}

// Live play gives the 22 persons their statistics indexes, and a snapshot
// carries the records' running state: what the walker has yet to read, the
// status bytes the managers read, the index tables and the report's length.
TEST(MatchSnapshot, RecordsRunningStateComesBackAndPersonsKeepTheirIndexes) {
    startInPlay(200);
    for (int i = 1; i <= 22; i++) {
        const PersonRecord& p = mtPersons[i];
        const int k = recGetSlotStats(p.team, p.squadSlot);
        EXPECT_GE(k, 0) << "person " << i;
        EXPECT_LT(k, REC_PLAYER_RECORDS) << "person " << i;
        EXPECT_EQ(recGetSlotPerson(p.team, p.squadSlot), i);
        EXPECT_EQ(recGetTeamPlayers(p.team)[k].person, &p) << "person " << i;
        EXPECT_EQ(p.matchRecord, k);
    }
    auto s = newSnapshot();
    ASSERT_EQ(mtSaveSnapshot(s.get(), 0), 1);
    const PersonRecord& p7 = mtPersons[7];
    const int8_t status = recGetPlayerStatusByte(p7.team, p7.squadSlot);
    const MatchStatsRecord kept = recStats;
    const MatchEventRecord event = recRing.rec[3];
    const int k7 = recGetSlotStats(p7.team, p7.squadSlot);
    const uint8_t minuteOn = recGetTeamPlayers(p7.team)[k7].minuteOn;

    recAddStatusByte(p7.team, p7.squadSlot, status > 0 ? -40 : 40);
    recStats.walker.cursor = uint16_t((recStats.walker.cursor + 7) % REC_EVENTS);
    recStats.quarter[1][2][0][1] = uint8_t(kept.quarter[1][2][0][1] + 5);
    recStats.tags[0][4] = uint8_t(kept.tags[0][4] + 9);
    // The abandoned play reported on past the saved end.
    recStats.reportLength = uint16_t(kept.reportLength + 3);
    std::memset(recStats.report + kept.reportLength * 4, 7, 12);
    recStats.passChainLength = uint16_t(kept.passChainLength + 2);
    recStats.playList[0][kept.passChainLength] = 0x55;
    recRing.rec[3].kind = uint8_t(event.kind + 1);
    recSetSlotStats(p7.team, p7.squadSlot, 17);
    recGetTeamPlayers(p7.team)[k7].minuteOn = 88;
    recPersonWear[7] = recPersonWear[7] + 3;

    ASSERT_EQ(mtRestoreSnapshot(s.get(), 0, 0), 1);
    EXPECT_EQ(recGetPlayerStatusByte(p7.team, p7.squadSlot), status);
    EXPECT_EQ(recStats.walker.cursor, kept.walker.cursor);
    EXPECT_EQ(recStats.quarter[1][2][0][1], kept.quarter[1][2][0][1]);
    EXPECT_EQ(recStats.tags[0][4], kept.tags[0][4]);
    EXPECT_EQ(recStats.reportLength, kept.reportLength);
    for (int b = 0; b < 12; b++) EXPECT_EQ(recStats.report[kept.reportLength * 4 + b], 0) << "report byte " << b;
    EXPECT_EQ(recStats.passChainLength, kept.passChainLength);
    EXPECT_EQ(recStats.playList[0][kept.passChainLength], 0) << "nothing past the restored chain";
    EXPECT_EQ(recRing.rec[3].kind, event.kind);
    EXPECT_EQ(recGetSlotStats(p7.team, p7.squadSlot), k7);
    EXPECT_EQ(recGetTeamPlayers(p7.team)[k7].minuteOn, minuteOn);
    EXPECT_EQ(recGetTeamPlayers(p7.team)[k7].person, &mtPersons[7]) << "linked again";
    auto again = newSnapshot();
    ASSERT_EQ(mtSaveSnapshot(again.get(), 0), 1);
    // A restore in mode 0 leaves the view the director has moved since.
    EXPECT_EQ(snapshotDifference(*s, *again, true), "");
}

TEST(MatchSnapshot, InvalidSnapshotChangesNothing) {
    startInPlay(50);
    auto s = newSnapshot();
    ASSERT_EQ(mtSaveSnapshot(s.get(), 0), 1);
    MatchRun run;
    for (int i = 0; i < 60; i++) c9MatchFrame(run);
    const std::vector<uint8_t> now = frameTrace();
    struct Case {
        uint32_t valid, size;
    };
    const Case cases[] = {{0, MT_SNAPSHOT_BYTES}, {1, 0}, {1, MT_SNAPSHOT_BYTES - 4}};
    for (const Case& c : cases) {
        s->valid = c.valid;
        s->size = c.size;
        EXPECT_EQ(mtRestoreSnapshot(s.get(), 0, 0), 0) << c.valid << " " << c.size;
        EXPECT_EQ(frameTrace(), now) << c.valid << " " << c.size;
    }
    EXPECT_EQ(mtRestoreSnapshot(nullptr, 0, 0), 0);
}

// The seed comes back, so the draws after a restore are those after the save.
TEST(MatchSnapshot, DrawsAfterRestoreRepeat) {
    startInPlay(20);
    auto s = newSnapshot();
    ASSERT_EQ(mtSaveSnapshot(s.get(), 0), 1);
    std::vector<int32_t> first, second;
    // The cameras' generator too: a stoppage camera's draw decides how long
    // a foul settles.
    for (int i = 0; i < 16; i++) first.push_back(mtRandom(1000) * 1000 + camRandom(1000));
    ASSERT_EQ(mtRestoreSnapshot(s.get(), 0, 0), 1);
    for (int i = 0; i < 16; i++) second.push_back(mtRandom(1000) * 1000 + camRandom(1000));
    EXPECT_EQ(first, second);
}

// Words the match reads frames after they were written: the penalty's, the
// last answers a later reader takes as they stand, and the hold of play.
struct CarriedWord {
    const char* name;
    void* at;
    size_t size;
    bool startClears = true;  // false: the match's own step sets it before it is read
};
const CarriedWord kCarriedWords[] = {
    {"penaltyGo", &penaltyGo, 1},
    {"penaltyTimer", &penaltyTimer, 4},
    {"penaltyAimCode", &penaltyAimCode, 1},
    {"penaltyOnTarget", &penaltyOnTarget, 1},
    {"gStrikeEventFrame", &gStrikeEventFrame, 1},
    {"penaltyShootoutKick", &penaltyShootoutKick, 1},
    {"penaltyShootoutPoseA", &penaltyShootoutPoseA, 1},
    {"penaltyShootoutPoseB", &penaltyShootoutPoseB, 1},
    {"BodyPoint", BodyPoint, sizeof BodyPoint},
    {"MarkPointX", &MarkPointX, 4},
    {"MarkPointZ", &MarkPointZ, 4},
    {"aiPointX", &aiPointX, 4},
    {"aiPointZ", &aiPointZ, 4},
    {"ForcedDirCode", &ForcedDirCode, 4},
    {"AimStickPeak", &AimStickPeak, 1},
    {"ballZone", &ballZone, 4},
    {"KeeperReachDist", &KeeperReachDist, 4},
    {"BallHoldLevel", &BallHoldLevel, 1},
    {"LastKickKind", &LastKickKind, 1},
    {"aiHoldTime", &aiHoldTime, 1},
    {"sidePlanCount", sidePlanCount, sizeof sidePlanCount},  // the kicks toward a team-mate per side
    {"TeamFocusPoint", TeamFocusPoint, sizeof TeamFocusPoint},
    {"RestartPlacedOnce", &RestartPlacedOnce, 1, false},  // the kick-off's first step clears it
    // The goal scene's words and the scene records a snapshot may fall in.
    {"GoalLastCelebration", &GoalLastCelebration, 1, false},  // the start sets "none chosen"
    {"GoalCelebrationCategory", &GoalCelebrationCategory, 1},
    {"GoalNameCountdown", &GoalNameCountdown, 2},
    {"GoalSceneFrame", &GoalSceneFrame, 4},
    {"GoalSceneLength", &GoalSceneLength, 4},
    {"SceneActors", SceneActors, sizeof SceneActors},
    {"CelebrationState", &CelebrationState, sizeof CelebrationState, false},  // the start wants no scene motions
    {"ScenePersonMask", &ScenePersonMask, 4},
    {"SceneSkipPads", &SceneSkipPads, 4},
    {"OffsideSceneWork", &OffsideSceneWork, sizeof OffsideSceneWork},
    {"ScenePropLoadState", &ScenePropLoadState, 1},
    {"CameraCue", &CameraCue, 1},  // the restart camera's cue
    {"rpCursor", &rpCursor, sizeof rpCursor, false},  // the kick-off resets the ring; the offside marks read it
};
// Fills every carried word with its own bytes.
void scribbleCarriedWords(uint8_t seed) {
    for (size_t w = 0; w < std::size(kCarriedWords); w++)
        for (size_t b = 0; b < kCarriedWords[w].size; b++)
            static_cast<uint8_t*>(kCarriedWords[w].at)[b] = uint8_t(seed + 37 * w + 11 * b + 1);
}

TEST(MatchSnapshot, RestoreBringsBackTheCarriedWords) {
    startInPlay(20);
    scribbleCarriedWords(3);
    std::vector<std::vector<uint8_t>> saved;
    for (const CarriedWord& w : kCarriedWords) {
        const auto* b = static_cast<const uint8_t*>(w.at);
        saved.emplace_back(b, b + w.size);
    }
    auto s = newSnapshot();
    ASSERT_EQ(mtSaveSnapshot(s.get(), 0), 1);
    scribbleCarriedWords(90);
    ASSERT_EQ(mtRestoreSnapshot(s.get(), 0, 0), 1);
    for (size_t w = 0; w < std::size(kCarriedWords); w++)
        EXPECT_EQ(std::memcmp(kCarriedWords[w].at, saved[w].data(), kCarriedWords[w].size), 0) << kCarriedWords[w].name;
    for (const CarriedWord& w : kCarriedWords) std::memset(w.at, 0, w.size);  // none is left for the tests after
}

// The offside signal holds its scene two seconds. A snapshot taken part way
// through it and restored after the scene moved on plays the rest of the two
// seconds again, not a scene that already counted them.
TEST(MatchSnapshot, SignalSceneRestoredMidwayHoldsItsSecondsAgain) {
    MatchRun run = startInPlay(300);
    ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_1_OPEN_PLAY);
    const uint32_t hold = 2u * uint32_t(mtFramesPerSecond);
    struct Case {
        uint32_t framesDone;
    };
    const Case cases[] = {{0}, {hold / 2}, {hold - 2}};
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_1_SITUATION, SIT_27_RANDOM_POST_STOPPAGE);
        mtSetSeqState(SEQ_2_STEP, 3);
        OffsideSceneWork = OffsideSceneWorkRecord{};
        OffsideSceneWork.signalSub = 4;
        OffsideSceneWork.frames = c.framesDone;
        std::memset(MatchInputBlock, 0, sizeof MatchInputBlock);
        auto s = newSnapshot();
        ASSERT_EQ(mtSaveSnapshot(s.get(), 0), 1);
        // Frames of the signal left: the step moves on once they are played.
        auto framesLeft = [&run] {
            uint32_t n = 0;
            while (n < 1000 && mtGetSeqState(SEQ_1_SITUATION) == SIT_27_RANDOM_POST_STOPPAGE && mtGetSeqState(SEQ_2_STEP) == 3) {
                std::memset(MatchInputBlock, 0, sizeof MatchInputBlock);
                c9MatchFrame(run);
                n++;
            }
            return n;
        };
        const uint32_t first = framesLeft();
        EXPECT_EQ(first, hold - c.framesDone) << "from frame " << c.framesDone;
        EXPECT_EQ(OffsideSceneWork.signalSub, 0) << "from frame " << c.framesDone;
        ASSERT_EQ(mtRestoreSnapshot(s.get(), 0, 0), 1);
        EXPECT_EQ(OffsideSceneWork.frames, c.framesDone);
        EXPECT_EQ(OffsideSceneWork.signalSub, 4);
        EXPECT_EQ(framesLeft(), first) << "from frame " << c.framesDone;
    }
    OffsideSceneWork = OffsideSceneWorkRecord{};
}

// A scene's preparation steps its prop load once a frame. A snapshot taken
// part way through the load and restored after the load finished takes as
// many calls to finish again, not a fresh load's four.
TEST(MatchSnapshot, PropLoadRestoredMidwayFinishesOnTheSameCall) {
    startInPlay(20);
    ASSERT_TRUE(fileQueuesIdle());
    auto callsToFinish = [] {
        int n = 1;
        while (n < 10 && !scrPropsLoadStep(ScenePropList, nullptr, 0)) n++;
        return n;
    };
    for (uint8_t step : {uint8_t(1), uint8_t(2), uint8_t(3)}) {
        ScenePropLoadState = step;
        auto s = newSnapshot();
        ASSERT_EQ(mtSaveSnapshot(s.get(), 0), 1);
        EXPECT_EQ(callsToFinish(), 4 - step) << "from step " << int(step);
        EXPECT_EQ(ScenePropLoadState, 0);
        ASSERT_EQ(mtRestoreSnapshot(s.get(), 0, 0), 1);
        EXPECT_EQ(ScenePropLoadState, step);
        EXPECT_EQ(callsToFinish(), 4 - step) << "restored, from step " << int(step);
    }
}

// A snapshot in a substitution scene brings back whether the note and its
// fade result exist, and the fade result: the scene's camera and its end read
// them, and a restore that kept the later values would part from the first run.
TEST(MatchSnapshot, SubstitutionNoteBytesComeBackWithTheNote) {
    startInPlay(20);
    SubNotePresent = 1;
    SubNote.flags = SUBNOTE_CODE5_FROM_IN;
    SubNoteFadePresent = 1;
    SubNoteFadeByte = 77;
    auto s = newSnapshot();
    ASSERT_EQ(mtSaveSnapshot(s.get(), 0), 1);
    SubNotePresent = 0;
    SubNoteFadePresent = 0;
    SubNoteFadeByte = 5;
    ASSERT_EQ(scrSubNoteFadeResult(), 0);
    ASSERT_EQ(mtRestoreSnapshot(s.get(), 0, 0), 1);
    EXPECT_EQ(scrSubNoteCode5(), 1);
    EXPECT_EQ(scrSubNoteFadeResult(), 77);
}

// The last celebration of the match steers the next goal's draw away from
// it. A goal replayed from a snapshot taken before it draws as the first
// play did, not away from the celebration that play chose.
TEST(MatchSnapshot, GoalReplayedFromSnapshotDrawsTheSameCelebration) {
    startInPlay(20);
    for (uint32_t seed : {3u, 41u, 977u}) {
        SetPieceKicker = 7;
        OwnGoalFlag = 0;
        GoalPriorSituation = SIT_1_OPEN_PLAY;
        mtSetRandomSeed(seed);
        auto s = newSnapshot();
        ASSERT_EQ(mtSaveSnapshot(s.get(), 0), 1);
        const uint8_t last = GoalLastCelebration;
        scrGoalChooseCelebration();
        const uint8_t id = CelebrationState.CelebrationId;
        const uint32_t after = mtGetRandomSeed();
        // Only a celebration that blocks the next goal's shows the fault.
        ASSERT_EQ(GoalLastCelebration, id) << "seed " << seed;
        ASSERT_EQ(mtRestoreSnapshot(s.get(), 0, 0), 1);
        EXPECT_EQ(GoalLastCelebration, last) << "seed " << seed;
        scrGoalChooseCelebration();
        EXPECT_EQ(CelebrationState.CelebrationId, id) << "seed " << seed;
        EXPECT_EQ(mtGetRandomSeed(), after) << "seed " << seed;
    }
}

// The squad records come back without their names, which the squad build
// writes before the match: the names stay as they are live.
TEST(MatchSnapshot, SquadRecordsComeBackAndKeepTheirLiveNames) {
    startInPlay(20);
    auto s = newSnapshot();
    ASSERT_EQ(mtSaveSnapshot(s.get(), 0), 1);
    SquadParamRecord& q = mtSquad[MT_SQUAD_SLOTS + 5];
    const SquadParamRecord before = q;
    q.stamina += 77;
    q.strikeAversion = uint8_t(before.strikeAversion + 1);
    q.yellowCards = 1;
    std::memcpy(q.name, "Renamed", 8);
    ASSERT_EQ(mtRestoreSnapshot(s.get(), 0, 0), 1);
    EXPECT_EQ(q.stamina, before.stamina);
    EXPECT_EQ(q.strikeAversion, before.strikeAversion);
    EXPECT_EQ(q.yellowCards, before.yellowCards);
    EXPECT_STREQ(q.name, "Renamed");
    EXPECT_EQ(std::memcmp(q.shirtName, before.shirtName, sizeof q.shirtName), 0);
    std::memcpy(q.name, before.name, sizeof q.name);
}

// The sector answers are kept by person, frame and place. The frames after a
// restore come round again: an answer kept for one of them in the first
// play is not given to the replay, where the others may stand elsewhere.
TEST(MatchSnapshot, RestoreForgetsTheSectorAnswersOfTheFramesToCome) {
    startInPlay(20);
    auto stand = [](int i, float x, float z) {
        mtPersons[i].pos[0] = x;
        mtPersons[i].pos[2] = z;
        mtPersons[i].vel[0] = mtPersons[i].vel[1] = 0.0f;
    };
    // Person 5 at the centre, every opponent far behind him but one.
    auto stage = [&](float oppX) {
        stand(5, 0.0f, 0.0f);
        for (int i = 12; i <= 22; i++) stand(i, -6000.0f, -8000.0f + 700.0f * float(i - 12));
        stand(13, oppX, 0.0f);
    };
    ASSERT_TRUE(mtPersonIsActive(&mtPersons[13]));
    auto s = newSnapshot();
    ASSERT_EQ(mtSaveSnapshot(s.get(), 0), 1);
    const uint32_t frame = mtFrameCounter;
    mtFrameCounter = frame + 1;
    stage(900.0f);
    ASSERT_EQ(plSectorClear(5, 0, 10, 1000000), 0) << "the opponent ahead in the first play";
    ASSERT_EQ(mtRestoreSnapshot(s.get(), 0, 0), 1);
    mtFrameCounter = frame + 1;
    stage(3000.0f);  // the same way, out of range
    EXPECT_EQ(plSectorClear(5, 0, 10, 1000000), 1) << "the replay's own answer";
}

// The switch cooldowns come back with the match: a switched-from player is
// left out of the ball assignments while his runs, so a restore that lost
// them played an aerial receive's landing on differently.
TEST(MatchSnapshot, RestoreBringsBackTheSwitchCooldowns) {
    startInPlay(20);
    PersonSwitchCooldown[6] = 9;
    PersonSwitchCooldownOwner[6] = 2;
    PersonSwitchCooldown[17] = 1;
    TeamSwitchPressCount[1] = 3;
    auto s = newSnapshot();
    ASSERT_EQ(mtSaveSnapshot(s.get(), 0), 1);
    MatchRun run;
    c9MatchFrame(run);
    PersonSwitchCooldown[6] = 0;
    PersonSwitchCooldownOwner[6] = 255;
    PersonSwitchCooldown[17] = 0;
    TeamSwitchPressCount[1] = 0;
    ASSERT_EQ(mtRestoreSnapshot(s.get(), 0, 0), 1);
    EXPECT_EQ(PersonSwitchCooldown[6], 9);
    EXPECT_EQ(PersonSwitchCooldownOwner[6], 2);
    EXPECT_EQ(PersonSwitchCooldown[17], 1);
    EXPECT_EQ(TeamSwitchPressCount[1], 3);
    plPadControlReset();
}

// The camera's cue block and follow rate come back with the match: the play
// camera counts the kick moment down and hands over by them.
TEST(MatchSnapshot, RestoreBringsBackTheCameraCueBlock) {
    startInPlay(20);
    struct Word {
        const char* name;
        void* at;
        size_t size;
    };
    const Word words[] = {
        {"camDisplayFlags", &camDisplayFlags, 1},   {"camPauseCounter", &camPauseCounter, 2},
        {"CameraStep", &CameraStep, 1},             {"CameraStep2", &CameraStep2, 1},
        {"CameraTypeOption", &CameraTypeOption, 1}, {"CameraZoomOption", &CameraZoomOption, 1},
        {"CameraPullBack", &CameraPullBack, 2},     {"CameraYaw", &CameraYaw, 2},
        {"CameraLead", &CameraLead, 2},             {"CameraCue", &CameraCue, 1},
        {"CameraLockPad", &CameraLockPad, 4},       {"camClipSetDone", &camClipSetDone, 1},
        {"camMatchCueByte", &camMatchCueByte, 1},   {"CameraFollowRate", &CameraFollowRate, 4},
        {"CameraZoomDist", &CameraZoomDist, 4},     {"CameraZoomEnd", &CameraZoomEnd, 4},
    };
    auto scribble = [&](uint8_t seed) {
        for (size_t w = 0; w < std::size(words); w++)
            for (size_t b = 0; b < words[w].size; b++) static_cast<uint8_t*>(words[w].at)[b] = uint8_t(seed + 29 * w + 5 * b);
    };
    scribble(1);
    std::vector<std::vector<uint8_t>> saved;
    for (const Word& w : words) saved.emplace_back(static_cast<uint8_t*>(w.at), static_cast<uint8_t*>(w.at) + w.size);
    auto s = newSnapshot();
    ASSERT_EQ(mtSaveSnapshot(s.get(), 0), 1);
    scribble(100);
    ASSERT_EQ(mtRestoreSnapshot(s.get(), 0, 0), 1);
    for (size_t w = 0; w < std::size(words); w++)
        EXPECT_EQ(std::memcmp(words[w].at, saved[w].data(), words[w].size), 0) << words[w].name;
    for (const Word& w : words) std::memset(w.at, 0, w.size);
    CameraTypeOption = CAM_TYPE_DEFAULT;
    CameraLockPad = CAM_LOCK_OFF;
}

// The first kick-off waits for the kick-off camera's zoom-out. Rewound into
// the zoom (the restore starts the view afresh), the zoom goes on from where
// it was, so the kick starts on the frame it did: it once started at once,
// the reset view being already nearer than where the zoom ends.
TEST(MatchSnapshot, AKickOffRewoundInItsZoomOutStartsOnTheSameFrame) {
    c9MatchStart(0, 1);
    MatchRun run;
    while (run.frames < 20000 && !(mtGetCameraMode() == 1 && CameraStep == 2 && camPauseCounter >= 5)) c9MatchFrame(run);
    ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_0_KICKOFF);
    ASSERT_EQ(mtGetSeqState(SEQ_2_STEP), KO_14_START);
    auto s = newSnapshot();
    ASSERT_EQ(mtSaveSnapshot(s.get(), 0), 1);
    const MatchRun atSave = run;
    auto untilTheKick = [&run] {
        struct Kick {
            int frames;
            float dist;  // the view's distance on the frame the cue came
        } k{0, 0.0f};
        while (k.frames < 2000 && mtGetSeqState(SEQ_2_STEP) == KO_14_START) {
            c9MatchFrame(run);
            k.frames++;
            if (CameraCue != 0 && k.dist == 0.0f) k.dist = sysViewGetScreenDist();
        }
        return k;
    };
    const auto straight = untilTheKick();
    ASSERT_GT(straight.frames, 10) << "the zoom takes its frames";
    ASSERT_LT(straight.frames, 2000);
    ASSERT_EQ(mtRestoreSnapshot(s.get(), 0, 0), 1);
    run = atSave;
    const auto rewound = untilTheKick();
    EXPECT_EQ(rewound.frames, straight.frames);
    EXPECT_EQ(rewound.dist, straight.dist);
}

// A player camera with no pad gives way to the side camera, and that frame
// runs the play camera twice, counting the kick moment down twice. Played
// again from a snapshot taken before, the frames count as they did.
TEST(MatchSnapshot, APlayerCameraGivingWayCountsTheSameAfterARestore) {
    MatchRun run = startInPlay(20);
    for (PadControlRecord& r : PadControlRecords) r.padSlot = PAD_INPUT_SLOTS;
    CameraTypeOption = 12;
    CameraModeByte = 3;
    KickMomentTimer = 12;
    auto s = newSnapshot();
    ASSERT_EQ(mtSaveSnapshot(s.get(), 0), 1);
    auto play = [&run] {
        std::vector<uint32_t> t;
        for (int f = 0; f < 8; f++) {
            c9MatchFrame(run);  // the director films the frame after its logic
            t.push_back(KickMomentTimer << 8 | CameraTypeOption);
        }
        return t;
    };
    const std::vector<uint32_t> first = play();
    EXPECT_EQ(first[0], 10u << 8 | CAM_TYPE_DEFAULT);  // counted twice on the frame it gave way
    ASSERT_EQ(mtRestoreSnapshot(s.get(), 0, 0), 1);
    EXPECT_EQ(CameraTypeOption, 12);
    EXPECT_EQ(play(), first);
    CameraTypeOption = CAM_TYPE_DEFAULT;
    CameraModeByte = 0;
    plPadControlReset();
}

// Mode 1 keeps the teams and options of the set-up; other modes take the saved ones.
TEST(MatchSnapshot, ModeOneKeepsTheSetUp) {
    startInPlay(20);
    auto s = newSnapshot();
    ASSERT_EQ(mtSaveSnapshot(s.get(), 0), 1);
    const uint16_t saved = mtMatchSetup.teamId[0];
    struct Case {
        int mode;
        uint16_t expect;
    };
    const Case cases[] = {{0, saved}, {1, 77}, {2, saved}};
    for (const Case& c : cases) {
        mtMatchSetup.teamId[0] = 77;
        ASSERT_EQ(mtRestoreSnapshot(s.get(), c.mode, 0), 1);
        EXPECT_EQ(mtMatchSetup.teamId[0], c.expect) << "mode " << c.mode;
    }
}

// Controllers, objects and models are re-resolved against the live records:
// after the objects and models were made anew, a restore links the new ones,
// and the snapshot itself holds none of the old addresses.
TEST(MatchSnapshot, RestoreResolvesIdsAfterModelReload) {
    startInPlay(200);
    auto s = newSnapshot();
    ASSERT_EQ(mtSaveSnapshot(s.get(), 0), 1);

    std::vector<uintptr_t> old;
    for (int i = 0; i < MT_PERSONS; i++) {
        EngineObject* o = mtMotionCtrlObject(mtPersons[i].motion);
        ASSERT_NE(o, nullptr);
        old.push_back(uintptr_t(o));
        old.push_back(uintptr_t(o->model));
        old.push_back(uintptr_t(mtPersons[i].motion));
        if (mtPersons[i].motion->header) old.push_back(uintptr_t(mtPersons[i].motion->header));
    }
    if (mtBall->model) old.push_back(uintptr_t(mtBall->model));
    for (size_t at = 0; at + sizeof(uintptr_t) <= sizeof s->data; at++) {
        uintptr_t w;
        std::memcpy(&w, s->data + at, sizeof w);
        for (uintptr_t p : old) ASSERT_NE(w, p) << "a native pointer at data byte " << at;
    }

    // New objects for every person (the old ones stay listed, older), each
    // with a model of its own, then the old ones lose their models.
    std::vector<EngineObject*> before;
    for (int i = 0; i < MT_PERSONS; i++) before.push_back(mtMotionCtrlObject(mtPersons[i].motion));
    mtBindPersonObjects();
    for (EngineObject* o : before) objDestroy(o);
    std::vector<EngineObject*> fresh;
    for (int i = 0; i < MT_PERSONS; i++) {
        EngineObject* o = mtMotionCtrlObject(mtPersons[i].motion);
        ASSERT_NE(o, before[i]);
        fresh.push_back(o);
        // Some other binding point them elsewhere before the restore.
        mtMotionCtrlSetObject(mtPersons[i].motion, before[i]);
    }

    ASSERT_EQ(mtRestoreSnapshot(s.get(), 0, 0), 1);
    for (int i = 0; i < MT_PERSONS; i++) {
        EXPECT_EQ(mtPersons[i].motion, mtMotionCtrl(i)) << i;
        EngineObject* o = mtMotionCtrlObject(mtPersons[i].motion);
        EXPECT_EQ(o, fresh[i]) << "person " << i;
        ASSERT_NE(o, nullptr);
        EXPECT_NE(o->model, nullptr) << i;
        EXPECT_EQ(o->position, mtPersons[i].pos) << i;
        EXPECT_EQ(o->index, i);
        EXPECT_EQ(mtPersons[i].motion->header, sysMotionGetHeader(mtPersons[i].motion->motionId)) << i;
    }
}

// ---- the rewind ring ----

struct RingCase {
    uint32_t pushes;
    uint32_t write, oldest;
    uint32_t validCount;
};

// Mode five's rewind exercise with a snapshot interval.
void enterRewindExercise(int16_t interval) {
    startInPlay(10);
    mtGameModeWord = 5;
    mtMode5SetSubMode(0);
    mtMode5SetSubKind(0);
    mtMode5SetSnapshotInterval(interval);
}

TEST(RewindRing, PushesWrapAndCarryTheOldest) {
    const RingCase cases[] = {{1, 1, 0, 1}, {9, 9, 0, 9}, {10, 0, 1, 10}, {13, 3, 4, 10}, {25, 5, 6, 10}};
    for (const RingCase& c : cases) {
        enterRewindExercise(4);
        ASSERT_EQ(rwCreate(RW_KIND_REWIND), 1);
        RewindRing* r = rwGetRing();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->count, 10u);
        EXPECT_EQ(r->interval, 4u);
        std::vector<uint32_t> frameAt(10);
        for (uint32_t k = 0; k < c.pushes; k++) {
            frameAt[r->writeIndex] = mtFrameCounter;
            rwPush();
            MatchRun run;
            c9MatchFrame(run);
        }
        EXPECT_EQ(r->writeIndex, c.write) << c.pushes;
        EXPECT_EQ(r->oldestIndex, c.oldest) << c.pushes;
        uint32_t valid = 0;
        for (uint32_t i = 0; i < r->count; i++) valid += r->snapshots[i].valid;
        EXPECT_EQ(valid, c.validCount) << c.pushes;
        // The slot before the write index holds the newest push.
        const uint32_t newest = (r->writeIndex + 9) % 10;
        ASSERT_EQ(mtRestoreSnapshot(&r->snapshots[newest], 0, 0), 1);
        EXPECT_EQ(mtFrameCounter, frameAt[newest]) << c.pushes;
        rwFree();
        EXPECT_EQ(rwGetRing(), nullptr);
        EXPECT_EQ(mtRewindRingExists, 0);
    }
}

TEST(RewindRing, SnapshotStepFollowsTheInterval) {
    enterRewindExercise(5);
    ASSERT_EQ(rwCreate(RW_KIND_REWIND), 1);
    RewindRing* r = rwGetRing();
    MatchRun run;
    // The logic step counts frames; the replay step asks for a snapshot.
    for (int f = 0; f < 23; f++) {
        rwSnapshotStep();
        c9MatchFrame(run);
    }
    EXPECT_EQ(r->writeIndex, 5u) << "frames 0, 5, 10, 15 and 20";
    rwForceSnapshot(r);
    rwSnapshotStep();
    EXPECT_EQ(r->writeIndex, 6u);
    EXPECT_EQ(r->forceSnapshot, 0);
    // Mode five's interval word reaches the ring.
    mtMode5SetSnapshotInterval(9);
    EXPECT_EQ(r->interval, 9u);
    rwResetValid();
    EXPECT_EQ(rwHasValid(r), 0);
    rwFree();
}

void noteArrival(FileDone*) {}

// A snapshot due while a file is in flight waits for the load: the restored
// match would find the file there and play a frame ahead of the first run.
TEST(RewindRing, SnapshotDueDuringAFileLoadWaitsForTheLoad) {
    enterRewindExercise(5);
    ASSERT_EQ(rwCreate(RW_KIND_REWIND), 1);
    RewindRing* r = rwGetRing();
    ASSERT_TRUE(fileQueuesIdle());
    ASSERT_EQ(fileRequestSimple(FRAMEPOINT_FILE, noteArrival, nullptr, 0), 1);
    EXPECT_EQ(rwPush(), 0) << "an owner's push is refused too";
    rwSnapshotStep();
    MatchRun run;
    uint32_t frames = 0;
    while (!fileQueuesIdle() && frames < 50) {
        EXPECT_EQ(r->writeIndex, 0u) << "no snapshot while the load runs, frame " << frames;
        c9MatchFrame(run);
        frames++;
    }
    ASSERT_TRUE(fileQueuesIdle());
    ASSERT_NE(r->frameCounter % 5, 0u) << "the idle frame must fall off the interval to show the wait";
    rwSnapshotStep();
    EXPECT_EQ(r->writeIndex, 1u) << "taken on the first frame the loads are done";
    EXPECT_EQ(r->forceSnapshot, 0);
    rwFree();
}

TEST(RewindRing, RestartKindKeepsOneSnapshotAndNeverPushesByItself) {
    startInPlay(10);
    ASSERT_EQ(rwCreate(RW_KIND_RESTART), 1);
    RewindRing* r = rwGetRing();
    EXPECT_EQ(r->count, 1u);
    EXPECT_EQ(r->interval, RW_RESTART_INTERVAL);
    MatchRun run;
    for (int f = 0; f < 700; f++) {
        rwSnapshotStep();
        c9MatchFrame(run);
    }
    EXPECT_EQ(rwHasValid(r), 0);
    rwPush();
    c9MatchFrame(run);
    const uint32_t second = mtFrameCounter;
    rwPush();
    EXPECT_EQ(r->writeIndex, 0u);
    EXPECT_EQ(r->oldestIndex, 0u);
    ASSERT_EQ(mtRestoreSnapshot(&r->snapshots[0], 0, 0), 1);
    EXPECT_EQ(mtFrameCounter, second);
    // A second create keeps the ring that exists.
    EXPECT_EQ(rwCreate(RW_KIND_REWIND), 1);
    EXPECT_EQ(rwGetRing()->kind, RW_KIND_RESTART);
    rwFree();
}

TEST(RewindRing, CreateFailsCleanlyWithoutMemory) {
    startInPlay(1);
    memReset();  // no heaps at all
    EXPECT_EQ(rwCreate(RW_KIND_RESTART), 0);
    EXPECT_EQ(rwGetRing(), nullptr);
    EXPECT_EQ(mtRewindRingExists, 0);
    EXPECT_EQ(rwCreate(7), 0);
}

// Browsing: start on the newest snapshot, step older and newer with pad 0,
// never past the ends; the restore waits a frame to finish; leaving resumes.
TEST(RewindRing, BrowseStepsBetweenSnapshotsAndStopsAtTheEnds) {
    enterRewindExercise(0);
    ASSERT_EQ(rwCreate(RW_KIND_REWIND), 1);
    RewindRing* r = rwGetRing();
    std::vector<uint32_t> frames;
    MatchRun run;
    for (int k = 0; k < 4; k++) {
        frames.push_back(mtFrameCounter);
        rwPush();
        for (int f = 0; f < 10; f++) c9MatchFrame(run);
    }
    auto press = [](uint32_t pressed, uint32_t held) {
        MatchInputBlock[0].held = held;
        MatchInputBlock[0].pressed = pressed;
        rwBrowseStep();
    };
    // Mode five's in-match menu asks for the rewind.
    mode5SetValue(1);
    EXPECT_EQ(rwIsActive(), 1);
    press(0, 0);
    ASSERT_EQ(r->browsing, 1);
    EXPECT_EQ(mode5GetValue(), 0u);
    EXPECT_EQ(mtFrameCounter, frames[3]);
    EXPECT_EQ(rwIsRestoring(), 1);
    EXPECT_EQ(rwStepLogic(), 1);
    EXPECT_EQ(rwIsRestoring(), 0);
    EXPECT_EQ(rwStepLogic(), 0);

    struct Step {
        uint32_t pressed, held;
        uint32_t frame;  // index into frames
    };
    const Step steps[] = {
        {1u << 7, 0, 2}, {0, 1u << 20, 1}, {1u << 7, 0, 0},
        {1u << 7, 0, 0},  // past the oldest: stays
        {1u << 5, 0, 1}, {0, 1u << 21, 2}, {1u << 5, 0, 3},
        {1u << 5, 0, 3},  // past the newest: stays
        {1u << 7, 0, 2},
    };
    for (const Step& s : steps) {
        press(s.pressed, s.held);
        EXPECT_EQ(mtFrameCounter, frames[s.frame]) << "pressed " << s.pressed << " held " << s.held;
    }
    // Cross leaves: the ring writes on after the snapshot resumed from.
    press(1u << 14, 0);
    EXPECT_EQ(r->browsing, 0);
    EXPECT_EQ(r->writeIndex, 3u);
    EXPECT_EQ(r->oldestIndex, 3u);
    EXPECT_EQ(r->snapshots[2].valid, 1u);
    EXPECT_EQ(rwIsActive(), 0);
    rwFree();
}

TEST(RewindRing, BrowseSkipsInvalidSnapshots) {
    enterRewindExercise(0);
    ASSERT_EQ(rwCreate(RW_KIND_REWIND), 1);
    RewindRing* r = rwGetRing();
    std::vector<uint32_t> frames;
    MatchRun run;
    for (int k = 0; k < 3; k++) {
        frames.push_back(mtFrameCounter);
        rwPush();
        c9MatchFrame(run);
    }
    r->snapshots[2].valid = 0;  // the newest is gone: the oldest is the first valid one onwards
    mode5SetValue(1);
    rwBrowseStep();
    ASSERT_EQ(r->browsing, 1);
    EXPECT_EQ(mtFrameCounter, frames[0]);
    rwFree();
}

// The input record: pads are recorded each logic step and played back into
// the pad slots after a restore, up to where the recording had reached.
TEST(RewindRing, InputRecordPlaysBackAfterRestore) {
    startInPlay(10);
    ASSERT_EQ(rwCreate(RW_KIND_RESTART), 1);
    RewindRing* r = rwGetRing();
    rwPush();
    MatchRun run;
    std::vector<std::vector<uint8_t>> recorded;
    for (uint32_t f = 0; f < 120; f++) {
        padsForFrame(f);
        c9MatchFrame(run);
        recorded.push_back(std::vector<uint8_t>(reinterpret_cast<uint8_t*>(MatchInputBlock), reinterpret_cast<uint8_t*>(MatchInputBlock) + 192));
    }
    EXPECT_EQ(r->inputIndex, 120u);
    r->playbackEnd = r->inputIndex;
    ASSERT_EQ(rwRestoreAt(r, 0, 0), 1);
    EXPECT_EQ(r->inputIndex, 0u);
    EXPECT_EQ(r->playback, 1);
    rwFinishRestore();
    for (uint32_t f = 0; f < 120; f++) {
        std::memset(MatchInputBlock, 0xee, sizeof MatchInputBlock);
        c9MatchFrame(run);
        ASSERT_EQ(std::vector<uint8_t>(reinterpret_cast<uint8_t*>(MatchInputBlock), reinterpret_cast<uint8_t*>(MatchInputBlock) + 192), recorded[f])
            << "frame " << f;
    }
    EXPECT_EQ(r->playback, 0);
    EXPECT_EQ(r->playbackCounter, 120u);
    // Recording resumes where the playback stopped.
    padsForFrame(500);
    c9MatchFrame(run);
    EXPECT_EQ(std::memcmp(r->inputs + 120 * RW_PAD_RECORD, MatchInputBlock, RW_PAD_RECORD), 0);
    rwFree();
}

// ---- determinism ----

namespace {

// Ends a restore: one into another set piece waits for that piece's motion
// bank, served as the display frames serve it. False when it never ends.
bool finishRestore() {
    for (int waits = 0; waits < 600; waits++) {
        if (rwFinishRestore() == 0) return true;
        sndKitServer();
        fileQueueStep();
    }
    return false;
}

}  // namespace

// The whole headless match in windows: at the start of each a snapshot is
// pushed, the window is played with recorded pads, the snapshot is restored
// and the window played again from the input record. Every frame's seed,
// sequence, ball and persons, and at the end the whole match state, must be
// the same byte for byte.
TEST(MatchDeterminism, RestoredMatchReplaysFrameForFrame) {
    c9MatchStart(0, 1);
    constexpr uint32_t kWindow = 250, kKickAt = 40;
    MatchRun run;
    uint32_t windows = 0, frame = 0;
    auto endA = newSnapshot(), endB = newSnapshot();
    std::vector<bool> viewByte(MT_SNAPSHOT_DATA);
    for (uint32_t b = 0; b < MT_SNAPSHOT_DATA; b++) {
        uint32_t within = 0;
        const std::string block = mtSnapshotBlockAt(uint32_t(offsetof(MatchSnapshot, data)) + b, &within);
        // The eye and target a restart or kick-off camera keeps are copies
        // of the view's, taken as the window plays.
        viewByte[b] = block == "sysView" || block == "sysViewFlags" || block == "CameraSavedEye" ||
                      block == "CameraSavedTarget";
    }
    ASSERT_GT(std::count(viewByte.begin(), viewByte.end(), true), 0);
    while (!run.fullTime && run.frames < 200000) {
        // A window starts where the ring can take a snapshot: no file in flight.
        while (!fileQueuesIdle() && !run.fullTime) {
            padsForFrame(frame++);
            c9MatchFrame(run);
        }
        ASSERT_EQ(rwCreate(RW_KIND_RESTART), 1);
        RewindRing* r = rwGetRing();
        ASSERT_EQ(rwPush(), 1) << "window " << windows;
        // The screen fade and the period-end screens belong to the harness's
        // display, not to the match: they go back with the harness.
        const MatchRun atStart = run;
        const FadeState fadeAtStart = sysFadeState;
        const CameraStateRecord cameraAtStart = CameraState;
        const CamDirStateRecord directorAtStart = CamDirState;
        const SceneShotRecord sceneShotAtStart = SceneShot;
        const CelebrationCameraStateRecord celebrationAtStart = CelebrationCameraState;
        CamDirPersonRecord directorPersonsAtStart[CAM_DIR_CANDIDATES];
        std::memcpy(directorPersonsAtStart, CamDirPersons, sizeof CamDirPersons);
        std::vector<std::vector<uint8_t>> traceA;
        for (uint32_t f = 0; f < kWindow && !run.fullTime; f++) {
            padsForFrame(frame + f);
            if (f == kKickAt) kickForWindow(windows);
            c9MatchFrame(run);
            traceA.push_back(frameTrace());
        }
        ASSERT_EQ(mtSaveSnapshot(endA.get(), 0), 1);
        const MatchRun atEnd = run;

        r->playbackEnd = r->inputIndex;
        ASSERT_EQ(rwRestoreAt(r, 0, 0), 1);
        ASSERT_TRUE(finishRestore()) << "window " << windows;
        run = atStart;
        sysFadeState = fadeAtStart;
        // So is the director's shot in progress, which a stoppage's close-up
        // asks about: the restore starts the camera afresh.
        CameraState = cameraAtStart;
        // And the camera director's shot, whose cut test a period-end
        // manager asks before it starts a routine.
        CamDirState = directorAtStart;
        std::memcpy(CamDirPersons, directorPersonsAtStart, sizeof CamDirPersons);
        // And the scene cameras' shot: a celebration cuts to its next shot
        // (and draws for it) when the one before is done.
        SceneShot = sceneShotAtStart;
        CelebrationCameraState = celebrationAtStart;
        for (size_t f = 0; f < traceA.size(); f++) {
            std::memset(MatchInputBlock, 0x5a, sizeof MatchInputBlock);
            if (f == kKickAt) kickForWindow(windows);
            c9MatchFrame(run);
            const std::vector<uint8_t> t = frameTrace();
            ASSERT_EQ(t.size(), traceA[f].size());
            for (size_t b = 0; b < t.size(); b++)
                ASSERT_EQ(t[b], traceA[f][b]) << "window " << windows << " frame " << f << " (match frame "
                                                << frame + f << ") byte " << b;
        }
        ASSERT_EQ(mtSaveSnapshot(endB.get(), 0), 1);
        // The view is not brought back by this restore (the camera starts
        // afresh from its reset): the rest of the state must be the same.
        for (uint32_t b = 0; b < MT_SNAPSHOT_DATA; b++) {
            if (viewByte[b]) continue;
            uint32_t within = 0;
            const std::string block = mtSnapshotBlockAt(uint32_t(offsetof(MatchSnapshot, data)) + b, &within);
            ASSERT_EQ(endA->data[b], endB->data[b])
                << "window " << windows << " state byte " << b << " (" << block << " + " << within << ")";
        }
        EXPECT_EQ(run.kickoffs, atEnd.kickoffs);
        EXPECT_EQ(run.periodsEnded, atEnd.periodsEnded);
        frame += uint32_t(traceA.size());
        windows++;
        // The one-snapshot ring records a window at most.
        rwFree();
    }
    EXPECT_TRUE(run.fullTime);
    EXPECT_EQ(run.periodsEnded, 2u);
    EXPECT_GT(windows, 20u);
}

}  // namespace

// ---- the same seed, the same match ----

namespace {

// One word per frame for what the frame decided (seed, ball, persons).
uint64_t frameHash() {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : frameTrace()) h = (h ^ b) * 1099511628211ull;
    return h;
}

constexpr uint32_t kSeedRunFrames = 5000;

// A match from the kick-off at the video rate (0: 60 a second, 1: 50), its
// frames' words; the rate is put back for the tests after.
std::vector<uint64_t> seededRun(uint32_t videoRate, uint32_t seed, uint32_t frames) {
    sysSetVideoMode(videoRate, 0);
    c9MatchStart(0, 1);
    mtSetRandomSeed(seed);
    std::vector<uint64_t> hashes;
    MatchRun run;
    for (uint32_t f = 0; f < frames && !run.fullTime; f++) {
        c9MatchFrame(run);
        hashes.push_back(frameHash());
    }
    EXPECT_EQ(mtFramesPerSecond, videoRate ? 50 : 60);
    sysSetVideoMode(0, 0);
    return hashes;
}

}  // namespace

// Two runs of one seed agree frame for frame at both rates; another seed or
// the other rate gives another match.
TEST(MatchDeterminism, SameSeedSameMatchAtBothRates) {
    std::vector<uint64_t> first[2];
    for (uint32_t rate = 0; rate < 2; rate++) {
        first[rate] = seededRun(rate, 77, kSeedRunFrames);
        const std::vector<uint64_t> again = seededRun(rate, 77, kSeedRunFrames);
        ASSERT_EQ(first[rate].size(), kSeedRunFrames);
        ASSERT_EQ(again.size(), first[rate].size());
        for (size_t f = 0; f < again.size(); f++) ASSERT_EQ(again[f], first[rate][f]) << "rate " << rate << " frame " << f;
    }
    EXPECT_NE(first[0], first[1]);
    EXPECT_NE(seededRun(0, 78, kSeedRunFrames), first[0]);
}

// A match rewound every few seconds (a snapshot pushed, two seconds played,
// the snapshot restored and the two seconds played again) stays the match
// played straight, frame for frame.
TEST(MatchDeterminism, RewoundMatchStaysTheStraightOne) {
    constexpr uint32_t kFrames = 4000, kEvery = 240, kAhead = 120;
    const std::vector<uint64_t> straight = seededRun(0, 91, kFrames);
    ASSERT_EQ(straight.size(), kFrames);

    c9MatchStart(0, 1);
    mtSetRandomSeed(91);
    MatchRun run;
    uint32_t frame = 0, rewinds = 0, nextRewind = 0;
    while (frame < kFrames) {
        // A rewind that falls on a file load waits for the load to finish,
        // one that falls on a camera shot for the shot to end: a restore
        // starts the camera afresh, and the stoppage scenes ask whether a
        // shot is running before they draw for a close-up.
        if (frame >= nextRewind && frame + kAhead < kFrames && fileQueuesIdle() && camGetFlags() == 0) {
            nextRewind = frame + kEvery;
            ASSERT_EQ(rwCreate(RW_KIND_RESTART), 1);
            RewindRing* r = rwGetRing();
            ASSERT_EQ(rwPush(), 1) << "frame " << frame;
            const MatchRun atPush = run;
            const FadeState fadeAtPush = sysFadeState;
            for (uint32_t f = 0; f < kAhead; f++) {
                c9MatchFrame(run);
                ASSERT_EQ(frameHash(), straight[frame + f]) << "ahead, frame " << frame + f;
            }
            r->playbackEnd = r->inputIndex;
            ASSERT_EQ(rwRestoreAt(r, 0, 0), 1);
            ASSERT_TRUE(finishRestore()) << "frame " << frame;
            run = atPush;
            sysFadeState = fadeAtPush;
            rewinds++;
            for (uint32_t f = 0; f < kAhead; f++, frame++) {
                c9MatchFrame(run);
                ASSERT_EQ(frameHash(), straight[frame]) << "replayed, frame " << frame << " after rewind " << rewinds;
            }
            rwFree();
            continue;
        }
        c9MatchFrame(run);
        ASSERT_EQ(frameHash(), straight[frame]) << "frame " << frame << " after rewind " << rewinds;
        frame++;
    }
    EXPECT_GT(rewinds, 10u);
}

// A whole match, kick-off to full time, played through the rewind ring: a
// snapshot pushed every two seconds and, every six seconds of play, a
// rewind to one of the earlier snapshots (one to three back from the
// newest, in turn) and play on from there. Every frame played, replayed or
// not, is the frame the straight match had there, and the match ends as the
// straight one: the same last frame, score and full time. The shortest
// match at the lowest level, as the harness starts it; its seed scores a
// goal, so snapshots fall while the net swings: seed 3 ends 1-0. When a
// change of play leaves it goalless, the test says so; take the first seed
// from 1 that scores.
TEST(MatchDeterminism, WholeMatchThroughRewindsEndsAsTheStraightOne) {
    constexpr uint32_t kSeed = 3, kPushEvery = 120, kRewindEvery = 360, kLimit = 60000;
    struct Ending {
        MatchRun run;
        int32_t score[2];
    };
    auto ending = [](const MatchRun& run) { return Ending{run, {recGetTeamScore(0, 0), recGetTeamScore(1, 0)}}; };

    c9MatchStart(0, 1);
    mtSetRandomSeed(kSeed);
    std::vector<uint64_t> straight;
    MatchRun run;
    while (!run.fullTime && run.frames < kLimit) {
        c9MatchFrame(run);
        straight.push_back(frameHash());
    }
    ASSERT_TRUE(run.fullTime);
    const Ending straightEnd = ending(run);
    ASSERT_GT(straightEnd.score[0] + straightEnd.score[1], 0) << "the seed no longer scores: pick one that does";

    c9MatchStart(0, 1);
    mtSetRandomSeed(kSeed);
    ASSERT_EQ(rwCreate(RW_KIND_REWIND), 1);
    RewindRing* r = rwGetRing();
    ASSERT_EQ(r->count, 10u);
    // What the harness keeps beside each ring slot: the frame the snapshot
    // was taken after, and the harness's own display state then (the screen
    // fade and the period-end screens are not the match's). The replay
    // recorder's state is not a snapshot's either (the ring is several times a
    // snapshot's size, and the game's own resume starts it afresh): the ring,
    // its cursor, the positions the next frame is coded against and the play
    // state a replay's end puts back are kept here too, so that a goal after a
    // rewind is replayed from the frames the straight match had.
    struct Taken {
        uint32_t frame;
        MatchRun run;
        FadeState fade;
        ReplayRing ring;
        ReplayCursor cursor;
        float recorded[23 + 1][3];
        RpSavedPlay play;
    };
    std::vector<Taken> taken(r->count);
    std::vector<uint64_t> kept;  // the frames as finally played
    run = MatchRun{};
    uint32_t frame = 0, sincePush = kPushEvery, sinceRewind = 0, rewinds = 0, restoredAt = 0, passes = 0;
    uint32_t rewindsInHalf[2] = {};
    while (!run.fullTime && passes < 3 * kLimit) {
        if (sinceRewind >= kRewindEvery) {
            sinceRewind = 0;
            const uint32_t newest = (r->writeIndex + r->count - 1) % r->count;
            // Back one, two or three snapshots; never to the last restore
            // point or before it, so the match gets on.
            for (uint32_t back = 1 + rewinds % 3; back >= 1; back--) {
                const uint32_t at = (newest + r->count - back) % r->count;
                if (!r->snapshots[at].valid || taken[at].frame <= restoredAt) continue;
                ASSERT_LT(taken[at].frame, frame);
                r->oldestIndex = newest;
                r->browseOffset = -int32_t(back);
                r->playbackEnd = r->inputIndex;
                ASSERT_EQ(rwRestoreAt(r, int(r->kind), r->keepPads), 1) << "frame " << frame;
                ASSERT_TRUE(finishRestore()) << "frame " << frame;
                // Play resumes after the snapshot restored: the ring writes on from it.
                r->oldestIndex = r->writeIndex;
                frame = restoredAt = taken[at].frame;
                run = taken[at].run;
                sysFadeState = taken[at].fade;
                rpRing = taken[at].ring;
                rpCursor = taken[at].cursor;
                std::memcpy(rpSavedPositions, taken[at].recorded, sizeof rpSavedPositions);
                rpSavedPlay = taken[at].play;
                kept.resize(frame);
                sincePush = 0;
                rewinds++;
                rewindsInHalf[run.periodsEnded ? 1 : 0]++;
                break;
            }
        }
        // A snapshot that falls on a file load waits for the load to finish,
        // one that falls on a camera shot or the kick-off's opening shot for
        // the shot to end (a restore starts the camera afresh, and the kick
        // waits on the opening shot's zoom), one that falls in a replay for the
        // replay to end (the game's own sampler runs in the recorder's step,
        // which a replay stops, so a snapshot never holds one).
        const bool openingShot = mtGetCameraMode() == 1 && CameraStep != 255;
        if (sincePush >= kPushEvery && fileQueuesIdle() && camGetFlags() == 0 && !openingShot &&
            mtGetSeqState(SEQ_1_SITUATION) != SIT_11_REPLAY) {
            const uint32_t at = r->writeIndex;
            ASSERT_EQ(rwPush(), 1) << "frame " << frame;
            taken[at].frame = frame;
            taken[at].run = run;
            taken[at].fade = sysFadeState;
            taken[at].ring = rpRing;
            taken[at].cursor = rpCursor;
            std::memcpy(taken[at].recorded, rpSavedPositions, sizeof rpSavedPositions);
            taken[at].play = rpSavedPlay;
            sincePush = 0;
        }
        c9MatchFrame(run);
        ASSERT_LT(frame, straight.size()) << "the straight match had ended; " << rewinds << " rewinds";
        kept.push_back(frameHash());
        ASSERT_EQ(kept.back(), straight[frame]) << "frame " << frame << ", " << rewinds << " rewinds, the last from frame "
                                                << restoredAt;
        frame++;
        sincePush++;
        sinceRewind++;
        passes++;
    }
    rwFree();
    const Ending end = ending(run);
    EXPECT_TRUE(end.run.fullTime);
    EXPECT_EQ(end.run.frames, straightEnd.run.frames);
    EXPECT_EQ(end.run.periodsEnded, straightEnd.run.periodsEnded);
    EXPECT_EQ(end.run.kickoffs, straightEnd.run.kickoffs);
    EXPECT_EQ(end.score[0], straightEnd.score[0]);
    EXPECT_EQ(end.score[1], straightEnd.score[1]);
    ASSERT_EQ(kept.size(), straight.size());
    EXPECT_EQ(kept.back(), straight.back());
    EXPECT_EQ(kept, straight);
    // Rewinds all through the match, in both halves.
    EXPECT_GT(rewinds, straight.size() / (2 * kRewindEvery));
    EXPECT_GT(rewindsInHalf[0], 0u);
    EXPECT_GT(rewindsInHalf[1], 0u);
    EXPECT_GT(passes, straight.size() + straight.size() / 4);
}

// A second match in the same process starts from the very state the first
// started from: no word of the match before carries over (a role left set,
// a focus, a pair table), or the same seed would play another match.
TEST(MatchDeterminism, SecondMatchStartsAsTheFirst) {
    auto first = newSnapshot(), second = newSnapshot();
    c9MatchStart(0, 1);
    ASSERT_EQ(mtSaveSnapshot(first.get(), 0), 1);
    MatchRun run;
    while (!run.fullTime && run.frames < 6000) c9MatchFrame(run);
    // A match stopped in a penalty or a hold of play leaves its words set.
    scribbleCarriedWords(5);
    c9MatchStart(0, 1);
    ASSERT_EQ(mtSaveSnapshot(second.get(), 0), 1);
    EXPECT_EQ(snapshotDifference(*first, *second), "") << "records that differ at the start of the second match";
}

// The match start itself clears them (the harness's own reset clears
// some of them before every match and would hide a start that does not).
TEST(MatchDeterminism, MatchStartClearsTheCarriedWords) {
    scribbleCarriedWords(7);
    mtMatchStateReset();
    for (const CarriedWord& w : kCarriedWords) {
        if (!w.startClears) continue;
        const std::vector<uint8_t> zero(w.size, 0);
        EXPECT_EQ(std::memcmp(w.at, zero.data(), w.size), 0) << w.name;
    }
}

// The director's cues go with the match reset: a match ended inside its
// kick-off or restart shot would have the next one's shot start part-way.
TEST(MatchDeterminism, MatchResetClearsTheCameraCues) {
    struct Cue {
        const char* name;
        void* at;
        size_t size;
    };
    const Cue cues[] = {
        {"CameraCue", &CameraCue, 1},          {"CameraStep", &CameraStep, 1},
        {"CameraStep2", &CameraStep2, 1},      {"camMatchCueByte", &camMatchCueByte, 1},
        {"camClipSetDone", &camClipSetDone, 1}, {"camPauseCounter", &camPauseCounter, 2},
    };
    for (const Cue& c : cues) std::memset(c.at, 0x5a, c.size);
    mtMatchStateReset();
    for (const Cue& c : cues) {
        const std::vector<uint8_t> zero(c.size, 0);
        EXPECT_EQ(std::memcmp(c.at, zero.data(), c.size), 0) << c.name;
    }
}

// The game's own new-match stage clears them too, not only the reset a test
// harness runs before it: a league plays its matches one after another
// through that stage alone. The officials the pre-match chose stay.
TEST(MatchDeterminism, NewMatchStageClearsTheCarriedWords) {
    c9MatchStart(0, 1);
    scribbleCarriedWords(11);
    for (int n = 0; n < MT_OFFICIALS; n++) std::memset(recGetOfficialRecord(n), 0x5a, sizeof(OfficialSlot));
    MatchRun run;
    for (int f = 0; f < 600 && mtGetSeqState(SEQ_0_STAGE) < STAGE_2_PERIOD; f++) c9MatchFrame(run);
    ASSERT_EQ(mtGetSeqState(SEQ_0_STAGE), STAGE_2_PERIOD) << "the new-match stage never ran";
    // The scenes' words are cleared by the full match reset only, not yet
    // by this stage.
    const std::string fullResetOnly = " GoalCelebrationCategory GoalNameCountdown GoalSceneFrame "
                                      "GoalSceneLength SceneActors ScenePersonMask SceneSkipPads OffsideSceneWork "
                                      "ScenePropLoadState ";
    for (const CarriedWord& w : kCarriedWords) {
        if (!w.startClears || fullResetOnly.find(" " + std::string(w.name) + " ") != std::string::npos) continue;
        const std::vector<uint8_t> zero(w.size, 0);
        EXPECT_EQ(std::memcmp(w.at, zero.data(), w.size), 0) << w.name;
    }
    const std::vector<uint8_t> chosen(sizeof mtOfficials, 0x5a);
    EXPECT_EQ(std::memcmp(mtOfficials, chosen.data(), sizeof mtOfficials), 0) << "the officials' records";
}

// Where the ball last left the pitch lives outside the snapshot (no step of
// the match writes it yet), but a corner taker walks by it: both match
// starts clear what a stoppage test or the match before left there.
TEST(MatchDeterminism, BothMatchStartsClearTheBallsWayOut) {
    struct Case {
        const char* start;
        void (*run)();
    };
    const Case cases[] = {
        {"the full match reset", [] { mtMatchStateReset(); }},
        {"the new-match stage", [] {
             c9MatchStart(0, 1);
             BallOutX = 13465.0f;
             BallOutZ = -8000.0f;
             MatchRun run;
             for (int f = 0; f < 600 && mtGetSeqState(SEQ_0_STAGE) < STAGE_2_PERIOD; f++) c9MatchFrame(run);
             ASSERT_EQ(mtGetSeqState(SEQ_0_STAGE), STAGE_2_PERIOD) << "the new-match stage never ran";
         }},
    };
    for (const Case& c : cases) {
        BallOutX = 13465.0f;
        BallOutZ = -8000.0f;
        c.run();
        EXPECT_EQ(BallOutX, 0.0f) << c.start;
        EXPECT_EQ(BallOutZ, 0.0f) << c.start;
    }
}

namespace {

TEST(MatchDeterminism, SecondMatchPlaysAsTheFirstFrameForFrame) {
    // Words left over from the first match that its start does not clear
    // show up as soon as the play first reads them.
    constexpr int kFrames = 1200;
    std::vector<std::unique_ptr<MatchSnapshot>> first;
    for (int pass = 0; pass < 2; pass++) {
        c9MatchStart(0, 1);
        mtSetRandomSeed(2024);
        MatchRun run;
        for (int f = 0; f < kFrames; f++) {
            auto s = newSnapshot();
            ASSERT_EQ(mtSaveSnapshot(s.get(), 0), 1);
            if (pass == 0)
                first.push_back(std::move(s));
            else
                ASSERT_EQ(snapshotDifference(*first[f], *s), "") << "frame " << f;
            c9MatchFrame(run);
        }
        if (pass == 0)
            // Stop the first match in the middle of play, so that the second
            // inherits words a calmer moment would have cleared.
            for (int f = 0; f < kFrames && !run.fullTime; f++) c9MatchFrame(run);
    }
}

}  // namespace
