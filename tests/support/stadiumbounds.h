// A stadium whose stands begin right at the pitch lines: every point off the
// pitch is past its bounds, for a test's scope: the destructor puts back the
// bounds installed before it.
#pragma once
#include "render/stadiumbounds.h"

struct PitchLineStadium {
    FxBoundsRecord bounds{1, -13465, -8729, 13465, 8729, 0, 0, 0, 0};
    const FxBoundsRecord* before = fxBounds;
    PitchLineStadium() { fxBounds = &bounds; }
    ~PitchLineStadium() { fxBounds = before; }
    PitchLineStadium(const PitchLineStadium&) = delete;
    PitchLineStadium& operator=(const PitchLineStadium&) = delete;
};
