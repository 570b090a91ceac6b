// The person look-at pass as the match's draw hooks call it.
#pragma once

void mtLookCameraSetup();  // the pass's start-up
void mtPersonLookPass();   // per frame, after the persons are posed
