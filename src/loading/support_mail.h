#pragma once

namespace torvane::loading {

// Opens a mail to the support address that already says which player and device it is about.
void ComposeSupportMail();

}  // namespace torvane::loading
