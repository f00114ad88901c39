#pragma once
// The windows of the other subsystems that the shell opens, registered with ui::WindowRegistry:
// the task windows of the toolbar and the modal windows of the home page.
namespace app {

void registerWindows();

}  // namespace app
