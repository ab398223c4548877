/*
 * Turns a JSON object into Settings, with one table of fields as its schema. Load reads the file
 * and hands its text to Parse, which looks up each member by name, checks the value and stores it
 * through the field's member pointer. The first problem throws, so a caller never receives
 * half-filled settings. ForHost bypasses the table and its checks and derives the addresses from
 * one base.
 */
#include "core/settings.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <stdexcept>

#include "base/files.h"
#include "base/format.h"
#include "base/json.h"
#include "base/text.h"

namespace torvane {
namespace {

// Each row sets exactly one of the three member pointers, and that choice is the setting's type.
// Parse tests text, then flag, and takes what is left for a list, so a row with none set would be
// written through a null pointer.
struct Field {
  std::string_view name;
  // Turns on the scheme and address checks, for a single text and for each item of a list.
  bool isUrl;
  std::string Settings::* text = nullptr;
  std::vector<std::string> Settings::* list = nullptr;
  bool Settings::* flag = nullptr;
};

// A new member of Settings needs a row here as well, or a file that names it is refused as
// unknown.
constexpr Field kFields[] = {
    {"GATEWAY_SERVER", true, nullptr, &Settings::GATEWAY_SERVER},
    {"GATEWAY_SIGN", false, &Settings::GATEWAY_SIGN},
    {"FLIST_PHP_URL", true, nullptr, &Settings::FLIST_PHP_URL},
    {"FLIST_HOST", true, &Settings::FLIST_HOST},
    {"FLIST_HOST2", true, &Settings::FLIST_HOST2},
    {"CDN_HOST", true, &Settings::CDN_HOST},
    {"MAITAIN_URL", true, &Settings::MAITAIN_URL},
    {"LOG_HOST", true, &Settings::LOG_HOST},
    {"EMAIL_ADDRESS", false, &Settings::EMAIL_ADDRESS},
    {"VIP_EMAIL_ADDRESS", false, &Settings::VIP_EMAIL_ADDRESS},
    {"ZHONGDONG_EMAIL_ADDRESS", false, &Settings::ZHONGDONG_EMAIL_ADDRESS},
    {"FACEBOOK_APK_URL", true, &Settings::FACEBOOK_APK_URL},
    {"TERMS_HOST", true, &Settings::TERMS_HOST},
    {"APPLICATION_ID", false, &Settings::APPLICATION_ID},
    {"ATTRIBUTION_KEY", false, &Settings::ATTRIBUTION_KEY},
    {"SELECT_SERVER", false, nullptr, nullptr, &Settings::SELECT_SERVER},
    {"DEVELOPER", false, nullptr, nullptr, &Settings::DEVELOPER},
    {"GATEWAY_SERVER_TEST", true, &Settings::GATEWAY_SERVER_TEST},
    {"FLIST_PHP_URL_TEST", true, &Settings::FLIST_PHP_URL_TEST},
    {"DEVELOPER_TEST_SERVER", false, &Settings::DEVELOPER_TEST_SERVER},
};

// Names the setting, never its value, which may be the signing value.
[[noreturn]] void Refuse(std::string_view name, std::string_view problem) {
  throw std::runtime_error(Format("\"{0}\" {1}", name, problem));
}

// The result refers into the static table, so it may be kept. Names must match exactly, case
// included, which turns a misspelt setting into an error instead of a silent default.
const Field& FieldNamed(std::string_view name) {
  for (const Field& field : kFields) {
    if (field.name == name) return field;
  }
  Refuse(name, "is not a setting");
}

bool IsAsciiAlnum(char c) {
  // Plain ranges, because std::isalnum follows the locale and takes no negative char.
  return ('0' <= c && c <= '9') || ('a' <= c && c <= 'z') || ('A' <= c && c <= 'Z');
}

// A name as a resolver takes it, or an IPv4 address; letters beyond ASCII are left to it.
bool IsHostName(std::string_view host) {
  // The empty check is needed since all_of is true for no characters. The cast matters where char
  // is signed: bytes beyond ASCII would be negative there and fail the comparison.
  return !host.empty() && std::ranges::all_of(host, [](char c) {
    return IsAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '%' ||
           static_cast<unsigned char>(c) >= 0x80;
  });
}

// Between brackets: an IPv6 address, and its zone after "%25".
bool IsIpLiteral(std::string_view host) {
  // "fe80::1%25eth0" splits into "fe80::1" and "%25eth0". Without a '%' the address is the whole
  // text and the zone is empty.
  const std::string_view address = host.substr(0, host.find('%'));
  const std::string_view zone = host.substr(address.size());
  return address.find(':') != address.npos &&
         std::ranges::all_of(address,
                             [](char c) {
                               return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' ||
                                      c == '.';
                             }) &&
         (zone.empty() || (zone.starts_with("%25") && IsHostName(zone.substr(3))));
}

bool IsPort(std::string_view port) {
  constexpr int kMostPort = 65535;
  // Five digits at most, so the sum below cannot overflow. Leading zeros count: "00080" passes,
  // "000080" does not.
  if (port.empty() || port.size() > 5) return false;
  int number = 0;
  for (const char c : port) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  return 1 <= number && number <= kMostPort;
}

// What is wrong with an address after its scheme, or nothing: "http://" alone, "https://:80/x",
// a host with a blank in it, or a port beyond 65535 would pass a check of the scheme and then
// fail or stall the start at its first request.
std::optional<std::string_view> AddressProblem(std::string_view url) {
  // Taken as unsigned char, or the bytes of a non-ASCII host could be negative and count as
  // control characters.
  if (std::ranges::any_of(url, [](unsigned char c) { return c <= ' ' || c == 0x7F; })) {
    return "must hold no blanks or control characters";
  }
  // Needs the scheme check to come first: without "://", npos + 3 wraps round to 2 and the cut
  // lands at the wrong place.
  const std::string_view rest = url.substr(url.find("://") + 3);
  // Ends the authority before the path, so that an '@' or ':' further on is not taken for part of
  // the host.
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // "me:pw@host:80" becomes "host:80"; otherwise the colon in the user part would be read as the
  // port's.
  if (const size_t user = authority.rfind('@'); user != authority.npos) {
    authority.remove_prefix(user + 1);
  }
  // A port follows the host, which in brackets holds colons of its own.
  std::string_view host;
  std::optional<std::string_view> port;
  if (authority.starts_with('[')) {
    const size_t close = authority.find(']');
    if (close == authority.npos) return "must name a host";
    host = authority.substr(1, close - 1);
    if (!IsIpLiteral(host)) return "must name a host";
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (!after.starts_with(':')) return "must name a host";
      port = after.substr(1);
    }
  } else {
    // An IPv6 address without brackets fails here: "::1" leaves an empty host.
    const size_t colon = authority.find(':');
    host = authority.substr(0, colon);
    if (!IsHostName(host)) return "must name a host";
    if (colon != authority.npos) port = authority.substr(colon + 1);
  }
  if (port && !IsPort(*port)) return "must name a port from 1 to 65535";
  return std::nullopt;
}

bool IsWebScheme(std::string_view url) {
  const std::string lower = ToLower(url.substr(0, std::min<size_t>(url.size(), 8)));
  return lower.starts_with("http://") || lower.starts_with("https://");
}

std::string TextOf(const Field& field, JsonView value) {
  if (!value.IsString()) Refuse(field.name, field.list ? "must hold only texts" : "must be a text");
  const std::string_view text = value.AsString();
  // An empty text switches a single setting off and skips the address checks. In a list it is no
  // such switch, and fails the scheme check.
  const bool isOff = text.empty() && field.text;
  if (field.isUrl && !isOff) {
    if (!IsWebScheme(text)) Refuse(field.name, "must begin with http:// or https://");
    if (const auto problem = AddressProblem(text)) Refuse(field.name, *problem);
  }
  return std::string(text);
}

}  // namespace

