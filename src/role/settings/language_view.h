// The interface's language. A pick goes to the server first; once it has stored it, the game starts
// again in that language.
//
//   OpenFull(ViewId::LanguageInfoView);
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "config/tables/texts.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane::settings {

struct UILanguageInfo : toolkit::Window {
  static constexpr toolkit::Item kItem{"set", "LanguageInfo"};
  using Window::Window;

  toolkit::List& languageList = Child("languageList");
  toolkit::Widget& center = Child("center");
};

struct UILanguageItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"set", "LanguageItem"};
  using Button::Button;

  void InitData(const config::SystemLanguage* row);

  std::string lid;
  toolkit::Text& lanName = Child("lanName");
  toolkit::Loader& flagIcon = Child("flagIcon");
};

class LanguageInfoView : public BaseView<UILanguageInfo> {
 public:
  static constexpr ViewId kId = ViewId::LanguageInfoView;

  // The table's languages by their order.
  static std::vector<Ptr<const config::SystemLanguage>> SortedLanguages();
  // Whether the client has texts for the language.
  static bool IsSupported(std::string_view id);

  // Of the current language; 0 when the table lacks it.
  int FindMyLanguageIndex() const;

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
  };

  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  void InitListData();
  void Pick(int index, UILanguageItem& item);

  std::vector<Ptr<const config::SystemLanguage>> LanguageDataList;
};

}  // namespace torvane::settings
