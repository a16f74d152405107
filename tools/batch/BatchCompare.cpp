// --compare: the comparison table of design files.
#include "BatchRun.h"

namespace rz::batch {

int RunCompareBatch(const BatchOptions&, std::FILE*, std::FILE*) { return 2; }

}  // namespace rz::batch
