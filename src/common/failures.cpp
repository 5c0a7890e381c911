#include "common/failures.h"

namespace failures {

void Check(bool Condition, const char* What) {
  if (!Condition) throw Constraint_Error(What);
}

}  // namespace failures
