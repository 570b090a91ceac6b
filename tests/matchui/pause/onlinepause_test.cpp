// The online pause panel's states and commands: the question with the pauses
// left and its two choices, the waiting and information messages, the resume,
// and the answers, sounds and colours of the pad commands.
#include "matchui/pause/onlinepause.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/online/online.h"
#include "runtime/memory.h"
#include "sound/sound.h"
#include "support/fixturefont.h"
#include "support/reset.h"
#include "ui/menucolour.h"
#include "ui/menufileid.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/ui.h"
#include "uigen.h"

namespace {

// The ids the command table further down expects in the sound log: the first after deciding on the
// second choice, the second after going back in state 1, the third only when a move really changes
// the choice.
constexpr uint32_t SND_DECIDE = 0x84008400, SND_BACK = 0x84008401, SND_MOVE = 0x8400f802;

class OnlinePause : public ::testing::Test {
protected:
    // Order matters: the heap has to exist before memAlloc, and the texts are registered before
    // the panel that shows them is created. A failed ASSERT here ends SetUp and the test body is
    // not run.
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        // The online pause's texts come with language rows 1 and 3.
        for (int row : {1, 3}) {
            // The pack is a local that dies at the end of each pass, so what gets registered is a
            // copy in a heap block that outlives it.
            const PackBytes pack = uiTextPack(row, 0);
            void* copy = memAlloc(pack.size());
            std::memcpy(copy, pack.data(), pack.size());
            ASSERT_NE(sprResPackRegister(mnLangFileId(row), copy, uint32_t(pack.size()), memGetCurrentHeap()), nullptr);
        }
        // Both players start with no pauses left; a test that needs a count sets it after this
        // point.
        std::memset(onlPauseCountLeft, 0, sizeof onlPauseCountLeft);
        panel = mnOnlinePanelCreate();
        ASSERT_NE(panel, nullptr);
        // Cleared last, so that a sound requested while setting up is not counted against a test.
        sndInterimReset();
    }
    // Undoes SetUp in reverse: the panel goes first, while the packs registered before it are
    // still there.
    void TearDown() override {
        mnOnlinePanelDestroy(panel);
        sprResPackReset();
    }
    // Folds visibility and text into one string, so a hidden part compares as "(hidden)" whatever
    // text it still holds. A null string becomes "", because a std::string must not be built from
    // null.
    std::string shown(int part) const {
        if (!sprTextIsVisible(panel->texts[part])) return "(hidden)";
        const char* s = sprTextGetString(panel->texts[part]);
        return s ? s : "";
    }
    // Ids in the order they were requested since the last sndInterimReset. Comparing whole vectors
    // also catches an extra, missing or swapped sound.
    static std::vector<uint32_t> sounds() {
        std::vector<uint32_t> v;
        for (int i = 0; i < sndInterimRequestCount; i++) v.push_back(sndInterimRequests[i].soundId);
        return v;
    }
    // Both the colour on the text and the state the panel has recorded must match; a recolour that
    // updates only one of them fails.
    bool colouredAs(int part, int colourState) const {
        uint8_t c[4], want[4];
        sprTextGetColour(panel->texts[part], c);
        mnGetColor(colourState, want);
        return std::memcmp(c, want, 4) == 0 && panel->colour[part] == colourState;
    }
    OnlinePausePanel* panel = nullptr;
};

