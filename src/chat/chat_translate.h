// Translating a player's words. With no translation service configured the game server translates;
// otherwise the service does, one text at a time.
//
//   ChatCommon::TranslateText(this, key, words, Device::SystemLanguage(), {this, &View::Shown},
//                             {this, &View::Failed});
//
// Every request ends in exactly one of the two callbacks; a request made while the service is still
// busy with another fails at once.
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
                   const std::string& toOrvelCode, TranslateSuccess success, TranslateFail fail);

// Through the service at the constants' endpoint.
void Translate(const std::string& id, const std::string& text, const std::string& toOrvelCode,
               TranslateSuccess success, TranslateFail fail);
// Whether no answer of the service is awaited.
bool TranslateRequestDone();

}  // namespace torvane::ChatCommon
