// The base protocol of the language server: messages framed by a Content-Length header,
// read from and written to byte streams.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tolmar {

// Reads up to size bytes into buffer; returns how many, 0 at the end of the stream.
using ByteSource = std::function<std::size_t(char* buffer, std::size_t size)>;
// Writes all of bytes; false when the stream is gone.
using ByteSink = std::function<bool(std::string_view bytes)>;

enum class FrameStatus {
  Message,    // Body holds one message
  TooLarge,   // the announced body exceeded the limit; it was read and dropped
  BadHeader,  // a header block without a usable Content-Length; Problem says why
  End,        // the stream ended (a message cut short by the end is dropped)
};

struct Frame {
  FrameStatus Status = FrameStatus::End;
  std::string Body;
  std::string Problem;
};

// Splits a byte stream into messages. A header block is lines ended by CR LF (a lone LF is
// taken too) up to an empty line; only Content-Length matters, found even when a stray
// body runs into it on the same line, so that the reader finds the next message after
// garbage. Memory stays bounded whatever arrives: header lines are cut at 4,096 bytes,
// bodies above the limit are skipped without being kept.
class FrameReader {
 public:
  FrameReader(ByteSource source, std::size_t maxBody);
  Frame Next();

 private:
  enum class Line { Read, End };
  Line ReadHeaderLine(std::string& line);
  bool ReadBody(std::size_t length, std::string* body);
  bool Fill();

  ByteSource source_;
  std::size_t maxBody_;
  std::string buffer_;
  std::size_t position_ = 0;
};

// The framed form of one message body.
std::string FramedMessage(std::string_view body);

}  // namespace tolmar
