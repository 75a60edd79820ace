// The desktop's own store, its script, the --store option and the "store" command (see
// DesktopStore.h).
#include "game/shop/DesktopStore.h"

#include <cstdlib>
#include <memory>
#include <utility>

#include "game/services/Loom.h"
#include "game/shop/IapProducts.h"
#include "game/shop/MyIapManager.h"
#include "game/shop/StoreConfirmView.h"
#include "platform/device.h"
#include "platform/launch.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/signatures.h"
#include "platform/threads.h"

namespace vel {

// Plays the store's side of a purchase behind IStore: it decides the outcome, keeps a ledger of
// purchases in the preferences and answers the listener through queued main-thread calls, never
// from inside the request. Purchase gets its outcome from the pop-up or the script and passes it
// to Finish, which records the purchase before delivering a signed receipt. The listener then
// calls Acknowledge, which ends redelivery. Initialize must come first, since it sets the listener
// and delivers whatever is still unacknowledged. The "store" command changes the script or drives
// these same methods, and answers with State.
VEL_SERVICE_SINGLETON(IStore, DesktopStore);

namespace {

const bool kStoreOption = LaunchOptions::Declare(
    DesktopStore::kOption, "OUTCOME",
    "The desktop store without its confirmation on screen: complete, cancel, pending or fail");

Json StoreFail(const std::string& message) { return Json{{"ok", false}, {"error", message}}; }

constexpr const char* kStoreUsage =
    "usage: store [ask | complete | cancel | pending | fail [CODE] | duplicate N | kill-at-ack | "
    "settle | buy PRODUCT | restore | inject PRODUCT [claim N] [bad-signature]]";

// Accepts a whole decimal number within low..high: "12" passes, while "12x" and an empty text
// fail. On failure `out` keeps its value, so callers can rely on their default.
bool StoreToInt(const std::string& s, int low, int high, int& out) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || !end || *end || v < low || v > high) return false;
  out = static_cast<int>(v);
  return true;
}

// The purchase manager, made (and connected to the store) when a command needs it.
MyIapManager* StoreManager() { return IsGameRunning() ? MyIapManager::Instance() : nullptr; }

const bool kStoreCommand = GameCommands::Add(
    "store",
    "[ask | complete | cancel | pending | fail [CODE] | duplicate N | kill-at-ack | settle | "
    "buy PRODUCT | restore | inject PRODUCT [claim N] [bad-signature]]",
    [](const std::vector<std::string>& a) -> Json {
      // Called for its effect: the manager should exist and be connected before the store is used,
      // or there may be no listener to deliver to.
      StoreManager();
      auto* store = dynamic_cast<DesktopStore*>(&Services::Get<IStore>());
      if (!store) return StoreFail("store: the store of this build is not the desktop store");
      if (a.size() == 1) return store->State();
      const std::string& what = a[1];
      int n = 0;
      if (what == "fail" && a.size() <= 3) {
        if (a.size() == 3 && !StoreToInt(a[2], -1000, 1000, n)) return StoreFail(kStoreUsage);
        // A plain "fail" uses code 6, the same default as Script::errorCode.
        store->ApplyOutcome(what, a.size() == 3 ? n : 6);
      } else if (what == "duplicate" && a.size() == 3 && StoreToInt(a[2], 1, 10, n)) {
        // Changes just the count; the outcome and the asking stay as they are. A later "complete"
        // sets the count back to 1, so "duplicate" has to come after it.
        store->script.deliveries = n;
      } else if (what == "ask" && a.size() == 2) {
        store->script.interactive = true;
      } else if (what == "kill-at-ack" && a.size() == 2) {
        store->script.killAtAcknowledge = true;
      } else if (what == "settle" && a.size() == 2) {
        store->Settle();
      } else if (what == "buy" && a.size() == 3) {
        MyIapManager* manager = StoreManager();
        if (!manager) return StoreFail("store: no purchase manager");
        manager->BuyProductID(a[2]);
      } else if (what == "restore" && a.size() == 2) {
        MyIapManager* manager = StoreManager();
        if (!manager) return StoreFail("store: no purchase manager");
        // Goes through the manager and not straight to store->Restore, so the manager's own
        // handling of a restore runs too.
        manager->RestorePurchases();
      } else if (what == "inject" && a.size() >= 3) {
        int claim = 0;
        bool bad = false;
        for (size_t i = 3; i < a.size(); ++i) {
          // The number after "claim" is used up together with the word, hence the extra step of i.
          // "claim" without a number in range falls through to the usage answer, and nothing is
          // injected, because Inject is called after the whole line has been read.
          if (a[i] == "claim" && i + 1 < a.size() && StoreToInt(a[i + 1], 0, 1000000000, claim))
            ++i;
          else if (a[i] == "bad-signature")
            bad = true;
          else
            return StoreFail(kStoreUsage);
        }
        store->Inject(a[2], claim, bad);
      } else if (a.size() != 2 || !store->ApplyOutcome(what)) {
        return StoreFail(kStoreUsage);
      }
      return store->State();
    });

}  // namespace

