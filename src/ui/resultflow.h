// The end-of-match result flow that the match's result task runs, the
// online waiting dialog both peers see, the switches of the in-match display
// elements and the glue to the online name tags and chat.
#pragma once
#include <cstdint>

#include "database/database.h"
#include "ui/matchpage.h"

// The result flow's states, one call a frame.
enum : uint8_t {
    MN_RESULT_0_PREPARE = 0,
    MN_RESULT_1_SOUND_WAIT = 1,
    MN_RESULT_2_FILES = 2,
    MN_RESULT_3_HAND_OVER = 3,
    MN_RESULT_4_PAGE = 4,
    MN_RESULT_5_PAGE_OPEN = 5,
    MN_RESULT_6_SUB_SCREENS = 6,
    MN_RESULT_7_EXIT_WAIT = 7,
    MN_RESULT_8_END = 8,
    MN_RESULT_9_DONE = 9,
};
// Sub-screen codes.
enum : int32_t {
    MN_SUB_STAY = 0,
    MN_SUB_A = 1,
    MN_SUB_CHAT = 2,
    MN_SUB_B = 3,
    MN_SUB_C = 4,
    MN_SUB_D = 5,
    MN_SUB_LEAVE = 8,       ///< fade out, result 1
    MN_SUB_QUIT = 9,        ///< result 2
};
constexpr int MN_RESULT_NAME = 49;
using MnSubScreen = int32_t (*)();

struct MnResultFlow {
    uint8_t state;
    uint8_t onlineDone;
    uint8_t ended;     ///< the sub-screens reported the end of the flow
    uint8_t chatStep;
    uint8_t chatDone;
    uint8_t sentChat;
    uint8_t heapOpened;  ///< the flow opened the result heap and closes it again
    uint8_t absenceDone;  ///< the absence report has told every player
    int32_t code;      ///< the code handed back: 1 go on, 2 leave
    int32_t storedCode;
    MnSubScreen sub;
    uint32_t subSteps;
    uint32_t startTime;
    char names[2][MN_RESULT_NAME];
};
extern MnResultFlow mnResult;

int32_t mnResultTaskMain();
void mnResultSetup();
void mnResultSubStep();
void mnResultOnlineStep();
int mnResultExitStep();
int32_t mnResultChatStep();
// Choice 2 offline: the break's substitution and team set-up screen (the
// match's break hook), the score board hidden meanwhile; 1 back to the menu.
int32_t mnResultTeamSetupStep();
void mnResultShow(int flag);
void mnNameTagBlink(int side, uint8_t on);
void mnResultReset();  // tests

// The waiting dialog.
struct WaitDialogWork {
    const MatchMenuCmd* descriptor;
    MatchMenuPage page;
    MatchMenuItem items[13];
    float selection[4];
    float list[4];
    struct MnCursor* cursor;
};
struct WaitStatus {
    int32_t mode;  ///< 1..4
    int32_t closed;
    int32_t spare;
    int32_t result[2];
    int32_t spare2;
    int32_t ownTag;
    uint8_t blinkDone;
};
extern WaitDialogWork* mnWaitWork;
extern WaitStatus* mnWaitStatus;
constexpr int MN_WAIT_TABLE_ENTRIES = 13;
extern const MatchMenuCmd mnWaitTable[MN_WAIT_TABLE_ENTRIES];

int mnWaitOpen();
int mnWaitSetMode(int flag, const int32_t* mode);
int mnWaitFrame(int event, const uint8_t* flag);
int mnWaitRequestClose();
int mnWaitClose();
void mnWaitSetCursorRow(int row);
void mnWaitShowCursor(uint8_t visible);
void mnWaitSetPanelStep(int step);

// The in-match display switches: one bit a display element, in the overlay's
// display options word (the running copy of the game options' flag word).
inline uint16_t& mnHudSwitches = dbGameFlagWord;
void mnHudShowElement(int element, int flag);
extern int32_t mnOptionIndex[2];
void mnOptionSelect(int selector, int index);
