// Screen render targets and effect slots.
#pragma once

void pcEffectPass();  // draw list, priority 27
void pcEffectsRelease();
