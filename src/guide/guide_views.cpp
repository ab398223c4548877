/*
 * Puts the guide's screens up and walks the player through them: the advisor's single dialog, a
 * story told in turns by two speakers, and a layer that frames a building. The story view loads
 * StoryData for the current language and copies its lines. When they run out, it hands over to
 * IntroduceLayer, which moves the camera to the building and steps through its own texts. The
 * screens share ShowLeader for the hero and LayOutDialog for the text box, which needs its text
 * set first.
 */
#include "guide/guide_views.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "config/tables/buildings.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "engine/camera.h"
#include "engine/loop.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "toolkit/root.h"
#include "toolkit/timers.h"
#include "ui/base_scene_ui.h"
#include "ui/camera/camera_control.h"
#include "ui/param_keys.h"
#include "ui/pointers.h"
#include "ui/ports/city_scene.h"
#include "ui/ports/main_screen.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"
#include "ui/widgets/icon.h"

namespace torvane::guide {
namespace {

constexpr int kNpcDialogOrder = 1001;
constexpr int kIntroduceOrder = 5000;
constexpr float kBlinkDelay = 0.5f;
constexpr float kStoryTipInset = 48;
constexpr float kTipInset = 68;
constexpr float kFrameSide = 250;
// Point divides the root's size by this design size to scale the frame, and takes the larger of
// the two ratios.
constexpr float kDesignWidth = 1280;
constexpr float kDesignHeight = 720;
constexpr const char* kStoryDragon = "70000002";
constexpr Vector3 kStoryDragonPlace{164.7f, -335, 1000};
constexpr float kStoryDragonScale = 230;
constexpr const char* kGuider = "Vorles/Npc/Guider";
constexpr float kGuiderScale = 84;
constexpr Vector3 kGuiderPlace{113, -464, 1000};

// The story's file holds the language's code in its name, so the code must stay one name.
std::optional<std::string> ReadLanguageFile(std::string_view pattern) {
  const std::string& language = Language();
  // Gives the same result as a file that can't be read, so loadI18N ends with empty tables in both
  // cases.
  if (language.empty() || language.find_first_of("./\\") != language.npos) return std::nullopt;
  return engine::Resources::Read(Format(pattern, language));
}

// Where the arrow goes once the guide's dialog has been dismissed.
void PointAfterDialog(NpcGuideAttachUI attach) {
  // Looks its buttons up when it runs, not when the dialog opens, and puts up no arrow if the
  // wanted button isn't there.
  const auto screen = Find<MainScreen>();
  if (attach == NpcGuideAttachUI::STORE_NONIFY_TRIG) {
    // On the world map, its own store button.
    const auto world = screen ? nullptr : SceneMainView();
    const auto button = screen  ? screen->Control("shopTrigBtn")
                        : world ? world->GetUI().FindChild("shopTrigBtn")
                                : nullptr;
    if (button) UIArrowTip::Inst().Attach(*button, ArrowDirect::UP);
  } else if (attach == NpcGuideAttachUI::RELIEF_SUPPLY && screen) {
    if (const auto supply = screen->Control("reliefSupply")) {
      UIArrowTip::Inst().Attach(*supply, ArrowDirect::DOWN);
    }
  }
}

}  // namespace

void UIClickContinueTip::Blink() {
  // The tip must be fully visible during the delay before t0 starts; the callback sets the alpha
  // again, so the transition can't leave the tip faint.
  SetAlpha(1);
  t0.Play({.times = -1, .delay = kBlinkDelay}, {this, [this] { SetAlpha(1); }});
}

namespace {

// The lord's leading hero in its place for the guide; its icon stands in while it has no model.
void ShowLeader(UIHeroModel& hero, toolkit::Loader& face) {
  const std::string& leader = Data::UserRole()->leader;
  hero.InitWithHid(leader);
  hero.AdjustTransformInGuide();
  face.SetIcon(IconUrls::HeroBody(leader));
  // Checked after InitWithHid, so that just one of the two shows: the model if there is one,
  // otherwise the icon.
  face.SetVisible(!hero.Model());
}

}  // namespace

void AddGuider(toolkit::Holder& holder) {
  VorleManager::AddVorle2UI(holder, kGuider, Vector3(kGuiderScale), kGuiderPlace);
}

// The text must be set before this is called, because the box's height is taken from it.
void LayOutDialog(toolkit::Widget& area, toolkit::Text& text, UIClickContinueTip& tip,
                  float tipInset) {
  // Measures from the initial height and not the current one, so the box shrinks again after a
  // long line. With an initial height of 120, a text of 200 gives 200, and a following text of 80
  // gives 120.
  area.SetHeight(std::max(area.InitSize().y, text.TextHeight()));
  // At the end of the box's last line, which is its left in a language written from the right.
  if (tip.IsMirrored()) {
    // Shifts the tip left by the part of its width that the label doesn't take. With the area at
    // 100, an inset of 68, a tip 200 wide and a label 150 wide, X is 100 + 68 - 50 = 118.
    tip.SetX(area.X() + tipInset - (tip.Width() - tip.label.Width()));
  } else {
    // With the area at 100 and 600 wide, a label of 150 and an inset of 68, X is 100 + 600 - 150 -
    // 68 = 482. The label's width is used, so a longer translation starts further left.
    tip.SetX(area.X() + area.Width() - tip.label.Width() - tipInset);
  }
}

// The guide's dialog.

void DefaultNpcDialogView::BeforeData() {
  GetUI().SetSortingOrder(kNpcDialogOrder);
  AddGuider(UI->npcHolder);
  const auto args = ReadArgs<Args>();
  UI->dialogTxt.SetText(args.dialog);
  guideAttachUI = args.attach;
  LayOutDialog(UI->dialogTxtArea, UI->dialogTxt, UI->continueTip, kTipInset);
  UI->continueTip.Blink();
}

void DefaultNpcDialogView::Handle() {
  UI->onClick.Set(this, [this] {
    MusicUtils::PlayDefaultSound();
    // Copied out first, because closing may take the view and its nextAction with it. It runs
    // after CloseAll so that a view opened by the action isn't closed at once.
    const Action next = nextAction;
    CloseAll();
    if (next) next();
  });
}

void DefaultNpcDialogView::OnClose() {
  BaseView::OnClose();
  // A copy goes into the delayed call, which therefore doesn't touch this view; the call is bound
  // to the arrow tip instead.
  const NpcGuideAttachUI attach = guideAttachUI;
  if (attach == NpcGuideAttachUI::NONE) return;
  // The main screen is back only once this view has gone.
  toolkit::Timers::CallLater({&UIArrowTip::Inst(), [attach] { PointAfterDialog(attach); }});
}

// The story.

void StoryData::loadI18N() {
  // Both tables belong to one language: another's introductions must not stay behind.
  _i18nTable.clear();
  _i18nIntroduce.clear();
  const auto file = ReadLanguageFile("i18n/story/storyline_{0}.txt");
  if (!file) return;
  // Points at the lines of the section being read. It stays null before the first header and
  // inside "introduce", so lines there don't land in the table.
  std::vector<std::string>* section = nullptr;
  bool introduce = false;
  for (std::string_view line : Split(*file, '\n')) {
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      const std::string name(line.substr(1, line.size() - 2));
      introduce = name == "introduce";
      // The entry is made as soon as the header is read, so a section without lines is found but
      // empty. A header that occurs twice goes on adding to the same list.
      section = introduce ? nullptr : &_i18nTable[name];
      continue;
    }
    if (introduce) {
      const auto parts = Split(line, '=');
      // A line with a second '=' splits into three parts and is skipped, so a text can't hold that
      // sign. For a repeated key the first text stays.
      if (parts.size() == 2) _i18nIntroduce.try_emplace(std::string(parts[0]), parts[1]);
    } else if (section) {
      section->emplace_back(line);
    }
  }
}

