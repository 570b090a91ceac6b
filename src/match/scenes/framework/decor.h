// The stadium decorations of the presentation: their effect programs and
// the frame step of the animated kinds, and the extra actors' visibility.
#pragma once

void scnEffectProgramStart(int list, int set, int a, int b);
void scnDecorFrameStep();
void scnActorSetVisible(int actor, int flag);
