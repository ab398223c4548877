/*
 * Lists the configured languages and lets the player ask for another. BeforeData sorts the rows,
 * SetData draws them and scrolls to the current language, and a click reaches Pick, which sends
 * the choice as a settings command. Nothing here switches the language itself; the marked row
 * follows what Language() returns.
 */
#include "role/settings/language_view.h"

#include <algorithm>

#include "base/text.h"
#include "core/constants.h"
#include "core/controller_manager.h"
#include "core/locale.h"
#include "role/settings/param_keys.h"
#include "ui/ui_uitls.h"

namespace torvane::settings {

void UILanguageItem::InitData(const config::SystemLanguage* row) {
  if (!row) return;
  lanName.SetText(row->Name);
  lid = row->Id;
  flagIcon.SetIcon(UIUitls::IconPath("LanguageFlags", row->Id));
  SetSelected(lid == Language());
}

std::vector<Ptr<const config::SystemLanguage>> LanguageInfoView::SortedLanguages() {
  auto rows = Config::SystemLanguageHash().Values();
  // Stable, so rows with the same OrderNum keep the order in which the table gives them.
  std::ranges::stable_sort(rows, {}, [](const auto& row) { return row->OrderNum; });
  return rows;
}

bool LanguageInfoView::IsSupported(std::string_view id) {
  // Each code is trimmed before an exact comparison, so a list written "en, fr" still matches
  // "fr".
  return std::ranges::any_of(Split(Constants::SUPPORT_LANGUAGE, ','),
                             [id](const std::string& code) { return Trim(code) == id; });
}

int LanguageInfoView::FindMyLanguageIndex() const {
  const auto mine =
      std::ranges::find_if(LanguageDataList, [](const auto& row) { return row->Id == Language(); });
  // A language that isn't in the list scrolls to the top.
  return mine == LanguageDataList.end() ? 0 : static_cast<int>(mine - LanguageDataList.begin());
}

void LanguageInfoView::BeforeData() {
  ReadArgs<Args>();
  LanguageDataList = SortedLanguages();
}

void LanguageInfoView::SetData() {
  InitListData();
  if (!LanguageDataList.empty()) UI->languageList.ScrollToView(FindMyLanguageIndex());
}

void LanguageInfoView::InitListData() {
  UI->languageList.SetRenderer<UILanguageItem>(this, [this](int i, UILanguageItem& item) {
    const auto& row = LanguageDataList.at(i);
    item.InitData(row.get());
    // Unsupported languages stay in the list but can't be chosen.
    item.SetEnabled(IsSupported(row->Id));
  });
  UI->languageList.SetNumItems(LanguageDataList.size());
}

void LanguageInfoView::Handle() {
  UI->languageList.OnClickItem<UILanguageItem>(this, &LanguageInfoView::Pick);
}

// The list shows the current language as chosen until the server has agreed to another.
void LanguageInfoView::Pick(int /*index*/, UILanguageItem& item) {
  // Copied before the refresh, which may fill this item anew.
  const std::string picked = item.lid;
  if (picked == Language()) return;
  // Has InitData mark the current language again in place of the clicked row.
  UI->languageList.Refresh();
  SendCommand(CommandType::MODIFY_SETTINGS, {{kLanguage, picked}});
}

}  // namespace torvane::settings
