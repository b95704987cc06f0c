// A shortest line edit by Myers' middle-snake recursion, printed as unified diff hunks.
#include "shell/UnifiedDiff.h"

#include <algorithm>
#include <cstddef>

namespace tolmar {
namespace {

constexpr std::size_t kContext = 3;

enum class Step { Keep, Remove, Add };

using Lines = std::vector<std::string>;

// The edit from old[a0, a1) to new[b0, b1), appended step by step.
class EditScript {
 public:
  EditScript(const Lines& oldLines, const Lines& newLines) : a_(oldLines), b_(newLines) {
    const std::size_t size = oldLines.size() + newLines.size() + 2;
    forward_.resize(2 * size + 1);
    backward_.resize(2 * size + 1);
    offset_ = static_cast<long>(size);
  }

  std::vector<Step> Compute() {
    Compare(0, static_cast<long>(a_.size()), 0, static_cast<long>(b_.size()));
    return std::move(steps_);
  }

 private:
  struct Snake {
    long x0, y0, x1, y1;  // the matching run from (x0, y0) to (x1, y1)
  };

  void Compare(long a0, long a1, long b0, long b1) {
    long keptAfter = 0;
    while (a0 < a1 && b0 < b1 && a_[a0] == b_[b0]) {
      steps_.push_back(Step::Keep);
      ++a0;
      ++b0;
    }
    while (a0 < a1 && b0 < b1 && a_[a1 - 1] == b_[b1 - 1]) {
      --a1;
      --b1;
      ++keptAfter;
    }
    if (a0 == a1) {
      steps_.insert(steps_.end(), b1 - b0, Step::Add);
    } else if (b0 == b1) {
      steps_.insert(steps_.end(), a1 - a0, Step::Remove);
    } else {
      const Snake snake = MiddleSnake(a0, a1, b0, b1);
      Compare(a0, snake.x0, b0, snake.y0);
      steps_.insert(steps_.end(), snake.x1 - snake.x0, Step::Keep);
      Compare(snake.x1, a1, snake.y1, b1);
    }
    steps_.insert(steps_.end(), keptAfter, Step::Keep);
  }

  long& Forward(long k) { return forward_[k + offset_]; }
  long& Backward(long k) { return backward_[k + offset_]; }

  // The middle run of matches of a shortest edit of the two ranges (both non-empty, their
  // first and last lines different). Backward positions count from the ranges' ends.
  Snake MiddleSnake(long a0, long a1, long b0, long b1) {
    const long n = a1 - a0;
    const long m = b1 - b0;
    const long delta = n - m;
    const bool odd = (delta & 1) != 0;
    Forward(1) = 0;
    Backward(1) = 0;
    for (long d = 0; d <= (n + m + 1) / 2; ++d) {
      for (long k = -d; k <= d; k += 2) {
        long x = (k == -d || (k != d && Forward(k - 1) < Forward(k + 1))) ? Forward(k + 1)
                                                                          : Forward(k - 1) + 1;
        long y = x - k;
        const long x0 = x;
        const long y0 = y;
        while (x < n && y < m && a_[a0 + x] == b_[b0 + y]) {
          ++x;
          ++y;
        }
        Forward(k) = x;
        const long opposite = delta - k;
        if (odd && opposite >= -(d - 1) && opposite <= d - 1 && x + Backward(opposite) >= n) {
          return {a0 + x0, b0 + y0, a0 + x, b0 + y};
        }
      }
      for (long k = -d; k <= d; k += 2) {
        long x = (k == -d || (k != d && Backward(k - 1) < Backward(k + 1))) ? Backward(k + 1)
                                                                            : Backward(k - 1) + 1;
        long y = x - k;
        const long x0 = x;
        const long y0 = y;
        while (x < n && y < m && a_[a1 - 1 - x] == b_[b1 - 1 - y]) {
          ++x;
          ++y;
        }
        Backward(k) = x;
        const long opposite = delta - k;
        if (!odd && opposite >= -d && opposite <= d && x + Forward(opposite) >= n) {
          return {a1 - x, b1 - y, a1 - x0, b1 - y0};
        }
      }
    }
    return {a0, b0, a0, b0};  // not reached: a shortest edit has a middle
  }

