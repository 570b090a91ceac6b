// Two instances of the game pause together: each process plays the same
// seeded match (every record is a single global, so the second instance is
// a forked process) and the two exchange the online pause's messages over a
// loopback socket pair, in step frame by frame (the match frame itself is
// the seeded offline match in both: the transport plays no online match). The host reserves a pause in
// open play; both stop at the next stoppage, count down, the client declines
// the full menu (its choice reaching the host as its event 4), the host's
// full menu runs and ends, the line-ups cross and both resume.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "match/core/hud.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "matchui/pause/onlinereserve.h"
#include "matchui/pause/pause.h"
#include "net/online/online.h"
#include "net/online/pauselink.h"
#include "net/transport/transport.h"
#include "platform/host/loopback.h"
#include "platform/host/system.h"
#include "support/archive.h"
#include "support/match.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "ui/layoutdef.h"
#include "ui/padev.h"
#include "ui/resultflow.h"
#include "ui/pausemenu.h"
#include "ui/ui.h"

namespace {

constexpr uint32_t kSeed = 17;
constexpr int kHost = 1, kClient = 2;
constexpr int kPauseButton = 14, kDecideButton = 5;
constexpr uint32_t kEvMenu = 3, kEvChoice = 4;
constexpr uint32_t kFrameLimit = 12000;       // the first stoppage after the press comes well before
constexpr uint32_t kPressAfterOpenPlay = 30;  // frames of open play before the host presses
constexpr uint32_t kHostMenuFrames = 20;      // the host's full menu stays this long
constexpr uint32_t kPlayAfterResume = 60;
constexpr int kStepWaitMs = 20000;            // a frame of the peer under the sanitizer
constexpr uint64_t kFrameNs = 16666667ull;

// What a peer saw, frame numbers of its match. The child writes it into the pipe.
struct PeerReport {
    uint32_t pressFrame;     ///< the host's press in open play (0: none)
    uint32_t shownFrame;     ///< a reservation indicator first shown (word 51)
    uint32_t indicatorWord;  ///< word 51's states then
    uint8_t pauseUsedSeen;   ///< pauseUsed then
    uint8_t stopSituation;
    uint16_t pad;
    uint32_t stopFrame;      ///< the first frame the match stood still
    int32_t countdown;       ///< the countdown's seconds when it first showed
    uint32_t pauseRunsFrame; ///< reserve[0] became 2
    uint32_t finalState;     ///< the pause menu's state before the end
    uint32_t peerChoiceFrame;  ///< host: the client's event 4 seen
    uint32_t peerMenuFrame;    ///< client: the host's event 3 seen
    uint32_t resumeFrame;      ///< the match ran again
    uint32_t framesAfterResume;  ///< match frames played after it
    uint8_t sitAfterResume;      ///< the situation kicks on
    uint8_t linkFailed;
    uint8_t finishFailed;        ///< the end of the run: the peer never said its run was over
    uint8_t pad2;
};

uint32_t sitNow() { return mtGetSeqState(SEQ_1_SITUATION); }
bool inPlay() { return mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY; }

// One peer's whole run; nothing here asserts (the child cannot report
// through the test), the report says what happened.
// The seeded match and the pause menu's resources, set up once before the
// fork: both instances start from the same bytes (two processes writing the
// same data files at once would race).
bool startInstance() {
    hostFakeClock.on = true;
    hostFakeClock.nowNs = 1000000000ull;
    sysSetVideoMode(0, 0);
    c9MatchStart(0, 1);
    mtMatchLength = 0;
    LevelSetting = 0;
    mtSetRandomSeed(kSeed);
    mnCoreInit();
    if (!c9MenuLayoutsRegister({MP_PAUSE_LAYOUT})) return false;
    pauseLoadResources();
    c9RunQueue();
    reserve[1] = reserve[2] = 3;  // pauses left on both sides
    return true;
}

PeerReport playPeer(int role, int end) {
    PeerReport r{};
    netInterimSetRole(role);
    pauseSetupStart();  // online: the button reserves
    onlInterimPauseLinkOpen(end);

    MatchRun run;
    uint32_t openPlayFrames = 0, hostMenuFrames = 0;
    bool answered = false, held = false;
    while (run.frames < kFrameLimit) {
        // The offline match loop's hold: a pause stands the logic still.
        if (PauseFlags.state != 0) {
            mtPauseByte = 1;
            held = true;
        } else if (held) {
            mtPauseByte = 0;
            held = false;
        }
        const bool wasStill = mtPauseByte != 0;
        // The transport's least bodies play no online match (no frame gate,
        // no shared seed): the match frame runs as the seeded offline match
        // in both instances, the pause's tasks and messages online.
        netInterimSetActive(0);
        c9MatchFrame(run);
        netInterimSetActive(1);
        if (inPlay() && sitNow() == SIT_1_OPEN_PLAY) openPlayFrames++;
        if (role == kHost && !r.pressFrame && openPlayFrames >= kPressAfterOpenPlay) {
            mnPadEvInject(0, PADEV_PRESS, kPauseButton);
            r.pressFrame = run.frames;
        }
        // The client declines the full menu: decide on the first-offered "no".
        if (role == kClient && !answered && OnlinePauseWork.recAllocated &&
            OnlinePauseWork.rec.state == OP_STATE_1_ASK && OnlinePauseWork.rec.subState == OP_SUB_1_STEP) {
            mnPadEvInject(0, PADEV_PRESS, kDecideButton);
            answered = true;
        }
        taskListRun(mnTaskListA());
        // The host's full pause menu: over after a while (its resume).
        if (OnlinePauseWork.recAllocated && OnlinePauseWork.rec.state == OP_STATE_3_MENU && ++hostMenuFrames >= kHostMenuFrames)
            PauseSetup.onlineMenuFlag = 0;
        if (!onlInterimPauseLinkStep() || !onlInterimPauseLinkWait(kStepWaitMs)) {
            r.linkFailed = 1;
            break;
        }
        hostFakeClock.nowNs += kFrameNs;

        if (!r.shownFrame && (mtHud.w[51] & 0xFu)) {
            r.shownFrame = run.frames;
            r.indicatorWord = mtHud.w[51] & 0xFu;
            r.pauseUsedSeen = pauseUsed;
        }
        if (!r.stopFrame && PauseFlags.state == 1) {
            r.stopFrame = run.frames;
            r.stopSituation = uint8_t(sitNow());
        }
        if (!r.countdown && onlCountdownVisible()) r.countdown = onlCountdownGet();
        if (!r.pauseRunsFrame && reserve[0] == 2) r.pauseRunsFrame = run.frames;
        if (OnlinePauseWork.recAllocated) r.finalState = OnlinePauseWork.rec.state;
        if (!r.peerChoiceFrame && netCheckEvent(&netEvents, 0, kClient, kEvChoice, 0)) r.peerChoiceFrame = run.frames;
        if (!r.peerMenuFrame && netCheckEvent(&netEvents, 0, kHost, kEvMenu, 0)) r.peerMenuFrame = run.frames;
        if (r.stopFrame && !r.resumeFrame && PauseFlags.state == 0 && !OnlinePauseWork.pauseTask) r.resumeFrame = run.frames;
        if (r.resumeFrame && !wasStill && ++r.framesAfterResume >= kPlayAfterResume) break;
    }
    r.sitAfterResume = uint8_t(sitNow());
    // Either may end first: it answers the other's frames until that one ends too.
    if (!onlInterimPauseLinkFinish(kStepWaitMs)) r.finishFailed = 1;
    mnPauseClose(-1);
    for (int i = 0; i < 4 && (mnWaitWork || mnWaitStatus); i++) mnWaitClose();
    pauseStop();
    hostFakeClock.on = false;
    return r;
}

struct PauseTogetherTest : ::testing::Test {
    pid_t child = -1;
    int ends[2] = {-1, -1};
    int pipeFds[2] = {-1, -1};

