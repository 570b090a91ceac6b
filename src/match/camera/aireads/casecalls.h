// The records' lane test the play case notes ask, until the records build it.
#pragma once

int recLaneTest(int person);
