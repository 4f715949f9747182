#pragma once

namespace corvane {

// Sets up the application object: the application title "Corvane", version and icon.
void initApplication();

} // namespace corvane