  const Lines& a_;
  const Lines& b_;
  std::vector<long> forward_;
  std::vector<long> backward_;
  long offset_ = 0;
  std::vector<Step> steps_;
};

// "start,count" of a hunk side; an empty side names the line before it.
std::string Range(std::size_t first, std::size_t count) {
  return std::to_string(count == 0 ? first : first + 1) + "," + std::to_string(count);
}

// One line of a hunk: its mark, its text and its end as the diff carries it.
std::string Marked(char mark, const TextLine& line) {
  std::string out = mark + line.Text;
  if (line.End == "\r\n") return out + "\r\n";
  if (line.End.empty()) return out + "\n\\ No newline at end of file\n";
  return out + "\n";
}

Lines TextsOf(const std::vector<TextLine>& lines) {
  Lines texts;
  texts.reserve(lines.size());
  for (const TextLine& line : lines) texts.push_back(line.Text);
  return texts;
}

std::vector<TextLine> EndedByNewLine(const Lines& texts) {
  std::vector<TextLine> lines;
  lines.reserve(texts.size());
  for (const std::string& text : texts) lines.push_back({text, "\n"});
  return lines;
}

}  // namespace

std::string UnifiedDiff(const Lines& oldLines, const Lines& newLines, const std::string& oldName,
                        const std::string& newName) {
  return UnifiedDiff(EndedByNewLine(oldLines), EndedByNewLine(newLines), oldName, newName);
}

std::string UnifiedDiff(const std::vector<TextLine>& oldLines,
                        const std::vector<TextLine>& newLines, const std::string& oldName,
                        const std::string& newName) {
  const Lines oldTexts = TextsOf(oldLines);
  const Lines newTexts = TextsOf(newLines);
  const std::vector<Step> steps = EditScript(oldTexts, newTexts).Compute();
  std::string out;
  std::size_t i = 0;      // index into steps
  std::size_t oldAt = 0;  // old line of steps[i]
  std::size_t newAt = 0;  // new line of steps[i]
  while (i < steps.size()) {
    if (steps[i] == Step::Keep) {
      ++i, ++oldAt, ++newAt;
      continue;
    }
    // A hunk: context before, then changes and the keeps between them while a gap is short
    // enough to share context, then context after.
    const std::size_t before = std::min(kContext, std::min(oldAt, newAt));
    std::size_t end = i;
    std::size_t lastChange = i;
    while (end < steps.size()) {
      if (steps[end] != Step::Keep) {
        lastChange = end;
      } else if (end - lastChange > 2 * kContext) {
        break;
      }
      ++end;
    }
    end = std::min(steps.size(), lastChange + 1 + kContext);
    const std::size_t start = i - before;
    std::size_t oldCount = 0;
    std::size_t newCount = 0;
    for (std::size_t j = start; j < end; ++j) {
      if (steps[j] != Step::Add) ++oldCount;
      if (steps[j] != Step::Remove) ++newCount;
    }
    if (out.empty()) out = "--- " + oldName + "\n+++ " + newName + "\n";
    out +=
        "@@ -" + Range(oldAt - before, oldCount) + " +" + Range(newAt - before, newCount) + " @@\n";
    std::size_t o = oldAt - before;
    std::size_t n = newAt - before;
    // In a run of changes the removed lines come first and the added ones after them, as
    // people read a diff; either order applies the same.
    std::string added;
    for (std::size_t j = start; j < end; ++j) {
      switch (steps[j]) {
        case Step::Keep:
          out += added;
          added.clear();
          out += Marked(' ', oldLines[o++]);
          ++n;
          break;
        case Step::Remove:
          out += Marked('-', oldLines[o++]);
          break;
        case Step::Add:
          added += Marked('+', newLines[n++]);
          break;
      }
    }
    out += added;
    i = end;
    oldAt = o;
    newAt = n;
  }
  return out;
}

}  // namespace tolmar
