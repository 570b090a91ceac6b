// Team management calls the referee makes: a card that leaves a side short
// forces a substitution; a due substitution stops play.
#pragma once

int tmSubstitutionNeedBoth();  // 1 or 2 when a side must substitute now, else 0
int taiAbandonMatch();         // starts the substitution stoppage when one is due; 1 then
