// Receipt signatures: a receipt signed with the desktop store's test key checks against the
// configured public key, and any change to the text, the signature or the key is refused.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/json.h"
#include "platform/signatures.h"

namespace vel::test {
namespace {

// Takes a key pair from the configuration files, signs a receipt with the private key and checks
// it with the public one. One accepted call comes first, as the baseline; the table of refusals
// then varies it.
std::string ConfigValue(const std::string& file, const std::string& field) {
  std::ifstream in(std::string(VELUNARA_SOURCE_DIR) + "/assets/Config/" + file);
  std::stringstream s;
  s << in.rdbuf();
  JsonResult parsed = ParseJson(s.str());
  // Text that does not parse, or lacks the field, gives an empty string, which the assertions on
  // the keys turn into a clear failure.
  return parsed ? parsed.value->value(field, std::string()) : std::string();
}

TEST(SignaturesTest, OnlyTheSignedTextWithItsSignatureAndKeyChecks) {
  const std::string publicKey = ConfigValue("Store.json", "publicKey");
  const std::string privateKey = ConfigValue("DesktopStoreKey.json", "privateKey");
  ASSERT_FALSE(publicKey.empty());
  ASSERT_FALSE(privateKey.empty());
  const std::string receipt = R"({"orderId":"DESKTOP.1","productId":"iap.500diamonds"})";
  const std::string signature = Signatures::Sign(privateKey, receipt);
  ASSERT_FALSE(signature.empty());
  EXPECT_TRUE(Signatures::Verify(publicKey, receipt, signature));

  std::string forged = receipt;
  // Turns "iap.500diamonds" into "iap.20000diamonds" and leaves the rest of the receipt as signed.
  forged.replace(forged.find("500"), 3, "20000");
  std::string flipped = signature;
  // Picks 'B' when the character is already 'A', so the signature differs whatever it was, at the
  // same length.
  flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
  struct Case {
    const char* what;
    std::string key, text, signature;
  } cases[] = {
      {"another text", publicKey, forged, signature},
      {"a changed signature", publicKey, receipt, flipped},
      {"no signature", publicKey, receipt, ""},
      {"a signature that is not Base64", publicKey, receipt, "not*base64"},
      {"the private key in place of the public one", privateKey, receipt, signature},
      {"a key that is not one", "AAAA", receipt, signature},
      {"no key", "", receipt, signature},
  };
  // Each case changes one input of the accepted call, so a refusal can be put down to that input.
  for (const Case& c : cases)
    EXPECT_FALSE(Signatures::Verify(c.key, c.text, c.signature)) << c.what;
  EXPECT_TRUE(Signatures::Sign("AAAA", receipt).empty()) << "an unreadable key signs nothing";
}

}  // namespace
}  // namespace vel::test
