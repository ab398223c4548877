// The world map's own requests: the nearby search, leaving a kingdom's map, the bookmarks and the
// removal of a mine. Views send a command with a bag; each operation checks it, sends the request
// and shows the outcome.
//
//   SendCommand(CommandType::CREATE_BOOKMARK,
//               {{kKingdom, kingdom}, {kXy, xy}, {kTitle, title}, {kBookmarkKind, 0}});
//
// Threads: main thread only.
#pragma once

#include "ui/base_controller.h"

namespace torvane::world {

class WorldController : public BaseController {
 public:
  static void Register();

  // Where a jump to a found element puts the camera: two tiles lower in x, so that the element
  // stands clear of the search panel, or two higher where the panel is mirrored to the right;
  // kept on the map.
  static int SearchLandingXy(int xy);

  void SearchSth(const Params& params);
  void LeaveMap(const Params& params);
  void CreateBookmarkFunc(const Params& params);
  void EditBookmarkFunc(const Params& params);
  void DeleteBookmarkFunc(const Params& params);
  void RemoveMineFunc(const Params& params);

 private:
  // False, after telling the player, when the title may not be stored.
  static bool CheckTitle(const std::string& title);
};

}  // namespace torvane::world
