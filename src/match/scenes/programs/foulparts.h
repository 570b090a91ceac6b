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
