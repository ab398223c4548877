#include "ui/rename.h"

#include "config/tables/constants.h"
#include "core/locale.h"
#include "data/data.h"
#include "ui/views.h"

namespace torvane {
namespace {

void OpenRenameWindow() {
  CloseCurrent();
  OpenWindow(ViewId::ChangeNameView, {{"name", Data::User()->name},
                                      {"type", CommandType::CHANGE_USER_NAME},
                                      {"minLength", Config::Constants().MinUserNameLength},
                                      {"maxLength", Config::Constants().MaxUserNameLength},
                                      {"sendParams", Params()},
                                      {"check", true}});
}

}  // namespace

void UICommon::ShowRenameView(bool first) {
  if (!first) return OpenRenameWindow();
  const Ref<IView> view = OpenFull(ViewId::DefaultNpcDialogView,
                                   {{"dialog", LocaleText(LocaleKey::RenameRole_firstDlg)}});
  if (const auto dialog = view.As<NpcDialog>())
    dialog->SetNextAction({RunOwner(), &OpenRenameWindow});
}

}  // namespace torvane
