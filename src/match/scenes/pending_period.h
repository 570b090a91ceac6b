// The scene registry's period-end question, until its owner lands.
#pragma once

int mtMatchIsDecided();  // 1 when the match ends with the current period
extern int scnInterimMatchDecided;  // tests: what it answers
