// The speech bank's per-language tables and clip numbering.
#include "commentary/speechbank.h"

#include "commentary/commentary.h"
#include "commentary/speechclips.h"
#include "database/team.h"
#include "match/core/match.h"
#include "runtime/group.h"
#include "runtime/view.h"

namespace {
constexpr int32_t kNone = -1;
constexpr int32_t kNumbers = int32_t(SPEECH_NUMBER_BASE);
// The shirt number 0 of each number form: language 0 has one form, 1..4
// three, language 5 none.
constexpr int32_t kNumberBase[CMT_LANGUAGES][CMT_NUMBER_FORMS] = {
    {kNumbers, kNone, kNone},       {kNumbers, kNumbers, kNumbers}, {kNumbers, kNumbers, kNumbers},
    {kNumbers, kNumbers, kNumbers}, {kNumbers, kNumbers, kNumbers}, {kNone, kNone, kNone},
};
constexpr int kFirstLanguageGroup = 28, kLastLanguageGroup = 27;
}  // namespace

uint32_t cmtSpeechSet;

int32_t cmtNumberClipBase(uint32_t language, uint32_t kind) {
    if (language >= CMT_LANGUAGES || kind >= CMT_NUMBER_FORMS) return kNone;
    return kNumberBase[language][kind];
}

int32_t cmtPlayerClipId(uint32_t speechNo) {
    return speechNo == CMT_SPEECH_NO_NONE ? kNone : int32_t(SPEECH_CLIP_BASE + speechNo);
}

// Languages 0..4 have groups 28..32; language 5 (and any other) group 27.
int cmtLangDataGroupOf(uint32_t language) {
    return language <= 4 ? kFirstLanguageGroup + int(language) : kLastLanguageGroup;
}
int cmtLangDataGroup() { return cmtLangDataGroupOf(sysGetLanguage(0)); }
int cmtLoadLangData() { return sysGroupActivate(cmtLangDataGroup()); }
int cmtReleaseLangData() {
    sysGroupSlotClear(CMT_SPEECH_SLOT);
    return 1;
}

int32_t cmtTeamClips[2][CMT_TEAM_CLIPS];

namespace {
// An edited team without a recorded base speaks of "the side".
constexpr int32_t kEditedRow[CMT_TEAM_CLIPS] = {int32_t(SPEECH_TEAM_GENERIC), kNone, kNone, kNone, kNone, kNone,
                                                0x2155B, 0x21641, kNone};
constexpr int kNameEntry = 0, kFormEntryB = 6, kFormEntryC = 7;
constexpr int kLanguageWithoutTeams = 5;
}  // namespace

int cmtSetTeamClips(int side) {
    if (side < 0 || side > 1) return 0;
    int32_t* row = cmtTeamClips[side];
    for (int k = 0; k < CMT_TEAM_CLIPS; k++) row[k] = kNone;
    uint32_t team = mtMatchSetup.teamId[side];
    if (team == TEAM_EDIT_A || team == TEAM_EDIT_B) team = dbEditTeams[team - TEAM_EDIT_A].baseTeam;
    if (team == TEAM_EDIT_A || team == TEAM_EDIT_B) {
        if (cmtSpeechSet < uint32_t(kLanguageWithoutTeams))
            for (int k = 0; k < CMT_TEAM_CLIPS; k++) row[k] = kEditedRow[k];
        return 1;
    }
    if (team >= SPEECH_TEAMS_NAMED) return 1;
    const int32_t name = int32_t(SPEECH_TEAM_BASE + team);
    row[kNameEntry] = name;
    row[kFormEntryB] = name + int32_t(SPEECH_TEAM_FORM_STEP);
    row[kFormEntryC] = name + 2 * int32_t(SPEECH_TEAM_FORM_STEP);
    return 1;
}

int32_t cmtTeamClip(int side, uint32_t entry) {
    if (side < 0 || side > 1 || entry >= uint32_t(CMT_TEAM_CLIPS)) return kNone;
    return cmtTeamClips[side][entry];
}
