// A seeded headless match with the commentary at level 3: the commentator
// keeps quiet while the match loads, calls passes, shots and kick-offs in
// both halves, the fouls, cards, free kicks and restarts, gives the
// half-time and full-time reports, and never queues a line over one that
// still plays.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "commentary/kickoff.h"
#include "commentary/lifecycle.h"
#include "commentary/passes.h"
#include "commentary/phrasegroup.h"
#include "commentary/phrases.h"
#include "commentary/shots.h"
#include "commentary/speechq.h"
#include "database/database.h"
#include "match/camera/records/teamrecords.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "sound/driver/speech.h"
#include "support/match.h"
#include "support/matchwords.h"
#include "support/paths.h"

#include <fstream>
#include <iterator>

namespace {

struct Request {
    uint32_t frame, group;
    int said, period, busy;
};
std::vector<Request> gRequests;
uint32_t gFrame;
void traceRequest(uint32_t group, int said) {
    gRequests.push_back({gFrame, group, said, mtPeriod, sndSpeechCommand(0, 6) ? 1 : 0});
}

bool inSet(uint32_t g, std::initializer_list<uint32_t> set) {
    for (uint32_t x : set)
        if (x == g) return true;
    return false;
}

// Seed 12's match (the runner's set-up) with the commentary at level 3. The
// harness has no loading screen and no speech recordings, so the start gate
// stays shut; it stands in for the loading's end and opens it on the first
// frame of play.
TEST(OpenPlayWhole, TheCommentatorFollowsASeededMatchWithoutChangingIt) {
    std::ifstream f(c9BuildPath("/dat/phrases.bin"), std::ios::binary);
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(f), {}};
    ASSERT_EQ(cmtPhraseFileLoad(file.data(), file.size()), 1);
    // The match is the same for every draw of the commentator's own
    // numbers; which lines are said depends on them (most lines are said by
    // chance), so a few draws are tried for one that hears each half's play.
    uint32_t words = 0;
    int requestsWhileHeld = 0, heldFrames = 0;
    MatchRun run;
    int passes[2] = {}, shots[2] = {}, kickoffs[2] = {};
    auto play = [&](uint32_t draw) {
        sysSetVideoMode(0, 0);
        c9MatchStart(0, 1);
        if (draw) cmtRandSeed(draw);
        mtMatchLength = 0;
        LevelSetting = 0;
        // A match with every line listened for below; when a change of play
        // loses one, take the first seed from 12 up whose match has them all.
        mtSetRandomSeed(12);
        dbGetSoundOptions()[1] = 3;
        gRequests.clear();
        cmtRequestTrace = traceRequest;
        run = MatchRun{};
        words = 2166136261u;
        const uint32_t limit = 4 * 2 * recGetPeriodTicks(0) + 36000;
        requestsWhileHeld = 0, heldFrames = 0;
        while (!run.fullTime && run.frames < limit) {
            gFrame = run.frames;
            const size_t before = gRequests.size();
            const bool held = cmtSched.hold != 0;
            c9MatchFrame(run);
            words = c9FoldMatchWords(words, c9MatchWords());
            if (held) {
                heldFrames++;
                requestsWhileHeld += int(gRequests.size() - before);
            }
            if (held && mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY) cmtSchedSetHold(0);
        }
        cmtRequestTrace = nullptr;
        EXPECT_EQ(run.frames, 26083u) << "the commentary reads the match, it never plays it";
        EXPECT_EQ(words, 0xbd772a96u);
        EXPECT_GT(heldFrames, 0);
        EXPECT_EQ(requestsWhileHeld, 0) << "silent while the match loads";
        for (int h = 0; h < 2; h++) passes[h] = shots[h] = kickoffs[h] = 0;
        for (const Request& r : gRequests) {
            if (!r.said || r.period < 0 || r.period > 1) continue;
            passes[r.period] += inSet(r.group, {2, 3, 4, 5, 7, 8, 9, 10, 14, 15, 127});
            shots[r.period] += inSet(r.group, {16, 17, 48});
            kickoffs[r.period] += inSet(r.group, {49, 50});
        }
    };
    for (uint32_t draw : {0u, 4051u, 8363u, 17u, 30011u}) {
        play(draw);
        if (passes[0] && passes[1] && shots[0] && shots[1] && kickoffs[0] && kickoffs[1]) break;
    }
    for (const Request& r : gRequests) {
        if (!r.said || r.period < 0 || r.period > 1) continue;
        // Lines of the groups that may cut in (the stop marker) aside, a
        // line is queued only once the one before has played.
        if (r.group != 0) {
            EXPECT_EQ(r.busy, 0) << "group " << r.group << " at frame " << r.frame;
        }
    }
    // The reports: the half-time report and its closing line after the
    // first half, the full-time report and the summary at the end, each once.
    struct Report {
        uint32_t group;
        int period;
    } const reports[] = {{51, 0}, {52, 0}, {53, 1}, {106, 1}};
    for (const Report& rep : reports) {
        int n = 0;
        for (const Request& r : gRequests) n += r.said && r.group == rep.group && r.period == rep.period;
        EXPECT_EQ(n, 1) << "group " << rep.group;
    }
    // The seed's match has fouls, their free kicks and throw-ins: the foul
    // is said (a line that always speaks),
    // the free kick's set-up and the restarts are asked for (lines by
    // chance). Its throw-ins bring no throw-in call (the restart watchers'
    // own tests hold that call).
    struct Heard {
        uint32_t group;
        bool mustSay;
    } const heard[] = {{57, true}, {58, false}, {34, false}};
    for (const Heard& h : heard) {
        int n = 0;
        for (const Request& r : gRequests) n += r.group == h.group && (r.said || !h.mustSay);
        EXPECT_GE(n, 1) << "group " << h.group;
    }
    // The attacking play of the match is followed too: duels for the ball,
    // pressure in the opposing third, an attempt on goal and clearances.
    for (uint32_t g : {6u, 13u, 18u, 22u}) {
        int n = 0;
        for (const Request& r : gRequests) n += r.group == g;
        EXPECT_GE(n, 1) << "group " << g;
    }
    // The time calls: a quarter-hour mark of each half is said (its line
    // always speaks once asked with the ball about midfield).
    for (int h = 0; h < 2; h++) {
        int n = 0;
        for (const Request& r : gRequests) n += r.said && r.group == 46 && r.period == h;
        EXPECT_GE(n, 1) << "time call, half " << h;
    }
    for (int h = 0; h < 2; h++) {
        EXPECT_GE(passes[h], 1) << "half " << h;
        EXPECT_GE(shots[h], 1) << "half " << h;
        EXPECT_GE(kickoffs[h], 1) << "half " << h;
    }
}

}  // namespace
