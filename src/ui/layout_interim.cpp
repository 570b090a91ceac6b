// Least bodies until the 2D layout library is built: there are no layouts to change.
#include "ui/layout.h"

void sprLayoutSetAlpha(SprLayout*, int32_t) {}
void sprLayoutSetFade(SprLayout*, int32_t) {}
void sprLayoutDestroy(SprLayout*) {}
void sprLayoutDestroyTextPart(SprTextPart*) {}
void sprTextSetAlpha(SprTextPart*, int32_t) {}
