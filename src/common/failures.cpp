/*
 * Supplies the out-of-line raise that the inline Check calls on failure.
 */
#include "common/failures.h"

namespace failures {

void Raise_Constraint_Error(const char* What) { throw Constraint_Error(What); }

}  // namespace failures
