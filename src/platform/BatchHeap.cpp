// The heap settings of a batch process.
#include "platform/BatchHeap.h"

#include <malloc.h>

namespace tolmar {

namespace {

// The largest threshold the C library takes for serving a block from the heap rather than
// from a mapping of its own (half its largest heap): a source of up to this size, its
// reformatted text and the copies' buffers all come from the heap.
constexpr int LargestHeapBlock = 32 * 1024 * 1024;
// Freed memory at the heap's top is given back only beyond this much.
constexpr int KeptHeapTop = 256 * 1024 * 1024;
// How much more than asked the heap grows by: a large source grows it in a few steps
// instead of a dozen. Growing only reserves addresses; pages are taken as they are touched.
constexpr int HeapGrowth = 8 * 1024 * 1024;

}  // namespace

void KeepHeapForTheBatch() {
  // One arena: a file thread's first allocation would otherwise reserve an arena of its own
  // (64 MiB of address space and its first pages touched) for a few buffers.
  mallopt(M_ARENA_MAX, 1);
  // Freeing a mapped block unmaps it, and trimming the heap's top shrinks it: either
  // interrupts every processor the process's threads ran on to drop their address
  // translations, in the middle of a file.
  mallopt(M_MMAP_THRESHOLD, LargestHeapBlock);
  mallopt(M_TRIM_THRESHOLD, KeptHeapTop);
  mallopt(M_TOP_PAD, HeapGrowth);
}

}  // namespace tolmar
