// File URIs as the protocol names documents, and the file names they stand for.
#pragma once

#include <string>

namespace tolmar {

// The file name of a "file:" URI (an empty or "localhost" authority, percent escapes
// decoded); empty for any other URI, or for one whose name would hold a NUL.
std::string FileNameFromUri(const std::string& uri);

// The "file://" URI of an absolute file name (a relative one is taken from the current
// directory); every byte outside the unreserved characters and '/' is percent-escaped.
std::string UriFromFileName(const std::string& fileName);

}  // namespace tolmar
