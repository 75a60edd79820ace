// The desktop's own store: no network and no money. A purchase asks the player in a pop-up of
// the game's look ("Views/Other/StoreConfirmView") that says plainly that nothing is charged;
// confirming completes it, cancelling cancels it. Its receipts are signed with a test key
// ("Config/DesktopStoreKey"), so the game's signature check runs on the desktop exactly as with
// a real store. Its purchases live in the preference store under "DESKTOP_STORE_LEDGER" (the
// store's own side): a purchase stays there, delivered again at every Initialize, until it is
// acknowledged; ad removal and subscriptions stay for a restore.
//
// In headless runs and tests nothing is shown: the outcome is scripted (the launch option
// --store and the headless command "store"): complete, cancel, pending (settled at the next
// Initialize or by "store settle"), fail with a code, a delivery repeated N times, and a kill of
// the process at the acknowledgement (a crash between grant and acknowledge); "store ask" shows
// the confirmation again.
#pragma once

#include <string>
#include <vector>

#include "game/shop/IStore.h"
#include "platform/json.h"

namespace vel {

class DesktopStore : public IStore {
 public:
  static constexpr const char* kOption = "store";
  static constexpr const char* kLedgerKey = "DESKTOP_STORE_LEDGER";
  static constexpr const char* kKeyConfig = "Config/DesktopStoreKey";
  static constexpr const char* kConfirmView = "Views/Other/StoreConfirmView";

  enum class Outcome { Complete, Cancel, Pending, Fail };
  struct Script {
    Outcome outcome = Outcome::Complete;
    int errorCode = 6;               // reported with Outcome::Fail
    int deliveries = 1;              // how many times a completed purchase is delivered
    bool interactive = true;         // ask the player; false: the outcome above at once
    bool killAtAcknowledge = false;  // end the process when a purchase is acknowledged
  };
  Script script;

  // Interactive unless the game runs headless; --store OUTCOME scripts the outcome.
  DesktopStore();

  void Initialize(IStoreListener* listener) override;
  void Shutdown(IStoreListener* listener) override;
  void Purchase(const std::string& productId) override;
  void Restore() override;
  void Acknowledge(const std::string& transactionId) override;

  // The answer to a purchase: the player's in the pop-up, or the script's.
  void Finish(const std::string& productId, Outcome outcome);
  // Pending purchases become paid and are delivered.
  void Settle();
  // Delivers a receipt no purchase made: for checking what the game refuses. `claimDiamonds`
  // above 0 adds a "diamonds" field to the receipt; `badSignature` spoils its signature.
  void Inject(const std::string& productId, int claimDiamonds, bool badSignature);

  // Applies "complete", "cancel", "pending", "fail"; false when not one.
  bool ApplyOutcome(const std::string& word, int code = 6);
  static const char* OutcomeName(Outcome o);
  // The script and the purchases (ids, products, states; never receipts).
  Json State() const;

 private:
  struct Entry {
    std::string transactionId;
    std::string productId;
    bool pending = false;
    bool acknowledged = false;
  };
  std::vector<Entry> ReadLedger() const;
  void WriteLedger(const std::vector<Entry>& entries);
  StorePurchase Receipt(const std::string& transactionId, const std::string& productId,
                        int claimDiamonds = 0) const;
  // Hands `purchase` to the listener in the next frame, as a store's callback would arrive.
  void Deliver(StorePurchase purchase, int times = 1);
  void DeliverUnacknowledged();

  IStoreListener* listener_ = nullptr;
  std::string privateKey_;
  int nextId_ = 0;
};

}  // namespace vel
