// A match of the shoot-out game mode (7) played headless from its first
// kick to its end scene, with the commentary started for that mode: the
// shoot-out's node alone follows it and comments every penalty, before the
// kick, as it is taken, where it went and what it leaves, except what the
// deciding kick leaves.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "commentary/lifecycle.h"
#include "commentary/matchview.h"
#include "match/control/queries/situations.h"
#include "match/camera/records/records.h"
#include "commentary/phrasegroup.h"
#include "commentary/phrases.h"
#include "commentary/sched.h"
#include "commentary/shootout.h"
#include "commentary/speechq.h"
#include "database/database.h"
#include "match/core/ball.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/sharedwords.h"
#include "match/core/shootout.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "platform/win32/pad.h"
#include "runtime/fade.h"
#include "support/match.h"
#include "support/shootoutkick.h"
#include "support/paths.h"

namespace {

struct Asked {
    uint32_t group;
    int said;
    uint8_t kick;    // the shoot-out's kick index when asked
    size_t clips;    // the clips queued before the request
};
std::vector<Asked> gAsked;
std::vector<std::string> gHeard;
std::map<uint32_t, std::string> gTexts;

void traceGroup(uint32_t group, int said) {
    gAsked.push_back({group, said, mtShootout.kickCount, gHeard.size()}); }
void traceClip(const CmtSpeechEntry* e) {
    if (e->command == 0) gHeard.push_back(gTexts[uint32_t(e->clip)]);
}

struct ShootoutWhole : ::testing::Test {
    void SetUp() override {
        std::ifstream f(c9BuildPath("/dat/phrases.bin"), std::ios::binary);
        const std::vector<uint8_t> file{std::istreambuf_iterator<char>(f), {}};
        ASSERT_EQ(cmtPhraseFileLoad(file.data(), file.size()), 1);
        std::ifstream list(c9BuildPath("/dat/speech/e_clips.txt"));
        for (std::string line; std::getline(list, line);) {
            const size_t tab = line.find('\t');
            if (tab != std::string::npos) gTexts[uint32_t(std::strtoul(line.c_str(), nullptr, 16))] = line.substr(tab + 1);
        }
        c9MatchStart(64, 65);
        mtGameModeWord = CMT_GAME_MODE_SHOOTOUT;
        mtAssignPersonSides();
        for (int i = 1; i < MT_PERSONS; i++) {
            mtPersons[i].squadSlot = uint8_t((i - 1) % 11);
            if (mtPersons[i].motion) mtPersons[i].motion->active = 1;
        }
        dbGetSoundOptions()[1] = 3;
        // The mode's commentary, as the match sound's start gives it; the
        // harness has no loading screen, so the start gate is opened here.
        cmtStop();
        cmtStart();
        cmtSchedSetHold(0);
        gAsked.clear();
        gHeard.clear();
        cmtRequestTrace = traceGroup;
        cmtSpeechTrace = traceClip;
    }
    void TearDown() override {
        cmtRequestTrace = nullptr;
        cmtSpeechTrace = nullptr;
        cmtStop();
    }
    // The scripted shoot-out played to its end scene; raiseReady stands in
    // for the build-up scene. The kicks set up (each once, at its run-up) and
    // those a build-up scene placed are noted.
    uint32_t play(bool raiseReady) {
        uint8_t lastStep = 255;
        uint32_t endFrames = 0, frame = 0;
        ShootoutKickOutcome outcome;
        for (; frame < 40000 && mtGetSeqState(SEQ_1_SITUATION) != SIT_10_SCRIPTED_RESTART; frame++) {
            sysFadeStep();
            c9ServeFiles();
            const bool inEnd = mtGetSeqState(SEQ_1_SITUATION) == SIT_8_SHOOTOUT && mtGetSeqState(SEQ_2_STEP) == SHOOTOUT_7_END;
            endFrames += inEnd;
            for (PadRecord& r : padRecords) r.pressed = inEnd && endFrames == 600 ? 0x8 : 0;
            mtFrameOffline();
            if (mtGetSeqState(SEQ_0_STAGE) != STAGE_4_IN_PLAY || mtGetSeqState(SEQ_1_SITUATION) != SIT_8_SHOOTOUT) continue;
            // The kicker-order screen takes its requests (pending, open and
            // close wanted) and never runs.
            mtHudTestClear(49, 0);
            mtHudTestClear(49, 1);
            mtHudTestClear(49, 3);
            const uint8_t step = mtGetSeqState(SEQ_2_STEP);
            // The build-up scene's ready byte, which the commentary waits for
            // before it opens: a run that plays no build-up scene raises it as
            // that scene would once kicker and keeper stand.
            if (raiseReady && (step == SHOOTOUT_3_SETUP_KICK || step == SHOOTOUT_4_PLACE_KICK)) mtShootout.ready = 1;
            if (step == SHOOTOUT_5_RUN_UP && lastStep != SHOOTOUT_5_RUN_UP) {
                built.push_back(mtShootout.kickCount);
                if (mtShootout.sceneFlag == 255) scenes.push_back(mtShootout.kickCount);
            }
            // The taker strikes every kick; where it flies is set (team 0 scores, team 1 misses).
            outcome.step();
            lastStep = step;
        }
        return frame;
    }
    std::vector<uint8_t> built, scenes;
    static std::vector<const Asked*> asked(uint32_t group, int kick) {
        std::vector<const Asked*> out;
        for (const Asked& a : gAsked)
            if (a.group == group && a.kick == kick) out.push_back(&a);
        return out;
    }
    // Before the kick, the run-up and the result: each asked once for kick k, in that order.
    static void expectKickCycle(int k) {
        const uint32_t cycle[] = {CMT_GROUP_SHOOTOUT_BEFORE, CMT_GROUP_SHOOTOUT_RUN_UP, CMT_GROUP_SHOOTOUT_RESULT};
        const Asked* before = nullptr;
        for (uint32_t g : cycle) {
            const std::vector<const Asked*> a = asked(g, k);
            ASSERT_EQ(a.size(), 1u) << "group " << g << " kick " << k;
            if (before) {
                EXPECT_GT(a[0], before) << "group " << g << " kick " << k;
            }
            before = a[0];
        }
    }
    // The lines a request queued.
    static std::vector<std::string> linesOf(const Asked* a) {
        const size_t next = a + 1 < gAsked.data() + gAsked.size() ? (a + 1)->clips : gHeard.size();
        return {gHeard.begin() + long(a->clips), gHeard.begin() + long(next)};
    }
};

// A shoot-out of real kicks, each taker waiting for the whistle, aiming,
// running up and striking: side 0's kicks fly into the net, side 1's wide of
// the post; 3-0 after the sixth kick ends it. The overlay's requests are
// taken by the loop.
TEST_F(ShootoutWhole, EveryPenaltyIsCommentedAndNothingFollowsTheDecidingKick) {
    const uint32_t frame = play(true);
    ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_10_SCRIPTED_RESTART) << "frames " << frame;
    ASSERT_EQ(recGetShootoutScore(0), 3);
    ASSERT_EQ(recGetShootoutScore(1), 0);

