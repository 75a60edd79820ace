// Reads and writes RIFF WAVE files (see WavCodec.h).
#include "engine/audio/WavCodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vel {

namespace {

// Converts between float samples and RIFF WAVE bytes held in memory. The Put helpers append
// little-endian integers for Encode, and the Get helpers read them back whatever the host's byte
// order. ReadHeader walks the chunks and fills a Format, from which Decode produces mono floats
// and Seconds works out a length. Format::data points into the input vector, so those bytes must
// stay unchanged while the Format is in use.
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
std::uint32_t Get32(const std::uint8_t* p) {
  // The top byte is cast first because 0x80 or more shifted by 24 does not fit in a signed int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Get16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

struct Format {
  int tag = 0, channels = 0, rate = 0, bits = 0;
  const std::uint8_t* data = nullptr;
  size_t dataSize = 0;
};

bool ReadHeader(const std::vector<std::uint8_t>& b, Format& f, std::string& error) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
      std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return false;
  }
  bool haveFormat = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    std::uint32_t size = Get32(&b[at + 4]);
    const std::uint8_t* body = &b[at + 8];
    size_t avail = b.size() - at - 8;
    if (std::memcmp(&b[at], "fmt ", 4) == 0 && size >= 16 && avail >= 16) {
      f.tag = Get16(body);
      f.channels = Get16(body + 2);
      f.rate = static_cast<int>(Get32(body + 4));
      f.bits = Get16(body + 14);
      // Tag 0xFFFE marks the extensible layout, whose real tag is the first two bytes of the
      // sub-format at offset 24, hence the need for 26 bytes.
      if (f.tag == 0xFFFE && size >= 26 && avail >= 26) f.tag = Get16(body + 24);
      haveFormat = true;
    } else if (std::memcmp(&b[at], "data", 4) == 0) {
      f.data = body;
      // A file cut short yields what it has: a size of 1000 with 600 bytes left gives 600.
      f.dataSize = std::min<size_t>(size, avail);
      // The walk ends at the sample data, so the format chunk has to come before it.
      break;
    }
    // Chunks are padded to an even length: a size of 5 advances by 8 + 5 + 1 = 14 bytes.
    at += 8 + size + (size & 1);
  }
  if (!haveFormat || !f.data) {
    error = "no format or data chunk";
    return false;
  }
  bool pcm = f.tag == 1 && (f.bits == 8 || f.bits == 16 || f.bits == 24);
  bool flt = f.tag == 3 && f.bits == 32;
  if (!(pcm || flt) || f.channels < 1 || f.channels > 2 || f.rate < 1000 || f.rate > 192000) {
    error = "unsupported WAV format (tag " + std::to_string(f.tag) + ", " + std::to_string(f.bits) +
            " bits, " + std::to_string(f.channels) + " channels)";
    return false;
  }
  return true;
}

}  // namespace

std::vector<std::uint8_t> WavCodec::Encode(const std::vector<float>& samples, int rate,
                                           int channels) {
  std::vector<std::uint8_t> b;
  auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  b.reserve(44 + dataBytes);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // This size leaves out the first 8 of the 44 header bytes: 200 samples take 400 bytes, so 436 is
  // written.
  Put32(b, 36 + dataBytes);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(b, 16);
  Put16(b, 1);
  Put16(b, static_cast<std::uint16_t>(channels));
  Put32(b, static_cast<std::uint32_t>(rate));
  Put32(b, static_cast<std::uint32_t>(rate * channels * 2));
  Put16(b, static_cast<std::uint16_t>(channels * 2));
  Put16(b, 16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  Put32(b, dataBytes);
  for (float s : samples) {
    float c = std::clamp(s, -1.0f, 1.0f);
    // Scaling by 32767 keeps both ends in range: 1.0 gives 32767 and -1.0 gives -32767.
    auto v = static_cast<std::int16_t>(std::lround(c * 32767.0f));
    Put16(b, static_cast<std::uint16_t>(v));
  }
  return b;
}

bool WavCodec::Decode(const std::vector<std::uint8_t>& bytes, Pcm& out, std::string& error) {
  Format f;
  if (!ReadHeader(bytes, f, error)) return false;
  int bytesPer = f.bits / 8;
  // Division drops a trailing partial frame: 10 bytes of 16-bit stereo hold 2 whole frames.
  size_t frames = f.dataSize / static_cast<size_t>(bytesPer * f.channels);
  out.rate = f.rate;
  out.samples.assign(frames, 0.0f);
  for (size_t i = 0; i < frames; ++i) {
    float sum = 0;
    for (int c = 0; c < f.channels; ++c) {
      const std::uint8_t* p = f.data + (i * static_cast<size_t>(f.channels) + c) * bytesPer;
      float v = 0;
      if (f.tag == 3) {
        std::uint32_t u = Get32(p);
        std::memcpy(&v, &u, 4);
      } else if (f.bits == 8) {
        v = (static_cast<float>(p[0]) - 128.0f) / 128.0f;
      } else if (f.bits == 16) {
        v = static_cast<float>(static_cast<std::int16_t>(Get16(p))) / 32768.0f;
      } else {
        // The three bytes fill the top of the word so that the sample's sign bit lands in bit 31:
        // 00 00 80 becomes -2147483648, which scales to -1.0.
        auto u = static_cast<std::int32_t>((p[0] << 8) | (p[1] << 16) |
                                           (static_cast<std::uint32_t>(p[2]) << 24));
        v = static_cast<float>(u) / 2147483648.0f;
      }
      sum += v;
    }
    out.samples[i] = sum / static_cast<float>(f.channels);
  }
  return true;
}

double WavCodec::Seconds(const std::vector<std::uint8_t>& bytes) {
  Format f;
  std::string error;
  if (!ReadHeader(bytes, f, error)) return 0.0;
  return static_cast<double>(f.dataSize / static_cast<size_t>(f.bits / 8 * f.channels)) / f.rate;
}

}  // namespace vel
