// Text until the stroke text engine is on this branch: texts are passed over.
#include "cgm/primitives/text.h"

namespace cgm {

int TextPrimitive(PrimitiveScan&, int, int) { return 0; }
int ReScanText(const GPE&, DATA*, CGM*, render_struct*, int, void*) { return 0; }
void EndTextGroup(CGM*) {}

}  // namespace cgm
