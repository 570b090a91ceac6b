/*
 * Gives the set-up bytes their storage as zero-initialised globals, with one function to clear
 * them again between runs.
 */
#include "match/core/setupbytes.h"

#include "match/core/match.h"

uint8_t mtSetupWeather, mtSetupOption0, mtSetupShortLoad, mtSetupLevelByte, mtSetupByteA, mtSetupByteB, mtSetupRec4Byte,
    mtSetupSpareByte, mtSetupRec18Byte, mtSetupSubstitutions, mtSetupBall,
    mtSetupOption2, mtSetupDoubleStep;
uint8_t& mtSetupSide0Byte = mtMatchSetup.crowd[0];
uint8_t& mtSetupSide1Byte = mtMatchSetup.crowd[1];

void mtSetupBytesReset() {
    mtSetupWeather = mtSetupOption0 = mtSetupShortLoad = mtSetupLevelByte = mtSetupByteA = mtSetupByteB = 0;
    mtSetupRec4Byte = mtSetupSpareByte = mtSetupRec18Byte = mtSetupSubstitutions = 0;
    // The two side names are references, so this also zeroes both crowd bytes inside mtMatchSetup;
    // its other fields keep their values.
    mtSetupSide0Byte = mtSetupSide1Byte = mtSetupBall = mtSetupOption2 = mtSetupDoubleStep = 0;
}
