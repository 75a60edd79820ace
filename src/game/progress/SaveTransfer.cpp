// Moving a save between machines (contract in SaveTransfer.h).
#include "game/progress/SaveTransfer.h"

#include "game/progress/Constants.h"
#include "game/progress/GameData.h"
#include "game/progress/SaveBackups.h"
#include "game/progress/SaveNotices.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/savecode.h"

namespace vel {

namespace {

// The values the game reads with one type; a code that stores another under one of these keys
// was not written by the game.
struct TransferKeyKind {
  const char* key;
  PrefKind kind;
};
// CheckValues tests only the keys listed here. A new key that the game reads with one fixed type
// needs a row, or a code storing another type under it passes this test.
constexpr TransferKeyKind kTransferKeyKinds[] = {
    {GameData::ALL_GAME_DATA, PrefKind::kString},
    {GameData::CURRENT_SINGLE_PLANET_DATA, PrefKind::kString},
    {GameData::MONEY_NUM_LEVEL, PrefKind::kInt},
    {GameData::GALAXY_RESET_LEVEL, PrefKind::kInt},
    {GameData::CURRENT_GALAXY_INDEX, PrefKind::kInt},
    {GameData::BUFF_BOOST_LEFT_TIME, PrefKind::kInt},
    {GameData::BUFF_AUTO_LEFT_TIME, PrefKind::kInt},
    {GameData::PREFS_AUTO_TIME, PrefKind::kInt},
    {Constants::DIAMOND_COUNT, PrefKind::kInt},
    {Constants::PREF_USE_AUDIO, PrefKind::kInt},
    {Constants::PREF_USE_VIBER, PrefKind::kInt},
    {Constants::PREF_IS_FIRST_PLAY, PrefKind::kInt},
    {SaveNotices::SAVE_NOTICES_PENDING, PrefKind::kString},
};

const char* TransferKindName(PrefKind k) {
  switch (k) {
    case PrefKind::kInt:
      return "a whole number";
    case PrefKind::kFloat:
      return "a number";
    case PrefKind::kString:
      return "a text";
    case PrefKind::kNone:
      break;
  }
  return "nothing";
}

// `values` is set only when the outcome is kReady, which is what lets Import dereference it after
// testing the outcome alone.
struct CheckedCode {
  SaveTransfer::Result result;
  std::unique_ptr<PrefStore> values;
};

// Check and Import both judge a code through this function, so they apply the same rules. It goes
// from blank text to the code's form to the values inside, stops at the first failure, and leaves
// the current save alone.
CheckedCode ReadCode(std::string_view code) {
  CheckedCode c;
  SaveTransfer::Result& r = c.result;
  // Spaces, tabs and line breaks alone count as no code, and so does an empty view, where the
  // search also returns npos.
  bool blank = code.find_first_not_of(" \t\r\n") == std::string_view::npos;
  if (blank) {
    r.outcome = SaveTransfer::Outcome::kEmpty;
    r.why = "no code was given";
    return c;
  }
  SaveCode::Read read = SaveCode::Parse(code);
  // Copied before the switch so that the early returns carry them too; the message for a newer
  // code shows its version.
  r.version = read.version;
  r.madeUtcMillis = read.madeUtcMillis;
  r.why = read.why;
  switch (read.problem) {
    case SaveCode::Problem::kNotACode:
      r.outcome = SaveTransfer::Outcome::kNotACode;
      return c;
    case SaveCode::Problem::kNewer:
      r.outcome = SaveTransfer::Outcome::kNewer;
      return c;
    case SaveCode::Problem::kDamaged:
      r.outcome = SaveTransfer::Outcome::kDamaged;
      return c;
    case SaveCode::Problem::kNone:
      break;
  }
  // From here `why` holds the verdict on the values, and an empty text means the code can be
  // taken.
  r.why = SaveTransfer::CheckValues(*read.values);
  r.outcome = r.why.empty() ? SaveTransfer::Outcome::kReady : SaveTransfer::Outcome::kRefused;
  // Only a code that passed hands its values on. Those of a refused one are freed with `read` when
  // the function returns.
  if (r.why.empty()) c.values = std::move(read.values);
  return c;
}

}  // namespace

std::string SaveTransfer::CheckValues(const PrefStore& values) {
  for (const TransferKeyKind& k : kTransferKeyKinds) {
    // A missing key passes, so a save that never stored one of these values can still be moved. A
    // text under MONEY_NUM_LEVEL is refused with "it stores a text under", the key, and "which
    // holds a whole number".
    PrefKind kind = values.KindOf(k.key);
    if (kind != PrefKind::kNone && kind != k.kind)
      return std::string("it stores ") + TransferKindName(kind) + " under " + k.key +
             ", which holds " + TransferKindName(k.kind);
  }
  // The record's checks come after the kinds, so the record key is known to hold a text or nothing
  // when they read it.
  return SaveBackups::Check(values);
}

std::string SaveTransfer::Export() {
  std::string code = SaveCode::Write(Prefs(), Device::Current().UtcNowMillis());
  Log("SaveTransfer: the save is written as a code of " + std::to_string(code.size()) +
      " characters (" + std::to_string(Prefs().Keys().size()) + " values)");
  return code;
}

// The parsed values are dropped and only the verdict is returned, so a later Import reads and
// checks the code afresh.
SaveTransfer::Result SaveTransfer::Check(std::string_view code) { return ReadCode(code).result; }

SaveTransfer::Result SaveTransfer::Import(std::string_view code) {
  CheckedCode c = ReadCode(code);
  Result& r = c.result;
  // Import does not return kReady: it becomes kImported when the replacement succeeds and
  // kCannotSave when it fails. Each other outcome skips the replacement and goes straight to the
  // refusal log.
  if (r.outcome == Outcome::kReady) {
    if (Prefs().ReplaceWith(*c.values)) {
      r.outcome = Outcome::kImported;
      Log("SaveTransfer: the save is replaced by a code made " +
          SaveBackups::DateText(r.madeUtcMillis) +
          "; the save it replaced is kept as the newest backup");
      return r;
    }
    // The failure replaces the kReady verdict and fills the empty `why`, so the log line below has
    // a reason to give.
    r.outcome = Outcome::kCannotSave;
    r.why = "the current save could not be kept as a backup, or the new one written";
  }
  Log("SaveTransfer: the save code is refused (" + r.why + "); the save is unchanged");
  return r;
}

const char* SaveTransfer::Term(Outcome outcome) {
  switch (outcome) {
    case Outcome::kImported:
      return "SaveImportDone";
    case Outcome::kReady:
      return "SaveImportConfirm";
    case Outcome::kEmpty:
      return "SaveImportEmpty";
    case Outcome::kNotACode:
      return "SaveImportNotACode";
    case Outcome::kNewer:
      return "SaveImportNewer";
    case Outcome::kDamaged:
      return "SaveImportDamaged";
    case Outcome::kRefused:
      return "SaveImportRefused";
    case Outcome::kCannotSave:
      return "SaveImportCannotSave";
  }
  // Reached only by a value outside the enum, since each outcome returns above; the caller still
  // gets a usable term.
  return "SaveImportNotACode";
}

}  // namespace vel
