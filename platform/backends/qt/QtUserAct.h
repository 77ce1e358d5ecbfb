#pragma once

// How the widgets deliver the user's acts to the model (the User... entry points).

#include <functional>

namespace vessa {

// Runs `act`, a call of a User... entry point. While the framework runs, the application's
// default handler has already shown a handler's error; before it starts, the error reaches
// this point, and since no exception may cross Qt's event loop it is shown here in an error
// box, as the default handler would, and the program goes on.
void ActAsUser(const std::function<void()>& act);

}  // namespace vessa
