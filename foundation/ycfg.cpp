#include "foundation/ycfg.h"
