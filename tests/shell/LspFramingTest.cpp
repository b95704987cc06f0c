// Content-Length framing: messages, broken headers and oversized bodies in one stream, and
// the reader finding the next message after each.
#include <gtest/gtest.h>

#include <vector>

#include "shell/LspFraming.h"

namespace tolmar {
namespace {

// A source that hands out the stream in pieces of chunk bytes, as a pipe may.
ByteSource SourceOf(const std::string& stream, std::size_t chunk) {
  // The position lives on the heap so that copies of the lambda read on from one place; it also
  // lets a lambda that is not mutable move it forward.
  auto position = std::make_shared<std::size_t>(0);
  return [stream, chunk, position](char* buffer, std::size_t size) {
    // The smallest of three bounds the read: the piece size, the caller's buffer and what is left.
    // A stream of 19 bytes in pieces of 7 gives 7, 7, 5 and then 0, on that call and on later
    // ones.
    const std::size_t n = std::min({chunk, size, stream.size() - *position});
    stream.copy(buffer, n, *position);
    *position += n;
    return n;
  };
}

struct Expected {
  FrameStatus status;
  std::string body;
};

std::vector<Expected> ReadAll(const std::string& stream, std::size_t chunk, std::size_t limit) {
  FrameReader reader(SourceOf(stream, chunk), limit);
  std::vector<Expected> frames;
  // Bounds the loop, so a reader that never reports End yields 100 frames and a failed count
  // instead of a hanging test.
  for (int guard = 0; guard < 100; ++guard) {
    Frame frame = reader.Next();
    // Stored before the check for End, so the closing End frame is part of the result and the
    // expected lists must name it.
    frames.push_back({frame.Status, frame.Body});
    if (frame.Status == FrameStatus::End) break;
  }
  return frames;
}

TEST(LspFramingTest, StreamsOfMessages) {
  const std::string big(100, 'x');
  struct Case {
    const char* name;
    std::string stream;
    std::vector<Expected> frames;
  };
  // A rejected length skips no body: after "twelve" or "-5" the next header follows at once and
  // its {} must still arrive. An oversized length is well formed, so there the reader has to pass
  // over 100 bytes first.
  const std::vector<Case> cases = {
      {"two messages",
       FramedMessage("{\"a\":1}") + FramedMessage("[]"),
       {{FrameStatus::Message, "{\"a\":1}"}, {FrameStatus::Message, "[]"}, {FrameStatus::End, ""}}},
      {"other headers and letter case",
       "content-length: 2\r\nContent-Type: application/vscode-jsonrpc; charset=utf-8\r\n\r\n{}",
       {{FrameStatus::Message, "{}"}, {FrameStatus::End, ""}}},
      {"lone line feeds",
       "Content-Length: 2\n\n{}",
       {{FrameStatus::Message, "{}"}, {FrameStatus::End, ""}}},
      {"an empty body",
       "Content-Length: 0\r\n\r\n",
       {{FrameStatus::Message, ""}, {FrameStatus::End, ""}}},
      {"no Content-Length, then a stray body running into the next header",
       "X-Other: 1\r\n\r\n{\"lost\":true}" + FramedMessage("{}"),
       {{FrameStatus::BadHeader, ""}, {FrameStatus::Message, "{}"}, {FrameStatus::End, ""}}},
      {"a length that is no number",
       "Content-Length: twelve\r\n\r\n" + FramedMessage("{}"),
       {{FrameStatus::BadHeader, ""}, {FrameStatus::Message, "{}"}, {FrameStatus::End, ""}}},
      {"a negative length",
       "Content-Length: -5\r\n\r\n" + FramedMessage("{}"),
       {{FrameStatus::BadHeader, ""}, {FrameStatus::Message, "{}"}, {FrameStatus::End, ""}}},
      {"a body over the limit is skipped whole",
       FramedMessage(big) + FramedMessage("{}"),
       {{FrameStatus::TooLarge, ""}, {FrameStatus::Message, "{}"}, {FrameStatus::End, ""}}},
      {"a length beyond any number",
       "Content-Length: 99999999999999999999999\r\n\r\n" + FramedMessage("{}"),
       {{FrameStatus::BadHeader, ""}, {FrameStatus::Message, "{}"}, {FrameStatus::End, ""}}},
      {"a body cut short by the end", "Content-Length: 10\r\n\r\n{}", {{FrameStatus::End, ""}}},
      {"a header line of any length without its end",
       std::string(100000, 'h'),
       {{FrameStatus::End, ""}}},
      {"blank lines between messages",
       "\r\n\r\n" + FramedMessage("{}"),
       {{FrameStatus::Message, "{}"}, {FrameStatus::End, ""}}},
  };
  for (const Case& c : cases) {
    // One byte at a time splits every line end and header name, 7 cuts at uneven places, and 1 <<
    // 20 exceeds the longest stream, so only the reader's buffer limits a read.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 20}) {
      SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(chunk));
      // A limit of 50 lets the short bodies through and stops the 100 bytes of big.
      const std::vector<Expected> frames = ReadAll(c.stream, chunk, 50);
      // Must stop the test on a difference, since the loop below indexes both lists up to the size
      // of the first.
      ASSERT_EQ(frames.size(), c.frames.size());
      for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].status, c.frames[i].status) << "frame " << i;
        EXPECT_EQ(frames[i].body, c.frames[i].body) << "frame " << i;
      }
    }
  }
}

TEST(LspFramingTest, ProblemsSayWhatWasWrong) {
  FrameReader reader(SourceOf(FramedMessage(std::string(80, 'x')) + "A: b\r\n\r\n", 1 << 20), 64);
  const Frame tooLarge = reader.Next();
  EXPECT_EQ(tooLarge.Status, FrameStatus::TooLarge);
  EXPECT_EQ(tooLarge.Problem, "Message of 80 bytes exceeds the limit of 64 bytes");
  const Frame bad = reader.Next();
  EXPECT_EQ(bad.Status, FrameStatus::BadHeader);
  EXPECT_EQ(bad.Problem, "Header without Content-Length");
}

TEST(LspFramingTest, FramedMessageCountsBytes) {
  // The é takes two bytes, so the body is 6 bytes long with only 5 characters.
  EXPECT_EQ(FramedMessage("{\"\xc3\xa9\"}"), "Content-Length: 6\r\n\r\n{\"\xc3\xa9\"}");
}

}  // namespace
}  // namespace tolmar
