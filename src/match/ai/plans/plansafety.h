// Plan 12: a ball holder in trouble near his own goal or the touch lines
// looks for a safe pass, a back pass to his keeper or a clearance, and
// otherwise dribbles out carefully. Its two tests serve other callers too.
#pragma once

// aiPlanEscape (the handler) is declared with the other plans in planhandlers.h.
// 1 when a back pass to the own keeper is on; strict skips the score draw.
int aiBackPassCheck(int person, int strict);
// 1 when the holder should get rid of the ball.
int aiClearDangerCheck(int person);
