// The checks the Format commands make on the current file before they touch it.
#pragma once

#include <string>

namespace tolmar {

class TextDocument;

// True when name's extension (from its last dot, blanks trimmed) is the style's
// ScratchExtension, letter case ignored: the window shows reformatted text.
bool IsReformattedFileName(const std::string& name);

// True when name's extension is extension, letter case ignored.
bool HasExtension(const std::string& name, const std::string& extension);

// A document whose load left text out must not be reformatted over its file: shows
// "<name> cannot be reformatted without losing text, no changes." and returns true.
bool RefuseCutDocument(const TextDocument& document);

}  // namespace tolmar
