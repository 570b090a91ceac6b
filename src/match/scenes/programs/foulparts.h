// The foul stoppage's choice of cut-scene and its staging.
#pragma once

// Rolls the players' first reactions (step 0 of the stoppage).
void scrFoulRollReaction();
// Chooses the cut-scene kind at the end of the settle.
void scrFoulChooseKind();
// Stages the offender, the victim and the referee for the cut-scene.
void scrFoulStageActors();
// The other persons and the team-mates' join-ins.
void scrFoulSetupOthers();
// The referee's hand props: the cards 0..3 and props 9 and 10.
void scrSetCardProp(int card, int on);
void scrSetProp9(int on);
void scrSetProp10(int on);
