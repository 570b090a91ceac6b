// The title text of a competition, as the in-match presentation and the
// competition screens show it.
#pragma once
#include <cstdint>

constexpr uint32_t CMP_TITLE_OTHER_TEXT = 0x6c006b;  ///< the title outside competitions
constexpr uint32_t CMP_NO_CUSTOM_NAME = 27;          ///< no custom name record: the type's own name

// Game modes 1, 2 and 4: the competition's custom name (or the type's name
// where it has none); mode 14: the type's name; others: the plain title.
// Never null: a missing text is " ".
const char* cmpGetTitleText(uint32_t gameMode, uint32_t type, uint32_t variant);
// The same for the game being played.
const char* cmpGetCurrentTitleText();
