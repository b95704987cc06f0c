// The file operations the program's commands share: copying a text file whole, testing,
// dating and deleting files, and the search along a directory list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileReplacement.h"

namespace tolmar {

// Copies a text file, every line whole and ended by CR LF (a last line without an end gets
// one); failures abort with File_Err.
void CopyTextFile(const std::string& source, const std::string& destination);
// Replaces destination whole with text as CopyTextFile would write a file holding it;
// failures abort with File_Err ("Open " or "Write " and the name).
void ReplaceWithText(const std::string& destination, std::string_view text);

// The two above in two steps, so that the writing and making durable can happen apart from
// (and in another process than) the rename that puts the file in place: Prepare... does all
// but the rename and gives the temporary file (missing, with the abort recorded, when a step
// failed), made durable by its own fsync unless barrier covers its file system (then the
// barrier must make it durable before the install); InstallPrepared renames it over its
// target, aborting with File_Err "Write " and the destination's name when that fails,
// exactly as the whole copy would.
std::optional<PreparedReplacement> PrepareCopy(const std::string& source,
                                               const std::string& destination,
                                               const DurabilityBarrier* barrier = nullptr);
std::optional<PreparedReplacement> PrepareText(const std::string& destination,
                                               std::string_view text,
                                               const DurabilityBarrier* barrier = nullptr);
void InstallPrepared(PreparedReplacement& prepared, const std::string& destination);

bool FileExists(const std::string& name);
std::uint32_t FileTime(const std::string& name);
void DeleteIfExists(const std::string& name);
void DeleteIfEmpty(const std::string& name);
std::string SearchDirectoryList(const std::string& name, const std::string& list);

}  // namespace tolmar
