// Which restart or play situation the match is in, as commentary, sound, the
// overlay and the play case ask it; also while a restart is replayed, held
// for later or staged by a scene. None of them changes state.
#pragma once
#include <cstdint>

// Restarts; 0 outside the match in progress (phase 4).
int mtIsCornerRestart();
int mtIsGoalKickRestart();
int mtIsThrowInRestart();
int mtIsFreeKickRestart();
int mtIsFreeKickOrPenalty();

int mtIsSituation12KickerReady();
int mtSituation10Kind();  // 1 or 2 at the end of a period, else 0
int mtIsSituation17();
int mtIsSituation17Step2();
int mtIsSituation6Step4();
int mtIsSituation30Step4();
int mtIsSituation32Step3();
int mtIsSituation16Step3Flagged();
int mtIsStoppageSceneFlag();
int mtIsStoppageLate8();
int mtIsStoppageSceneTest();
int mtIsStoppageSceneNegative();
int mtIsSituation15Step3();
int mtIsSituation16Step3();
int mtIsSituation7();
int mtIsSituation23();
int mtIsSceneStep6_3();
int mtSceneCardKind();  // 0 no card scene, 1..3 where the card is shown
int mtScenePersonInjured();
int mtScenePersonMotion();  // 1 or 2 by the scene person's motion, else 0
int mtRefereeSignal15();
int mtRefereeSignal9();
int mtPlayersInState70Kind();  // 0 none down, 2 held long, 1 a delay allowed, else 255
int mtDelayKind();             // 0 no delay, 1 ball out or short, 2 waited too long, else 255

// The keeper of the half the play is in: 1 when he faces away from his goal.
int plKeeperFacesAway();
