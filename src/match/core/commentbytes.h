// Bytes of the match state the commentary reads around injuries, scenes and
// held restarts: the injured person and the injury notice, the two sides'
// request bytes of the final-zone remark, a scene strike, the restart step
// the sequence asks for, and the scene code with its remark.
#pragma once
#include <cstdint>

struct MtCommentBytes {
    uint8_t injuryPerson;     ///< the injured person, 255 none (read modulo 23)
    uint8_t injuryByte;       ///< a person named by the injury notice, 0 none
    uint8_t injuryFlag;       ///< an injury stops this play
    uint8_t injuryCounter;    ///< steps of that injury so far
    uint8_t injuryKind;       ///< 0, 1 or 2
    uint8_t injuryCode;       ///< 1, 3 or 4
    uint8_t injuryNoticeKind; ///< the notice's kind: 1, 3 or 4
    uint8_t sideRequest[2];   ///< per side: a late chance is asked for
    uint8_t sceneStrike;      ///< a scene strike is reported
    uint8_t restartAsked;     ///< the sequence asks for the restart remark
    uint8_t sceneCode;        ///< the stoppage's scene code (4: a scene to remark on)
};
extern MtCommentBytes mtCommentBytes;
