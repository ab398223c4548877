// Tells observers of changes to the store. Views get this from BaseView by declaring their kinds.
//
//   Inst<DataNotification>().AddObservers({DataType::CITY}, {this, &Scene::OnCityChanged});
//
// Handlers run at once, in the order they were added, and end with their owner. One that throws is
// logged and the rest still run, so a faulty screen cannot leave half a push unapplied. Adding or
// removing during a notice takes effect from the next one. Observers outlast Data::Clear.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "base/callback.h"
#include "base/params.h"
#include "base/registry.h"
#include "data/data_type.h"

namespace torvane {

class DataNotification {
 public:
  using Kinds = std::vector<DataType>;

  // After a kind has changed.
  using ChangeHandler = Callback<void(DataType)>;
  // Before one of the player's own records is stored. The bag holds "msgId" (a short: the request
  // that caused the push), "current" and, if a record is being replaced, "original".
  using BeforeChangeHandler = Callback<void(DataType, const Params&)>;
  // After the record of this id has left its list.
  using DeleteHandler = Callback<void(DataType, int64_t)>;

  // A handler that is added twice is called twice.
  void AddObservers(const Kinds& kinds, const ChangeHandler& handler);
  void AddBeforeChangeObservers(const Kinds& kinds, const BeforeChangeHandler& handler);
  void AddDeleteNotObservers(const Kinds& kinds, const DeleteHandler& handler);

  // Each takes one registration of the handler from every kind.
  void RemoveObserver(const ChangeHandler& handler);
  void RemoveBeforeChangeObserver(const BeforeChangeHandler& handler);
  void RemoveDeleteObserver(const DeleteHandler& handler);

  void SendDataChange(DataType kind);
  void SendBeforeDataChange(DataType kind, const Params& params);
  void SendDataDelete(DataType kind, int64_t id);

  bool HasBeforeChangeObservers(DataType kind) const { return beforeChangeMap_.contains(kind); }

 private:
  std::map<DataType, std::vector<ChangeHandler>> notifyMap_;
  std::map<DataType, std::vector<BeforeChangeHandler>> beforeChangeMap_;
  std::map<DataType, std::vector<DeleteHandler>> deleteNotMap_;
};

inline constexpr ParamKey<Params::Value> kCurrent{"current"};
inline constexpr ParamKey<Params::Value> kOriginal{"original"};

}  // namespace torvane
