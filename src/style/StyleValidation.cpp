// The validation rules of the style record and the three checks that report their faults.
#include "style/StyleValidation.h"

#include "style/StyleSettings.h"
#include "core/CharacterClasses.h"
#include "core/StringHelpers.h"
#include "core/Abort.h"

namespace tolmar {
namespace {

struct ValidationState {
  bool quiet = false;  // a check without a report (SettingsAreValid)
};

ValidationState state;

// Every fault is one Error box with an OK button.
bool ReportFault(const std::string& text) {
  if (!state.quiet) ShowMessageBox(text, KindError | ButtonOK, AnswerOK);
  return true;
}

}  // namespace

bool CheckRange(const std::string& name, int low, int value, int high) {
  if (low <= value && value <= high) return false;
  return ReportFault(name + " out of range (" + NumberToText(low) + "," + NumberToText(high) + ")");
}

bool CheckCondition(const std::string& name, bool holds) {
  if (holds) return false;
  return ReportFault(name + " -- condition failed");
}

bool CheckExtension(const std::string& extension) {
  const bool valid = !extension.empty() && extension[0] == '.' &&
                     FirstNotIn(std::string_view(extension).substr(1), FileNameChars()) == 0 &&
                     !SameText(extension, ".pas");
  if (valid) return false;
  return ReportFault(extension + " -- bad file extension");
}

bool ValidateSettings() {
  const StyleSettings& s = Style();
  // The sum is taken in full int range: a wrapped 16-bit sum would pass a huge minimum.
  const int leftPlusMinimum = s.LeftMargin + s.MinLineLength;
  return !(CheckRange("Left Margin", 0, s.LeftMargin, s.RightMargin) ||
           CheckRange("Indent spaces", 0, s.IndentSpaces, 10) ||
           CheckRange("Line Wrap spaces", 0, s.LineWrapIndent, 20) ||
           CheckCondition("Left margin + Minimum Line Length < Right Margin",
                          leftPlusMinimum < s.RightMargin) ||
           CheckCondition("Minimum Line Length > 0", s.MinLineLength > 0) ||
           CheckCondition("Right margin < 128", s.RightMargin < 128) ||
           CheckExtension(s.ScratchExtension.Text()) ||
           CheckExtension(std::string(".") + s.BackupChar + "xx"));
}

bool SettingsAreValid() {
  state.quiet = true;
  const bool valid = ValidateSettings();
  state.quiet = false;
  return valid;
}

}  // namespace tolmar
