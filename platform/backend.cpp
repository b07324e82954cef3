#include "platform/backend.h"

#include <cstdlib>
#include <cstring>
#include <optional>

namespace {
std::optional<TBackendKind>& Chosen() {
  static std::optional<TBackendKind> kind;
  return kind;
}
}  // namespace

TBackendKind Backend() {
  auto& kind = Chosen();
  if (!kind) {
    const char* env = std::getenv("VORPEL_BACKEND");
    kind = (env && std::strcmp(env, "headless") == 0) ? TBackendKind::Headless : TBackendKind::Sdl;
  }
  return *kind;
}

void SetBackend(TBackendKind kind) { Chosen() = kind; }
