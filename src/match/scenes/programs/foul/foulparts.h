// The foul stoppage's choice of cut-scene and its staging.
#pragma once

// Rolls the players' first reactions (step 0 of the stoppage).
void scrFoulRollReaction();
// Chooses the cut-scene kind at the end of the settle.
void scrFoulChooseKind();
// Stages the offender, the victim and the referee for the cut-scene.
void scrFoulStageActors();
// The per-kind set-ups of the offender (and the victim in kinds 4, 5, 7 and
// 8); those of the booking and the sending-off answer the extra distance the
// referee keeps from him.
float scrFoulOffenderSetup1();
float scrFoulOffenderSetup2();
void scrFoulOffenderSetup3();
void scrFoulOffenderSetup4();
void scrFoulOffenderSetup5();
void scrFoulOffenderSetup6();
void scrFoulOffenderSetup7();
void scrFoulOffenderSetup8();
void scrFoulOffenderSetup9();
// The referee's set-ups: the card (kinds 1, 2 and 7) and the penalty award
// answer an extra distance.
float scrFoulRefereeSetupCard();
float scrFoulRefereeSetup3();
void scrFoulRefereeSetup4();
void scrFoulRefereeSetup5();
void scrFoulRefereeSetup6();
void scrFoulRefereeSetup8();
void scrFoulRefereeSetup9();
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
