// The save as one line of text (contract in platform/savecode.h). After the prefix and the
// version, Base64 (strict: no stray bits, so every changed character is seen) of
//   CRC-32 of everything after it and of the text before the Base64 (4 bytes, big-endian)
//   length of the unpacked values (4 bytes)   zlib stream of the values
// and the values are: when made (8 bytes), how many (4), then per value a kind byte ('i', 'f',
// 's'), the key's length (4) and bytes, and the value (an int or a float's bits in 4 bytes, or a
// text's length and bytes). Numbers are big-endian.
#include "platform/savecode.h"

#include <zlib.h>

#include <array>
#include <cstring>
#include <set>

#include "engine/core/MemoryPrefStore.h"

namespace vel {

namespace {

constexpr char kCodeAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint32_t kCodeMaxKeyBytes = 4096;

void PutCodeU32(std::string& out, std::uint32_t v) {
  // Highest byte first: 258 gives the bytes 0, 0, 1, 2.
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 0xFF));
}

std::string CodeBase64(const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // The cast keeps a byte above 127 from spreading its sign over the other bits. Three bytes
    // form a 24-bit number cut into four 6-bit indexes: the single byte 0x4D gives 0x4D0000,
    // indexes 19 and 16, and so "TQ==".
    std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
    out.push_back(kCodeAlphabet[(n >> 18) & 63]);
    out.push_back(kCodeAlphabet[(n >> 12) & 63]);
    out.push_back(i + 1 < bytes.size() ? kCodeAlphabet[(n >> 6) & 63] : '=');
    out.push_back(i + 2 < bytes.size() ? kCodeAlphabet[n & 63] : '=');
  }
  return out;
}

// Strict Base64: the padding only at the end, and the bits it leaves over zero.
bool CodeFromBase64(std::string_view text, std::string& out) {
  if (text.size() % 4 != 0) return false;
  std::array<int, 256> value;
  // Characters outside the alphabet stay -1, and so does '=', which makes padding anywhere but the
  // counted end fail.
  value.fill(-1);
  for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(kCodeAlphabet[i])] = i;
  out.clear();
  for (size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    int pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
    // Here '=' stands third with another character after it, as in "TQ=A".
    if (pad == 1 && text[i + 2] == '=') return false;
    std::uint32_t n = 0;
    for (int j = 0; j < 4; ++j) {
      int v = j >= 4 - pad ? 0 : value[static_cast<unsigned char>(text[i + j])];
      if (v < 0) return false;
      n = (n << 6) | static_cast<std::uint32_t>(v);
    }
    // The characters before the padding carry more bits than the bytes they yield: 18 for two
    // bytes, 12 for one. The rest must be zero, or several texts would decode to the same bytes:
    // "TR==" leaves 0x1000 set and is refused, although its first byte equals that of "TQ==".
    if ((pad == 1 && (n & 0xFF)) || (pad == 2 && (n & 0xFFFF))) return false;
    out.push_back(static_cast<char>((n >> 16) & 0xFF));
    if (pad < 2) out.push_back(static_cast<char>((n >> 8) & 0xFF));
    if (pad < 1) out.push_back(static_cast<char>(n & 0xFF));
  }
  return true;
}

