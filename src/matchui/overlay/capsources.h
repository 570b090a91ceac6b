// What the caption panels read of the match-flow shell and the competitions:
// the host's skip queries, the squad's playable members, the group and round
// captions, and the current stage's table, group and results.
#pragma once
#include <cstddef>
#include <cstdint>

struct Sprite2D;

// The match-flow host's skip queries: any (bit 0 or 1, clears bit 1) and
// the first (bit 0, cleared).
int mmCaptionTakeCloseAny();
int mmCaptionTakeClose0();
int mmRosterSlotAvailable(int side, int position);  // squad order position k can play
int mmRosterCountAvailable(int side);               // playable among the first squad-size positions
// The sprite's four corner colours (RGBA) from the given list, by one of two
// index tables (which 0 or 1).
void mmCaptionSetCornerColours(Sprite2D* sprite, int which, const uint8_t (*colours)[4]);
size_t mmFormatGroupName(char* out, size_t outSize);  // the length written
const char* mmRoundNameText();

int cmpGetCompType();
int cmpGetCurrentRound();
int cmpGetRoundTeamCount(int round);
int cmpSlotTeamId(int s);
int cmpSlotTeam(int s);             // the slot's season team index
int cmpSlotPoints(int s);           // the standings records are kept by slot
int cmpGetTeamPosition(int index);  // by season team index
int cmpSlotWins(int s);
int cmpSlotLosses(int s);
int cmpSlotDraws(int s);
int cmpSlotGoalsFor(int s);
int cmpSlotGoalsAgainst(int s);
int cmpGroupMemberSlot(int i, int g);  // 255 absent
uint32_t cmpGroupMemberTeamId(int i, int g);  // 65535 absent
int cmpGetHeadToHead(int s, int opponent, int leg);   // 1 s won, 2 s lost, 3 draw, 0 not played
const uint8_t* cmpGetRoundEntry(int round);   // byte 7 the legs; null for none
int cmpGetRuleBit26();
