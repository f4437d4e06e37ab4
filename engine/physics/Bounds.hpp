#pragma once

// One box type for physics and looks.
#include "engine/core/Bounds.hpp"
