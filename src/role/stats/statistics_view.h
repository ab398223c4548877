// A lord's lifetime statistics, or the own lord's buffs by category, in blocks that fold.
//
//   OpenFull(ViewId::StatisticsView, {{kType, "Statistics"}});  // or "BuffInfo"
//   OpenWindow(ViewId::StatisticsView, {{kType, "statisticsInfo"},
//                                       {role::kOtherUserDataStatistics, figures}});
//
// Threads: main thread only.
#pragma once

#include <map>
#include <string>

#include "config/indexes.h"
#include "proto/user_info.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane {
namespace config {
struct UserBuffStatistics;
struct UserDataStatistics;
}  // namespace config

namespace role {

// A buff row's value, and how it is written: "" or a buff type, or "time".
struct ValueType {
  float value = 0;
  std::string type;
};

struct UIDetail : toolkit::Component {
  static constexpr toolkit::Item kItem{"role", "Detail"};
  using Component::Component;

  toolkit::Text& leaderbuffValueTxt = Child("leaderbuffValueTxt");
  toolkit::Text& buffName = Child("buffName");
  toolkit::Text& buffValue = Child("buffValue");

  std::string _buffId;
  float _value = 0;
  std::string _type;
};

// One category: a header that folds the block, and its rows.
struct UIStaDetails : toolkit::Component {
  static constexpr toolkit::Item kItem{"role", "StaDetails"};
  using Component::Component;

  void InitDataStatistics(const std::string& title, config::Rows<config::UserDataStatistics> rows);
  void InitDataBuff(const std::string& title, bool showRoleBuff,
                    config::Rows<config::UserBuffStatistics> rows);
  void ExtendSet();
  // The prisoners' attack bonus, on the first shown row of the army's attack.
  void checkAtkBuffSinceAltarBuild(float attack);

  static ValueType GetBuffValue(const config::UserBuffStatistics& row);
  static ValueType GetValueByNonBuff(const std::string& id);

  toolkit::Controller& extendState = Child("extendState");
  toolkit::List& detailList = Child("detailList");
  toolkit::Text& categoryTxt = Child("categoryTxt");
  toolkit::Text& leaderBuffName = Child("leaderBuffName");
  toolkit::Widget& clickArea = Child("clickArea");

  bool isExtend = true;
  int oriItemCount = 0;

 private:
  void Handle();

  bool showRoleBuff_ = false;
};

struct UIStatistics : toolkit::Window {
  static constexpr toolkit::Item kItem{"role", "Statistics"};
  using Window::Window;

  toolkit::Text& titleTxt = Child("titleTxt");
  toolkit::List& statisticsList = Child("statisticsList");
};

class StatisticsView : public BaseView<UIStatistics> {
 public:
  static constexpr ViewId kId = ViewId::StatisticsView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

  // Counts in double, so that those above 16,777,216 stay exact.
  static std::map<std::string, double> InitStatUserData(const proto::UserDataStatistics& figures,
                                                        bool own);
  // What the statistics rows read: the figures last drawn.
  static const std::map<std::string, double>& Values();

 private:
  void BeforeData() override;
  void SetData() override {}

  void InitStatisticsUI(const proto::UserDataStatistics& figures, bool own);
  void InitBuffUI();
  void AtkBuffInPrison();
};

}  // namespace role
}  // namespace torvane
