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