DesktopStore::DesktopStore() {
  (void)kStoreOption;
  (void)kStoreCommand;
  // Set before the option is read: a valid --store turns the asking off again through
  // ApplyOutcome, also outside headless runs.
  script.interactive = Device::Current().Platform() != "Headless";
  if (std::optional<std::string> outcome = LaunchOptions::Value(kOption)) {
    if (!ApplyOutcome(*outcome))
      Log("DesktopStore: --store wants complete, cancel, pending or fail (got '" + *outcome +
          "'); store complete");
  }
  std::shared_ptr<TextAsset> text = Resources::LoadText(kKeyConfig);
  const Json* config = text ? text->AsJson() : nullptr;
  // A missing config, or a key that is not a string, leaves privateKey_ empty, and Receipt then
  // leaves the signature empty.
  if (config && config->is_object() && config->value("privateKey", Json()).is_string())
    privateKey_ = (*config)["privateKey"].get<std::string>();
  if (privateKey_.empty())
    Log("DesktopStore: no test key in Config/DesktopStoreKey; its receipts are unsigned and the "
        "game refuses them");
}

bool DesktopStore::ApplyOutcome(const std::string& word, int code) {
  if (word == "complete") {
    script.outcome = Outcome::Complete;
    script.deliveries = 1;
  } else if (word == "cancel") {
    script.outcome = Outcome::Cancel;
  } else if (word == "pending") {
    script.outcome = Outcome::Pending;
  } else if (word == "fail") {
    script.outcome = Outcome::Fail;
    script.errorCode = code;
  } else {
    return false;
  }
  // Reached for the four known words: a scripted outcome replaces the pop-up. An unknown word
  // returned above and left the script untouched.
  script.interactive = false;
  return true;
}

// Gives the same words that ApplyOutcome reads, so the outcome shown by State can be typed back as
// a command; keep the two in step.
const char* DesktopStore::OutcomeName(Outcome o) {
  switch (o) {
    case Outcome::Complete:
      return "complete";
    case Outcome::Cancel:
      return "cancel";
    case Outcome::Pending:
      return "pending";
    case Outcome::Fail:
      return "fail";
  }
  return "complete";
}

std::vector<DesktopStore::Entry> DesktopStore::ReadLedger() const {
  std::vector<Entry> entries;
  std::string text = Prefs().GetString(kLedgerKey);
  if (text.empty()) return entries;
  JsonResult parsed = ParseJson(text);
  if (!parsed || !parsed.value->is_object() || !(*parsed.value)["purchases"].is_array()) {
    // The text is copied aside before the key is deleted. Later reads then find no ledger and
    // start with an empty one, instead of failing again each time.
    Log("DesktopStore: its purchases under DESKTOP_STORE_LEDGER cannot be read; kept as "
        "'DESKTOP_STORE_LEDGER.damaged'");
    Prefs().SetString(std::string(kLedgerKey) + ".damaged", text);
    Prefs().DeleteKey(kLedgerKey);
    return entries;
  }
  for (const Json& e : (*parsed.value)["purchases"]) {
    if (!e.is_object() || !e.value("id", Json()).is_string() ||
        !e.value("product", Json()).is_string())
      continue;
    // Missing flags count as false, so such an entry is a paid purchase that is not acknowledged,
    // and the next Initialize delivers it.
    entries.push_back({e["id"].get<std::string>(), e["product"].get<std::string>(),
                       e.value("pending", false), e.value("acknowledged", false)});
  }
  return entries;
}

// Replaces the whole ledger, so callers read it, change the list and write all of it back. The
// field names must match those ReadLedger looks for.
void DesktopStore::WriteLedger(const std::vector<Entry>& entries) {
  Json list = Json::array();
  for (const Entry& e : entries)
    list.push_back({{"id", e.transactionId},
                    {"product", e.productId},
                    {"pending", e.pending},
                    {"acknowledged", e.acknowledged}});
  Prefs().SetString(kLedgerKey, ToCompactJson(Json{{"purchases", list}}));
}

StorePurchase DesktopStore::Receipt(const std::string& transactionId, const std::string& productId,
                                    int claimDiamonds) const {
  // The receipt is built anew for each Deliver call with the current time, so two receipts of one
  // purchase can differ in text and signature. The transaction id is what stays the same.
  Json payload = {{"orderId", transactionId}, {"packageName", "velunara"},
                  {"productId", productId},   {"purchaseTime", Device::Current().UtcNowMillis()},
                  {"purchaseState", 0},       {"quantity", 1}};
  if (claimDiamonds > 0) payload["diamonds"] = claimDiamonds;
  StorePurchase p;
  p.transactionId = transactionId;
  p.productId = productId;
  p.payload = ToCompactJson(payload);
  // The signature covers this exact text; any change to the payload after this line makes it
  // invalid.
  p.signature = privateKey_.empty() ? std::string() : Signatures::Sign(privateKey_, p.payload);
  return p;
}

