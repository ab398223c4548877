/*
 * Turns bytes into text and back as hexadecimal, MD5 digests, Base64 and percent escapes. Both
 * one-call digests feed an Md5Digest, whose result is spelled by HexEncode; Base64 decoding and
 * the percent escapes share one digit lookup. Only Md5Digest keeps state between calls: any number
 * of Add calls, then one Finish.
 */
#include "base/encoding.h"

#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "base/text.h"

namespace torvane {
namespace {

constexpr std::string_view kBase64Digits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The place of a letter in kBase64Digits, or -1.
int Base64Value(char letter) {
  if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  if (letter >= 'a' && letter <= 'z') return letter - 'a' + 26;
  if (letter >= '0' && letter <= '9') return letter - '0' + 52;
  return letter == '+' ? 62 : letter == '/' ? 63 : -1;
}

bool IsUnreserved(char letter) {
  // Values 62 and 63 are '+' and '/', which must be escaped, so the limit keeps them out.
  constexpr int kLettersAndDigits = 62;
  const int value = Base64Value(letter);
  return (value >= 0 && value < kLettersAndDigits) || Contains("-._~", {&letter, 1});
}

}  // namespace

std::string HexEncode(std::string_view bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string out;
  // The unsigned type keeps bytes above 0x7F from becoming negative indexes; 0xAB gives "ab".
  for (const unsigned char byte : bytes) out += {kDigits[byte >> 4], kDigits[byte & 0xF]};
  return out;
}

struct Md5Digest::State {
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context{EVP_MD_CTX_new(), EVP_MD_CTX_free};
};

Md5Digest::Md5Digest() : state_(std::make_unique<State>()) {
  if (!state_->context || !EVP_DigestInit_ex(state_->context.get(), EVP_md5(), nullptr)) {
    throw std::runtime_error("MD5 is not available");
  }
}

// Defined here because unique_ptr needs the complete State to delete it.
Md5Digest::~Md5Digest() = default;

void Md5Digest::Add(std::string_view bytes) {
  EVP_DigestUpdate(state_->context.get(), bytes.data(), bytes.size());
}

// Finalizing ends the context, so neither Add nor a second Finish may follow.
std::string Md5Digest::Finish() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned size = 0;
  EVP_DigestFinal_ex(state_->context.get(), digest, &size);
  return ToUpper(HexEncode({reinterpret_cast<const char*>(digest), size}));
}

std::string Md5Hex(std::string_view bytes) {
  Md5Digest digest;
  digest.Add(bytes);
  return digest.Finish();
}

std::optional<std::string> Md5HexOfFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  Md5Digest digest;
  std::string block(64 * 1024, '\0');
  // The last block is usually short: read() then fails, but gcount() still tells how many bytes
  // arrived.
  while (file.read(block.data(), std::ssize(block)) || file.gcount() > 0) {
    digest.Add(std::string_view(block).substr(0, file.gcount()));
  }
  // A file that did not open never reaches its end and gives nothing; an empty one does, and gives
  // the digest of no bytes.
  if (!file.eof()) return std::nullopt;
  return digest.Finish();
}

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() / 3 * 4 + 4);
  uint32_t bits = 0;
  int held = 0;
  for (const unsigned char byte : bytes) {
    bits = bits << 8 | byte;
    for (held += 8; held >= 6; held -= 6) out += kBase64Digits[bits >> (held - 6) & 0x3F];
  }
  // Left-over bits are filled up with zeros on the right: "M" (0x4D) gives 19 and 16, so "TQ==".
  if (held > 0) out += kBase64Digits[bits << (6 - held) & 0x3F];
  while (out.size() % 4 != 0) out += '=';
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  std::string out;
  out.reserve(text.size() / 4 * 3);
  uint32_t bits = 0;
  int held = 0;
  size_t digits = 0;
  size_t padding = 0;
  for (const char letter : text) {
    const int value = Base64Value(letter);
    if (value >= 0 && padding == 0) {
      ++digits;
      bits = bits << 6 | value;
      held += 6;
      // The top eight of the held bits make a byte; the rest wait for the next digit.
      if (held >= 8) out += static_cast<char>(bits >> (held -= 8));
    } else if (letter == '=') {
      ++padding;
    } else if (!Contains(" \t\r\n", {&letter, 1})) {
      return std::nullopt;
    }
  }
  // Digits after padding have already failed above, so counts suffice here: "TQ==" passes, "TQ="
  // and "T===" do not.
  if (padding > 2 || (digits + padding) % 4 != 0) return std::nullopt;
  return out;
}

std::string PercentEncode(std::string_view text) {
  std::string out;
  for (const char letter : text) {
    if (IsUnreserved(letter)) {
      out += letter;
    } else {
      out += '%' + ToUpper(HexEncode({&letter, 1}));
    }
  }
  return out;
}

std::string PercentDecode(std::string_view text) {
  std::string out;
  for (size_t at = 0; at < text.size(); ++at) {
    const char* digits = text.data() + at + 1;
    unsigned char byte = 0;
    // Both digits must lie inside the text and be hexadecimal, so "%4" and "%4G" are copied
    // unchanged.
    if (text[at] == '%' && at + 2 < text.size() &&
        std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
      out += static_cast<char>(byte);
      at += 2;
    } else {
      out += text[at];
    }
  }
  return out;
}

}  // namespace torvane
