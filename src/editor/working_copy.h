#pragma once

#include <string>
#include <string_view>

namespace pk {

struct EditContext;
struct BankSession;

// Makes the working copy of the session's bank and opens it; the backup waits for the
// first change (KeepBackup), so that only looking at a bank changes no file.
// A working copy left by a run that did not end is first kept under a free name (the
// user is told which). False when the bank cannot be edited: the user has been told why,
// and the bank directory is as it was, a kept working copy aside.
bool OpenWorkingCopy(EditContext& ctx, BankSession& session);

// Makes the backup of the bank before the first change goes into the working copy; true
// when it is there. A failure is shown under `title` ("Preset not saved"): the change
// must not be made then.
bool KeepBackup(EditContext& ctx, BankSession& session, std::string_view title);

// The name a working copy left from an earlier run is kept under: the bank's name with
// "-recovered-" and the number n, and the bank's extension, so that the bank list shows it.
std::string RecoveredName(const BankSession& session, int n);

// Deletes one of the bank's files; a failure is shown. True when the file is gone.
bool RemoveBankFile(EditContext& ctx, const std::string& path);

}  // namespace pk
