// Checking that a text was signed by the holder of a key: the store's receipts are signed with
// RSA (PKCS #1 v1.5 over SHA-1, the form app stores sign purchase data with) and checked against
// the app's public key, which is configuration, not a secret. Keys and signatures are Base64:
// a public key as DER SubjectPublicKeyInfo, a private key as DER PKCS #8.
//
// Signing is only for stores of our own that stand in for a real one (the desktop's test store
// and tests); a real store signs on its side and the game only ever verifies.
#pragma once

#include <string>
#include <string_view>

namespace vel {

class Signatures {
 public:
  // True only when `signatureBase64` is a valid signature of `data` by `publicKeyBase64`'s
  // private half. A key or signature that cannot be read is false, never an error thrown.
  static bool Verify(std::string_view publicKeyBase64, std::string_view data,
                     std::string_view signatureBase64);
  // The Base64 signature of `data`; empty when the key cannot be read.
  static std::string Sign(std::string_view privateKeyBase64, std::string_view data);
};

}  // namespace vel
