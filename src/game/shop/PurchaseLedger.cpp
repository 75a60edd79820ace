// Grants applied once per transaction (see PurchaseLedger.h).
#include "game/shop/PurchaseLedger.h"

#include "game/progress/Constants.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace vel {

namespace {

// The ids granted so far. Unreadable text is moved aside under "<key>.damaged" with a log line,
// never overwritten silently; the list then starts again.
Json ReadGranted() {
  std::string text = Prefs().GetString(PurchaseLedger::PREF_IAP_DONE_TRANSACTIONS);
  if (text.empty()) return Json::array();
  JsonResult parsed = ParseJson(text);
  if (parsed && parsed.value->is_array()) return *parsed.value;
  std::string backup = std::string(PurchaseLedger::PREF_IAP_DONE_TRANSACTIONS) + ".damaged";
  Log("PurchaseLedger: the granted purchases cannot be read; kept as '" + backup +
      "', and the list starts again");
  // The copy is written before the original is deleted, so a stop between the two steps leaves the
  // text under at least one key.
  Prefs().SetString(backup, text);
  Prefs().DeleteKey(PurchaseLedger::PREF_IAP_DONE_TRANSACTIONS);
  return Json::array();
}

bool IsListed(const Json& done, const std::string& id) {
  // Entries that are not strings are skipped, because get<std::string>() would throw on them.
  for (const Json& e : done)
    if (e.is_string() && e.get<std::string>() == id) return true;
  return false;
}

}  // namespace

bool PurchaseLedger::IsGranted(const std::string& transactionId) {
  return IsListed(ReadGranted(), transactionId);
}

void PurchaseLedger::MarkGranted(const std::string& transactionId) {
  Json done = ReadGranted();
  // The whole list is read and written back on each call; the check keeps an id from being listed
  // twice.
  if (!IsListed(done, transactionId)) done.push_back(transactionId);
  Prefs().SetString(PREF_IAP_DONE_TRANSACTIONS, ToCompactJson(done));
}

// Sets the product's flags, then adds its diamonds unless `diamonds` is false, which is how
// Recover finishes a grant whose diamonds were already paid. The flags can be set again without
// harm, but a second addition would pay twice, so only the diamonds are optional.
void PurchaseLedger::Apply(const IapProduct& product, bool diamonds) {
  switch (product.kind) {
    case IapProduct::Kind::RemoveAds:
      Constants::BuyRemoveAds();
      break;
    case IapProduct::Kind::SubsWeek:
      Constants::BuySubsWeek();
      break;
    case IapProduct::Kind::SubsMonth:
      Constants::BuySubsMonth();
      break;
    case IapProduct::Kind::Diamonds:
      break;
  }
  if (diamonds && product.diamonds > 0) Constants::AddDiamondCount(product.diamonds);
}

PurchaseLedger::Result PurchaseLedger::Grant(const std::string& transactionId,
                                             const IapProduct& product) {
  // There is room for one journal, so an unfinished grant is settled before a new entry overwrites
  // it. It may be for this very transaction, which is why the id is looked up only afterwards.
  Recover();
  if (IsGranted(transactionId)) return Result::AlreadyGranted;
  Json journal = {{"transactionId", transactionId},
                  {"productId", std::string(product.id)},
                  {"diamondsBefore", Constants::GetDiamondCount()}};
  Prefs().SetString(PREF_IAP_GRANT_JOURNAL, ToCompactJson(journal));
  Apply(product, true);
  MarkGranted(transactionId);
  // Cleared only after the id is listed; the other way round, a stop between the two would leave
  // no trace of the grant and a redelivery would pay again.
  Prefs().DeleteKey(PREF_IAP_GRANT_JOURNAL);
  return Result::Granted;
}

void PurchaseLedger::Recover() {
  std::string text = Prefs().GetString(PREF_IAP_GRANT_JOURNAL);
  if (text.empty()) return;
  JsonResult parsed = ParseJson(text);
  const Json* j = parsed ? &*parsed.value : nullptr;
  if (!j || !j->is_object() || !j->value("transactionId", Json()).is_string() ||
      !j->value("productId", Json()).is_string() ||
      !j->value("diamondsBefore", Json()).is_number_integer()) {
    std::string backup = std::string(PREF_IAP_GRANT_JOURNAL) + ".damaged";
    Log("PurchaseLedger: an interrupted grant cannot be read; kept as '" + backup + "'");
    Prefs().SetString(backup, text);
    Prefs().DeleteKey(PREF_IAP_GRANT_JOURNAL);
    return;
  }
  std::string id = (*j)["transactionId"].get<std::string>();
  const IapProduct* product = IapProducts::Find((*j)["productId"].get<std::string>());
  // An id already listed means the stop came after the record was written, so only the journal is
  // left to clear. The same happens when the product is no longer in the table.
  if (product && !IsGranted(id)) {
    // For a 500 pack bought at a balance of 120, the journal holds 120. A balance of 620 at
    // recovery counts as paid and only the id is recorded; a balance still at 120 gets the 500
    // added now.
    bool diamondsPaid = Constants::GetDiamondCount() != (*j)["diamondsBefore"].get<int>();
    Log(std::string("PurchaseLedger: a grant of ") + std::string(product->id) +
        " was interrupted; " + (diamondsPaid ? "its diamonds were paid" : "it is applied now"));
    Apply(*product, !diamondsPaid);
    MarkGranted(id);
  }
  Prefs().DeleteKey(PREF_IAP_GRANT_JOURNAL);
}

void PurchaseLedger::Restore(const IapProduct& product) {
  // Subscriptions write their flag directly instead of going through BuySubsWeek or BuySubsMonth,
  // which Apply uses for a new purchase, and both remove ads as well.
  switch (product.kind) {
    case IapProduct::Kind::RemoveAds:
      Constants::BuyRemoveAds();
      break;
    case IapProduct::Kind::SubsWeek:
      Prefs().SetInt(Constants::PREF_IAP_SUBS_WEEK, 1);
      Constants::BuyRemoveAds();
      break;
    case IapProduct::Kind::SubsMonth:
      Prefs().SetInt(Constants::PREF_IAP_SUBS_MONTH, 1);
      Constants::BuyRemoveAds();
      break;
    case IapProduct::Kind::Diamonds:
      break;  // consumed: nothing to restore
  }
}

}  // namespace vel
