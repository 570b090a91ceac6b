// The kits of a match: which kit each side wears so that the two sides,
// their goalkeepers and the officials can be told apart, and one display
// colour per side for the overlay. A colour value holds red in the low byte,
// then green, blue and alpha.
#pragma once
#include <cstdint>

// Per side: bit 0 the shirt, bit 1 the shorts, bit 2 the socks from the
// second outfield kit; bits 3-5 the same for the goalkeeper. The match builds
// its kit textures from these bytes (the match kits' choice bytes).
extern uint8_t (&KitSelection)[2];
constexpr uint8_t MM_KIT_FIRST = 0, MM_KIT_SECOND = 0x3f;
constexpr uint8_t MM_KIT_OUTFIELD_BITS = 0x07, MM_KIT_KEEPER_SECOND = 0x38;

extern uint8_t kitVariantFlag;          // 1 when the set-up's season byte (its winter month) is 1
extern uint32_t sideDisplayColour[2];   // the overlay's colour of each side
extern uint8_t officialsKit;            // 0..7, the referee's and his assistants' kit

// A pair of per-side words the kit selection clears on its way out.
extern uint32_t mmKitSideWord[2];
void mmKitResetSideWord(int side);
void mmKitResetSideWords();
int mmKitResetExitJob();  // the network exit job doing the same; 1 (done)

// Colour of a team's kit: mode 0 the primary colour of outfield kit
// (choice ? 3 : 1), 1 its secondary colour, 2 its slot 5, 3 the secondary
// colour of goalkeeper kit (choice ? 2 : 0). 0 when the kit has none.
uint32_t mmKitMainColour(int choice, uint32_t team, int mode);
// 0..100: how well side 0 in outfield kit choice0 and side 1 in choice1 can
// be told apart (the match set-up's two teams); higher is better.
int mmKitClashScore(int choice0, int choice1);
// Both selections to 0 or 0x3f so that the outfield kits differ.
void mmCheckKitClash();
void mmChooseSideColours();
void mmChooseKeeperKits(uint8_t keeperBits[2]);
int mmChooseOfficialsKit();
int mmOfficialsKitFromColours(uint32_t aPrimary, uint32_t aSecondary, uint32_t aThird, uint32_t bPrimary,
                              uint32_t bSecondary, uint32_t bThird);
// Decides both selections, the display colours, the officials' kit and the
// variant flag for the match set-up's two teams.
void mmSetupMatchKits();
void mmKitsReset();  // tests: every word back to its start