    void SetUp() override { c9Reset(); }
    // No stray instance if the test fails: the child is killed and reaped.
    void TearDown() override {
        if (child > 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        for (int fd : {pipeFds[0], pipeFds[1]})
            if (fd >= 0) close(fd);
        hostLoopbackClose(ends[0]);
        hostLoopbackClose(ends[1]);
        onlInterimPauseLinkReset();
        netInterimReset();
    }
    // The child's report; false when it sent none in time.
    bool readReport(PeerReport* out) {
        pollfd p{pipeFds[0], POLLIN, 0};
        uint8_t* at = reinterpret_cast<uint8_t*>(out);
        size_t got = 0;
        while (got < sizeof *out) {
            if (poll(&p, 1, kStepWaitMs) <= 0) return false;
            const ssize_t n = read(pipeFds[0], at + got, sizeof *out - got);
            if (n <= 0) return false;
            got += size_t(n);
        }
        return true;
    }
};

TEST_F(PauseTogetherTest, TwoInstancesPauseTogetherAtTheNextStoppage) {
    ASSERT_TRUE(startInstance());
    ASSERT_TRUE(hostLoopbackOpen(ends));
    ASSERT_EQ(pipe(pipeFds), 0);
    fflush(nullptr);
    child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        hostLoopbackClose(ends[0]);
        close(pipeFds[0]);
        const PeerReport r = playPeer(kClient, ends[1]);
        const bool sent = write(pipeFds[1], &r, sizeof r) == ssize_t(sizeof r);
        _exit(sent ? 0 : 1);
    }
    hostLoopbackClose(ends[1]);
    ends[1] = -1;
    close(pipeFds[1]);
    pipeFds[1] = -1;
    const PeerReport host = playPeer(kHost, ends[0]);
    hostLoopbackClose(ends[0]);  // the client's link ends if it still waits
    ends[0] = -1;
    PeerReport client{};
    ASSERT_TRUE(readReport(&client)) << "the client sent no report";
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    child = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "client status " << status;

