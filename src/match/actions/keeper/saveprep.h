// The keeper's getting set for a save run, which adds to his reaction delay.
#pragma once

// Steps the keeper needs to get set before the save answers: his own run
// carrying him off the line to the save point, and the turn to face back
// along the ball, read from the save point and wanted facing the save
// decision has just set. 0 for a keeper already set. Changes nothing.
int gkSavePrepare(int person);
