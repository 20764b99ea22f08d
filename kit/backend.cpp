/*
 * Holds the one backend that all kit calls reach and makes it on first use. InstallBackend
 * destroys the previous backend, so earlier references to it are left invalid.
 */
#include "kit/backend.h"

#include <utility>

#include "kit/default_backend.h"

namespace kit {
namespace {

std::unique_ptr<Backend>& InstalledBackend() {
    static std::unique_ptr<Backend> backend;
    return backend;
}

}  // namespace

Backend& CurrentBackend() {
    std::unique_ptr<Backend>& backend = InstalledBackend();
    if (!backend) {
        backend = MakeDefaultBackend();
    }
    return *backend;
}

void InstallBackend(std::unique_ptr<Backend> backend) {
    InstalledBackend() = std::move(backend);
}

}  // namespace kit
