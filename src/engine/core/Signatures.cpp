// Receipt signatures on OpenSSL's libcrypto (see platform/signatures.h): a hand-written RSA check
// is a classic source of forgeries, so the game's one security check stands on a vetted library.
#include "platform/signatures.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <optional>
#include <vector>

namespace vel {

namespace {

// Lets unique_ptr release OpenSSL objects on each return path; a null pointer never reaches the
// deleter.
struct KeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct MdFree {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Md = std::unique_ptr<EVP_MD_CTX, MdFree>;

// Strict Base64 (standard alphabet, padding required, whitespace ignored); nullopt when not.
std::optional<std::vector<unsigned char>> DecodeBase64(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char c : text)
    if (c != '\n' && c != '\r' && c != ' ' && c != '\t') clean.push_back(c);
  // Padded Base64 comes in groups of four, so any other length is refused, as is text that held
  // nothing but whitespace.
  if (clean.empty() || clean.size() % 4 != 0) return std::nullopt;
  std::vector<unsigned char> out(clean.size() / 4 * 3);
  int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                          static_cast<int>(clean.size()));
  if (n < 0) return std::nullopt;
  // EVP_DecodeBlock counts each padding character as a decoded zero byte: "TQ==" gives n = 3, and
  // taking off 2 leaves the single real byte.
  size_t padding = clean.ends_with("==") ? 2 : clean.ends_with("=") ? 1 : 0;
  out.resize(static_cast<size_t>(n) - padding);
  return out;
}

std::string EncodeBase64(const std::vector<unsigned char>& bytes) {
  // Four characters for each started group of three bytes, plus one for the NUL that
  // EVP_EncodeBlock writes: 256 bytes need 86 * 4 + 1 = 345. The resize below drops that NUL.
  std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                          static_cast<int>(bytes.size()));
  out.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return out;
}

// A null key, left by a failed parse, also gives false, so callers need no separate check.
bool IsRsa(const Key& key) { return key && EVP_PKEY_base_id(key.get()) == EVP_PKEY_RSA; }

}  // namespace

bool Signatures::Verify(std::string_view publicKeyBase64, std::string_view data,
                        std::string_view signatureBase64) {
  auto der = DecodeBase64(publicKeyBase64);
  auto signature = DecodeBase64(signatureBase64);
  if (!der || !signature || signature->empty()) return false;
  const unsigned char* p = der->data();
  Key key(d2i_PUBKEY(nullptr, &p, static_cast<long>(der->size())));
  // d2i_PUBKEY moves p past what it parsed; bytes left over after the key make it refused.
  if (!IsRsa(key) || p != der->data() + der->size()) return false;
  Md md(EVP_MD_CTX_new());
  if (!md || EVP_DigestVerifyInit(md.get(), nullptr, EVP_sha1(), nullptr, key.get()) != 1)
    return false;
  // The result is 1 for a match, 0 for a mismatch and may be negative on an error, so it is
  // compared with 1 and not used as a truth value.
  return EVP_DigestVerify(md.get(), signature->data(), signature->size(),
                          reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
}

// Returns Base64 text that Verify can decode, or an empty string when any step fails.
std::string Signatures::Sign(std::string_view privateKeyBase64, std::string_view data) {
  auto der = DecodeBase64(privateKeyBase64);
  if (!der) return {};
  const unsigned char* p = der->data();
  Key key(d2i_AutoPrivateKey(nullptr, &p, static_cast<long>(der->size())));
  if (!IsRsa(key)) return {};
  Md md(EVP_MD_CTX_new());
  size_t size = 0;
  // With a null buffer EVP_DigestSign only reports the largest size the signature may take; the
  // second call signs.
  if (!md || EVP_DigestSignInit(md.get(), nullptr, EVP_sha1(), nullptr, key.get()) != 1 ||
      EVP_DigestSign(md.get(), nullptr, &size, reinterpret_cast<const unsigned char*>(data.data()),
                     data.size()) != 1)
    return {};
  std::vector<unsigned char> signature(size);
  if (EVP_DigestSign(md.get(), signature.data(), &size,
                     reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1)
    return {};
  // The second call sets size to the bytes really written, which may be fewer than reserved.
  signature.resize(size);
  return EncodeBase64(signature);
}

}  // namespace vel
