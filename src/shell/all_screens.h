// Fills the registry with the windows of every folder.
#pragma once

namespace semox::shell {

void registerAllScreens();

} // namespace semox::shell
