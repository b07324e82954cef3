// Choosing the backend.
#include "platform/backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(Backend, HeadlessChoosesTheDummyAudioDriverUnlessOneIsNamed) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // An unset variable and an empty one both become the empty string here, so the last line unsets
  // either.
  const std::string old = before ? before : "";
  unsetenv("SDL_AUDIODRIVER");
  SetBackend(TBackendKind::Sdl);
  EXPECT_EQ(std::getenv("SDL_AUDIODRIVER"), nullptr);
  SetBackend(TBackendKind::Headless);
  ASSERT_NE(std::getenv("SDL_AUDIODRIVER"), nullptr);
  EXPECT_STREQ(std::getenv("SDL_AUDIODRIVER"), "dummy");
  // A driver already named in the environment must survive, so choosing the headless backend may
  // not overwrite it.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  SetBackend(TBackendKind::Headless);
  EXPECT_STREQ(std::getenv("SDL_AUDIODRIVER"), "disk");
  old.empty() ? unsetenv("SDL_AUDIODRIVER") : setenv("SDL_AUDIODRIVER", old.c_str(), 1);
}
