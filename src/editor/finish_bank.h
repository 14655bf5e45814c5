#pragma once

namespace pk {

struct EditContext;
struct BankSession;

// Ends the editing of a bank whose working copy is closed. With no preset saved, the
// working copy is deleted, and the backup when this session made it. Otherwise "Save File As" asks
// for the name to save the bank under (the bank's own name writes the bank back; Esc saves nothing)
// and the working copy replaces that file in one step. A failed save is shown and keeps the working
// copy, named in the message.
void FinishBank(EditContext& ctx, BankSession& session);

}  // namespace pk
