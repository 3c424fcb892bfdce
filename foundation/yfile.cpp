#include "foundation/yfile.h"
