// The introduction as the game reaches it, headless with the default data
// folder. A match started from the main menu's pre-match flow clears the
// presentation flag and goes from the match shell (mode 5) straight to the
// match (mode 8): no presentation, so no introduction. A match whose shell
// is told a presentation comes first, as the menu mode tells it for its
// competition matches, plays the presentation sequence (mode 9), whose load
// step opens the introduction and whose persons' step closes it; the
// attract loop's demonstration plays the same sequence with no shell. The
// lines said meanwhile reach the speech queue as clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "commentary/intro.h"
#include "commentary/lifecycle.h"
#include "commentary/phrasegroup.h"
#include "commentary/phrases.h"
#include "commentary/sched.h"
#include "commentary/speechq.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/preset.h"
#include "matchui/presentation/sequence.h"
#include "platform/host/gfx/device.h"
#include "platform/win32/sound.h"
#include "platform/win32/present.h"
#include "platform/win32/winmain.h"
#include "runtime/modestack.h"
#include "support/paths.h"
#include "support/reset.h"
#include "ui/resultflow.h"

namespace {

struct Asked {
    uint32_t mode, group;
    int said;
    size_t clips;  // clips queued before the request
};
std::vector<uint32_t> gModes;
std::vector<Asked> gAsked;
std::vector<std::string> gHeard;  // the clip texts queued, in order
std::map<uint32_t, std::string> gTexts;
bool gPresentation;         // the shell is told a presentation comes first
bool gIntroAtMatch = true;  // an introduction node still ran when mode 8 began

bool nodeRuns(uint32_t id) {
    if (!cmtSched.ready) return false;
    for (const CmtNode* n = cmtSched.head.next; n && n != &cmtSched.tail; n = n->next)
        if (n->id == id && !n->finished) return true;
    return false;
}

bool gAttract;  // the attract loop: the game ends once its first demonstration program has played

void noteMode(uint32_t mode) {
    const uint32_t was = gModes.empty() ? 0 : gModes.back();
    gModes.push_back(mode);
    if (gAttract && was == SYS_MODE_12_DEMO && mode != SYS_MODE_12_DEMO) {
        gIntroAtMatch = nodeRuns(CMT_NODE_INTRO) || nodeRuns(CMT_NODE_INTRO_CUT);
        pcPlatform.leaveLoop = 1;
    }
    if (mode == SYS_MODE_5_MATCH_SHELL && gPresentation) PresentationFlag = 1;
    if (mode == SYS_MODE_8_OFFLINE_MATCH) {
        gIntroAtMatch = nodeRuns(CMT_NODE_INTRO) || nodeRuns(CMT_NODE_INTRO_CUT);
        pcPlatform.leaveLoop = 1;
    }
}
void noteGroup(uint32_t group, int said) { gAsked.push_back({sysModeGet(0), group, said, gHeard.size()}); }
void noteClip(const CmtSpeechEntry* e) {
    if (e->command == 0) gHeard.push_back(gTexts.count(uint32_t(e->clip)) ? gTexts[uint32_t(e->clip)] : "?");
}

bool introGroup(uint32_t g) {
    return (g >= CMT_GROUP_INTRO_OPENING && g <= CMT_GROUP_INTRO_KEY_PLAYERS) || g == CMT_GROUP_INTRO_END;
}

struct IntroEntry : ::testing::Test {
    void SetUp() override {
        std::ifstream list(c9BuildPath("/dat/speech/e_clips.txt"));
        for (std::string line; std::getline(list, line);) {
            const size_t tab = line.find('\t');
            if (tab != std::string::npos) gTexts[uint32_t(std::strtoul(line.c_str(), nullptr, 16))] = line.substr(tab + 1);
        }
        ASSERT_FALSE(gTexts.empty());
    }
    // The preset pairing from the main menu, the computer on both sides, to
    // the first frame of the match; or the attract loop, left alone, to the
    // end of its first demonstration program (the presentation).
    static void play(bool presentation, bool attract = false) {
        c9Reset();
        pcLaunch.dataDir = c9BuildPath("/dat");
        hostGfxSetDiscardPixels(true);
        mmPreset = MmPresetPairing{uint8_t(attract ? 0 : 1), 3, 7, 0, 0};
        gAttract = attract;
        pcLaunch.frameLimit = 30000;
        hudResultReset();
        gModes.clear();
        gAsked.clear();
        gHeard.clear();
        gPresentation = presentation;
        gIntroAtMatch = true;
        sysModeObserver = noteMode;
        pcSoundFrameDriven = true;
        cmtRequestTrace = noteGroup;
        cmtSpeechTrace = noteClip;
        // A game just started: no commentary left running and the phrase
        // file read afresh from the data folder.
        cmtStop();
        cmtPhraseFileUnload();
        testing::internal::CaptureStderr();
        const int code = WinMain(nullptr, nullptr, "", 10);
        const std::string err = testing::internal::GetCapturedStderr();
        sysModeObserver = nullptr;
        pcSoundFrameDriven = false;
        cmtRequestTrace = nullptr;
        cmtSpeechTrace = nullptr;
        EXPECT_EQ(code, 0);
        EXPECT_EQ(err, "");
    }
    void TearDown() override { cmtStop(); }
    // The introduction's groups that spoke, in the order they spoke.
    static std::vector<uint32_t> introSaid() {
        std::vector<uint32_t> out;
        for (const Asked& a : gAsked)
            if (introGroup(a.group) && a.said) out.push_back(a.group);
        return out;
    }
    static std::vector<uint32_t> fromMenu() {
        for (size_t i = 0; i < gModes.size(); i++)
            if (gModes[i] == SYS_MODE_4_MAIN_MENU) return {gModes.begin() + long(i), gModes.end()};
        return {};
    }
    static std::vector<std::string> linesOf(size_t k) {
        const size_t next = k + 1 < gAsked.size() ? gAsked[k + 1].clips : gHeard.size();
        return {gHeard.begin() + long(gAsked[k].clips), gHeard.begin() + long(next)};
    }
};


TEST_F(IntroEntry, APresentationFirstSaysTheOpeningSecondLineTeamsAndWeatherBeforeTheMatch) {
    play(true);
    EXPECT_EQ(fromMenu(), (std::vector<uint32_t>{SYS_MODE_4_MAIN_MENU, SYS_MODE_5_MATCH_SHELL, SYS_MODE_9_MATCH_SHELL,
                                                 SYS_MODE_8_OFFLINE_MATCH}));
    ASSERT_FALSE(gAsked.empty());
    // The presentation's load step opens the introduction: its opening is
    // the first line the game says, while the presentation runs.
    EXPECT_EQ(gAsked[0].group, uint32_t(CMT_GROUP_INTRO_OPENING));
    EXPECT_EQ(gAsked[0].mode, uint32_t(SYS_MODE_9_MATCH_SHELL));
    EXPECT_EQ(gAsked[0].said, 1);
    std::map<uint32_t, int> said;
    for (size_t k = 0; k < gAsked.size(); k++) {
        const Asked& a = gAsked[k];
        EXPECT_EQ(a.mode, uint32_t(SYS_MODE_9_MATCH_SHELL)) << "group " << a.group << " asked before the match";
        if (!introGroup(a.group) || !a.said) continue;
        said[a.group]++;
        const std::vector<std::string> lines = linesOf(k);
        EXPECT_FALSE(lines.empty()) << "group " << a.group << " queued its clips";
        for (const std::string& t : lines) EXPECT_NE(t, "?") << "group " << a.group << ": a clip of the list";
    }
    // Each part of the introduction once, in turn: the opening, the second
    // line queued behind it, both teams while the presentation shows them
    // ("home against away"), then the weather behind the teams. The sink
    // plays each line out, so the commentator is free for the next.
    EXPECT_EQ(introSaid(), (std::vector<uint32_t>{CMT_GROUP_INTRO_OPENING, CMT_GROUP_INTRO_SECOND, CMT_GROUP_INTRO_TEAMS,
                                                  CMT_GROUP_INTRO_WEATHER}));
    for (const auto& [group, n] : said) EXPECT_EQ(n, 1) << "group " << group << " said once";
    for (size_t k = 0; k < gAsked.size(); k++)
        if (gAsked[k].group == CMT_GROUP_INTRO_TEAMS) {
            const std::vector<std::string> lines = linesOf(k);
            ASSERT_EQ(lines.size(), 3u);
            EXPECT_EQ(lines[1], "against");
        }
    // The presentation's end closes it: the speech is cut and no
    // introduction node is left to talk over the match.
    EXPECT_EQ(gAsked.back().group, 0u) << "the cut that ends the introduction";
    EXPECT_FALSE(gIntroAtMatch);
}

TEST_F(IntroEntry, WithoutAPresentationTheShellStartsTheMatchAndNoIntroductionIsSaid) {
    play(false);
    EXPECT_EQ(fromMenu(), (std::vector<uint32_t>{SYS_MODE_4_MAIN_MENU, SYS_MODE_5_MATCH_SHELL, SYS_MODE_8_OFFLINE_MATCH}));
    EXPECT_EQ(PresentationFlag, 0);
    for (const Asked& a : gAsked) EXPECT_FALSE(introGroup(a.group)) << "group " << a.group;
    EXPECT_FALSE(gIntroAtMatch);
}

TEST_F(IntroEntry, TheAttractLoopsPresentationSaysTheOpeningSecondLineTeamsAndCloseWithoutAShell) {
    play(false, true);
    ASSERT_NE(std::find(gModes.begin(), gModes.end(), SYS_MODE_12_DEMO), gModes.end());
    EXPECT_EQ(std::find(gModes.begin(), gModes.end(), SYS_MODE_8_OFFLINE_MATCH), gModes.end()) << "no match before it";
    // The demonstration hosts the same sequence, whose load step opens the
    // introduction; no match-flow shell runs, so after the opening and the
    // second line it says only the teams' line as they are shown and the
    // closing line at the presentation's end, each once the last has played
    // out of the headless sink.
    std::map<uint32_t, int> said;
    for (size_t k = 0; k < gAsked.size(); k++) {
        const Asked& a = gAsked[k];
        if (!introGroup(a.group) || !a.said) continue;
        EXPECT_EQ(a.mode, uint32_t(SYS_MODE_12_DEMO)) << "group " << a.group;
        said[a.group]++;
        for (const std::string& t : linesOf(k)) EXPECT_NE(t, "?") << "group " << a.group;
    }
    ASSERT_FALSE(gAsked.empty());
    EXPECT_EQ(gAsked[0].group, uint32_t(CMT_GROUP_INTRO_OPENING));
    EXPECT_EQ(introSaid(), (std::vector<uint32_t>{CMT_GROUP_INTRO_OPENING, CMT_GROUP_INTRO_SECOND, CMT_GROUP_INTRO_TEAMS,
                                                  CMT_GROUP_INTRO_END}));
    EXPECT_EQ(said.count(CMT_GROUP_INTRO_LINEUP), 0u) << "the shell's phrases need a shell";
    EXPECT_EQ(said.count(CMT_GROUP_INTRO_FINAL), 0u);
    for (const auto& [group, n] : said) EXPECT_EQ(n, 1) << "group " << group << " said once";
    EXPECT_FALSE(gIntroAtMatch) << "the presentation's end closes the introduction";
}

}  // namespace
