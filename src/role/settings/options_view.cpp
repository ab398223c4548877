/*
 * Ties the option buttons to the values kept in LocalData. Opening the view copies the stored
 * values onto the buttons; after that each change writes its value back and, where something
 * running depends on it, passes it on there too. The three frame rate buttons share one stored
 * level, and refreshFps brings them into line with it.
 */
#include "role/settings/options_view.h"

#include "core/background_music.h"
#include "data/local_data.h"
#include "engine/loop.h"
#include "toolkit/root.h"
#include "ui/base_scene_ui.h"
#include "ui/get_thing.h"
#include "ui/ports/chat_window.h"
#include "ui/views.h"

namespace torvane::settings {

void OptionsInfoView::BeforeData() {
  ReadArgs<Args>();
  InitialOptions();
}

void OptionsInfoView::InitialOptions() {
  // These flags count the opposite way to the buttons: a stored 0 selects the button, so a mute
  // flag of 0 shows music as on. The notch flag alone uses 1 for a selected button.
  UI->musicOp.checkButton.SetSelected(LocalData::MusicBgMute.Get() == 0);
  UI->soundOp.checkButton.SetSelected(LocalData::MusicEffectMute.Get() == 0);
  UI->showVipOp.checkButton.SetSelected(LocalData::ShowVipInChat.Get() == 0);
  UI->confirmCostOp.checkButton.SetSelected(LocalData::ShowCostConfirm.Get() == 0);
  UI->confirmGoldDiamondCostOp.checkButton.SetSelected(
      LocalData::ShowGoldDiamondCostConfirm.Get() == 0);
  UI->notchOp.checkButton.SetSelected(LocalData::NotchManualChange.Get() == 1);
  refreshFps();
}

void OptionsInfoView::refreshFps() {
  const int level = LocalData::TargetFrameRateLevel.Get();
  if (level < 1 || level > 3) return;
  UI->fps15Op.SetSelected(level == 1);
  UI->fps30Op.SetSelected(level == 2);
  UI->fps60Op.SetSelected(level == 3);
}

void OptionsInfoView::Handle() {
  const auto onChange = [this](UIOptionsItem& option, auto apply) {
    toolkit::Button& button = option.checkButton;
    // The button is captured by reference because it belongs to the window, but apply by value
    // because it ends with this call.
    button.onChanged.Set(this, [&button, apply] { apply(button.IsSelected()); });
  };
  onChange(UI->musicOp, [](bool on) {
    LocalData::MusicBgMute.Set(on ? 0 : 1);
    const auto music = Find<BackgroudMusicControl>();
    // Without a music control there is nothing to start or stop, and the choice is already stored
    // by then.
    if (!music) return;
    if (on) {
      music->PlayMusic();
    } else {
      music->StopMusic();
    }
  });
  onChange(UI->soundOp, [](bool on) {
    LocalData::MusicEffectMute.Set(on ? 0 : 1);
    toolkit::GetRoot().SetSoundVolume(on ? 1 : 0);
  });
  onChange(UI->showVipOp, [](bool on) {
    LocalData::ShowVipInChat.Set(on ? 0 : 1);
    if (const auto chat = GetOpenedView<ChatWindow>()) chat->SetChatDatas(true);
  });
  onChange(UI->confirmCostOp, [](bool on) { LocalData::ShowCostConfirm.Set(on ? 0 : 1); });
  onChange(UI->confirmGoldDiamondCostOp,
           [](bool on) { LocalData::ShowGoldDiamondCostConfirm.Set(on ? 0 : 1); });
  onChange(UI->notchOp, [](bool on) {
    LocalData::NotchManualChange.Set(on ? 1 : 0);
    GetThing::Inst().ReNotchUI();
    if (const auto main = SceneMainView()) main->ReNotch();
  });
  UI->fps15Op.onChanged.Set(this, [this] { ChooseFps(UI->fps15Op, 1); });
  UI->fps30Op.onChanged.Set(this, [this] { ChooseFps(UI->fps30Op, 2); });
  UI->fps60Op.onChanged.Set(this, [this] { ChooseFps(UI->fps60Op, 3); });
}

// One frame rate is always chosen: a button that deselects itself is selected again.
void OptionsInfoView::ChooseFps(toolkit::Button& button, int level) {
  if (button.IsSelected()) {
    // TargetFrameRate() is asked without a level, so the choice is stored before it; refreshFps
    // then deselects the other two buttons.
    LocalData::TargetFrameRateLevel.Set(level);
    Inst<engine::Loop>().SetTargetFrameRate(LocalData::TargetFrameRate());
    return refreshFps();
  }
  // With level 2 stored, switching off the 30 button leaves none selected, so refreshFps selects
  // it again; if another button is selected, nothing needs restoring.
  if (UI->fps15Op.IsSelected() || UI->fps30Op.IsSelected() || UI->fps60Op.IsSelected()) return;
  refreshFps();
}

}  // namespace torvane::settings
