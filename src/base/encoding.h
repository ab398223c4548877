// Digests and the encodings that carry bytes in texts. Bytes are held in std::string.
//
//   if (!EqualsIgnoreCase(Md5Hex(archive), expected)) ...
//   url += "?name=" + PercentEncode(name);
//
// Safe on any thread.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace torvane {

// Two lower-case digits a byte.
std::string HexEncode(std::string_view bytes);

// 32 upper-case digits. A fingerprint against accidents, no defence against an attacker.
std::string Md5Hex(std::string_view bytes);
// Nothing when the file cannot be read.
std::optional<std::string> Md5HexOfFile(const std::filesystem::path& path);

// The same over bytes that come in pieces.
class Md5Digest {
 public:
  Md5Digest();
  ~Md5Digest();

  void Add(std::string_view bytes);
  std::string Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

std::string Base64Encode(std::string_view bytes);
// White space is skipped. Nothing when the rest is not padded Base64.
std::optional<std::string> Base64Decode(std::string_view text);

// Escapes all but letters, digits and "-._~".
std::string PercentEncode(std::string_view text);
// A '%' that starts no escape stays as it is, and so does '+'.
std::string PercentDecode(std::string_view text);

}  // namespace torvane
