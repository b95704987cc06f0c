// Content-Length framing: header blocks, bodies and the way back to the next message after
// a broken one.
#include "shell/LspFraming.h"

#include <algorithm>
#include <charconv>

#include "core/StringHelpers.h"

namespace tolmar {
namespace {

// Cuts a byte stream into framed messages and frames outgoing ones. Next reads header lines until
// an empty one, takes the length from them, then reads or skips that many body bytes.
// ReadHeaderLine and ReadBody share buffer_ and position_, the first unread byte in it, and call
// Fill once that buffer is used up. Bytes read past one message therefore stay there for the
// following call.
constexpr std::size_t kMaxHeaderLine = 4096;
constexpr std::size_t kReadChunk = 65536;
constexpr std::string_view kLengthField = "CONTENT-LENGTH:";

// The value of the Content-Length field in line (searched anywhere in it); -1 when the line
// holds none or its value is no whole number.
long long ContentLength(const std::string& line, bool& present) {
  // The search ignores case and takes the last match, so a stray body before the field does no
  // harm: {"a":1}Content-Length: 20 still gives 20.
  const std::size_t at = UpperCased(line).rfind(kLengthField);
  present = at != std::string::npos;
  if (!present) return -1;
  const std::string value = Trim(line.substr(at + kLengthField.size()));
  long long length = -1;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
  // 12abc stops before the end, a number too big for long long sets error, and -5 parses but is
  // negative; all three give -1.
  if (error != std::errc() || end != value.data() + value.size() || length < 0) return -1;
  return length;
}

}  // namespace

FrameReader::FrameReader(ByteSource source, std::size_t maxBody)
    : source_(std::move(source)), maxBody_(maxBody) {}

bool FrameReader::Fill() {
  if (position_ > 0) {
    buffer_.erase(0, position_);
    position_ = 0;
  }
  const std::size_t before = buffer_.size();
  buffer_.resize(before + kReadChunk);
  const std::size_t got = source_(buffer_.data() + before, kReadChunk);
  buffer_.resize(before + got);
  return got > 0;
}

FrameReader::Line FrameReader::ReadHeaderLine(std::string& line) {
  line.clear();
  for (;;) {
    if (position_ == buffer_.size() && !Fill()) return Line::End;
    const char c = buffer_[position_++];
    if (c == '\n') break;
    // Bytes past the cap are still consumed, so the reader keeps its place and finds the line end.
    if (line.size() < kMaxHeaderLine) line += c;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return Line::Read;
}

bool FrameReader::ReadBody(std::size_t length, std::string* body) {
  if (body != nullptr) body->clear();
  while (length > 0) {
    if (position_ == buffer_.size() && !Fill()) return false;
    const std::size_t n = std::min(length, buffer_.size() - position_);
    if (body != nullptr) body->append(buffer_, position_, n);
    position_ += n;
    length -= n;
  }
  return true;
}

Frame FrameReader::Next() {
  Frame frame;
  std::string line;
  long long length = -1;
  bool sawLength = false;
  bool sawAnything = false;
  for (;;) {
    if (ReadHeaderLine(line) == Line::End) return frame;  // End
    if (line.empty()) {
      if (!sawAnything) continue;  // blank lines between messages are harmless
      break;
    }
    sawAnything = true;
    bool present = false;
    const long long value = ContentLength(line, present);
    if (present) {
      sawLength = true;
      // With repeated fields the last one counts, even when it is the unusable one (-1).
      length = value;
    }
  }
  if (!sawLength || length < 0) {
    frame.Status = FrameStatus::BadHeader;
    frame.Problem =
        sawLength ? "Content-Length is not a whole number" : "Header without Content-Length";
    return frame;
  }
  const auto size = static_cast<unsigned long long>(length);
  if (size > maxBody_) {
    // The body must be consumed even though it is refused, or the next call would read it as
    // header lines.
    frame.Status = ReadBody(size, nullptr) ? FrameStatus::TooLarge : FrameStatus::End;
    frame.Problem = "Message of " + std::to_string(size) + " bytes exceeds the limit of " +
                    std::to_string(maxBody_) + " bytes";
    return frame;
  }
  if (!ReadBody(static_cast<std::size_t>(size), &frame.Body)) {
    // Status still has its default End; the partial body is dropped.
    frame.Body.clear();
    return frame;  // End
  }
  frame.Status = FrameStatus::Message;
  return frame;
}

std::string FramedMessage(std::string_view body) {
  std::string framed = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  framed += body;
  return framed;
}

}  // namespace tolmar
