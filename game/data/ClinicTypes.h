#pragma once

namespace Game::SceneData {

class ComponentRegistry;

// Every component type the clinic's scene and templates use, with the whole-scene checks
// that come with them. A subsystem's types go in a file of their own (ZoneTypes.cpp, ...)
// with one line here.
void RegisterClinicTypes(ComponentRegistry& registry);

}  // namespace Game::SceneData
