// The speech bank's per-language tables and clip numbering.
#include "commentary/speechbank.h"

#include "commentary/commentary.h"
#include "commentary/speechclips.h"
#include "database/database.h"
#include "database/team.h"
#include "match/core/match.h"
#include "runtime/group.h"
#include "runtime/view.h"

namespace {
// Turns team ids, squad slots and shirt numbers into ids of recorded clips, with -1 standing for
// nothing to say. cmtInitSpeechBank takes the speech language into cmtSpeechSet first, because the
// team, name and table fills after it depend on that value. The lookups then check their indexes
// and read the filled tables, though shirt numbers may be worked out from the roster at call time.
// The tables hold results for the teams and language seen at filling, so a change of either needs
// a new fill.
constexpr int32_t kNone = -1;
constexpr int32_t kNumbers = int32_t(SPEECH_NUMBER_BASE);
// The shirt number 0 of each number form: language 0 has one form, 1..4
// three, language 5 none.
constexpr int32_t kNumberBase[CMT_LANGUAGES][CMT_NUMBER_FORMS] = {
    {kNumbers, kNone, kNone},       {kNumbers, kNumbers, kNumbers}, {kNumbers, kNumbers, kNumbers},
    {kNumbers, kNumbers, kNumbers}, {kNumbers, kNumbers, kNumbers}, {kNone, kNone, kNone},
};
// The last language's group lies below the first's: 28 + 5 would give 33 instead of 27, hence the
// separate case.
constexpr int kFirstLanguageGroup = 28, kLastLanguageGroup = 27;
constexpr uint32_t kFirstVoiceWithout = 6;  // voices 6 and 7 have no recordings
}  // namespace

uint32_t cmtSpeechSet;

// Callers must test for -1 before adding a shirt number, since -1 + 7 would pass for clip 6.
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
// Values other than 6 and 7 pass through unchanged, so users of the result do their own range
// checks.
uint32_t cmtSpeechLanguage() {
    const uint32_t voice = sysGetLanguage(SYS_LANG_VOICE);
    return voice == kFirstVoiceWithout || voice == kFirstVoiceWithout + 1 ? 0 : voice;
}
int cmtLangDataGroup() { return cmtLangDataGroupOf(cmtSpeechLanguage()); }
int cmtLoadLangData() { return sysGroupActivate(cmtLangDataGroup()); }
// Clears a fixed slot, so it needs no language and still works if the voice setting has changed
// since loading.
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
    // Only the local id is replaced; a base that is itself an edit id is caught by the next test.
    if (team == TEAM_EDIT_A || team == TEAM_EDIT_B) team = dbEditTeams[team - TEAM_EDIT_A].baseTeam;
    if (team == TEAM_EDIT_A || team == TEAM_EDIT_B) {
        // For language 5 the row stays at -1, and the call still reports success.
        if (cmtSpeechSet < uint32_t(kLanguageWithoutTeams))
            for (int k = 0; k < CMT_TEAM_CLIPS; k++) row[k] = kEditedRow[k];
        return 1;
    }
    if (team >= SPEECH_TEAMS_NAMED) return 1;
    const int32_t name = int32_t(SPEECH_TEAM_BASE + team);
    row[kNameEntry] = name;
    // The forms repeat the team order in blocks one step apart: team 10 has its name at base + 10,
    // entry 6 at base + step + 10 and entry 7 at base + 2 * step + 10.
    row[kFormEntryB] = name + int32_t(SPEECH_TEAM_FORM_STEP);
    row[kFormEntryC] = name + 2 * int32_t(SPEECH_TEAM_FORM_STEP);
    return 1;
}

int32_t cmtTeamClip(int side, uint32_t entry) {
    if (side < 0 || side > 1 || entry >= uint32_t(CMT_TEAM_CLIPS)) return kNone;
    return cmtTeamClips[side][entry];
}

int32_t cmtNameClips[2][CMT_SQUAD_SLOTS][CMT_NAME_WORDS];
// 255 means neither side is favoured.
int32_t cmtFavouredSide = 255;

