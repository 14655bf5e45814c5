/*
 * Builds a BankSession from a directory and a file name split at its last dot: "a.b.pbk" gives
 * "a.b" and ".pbk", and a name without a dot gets no extension.
 */
#include "editor/bank_session.h"

namespace pk {

BankSession NewBankSession(const std::string& directory, const std::string& bankFile) {
  BankSession session;
  session.directory = directory;
  const auto dot = bankFile.rfind('.');
  session.baseName = dot == std::string::npos ? bankFile : bankFile.substr(0, dot);
  session.extension = dot == std::string::npos ? "" : bankFile.substr(dot);
  return session;
}

}  // namespace pk
