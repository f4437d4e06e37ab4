#pragma once

// Everything tasks need in one include.

#include "engine/async/AsyncOperationTask.hpp"
#include "engine/async/Cancellation.hpp"
#include "engine/async/CompletionSource.hpp"
#include "engine/async/Lifetime.hpp"
#include "engine/async/Task.hpp"
#include "engine/async/TaskScheduler.hpp"
#include "engine/async/WhenAll.hpp"
