// The statistics pages after a match that was played: seed 22 at the middle
// computer level (the match the every-build claim holds, 0-1 with a goal a
// player scored) played to full time, then the result's statistics built
// from its records: the scorers page names the scorer the match's report
// gives, at his minute, and the events page lists that goal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/camera/records/report.h"
#include "match/camera/records/teamrecords.h"
#include "match/control/padcontrol.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "matchui/menupages.h"
#include "matchui/overlay/squadtexts.h"
#include "matchui/result/resultview.h"
#include "matchui/result/statpages.h"
#include "matchui/result/stats.h"
#include "runtime/memory.h"
#include "runtime/view.h"
#include "support/fixturefont.h"
#include "support/match.h"
#include "support/menudata.h"
#include "ui/layout.h"
#include "ui/menufileid.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/ui.h"
#include "uigen.h"

namespace {

std::string partText(int row, int column) {
    const MatchMenuItem& item = hudStatPageWork->items[hudPagePart(row, column)];
    const char* s = item.part ? sprTextGetString(sprLayoutPartText(item.part)) : nullptr;
    return s ? s : "";
}

}  // namespace

TEST(PlayedMatchPages, TheScorersAndEventsPagesShowThePlayedMatchsGoal) {
    sysSetVideoMode(0, 0);
    c9MatchStart(0, 1);
    mtMatchLength = 0;
    LevelSetting = 2;
    mtSetRandomSeed(22);
    MatchRun run;
    const uint32_t limit = 4 * 2 * recGetPeriodTicks(0) + 36000;
    while (!run.fullTime && run.frames < limit) c9MatchFrame(run);
    ASSERT_TRUE(run.fullTime);
    ASSERT_EQ(recGetTeamScore(0, 0), 0);
    ASSERT_EQ(recGetTeamScore(1, 0), 1);
    ReportGoal goal{};
    ASSERT_EQ(recReportGoal(&goal, 1, 1), 1);
    ASSERT_EQ(goal.ownGoal, 0);

    // The result screen's statistics and its pages over what the match left.
    mnCoreInit();
    ASSERT_TRUE(fixture::menuTextWithLatinFont());
    ASSERT_TRUE(c9MenuLayoutsRegister({HUD_RESULT_LAYOUT}));
    std::vector<PackBytes> packs;
    for (int row : {1, 11}) packs.push_back(uiTextPack(row, 0));
    for (size_t i = 0; i < packs.size(); i++)
        ASSERT_TRUE(sprResPackRegister(mnLangFileId(i ? 11 : 1), packs[i].data(), uint32_t(packs[i].size()),
                                       memGetCurrentHeap()));
    hudSquadListsDestroy();  // the names written out
    mpMenuPagesReset();
    mnPageReset();
    hudStatPagesReset();
    hudStatsRelease();
    ASSERT_EQ(hudStatsBuild(), 0);
    hudSummaryBuild();
    ASSERT_EQ(hudSummary.scorerCount[0], 0);
    ASSERT_EQ(hudSummary.scorerCount[1], 1);
    EXPECT_EQ(hudSummary.scorerSlot[1][0], goal.slot);
    EXPECT_EQ(hudSummary.scorerGoals[1][0], 1);
    EXPECT_EQ(hudSummary.scorerMinutes[1][0][0], goal.minute);
    ASSERT_EQ(hudScorersPageAvailable(), 1);

    hudStatPageOpen(HUD_PAGE_SCORERS);
    ASSERT_NE(hudStatPageWork, nullptr);
    const std::string name = mtSquadRecord(1, goal.slot)->name;
    ASSERT_FALSE(name.empty());
    const std::string line = partText(0, HUD_COL_RIGHT);
    EXPECT_EQ(line.rfind(name + " ", 0), 0u) << line;
    EXPECT_NE(line.find(std::to_string(hudMinuteDisplay(goal.minute)) + "'"), std::string::npos) << line;
    EXPECT_EQ(partText(0, HUD_COL_LEFT), " ") << "side 0 scored none";
    EXPECT_EQ(partText(1, HUD_COL_RIGHT), " ") << "one goal, one line";
    hudStatPageClose();

    // The events page lists the goal: side 1's scorer at his minute.
    bool listed = false;
    for (int i = 0; i < hudSummary.eventCount; i++) {
        const uint8_t* e = hudSummary.events[i];
        const TextId kind = hudEventKindText(e[1]);
        if ((kind == 0xa0076 || kind == 0x3b0012 || kind == 0xa0009) && e[2] == (128 | goal.slot) && e[0] == goal.minute)
            listed = true;
    }
    EXPECT_TRUE(listed) << "the goal among the " << int(hudSummary.eventCount) << " events";
    hudStatsRelease();
    sprResPackReset();
}
