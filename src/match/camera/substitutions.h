// The substitutions a side queued (by a pad in the menus or by the computer
// manager), carried out at the next stoppage.
#pragma once
#include <cstdint>

struct SubstitutionEntry;

// 1 when both slots are set, the incoming player sits on the bench and was
// never substituted, and the outgoing player is on the pitch, not sent off
// and booked fewer than two times.
int subIsValid(const SubstitutionEntry& entry, int side);
// Drops every open entry that is no longer valid; later entries move up.
void subPurgeInvalid();
// Carries out the open entries of both sides: the two players change places
// in the roster order, the roles pass to the incoming player, the entry gets
// the minute and the position code; the open counts become 0.
void subExecutePending();
// At a stoppage: carries out the queue and binds the persons to the line-up;
// a changed line-up (mtTeamChanged) becomes RedressPending, which tells the
// caller to dress the players again.
void subApplyAfterStop();
extern uint8_t RedressPending;
