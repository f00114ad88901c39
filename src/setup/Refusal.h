#pragma once
#include "core/Refusal.h"

namespace setup {
using Refusal = core::Refusal;
}  // namespace setup
