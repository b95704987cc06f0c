// The transcript being captured, if any.
#include "core/OutputTranscript.h"

namespace tolmar {
namespace {

struct TranscriptState {
  OutputTranscript* capture = nullptr;
};

TranscriptState& State() {
  static TranscriptState state;
  return state;
}

}  // namespace

void CaptureOutput(OutputTranscript* transcript) {
  // Only the pointer is kept: the caller owns the transcript and must keep it alive until the
  // capture ends.
  State().capture = transcript;
}

OutputTranscript* OutputCapture() {
  return State().capture;
}

void AppendCaptured(OutputChannel channel, std::string_view text) {
  OutputTranscript* transcript = State().capture;
  if (transcript == nullptr) return;
  // Console "a", console "b", log "x", console "c" give three entries: "ab", "x", "c". Log entries
  // stay apart because each stands for one line.
  if (channel == OutputChannel::Console && !transcript->empty() &&
      transcript->back().Channel == OutputChannel::Console) {
    transcript->back().Text.append(text);
    return;
  }
  transcript->push_back(CapturedOutput{channel, std::string(text)});
}

}  // namespace tolmar
