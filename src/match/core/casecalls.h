// Match-core helpers the escape directions use, until the match core builds them.
#pragma once

// The nearest active outfield person of the other side (own side with
// otherSide 0), skipping the active persons of both sides when skip is set; 0 none.
int mtNearestOtherPerson(int person, int otherSide, int skip);
