// Whether a side can still and must substitute: substitutions it can still
// make, and whether it has dropped below seven players who can play.
#pragma once
#include <cstdint>

int tmSubsAvailable(int side);
int tmSubstitutionNeedSide(int side);  // 0 fine, 1 cannot go on, 2 must substitute
int tmSubstitutionNeedBoth();          // 1 when either side answers 1, else 2 when either answers 2

// Shared by the team manager: the open entries of a side's substitution list.
int tmOpenEntryCount(int side);
int tmIsOpenOutgoing(int side, uint8_t slot);
int tmIsOpenIncoming(int side, uint8_t slot);
int tmSquadSize();  // the match squad size, at most 32
