// The page of the do-it-yourself gift box, which the store's purchase verification tells when one
// of its packs was bought:
//
//   if (const Ref<DiyPurchasePage> page = GetCurrentView<DiyPurchasePage>())
//   page->ClearSelectGoods();
#pragma once

namespace torvane {

class DiyPurchasePage {
 public:
  // Forgets the goods picked for both packs and reads the purchases left again.
  virtual void ClearSelectGoods() = 0;

 protected:
  ~DiyPurchasePage() = default;
};

}  // namespace torvane
