// The encoding of a prefetched source as a byte record.
#include "shell/PrefetchedSource.h"

#include "core/ByteRecord.h"

namespace tolmar {

// Turns a prefetched source into one flat byte record and back. The record carries no field names,
// so the decoder must read in the same order as the encoder writes: the counted transcript, the
// text, the report line, two flags, then the file details if files were prepared. A change to one
// function needs the same change in the other. Decoding gives nothing at the first field that
// fails to read or is out of range.
std::string EncodePrefetched(const PrefetchedSource& source) {
  ByteRecordWriter out;
  out.Number(source.Transcript.size());
  for (const CapturedOutput& entry : source.Transcript) {
    out.Number(static_cast<std::uint64_t>(entry.Channel));
    out.Text(entry.Text);
  }
  out.Text(source.Text);
  // Sign extension carries -1 as 2^64 - 1; the decoder's casts narrow it back to -1.
  out.Number(static_cast<std::uint64_t>(static_cast<std::int64_t>(source.ReportLineIndex)));
  out.Number(source.ConditionalCompilationSeen ? 1 : 0);
  out.Number(source.FilesPrepared ? 1 : 0);
  if (source.FilesPrepared) {
    out.Number(source.BackupKept ? 1 : 0);
    // Backup is written even when BackupKept is set, so the block always holds two files, Backup
    // first.
    for (const PreparedReplacement* file : {&source.Backup, &source.Output}) {
      out.Text(file->target);
      out.Text(file->temporary);
      out.Number(file->durable ? 1 : 0);
      out.Number(static_cast<std::uint64_t>(file->device));
      out.Number(static_cast<std::uint64_t>(file->inode));
      out.Number(static_cast<std::uint64_t>(file->completedAt));
    }
  }
  return out.Take();
}

std::optional<PrefetchedSource> DecodePrefetched(std::string_view bytes) {
  ByteRecordReader in(bytes);
  PrefetchedSource source;
  std::uint64_t count = 0;
  if (!in.Number(count)) return std::nullopt;
  for (std::uint64_t i = 0; i < count; ++i) {
    std::uint64_t channel = 0;
    CapturedOutput entry;
    // The range check comes before the cast, so no number above 1 becomes an OutputChannel.
    if (!in.Number(channel) || channel > 1 || !in.Text(entry.Text)) return std::nullopt;
    entry.Channel = static_cast<OutputChannel>(channel);
    source.Transcript.push_back(std::move(entry));
  }
  std::uint64_t line = 0;
  std::uint64_t conditional = 0;
  std::uint64_t prepared = 0;
  if (!in.Text(source.Text) || !in.Number(line) || !in.Number(conditional) ||
      !in.Number(prepared) || prepared > 1) {
    return std::nullopt;
  }
  source.FilesPrepared = prepared != 0;
  // Without prepared files the record ends here, and Backup and Output keep their defaults.
  if (source.FilesPrepared) {
    std::uint64_t kept = 0;
    if (!in.Number(kept) || kept > 1) return std::nullopt;
    source.BackupKept = kept != 0;
    for (PreparedReplacement* file : {&source.Backup, &source.Output}) {
      std::uint64_t durable = 0;
      std::uint64_t device = 0;
      std::uint64_t inode = 0;
      std::uint64_t completedAt = 0;
      if (!in.Text(file->target) || !in.Text(file->temporary) || !in.Number(durable) ||
          durable > 1 || !in.Number(device) || !in.Number(inode) || !in.Number(completedAt)) {
        return std::nullopt;
      }
      file->durable = durable != 0;
      file->device = static_cast<dev_t>(device);
      file->inode = static_cast<ino_t>(inode);
      file->completedAt = static_cast<std::int64_t>(completedAt);
    }
  }
  // Bytes left over mean this is not one whole record, so it is refused.
  if (!in.AtEnd()) return std::nullopt;
  source.ReportLineIndex = static_cast<std::int16_t>(static_cast<std::int64_t>(line));
  source.ConditionalCompilationSeen = conditional != 0;
  return source;
}

}  // namespace tolmar
