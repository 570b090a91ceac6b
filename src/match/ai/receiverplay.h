// A receiver the decision has just stopped still plans in the same frame
// when the ball is at his feet and he is not still reacting to the last plan.
#pragma once

int aiReceiverShouldPlay(int person);
