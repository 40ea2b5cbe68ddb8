#pragma once
// The template room: the smallest finished activity, walked through in
// docs/adding-an-activity.md. A frog on a meadow hops when tapped. The app
// does not register it; tests call registerTemplate() to load it by name.
namespace template_room {

inline constexpr const char* kModule = "template";

// Adds the module "template" to the registry (once; later calls do nothing).
void registerTemplate();

}  // namespace template_room
