// What the presentation sequence asks of the match core: the stadium's extra
// pieces, the presentation's option byte and words.
#pragma once
#include <cstdint>

int mtStadiumExtrasOff();  // 1 when match option byte 17 (no stadium extras) is set
void mtStadiumExtraLoad(int heap);
void mtStadiumExtraInstall();
void mtStadiumExtraRelease();
void mtSetMatchOption16(uint8_t value);
extern uint8_t mtFastIntroByte;      ///< set: the stadium view ends at once
extern uint32_t mtPresentationWord;  ///< cleared when mode 9 hands over to the match
