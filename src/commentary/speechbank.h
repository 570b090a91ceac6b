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
};
extern CmtBankScratch cmtBank;
void cmtBankScratchReset();