void DesktopStore::Deliver(StorePurchase purchase, int times) {
  // One copy is shared by all the repeated calls. The listener is looked up when a call runs, so
  // deliveries still queued at Shutdown are dropped; their ledger entries remain for the next
  // Initialize.
  auto shared = std::make_shared<StorePurchase>(std::move(purchase));
  for (int i = 0; i < times; ++i)
    Loom::QueueOnMainThread([this, shared] {
      if (listener_) listener_->OnPurchaseDelivered(*shared);
    });
}

void DesktopStore::DeliverUnacknowledged() {
  for (const Entry& e : ReadLedger())
    if (!e.pending && !e.acknowledged) Deliver(Receipt(e.transactionId, e.productId));
}

void DesktopStore::Initialize(IStoreListener* listener) {
  listener_ = listener;
  // Its answers come back through the main-thread dispatcher, as a real store's do.
  Loom::Initialize();
  // Payments left pending in an earlier run have settled by now.
  std::vector<Entry> entries = ReadLedger();
  bool settled = false;
  for (Entry& e : entries) {
    // Notes the old flag before it is cleared, so the ledger is written only when something
    // changed.
    settled = settled || e.pending;
    e.pending = false;
  }
  // Must come before DeliverUnacknowledged, which reads the ledger again and skips pending
  // entries; otherwise the payments settled here would not be delivered.
  if (settled) WriteLedger(entries);
  DeliverUnacknowledged();
}

void DesktopStore::Shutdown(IStoreListener* listener) {
  // Only the current listener can disconnect itself; a late Shutdown from an earlier one does not
  // cut off its successor.
  if (listener_ == listener) listener_ = nullptr;
}

void DesktopStore::Purchase(const std::string& productId) {
  if (script.interactive) {
    if (StoreConfirmView* view = StoreConfirmView::Open(productId)) {
      // The product id is captured by value because Purchase returns before the player answers.
      // While the store is interactive, the answer decides and script.outcome is not used.
      view->onAnswer = [this, productId](bool confirmed) {
        Finish(productId, confirmed ? Outcome::Complete : Outcome::Cancel);
      };
      return;
    }
    Log("DesktopStore: no confirmation at '" + std::string(kConfirmView) +
        "'; the purchase is cancelled");
    Finish(productId, Outcome::Cancel);
    return;
  }
  Finish(productId, script.outcome);
}

void DesktopStore::Finish(const std::string& productId, Outcome outcome) {
  // Queues a call to the listener and checks for it again when the call runs, so an answer after
  // Shutdown goes nowhere.
  auto tell = [this](std::function<void(IStoreListener&)> call) {
    Loom::QueueOnMainThread([this, call = std::move(call)] {
      if (listener_) call(*listener_);
    });
  };
  switch (outcome) {
    // Cancel and Fail return from the switch without touching the ledger, so there is nothing to
    // deliver or settle later.
    case Outcome::Cancel:
      tell([productId](IStoreListener& l) {
        l.OnPurchaseFailed(productId, StoreFailure::Cancelled, 1);
      });
      return;
    case Outcome::Fail:
      // The code is captured now; a script changed before the queued call runs does not alter this
      // answer.
      tell([productId, code = script.errorCode](IStoreListener& l) {
        l.OnPurchaseFailed(productId, StoreFailure::Error, code);
      });
      return;
    case Outcome::Complete:
    case Outcome::Pending:
      break;
  }
  std::vector<Entry> entries = ReadLedger();
  const IapProduct* product = IapProducts::Find(productId);
  // Owned things are bought once: buying again delivers the purchase the store holds.
  if (product && IapProducts::IsOwned(*product)) {
    for (const Entry& e : entries)
      if (e.productId == productId && !e.pending) {
        // Uses the id already in the ledger and adds no entry. This holds for a scripted Pending
        // too, as the held purchase is already paid.
        Deliver(Receipt(e.transactionId, e.productId), script.deliveries);
        return;
      }
  }
  // Takes one more than the highest number in the ledger; the 8 skips "DESKTOP.". With DESKTOP.3
  // stored and nextId_ at 0, the new id is DESKTOP.4. Once that pack is consumed and erased, the
  // ledger gives 4 again, but nextId_ + 1 gives 5, so an id is not used twice in one run.
  int next = 1;
  for (const Entry& e : entries)
    if (e.transactionId.starts_with("DESKTOP."))
      next = std::max(next, std::atoi(e.transactionId.c_str() + 8) + 1);
  next = std::max(next, nextId_ + 1);
  nextId_ = next;
  Entry entry{"DESKTOP." + std::to_string(next), productId, outcome == Outcome::Pending, false};
  entries.push_back(entry);
  // Written before the delivery is queued, so a purchase whose grant is interrupted is still in
  // the ledger for the next Initialize.
  WriteLedger(entries);
  if (entry.pending) {
    tell([productId](IStoreListener& l) { l.OnPurchasePending(productId); });
    return;
  }
  Deliver(Receipt(entry.transactionId, productId), script.deliveries);
}

