// Queries of the player actions the commentary's scene and injury phrases
// read: the two outcome codes of a scene's actions, and the person byte and
// the test of the current situation.
#pragma once

int plSceneOutcomeA();    // 1, 2, or 255 while unknown
int plSceneOutcomeB();
int plSituationPerson();  // a person byte, 255 none
int plSituationTest();
