#pragma once
// The CGM writer library: binary CGM written one element at a time.
#include "writer/compress.h"
#include "writer/context.h"
#include "writer/core.h"
#include "writer/elements.h"
#include "writer/encode.h"
