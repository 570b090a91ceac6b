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
// Whether a team-mate may walk into a card scene (mode 0 booking, 1 and 2
// the sending-off's walk-ins).
int scrFoulJoinAllowed(int mode);
// The join-ins of the kinds that have them.
void scrFoulJoinKind1();
void scrFoulJoinKind2();
void scrFoulJoinKind3();
void scrFoulJoinKind4();
void scrFoulJoinKind5();
void scrFoulJoinKind8();