// Asking: the pauses left of the local player in the first line, the question
// a little lower in the second, yes and no with the cursor on no.
TEST_F(OnlinePause, AskShowsThePausesLeftAndTheTwoChoices) {
    // The two counts differ on purpose: reading the wrong entry would show "Pauses left: 7".
    onlPauseCountLeft[0] = 2;
    onlPauseCountLeft[1] = 7;  // the far player's count is not shown
    // Shown beforehand, so the "(hidden)" expected below proves that asking hides it.
    mnOnlinePanelShowText(panel, ONLINE_PANEL_INFO, 1);
    EXPECT_EQ(hudOnlinePauseAsk(panel), 1);
    EXPECT_EQ(shown(ONLINE_PANEL_LINE0), "Pauses left: 2");
    EXPECT_EQ(shown(ONLINE_PANEL_LINE1), "Pause the match?");
    EXPECT_EQ(shown(ONLINE_PANEL_CHOICE0), "Yes");
    EXPECT_EQ(shown(ONLINE_PANEL_CHOICE1), "No");
    EXPECT_EQ(shown(ONLINE_PANEL_INFO), "(hidden)") << "every other part hidden";
    EXPECT_EQ(panel->choice, 1u);
    EXPECT_EQ(panel->frameStep, 0u);
    EXPECT_EQ(panel->cursorShown, 1);
    EXPECT_FLOAT_EQ(panel->cursorY, ONLINE_PANEL_CHOICE_TOP + ONLINE_PANEL_ROW_PITCH);
    EXPECT_TRUE(colouredAs(ONLINE_PANEL_LINE0, ONLINE_COLOUR_PLAIN));
    EXPECT_TRUE(colouredAs(ONLINE_PANEL_LINE1, ONLINE_COLOUR_PLAIN));
    EXPECT_TRUE(colouredAs(ONLINE_PANEL_CHOICE1, ONLINE_COLOUR_HIGHLIGHT));
    EXPECT_TRUE(colouredAs(ONLINE_PANEL_CHOICE0, ONLINE_COLOUR_PLAIN));
    // Element 1 of a rectangle is the text's vertical position. Choice n stands at the top plus n
    // row pitches, the same sum that cursorY follows.
    float rows[2][4];
    sprTextGetRect(panel->texts[ONLINE_PANEL_CHOICE0], rows[0]);
    sprTextGetRect(panel->texts[ONLINE_PANEL_CHOICE1], rows[1]);
    EXPECT_FLOAT_EQ(rows[0][1], ONLINE_PANEL_CHOICE_TOP) << "the cursor's rows are the choices' rows";
    EXPECT_FLOAT_EQ(rows[1][1], ONLINE_PANEL_CHOICE_TOP + ONLINE_PANEL_ROW_PITCH);
    // Both rectangles are read before the wait, which moves the second line that the two states
    // share.
    float line0[4], line1[4];
    sprTextGetRect(panel->texts[ONLINE_PANEL_LINE0], line0);
    sprTextGetRect(panel->texts[ONLINE_PANEL_LINE1], line1);
    hudOnlinePauseWait(panel);
    float waiting[4];
    sprTextGetRect(panel->texts[ONLINE_PANEL_LINE1], waiting);
    EXPECT_FLOAT_EQ(line1[1] - waiting[1], 2.0f) << "the question is drawn two units lower";
    EXPECT_EQ(sounds().size(), 0u) << "entering a state plays nothing";
}

