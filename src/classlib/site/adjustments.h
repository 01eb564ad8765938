// The adjustment windows, through which a site edits a screen's script, layouts and export program.
#pragma once

namespace semox {

class Registry;

void registerAdjustments(Registry& screens);

} // namespace semox
