#include "editor/finish_bank.h"

#include <optional>
#include <string>

#include "editor/bank_session.h"
#include "editor/edit_context.h"
#include "editor/working_copy.h"
#include "platform/file_system.h"
#include "ui/bank_name_window.h"
#include "ui/message_window.h"

namespace pk {
namespace {

// The working copy becomes the file at `target`; it is deleted only once that worked.
void SaveBank(EditContext& ctx, const BankSession& session, const std::string& target) {
  std::string error;
  if (!CopyFileAtomically(session.WorkingPath(), target, error)) {
    ShowMessage(
        ctx, "Bank not saved",
        error + ". Nothing is lost: the edited bank is kept in " + session.WorkingPath() + ".");
    return;
  }
  ctx.presets.bankWritten = false;
  RemoveBankFile(ctx, session.WorkingPath());
  ctx.foot.ShowNotice("Saved " + target);
}

}  // namespace

void FinishBank(EditContext& ctx, BankSession& session) {
  if (!ctx.presets.bankWritten) {
    // A backup of this session with nothing written is the bank as it is; an older one,
    // of an earlier real edit, stays.
    RemoveBankFile(ctx, session.WorkingPath());
    if (session.backupMade) RemoveBankFile(ctx, session.BackupPath());
    return;
  }
  BankNameQuestion question;
  question.directory = session.directory;
  question.extension = session.extension;
  question.suggested = session.baseName;
  question.prompt = "Presets were changed. Save as: ";
  question.escapeLine = "Press ESC to exit w/o saving.";
  // The bank's own name, as shown or typed in any case, writes the bank back under the
  // name it has on disk.
  question.ownName = session.baseName;
  question.ownPath = session.BankPath();
  const std::optional<std::string> target = AskBankName(ctx, question);
  if (!target) {
    RemoveBankFile(ctx, session.WorkingPath());
    return;
  }
  SaveBank(ctx, session, *target);
}

}  // namespace pk
