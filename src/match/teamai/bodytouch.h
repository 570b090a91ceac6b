// Whether two persons' bodies touch: the part sets of the toucher and the
// touched by mode, tested on the parts' world points.
#pragma once

// 1 when a body part of p (chosen by mode) touches one of q's. Mode 0 is
// a low challenge (p's low parts on q's legs), 4 the keeper's (all but his
// head and hands on q's body and legs).
int taiBodyPartsTouch(int p, int q, int mode);