// Waiting and the peer away: message only, the second choice held, no cursor;
// the name tags follow the panel's mode byte.
TEST_F(OnlinePause, WaitingAndInformationAreMessagesOnly) {
    // Modes 0 and 2 show both name tags, mode 1 hides them.
    struct Case {
        uint8_t mode;
        int tags;
    } const kCases[] = {{0, 1}, {1, 0}, {2, 1}};
    for (const Case& c : kCases) {
        // Starting from the question means the choices and the cursor are up, so the wait has
        // something to take away.
        hudOnlinePauseAsk(panel);
        // Moved off 1, so the 1 expected afterwards has to come from the wait.
        panel->choice = 0;
        panel->mode = c.mode;
        // The tags start opposite to the expected result: for mode 1 they are shown first and must
        // end hidden.
        onlNameTag1Show(1 - c.tags);
        onlNameTag2Show(1 - c.tags);
        EXPECT_EQ(hudOnlinePauseWait(panel), 1);
        EXPECT_EQ(shown(ONLINE_PANEL_LINE1), "Waiting for the other player...") << "mode " << int(c.mode);
        EXPECT_EQ(shown(ONLINE_PANEL_LINE0), "(hidden)");
        EXPECT_EQ(shown(ONLINE_PANEL_CHOICE0), "(hidden)");
        EXPECT_EQ(shown(ONLINE_PANEL_CHOICE1), "(hidden)");
        EXPECT_EQ(panel->choice, 1u);
        EXPECT_EQ(panel->frameStep, 1u);
        EXPECT_EQ(panel->cursorShown, 0);
        EXPECT_EQ(onlNameTagShown(1), c.tags) << "mode " << int(c.mode);
        EXPECT_EQ(onlNameTagShown(2), c.tags) << "mode " << int(c.mode);
    }
    // Asking again brings back the choices and cursor, so the last wait cannot satisfy the checks
    // on the information state.
    hudOnlinePauseAsk(panel);
    panel->choice = 0;
    EXPECT_EQ(hudOnlinePauseInfo(panel), 1);
    EXPECT_EQ(shown(ONLINE_PANEL_INFO), "The other player is away. Please wait.");
    EXPECT_EQ(shown(ONLINE_PANEL_LINE1), "Waiting for the other player...");
    EXPECT_EQ(shown(ONLINE_PANEL_CHOICE0), "(hidden)");
    EXPECT_EQ(panel->choice, 1u);
    EXPECT_EQ(panel->frameStep, 1u);
    EXPECT_EQ(panel->cursorShown, 0);
}

// The resume hands the online overlay its state 2 and is ready once the
// resume-wait byte is clear.
TEST_F(OnlinePause, ResumeSetsTheOverlayStateAndWaitsForItsByte) {
    // Set to something other than 2, so the 2 below is the resume's doing.
    onlOverlaySetState(0);
    EXPECT_EQ(hudOnlinePauseResume(panel), 1);
    EXPECT_EQ(onlOverlayState(), 2);
    panel->resumeWait = 1;
    EXPECT_EQ(hudOnlinePauseResumeReady(panel), 0);
    panel->resumeWait = 0;
    EXPECT_EQ(hudOnlinePauseResumeReady(panel), 1);
}

