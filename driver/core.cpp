/*
 * Publishes two counts of shared state, fonts and particle definitions, looked up at each read and
 * given as 0 while the object that holds them is absent.
 */
#include "driver/core.h"

#include <string>

#include "engine/particle_manager.h"
#include "platform/driver_values.h"
#include "shell/form1.h"
#include "shell/globals.h"

void RegisterCoreDriverValues() {
  RegisterDriverValue("FontCount", [] { return std::to_string(Form1 ? Form1->Fonts.Count() : 0); });
  RegisterDriverValue("ParticleDefinitions", [] {
    return std::to_string(ParticleManager ? ParticleManager->Definitions.size() : 0);
  });
}

void UnregisterCoreDriverValues() {
  UnregisterDriverValue("FontCount");
  UnregisterDriverValue("ParticleDefinitions");
}
