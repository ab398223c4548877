/*
 * Asks for a translation in one of two ways and routes the ending back to the caller.
 * TranslateText picks the way by whether a service host is configured. The service way keeps its
 * callbacks in one shared Pending record, which Translate fills and Answered empties, so one
 * request is open at a time. The game server way hands its callbacks over with the request and
 * does not touch that record.
 */
#include "chat/chat_translate.h"

#include "base/json.h"
#include "base/json_text.h"
#include "config/tables/constants.h"
#include "config/tables/texts.h"
#include "core/locale.h"
#include "data/data.h"
#include "net/network_manager.h"
#include "platform/http.h"
#include "proto/chat.h"
#include "ui/tips.h"

namespace torvane::ChatCommon {
namespace {

// The one service request on its way. The default values mean idle, so assigning {} both frees the
// service and drops the callbacks.
struct Pending {
  bool translateRequestDone = true;
  TranslateSuccess translatedSuccessCallback;
  TranslateFail translatedFailCallback;
  TranslateFail unanswered;
};

Pending& State() {
  static Pending pending;
  return pending;
}

// A row for the wanted language wins; otherwise the row of the player's own locale is used, and
// without that the code is empty.
std::string ServiceCode(const std::string& toOrvelCode) {
  for (const auto& row : Config::TranslateLanguageHash()) {
    if (row->Id == toOrvelCode) return row->TranslateCode;
  }
  const auto own = Config::SystemLanguageHash().Find(Data::User()->locale);
  return own ? own->TranslateCode : "";
}

// The service's code: -1 when the request did not reach it, 0 with a text.
int Outcome(int code, const std::string& body, std::string& id, std::string& text) {
  if (code != platform::HttpErrCode::COMMAND_SUCCEED) {
    PlainTips(LocaleText(LocaleKey::Common_networkException), TIPSICON::NORMAL);
    return -1;
  }
  const auto reply = Json::Parse(body);
  if (!reply || !reply->IsObject()) {
    // Not an answer at all: it ends as a request that failed.
    PlainTips(LocaleText(LocaleKey::Translate_errorCode), TIPSICON::NORMAL);
    return -1;
  }
  // An answer without a readable code counts as 0, a success.
  const int result = IntOf((*reply)["code"]).value_or(0);
  if (result != 0) {
    PlainTips(LocaleText(LocaleKey::Translate_errorCode), TIPSICON::NORMAL);
    return result;
  }
  id = TextOf((*reply)["id"]);
  text = TextOf((*reply)["text"]);
  return 0;
}

void Answered(int code, const std::string& body, const std::string& /*error*/) {
  auto& state = State();
  // The callbacks leave the shared state, and the state is reset, before one of them runs. A
  // callback may therefore start the next translation at once; a reset done afterwards would wipe
  // that new request.
  const auto success = std::move(state.translatedSuccessCallback);
  const auto fail = std::move(state.translatedFailCallback);
  const auto unanswered = std::move(state.unanswered);
  state = {};
  std::string id, text;
  const int result = Outcome(code, body, id, text);
  if (result == 0) {
    if (success) success(id, text);
    return;
  }
  // With -1 both callbacks run; with a code such as 7 only unanswered does.
  if (result == -1 && fail) fail();
  if (unanswered) unanswered();
}

}  // namespace

bool TranslateRequestDone() { return State().translateRequestDone; }

void Translate(const std::string& id, const std::string& text, const std::string& toOrvelCode,
               TranslateSuccess success, TranslateFail fail, TranslateFail unanswered) {
  auto& state = State();
  if (!state.translateRequestDone) {
    // The service takes one text at a time; the caller must not wait for an answer that never
    // comes.
    if (fail) fail();
    if (unanswered) unanswered();
    return;
  }
  // Marked busy before the request leaves, so that a call made meanwhile takes the branch above.
  state.translateRequestDone = false;
  state.translatedSuccessCallback = std::move(success);
  state.translatedFailCallback = std::move(fail);
  state.unanswered = std::move(unanswered);
  const Json body = Json::Object{{"id", id}, {"text", text}, {"to", ServiceCode(toOrvelCode)}};
  platform::HttpClient http(Config::Constants().TranslateHost, body.Dump(),
                            {&Inst<NetworkManager>(), &Answered});
  http.Method = "POST";
  http.ContentType = "application/json; charset=UTF-8";
  http.OnHttpClient();
}

void TranslateText(Object* owner, const std::string& id, const std::string& text,
                   const std::string& toOrvelCode, TranslateSuccess success,
                   TranslateFail unanswered) {
  if (!Config::Constants().TranslateHost.empty()) {
    // No fail callback is passed: unanswered alone covers the endings without a text, so the
    // caller hears of a failure once.
    return Translate(id, text, toOrvelCode, std::move(success), {}, std::move(unanswered));
  }
  Inst<NetworkManager>().HandleProcess<proto::TranslateResp>(
      owner, MsgId::ID_TRANSLATE,
      proto::TranslateReq{.text = text, .id = id, .toOrvelCode = toOrvelCode},
      [success](const proto::TranslateResp& reply) {
        if (success) success(reply.id, reply.text);
      },
      [unanswered] {
        if (unanswered) unanswered();
      });
}

}  // namespace torvane::ChatCommon
