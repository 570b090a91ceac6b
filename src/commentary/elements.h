// Phrase elements: a line's main element and its two slots turned into
// clips from the match state and the speech bank.
#pragma once
#include <cstdint>

enum : uint32_t {
    CMT_ELEM_FIXED = 0,
    CMT_ELEM_NAME = 1,
    CMT_ELEM_STOP = 2,
    CMT_ELEM_HARD_STOP = 3,
    CMT_ELEM_PERSON_PHRASE = 4,
    CMT_ELEM_TEAM = 5,
    CMT_ELEM_SCORE = 6,
    CMT_ELEM_PICK = 7,
    CMT_ELEM_ALT = 8,
    CMT_ELEM_RANGE = 9,
    CMT_ELEM_FAVOUR = 10,
    CMT_ELEM_COMPETITION = 11,
    CMT_SLOT_TEAM = 1,
    CMT_SLOT_NAME = 2,
    CMT_SLOT_SCORE = 3,
    CMT_SLOT_COUNT = 4,
    CMT_SLOT_RANGE = 5,
    CMT_SLOT_PICK = 6,
    CMT_SLOT_ALT = 7,
    CMT_SLOT_RULE_TEAM = 8,
    CMT_SLOT_FAVOUR = 9,
    CMT_SLOT_PERSON_PHRASE = 10,
    CMT_SLOT_RANDOM = 12,
    CMT_SCORE_FORMS = 6,
    CMT_SCORE_LIMIT = 11,  // scores from here on have no clip
};

int32_t cmtScoreBase(uint32_t language, uint32_t form);  // -1 none, 0 not filled
int cmtFavourSide();                                     // the favour rule
int cmtSelectSide(uint32_t selector, int* out);
int cmtPickPerson(uint32_t selector, int* side, int* slot);
int cmtScoreClip(uint32_t arg, uint32_t selector, int32_t* out);
int32_t cmtCountOf(uint32_t selector);  // -1 for a count not known
int cmtCountClip(uint32_t selector, uint32_t arg, int32_t* out);
int cmtRangeClip(uint32_t arg, int32_t* out);
int cmtPickClip(uint32_t arg, int32_t* out);
int cmtAltClip(uint32_t arg, int32_t* out);
int cmtFavourClip(uint32_t arg, int32_t* out);
int cmtPersonPhraseClip(uint32_t selector, uint32_t nameRule, uint32_t arg, int32_t* out);
int cmtPlayerNameClip(uint32_t selector, uint32_t nameRule, uint32_t arg, int32_t* out);  // slot kind 2
int cmtRuleTeamClip(uint32_t selector, int32_t* out);
int cmtCompetitionClip(uint32_t sub, int32_t* out);
