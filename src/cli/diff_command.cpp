#include <algorithm>
#include <ostream>

#include "cli/bank_check.h"
#include "cli/cli_args.h"
#include "cli/commands.h"
#include "cli/dump_view.h"
#include "cli/json_text.h"
#include "preset/dump_layout.h"
#include "preset/preset_codec.h"
#include "preset/preset_record.h"

namespace pk {
namespace {

// The dump bytes of a field's record text: record offsets count two digits a byte.
std::string_view FieldBytes(std::string_view dump, const FieldLayout& layout, int from, int width) {
  return dump.substr(static_cast<std::size_t>((layout.offset + from) / 2),
                     static_cast<std::size_t>(width / 2));
}

std::string ShownValue(Field field, std::string_view bytes) {
  switch (field) {
    case Field::Name:
      return "'" + Printable(NameFromDump(bytes)) + "'";
    case Field::Header:
    case Field::Checksum:
    case Field::EndMark:
      return BytesToHex(bytes);
    default:
      return std::to_string(WordValue(bytes));
  }
}

struct Difference {
  std::string parameter;
  std::string left;
  std::string right;
};

std::vector<Difference> Differences(std::string_view a, std::string_view b) {
  std::vector<Difference> found;
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    const auto field = static_cast<Field>(i);
    const FieldLayout& layout = kFields[i];
    const bool items = layout.width > kItemWidth && field != Field::Name && field != Field::Header;
    const int pieces = items ? layout.width / kItemWidth : 1;
    const int width = items ? kItemWidth : layout.width;
    for (int item = 0; item < pieces; ++item) {
      const std::string_view left = FieldBytes(a, layout, item * width, width);
      const std::string_view right = FieldBytes(b, layout, item * width, width);
      if (left == right) continue;
      std::string name(layout.name);
      if (items) name += "[" + std::to_string(item + 1) + "]";
      found.push_back({name, ShownValue(field, left), ShownValue(field, right)});
    }
  }
  return found;
}

std::string Label(const DumpReport& dump) {
  return "position " + std::to_string(dump.position) + " '" +
         Printable(NameFromDump(dump.bytes.substr(kDumpNameAt, kDumpNameBytes))) + "'";
}

// One position where the banks differ; a or b is null where that bank has no dump.
void ReportDifference(const DumpReport* a, const DumpReport* b,
                      const std::vector<std::string>& fileNames, std::ostream& out) {
  if (!a || !b) {
    const DumpReport* there = a ? a : b;
    out << "position " << there->position << ": only in " << Escaped(fileNames[a ? 0 : 1]) << "\n";
    return;
  }
  if (!a->readable || !b->readable) {
    out << "position " << a->position
        << ": differs, and is not a whole preset dump in both banks\n";
    return;
  }
  for (const Difference& d : Differences(a->bytes, b->bytes)) {
    out << Label(*a) << ": " << d.parameter << " " << d.left << " -> " << d.right << "\n";
  }
}

}  // namespace

CliOutcome RunDiff(const std::vector<std::string>& words, const CliIo& io) {
  const CliArgs args = ParseCliArgs(words, {}, {});
  if (args.help) {
    io.out << CommandHelp("diff");
    return {};
  }
  if (!args.error.empty()) return UsageError(io, "diff", args.error);
  if (args.positional.size() != 2) return UsageError(io, "diff", "expects two bank files");
  if (args.positional[0] == "-" && args.positional[1] == "-") {
    return UsageError(io, "diff", "only one of the banks can be '-', standard input");
  }
  // As diff(1) and cmp(1): trouble is 2, so that a script never takes it for "differ".
  constexpr int kTrouble = 2;
  std::string banks[2];
  for (int i = 0; i < 2; ++i) {
    if (!ReadBank(io, args.positional[static_cast<std::size_t>(i)], banks[i])) return {kTrouble};
  }
  const BankReport left = CheckBank(banks[0]);
  const BankReport right = CheckBank(banks[1]);
  int differing = 0;
  const std::size_t count = std::max(left.dumps.size(), right.dumps.size());
  for (std::size_t k = 0; k < count; ++k) {
    const DumpReport* a = k < left.dumps.size() ? &left.dumps[k] : nullptr;
    const DumpReport* b = k < right.dumps.size() ? &right.dumps[k] : nullptr;
    if (a && b && a->bytes == b->bytes) continue;
    ++differing;
    ReportDifference(a, b, args.positional, io.out);
  }
  return {differing == 0 ? 0 : 1};
}

}  // namespace pk
