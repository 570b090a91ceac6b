// The commentary's speech bank: where a language's recorded clips begin, a
// player's clip from his speech number, and the data group of a language's
// recordings.
#pragma once
#include <cstdint>

constexpr uint32_t CMT_SPEECH_NO_NONE = 0xCDCD;  // a player without a recording
enum : int { CMT_LANGUAGES = 6, CMT_NUMBER_FORMS = 3, CMT_SPEECH_SLOT = 9 };

// The bank's speech set: the language whose phrase set requests use.
extern uint32_t cmtSpeechSet;

int32_t cmtPlayerClipId(uint32_t speechNo);
int cmtLangDataGroup();
int cmtLangDataGroupOf(uint32_t language);
int cmtLoadLangData();
int cmtReleaseLangData();

enum : int { CMT_TEAM_CLIPS = 9 };
// Each side's nine team clips (-1 none), filled from its team id.
extern int32_t cmtTeamClips[2][CMT_TEAM_CLIPS];
int cmtSetTeamClips(int side);
int32_t cmtTeamClip(int side, uint32_t entry);  // -1 none

// The speech language: the voice language, with the voices that have no
// recordings of their own (6 and 7) speaking language 0's.
uint32_t cmtSpeechLanguage();

// Every squad slot's four name words (-1 none): word 0 the name (or the
// shirt number in form 0), word 1 the number in form 1, word 2 the name, 3 none.
enum : int { CMT_NAME_WORDS = 4, CMT_SQUAD_SLOTS = 32 };
extern int32_t cmtNameClips[2][CMT_SQUAD_SLOTS][CMT_NAME_WORDS];
int cmtBuildNameClips();
int cmtRebuildNameClips();
// A slot's name word under the name option (0 names, 1 none, 2 shirt numbers).
int32_t cmtNameWord(int side, int slot, uint32_t word, uint32_t form);
int cmtNameOption();  // sound option byte 6

// 255, or in game mode 14 the side whose team is 53.
extern int32_t cmtFavouredSide;
// The whole bank for the current language: speech set, favoured side, team
// and name clips. Called by the commentary's start.
int cmtInitSpeechBank();

// Scratch words and bytes through which commentary steps tell the
// resolvers whom or which side the next comment is about.
struct CmtBankScratch {
    int32_t subjectSide, subjectSide2, teamRuleSide;
    uint8_t pickedPerson, pickedSide, pickedSlot, selectorPerson, phrasePerson, lastPersonPhrase, filterSide;
    uint8_t rememberedPerson;  ///< the ball holder a carrier call is about
};
extern CmtBankScratch cmtBank;
void cmtBankScratchReset();

// The bank's clip tables for counts, ranges, picks, favour clips, person
// phrases and competition words (-1, or 0 where a table is not filled: nothing).
enum : int {
    CMT_COUNT_FORMS = 3, CMT_RANGES = 8, CMT_PICKS = 7, CMT_ALTS = 2, CMT_FAVOUR_CLIPS = 4,
    CMT_PERSON_PHRASES = 25, CMT_ROUND_CLIPS = 8, CMT_FINAL_CLIPS = 5,
};
struct CmtBankTables {
    int32_t countBase[CMT_COUNT_FORMS];
    int32_t rangeBase[CMT_RANGES];
    uint32_t rangeSize[CMT_RANGES];
    int32_t pickBase[CMT_PICKS];
    uint32_t pickSize[CMT_PICKS];
    int32_t altBase[CMT_ALTS];
    uint32_t altSize[CMT_ALTS];
    int32_t favourClips[CMT_FAVOUR_CLIPS];
    int32_t personPhrases[CMT_SQUAD_SLOTS][CMT_PERSON_PHRASES];
    int32_t countWords[3], countWord7;  // counts 2..4 and 7 of the count element, stored plus one
    int32_t roundClipsA[CMT_ROUND_CLIPS], roundClipsB[CMT_ROUND_CLIPS];
    int32_t stageBaseA, stageBaseB, legBase, groupBaseA, groupBaseB;
    int32_t finalClipsA[CMT_FINAL_CLIPS], finalClipsB[CMT_FINAL_CLIPS];
};
extern CmtBankTables cmtBankTables;
int cmtFillBankTables(uint32_t language);
int cmtSetPersonPhrases(uint32_t language);
