#include "match/core/setupbytes.h"

uint8_t mtSetupWeather, mtSetupOption0, mtSetupShortLoad, mtSetupLevelByte, mtSetupByteA, mtSetupByteB, mtSetupRec4Byte,
    mtSetupSpareByte, mtSetupRec18Byte, mtSetupSubstitutions, mtSetupSide0Byte, mtSetupSide1Byte, mtSetupBall,
    mtSetupOption2, mtSetupDoubleStep;

void mtSetupBytesReset() {
    mtSetupWeather = mtSetupOption0 = mtSetupShortLoad = mtSetupLevelByte = mtSetupByteA = mtSetupByteB = 0;
    mtSetupRec4Byte = mtSetupSpareByte = mtSetupRec18Byte = mtSetupSubstitutions = 0;
    mtSetupSide0Byte = mtSetupSide1Byte = mtSetupBall = mtSetupOption2 = mtSetupDoubleStep = 0;
}
