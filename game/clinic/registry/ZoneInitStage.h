#pragma once

// The stages of ZoneController::Init, in the order they run. The order is what the zones
// rely on: the cash desk is up before any bed, and the assistant purchase zones (whose bots
// ask the registry for beds and pens) before the pens.
enum class ZoneInitStage : int {
    Reception = 0,
    Healing = 1,
    Wash = 2,
    CashDesk = 3,
    SleepZones = 4,
    SupplyShelves = 5,
    PurchasableRooms = 6,
    AssistantPurchaseZones = 7,
    AnimalActionZones = 8,
};
