// The competition rules screen of a league or cup in the making and of a
// running competition: nine settings on a one-page option list; in the main
// menu a confirm asks how the competition starts.
#pragma once
#include <cstdint>

#include "matchui/menus/optlist.h"

enum : int {
    CR_1_EXTRA = 1,       ///< bits 23-25
    CR_2_PRIZE = 2,       ///< the prize money by index
    CR_3_MATCH_TIME = 3,  ///< bits 0-2
    CR_4_LEVEL = 4,       ///< bits 3-5, five values or six when unlocked
    CR_5_BIT26 = 5,
    CR_6_BIT8 = 6,
    CR_7_BIT12 = 7,
    CR_8_BALL = 8,        ///< bits 14-17 and game options byte 1
    CR_9_OPTION2 = 9,     ///< bit 13 and game options byte 2
    CR_RECORDS = 10,
};
// States of the screen.
enum : uint32_t { CR_0_OPEN = 0, CR_1_UNCOVER = 1, CR_2_LIST = 2, CR_3_CLOSE = 3, CR_4_DONE = 4, CR_5_CHOICE = 5 };
constexpr int CR_CHOICES = 3;
constexpr uint32_t CR_CHOICE_BODY = 0xca0081, CR_CHOICE_HELP0 = 0xca007e;
constexpr uint32_t CR_CHOICE_TEXTS[CR_CHOICES] = {0x12c0047, 0x12c0048, 0x12c0049};
constexpr float CR_CHOICE_DEPTH = 1000.0f;
constexpr int CR_GUIDE_AFTER = 27;

extern OptionListState mmCompRulesList;
extern OptionItem mmCompRulesTemplate[CR_RECORDS];
extern uint32_t mmCompRulesState;
extern int32_t mmCompRulesChoice;  // the dialog's option 0..2
struct MnDialog;
MnDialog* mmCompRulesChoiceWindow();  // the three-way question's window, null while none is up

// Each frame: 0 while open, then the result once (1 back, 2 confirm).
// Argument 1: the level row stays as it is.
uint32_t mmCompRulesScreen(uint32_t argument);
uint32_t mmCompRulesHelp(int record, int value);
// The prize index of an amount: one of the five listed, else 5 (10000).
int mmCompRulesPrizeIndex(uint32_t amount);
void mmCompRulesValueText(int record, char* out, int size);  // the prize as figures, "  -" locked
void mmCompRulesReset();  // tests: the template as at a fresh start, the screen closed
