#include <gtest/gtest.h>

#include "foundation/ybase.h"
