// File URIs and file names.
#include "shell/FileUri.h"

#include "core/StringHelpers.h"
#include "platform/PathSearch.h"

namespace tolmar {
namespace {

// Converts between file URIs and file names byte by byte, whatever the text encoding.
// FileNameFromUri removes scheme, authority, query and fragment before it decodes the escapes, and
// answers a URI it refuses with an empty name. UriFromFileName makes the name absolute first and
// then escapes it.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char upper = UpCase(c);
  if (upper >= 'A' && upper <= 'F') return upper - 'A' + 10;
  return -1;
}

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string FileNameFromUri(const std::string& uri) {
  constexpr std::string_view scheme = "file://";
  if (uri.size() < scheme.size() ||
      !SameText(std::string_view(uri).substr(0, scheme.size()), scheme)) {
    return std::string();
  }
  std::string rest = uri.substr(scheme.size());
  const std::size_t slash = rest.find('/');
  if (slash == std::string::npos) return std::string();
  const std::string authority = rest.substr(0, slash);
  if (!authority.empty() && !SameText(authority, "localhost")) return std::string();
  rest = rest.substr(slash);
  // The cut comes before decoding, so an escaped "%3F" remains a question mark within the name.
  const std::size_t query = rest.find_first_of("?#");
  if (query != std::string::npos) rest.resize(query);
  std::string name;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    // Both digits must be present and valid, otherwise the '%' is kept as it stands. "%20" gives 2
    // * 16 + 0 = 32, a blank, while "%4" at the end stays "%4".
    if (rest[i] == '%' && i + 2 < rest.size() && HexValue(rest[i + 1]) >= 0 &&
        HexValue(rest[i + 2]) >= 0) {
      name += static_cast<char>(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2]));
      i += 2;
    } else {
      name += rest[i];
    }
  }
  if (name.find('\0') != std::string::npos) return std::string();
  return name;
}

std::string UriFromFileName(const std::string& fileName) {
  std::string path = fileName;
  if (path.empty() || path[0] != '/') {
    std::string directory = CurrentDirectory();
    if (directory.empty() || directory.back() != '/') directory += '/';
    path = directory + path;
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (char c : path) {
    // As a plain char, a byte above 127 could be negative and index outside kHex; as unsigned,
    // 0xE9 becomes "%E9".
    const auto byte = static_cast<unsigned char>(c);
    if (IsUnreserved(byte) || byte == '/') {
      uri += c;
    } else {
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 15];
    }
  }
  return uri;
}

}  // namespace tolmar
