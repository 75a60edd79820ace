// The purchase manager (see MyIapManager.h).
#include "game/shop/MyIapManager.h"

#include <utility>

#include "game/economy/IMainCanvas.h"
#include "game/services/IAnalytics.h"
#include "game/shop/PurchaseLedger.h"
#include "platform/content.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/signatures.h"
#include "platform/threads.h"

namespace vel {

// Carries a purchase from a request to a stored grant. A Buy method keeps its success callback and
// sends a product id to the store; the answer comes back through OnPurchaseDelivered, which checks
// the receipt, looks the product up, lets PurchaseLedger store the grant, acknowledges it and
// leaves analytics, callback and balance refresh to AfterGrant. The public key must be loaded
// before the store is connected, because Initialize delivers unacknowledged purchases and a
// delivery without a key is refused.
VEL_REGISTER_COMPONENT(MyIapManager, [](auto&) {});
VEL_SERVICE_ACCESSOR(IPurchases, IsGameRunning() ? MyIapManager::Instance() : nullptr);

std::optional<MyIapManager::Receipt> MyIapManager::CheckReceipt(const StorePurchase& purchase,
                                                                std::string_view publicKey,
                                                                std::string& why) {
  if (publicKey.empty()) {
    why = "no public key in Config/Store";
    return std::nullopt;
  }
  // The signature covers the raw payload text, so it is checked before parsing and no field of an
  // unverified receipt is read.
  if (!Signatures::Verify(publicKey, purchase.payload, purchase.signature)) {
    why = "its signature does not check";
    return std::nullopt;
  }
  JsonResult parsed = ParseJson(purchase.payload);
  const Json* j = parsed ? &*parsed.value : nullptr;
  // A missing field reads as a null Json, which is not a string, so one test covers both absent
  // and mistyped ids. The object test comes first because value() throws on anything else.
  if (!j || !j->is_object() || !j->value("orderId", Json()).is_string() ||
      !j->value("productId", Json()).is_string()) {
    why = "its receipt does not name an order and a product";
    return std::nullopt;
  }
  Receipt r{(*j)["orderId"].get<std::string>(), (*j)["productId"].get<std::string>()};
  // The signed ids decide. The delivery's own ids may be empty, but one that is present must
  // match: a delivery naming the 500 pack with a receipt for the 1800 pack is refused.
  if (r.transactionId.empty() ||
      (!purchase.transactionId.empty() && purchase.transactionId != r.transactionId) ||
      (!purchase.productId.empty() && purchase.productId != r.productId)) {
    why = "its receipt is for another purchase";
    return std::nullopt;
  }
  // 0: purchased; 1: cancelled; 2: pending.
  if (j->value("purchaseState", 0) != 0) {
    why = "its receipt is not a completed purchase";
    return std::nullopt;
  }
  return r;
}

void MyIapManager::onCreate() {
  SceneSingleton<MyIapManager>::onCreate();
  // The base onCreate can leave this object destroyed; such an instance must not go on to connect
  // itself as the store's listener.
  if (IsDestroyed()) return;
  std::shared_ptr<TextAsset> text = Resources::LoadText(kConfig);
  const Json* config = text ? text->AsJson() : nullptr;
  if (config && config->is_object() && config->value("publicKey", Json()).is_string())
    publicKey_ = (*config)["publicKey"].get<std::string>();
  if (publicKey_.empty())
    Log("MyIapManager: no publicKey in Config/Store; purchases cannot be checked and are not "
        "granted until it is set");
  InitializePurchasing();
}

void MyIapManager::onTeardown() {
  // The store was given a raw pointer to this object, so it is disconnected before the object
  // goes. An instance that left onCreate early never connected and skips this.
  if (connected_) Services::Get<IStore>().Shutdown(this);
  connected_ = false;
  ClearCallbacks();
}

void MyIapManager::InitializePurchasing() {
  // A grant cut short by a kill is settled before the store delivers anything again.
  PurchaseLedger::Recover();
  // Set before the call, since deliveries may arrive from inside Initialize and a teardown from
  // then on has to disconnect.
  connected_ = true;
  Services::Get<IStore>().Initialize(this);
}

void MyIapManager::BuyProductID(const std::string& productId) {
  if (!IapProducts::Find(productId)) {
    Log("MyIapManager: '" + productId + "' is not one of our products; nothing is bought");
    return;
  }
  Services::Get<IStore>().Purchase(productId);
}

void MyIapManager::BuyDiamondWithNum(int count, std::function<void(int)> succ) {
  // Looked up before anything is stored, so an unknown count leaves an earlier request and its
  // callback untouched.
  const IapProduct* pack = IapProducts::Pack(count);
  if (!pack) {
    Log("MyIapManager: there is no pack of " + std::to_string(count) +
        " diamonds; nothing is bought");
    return;
  }
  diamondSuccAction = std::move(succ);
  // Remembered so that AfterGrant can tell the pack asked for from another one that arrives late.
  diamondProduct_ = std::string(pack->id);
  BuyProductID(diamondProduct_);
}

void MyIapManager::BuyRemoveAds() { BuyProductID(IapProducts::ID_remove_ads); }

void MyIapManager::BuySubsWeek(std::function<void()> succ) {
  subsWeekAction = std::move(succ);
  BuyProductID(IapProducts::ID_subs_week);
}

void MyIapManager::BuySubsMonth(std::function<void()> succ) {
  subsMonthAction = std::move(succ);
  BuyProductID(IapProducts::ID_subs_month);
}

void MyIapManager::RestorePurchases() { Services::Get<IStore>().Restore(); }

void MyIapManager::DiamondCallback(int getNum) {
  // Moved out and cleared before the call, so the callback runs once and may itself start a new
  // purchase without its fresh callback being wiped afterwards. The explicit nullptr is needed
  // because a moved-from std::function has an unspecified state.
  std::function<void(int)> succ = std::move(diamondSuccAction);
  diamondSuccAction = nullptr;
  diamondProduct_.clear();
  if (succ) succ(getNum);
}

void MyIapManager::SubsWeekCallback() {
  Log("SubsWeekCallback");
  std::function<void()> succ = std::move(subsWeekAction);
  subsWeekAction = nullptr;
  if (succ) succ();
}

void MyIapManager::SubsMonthCallback() {
  Log("SubsMonthCallback");
  std::function<void()> succ = std::move(subsMonthAction);
  subsMonthAction = nullptr;
  if (succ) succ();
}

void MyIapManager::ClearCallbacks() {
  diamondSuccAction = nullptr;
  diamondProduct_.clear();
  subsWeekAction = nullptr;
  subsMonthAction = nullptr;
}

void MyIapManager::OnPurchaseDelivered(const StorePurchase& purchase) {
  std::string why;
  std::optional<Receipt> receipt = CheckReceipt(purchase, publicKey_, why);
  if (!receipt) {
    Log("MyIapManager: a purchase is refused: " + why);
    return;
  }
  // The id comes from the checked receipt, not from the delivery, whose own id may be empty.
  const IapProduct* product = IapProducts::Find(receipt->productId);
  if (!product) {
    Log("MyIapManager: a purchase of '" + receipt->productId +
        "' is refused: it is not one of our products");
    return;
  }
  // A restored purchase sets flags and stops here: no transaction is recorded, no diamonds are
  // paid, and neither analytics nor callbacks run.
  if (purchase.restored) {
    if (IapProducts::IsOwned(*product)) PurchaseLedger::Restore(*product);
    return;
  }
  PurchaseLedger::Result result = PurchaseLedger::Grant(receipt->transactionId, *product);
  // Acknowledged only now that the grant is stored.
  Services::Get<IStore>().Acknowledge(receipt->transactionId);
  // A repeat has been acknowledged above as well, or the store would go on delivering it. It
  // returns before AfterGrant so that analytics and callbacks do not run a second time.
  if (result == PurchaseLedger::Result::AlreadyGranted) {
    Log("MyIapManager: " + std::string(product->id) + " was delivered again; it was paid before");
    return;
  }
  Log("MyIapManager: " + std::string(product->id) + " granted");
  AfterGrant(*product);
}

void MyIapManager::AfterGrant(const IapProduct& product) {
  IAnalytics& analytics = Services::Get<IAnalytics>();
  switch (product.kind) {
    case IapProduct::Kind::Diamonds:
      analytics.LogIapBuyDiamonds(product.tier);
      // With the 1800 pack requested, a late delivery of the 500 pack still pays its 500 diamonds,
      // but the callback stays stored for the 1800 pack.
      if (diamondSuccAction && diamondProduct_ == product.id) DiamondCallback(product.diamonds);
      break;
    case IapProduct::Kind::RemoveAds:
      analytics.LogIapRemoveAds();
      break;
    case IapProduct::Kind::SubsWeek:
      analytics.LogIapSubs(std::string(product.id));
      SubsWeekCallback();
      break;
    case IapProduct::Kind::SubsMonth:
      analytics.LogIapSubs(std::string(product.id));
      SubsMonthCallback();
      break;
  }
  // The balance on the main screen shows the grant even with no shop open.
  Services::Get<IMainCanvas>().RefreshDiamond();
}

// Nothing has been granted at this point, so there is nothing to undo.
void MyIapManager::OnPurchaseFailed(const std::string& productId, StoreFailure why, int code) {
  Log("MyIapManager: the purchase of " + productId +
      (why == StoreFailure::Cancelled ? std::string(" was cancelled")
                                      : " failed (store error " + std::to_string(code) + ")"));
}

// The stored callback is kept, so it can still run if the payment settles before the callback is
// replaced or cleared.
void MyIapManager::OnPurchasePending(const std::string& productId) {
  Log("MyIapManager: the purchase of " + productId +
      " is pending; it is granted when the payment settles");
}

void MyIapManager::OnRestoreFinished(int count) {
  Log("MyIapManager: restore finished, " + std::to_string(count) + " purchases restored");
}

}  // namespace vel