    const PeerReport* both[2] = {&host, &client};
    for (const PeerReport* p : both) {
        const char* who = p == &host ? "host" : "client";
        EXPECT_EQ(p->linkFailed, 0) << who;
        EXPECT_EQ(p->finishFailed, 0) << who << ": the peer's run ended without a word";
        // The press reserves: the host's used pause shows on both peers, and
        // open play goes on past it.
        ASSERT_NE(p->shownFrame, 0u) << who << ": the host's reservation never showed";
        EXPECT_EQ(p->pauseUsedSeen & 1u, 1u) << who;
        ASSERT_NE(p->stopFrame, 0u) << who << ": the match never stopped";
        EXPECT_GT(p->stopFrame, host.pressFrame + 1) << who << ": a press in open play does not stop the match";
        EXPECT_NE(p->stopSituation, SIT_1_OPEN_PLAY) << who;
        EXPECT_EQ(p->countdown, 30) << who << ": rule 5's countdown";
        EXPECT_GE(p->pauseRunsFrame, p->stopFrame) << who;
        EXPECT_NE(p->resumeFrame, 0u) << who << ": the match never resumed";
        EXPECT_EQ(p->finalState, uint32_t(OP_STATE_2_WAIT)) << who << ": both wait for the other at the end";
        EXPECT_EQ(p->framesAfterResume, kPlayAfterResume) << who << ": play goes on after the pause";
    }
    EXPECT_EQ(host.indicatorWord, client.indicatorWord) << "the same reservation indicators on both";
    EXPECT_NE(host.indicatorWord, 0u);
    // In step, one seeded match: the same stoppage at the same frame.
    EXPECT_EQ(host.stopFrame, client.stopFrame);
    EXPECT_EQ(host.stopSituation, client.stopSituation);
    // The request goes out with the host's message of its frame, is taken in
    // on the next and shown by the client's watcher on the one after.
    EXPECT_EQ(client.shownFrame, host.shownFrame + 2);
    // The choices cross as match events: the client's "no" (event 4) on the
    // host, the host's full menu (event 3) on the client; the host's menu
    // outlasts the client's choice, so both resume together.
    EXPECT_GT(host.peerChoiceFrame, host.stopFrame) << "the client's choice as its event 4";
    EXPECT_GT(client.peerMenuFrame, client.stopFrame) << "the host's full menu as its event 3";
    EXPECT_EQ(host.resumeFrame, client.resumeFrame) << "both resume on one frame";
    EXPECT_EQ(host.sitAfterResume, client.sitAfterResume);
}

}  // namespace
