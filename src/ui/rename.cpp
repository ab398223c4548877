/*
 * Opens the window for changing the player's name, either at once or as the next action of an NPC
 * dialog.
 */
#include "ui/rename.h"

#include "config/tables/constants.h"
#include "core/locale.h"
#include "data/data.h"
#include "ui/param_keys.h"
#include "ui/views.h"

namespace torvane {
namespace {

void OpenRenameWindow() {
  // Comes first, since after the opening the new window would be the current one.
  CloseCurrent();
  OpenWindow(ViewId::ChangeNameView, {{kName, Data::User()->name},
                                      {kCommandType, CommandType::CHANGE_USER_NAME},
                                      {kMinLength, Config::Constants().MinUserNameLength},
                                      {kMaxLength, Config::Constants().MaxUserNameLength},
                                      {kSendParams, Params()},
                                      {kCheck, true}});
}

}  // namespace

void UICommon::ShowRenameView(bool first) {
  if (!first) return OpenRenameWindow();
  const Ref<IView> view = OpenFull(ViewId::DefaultNpcDialogView,
                                   {{kDialog, LocaleText(LocaleKey::RenameRole_firstDlg)}});
  // If the view is no NpcDialog, nothing is set to follow it and the rename window does not open.
  if (const auto dialog = view.As<NpcDialog>())
    dialog->SetNextAction({RunOwner(), &OpenRenameWindow});
}

}  // namespace torvane
