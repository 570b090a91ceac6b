/*
 * Fills the online pause panel for its current state and turns pad commands into answers. The
 * entry routines for the question and the message states reset choice, cursor and texts. A later
 * key press goes through hudOnlinePauseCommand, which finds the routine by state and command and
 * returns its answer. The pause's state is not changed here; the caller acts on the answer. The
 * panel's choice, 0 upper row and 1 lower, is the shared value from which hudOnlinePauseColour
 * draws cursor and colours.
 */
#include "matchui/pause/onlinepause.h"

#include "net/online/online.h"
#include "sound/sound.h"
#include "ui/text.h"
#include "ui/textpack.h"

namespace {

constexpr uint32_t SND_DECIDE = 0x84008400, SND_BACK = 0x84008401, SND_MOVE = 0x8400f802;
constexpr uint32_t kTextAsk = 0x01FA0003;        ///< the question
constexpr uint32_t kTextPausesLeft = 0x01F90006;  ///< a format with the pauses left
constexpr uint32_t kTextYes = 0x01F90004, kTextNo = 0x01F90005;
constexpr uint32_t kTextWaiting = 0x01FA0002;
constexpr uint32_t kTextInfo = 0x00670013;  ///< a format with two strings
constexpr uint32_t kTextAway = 0x00670029, kTextPleaseWait = 0x006C003F;
constexpr float kQuestionLower = 2.0f;   ///< the question sits a little below its row
constexpr int kOverlayResuming = 2;      ///< the online overlay's state as the pause ends
constexpr uint32_t kStepChoices = 0, kStepMessage = 1;

void text(OnlinePausePanel* p, int part, uint32_t id) {
    mnOnlinePanelSetText(p, part, sprTextGet(id));
    mnOnlinePanelShowText(p, part, 1);
}

// Pack texts are formats only through the one bounded formatter.
void formatted(OnlinePausePanel* p, int part, uint32_t id, const int32_t* ints, int nInts, const char* const* strs,
               int nStrs) {
    char line[ONLINE_PANEL_TEXT_BYTES];
    const char* format = sprTextGet(id);
    // A missing text becomes an empty format, so the formatter is not handed null.
    sprTextFormat(line, sizeof line, format ? format : "", ints, nInts, strs, nStrs);
    mnOnlinePanelSetText(p, part, line);
    mnOnlinePanelShowText(p, part, 1);
}

// Runs before a state sets its own texts, so no line of the state before stays on the panel.
void hideAll(OnlinePausePanel* p) {
    for (int i = 0; i < ONLINE_PANEL_TEXTS; i++) mnOnlinePanelShowText(p, i, 0);
}

// The message-only states: the second choice held, no cursor, the waiting line.
void messageOnly(OnlinePausePanel* p) {
    p->choice = 1;
    mnOnlinePanelSetFrameStep(p, kStepMessage);
    mnOnlinePanelShowCursor(p, 0);
    hideAll(p);
    text(p, ONLINE_PANEL_LINE1, kTextWaiting);
    mnOnlinePanelLowerText(p, ONLINE_PANEL_LINE1, 0.0f);  // back on its row after the question
}

}  // namespace

// Rows are states. An empty row or null slot makes hudOnlinePauseCommand answer 0, so states 0, 2
// and 3 ignore the pad and state 4 reacts to back alone.
const OnlinePauseRoutine OnlinePauseCommandTable[ONLINE_PAUSE_STATES][ONLINE_PAUSE_COMMANDS] = {
    {},
    {hudOnlinePauseDecide, hudOnlinePauseBack, hudOnlinePauseUp, hudOnlinePauseDown, nullptr, nullptr},
    {},
    {},
    {nullptr, hudOnlinePauseInfoBack, nullptr, nullptr, nullptr, nullptr},
};

int hudOnlinePauseAsk(OnlinePausePanel* p) {
    if (!p) return 0;
    // Starts on the lower row, so a decide press without moving gives the same answer as cancel.
    p->choice = 1;
    mnOnlinePanelSetFrameStep(p, kStepChoices);
    mnOnlinePanelShowCursor(p, 1);
    hideAll(p);
    text(p, ONLINE_PANEL_LINE1, kTextAsk);
    mnOnlinePanelSetColour(p, ONLINE_PANEL_LINE1, ONLINE_COLOUR_PLAIN);
    mnOnlinePanelLowerText(p, ONLINE_PANEL_LINE1, kQuestionLower);
    const int player = onlLocalPlayerNumber();
    // A player number outside the array shows 0 pauses left instead of reading past its end.
    const int32_t left = player >= 0 && player < ONL_PLAYERS ? onlPauseCountLeft[player] : 0;
    formatted(p, ONLINE_PANEL_LINE0, kTextPausesLeft, &left, 1, nullptr, 0);
    mnOnlinePanelSetColour(p, ONLINE_PANEL_LINE0, ONLINE_COLOUR_PLAIN);
    text(p, ONLINE_PANEL_CHOICE0, kTextYes);
    text(p, ONLINE_PANEL_CHOICE1, kTextNo);
    hudOnlinePauseColour(p);
    return 1;
}