// The pointer leads into the table, which loadI18N clears; copy the lines if they must outlast the
// next load.
const std::vector<std::string>* StoryData::StoryDialogs(const std::string& section) const {
  return _i18nTable.Find(section);
}

std::string StoryData::IntroduceText(const std::string& key) const {
  const auto found = _i18nIntroduce.find(key);
  return found == _i18nIntroduce.end() ? "" : found->second;
}

void GameStroyLineView::BeforeData() {
  UI->dragon.InitWithGid(kStoryDragon);
  UI->dragon.ChangeModelTramsform(kStoryDragonPlace, Vector3(kStoryDragonScale));
  UI->dragonFace.SetIcon(UIUitls::IconPath("Dragons", kStoryDragon));
  UI->dragonFace.SetVisible(!UI->dragon.Model());
  ShowLeader(UI->hero, UI->heroFace);
  auto& story = Inst<StoryData>();
  story.loadI18N();
  const auto* lines = story.StoryDialogs("dragonStroy");
  // Keeps a missing section apart from an empty one: DialogText gives "null" for the first and an
  // empty text for the second.
  hasDialogs_ = lines != nullptr;
  dialogs = lines ? *lines : std::vector<std::string>{};
  dialogIndex = 0;
  UI->who.Select("me");
  UI->meDialog.SetText(DialogText());
  ++dialogIndex;
  LayOutDialog(UI->meDialogArea, UI->meDialog, UI->meContinueTip, kStoryTipInset);
}

std::string GameStroyLineView::DialogText() const {
  if (!hasDialogs_) return "null";
  if (dialogs.empty()) return "";
  // The empty case has to be handled before this, since clamp needs an upper bound that isn't
  // below 0.
  return dialogs[static_cast<size_t>(std::clamp(dialogIndex, 0, int(dialogs.size()) - 1))];
}

