// The app store as the purchase manager sees it: start a purchase, restore earlier ones, and
// acknowledge a delivered purchase once its grant is stored. The store answers through an
// IStoreListener on the main thread: a delivered purchase carries the store's signed receipt
// (`payload`, `signature`), from which the manager reads the transaction and product ids after
// checking the signature. A purchase that is not acknowledged is delivered again at the next
// Initialize, so a grant lost to a crash is never lost for good; the same transaction may
// therefore arrive more than once and the listener pays each transaction id once.
//
// The desktop provides `DesktopStore` (a store of our own that takes no money); until a store
// exists, purchases do nothing.
#pragma once

#include <string>

#include "platform/services.h"

namespace vel {

// One purchase as the store delivers it. `payload` and `signature` are the receipt: never log
// them. `restored` marks a purchase reported again by a restore, not bought now.
struct StorePurchase {
  std::string transactionId;
  std::string productId;
  std::string payload;
  std::string signature;
  bool restored = false;
};

enum class StoreFailure { Cancelled, Error, Unavailable };

// Implemented by the purchase manager. Calls arrive on the main thread.
class IStoreListener {
 public:
  virtual ~IStoreListener() = default;
  virtual void OnPurchaseDelivered(const StorePurchase& purchase) = 0;
  // The player cancelled, or the store failed (`code` is the store's error code).
  virtual void OnPurchaseFailed(const std::string& productId, StoreFailure why, int code) = 0;
  // Payment is not settled yet; the purchase is delivered when it is (perhaps at a later start).
  virtual void OnPurchasePending(const std::string& productId) = 0;
  // A restore ended; `count` purchases were reported as restored.
  virtual void OnRestoreFinished(int count) = 0;
};

class IStore {
  VEL_FACE(IStore, "DesktopStore")
 public:
  virtual ~IStore() = default;
  // Connects `listener` and delivers again every purchase not yet acknowledged.
  virtual void Initialize(IStoreListener* /*listener*/) {}
  // Disconnects `listener` (when it is still the connected one).
  virtual void Shutdown(IStoreListener* /*listener*/) {}
  virtual void Purchase(const std::string& /*productId*/) {}
  virtual void Restore() {}
  // The grant of `transactionId` is stored: the store may forget it (a consumable can be bought
  // again) and stops delivering it.
  virtual void Acknowledge(const std::string& /*transactionId*/) {}
};

}  // namespace vel
