// The UI texts of a server job's status (the value of a status pair).
#pragma once

#include <cstdint>

#include "core/xstring.h"

// The text while the job runs; 0 for a status without one.
int ServerStepText(uint32_t status);
// The text when the job has ended; 0 for success (3), 1408 for a status
// without a text of its own.
int ServerResultText(uint32_t status);
// The dots after a status text for the animation step (empty, " .", " .."
// or " ..."); step 4 starts the cycle again at 0.
XString NextStatusDots(int32_t& step);