int hudOnlinePauseAskFrame(OnlinePausePanel* p) {
    hudOnlinePauseColour(p);
    return ONLINE_ANSWER_NONE;
}

int hudOnlinePauseWait(OnlinePausePanel* p) {
    if (!p) return 0;
    messageOnly(p);
    const int tags = p->mode == 1 ? 0 : 1;
    onlNameTag1Show(tags);
    onlNameTag2Show(tags);
    return 1;
}

int hudOnlinePauseResume(OnlinePausePanel*) {
    onlOverlaySetState(kOverlayResuming);
    return 1;
}

int hudOnlinePauseResumeReady(OnlinePausePanel* p) { return p && !p->resumeWait ? 1 : 0; }

int hudOnlinePauseInfo(OnlinePausePanel* p) {
    if (!p) return 0;
    messageOnly(p);
    const char* parts[2] = {sprTextGet(kTextAway), sprTextGet(kTextPleaseWait)};
    formatted(p, ONLINE_PANEL_INFO, kTextInfo, nullptr, 0, parts, 2);
    return 1;
}

// The second answer's sound is played here, so onlinePauseNextState leaves the question for the
// wait without playing another.
int hudOnlinePauseDecide(OnlinePausePanel* p) {
    if (p->choice == 0) return ONLINE_ANSWER_FIRST;
    SD_call(SND_DECIDE);
    return ONLINE_ANSWER_SECOND;
}

int hudOnlinePauseBack(OnlinePausePanel*) {
    SD_call(SND_BACK);
    return ONLINE_ANSWER_SECOND;
}

// Sound and redraw happen only when the cursor really moves; the list does not wrap.
int hudOnlinePauseUp(OnlinePausePanel* p) {
    if (p->choice == 1) {
        p->choice = 0;
        SD_call(SND_MOVE);
        hudOnlinePauseColour(p);
    }
    return ONLINE_ANSWER_NONE;
}

int hudOnlinePauseDown(OnlinePausePanel* p) {
    if (p->choice == 0) {
        p->choice = 1;
        SD_call(SND_MOVE);
        hudOnlinePauseColour(p);
    }
    return ONLINE_ANSWER_NONE;
}

// Leaving the message counts as the first answer, which onlinePauseKey turns into a wish for the
// full menu.
int hudOnlinePauseInfoBack(OnlinePausePanel* p) {
    p->choice = 0;
    return ONLINE_ANSWER_FIRST;
}

void hudOnlinePauseColour(OnlinePausePanel* p) {
    if (!p) return;
    const uint32_t choice = p->choice ? 1 : 0;
    // Choice 0 puts the cursor at ONLINE_PANEL_CHOICE_TOP, choice 1 one row pitch further.
    mnOnlinePanelSetCursorY(p, ONLINE_PANEL_CHOICE_TOP + float(choice) * ONLINE_PANEL_ROW_PITCH);
    mnOnlinePanelSetColour(p, ONLINE_PANEL_CHOICE0, choice == 0 ? ONLINE_COLOUR_HIGHLIGHT : ONLINE_COLOUR_PLAIN);
    mnOnlinePanelSetColour(p, ONLINE_PANEL_CHOICE1, choice == 1 ? ONLINE_COLOUR_HIGHLIGHT : ONLINE_COLOUR_PLAIN);
}

int hudOnlinePauseCommand(OnlinePausePanel* p, int state, int command) {
    // The command routines use the panel unchecked, so null and out-of-range indices must be
    // stopped here, before the table is read.
    if (!p || state < 0 || state >= ONLINE_PAUSE_STATES || command < 0 || command >= ONLINE_PAUSE_COMMANDS) return 0;
    const OnlinePauseRoutine r = OnlinePauseCommandTable[state][command];
    return r ? r(p) : ONLINE_ANSWER_NONE;
}
