// Every icon, in one include. docs/widgets.md lists them.
#pragma once

#include "ui/widgets/feature_icons.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/player_icons.h"
#include "ui/widgets/thing_icon.h"
