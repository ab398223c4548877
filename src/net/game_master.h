// The developer panel's commands that change the server's state directly: GIVE_THING, CREATE_EVENT,
// INIT_TEMPLE and CATCH_USER_ROLE.
#pragma once

namespace torvane {

void RegisterGameMasterCommands();

}  // namespace torvane
