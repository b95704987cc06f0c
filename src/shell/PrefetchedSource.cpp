// The encoding of a prefetched source: lengths before the bytes they count, each checked
// against what remains.
#include "shell/PrefetchedSource.h"

#include <cstring>

namespace tolmar {
namespace {

class Writer {
 public:
  void Number(std::uint64_t value) { bytes_.append(reinterpret_cast<const char*>(&value), sizeof value); }
  void Text(std::string_view text) {
    Number(text.size());
    bytes_.append(text);
  }
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool Number(std::uint64_t& value) {
    if (bytes_.size() < sizeof value) return false;
    std::memcpy(&value, bytes_.data(), sizeof value);
    bytes_.remove_prefix(sizeof value);
    return true;
  }
  bool Text(std::string& text) {
    std::uint64_t size = 0;
    if (!Number(size) || size > bytes_.size()) return false;
    text.assign(bytes_.substr(0, static_cast<std::size_t>(size)));
    bytes_.remove_prefix(static_cast<std::size_t>(size));
    return true;
  }
  bool AtEnd() const { return bytes_.empty(); }

 private:
  std::string_view bytes_;
};

}  // namespace

std::string EncodePrefetched(const PrefetchedSource& source) {
  Writer out;
  out.Number(source.Transcript.size());
  for (const CapturedOutput& entry : source.Transcript) {
    out.Number(static_cast<std::uint64_t>(entry.Channel));
    out.Text(entry.Text);
  }
  out.Text(source.Text);
  out.Number(static_cast<std::uint64_t>(static_cast<std::int64_t>(source.ReportLineIndex)));
  out.Number(source.ConditionalCompilationSeen ? 1 : 0);
  return out.Take();
}

std::optional<PrefetchedSource> DecodePrefetched(std::string_view bytes) {
  Reader in(bytes);
  PrefetchedSource source;
  std::uint64_t count = 0;
  if (!in.Number(count)) return std::nullopt;
  for (std::uint64_t i = 0; i < count; ++i) {
    std::uint64_t channel = 0;
    CapturedOutput entry;
    if (!in.Number(channel) || channel > 1 || !in.Text(entry.Text)) return std::nullopt;
    entry.Channel = static_cast<OutputChannel>(channel);
    source.Transcript.push_back(std::move(entry));
  }
  std::uint64_t line = 0;
  std::uint64_t conditional = 0;
  if (!in.Text(source.Text) || !in.Number(line) || !in.Number(conditional) || !in.AtEnd()) {
    return std::nullopt;
  }
  source.ReportLineIndex = static_cast<std::int16_t>(static_cast<std::int64_t>(line));
  source.ConditionalCompilationSeen = conditional != 0;
  return source;
}

}  // namespace tolmar
