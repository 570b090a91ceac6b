// A stadium whose stands begin right at the pitch lines: every point off the
// pitch is past its bounds. Install() for a test; the destructor takes it away.
#pragma once
#include "render/stadiumbounds.h"

struct PitchLineStadium {
    FxBoundsRecord bounds{1, -13465, -8729, 13465, 8729, 0, 0, 0, 0};
    PitchLineStadium() { fxBounds = &bounds; }
    ~PitchLineStadium() { fxBounds = nullptr; }
    PitchLineStadium(const PitchLineStadium&) = delete;
    PitchLineStadium& operator=(const PitchLineStadium&) = delete;
};