namespace {
constexpr uint32_t kNameOptionByte = 6;
constexpr uint8_t kNamesSaid = 0, kNumbersSaid = 2;
constexpr uint32_t kShirts = 100;  // shirt numbers 0..99 have clips
constexpr uint32_t kFavouredTeam = 53;
constexpr uint32_t kModeFourteen = 14;

// Falls back to saying names when there is no options record.
uint8_t nameOption() {
    const uint8_t* o = dbGetSoundOptions();
    return o ? o[kNameOptionByte] : kNamesSaid;
}
}  // namespace

int cmtNameOption() { return nameOption(); }

int cmtBuildNameClips() {
    const uint32_t language = cmtSpeechSet;
    const int32_t base0 = cmtNumberClipBase(language, 0), base1 = cmtNumberClipBase(language, 1);
    for (int side = 0; side < 2; side++) {
        const uint32_t team = mtMatchSetup.teamId[side];
        for (int slot = 0; slot < CMT_SQUAD_SLOTS; slot++) {
            int32_t* w = cmtNameClips[side][slot];
            // Cleared first, so that the early continues below leave an empty slot and not a
            // previous player's words.
            for (int k = 0; k < CMT_NAME_WORDS; k++) w[k] = kNone;
            const int32_t clip = cmtPlayerClipId(dbGetRosterSpeechId(team, uint32_t(slot), 0));
            if (clip == kNone) continue;
            // The clip of number 0 serves as the marker for "no name". In language 5 base0 is -1,
            // which was skipped above, so this cannot match there and a clip found is stored as a
            // name.
            if (clip == base0) {
                // No recorded name: his record points at the number clips.
                const int shirt = dbGetRosterSlotByte(team, uint32_t(slot), 0);
                if (shirt < 0 || uint32_t(shirt) >= kShirts) continue;
                if (base0 != kNone) w[0] = base0 + shirt;
                // Shirt 10 in language 1 gives base0 + 10 and base1 + 10; in language 0 word 1
                // stays -1. Word 2 stays -1 in both, so it never holds a number.
                if (base1 != kNone) w[1] = base1 + shirt;
            } else {
                w[0] = w[1] = w[2] = clip;
            }
        }
    }
    return 1;
}
int cmtRebuildNameClips() { return cmtBuildNameClips(); }

// The option is read on each call, so switching between names and numbers needs no rebuild. Names
// use word and ignore form; numbers use form, but word must still be in range.
int32_t cmtNameWord(int side, int slot, uint32_t word, uint32_t form) {
    if (side < 0 || side > 1 || slot < 0 || slot >= CMT_SQUAD_SLOTS || word >= uint32_t(CMT_NAME_WORDS)) return kNone;
    switch (nameOption()) {
        case kNamesSaid: return cmtNameClips[side][slot][word];
        case kNumbersSaid: {
            // With form 1, shirt 7 gives base + 7 in language 1 and -1 in language 0, which has
            // form 0 only.
            const int32_t base = cmtNumberClipBase(cmtSpeechSet, form);
            const int shirt = dbGetRosterSlotByte(mtMatchSetup.teamId[side], uint32_t(slot), 0);
            if (base == kNone || shirt < 0 || uint32_t(shirt) >= kShirts) return kNone;
            return base + shirt;
        }
        default: return kNone;
    }
}

int cmtInitSpeechBank() {
    cmtSpeechSet = cmtSpeechLanguage();
    cmtFavouredSide = 255;
    // Side 0 is tested first and wins if both sides have the favoured team.
    if (mtGameModeWord == kModeFourteen) {
        if (mtMatchSetup.teamId[0] == kFavouredTeam) cmtFavouredSide = 0;
        else if (mtMatchSetup.teamId[1] == kFavouredTeam) cmtFavouredSide = 1;
    }
    for (int side = 0; side < 2; side++) cmtSetTeamClips(side);
    cmtBuildNameClips();
    // Must follow the choice of favoured side, which cmtSetPersonPhrases reads.
    cmtFillBankTables(cmtSpeechSet);
    cmtBankScratchReset();
    return 1;
}

