/*
 * Prepares and guards the file a bank is edited in. The bank is copied to a working file that the
 * session's file is then opened on, after any working file left by an earlier run has been moved
 * to a numbered recovered name. KeepBackup copies the bank once, before the first change a caller
 * guards with it. Every failure is shown in a message window and reported as false.
 */
#include "editor/working_copy.h"

#include <cerrno>
#include <cstring>

#include "editor/bank_session.h"
#include "editor/edit_context.h"
#include "platform/file_system.h"
#include "ui/message_window.h"

namespace pk {
namespace {

constexpr std::string_view kNotOpened = "Bank not opened";
constexpr int kMostRecovered = 999;

// A working copy that is still there must come from a run that was killed while it
// edited the bank: it may hold saved presets, so it is moved aside, never overwritten.
bool KeepLeftover(EditContext& ctx, const BankSession& session) {
  const std::string working = session.WorkingPath();
  if (!FileExists(working)) return true;
  std::string error;
  // Names from -recovered-1 to -recovered-999 are tried in turn; only a name that already exists
  // (EEXIST) leads on to the next, and any other error ends the search.
  for (int n = 1; n <= kMostRecovered; ++n) {
    const std::string kept = session.directory + RecoveredName(session, n);
    if (MoveFileAside(working, kept, error)) {
      ShowMessage(ctx, "Working copy kept",
                  working +
                      " was left by an earlier run that did not end, and may hold saved "
                      "presets. It is kept as " +
                      kept + ", which the bank list shows.");
      return true;
    }
    if (errno != EEXIST) break;
  }
  ShowMessage(ctx, kNotOpened,
              working + " was left by an earlier run and could not be kept under another name (" +
                  error + "). Move it away to edit this bank.");
  return false;
}

}  // namespace

std::string RecoveredName(const BankSession& session, int n) {
  return session.baseName + "-recovered-" + std::to_string(n) + session.extension;
}

bool OpenWorkingCopy(EditContext& ctx, BankSession& session) {
  std::string error;
  // The edits could never be saved back to a bank the user may not write.
  if (!CanReplaceFile(session.BankPath(), error)) {
    ShowMessage(ctx, kNotOpened, error + ".");
    return false;
  }
  if (!KeepLeftover(ctx, session)) return false;
  // A newly opened bank has no backup yet, so the first KeepBackup call copies it.
  session.backupMade = false;
  if (!CopyFileAtomically(session.BankPath(), session.WorkingPath(), error)) {
    ShowMessage(ctx, kNotOpened, "The working copy could not be made: " + error + ".");
    return false;
  }
  if (!session.file.Open(session.WorkingPath())) {
    // errno is read before RemoveBankFile, whose own calls could change it.
    const std::string reason = std::strerror(errno);
    RemoveBankFile(ctx, session.WorkingPath());
    ShowMessage(ctx, kNotOpened, "Cannot open " + session.WorkingPath() + ": " + reason + ".");
    return false;
  }
  return true;
}

bool KeepBackup(EditContext& ctx, BankSession& session, std::string_view title) {
  // One backup per opening: later calls succeed without copying again.
  if (session.backupMade) return true;
  std::string error;
  if (!CopyFileAtomically(session.BankPath(), session.BackupPath(), error)) {
    ShowMessage(ctx, title, "The backup could not be made: " + error + ". Nothing was changed.");
    return false;
  }
  session.backupMade = true;
  return true;
}

bool RemoveBankFile(EditContext& ctx, const std::string& path) {
  std::string error;
  if (RemoveFile(path, error)) return true;
  ShowMessage(ctx, "File not deleted", error + ".");
  return false;
}

}  // namespace pk
