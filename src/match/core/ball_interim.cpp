// Least body until the ball is built: the record exists and has no render
// object, so nothing that follows the ball sees one.
#include "match/core/ball.h"

namespace {
BallRecord ballStatic;
}

BallRecord* const ballRecord = &ballStatic;