CmtBankScratch cmtBank;
void cmtBankScratchReset() {
    cmtBank = CmtBankScratch{};
    // Zeroing alone would leave these naming person 0; 255 means nobody.
    cmtBank.pickedPerson = cmtBank.selectorPerson = cmtBank.phrasePerson = 255;
    cmtBank.lastPersonPhrase = 0;
}

// Static storage starts at zero. The count words are stored plus one, so an untouched 0 there
// stands for -1, no clip.
CmtBankTables cmtBankTables;

namespace {
constexpr uint32_t kLanguageWithout = 5;  // language 5 has no counts, ranges or competition words
constexpr int32_t kCountBase[CMT_COUNT_FORMS] = {int32_t(SPEECH_COUNT_BASE0), int32_t(SPEECH_COUNT_BASE1), kNone};
constexpr int32_t kRoundA = int32_t(SPEECH_ROUND_A), kRoundB = int32_t(SPEECH_ROUND_A) + CMT_ROUND_CLIPS;
constexpr int32_t kStageA = 0x217F5, kStageB = 0x217F9, kLegs = 0x21804, kGroups = 0x21804;
constexpr int32_t kFinalsA[CMT_FINAL_CLIPS] = {0x21814, 0x21815, 0x21816, 0x21817, 0x21818};
// The last id skips 0x2181D, so these are listed one by one and not computed from a base.
constexpr int32_t kFinalsB[CMT_FINAL_CLIPS] = {0x21819, 0x2181A, 0x2181B, 0x2181C, 0x2181E};
}  // namespace

// Empties the table whatever the language; the result is 1 only for language 5 with a favoured
// side.
int cmtSetPersonPhrases(uint32_t language) {
    for (auto& slot : cmtBankTables.personPhrases)
        for (int32_t& c : slot) c = kNone;
    // The per-player phrase recordings of language 5 are not part of the data.
    return language == kLanguageWithout && cmtFavouredSide != 255 ? 1 : 0;
}

int cmtFillBankTables(uint32_t language) {
    CmtBankTables& t = cmtBankTables;
    const bool has = language < kLanguageWithout;
    for (int k = 0; k < CMT_COUNT_FORMS; k++) t.countBase[k] = has ? kCountBase[k] : kNone;
    for (int k = 0; k < CMT_RANGES; k++) t.rangeBase[k] = kNone, t.rangeSize[k] = 0;
    // Here an empty entry has base 0 and size 0, so testing the base for -1 does not detect it.
    for (int k = 0; k < CMT_PICKS; k++) t.pickBase[k] = 0, t.pickSize[k] = 0;
    for (int k = 0; k < CMT_ALTS; k++) t.altBase[k] = 0, t.altSize[k] = 0;
    // Language 5 keeps the earlier contents: 0 at first, or -1 after another language's fill.
    if (language != kLanguageWithout)
        for (int32_t& c : t.favourClips) c = kNone;
    cmtSetPersonPhrases(language);
    for (int k = 0; k < CMT_ROUND_CLIPS; k++) {
        // The B clips follow directly on the eight A clips: k = 3 gives kRoundA + 3 and kRoundA +
        // 11.
        t.roundClipsA[k] = has ? kRoundA + k : kNone;
        t.roundClipsB[k] = has ? kRoundB + k : kNone;
    }
    t.stageBaseA = has ? kStageA : kNone;
    t.stageBaseB = has ? kStageB : kNone;
    t.legBase = has ? kLegs : kNone;
    t.groupBaseA = t.groupBaseB = has ? kGroups : kNone;
    for (int k = 0; k < CMT_FINAL_CLIPS; k++) {
        t.finalClipsA[k] = has ? kFinalsA[k] : kNone;
        t.finalClipsB[k] = has ? kFinalsB[k] : kNone;
    }
    return 1;
}
