// The cup and league rules screens: a new cup's or league's kind, format,
// team and player counts and match rules on the paged option list; confirm
// writes them into the competition and keeps them as the next visit's
// template.
#pragma once
#include <cstdint>

#include "matchui/menus/optlist.h"

enum : int {
    CUP_1_KIND = 1,          ///< 0..5, 5 the free format
    CUP_2_LEGS = 2,          ///< bits 29-30
    CUP_3_GROUPS = 3,        ///< the group format
    CUP_4_BIT27 = 4,
    CUP_5_BIT26 = 5,
    CUP_6_TEAMS = 6,
    CUP_7_USERS = 7,
    CUP_10_LEVEL = 10,       ///< bits 3-5, five values or six when unlocked
    CUP_15_BALL = 15,
    CUP_16_OPTION2 = 16,
    CUP_17_OPTION0 = 17,
    CUP_RECORDS = 20,
};
enum : int {
    LG_1_KIND = 1,           ///< 0..6, 6 the free format
    LG_2_GROUP_FLAG = 2,
    LG_3_BITS29 = 3,
    LG_4_BIT28 = 4,
    LG_5_TEAMS = 5,
    LG_6_USERS = 6,
    LG_9_LEVEL = 9,
    LG_14_BALL = 14,
    LG_15_OPTION2 = 15,
    LG_16_OPTION0 = 16,
    LG_RECORDS = 19,
};
constexpr int CUP_FREE_KIND = 5, LG_FREE_KIND = 6;
constexpr int CUP_KINDS = 6, LG_KINDS = 7;
constexpr int CUP_GROUP_MIN_TEAMS = 8, CUP_PLAIN_MIN_TEAMS = 3, CUP_MAX_TEAMS = 32;
constexpr uint32_t CUP_BOARD_LAYOUT0 = 0x10231;  ///< the board of 17 teams; one per count to 32
constexpr int CUP_BOARD_GATE_FROM = 17;
constexpr uint32_t RULES_HELP_TEAMS = 0xca0016, RULES_HELP_USERS = 0xca0017, LG_HELP_GROUP = 0xca001d;

extern OptionListState mmCupRulesList, mmLeagueRulesList;
extern OptionItem mmCupRulesTemplate[CUP_RECORDS], mmLeagueRulesTemplate[LG_RECORDS];
extern uint32_t mmCupRulesState, mmLeagueRulesState;

// Each frame: 0 while open, then the result once (1 back, 2 confirm).
uint32_t mmCupRulesScreen();
uint32_t mmLeagueRulesScreen();
int16_t mmCupRulesGetValue(int record);
int16_t mmLeagueRulesGetValue(int record);
void mmCupRulesRedraw();
void mmLeagueRulesRedraw();
// The dependent rules after the cursor record's value changed.
void mmCupRulesDepend(int record);
void mmLeagueRulesDepend(int record);
// The help line of the cursor row; the league's group row has its figures.
uint32_t mmCupRulesHelp(int record, int value);
uint32_t mmLeagueRulesHelp(int record, int value);
int mmLeagueRulesHelpFigures(int out[2]);  // 1 on the group row
// The league kind and the competition kind code.
int mmLeagueKindToCode(int kind, int groupFlag);
int mmLeagueCodeToKind(int code);
// The option list's layout: asked for once, 1 when it is in; released on close.
void mmRulesScreensReset();  // tests: the templates as at a fresh start, both screens closed

// Two button glyphs (packed UTF-8) that lose their picture flag, and so take
// the text's colour, while a rules screen of a running competition keeps
// their rules locked; its close gives the flag back.
void mmRulesGlyphsDim(int dim);
