// The spots behind the two goal ends of the stadium at which the crowd
// celebrations are played.
#pragma once

// x of the spot behind the negative and the positive end; 1 when the
// stadium has them, else 0 with both values 0.
int grStadiumEndSpotsX(float* x0, float* x1);
