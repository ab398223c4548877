// The flocking rules' parameter file, "dataStorage.xml", and the panel of sliders that tunes the
// rules while the flock runs, resets them from the defaults and saves them.
//
// Threads: main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "war/flocking/flocking.h"

namespace torvane::war::flocking {

// One element of a parsed parameter file.
class XmlParsedInformation {
 public:
  std::string elementName;
  std::string text;

  void addAttribute(const std::string& key, const std::string& value);
  const std::string& getAttribute(const std::string& key) const;
  // Depth first, the node itself first.
  const XmlParsedInformation& getFirstElementByName(const std::string& name) const;
  std::vector<const XmlParsedInformation*> getElementsByName(const std::string& name) const;
  static void findChildrenWithName(const XmlParsedInformation& node, const std::string& name,
                                   std::vector<const XmlParsedInformation*>& result);
  const std::vector<XmlParsedInformation>& getChildren() const { return _children; }
  const std::vector<std::pair<std::string, std::string>>& getAttributes() const {
    return _attributes;
  }
  void addChild(XmlParsedInformation node) { _children.push_back(std::move(node)); }

 private:
  std::vector<XmlParsedInformation> _children;
  std::vector<std::pair<std::string, std::string>> _attributes;
};

class XmlReadWrite {
 public:
  static XmlReadWrite& getInstance();
  // From the packaged resources: the name in lower case, without ".xml".
  XmlParsedInformation readXmlDocument(const std::string& fileName) const;
  // Into the parameter folder, with ".xml" added when the name lacks it.
  void saveXmlInfo(const XmlParsedInformation& document, const std::string& fileName) const;
  // The resource a file name loads.
  static std::string ResourceName(std::string fileName);
};

// The ten values of the rules and the speed.
struct FlockingValues {
  int speed = 0;
  int alignmentMinDist = 0, alignmentMaxDist = 0, alignmentScale = 0;
  int cohesionMinDist = 0, cohesionMaxDist = 0, cohesionScale = 0;
  int separationMinDist = 0, separationMaxDist = 0, separationScale = 0;
};

int parseAttribute(const std::string& elementName, const std::string& attributeName,
                   const std::string& value);
// Reads what the file gives into `values`; a failure leaves the rest as it was, and throws.
void extractXmlValues(const XmlParsedInformation& tree, FlockingValues& values,
                      const std::string& readerName);
XmlParsedInformation SaveDocument(const FlockingValues& values);
void setFlockingRuleValues(const FlockingValues& values, GameManagerFlocking& manager);

struct UIFlockingPanel : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "FlockingPanel"};
  using Component::Component;

  std::array<toolkit::Slider*, 10> sliders{
      &GetChild("slider_speed").As<toolkit::Slider>(),
      &GetChild("slider_alignmentMinDist").As<toolkit::Slider>(),
      &GetChild("slider_alignmentMaxDist").As<toolkit::Slider>(),
      &GetChild("slider_alignmentScale").As<toolkit::Slider>(),
      &GetChild("slider_cohesionMinDist").As<toolkit::Slider>(),
      &GetChild("slider_cohesionMaxDist").As<toolkit::Slider>(),
      &GetChild("slider_cohesionScale").As<toolkit::Slider>(),
      &GetChild("slider_separationMinDist").As<toolkit::Slider>(),
      &GetChild("slider_separationMaxDist").As<toolkit::Slider>(),
      &GetChild("slider_separationScale").As<toolkit::Slider>()};
  toolkit::Button& resetButton = Child("resetButton");
  toolkit::Button& saveButton = Child("saveButton");
};

// The panel; it lives beside the flocking manager.
class UiManager : public engine::Behaviour {
 public:
  FlockingValues values;
  void resetToDefaults();
  void saveChanges();

 private:
  void Awake() override;
  void Update() override;
  void ShowValues();

  XmlParsedInformation _dataStorage, _defaults;
  Ref<UIFlockingPanel> panel_;
};

}  // namespace torvane::war::flocking
