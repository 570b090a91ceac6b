// The replay view's control word and focus data, which the replay caption
// and the overlay read while a replay or the highlight show plays.
#pragma once
#include <cstdint>

struct ReplayViewRecord {
    uint32_t control;  ///< base flags once reset, 0 after the end
    uint8_t highlight; ///< the highlight show's scenes are shown
    uint8_t focus;     ///< the person the caption names, 23 the ball
    uint8_t minute;
    uint8_t active;    ///< the match core shows a replay view
};
extern ReplayViewRecord mtReplayView;

void mtReplayViewReset();
void mtReplayViewEnd();
void mtReplayViewSetHighlight(uint8_t flag);
void mtReplayViewSetFocus(uint8_t person);
void mtReplayViewSetMinute(uint8_t minute, uint8_t unused);
void mtReplayViewSetActive(uint8_t flag);
void mtSetLoadingIndicator(uint8_t flag);