Settings Settings::Load(const std::filesystem::path& file) {
  try {
    const std::optional<std::string> text = ReadFile(file);
    // Thrown inside the try, so that this message also gets the file's path in front.
    if (!text) throw std::runtime_error("cannot be read");
    return Parse(*text);
  } catch (const std::runtime_error& problem) {
    throw std::runtime_error(Format("{0}: {1}", file.string(), problem.what()));
  }
}

Settings Settings::Parse(std::string_view json) {
  const JsonDocument document(json);
  if (!document.Root().IsObject()) {
    throw std::runtime_error(document.IsValid() ? "not a JSON object"
                                                : Format("not JSON: {0}", document.Error()));
  }
  Settings settings;
  for (const auto [name, value] : document.Root().Members()) {
    const Field& field = FieldNamed(name);
    if (field.text) {
      settings.*field.text = TextOf(field, value);
    } else if (field.flag) {
      if (!value.IsBool()) Refuse(name, "must be true or false");
      settings.*field.flag = value.AsBool();
    } else if (value.IsArray()) {
      for (const JsonView item : value.Items())
        (settings.*field.list).push_back(TextOf(field, item));
    } else {
      Refuse(name, "must be a list of addresses");
    }
  }
  // The one setting that must be there. Checked after the loop, which catches a missing name and
  // an empty list alike.
  if (settings.GATEWAY_SERVER.empty()) Refuse("GATEWAY_SERVER", "needs at least one address");
  return settings;
}

// The base must not end in a slash, since each path brings its own. Members not set here keep
// their defaults, so the sign stays empty and both switches stay off.
Settings Settings::ForHost(std::string_view baseUrl) {
  const std::string base(baseUrl);
  Settings settings;
  settings.GATEWAY_SERVER = {base + "/gatewayCall.php"};
  settings.FLIST_PHP_URL = {base + "/flistCall.php"};
  settings.GATEWAY_SERVER_TEST = settings.GATEWAY_SERVER.front();
  settings.FLIST_PHP_URL_TEST = settings.FLIST_PHP_URL.front();
  settings.FLIST_HOST = settings.TERMS_HOST = base;
  settings.FLIST_HOST2 = settings.CDN_HOST = base + "/torvane";
  settings.MAITAIN_URL = base + "/maintain.torvane.";
  settings.LOG_HOST = base + "/checkpoint.php";
  // The letter to VIP players names its address; mail to it goes nowhere.
  settings.VIP_EMAIL_ADDRESS = "vip@example.com";
  return settings;
}

}  // namespace torvane
