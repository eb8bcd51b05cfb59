// The box of a refused press lives with the toolkit (the record writes of a
// bound window answer with it too).
#pragma once

#include "ui/busy_notice.h"
