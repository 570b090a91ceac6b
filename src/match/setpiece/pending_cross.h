// The spin rate of a curled kick, which the cross launch calls.
#pragma once

// The ball's spin rate (curveCounter) for a curled kick.
void actSetCurlSpinRate(int person);