// The commands by state: their answers, sounds, choice and colours; empty
// slots answer nothing and change nothing.
TEST_F(OnlinePause, CommandsAnswerAndSoundByStateAndChoice) {
    // Moves stop at the ends without wrapping: up from 0 stays at 0 and is silent. Going back in
    // state 4 answers first and sets the choice to 0, without a sound. States and commands outside
    // the table, such as -1 or 6, behave like empty slots.
    struct Case {
        int state, command;
        uint32_t choiceBefore;
        int answer;
        uint32_t choiceAfter;
        std::vector<uint32_t> sounds;
    } const kCases[] = {
        {1, ONLINE_PAUSE_DECIDE, 0, ONLINE_ANSWER_FIRST, 0, {}},
        {1, ONLINE_PAUSE_DECIDE, 1, ONLINE_ANSWER_SECOND, 1, {SND_DECIDE}},
        {1, ONLINE_PAUSE_BACK, 0, ONLINE_ANSWER_SECOND, 0, {SND_BACK}},
        {1, ONLINE_PAUSE_BACK, 1, ONLINE_ANSWER_SECOND, 1, {SND_BACK}},
        {1, ONLINE_PAUSE_UP, 1, ONLINE_ANSWER_NONE, 0, {SND_MOVE}},
        {1, ONLINE_PAUSE_UP, 0, ONLINE_ANSWER_NONE, 0, {}},
        {1, ONLINE_PAUSE_DOWN, 0, ONLINE_ANSWER_NONE, 1, {SND_MOVE}},
        {1, ONLINE_PAUSE_DOWN, 1, ONLINE_ANSWER_NONE, 1, {}},
        {1, 4, 1, ONLINE_ANSWER_NONE, 1, {}},
        {1, 5, 0, ONLINE_ANSWER_NONE, 0, {}},
        {4, ONLINE_PAUSE_BACK, 1, ONLINE_ANSWER_FIRST, 0, {}},
        {4, ONLINE_PAUSE_DECIDE, 1, ONLINE_ANSWER_NONE, 1, {}},
        {4, ONLINE_PAUSE_UP, 1, ONLINE_ANSWER_NONE, 1, {}},
        {0, ONLINE_PAUSE_DECIDE, 1, ONLINE_ANSWER_NONE, 1, {}},
        {2, ONLINE_PAUSE_BACK, 1, ONLINE_ANSWER_NONE, 1, {}},
        {3, ONLINE_PAUSE_DECIDE, 0, ONLINE_ANSWER_NONE, 0, {}},
        {5, ONLINE_PAUSE_DECIDE, 0, ONLINE_ANSWER_NONE, 0, {}},
        {-1, ONLINE_PAUSE_DECIDE, 0, ONLINE_ANSWER_NONE, 0, {}},
        {1, 6, 1, ONLINE_ANSWER_NONE, 1, {}},
        {1, -1, 1, ONLINE_ANSWER_NONE, 1, {}},
    };
    for (const Case& c : kCases) {
        // Asking puts the choice on 1; the case's own choice is then set and the colours brought
        // in line with it, so a command that does nothing can be checked against a known picture.
        hudOnlinePauseAsk(panel);
        panel->choice = c.choiceBefore;
        hudOnlinePauseColour(panel);
        sndInterimReset();
        EXPECT_EQ(hudOnlinePauseCommand(panel, c.state, c.command), c.answer)
            << "state " << c.state << " command " << c.command << " choice " << c.choiceBefore;
        EXPECT_EQ(panel->choice, c.choiceAfter) << "state " << c.state << " command " << c.command;
        EXPECT_EQ(sounds(), c.sounds) << "state " << c.state << " command " << c.command << " choice " << c.choiceBefore;
        // Only state 1 moves the highlight. In state 4 going back changes the choice from 1 to 0,
        // yet lit stays 1: the second choice keeps its colour and the cursor its row.
        const int lit = c.state == 1 ? int(c.choiceAfter) : int(c.choiceBefore);
        EXPECT_TRUE(colouredAs(ONLINE_PANEL_CHOICE0 + lit, ONLINE_COLOUR_HIGHLIGHT))
            << "state " << c.state << " command " << c.command;
        EXPECT_TRUE(colouredAs(ONLINE_PANEL_CHOICE0 + (1 - lit), ONLINE_COLOUR_PLAIN))
            << "state " << c.state << " command " << c.command;
        EXPECT_FLOAT_EQ(panel->cursorY, ONLINE_PANEL_CHOICE_TOP + float(lit) * ONLINE_PANEL_ROW_PITCH);
    }
    // Without a panel the result is 0, even for a command that answers in state 1.
    EXPECT_EQ(hudOnlinePauseCommand(nullptr, 1, ONLINE_PAUSE_BACK), 0);
}

// The question's frame routine keeps the colours with the choice.
TEST_F(OnlinePause, AskFrameRecoloursTheChoices) {
    hudOnlinePauseAsk(panel);
    // Written directly, without a recolour, so the highlight is still on the second choice and
    // only the frame routine can bring it to the first.
    panel->choice = 0;
    EXPECT_EQ(hudOnlinePauseAskFrame(panel), ONLINE_ANSWER_NONE);
    EXPECT_TRUE(colouredAs(ONLINE_PANEL_CHOICE0, ONLINE_COLOUR_HIGHLIGHT));
    EXPECT_TRUE(colouredAs(ONLINE_PANEL_CHOICE1, ONLINE_COLOUR_PLAIN));
    EXPECT_FLOAT_EQ(panel->cursorY, ONLINE_PANEL_CHOICE_TOP);
}

}  // namespace
