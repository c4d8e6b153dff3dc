/*
 * Tests before adding, because overflowing a signed int is undefined: 4 gives 5, while 2147483647
 * stays as it is.
 */
#include "Framework/Main/Counter.h"

#include <limits>

namespace Src::Framework::Main {

int Counter::Next(int count) { return count < std::numeric_limits<int>::max() ? count + 1 : count; }

}  // namespace Src::Framework::Main
