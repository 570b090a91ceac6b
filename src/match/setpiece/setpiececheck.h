// The set-piece check the online reservation consults at a kick-off.
#pragma once

int tmSetPieceCheck();  // 0 or 1; 0 in mode five while its set-piece lock holds
