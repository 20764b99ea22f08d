#include "kit/default_backend.h"

#include "kit/fake/fake_backend.h"

namespace kit {

// Stands in until the SDL backend is there, so that everything links.
std::unique_ptr<Backend> MakeDefaultBackend() {
    return std::make_unique<FakeBackend>();
}

}  // namespace kit
