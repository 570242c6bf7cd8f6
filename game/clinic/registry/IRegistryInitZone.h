#pragma once

class ZoneController;

// A zone that lives in a module built on top of the registry (the assistant purchase zones:
// their bots need the registry, so the registry cannot know their class). It joins the
// registry's Init at its own stage (ZoneInitStage::AssistantPurchaseZones) through this
// contract and is handed the registry there, which it may keep: the registry lives as long
// as the scene.
class IRegistryInitZone {
public:
    virtual ~IRegistryInitZone() = default;

    // Brings the zone up. Called once, by ZoneController::Init.
    virtual void Init(ZoneController& zoneController) = 0;

protected:
    IRegistryInitZone() = default;
    IRegistryInitZone(const IRegistryInitZone&) = default;
    IRegistryInitZone& operator=(const IRegistryInitZone&) = default;
};
