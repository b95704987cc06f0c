// Formats Pascal text with a given style through a whole reformat run, compares whole
// outputs with a line diff, and runs traversals for the declaration table.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScriptedMessageHost.h"
#include "TempDirectory.h"
#include "core/Abort.h"
#include "document/TextDocument.h"
#include "style/StyleSettings.h"

namespace tolmar::test {

// What one reformat run left behind.
struct FormatResult {
  AbortCode Code = AbortCode::No;
  std::string AbortText;
  std::vector<std::string> Lines;     // the output file, split at its line ends
  std::vector<LinePair> LineMap;      // the pairs the run recorded in the document
  std::vector<std::string> BoxTexts;  // every message box shown during the run
};

// A program directory of its own (its preference file carries the test's style), a
// message host that records every box, and the program's start-up tables.
class FormatHelper {
 public:
  FormatHelper();
  ~FormatHelper();
  FormatHelper(const FormatHelper&) = delete;
  FormatHelper& operator=(const FormatHelper&) = delete;

  // The style the next run reads: written to the preference file before each run.
  StyleSettings& Settings() { return settings_; }

  // Reformats source lines (as a document holds them) and returns the run's result.
  FormatResult Format(const std::vector<std::string>& source);
  // Reformats a document (its FileName names it in abort reports).
  FormatResult FormatDocument(std::unique_ptr<TextDocument> document);
  // Reformats the fixture formatter/<name>.pas, loaded as a source file is.
  FormatResult FormatFixture(const std::string& name);

  // A document holding source, after a Traversal run over it; its table is Symbols.
  std::unique_ptr<TextDocument> Traverse(const std::vector<std::string>& source);

  ScriptedMessageHost& Messages() { return host_; }
  const TempDirectory& Directory() const { return directory_; }

 private:
  void WriteStyle();

  TempDirectory directory_;
  ScriptedMessageHost host_;
  StyleSettings settings_;
};

// The lines of fixture formatter/<fileName> ("name.pas", "name.out"), exactly as stored.
std::vector<std::string> FixtureLines(const std::string& fileName);
// The names (without extension) of every formatter fixture that has an expected output.
std::vector<std::string> FormatterFixtureNames();

// Success when the two texts are equal line for line; otherwise a message with a
// line diff (lines only in expected marked "-", only in actual "+").
::testing::AssertionResult SameLines(const std::vector<std::string>& expected,
                                     const std::vector<std::string>& actual);

}  // namespace tolmar::test
