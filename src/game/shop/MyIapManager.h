// Every purchase goes through here: diamond packs, ad removal and the weekly and monthly
// subscriptions. Screens ask for a product and pass a success callback; the manager runs it once
// when the store delivers that product, after the grant is applied. A scene singleton that
// survives scene changes (Services::Get<IPurchases>() makes it), connected to the store
// (Services::Get<IStore>()) from its creation, which is when purchases left pending or
// unacknowledged by an earlier run are delivered and paid.
//
// A delivery is paid only when its receipt's signature checks against the app's public key
// ("Config/Store", publicKey), its product id is one of the table's, and its transaction id was
// never paid before; amounts always come from the table (IapProducts). The grant is stored
// (PurchaseLedger) before the purchase is acknowledged, so a transaction delivered again, even
// after a kill between grant and acknowledge, pays once. A subscription's bonus diamonds are
// part of its grant. Restored purchases set the ad-removal and subscription flags only.
//
// Callbacks: one pending per kind (diamonds, weekly, monthly); a new request replaces the stored
// one, and a delivery runs the stored callback only when it is for the product that was asked
// for, then clears it. Receipts are never logged.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/rewards/IPurchases.h"
#include "game/shop/IStore.h"
#include "game/shop/IapProducts.h"
#include "platform/singleton.h"

namespace vel {

class MyIapManager : public SceneSingleton<MyIapManager>, public IPurchases, public IStoreListener {
  VEL_COMPONENT(MyIapManager)
 public:
  static constexpr const char* kConfig = "Config/Store";

  std::function<void(int)> diamondSuccAction;
  std::function<void()> subsWeekAction;
  std::function<void()> subsMonthAction;

  // What a checked receipt says.
  struct Receipt {
    std::string transactionId;
    std::string productId;
  };
  // The receipt of `purchase` when its signature checks against `publicKey` and it reads as a
  // completed purchase matching the delivery's ids; otherwise nullopt and `why` says why.
  static std::optional<Receipt> CheckReceipt(const StorePurchase& purchase,
                                             std::string_view publicKey, std::string& why);

  void onCreate() override;
  void onTeardown() override;

  // Pack sizes 500, 1800, 3000, 7000, 20000; any other count buys nothing and stores nothing.
  void BuyDiamondWithNum(int count, std::function<void(int)> succ);
  void BuyRemoveAds() override;
  void BuySubsWeek(std::function<void()> succ);
  void BuySubsMonth(std::function<void()> succ);
  void BuyProductID(const std::string& productId);
  void RestorePurchases() override;
  void InitializePurchasing();

  void DiamondCallback(int getNum);
  void SubsWeekCallback();
  void SubsMonthCallback();
  // Forgets every pending callback (a screen that set them is closing).
  void ClearCallbacks();

  void OnPurchaseDelivered(const StorePurchase& purchase) override;
  void OnPurchaseFailed(const std::string& productId, StoreFailure why, int code) override;
  void OnPurchasePending(const std::string& productId) override;
  void OnRestoreFinished(int count) override;

 private:
  void AfterGrant(const IapProduct& product);

  std::string publicKey_;
  std::string diamondProduct_;  // the pack diamondSuccAction waits for
  bool connected_ = false;
};

}  // namespace vel
