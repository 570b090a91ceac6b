// The competition rules screen: nine rows on the option list that edit
// fields of the competition's settings word and two game option bytes, the
// last applied rows kept as the next opening's defaults.
#pragma once
#include <cstdint>

#include "matchui/menus/optlist.h"

enum : int {
    RULES_0_CLOSE = 0,       ///< the closing row; its value picks the title
    RULES_1_EXTRA = 1,       ///< bits 23-25
    RULES_2_MATCH_TIME = 2,  ///< bits 0-2
    RULES_3_LEVEL = 3,       ///< bits 3-5; five levels, six when unlocked
    RULES_4_GROUPS = 4,      ///< bit 26
    RULES_5_SWITCH8 = 5,     ///< bit 8
    RULES_6_KITS = 6,        ///< bit 12
    RULES_7_BALL = 7,        ///< bits 14-17 and game options byte 1
    RULES_8_OPTION2 = 8,     ///< bit 13 and game options byte 2
    RULES_ROWS = 9,
};
enum : uint8_t { RULES_EXIT_BACK = 1, RULES_EXIT_APPLY = 2 };
// rulesRedrawFlags bits.
enum : uint32_t { RULES_REDRAW_FULL = 1, RULES_REDRAW_VALUES = 2, RULES_REDRAW_CURSOR = 4 };
constexpr int RULES_LEVELS_FIVE_MAX = 4, RULES_LEVELS_SIX_MAX = 5;
constexpr int RULES_UNLOCK_OPTION2 = 4, RULES_UNLOCK_SIX_LEVELS = 11, RULES_UNLOCK_BALL = 13;
constexpr int RULES_HELP_VALUES = 9;  // help table row width

extern OptionListState rulesList;
extern int32_t rulesState;  // 0 open, 1 uncover, 2 input, 3 close
extern OptionItem rulesDefaultRows[RULES_ROWS];
extern uint8_t rulesExitCode;
extern uint32_t rulesRedrawFlags;

// Every frame while open: 0, then once the exit code (1 back, 2 applied).
int cmpRulesScreenStep();
void cmpRulesInitRows();
void cmpRulesLoadCurrent();
int cmpRulesInput();
void cmpRulesRedraw();
int cmpRulesClose();  // 1 when done
void cmpRulesApply();

// The help text of a row at a value; 0 switches the easy help off.
uint32_t cmpRulesHelp(int row, int value);
// The value texts of a row as the list shows them now (row 3 by its range).
const uint32_t* cmpRulesChoices(int row);
int cmpRulesChoiceCount(int row);
extern const uint32_t cmpRulesLabels[OPT_ROWS_PER_PAGE];
void cmpRulesReset();  // tests: the defaults as at a fresh start, the screen closed
