// The players' and the referee's display objects at a match's set-up.
#pragma once

// One call a frame at level 2 of the match sequence state: lights the
// scene, dresses both sides and the referee, binds their files, and once the
// files are in sets the objects up so that every person is posed from then
// on. 1 when complete, 0 while it must be called again.
int mpPersonModelsStep();

// The players whose models were enabled after their dressing (the match
// start puts them into play only once the motion sets are in): each is set
// up as the step above sets up the ones enabled before it. Players already
// set up, and those still disabled, are left alone.
void mpPersonModelsSetUpEnabled();
