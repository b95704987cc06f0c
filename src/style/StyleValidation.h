// The rules a style record must meet before it is accepted, each fault reported in an
// Error box.
#pragma once

#include <string>

namespace tolmar {

// Runs the rules over the current settings in their fixed order and stops at the first
// fault, which has then been reported. True when every rule holds.
bool ValidateSettings();

// The same rules without a report: true when the current settings meet every one.
bool SettingsAreValid();

// Each returns true when it found a fault, after reporting it:
// "<name> out of range (<low>,<high>)" unless low <= value <= high.
bool CheckRange(const std::string& name, int low, int value, int high);
// "<name> -- condition failed" unless holds.
bool CheckCondition(const std::string& name, bool holds);
// "<extension> -- bad file extension" unless extension is a dot followed by file-name
// characters and is not ".pas" in any case. A lone "." is accepted.
bool CheckExtension(const std::string& extension);

}  // namespace tolmar
