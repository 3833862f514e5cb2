/*
 * Writes the message to the log behind "toast: "; a subclass can override this to display it.
 */
#include "core/ToastService.h"

#include <string>

#include "platform/Log.h"

namespace sv {

void ToastService::ShowNotification(std::string_view message) { Log::Info("toast: " + std::string(message)); }

}  // namespace sv
