// The backend the kit makes when no other one has been installed.
#pragma once

#include <memory>

#include "kit/backend.h"

namespace kit {

std::unique_ptr<Backend> MakeDefaultBackend();

}  // namespace kit
