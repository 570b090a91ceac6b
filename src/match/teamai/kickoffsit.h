// Situation 0, the kick-off: a step machine on the sequence's step level
// that waits through the stoppage checks, loads the kick-off motions,
// re-dresses the players, places everybody and runs the persons until the
// kicker's touch starts open play (taiSituationKickOff is declared in
// teamai.h, where the situation table finds it).
#pragma once
#include <cstdint>

// 1 once the kick-off placement (or a restart start) has put the persons in
// place; a kick-off entered at its checks with it set goes straight to the run.
extern uint8_t RestartPlacedOnce;

constexpr uint16_t TAI_KICKOFF_BANK = 99;  // the kick-off motions' bank index
constexpr float TAI_CENTRE_CIRCLE = 2408.0f;  // nobody but the kicker and partner inside it
constexpr float TAI_KICKER_X = -70.22321f, TAI_KICKER_Z = 64.0f;  // for the side attacking +x
constexpr float TAI_PARTNER_Z = -311.75f;
constexpr float TAI_KEEPER_X = -13209.0f;
constexpr int TAI_KICKOFF_SPREAD = 512;  // team-mates closer than this are pulled apart

void taiKickOffSetup();      // step 10: scene, placement, ball, overlay; step 14
void taiKickOffPlaceAll();   // both sides in their kick-off places
// Orders 11 person indexes by formation slot, highest first; slots 29 and 30
// never move ahead of another.
void taiSortByFormationSlot(uint8_t list[11]);
// Places one person; returns the side's counter after him (0 kicker next,
// 1 partner next).
int taiPlaceForKickOff(int person, int counter, int defending, int formationIndex);
// The last of the placement: a player with a team-mate of a higher index
// within 512 units steps 512 towards his own goal and 512 away in z.
void taiKickOffSpread();
void taiKickOffStart();      // step 14: camera and fade-in; step 15
void taiKickOffRun();        // the first frame of step 15: play starts; step 16
void taiKickOffBank();       // step 7: the kick-off motions in, or step 8