void GameStroyLineView::Speak(toolkit::Widget& area, toolkit::Text& text, UIClickContinueTip& tip) {
  text.SetText(DialogText());
  LayOutDialog(area, text, tip, kTipInset);
  tip.Blink();
}

void GameStroyLineView::Handle() {
  UI->onClick.Set(this, [this] {
    MusicUtils::PlayDefaultSound();
    // Speakers take turns by line: 0, 2 and 4 are "me", 1 and 3 are "other". The hidden side gets
    // its text before the page switches to it. With no lines at all, the first tap goes straight
    // to the building.
    if (dialogIndex < static_cast<int>(dialogs.size())) {
      if (UI->who.Is("me")) {
        Speak(UI->dragonDialogArea, UI->dragonDialog, UI->continueTip);
        UI->who.Select("other");
      } else {
        Speak(UI->meDialogArea, UI->meDialog, UI->meContinueTip);
        UI->who.Select("me");
      }
      ++dialogIndex;
      return;
    }
    CloseCurrent();
    Inst<IntroduceLayer>().IntroduceBuild(Config::BuildingIds().DragonCaveId,
                                          {Inst<StoryData>().IntroduceText("dragonEgg")});
  });
}

// The layer that frames a building.

UIIntroduceLayer& IntroduceLayer::Layer() {
  // Built on first use and kept; closeMe only takes it off the root, so later introductions reuse
  // it with its click handler.
  if (!ui) {
    ui = &toolkit::Create<UIIntroduceLayer>(this);
    ui->SetSortingOrder(kIntroduceOrder);
    ui->MakeFullScreen();
    ui->onClick.Set(this, &IntroduceLayer::OnTap);
  }
  return *ui;
}

void IntroduceLayer::IntroduceBuild(const std::string& bid, const std::vector<std::string>& texts) {
  CloseAll();
  // Layer() has to come before Point, which uses ui without creating it.
  UIIntroduceLayer& layer = Layer();
  toolkit::GetRoot().AddChild(layer);
  Point(bid);
  ShowLeader(layer.hero, layer.heroFace);
  // Drops texts left over from an introduction that wasn't tapped through to its end.
  textStack = {};
  // Pushes from the last text back to the second, so the second ends on top. For a, b, c it pushes
  // c and then b, while a is shown directly. An empty list pushes nothing and shows an empty text.
  for (auto text = texts.rbegin(); text != texts.rend() && std::next(text) != texts.rend();
       ++text) {
    textStack.push(*text);
  }
  Show(texts.empty() ? "" : texts.front());
}

void IntroduceLayer::Show(const std::string& text) {
  UIIntroduceLayer& layer = Layer();
  layer.meDialog.SetText(text);
  LayOutDialog(layer.meDialogArea, layer.meDialog, layer.continueTip, kTipInset);
  layer.continueTip.Blink();
}

void IntroduceLayer::Point(const std::string& bid) {
  const auto object = engine::Scenes::Find(CityScene::StaticBuildingName(bid));
  if (!object) return;
  // The frame stays hidden during the camera's move, since its place on the screen depends on
  // where the camera ends up.
  ui->maskLayer.maskArea.SetVisible(false);
  const auto camera = Find<CameraControl>();
  if (!camera) return;
  camera->GotoPosition(
      object->Position(),
      {this, [this, object] {
         const auto main = engine::Camera::Main();
         // Checked again because the building, the camera or the layer may have gone while the
         // camera was moving.
         if (!object || !main || !ui) return;
         const Vector3 screen = main->WorldToScreenPoint(object->Position());
         const float height = Inst<engine::Loop>().ScreenSize().y;
         auto& root = toolkit::GetRoot();
         // A root of 1600 by 720 gives max(1.25, 1), so the side is 312.5.
         const float side =
             kFrameSide * std::max(root.Width() / kDesignWidth, root.Height() / kDesignHeight);
         auto& area = ui->maskLayer.maskArea;
         area.SetSize({side, side});
         // The engine counts y from the bottom and the toolkit from the top, hence the
         // subtraction. With a height of 720 and a y of 500, the result is 720 - 500 - 20 = 200,
         // before the change to the root's coordinates.
         area.SetPosition(root.GlobalToLocal({screen.x + 12, height - screen.y - 20}));
         area.SetVisible(true);
       }});
}

void IntroduceLayer::OnTap() {
  MusicUtils::PlayDefaultSound();
  if (!textStack.empty()) {
    // Shown before the pop, because top() is a reference to the text that pop destroys.
    Show(textStack.top());
    textStack.pop();
    return;
  }
  closeMe();
  if (const auto screen = Find<MainScreen>()) screen->FingerTip();
}

void IntroduceLayer::closeMe() {
  if (ui) ui->RemoveFromParent();
}

}  // namespace torvane::guide
