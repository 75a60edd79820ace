// The purchases whose grants are applied, kept so that each transaction id pays exactly once,
// whatever the store delivers again and wherever the process dies.
//
// Save points of one grant, in order:
//   1. the journal "PREF_IAP_GRANT_JOURNAL" names the transaction, its product and the diamond
//      balance before the grant;
//   2. the grant: flags first, then diamonds;
//   3. the transaction id joins "PREF_IAP_DONE_TRANSACTIONS";
//   4. the journal is cleared.
// Only then does the manager acknowledge the purchase to the store. A kill before step 1 leaves
// nothing (the store delivers again and it is paid then); a kill after step 3 leaves an id the
// redelivery finds; a kill between 1 and 3 is settled by Recover at the next start: the grant
// counts as applied when the balance moved from the journal's, and is applied otherwise (flags
// are set again either way, which changes nothing when they were).
//
// Restore sets the ad-removal and subscription flags only: no diamonds, and today's free rewards
// as they are.
#pragma once

#include <string>

#include "game/shop/IapProducts.h"

namespace vel {

class PurchaseLedger {
 public:
  static constexpr const char* PREF_IAP_DONE_TRANSACTIONS = "PREF_IAP_DONE_TRANSACTIONS";
  static constexpr const char* PREF_IAP_GRANT_JOURNAL = "PREF_IAP_GRANT_JOURNAL";

  enum class Result { Granted, AlreadyGranted };

  // Applies `product`'s grant for `transactionId` unless that id was granted before.
  static Result Grant(const std::string& transactionId, const IapProduct& product);
  static bool IsGranted(const std::string& transactionId);
  // Settles a grant interrupted between its journal and its record (see above).
  static void Recover();
  // The flags a restored purchase of `product` sets.
  static void Restore(const IapProduct& product);

 private:
  static void Apply(const IapProduct& product, bool diamonds);
  static void MarkGranted(const std::string& transactionId);
};

}  // namespace vel
