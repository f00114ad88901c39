#pragma once
// Every window one subsystem opens from another's, registered with ui::WindowRegistry: the task
// windows of the toolbar and the modal windows reached across subsystems.

namespace app {

void registerWindows();

}  // namespace app
