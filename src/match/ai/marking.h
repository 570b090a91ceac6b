// The man-marking of the side without the ball: the key attackers' markers
// from position-code lists, the restored marks, the close assignment of the
// attackers rated 3 by cost, the zone cover of what is still open, and the
// exchange of targets between defenders whose paths have crossed.
#pragma once
#include <cstdint>

extern uint8_t MarkPressure;       // 2 all closely marked, 1 one loose or open, 0 one with nobody near
extern uint8_t MarkPressureCycle;  // the close assignment's call count mod 4 while the pressure is 2
extern uint8_t UncoveredThreat;    // an attacker rated 3 left without a marker within 2048
extern float MarkFocusZ;           // smoothed z of play the attackers and defenders are ordered by
extern float ZoneFocusZ;           // +-5160 with the sign of the ball's z
extern uint8_t FreeDefenderList[10];  // 255 empty
extern const uint8_t KeyMarkCodesA[15], KeyMarkCodesB[15];

void aiMarkKeyAttackers();
int aiPickMarkerByPosition(int attacker, const uint8_t* codes);
void aiRestoreSavedMarks();
void aiAssignCloseMarkers();
uint8_t aiMarkPressureLevel();
void aiSwapMarkTargets();
void aiAssignZoneMarkers();
// Sorts the persons of the list by |z - person z|; empty entries (255) stay where they are.
void aiSortByZDistance(uint8_t* list, float z);
void aiMarkingReset();  // the globals above back to a fresh start