std::uint32_t CodeCrc(std::string_view head, std::string_view body) {
  uLong c = crc32(0L, Z_NULL, 0);
  // Feeding both parts in turn gives the checksum of their concatenation, so a changed version
  // number in the head is noticed as well as a change in the body.
  c = crc32(c, reinterpret_cast<const Bytef*>(head.data()), static_cast<uInt>(head.size()));
  c = crc32(c, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  return static_cast<std::uint32_t>(c);
}

// Reads the unpacked values, every length checked against what is left.
class CodeReader {
 public:
  explicit CodeReader(std::string_view bytes) : bytes_(bytes) {}
  bool U32(std::uint32_t& v) {
    // at_ stays at or below the size, so this difference cannot wrap around, and a failed read
    // leaves at_ where it was.
    if (bytes_.size() - at_ < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes_[at_++]);
    return true;
  }
  bool Text(std::uint32_t max, std::string& s) {
    std::uint32_t n;
    if (!U32(n) || n > max || bytes_.size() - at_ < n) return false;
    s.assign(bytes_.substr(at_, n));
    at_ += n;
    return true;
  }
  bool Byte(char& c) {
    if (at_ >= bytes_.size()) return false;
    c = bytes_[at_++];
    return true;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

std::string_view CodeTrimmed(std::string_view s) {
  while (!s.empty() && std::strchr(" \t\r\n", s.front())) s.remove_prefix(1);
  while (!s.empty() && std::strchr(" \t\r\n", s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string SaveCode::Write(const PrefStore& values, std::int64_t madeUtcMillis) {
  std::string plain;
  // Shifted as unsigned, so a negative time also splits into two halves that Parse can join again.
  PutCodeU32(plain, static_cast<std::uint32_t>(static_cast<std::uint64_t>(madeUtcMillis) >> 32));
  PutCodeU32(plain, static_cast<std::uint32_t>(madeUtcMillis & 0xFFFFFFFF));
  std::vector<std::string> keys = values.Keys();
  // Collected apart from plain, because the count stands before the entries and is known only
  // after keys with no kind have been skipped.
  std::string entries;
  std::uint32_t count = 0;
  for (const std::string& key : keys) {
    PrefKind kind = values.KindOf(key);
    if (kind == PrefKind::kNone) continue;
    entries.push_back(kind == PrefKind::kInt ? 'i' : kind == PrefKind::kFloat ? 'f' : 's');
    PutCodeU32(entries, static_cast<std::uint32_t>(key.size()));
    entries += key;
    if (kind == PrefKind::kInt) {
      PutCodeU32(entries, static_cast<std::uint32_t>(values.GetInt(key)));
    } else if (kind == PrefKind::kFloat) {
      float f = values.GetFloat(key);
      std::uint32_t bits;
      // The bits are copied instead of printing the number, so the float comes back exactly.
      std::memcpy(&bits, &f, sizeof bits);
      PutCodeU32(entries, bits);
    } else {
      std::string s = values.GetString(key);
      PutCodeU32(entries, static_cast<std::uint32_t>(s.size()));
      entries += s;
    }
    ++count;
  }
  PutCodeU32(plain, count);
  plain += entries;

  // packedSize goes in as the room available, zlib's upper bound for this input, and comes back as
  // the length used, to which packed is then cut.
  uLongf packedSize = compressBound(static_cast<uLong>(plain.size()));
  std::string packed(packedSize, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
            reinterpret_cast<const Bytef*>(plain.data()), static_cast<uLong>(plain.size()),
            Z_BEST_COMPRESSION);
  packed.resize(packedSize);
  std::string body;
  PutCodeU32(body, static_cast<std::uint32_t>(plain.size()));
  body += packed;
  std::string head = std::string(kPrefix) + std::to_string(kVersion) + ":";
  std::string bytes;
  // The checksum is taken over head and body but put in front of the body alone; Parse recomputes
  // it from the head and the bytes after the first four.
  PutCodeU32(bytes, CodeCrc(head, body));
  bytes += body;
  return head + CodeBase64(bytes);
}

SaveCode::Read SaveCode::Parse(std::string_view code) {
  Read r;
  std::string compact;
  // Whitespace is dropped inside the code too, so one broken over several lines reads the same.
  for (char c : CodeTrimmed(code))
    if (!std::strchr(" \t\r\n", c)) compact.push_back(c);
  std::string_view text = compact;
  // Failures leave through here with r.values empty. The store is handed to r only after the last
  // check, so a half-read code yields no values.
  auto fail = [&r](Problem p, std::string why) {
    r.problem = p;
    r.why = std::move(why);
    r.values.reset();
    return std::move(r);
  };
  if (text.rfind(kPrefix, 0) != 0)
    return fail(Problem::kNotACode, "it does not start with " + std::string(kPrefix));
  size_t colon = text.find(':');
  std::string_view digits = text.substr(std::strlen(kPrefix), colon == std::string_view::npos
                                                                  ? std::string_view::npos
                                                                  : colon - std::strlen(kPrefix));
  // At most six digits keeps stoi within range, and refusing a leading zero gives each version a
  // single spelling.
  if (colon == std::string_view::npos || digits.empty() || digits.size() > 6 ||
      digits.find_first_not_of("0123456789") != std::string_view::npos || digits[0] == '0')
    return fail(Problem::kNotACode, "it names no version after " + std::string(kPrefix));
  r.version = std::stoi(std::string(digits));
  // Tested before the Base64 is decoded, because a newer version may lay out its data differently
  // and would otherwise be reported as damaged.
  if (r.version > kVersion)
    return fail(Problem::kNewer, "it was made by a newer version of the game (save code version " +
                                     std::to_string(r.version) + "; this one reads up to " +
                                     std::to_string(kVersion) + ")");
  std::string_view head = text.substr(0, colon + 1);
  std::string bytes;
  // Eight bytes hold the checksum and the unpacked length; with these present the two header reads
  // below cannot fail.
  if (!CodeFromBase64(text.substr(colon + 1), bytes) || bytes.size() < 8)
    return fail(Problem::kDamaged, "it is cut short or holds characters no code has");
  std::string_view all = bytes;
  CodeReader header(all.substr(0, 8));
  std::uint32_t crc = 0, plainSize = 0;
  header.U32(crc);
  header.U32(plainSize);
  if (crc != CodeCrc(head, all.substr(4)))
    return fail(Problem::kDamaged, "its checksum does not match (it was changed or cut short)");
  // The limit is applied before plain is allocated, so a claimed size cannot ask for huge memory.
  if (plainSize > kMaxValuesBytes)
    return fail(Problem::kDamaged, "it claims " + std::to_string(plainSize) + " bytes of values");
  std::string plain(plainSize, '\0');
  // got is the room on the way in and the bytes written on the way out. A stream longer than
  // claimed makes uncompress fail; a shorter one shows in the comparison with plainSize.
  uLongf got = plainSize;
  std::string_view packed = all.substr(8);
  if (uncompress(reinterpret_cast<Bytef*>(plain.data()), &got,
                 reinterpret_cast<const Bytef*>(packed.data()),
                 static_cast<uLong>(packed.size())) != Z_OK ||
      got != plainSize)
    return fail(Problem::kDamaged, "its packed values do not unpack");

  CodeReader in(plain);
  std::uint32_t hi = 0, lo = 0, count = 0;
  if (!in.U32(hi) || !in.U32(lo) || !in.U32(count))
    return fail(Problem::kDamaged, "its values end early");
  r.madeUtcMillis = static_cast<std::int64_t>((static_cast<std::uint64_t>(hi) << 32) | lo);
  auto store = std::make_unique<MemoryPrefStore>();
  std::set<std::string, std::less<>> seen;
  for (std::uint32_t i = 0; i < count; ++i) {
    char kind = 0;
    std::string key;
    if (!in.Byte(kind) || !in.Text(kCodeMaxKeyBytes, key))
      return fail(Problem::kDamaged, "its value " + std::to_string(i + 1) + " ends early");
    // A repeated key would silently overwrite the earlier value in the store, so it counts as
    // damage.
    if (key.empty() || !seen.insert(key).second)
      return fail(Problem::kDamaged,
                  "its value " + std::to_string(i + 1) + " has an empty or repeated key");
    std::uint32_t n = 0;
    std::string s;
    bool ok = kind == 's' ? in.Text(kMaxValuesBytes, s) : (kind == 'i' || kind == 'f') && in.U32(n);
    if (!ok)
      return fail(Problem::kDamaged, "the value of " + key + " is of no known kind or ends early");
    if (kind == 'i') {
      store->SetInt(key, static_cast<int>(n));
    } else if (kind == 'f') {
      float f;
      std::memcpy(&f, &n, sizeof f);
      store->SetFloat(key, f);
    } else {
      store->SetString(key, s);
    }
  }
  // Leftover bytes mean that the count and the data disagree.
  if (!in.AtEnd()) return fail(Problem::kDamaged, "it has bytes after its last value");
  r.values = std::move(store);
  return r;
}

}  // namespace vel