void DesktopStore::Settle() {
  std::vector<Entry> entries = ReadLedger();
  for (Entry& e : entries)
    if (e.pending) {
      e.pending = false;
      // Deliver only queues, so the ledger below is written before the listener can acknowledge.
      // Were it written afterwards, this older list would bring the acknowledged entry back.
      Deliver(Receipt(e.transactionId, e.productId));
    }
  WriteLedger(entries);
}

// Takes paid purchases of owned products only. With ad removal acknowledged, a subscription not
// yet acknowledged and a diamond pack, two are delivered, the first marked as restored, and the
// count is 2. The finish is queued after the deliveries and is reported for a count of 0 as well.
void DesktopStore::Restore() {
  int count = 0;
  for (const Entry& e : ReadLedger()) {
    if (e.pending) continue;
    const IapProduct* product = IapProducts::Find(e.productId);
    if (!product || !IapProducts::IsOwned(*product)) continue;
    StorePurchase p = Receipt(e.transactionId, e.productId);
    // One not acknowledged yet is still a purchase to grant; the rest are restored.
    p.restored = e.acknowledged;
    Deliver(std::move(p));
    ++count;
  }
  Loom::QueueOnMainThread([this, count] {
    if (listener_) listener_->OnRestoreFinished(count);
  });
}

void DesktopStore::Acknowledge(const std::string& transactionId) {
  if (script.killAtAcknowledge) {
    Log("DesktopStore: killed at the acknowledgement of a purchase, as scripted");
    // Ends the process without destructors or exit handlers and before the ledger is marked, so
    // the purchase is still unacknowledged and is delivered again by the next Initialize.
    std::_Exit(137);
  }
  std::vector<Entry> entries = ReadLedger();
  bool changed = false;
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    // An unknown or already acknowledged id changes nothing. After "duplicate 3" a pack may be
    // acknowledged three times: the first call erases it and the other two find no entry.
    if (it->transactionId != transactionId || it->acknowledged) continue;
    const IapProduct* product = IapProducts::Find(it->productId);
    // A consumed pack is forgotten, so it can be bought again; owned things stay for restores.
    if (product && IapProducts::IsOwned(*product))
      it->acknowledged = true;
    else
      entries.erase(it);
    changed = true;
    // Needed after the erase, which makes the iterator invalid.
    break;
  }
  if (changed) WriteLedger(entries);
}

void DesktopStore::Inject(const std::string& productId, int claimDiamonds, bool badSignature) {
  // Not written to the ledger, so it is delivered once and not again by Initialize or Restore. The
  // counter is shared with Finish: from nextId_ 4 this is INJECTED.5, and the next new purchase is
  // at least DESKTOP.6.
  StorePurchase p = Receipt("INJECTED." + std::to_string(++nextId_), productId, claimDiamonds);
  if (badSignature) {
    // The same receipt with one more diamond claimed: the old signature no longer fits.
    JsonResult parsed = ParseJson(p.payload);
    if (parsed) {
      (*parsed.value)["diamonds"] = claimDiamonds + 1;
      // Only the payload is replaced while the signature of the first text stays. A claim of 100
      // is signed and then sent as 101; without a claim the field is added with 1.
      p.payload = ToCompactJson(*parsed.value);
    }
  }
  Deliver(std::move(p));
}

Json DesktopStore::State() const {
  Json purchases = Json::array();
  // Read from the ledger at the moment of the call. Deliveries queued by the same command have not
  // run yet, so right after "store settle" a purchase shows as neither pending nor acknowledged.
  for (const Entry& e : ReadLedger())
    purchases.push_back({{"id", e.transactionId},
                         {"product", e.productId},
                         {"pending", e.pending},
                         {"acknowledged", e.acknowledged}});
  return Json{{"ok", true},
              {"outcome", OutcomeName(script.outcome)},
              {"errorCode", script.errorCode},
              {"deliveries", script.deliveries},
              {"interactive", script.interactive},
              {"killAtAck", script.killAtAcknowledge},
              {"purchases", purchases}};
}

}  // namespace vel
