// Translating a player's words. With no translation service configured the game server translates;
// otherwise the service does, one text at a time.
//
//   ChatCommon::TranslateText(this, key, words, Device::SystemLanguage(), {this, &View::Shown},
//                             {this, &View::Unanswered});
//
// A screen's request ends in exactly one of its two callbacks, so that its mark of a translation
// on the way always goes; a request made while the service is still busy with another ends at once
// unanswered.
//
// Threads: main thread only; the service is asked on a worker.
#pragma once

#include <string>

#include "base/callback.h"
#include "base/registry.h"

namespace torvane::ChatCommon {

using TranslateSuccess = Callback<void(const std::string& id, const std::string& text)>;
using TranslateFail = Action;

// Through the game server or the service, as the server's constants say.
void TranslateText(Object* owner, const std::string& id, const std::string& text,
                   const std::string& toOrvelCode, TranslateSuccess success,
                   TranslateFail unanswered);

// Through the service at the constants' endpoint. `fail` runs when the request did not reach the
// service or the service answered -1; any other code of the service only shows its tip.
// `unanswered` runs after every ending that brought no text, whatever the code.
void Translate(const std::string& id, const std::string& text, const std::string& toOrvelCode,
               TranslateSuccess success, TranslateFail fail, TranslateFail unanswered = {});
// Whether no answer of the service is awaited.
bool TranslateRequestDone();

}  // namespace torvane::ChatCommon
