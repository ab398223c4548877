// What the code of a screen commonly uses, in one include.
#pragma once

#include "base/format.h"
#include "core/controller_manager.h"
#include "core/game_notification.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "toolkit/toolkit.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/marks.h"
#include "ui/tips.h"
#include "ui/ui_manager.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
