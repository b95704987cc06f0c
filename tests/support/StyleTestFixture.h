// A test fixture for the style module: a program directory of its own (so the preference
// file is the test's), a message host that records every box, and default settings.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedMessageHost.h"
#include "TempDirectory.h"
#include "core/Abort.h"
#include "core/ProgramFiles.h"
#include "formatter/StyleTokenSets.h"
#include "platform/FileResult.h"
#include "style/StyleSettings.h"

namespace tolmar::test {

class StyleTestFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SetInteractiveMode(true);
    InitProgramFiles(directory.File("tolmar"));
    // No preference file exists yet: this leaves the settings and AcceptedSettings at the
    // defaults, whatever an earlier test left in them.
    LoadSettings(PreferenceFileName());
    RebuildTokenSets();
    IOResult();
  }

  // The texts of the boxes shown so far.
  std::vector<std::string> BoxTexts() const { return host.BoxTexts(); }

  static std::string ImageText(const StyleBytes& bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }

  TempDirectory directory;
  ScriptedMessageHost host;
};

}  // namespace tolmar::test
