// The texts the rules screens show by id (the cup's and league's, the
// competition's): the value names, the labels (record k at k - 1) and the
// help lines, read by the screens and by the text check.
#pragma once
#include <cstdint>

#include "matchui/menus/cuprules.h"

// Value texts; the counts are drawn as figures.
inline constexpr uint32_t MM_RULES_OFF = 0x6c000b, MM_RULES_ON = 0x6c000a;
inline constexpr uint32_t mmRulesTitle[2] = {0x200e4, 0x6c0019};  // main menu, competition menus
inline constexpr uint32_t mmRulesSwitch[2] = {MM_RULES_OFF, MM_RULES_ON};
inline constexpr uint32_t mmRulesExtra[3] = {MM_RULES_OFF, MM_RULES_ON, 0x200e0};
inline constexpr uint32_t mmRulesLegs[3] = {0x20100, 0x20101, 0x20102};
inline constexpr uint32_t mmCupRulesKinds[CUP_KINDS] = {0x20103, 0x20104, 0x20105,
                                                       0x20106, 0x20107, 0x20108};
inline constexpr uint32_t mmLeagueRulesKinds[LG_KINDS] = {0x20109, 0x2010a, 0x2010b, 0x2010c,
                                                          0x2010d, 0x2010e, 0x20108};
inline constexpr uint32_t mmRulesMatchTime[6] = {0x2000b, 0x2000c, 0x2000d, 0x2000e, 0x2000f, 0x20010};
inline constexpr uint32_t mmRulesLevels5[5] = {0x12c0024, 0x12c0025, 0x12c0026, 0x12c0027, 0x12c0028};
inline constexpr uint32_t mmRulesLevels6[6] = {0x12c004a, 0x12c004b, 0x12c004c, 0x12c004d, 0x12c004e, 0x12c004f};
inline constexpr uint32_t mmRulesBall[9] = {0x200e9, 0x200e8, 0x200ea, 0x200eb, 0x200ec,
                                           0x200ed, 0x200c5, 0x200c6, 0x200b4};
inline constexpr uint32_t mmRulesSwitching[3] = {0x2002e, 0x2002f, 0x20030};

// Labels, record k at k - 1.
inline constexpr uint32_t mmCupRulesLabels[2 * OPT_ROWS_PER_PAGE] = {
    0x20034, 0x20033, 0x20035, 0x6a0009, 0x20039, 0x2003a, 0x2003b, 0x200df, 0x2000a, 0x20011,
    0x20059, 0x20017, 0x20085, 0x2008e, 0x12c0030, 0x12c0031, 0x20021, 0x2002d, 0x2005a};
inline constexpr uint32_t mmLeagueRulesLabels[2 * OPT_ROWS_PER_PAGE] = {
    0x20002, 0x20033, 0x20044, 0x2003a, 0x2003b, 0x200df, 0x2000a, 0x20011, 0x20017, 0x20059,
    0x20085, 0x2008e, 0x12c0030, 0x12c0031, 0x20021, 0x2002d, 0x2005a, 0x200a2};

// Help: one text per record for all its values (the title row by its value).
inline constexpr uint32_t mmCupRulesHelpTexts[CUP_RECORDS] = {
    0xc80026, 0xca0092, 0xca0093, 0xca0094, 0xca0095, 0xca0076, RULES_HELP_TEAMS, RULES_HELP_USERS, 0xca0091, 0xca0021,
    0xca0086, 0xca0096, 0xca0097, 0xca0040, 0xca0044, 0xca0075, 0xca003f, 0xca0098, 0xca0099, 0xca009a};
inline constexpr uint32_t mmLeagueRulesHelpTexts[LG_RECORDS] = {
    0xc80026, 0xca009b, LG_HELP_GROUP, 0xca0093, 0xca009c, RULES_HELP_TEAMS, RULES_HELP_USERS, 0xca0091, 0xca0021,
    0xca0086, 0xca0096, 0xca0097, 0xca0040, 0xca0044, 0xca0075, 0xca003f, 0xca0098, 0xca0099, 0xca009a};
inline constexpr uint32_t MM_RULES_TITLE_HELP_OUTSIDE = 0xca0089, MM_RULES_BALL_RANDOM_HELP = 0xca0071;

// The competition rules screen: its own title, group-switch names and
// labels; the help by record and value runs (0 switches the line off).
inline constexpr uint32_t mmCompRulesTitle[2] = {0x6c0019, 0x200d9};  // main menu, competition menus
inline constexpr uint32_t mmCompRulesGroups[2] = {0x200ba, 0x200bb};
inline constexpr uint32_t mmCompRulesLabels[OPT_ROWS_PER_PAGE] = {0x200df, 0x200d5, 0x2000a, 0x200d6, 0x20039,
                                                                  0x2008e, 0x20085, 0x12c0030, 0x12c0031};
struct CompRulesHelpRun {
    int record, first, last;
    uint32_t text;
};
inline constexpr CompRulesHelpRun mmCompRulesHelpRuns[] = {
    {0, 0, 0, 0xc80026}, {0, 1, 1, 0xca0089}, {1, 0, 2, 0xca0091}, {2, 0, 4, 0xca0084},
    {3, 0, 5, 0xca0021}, {4, 0, 5, 0xca0086}, {5, 0, 1, 0xca0076}, {6, 0, 1, 0xca0044},
    {7, 0, 1, 0xca0040}, {8, 0, 7, 0xca0075}, {8, 8, 8, 0xca0071}, {9, 0, 1, 0xca003f}};