    EXPECT_EQ(asked(CMT_GROUP_SHOOTOUT_OPEN, 0).size(), 1u) << "the shoot-out is announced once";
    EXPECT_EQ(gAsked.front().group, uint32_t(CMT_GROUP_SHOOTOUT_OPEN));
    constexpr int kKicks = 6;
    for (int k = 0; k < kKicks; k++) {
        // Before the kick, the run-up and the result, once each and in that order.
        expectKickCycle(k);
        ASSERT_FALSE(HasFatalFailure());
        // Where the kick went is always said: into the net for side 0, a
        // miss for side 1, whose kicks neither the keeper nor the frame touch.
        const Asked* result = asked(CMT_GROUP_SHOOTOUT_RESULT, k)[0];
        ASSERT_TRUE(result->said) << "kick " << k;
        const std::vector<std::string> lines = linesOf(result);
        ASSERT_EQ(lines.size(), 1u) << "kick " << k;
        const std::set<std::string> scored = {"Scored!", "In it goes!", "He scores!", "He sends the keeper the wrong way!"},
                                    missed = {"He misses!", "Wide of the goal!"};
        EXPECT_EQ((k % 2 == 0 ? scored : missed).count(lines[0]), 1u) << "kick " << k << ": " << lines[0];
        // What it leaves, except after the deciding kick.
        EXPECT_EQ(asked(CMT_GROUP_SHOOTOUT_SCORE, k).size(), k == kKicks - 1 ? 0u : 1u) << "kick " << k;
    }
    EXPECT_TRUE(asked(CMT_GROUP_SHOOTOUT_BEFORE, kKicks).empty()) << "no kick after the end";
    // The full-time report and the summary follow the deciding kick's result,
    // never talk over the last kick.
    const Asked* last = asked(CMT_GROUP_SHOOTOUT_RESULT, kKicks - 1)[0];
    int reports = 0;
    for (const Asked& a : gAsked) {
        if (a.group != 53 && a.group != 106) continue;
        reports++;
        EXPECT_GT(&a, last) << "report group " << a.group << " before the last kick's result";
    }
    EXPECT_EQ(reports, 2);
}

