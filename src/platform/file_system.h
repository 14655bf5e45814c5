#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pk {

// True when `name` is a file that can be opened for reading (a directory is not).
bool FileExists(const std::string& name);

// Copies `source` to `destination`, replacing it, and gives the copy the source's
// modification time. Returns 0 on success, a positive errno when the source cannot be
// opened or read, -1 when the destination cannot be created or a write comes up short.
// Copying a file onto itself leaves it untouched and returns 0.
int CopyFileKeepTime(const std::string& source, const std::string& destination);

// The full path of the running program's file; empty when the system does not tell.
std::string ProgramPath();

// Whether a file name matches a mask of the wildcards * (any run of characters) and ?
// (any one character); letters match in either case. An empty mask matches nothing.
bool MatchesMask(std::string_view name, std::string_view mask);

// Copies `source` to `destination` the way WriteFileAtomically writes: a crash or a full
// disk never leaves a half-written destination. The copy gets the source's modification
// time, and the mode of the file it replaces (else the source's). On failure the
// destination is untouched and `error` says what went wrong. The destination follows the
// rules of WriteFileAtomically.
bool CopyFileAtomically(const std::string& source, const std::string& destination,
                        std::string& error);

// Deletes a file; one that is not there counts as deleted. On failure `error` says why.
bool RemoveFile(const std::string& path, std::string& error);

// Renames `from` to `to` only when nothing is at `to` yet, so that a file is never renamed
// over another one. On failure `error` says why and errno tells (EEXIST: `to` is taken).
bool MoveFileAside(const std::string& from, const std::string& to, std::string& error);

// Replaces the file at `path` with `bytes` so that a crash or a full disk never leaves a
// half-written file: a temporary file in the same directory is written, flushed to disk
// and renamed over the old one, and temporary files left in that directory by runs that
// were killed are deleted. An existing file's permissions are kept. A character device,
// FIFO, socket or terminal (also through a link) is written into instead, never replaced.
// Anything else that is no regular file (a directory), and a file without write
// permission, is refused. On failure the old file is untouched, nothing is left behind,
// and `error` says what went wrong in one line.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

// Whether WriteFileAtomically would write `path`; when not, `error` says why in one line
// ("Cannot write B.PBK: the file is read-only").
bool CanReplaceFile(const std::string& path, std::string& error);

// The largest file read where no smaller limit is given: far more than any bank.
inline constexpr std::size_t kMaxReadFileSize = std::size_t{8} << 20;

// Reads a whole regular file into `bytes`, or fails (with `error` in one line) at once for
// anything else (a FIFO or a device, which may never end, a directory) and for a file
// larger than `limit` bytes.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error,
                   std::size_t limit = kMaxReadFileSize);

// Reads standard input to its end, refusing more than `limit` bytes.
bool ReadStandardInput(std::string& bytes, std::string& error,
                       std::size_t limit = kMaxReadFileSize);

struct FileClock {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
};

struct FileDay {
  int month = 0;  // 1-12
  int day = 0;    // 1-31
  int year = 0;   // full year
};

// One file found by a search.
struct FoundFile {
  std::string name;
  std::uint64_t size = 0;
  FileClock time;
  FileDay date;
};

// A directory search. FindFirst takes a mask such as "/home/me/banks/*.PBK": an optional
// directory (up to the last "/") and a name mask for MatchesMask, or several separated
// by ";" ("*.PBK;*.SYX") of which a name must match one. Only regular files
// that are not hidden (no leading ".") are found, symbolic links to files included;
// they come sorted by name, ignoring case. The whole list is taken at FindFirst, so
// nothing done to the directory afterwards disturbs the search. Times are local time.
class FileSearch {
 public:
  // 0 when an entry matches (it becomes the current one), non-zero when none does.
  int FindFirst(const std::string& mask);
  // 0 when a further entry was found, non-zero at the end.
  int FindNext();

  // The current entry; blank when there is none.
  const FoundFile& Found() const;

 private:
  std::vector<FoundFile> entries_;
  std::size_t current_ = 0;
};

}  // namespace pk
