#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"

namespace pk {

// One function per sub-command; `words` are the arguments after the sub-command word.
CliOutcome RunList(const std::vector<std::string>& words, const CliIo& io);
CliOutcome RunCheck(const std::vector<std::string>& words, const CliIo& io);
CliOutcome RunSend(const std::vector<std::string>& words, const CliIo& io);
CliOutcome RunConvert(const std::vector<std::string>& words, const CliIo& io);
CliOutcome RunDiff(const std::vector<std::string>& words, const CliIo& io);
CliOutcome RunExtract(const std::vector<std::string>& words, const CliIo& io);
CliOutcome RunPut(const std::vector<std::string>& words, const CliIo& io);
CliOutcome RunFind(const std::vector<std::string>& words, const CliIo& io);
CliOutcome RunDupes(const std::vector<std::string>& words, const CliIo& io);
CliOutcome RunBuild(const std::vector<std::string>& words, const CliIo& io);

// The help text of a sub-command.
std::string CommandHelp(const std::string& command);

// Shared by the sub-commands: a usage error (status 2) and a failure (status 1), each one
// line on the error stream.
CliOutcome UsageError(const CliIo& io, const std::string& command, const std::string& what);
CliOutcome Failure(const CliIo& io, const std::string& what);
// Reads a whole bank file, or standard input for "-"; on failure tells why and gives
// false. Only a regular file is read (a FIFO or a device could never end), up to
// kMaxReadFileSize.
bool ReadBank(const CliIo& io, const std::string& path, std::string& bytes);
// The bank's backup name beside it: the name without its extension, then ".BAK", as the
// editor keeps it.
std::string BackupName(const std::string& path);
// Keeps the bank under its backup name, then replaces it whole with `bytes`. False (told
// on the error stream, the bank untouched) when either step fails, or when the bank is
// itself a .BAK file, whose backup would be the bank.
bool ReplaceKeepingBackup(const CliIo& io, const std::string& path, std::string_view bytes);

}  // namespace pk