// The build-up scene raises the ready byte itself. The kickers after each
// side's first have both penalty bits and the plain set-piece style, so the
// match core may put the build-up scene before any of their kicks (a draw of
// its own generator), never before the first two, which cannot decide the
// shoot-out. The commentary says nothing of the shoot-out until the first
// such scene has placed kicker and keeper, then announces it and comments
// that kick and every later one, the byte staying up once the scene has
// raised it.
TEST_F(ShootoutWhole, TheBuildUpSceneOpensTheCommentaryAndEveryLaterKickIsCommented) {
    for (int i = 1; i < MT_PERSONS; i++)
        if (SquadParamRecord* sq = mtPersonSquad(&mtPersons[i]); sq && i != 1 && i != 12) {
            sq->ability[ABIL_I15_W2.word] |= 3u << ABIL_I15_W2.shift;
            sq->ability[ABIL_A5_W3.word] &= ~(7u << ABIL_A5_W3.shift);
        }
    const uint32_t frame = play(false);
    ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_10_SCRIPTED_RESTART) << "frames " << frame;
    ASSERT_EQ(recGetShootoutScore(0), 3);
    ASSERT_EQ(recGetShootoutScore(1), 0);
    constexpr int kKicks = 6;
    ASSERT_EQ(built.size(), size_t(kKicks));
    ASSERT_FALSE(scenes.empty()) << "a build-up scene before some kick";
    const int first = scenes.front();
    EXPECT_GE(first, 2) << "the first two kicks come without the scene";
    for (const Asked& a : gAsked) {
        if (a.group >= CMT_GROUP_SHOOTOUT_OPEN && a.group <= CMT_GROUP_SHOOTOUT_SCORE) {
            EXPECT_GE(a.kick, first) << "group " << a.group << " before the first build-up scene";
        }
    }
    EXPECT_EQ(asked(CMT_GROUP_SHOOTOUT_OPEN, first).size(), 1u) << "announced at the first build-up scene";
    for (int k = first; k < kKicks; k++) {
        expectKickCycle(k);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(asked(CMT_GROUP_SHOOTOUT_RESULT, k)[0]->said) << "kick " << k;
        EXPECT_EQ(asked(CMT_GROUP_SHOOTOUT_SCORE, k).size(), k == kKicks - 1 ? 0u : 1u) << "kick " << k;
    }
}

}  // namespace
