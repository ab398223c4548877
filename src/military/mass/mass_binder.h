// Ties the items of the "mass" UI package to their classes, so that an item comes out as its class
// wherever the toolkit makes it: by name, as a list's row, or nested in another item.
// Register() calls BindAll once, before any view opens.
//
// Threads: main thread only.
#pragma once

namespace torvane::military::massBinder {

void BindAll();

}  // namespace torvane::military::massBinder
