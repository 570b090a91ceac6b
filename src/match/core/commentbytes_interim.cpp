// Least bodies until the match core keeps these bytes: nothing in the match
// writes them, so no injury, request, scene strike or scene code is ever seen
// by the commentary unless a test sets them.
#include "match/core/commentbytes.h"

MtCommentBytes mtCommentBytes = {255, 0, 0, 0, 0, 0, 0, {0, 0}, 0, 0, 0};
