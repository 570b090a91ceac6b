// Least bodies of the replay view's control until the overlay reads it: the
// words are kept as told; nothing draws from them yet.
#include "match/core/replayview.h"

ReplayViewRecord mtReplayView;

namespace {
constexpr uint32_t kBaseFlags = 1;
}  // namespace

void mtReplayViewReset() {
    mtReplayView.control = kBaseFlags;
    mtReplayView.focus = 0;
    mtReplayView.minute = 0;
}
void mtReplayViewEnd() {
    mtReplayView.control = 0;
    mtReplayView.highlight = 0;
}
void mtReplayViewSetHighlight(uint8_t flag) { mtReplayView.highlight = flag; }
void mtReplayViewSetFocus(uint8_t person) { mtReplayView.focus = person; }
void mtReplayViewSetMinute(uint8_t minute, uint8_t) { mtReplayView.minute = minute; }
void mtReplayViewSetActive(uint8_t flag) { mtReplayView.active = flag; }
