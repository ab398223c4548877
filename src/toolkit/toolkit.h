// Everything that a screen needs of the toolkit.
#pragma once

#include "toolkit/button.h"
#include "toolkit/component.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/root.h"
#include "toolkit/text.h"
#include "toolkit/timers.h"
#include "toolkit/window.h"
