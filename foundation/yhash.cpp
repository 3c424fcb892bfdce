#include "foundation/yhash.h"
