// Labels for numbers and short texts. SetText and UIUitls::Set do the right thing on each of them.
//
// Threads: main thread only.
#pragma once

#include <cstdint>

#include "toolkit/text.h"
#include "ui/ui_uitls.h"
#include "ui/widgets/item_icons.h"

namespace torvane {

// A number that rolls to its new value, unless that or the old one is 0.
class UINumberScroll : public toolkit::Label, public RollingNumber {
 public:
  static constexpr toolkit::Item kItem{"common", "NumberScroll"};
  using Label::Label;

  // As it stands at this moment of a roll.
  int Number() const;
  int64_t LongNumber() const { return number_; }
  void SetNumber(int64_t number);
  void RollTo(int64_t number) override { SetNumber(number); }
  // Ends a roll first.
  void ResetText(std::string text);
  void SetText(std::string text) override { ResetText(std::move(text)); }

 protected:
  virtual bool Scrolls() const { return true; }
  virtual std::string FormatNumber(int64_t number) const;

 private:
  void Show(int64_t number);

  int64_t number_ = 0;
  Ref<engine::Tween> roll_;
};

// "12.3K", and in full when it is tapped. It rolls only with data="scroll" in the layout.
class UINumberLabel : public UINumberScroll {
 public:
  static constexpr toolkit::Item kItem{"common", "NumberLabel"};
  using UINumberScroll::UINumberScroll;

 protected:
  void OnConstruct() override;
  void Configure(const toolkit::Attributes& attributes) override;
  bool Scrolls() const override { return scrolls_; }
  std::string FormatNumber(int64_t number) const override;

 private:
  bool scrolls_ = false;
};

// The player's diamonds. Call the same Init again to refresh the amount.
class UIDiamondLabel : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"components", "DiamondLabel"};
  using Button::Button;

  // A tap opens the shop.
  void Init();
  void InitAsGoldDiamond();
  // A tap opens the diamond exchange.
  void InitAsExchangeDiamond();
  // A tap tells what gold diamonds are.
  void InitAsGoldDiamondOnly();
  void InitWithNumber(int64_t diamonds, bool showPlus = true);
  // Only the first call's action counts. The amount shows from the next frame on.
  void NormalInit(std::string_view rid, int64_t amount, Action onTap);

  toolkit::Controller& isExchange = Child("isExchange");
  UIResourceIcon& diamondIcon = Child("diamondIcon");
  UINumberScroll& number = Child("number");
  toolkit::Widget& plus = Child("n2");

 private:
  void ShowAmount();

  int64_t amount_ = 0;
  bool isInit_ = false;
};

class UICoinLabel : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"components", "CoinLabel"};
  using Component::Component;

  // Only the first call sets the icon.
  void Init(std::string_view rid, int64_t amount);
  void RefreshNum(int64_t amount) { number.SetNumber(amount); }

  UIResourceIcon& unionCoinIcon = Child("unionCoinIcon");
  UINumberScroll& number = Child("number");

 private:
  bool isInit_ = false;
};

// As large as its rich text, which wraps at the layout's `max` width.
struct UIFixBothLabel : toolkit::Label {
  static constexpr toolkit::Item kItem{"common", "WidthHeightFixedLabel"};
  using Label::Label;

  void Init(std::string text) { SetText(std::move(text)); }
};

// Coordinates; a tap goes there on the world map.
struct UILocationLabel : toolkit::Label {
  static constexpr toolkit::Item kItem{"common", "LocationLabel"};
  using Label::Label;

  // A negative location leaves the text as it is.
  void Init(int xy = -1, std::string kingdom = "");
};

// One line, centred, that runs past again and again when it is wider than the label.
class UITextScroll : public toolkit::Label {
 public:
  static constexpr toolkit::Item kItem{"common", "TextScroll"};
  using Label::Label;

  void SetText(std::string text) override;

  toolkit::Text& title = Child("title");

 protected:
  void OnResized() override;

 private:
  void CustomPlay();
};

// A text field with a verdict on what was typed.
struct UIInputBox : toolkit::Label {
  static constexpr toolkit::Item kItem{"components", "InputBox"};
  using Label::Label;

  void InitState() { state.Select("none"); }
  void ShowRight() { state.Select("right"); }
  // An empty text keeps the last message.
  void ShowWrong(std::string tips = "");

  toolkit::Controller& state = Child("state");
  toolkit::Input& input = Child("input");
};

// A title with a value beside it.
struct UILabelContent : toolkit::Label {
  static constexpr toolkit::Item kItem{"components", "LabelContent"};
  using Label::Label;

  toolkit::Text& content = Child("content");
};

}  // namespace torvane
